#include "engine/core/Logging.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// InitLogging hooks the fatal signals and registers loggers for the whole process, so it runs in a child
// whose standard output goes to a file; the lines the child logged are returned.
std::string LinesOfAChildThatInitsLogging(void (*body)())
{
    char pattern[] = "/tmp/tidewell-log-XXXXXX";
    const int file = mkstemp(pattern);
    if (file < 0)
    {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(file, STDOUT_FILENO);
        KestrelEngine::InitLogging();
        body();
        std::fflush(stdout);
        _exit(0);
    }
    close(file);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(pattern);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(pattern);
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        lines.push_back(line);
    }
    return lines;
}
} // namespace

// Every line: "[" local time "] " logger name ": " message, from trace up, on standard output; a logger
// made later gets the same pattern.
TEST(LoggingTest, BothLoggersWriteTheirNameAndTheTimeFromTraceUp)
{
    const std::string text = LinesOfAChildThatInitsLogging(
        []
        {
            KestrelEngine::engineLogger->trace("engine trace");
            KestrelEngine::gameLogger->trace("game trace");
            KestrelEngine::engineLogger->error("engine error");
            spdlog::stdout_color_mt("Later")->info("later info");
        });
    struct Line
    {
        const char* name;
        const char* message;
    };
    const Line expected[] = {{"KestrelEngine", "engine trace"},
                             {"Logger", "game trace"},
                             {"KestrelEngine", "engine error"},
                             {"Later", "later info"}};
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), std::size(expected)) << text;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::regex shape(std::string("\\[[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\] ") + expected[i].name +
                               ": " + expected[i].message);
        EXPECT_TRUE(std::regex_match(lines[i], shape)) << lines[i];
    }
}
