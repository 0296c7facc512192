#include "platform/AudioDevice.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// The shipped "SoundDatabase.txt" and the sounds it names, as the game will find them from its run folder.
namespace
{
const char* const DatabasePath = "../Resources/Data/Game/SoundDatabase.txt";
const char* const SoundFolder = "../Resources/Sounds/";

struct Record
{
    std::string file;
    float volume;
};

std::map<std::string, Record> ReadDatabase()
{
    std::map<std::string, Record> records;
    std::ifstream in(DatabasePath);
    std::string id;
    Record record;
    while (in >> id >> record.file >> record.volume)
    {
        records[id] = record;
    }
    return records;
}

// 16-bit mono PCM samples of a generated file (the generator writes the plain 44-byte header).
std::vector<int16_t> ReadSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(44);
    std::vector<int16_t> samples;
    char bytes[2];
    while (in.read(bytes, 2))
    {
        samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8)));
    }
    return samples;
}

const std::set<std::string> LoopIds = {"MenuBGMnew", "GameBGM",         "SolidMove",   "SolidMoveMetal",
                                       "CratePush",  "PlayerPushCrate", "LiquidIdle",  "LiquidMove",
                                       "GasMove",    "FanHum",          "FireCrackle", "Machinery"};
} // namespace

// Which ids the game plays is checked against this file where they are played (tests/game).
TEST(SoundDatabaseFile, EveryRecordHasAUsableVolumeAndLoads)
{
    const std::map<std::string, Record> records = ReadDatabase();
    ASSERT_FALSE(records.empty());
    Platform::AudioDevice device(Platform::AudioDevice::Mode::Offline);
    for (const auto& [id, record] : records)
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(record.volume == -1.0f || (record.volume > 0.0f && record.volume <= 1.0f));
        EXPECT_FALSE(device.Load(SoundFolder + record.file).IsNull());
    }
}

// A loop must meet itself: no jump at the seam larger than the sound's own steps, and no offset.
TEST(SoundDatabaseFile, LoopsAreSeamlessAndCentred)
{
    const std::map<std::string, Record> records = ReadDatabase();
    for (const std::string& id : LoopIds)
    {
        SCOPED_TRACE(id);
        const auto found = records.find(id);
        ASSERT_NE(found, records.end());
        const std::vector<int16_t> samples = ReadSamples(SoundFolder + found->second.file);
        ASSERT_GT(samples.size(), 1000u);
        std::vector<int> steps;
        double sum = 0.0;
        for (size_t i = 0; i + 1 < samples.size(); ++i)
        {
            steps.push_back(std::abs(samples[i + 1] - samples[i]));
            sum += samples[i];
        }
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(samples.front() - samples.back()), typicalLargeStep);
        EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 100.0);
    }
}

TEST(SoundDatabaseFile, OneShotsStartAndEndAtRest)
{
    for (const auto& [id, record] : ReadDatabase())
    {
        if (LoopIds.count(id) != 0)
        {
            continue;
        }
        SCOPED_TRACE(id);
        const std::vector<int16_t> samples = ReadSamples(SoundFolder + record.file);
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(std::abs(samples.front()), 64);
        EXPECT_LE(std::abs(samples.back()), 64);
    }
}
