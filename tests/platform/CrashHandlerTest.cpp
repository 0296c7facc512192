/*
 * Tests the crash handler by forking a child that installs it for a folder, then raising a signal
 * or faulting in that child and checking, from the parent, how the child ended and what the report
 * file holds. Each test works in its own fresh directory under /tmp, made in SetUp and removed in
 * TearDown, so reports from one test never reach another. The cases cover the fatal signals, a
 * stack overflow, the rotation of earlier reports, the shipped git ignore file and the report's
 * text. They also cover SIGTERM and SIGINT turning into Close messages with no report, and how the
 * report path is built. Forking keeps the installed handler and each deliberate crash out of the
 * test runner's own process.
 */
#include "platform/CrashHandler.h"
#include "platform/CloseSignals.h"
#include "platform/MessagePump.h"
#include "support/TempResources.h"
#include <SDL2/SDL.h>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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
// Read at run time, so the compiler cannot see the store below goes nowhere.
volatile std::uintptr_t faultAddress = 8;

// In the anonymous namespace: the report names functions the program does not export too.
[[gnu::noinline]] void CrashHandlerTestFaultingFunction()
{
    *reinterpret_cast<volatile int*>(faultAddress) = 1;
}

// Never reached; read at run time so the recursion below has an end the compiler cannot see past.
volatile int overflowStop = -1;

// Recurses until the stack is gone; the volatile frame keeps the compiler from making it a loop.
[[gnu::noinline]] int Overflow(int depth)
{
    if (depth == overflowStop)
    {
        return 0;
    }
    // At least 1024 bytes per call, so the stack runs out after relatively few calls.
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    // Using frame[0] after the call returns keeps this frame alive across the call, so the call
    // cannot become a jump that reuses the frame.
    return Overflow(depth + 1) + frame[0];
}

