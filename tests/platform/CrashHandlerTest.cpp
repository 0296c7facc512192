#include "platform/CrashHandler.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Never reached; read at run time so the recursion below has an end the compiler cannot see past.
volatile int overflowStop = -1;

// Recurses until the stack is gone; the volatile frame keeps the compiler from making it a loop.
[[gnu::noinline]] int Overflow(int depth)
{
    if (depth == overflowStop)
    {
        return 0;
    }
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return Overflow(depth + 1) + frame[0];
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CrashHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tidewell-crash-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs body in a child that installed the handler for folder; returns the child's wait status.
    template <typename Body> int RunChild(const fs::path& folder, Body body)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            Platform::InstallCrashHandler(folder.string());
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    fs::path root;
};

TEST_F(CrashHandlerTest, SignalWritesTheReportAndStillEndsTheProcess)
{
    struct SignalCase
    {
        int sig;
        const char* name;
    };
    const SignalCase cases[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGTERM, "SIGTERM"},
                                {SIGFPE, "SIGFPE"},   {SIGILL, "SIGILL"},   {SIGINT, "SIGINT"}};
    const fs::path folder = root / "Crash";
    for (const SignalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "CrashLogReport.dmp");
        const int status = RunChild(folder, [&] { raise(c.sig); });
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.sig);
        const std::string report = ReadFile(folder / "CrashLogReport.dmp");
        EXPECT_NE(report.find("signal: " + std::to_string(c.sig) + " (" + c.name + ")"), std::string::npos)
            << report;
        EXPECT_NE(report.find("backtrace:"), std::string::npos) << report;
    }
}

TEST_F(CrashHandlerTest, StackOverflowStillWritesTheReport)
{
    const fs::path folder = root / "Crash";
    const int status = RunChild(folder, [] { _exit(Overflow(0)); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = ReadFile(folder / "CrashLogReport.dmp");
    EXPECT_NE(report.find("(SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:"), std::string::npos) << report;
}

TEST_F(CrashHandlerTest, SecondCrashReplacesTheFirstReport)
{
    const fs::path folder = root / "Crash";
    RunChild(folder, [] { raise(SIGABRT); });
    const std::string first = ReadFile(folder / "CrashLogReport.dmp");
    // Pad the file so a report that only overwrote the start would leave the tail behind.
    std::ofstream(folder / "CrashLogReport.dmp", std::ios::app) << std::string(8192, 'x');
    RunChild(folder, [] { raise(SIGTERM); });
    const std::string second = ReadFile(folder / "CrashLogReport.dmp");
    EXPECT_NE(second.find("(SIGTERM)"), std::string::npos);
    EXPECT_EQ(second.find("(SIGABRT)"), std::string::npos);
    EXPECT_EQ(second.find("xxxx"), std::string::npos);
    EXPECT_NE(first.find("(SIGABRT)"), std::string::npos);
}

TEST_F(CrashHandlerTest, ReportTimeIsTheCurrentUtcDate)
{
    const fs::path folder = root / "Crash";
    const std::time_t before = std::time(nullptr);
    RunChild(folder, [] { raise(SIGTERM); });
    const std::time_t after = std::time(nullptr);
    const std::string report = ReadFile(folder / "CrashLogReport.dmp");
    // The crash falls between the two readings; either date is right across midnight.
    bool found = false;
    for (const std::time_t t : {before, after})
    {
        char stamp[32];
        std::strftime(stamp, sizeof(stamp), "time: %Y-%m-%d", std::gmtime(&t));
        found = found || report.find(stamp) != std::string::npos;
    }
    EXPECT_TRUE(found) << report;
    EXPECT_NE(report.find(" UTC\n"), std::string::npos) << report;
}

TEST_F(CrashHandlerTest, PathJoinsTheFolderOrUsesTheWorkingDirectory)
{
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    const int status = RunChild("",
                                []
                                {
                                    if (Platform::CrashReportPath() != "CrashLogReport.dmp")
                                    {
                                        _exit(3);
                                    }
                                    raise(SIGTERM);
                                });
    fs::current_path(previous);
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_TRUE(fs::exists(root / "CrashLogReport.dmp"));

    const int joined = RunChild(
        root / "Crash/",
        [&] { _exit(Platform::CrashReportPath() == (root / "Crash/CrashLogReport.dmp").string() ? 0 : 4); });
    EXPECT_EQ(WEXITSTATUS(joined), 0);
}

TEST_F(CrashHandlerTest, WriteCrashReportReportsWhetherTheFileWasWritten)
{
    EXPECT_EQ(Platform::WriteCrashReport(SIGSEGV), 0) << "nothing installed yet";
    const int status = RunChild(root / "Crash",
                                [&]
                                {
                                    const int written = Platform::WriteCrashReport(SIGSEGV);
                                    // Only one level is created, so a folder below a missing one cannot hold
                                    // the report.
                                    Platform::InstallCrashHandler((root / "missing" / "deeper").string());
                                    const int unwritable = Platform::WriteCrashReport(SIGSEGV);
                                    _exit(written == 1 && unwritable == 0 ? 0 : 5);
                                });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadFile(root / "Crash" / "CrashLogReport.dmp").find("(SIGSEGV)"), std::string::npos);
}
} // namespace
