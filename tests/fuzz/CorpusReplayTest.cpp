// Every file of tests/fuzz/corpus/<harness>/ fed to its harness, as the fuzzers run them: shipped
// files, hostile ones and whatever a fuzzer found. None may crash, hang or leak under the sanitizers.
#include "FuzzHarness.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
fs::path CorpusRoot()
{
    return TIDEWELL_FUZZ_CORPUS;
}

std::vector<fs::path> SortedEntries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
    {
        entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> CorpusFolders()
{
    std::vector<std::string> names;
    for (const fs::path& folder : SortedEntries(CorpusRoot()))
    {
        if (fs::is_directory(folder))
        {
            names.push_back(folder.filename().string());
        }
    }
    return names;
}

std::vector<uint8_t> Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<std::string>
{
};

TEST_P(CorpusReplay, EveryFileRunsThroughItsHarness)
{
    const auto harness = Fuzz::Harnesses().find(GetParam());
    ASSERT_NE(harness, Fuzz::Harnesses().end()) << "no harness for the corpus folder " << GetParam();
    const std::vector<fs::path> files = SortedEntries(CorpusRoot() / GetParam());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
    {
        // A crash ends the process: the last file named is the one at fault.
        std::cout << "replaying " << file.filename().string() << std::endl;
        std::vector<uint8_t> bytes = Bytes(file);
        harness->second(bytes.data(), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, ::testing::ValuesIn(CorpusFolders()),
                         [](const auto& info) { return info.param; });

TEST(CorpusFolders, EveryHarnessHasSeeds)
{
    for (const auto& [name, harness] : Fuzz::Harnesses())
    {
        EXPECT_FALSE(SortedEntries(CorpusRoot() / name).empty()) << name;
    }
}
} // namespace