// A missing file reads as an empty string, so a find on it fails the expectation instead of
// throwing.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a directory of its own under /tmp, and TearDown removes it with everything
// written into it.
class CrashHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tidewell-crash-XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so pattern holds the made directory's path when it
        // returns.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs body in a child that installed the handler for folder; returns the child's wait status.
    template <typename Body> int RunChild(const fs::path& folder, Body body)
    {
        // Only the parent returns from here. The child leaves through body or _exit, never back
        // into the test, so gtest results come from the parent alone.
        const pid_t pid = fork();
        if (pid == 0)
        {
            Platform::InstallCrashHandler(folder.string());
            body();
            // Reached only if body returns. It gives an exit status of 0 and skips the destructors
            // the forked copy of the runner would otherwise run.
            _exit(0);
        }
        int status = 0;
        // The raw wait status is returned so callers can tell a signal death (WIFSIGNALED) from a
        // normal exit (WIFEXITED).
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
    // For each of these signals, the report must name both the number and the name, and the child
    // must still die by that same signal. The handler therefore writes first and then lets the
    // signal end the process.
    const SignalCase cases[] = {{SIGSEGV, "SIGSEGV"},
                                {SIGABRT, "SIGABRT"},
                                {SIGFPE, "SIGFPE"},
                                {SIGILL, "SIGILL"},
                                {SIGBUS, "SIGBUS"}};
    const fs::path folder = root / "Crash";
    for (const SignalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, the previous case's report would be rotated away or could satisfy this
        // case's checks.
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
    // Overflow never returns, so _exit is not reached. The fault comes with the stack used up, and
    // a handler can only run then on some other stack.
    const int status = RunChild(folder, [] { _exit(Overflow(0)); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = ReadFile(folder / "CrashLogReport.dmp");
    EXPECT_NE(report.find("(SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:"), std::string::npos) << report;
}

TEST_F(CrashHandlerTest, EarlierReportsMoveDownAndOnlyTheOldestIsDropped)
{
    const fs::path folder = root / "Crash";
    // kept(0) is the newest report's name. kept(n) for n ≥ 1 is CrashLogReport.n.dmp, the nth
    // older one.
    const auto kept = [&](int n)
    { return folder / (n == 0 ? "CrashLogReport.dmp" : "CrashLogReport." + std::to_string(n) + ".dmp"); };
    // Each report is marked after it is written; the padding shows a new report starts a fresh file.
    for (int crash = 0; crash <= Platform::kCrashReportsKept; ++crash)
    {
        RunChild(folder, [] { raise(SIGABRT); });
        // The padding also shows that a new report is not written over an old file in place.
        // Leftover x's and an older marker would then follow the new text.
        std::ofstream(kept(0), std::ios::app) << std::string(8192, 'x') << "marker " << crash << "\n";
    }
    // After kCrashReportsKept + 1 crashes numbered from 0, kept(n) must hold crash
    // kCrashReportsKept − n. For example, with 3 kept, kept(0) holds crash 3, kept(2) holds crash
    // 1, and crash 0 is dropped.
    for (int n = 0; n < Platform::kCrashReportsKept; ++n)
    {
        const std::string report = ReadFile(kept(n));
        const std::string marker = "marker " + std::to_string(Platform::kCrashReportsKept - n) + "\n";
        EXPECT_NE(report.find("(SIGABRT)"), std::string::npos) << kept(n);
        // The marker must be the last thing in the file, so nothing was added after the append.
        EXPECT_EQ(report.find(marker), report.size() - marker.size()) << kept(n) << ": " << report;
        // The first "marker" in the file is this one, so the file holds exactly one report's
        // marker.
        EXPECT_EQ(report.find("marker"), report.find(marker)) << kept(n) << " holds two reports";
    }
    // Names run from 0 to kCrashReportsKept − 1, so this index is one past the last name kept.
    EXPECT_FALSE(fs::exists(kept(Platform::kCrashReportsKept)));
}

// Output and exit status of a shell command.
std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    status = -1;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
        {
            output += buffer;
        }
        status = pclose(pipe);
    }
    return output;
}

// Every report a folder keeps stays out of version control: a repository holding the shipped ignore file
// is still clean after a fault more than the folder keeps.
TEST_F(CrashHandlerTest, EveryKeptReportIsIgnoredByGit)
{
    const fs::path repository = root / "repository";
    const fs::path folder = repository / "Resources" / "CrashReports";
    fs::create_directories(folder);
    // The ignore file is the one from the source tree's Resources, so the test checks what is
    // actually shipped.
    fs::copy_file(TestSupport::SourceResources() / "CrashReports" / ".gitignore", folder / ".gitignore");
    // Each command names the repository path in single quotes and sets an identity and no signing,
    // so commit works without any user git configuration.
    const std::string git = "git -C '" + repository.string() +
                            "' -c user.name=test -c user.email=test@localhost " + "-c commit.gpgsign=false ";
    int status = 0;
    // Committing the ignore file first means a later status lists only files the crashes added.
    const std::string made = RunCommand(
        git + "init -q 2>&1 && " + git + "add -A 2>&1 && " + git + "commit -qm ignore 2>&1", status);
    ASSERT_EQ(status, 0) << made;
    // One crash more than is kept, so every rotated name has been written at least once.
    for (int crash = 0; crash <= Platform::kCrashReportsKept; ++crash)
    {
        RunChild(folder, [] { raise(SIGABRT); });
    }
    for (int n = 1; n < Platform::kCrashReportsKept; ++n)
    {
        ASSERT_TRUE(fs::exists(folder / ("CrashLogReport." + std::to_string(n) + ".dmp"))) << n;
    }
    // --untracked-files=all lists each file inside untracked folders separately, so any report the
    // ignore file misses shows up as its own line.
    const std::string changes = RunCommand(git + "status --porcelain --untracked-files=all 2>&1", status);
    EXPECT_EQ(status, 0) << changes;
    EXPECT_EQ(changes, "") << "reports git does not ignore";
}

TEST_F(CrashHandlerTest, AFaultIsReportedWithTheFaultingFunctionAndWhereTheReportWent)
{
    const fs::path folder = root / "Crash";
    const fs::path errors = root / "stderr.txt";
    const fs::path previous = fs::current_path();
    // The child inherits this working directory at fork, so the relative "Crash" resolves to
    // root/Crash.
    fs::current_path(root);
    // A relative folder, as the game's "../Resources/CrashReports": standard error gives the full path.
    const int status = RunChild("Crash",
                                [&]
                                {
                                    // The child sends its own standard error to a file, so the
                                    // parent can read what the handler printed.
                                    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                                    dup2(fd, STDERR_FILENO);
                                    CrashHandlerTestFaultingFunction();
                                });
    // The parent goes back to its old directory before any assertion can return early from the
    // test.
    fs::current_path(previous);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = ReadFile(folder / "CrashLogReport.dmp");
    EXPECT_NE(report.find("(SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("CrashHandlerTestFaultingFunction"), std::string::npos) << report;
    // The child is a fork without exec, so /proc/self/exe read in the parent names the same binary
    // the report must name.
    EXPECT_NE(report.find("program: " + fs::read_symlink("/proc/self/exe").string() + "\n"),
              std::string::npos)
        << report;
    // The report must carry a build id rather than the "(none)" placeholder.
    EXPECT_EQ(report.find("build id: (none)"), std::string::npos) << report;
    EXPECT_NE(
        ReadFile(errors).find("crash report written to " + (folder / "CrashLogReport.dmp").string() + "\n"),
        std::string::npos)
        << ReadFile(errors);
}

// The pump as the game drains it: a Close message ends the child with 0, as the window's close button
// ends the game.
[[noreturn]] void DrainUntilClosed(int readyFd)
{
    // The event subsystem is started before the pump is made and the close signals are installed.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    Platform::MessagePump pump;
    Platform::InstallCloseSignals();
    alarm(60); // a signal that never closes fails the case with SIGALRM
    const char ready = 1;
    // The parent sends its signal only after reading this byte. This way the signal cannot arrive
    // before the handlers are in place and kill the child by its default action.
    write(readyFd, &ready, 1);
    for (;;)
    {
        // Every queued message is drained after each wait, and only a Close message ends the loop.
        pump.WaitForMessage(-1.0);
        Platform::Message message;
        while (pump.Peek(message))
        {
            if (message.type == Platform::MessageType::Close)
            {
                _exit(0);
            }
        }
    }
}

TEST_F(CrashHandlerTest, InterruptAndTerminateCloseLikeTheWindowAndWriteNoReport)
{
    for (const int sig : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(sig);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const fs::path folder = root / ("Crash" + std::to_string(sig));
        const pid_t pid = fork();
        if (pid == 0)
        {
            Platform::InstallCrashHandler(folder.string());
            DrainUntilClosed(ready[1]);
        }
        char byte = 0;
        // Blocks until the child is ready to take the signal.
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit with status 0 means the child left through _exit(0) after seeing Close, and was
        // not killed by the signal.
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // fs::is_empty throws if the folder is missing, so this also expects the folder to exist
        // once the handler is installed.
        EXPECT_TRUE(fs::is_empty(folder)) << "a report was written";
    }
}

TEST_F(CrashHandlerTest, ASecondCloseSignalEndsAProgramThatDoesNotDrain)
{
    const fs::path folder = root / "Crash";
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t pid = fork();
    if (pid == 0)
    {
        Platform::InstallCrashHandler(folder.string());
        Platform::InstallCloseSignals();
        alarm(60);
        const char note = 1;
        write(channel[1], &note, 1); // ready
        // pause returns after each handled signal, so the loop rechecks the pending flag once per
        // signal.
        while (!Platform::CloseSignalPending())
        {
            pause();
        }
        // Tells the parent the first SIGTERM is pending and undrained before the second is sent.
        write(channel[1], &note, 1); // the first request has come and nobody takes it
        for (;;)
        {
            pause();
        }
    }
    char note = 0;
    ASSERT_EQ(read(channel[0], &note, 1), 1);
    kill(pid, SIGTERM);
    ASSERT_EQ(read(channel[0], &note, 1), 1);
    // The second request, with the first still untaken, must end the process by SIGTERM itself.
    kill(pid, SIGTERM);
    close(channel[0]);
    close(channel[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(fs::is_empty(folder)) << "a report was written";
}

TEST_F(CrashHandlerTest, ReportTimeIsTheCurrentUtcDate)
{
    const fs::path folder = root / "Crash";
    // Readings taken before and after the crash bound its time, so one of their UTC dates must be
    // the report's date.
    const std::time_t before = std::time(nullptr);
    RunChild(folder, [] { raise(SIGABRT); });
    const std::time_t after = std::time(nullptr);
    const std::string report = ReadFile(folder / "CrashLogReport.dmp");
    // The crash falls between the two readings; either date is right across midnight.
    bool found = false;
    for (const std::time_t t : {before, after})
    {
        char stamp[32];
        // gmtime gives the UTC calendar date, matching a report stamped in UTC.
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
    // With an empty folder the path is the bare file name, resolved against the working directory
    // root.
    const int status = RunChild("",
                                []
                                {
                                    if (Platform::CrashReportPath() != "CrashLogReport.dmp")
                                    {
                                        // Exit code 3 separates a wrong path from the SIGABRT that
                                        // follows.
                                        _exit(3);
                                    }
                                    raise(SIGABRT);
                                });
    fs::current_path(previous);
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_TRUE(fs::exists(root / "CrashLogReport.dmp"));

    // A folder given with a trailing slash is joined without adding a second separator.
    const int joined = RunChild(
        root / "Crash/",
        [&] { _exit(Platform::CrashReportPath() == (root / "Crash/CrashLogReport.dmp").string() ? 0 : 4); });
    EXPECT_EQ(WEXITSTATUS(joined), 0);
}

TEST_F(CrashHandlerTest, WriteCrashReportReportsWhetherTheFileWasWritten)
{
    // Called in the test process, where no handler is installed, so 0 is returned and nothing is
    // written.
    EXPECT_EQ(Platform::WriteCrashReport(SIGSEGV), 0) << "nothing installed yet";
    const int status = RunChild(root / "Crash",
                                [&]
                                {
                                    const int written = Platform::WriteCrashReport(SIGSEGV);
                                    // Only one level is created, so a folder below a missing one cannot hold
                                    // the report.
                                    Platform::InstallCrashHandler((root / "missing" / "deeper").string());
                                    const int unwritable = Platform::WriteCrashReport(SIGSEGV);
                                    // Exit code 5 marks either result as wrong; 0 means the first
                                    // report was written and the second could not be.
                                    _exit(written == 1 && unwritable == 0 ? 0 : 5);
                                });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The first report, written before the folder was changed, is still in place.
    EXPECT_NE(ReadFile(root / "Crash" / "CrashLogReport.dmp").find("(SIGSEGV)"), std::string::npos);
}
} // namespace
