#include "platform/CrashHandler.h"
#include "platform/ProgramSymbols.h"
#include "platform/SignalSafeText.h"
#include "platform/UtcDate.h"
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr int hookedSignals[] = {SIGILL, SIGFPE, SIGSEGV, SIGBUS, SIGABRT};
constexpr int maxFrames = 64;
// The handler runs here, so a stack overflow (SIGSEGV with no stack left) still gets its report.
// Room for the report, the unwinder and a sanitizer's instrumented frames.
constexpr size_t alternateStackBytes = 256 * 1024;
alignas(16) char alternateStack[alternateStackBytes];

std::string reportPath;
// The handler reads only these: fixed buffers filled before any signal is hooked. Slot 0 is the
// report path, slot n the n-th older report.
char keptPaths[kCrashReportsKept][PATH_MAX] = {};
char shownPath[PATH_MAX + 32] = {};
char programLine[PATH_MAX + 128] = {};
void* frames[maxFrames];
ProgramSymbols programSymbols;

const char* SignalName(int sig)
{
    switch (sig)
    {
    case SIGINT:
        return "SIGINT";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGTERM:
        return "SIGTERM";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "unknown signal";
    }
}

// gmtime is not async-signal-safe.
void AddTime(SignalSafeText& text, time_t now)
{
    const long long seconds = static_cast<long long>(now);
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    const UtcDate date = UtcDateFromDays(days);
    text.AddNumber(date.year, 4);
    text.Add("-");
    text.AddNumber(date.month, 2);
    text.Add("-");
    text.AddNumber(date.day, 2);
    text.Add(" ");
    text.AddNumber(rest / 3600, 2);
    text.Add(":");
    text.AddNumber(rest / 60 % 60, 2);
    text.Add(":");
    text.AddNumber(rest % 60, 2);
    text.Add(" UTC");
}

void WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteText(int fd, const char* text)
{
    WriteAll(fd, text, std::strlen(text));
}

// The main program's GNU build id in hex, so an address list can be matched to its binary.
int FindBuildId(dl_phdr_info* info, size_t, void* out)
{
    auto* hex = static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum && hex->empty(); ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE)
        {
            continue;
        }
        const char* note = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
        const char* end = note + header.p_memsz;
        while (note + sizeof(ElfW(Nhdr)) <= end && hex->empty())
        {
            const auto* entry = reinterpret_cast<const ElfW(Nhdr)*>(note);
            const char* desc = note + sizeof(ElfW(Nhdr)) + ((entry->n_namesz + 3) & ~3u);
            if (entry->n_type == NT_GNU_BUILD_ID)
            {
                for (unsigned b = 0; b < entry->n_descsz; ++b)
                {
                    char pair[3];
                    std::snprintf(pair, sizeof(pair), "%02x", static_cast<unsigned char>(desc[b]));
                    *hex += pair;
                }
            }
            note = desc + ((entry->n_descsz + 3) & ~3u);
        }
    }
    return 1; // the first object listed is the program itself
}

void DescribeProgram()
{
    char program[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length <= 0)
    {
        std::strcpy(program, "(unknown)");
    }
    std::string buildId;
    dl_iterate_phdr(FindBuildId, &buildId);
    std::snprintf(programLine, sizeof(programLine), "program: %s\nbuild id: %s\n", program,
                  buildId.empty() ? "(none)" : buildId.c_str());
}

void SetPaths(const std::string& folder)
{
    const std::string prefix = folder.empty() ? "" : folder + (folder.back() == '/' ? "" : "/");
    reportPath = prefix + "CrashLogReport.dmp";
    for (int n = 0; n < kCrashReportsKept; ++n)
    {
        const std::string path =
            n == 0 ? reportPath : prefix + "CrashLogReport." + std::to_string(n) + ".dmp";
        std::snprintf(keptPaths[n], sizeof(keptPaths[n]), "%s", path.c_str());
    }
    // Said on standard error as a full path without "..", resolved now: the handler cannot.
    char resolved[PATH_MAX] = {};
    if (realpath(folder.empty() ? "." : folder.c_str(), resolved) != nullptr)
    {
        std::snprintf(shownPath, sizeof(shownPath), "%s/CrashLogReport.dmp", resolved);
    }
    else
    {
        std::snprintf(shownPath, sizeof(shownPath), "%s", reportPath.c_str());
    }
}

// Each report moves one place down; the oldest kept one is replaced.
void KeepEarlierReports()
{
    for (int n = kCrashReportsKept - 1; n > 0; --n)
    {
        rename(keptPaths[n - 1], keptPaths[n]);
    }
}

// A frame of our program by its function's name (mangled: c++filt reads it), any other as the C library
// describes it (the library and its exported name).
void WriteFrame(int fd, void* frame)
{
    std::uintptr_t intoFunction = 0;
    std::uintptr_t intoImage = 0;
    const char* name = programSymbols.Find(frame, intoFunction);
    if (name == nullptr && !programSymbols.ImageOffset(frame, intoImage))
    {
        backtrace_symbols_fd(&frame, 1, fd);
        return;
    }
    programSymbols.ImageOffset(frame, intoImage);
    WriteText(fd, name != nullptr ? name : "?");
    SignalSafeText text;
    text.Add("+");
    text.AddHex(intoFunction);
    text.Add(" [");
    text.AddHex(intoImage);
    text.Add("]\n");
    WriteAll(fd, text.data, text.length);
}

void OnSignal(int sig)
{
    const int savedErrno = errno;
    WriteCrashReport(sig);
    errno = savedErrno;
    // Let the signal end the process as it would have without us.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig);
}
} // namespace

void InstallCrashHandler(const std::string& folder)
{
    if (!folder.empty())
    {
        mkdir(folder.c_str(), 0777); // one level; an existing folder is fine
    }
    SetPaths(folder);
    DescribeProgram();
    programSymbols.Load();

    // The first backtrace loads the unwinder, which must not happen inside a signal handler.
    backtrace(frames, maxFrames);

    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int sig : hookedSignals)
    {
        sigaction(sig, &action, nullptr);
    }
}

const std::string& CrashReportPath()
{
    return reportPath;
}

int WriteCrashReport(int signalNumber)
{
    if (keptPaths[0][0] == '\0')
    {
        return 0;
    }
    KeepEarlierReports();
    const int fd = open(keptPaths[0], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return 0;
    }
    SignalSafeText text;
    text.Add("Tidewell crash report\nsignal: ");
    text.AddNumber(signalNumber);
    text.Add(" (");
    text.Add(SignalName(signalNumber));
    text.Add(")\ntime: ");
    AddTime(text, time(nullptr));
    text.Add("\n");
    WriteAll(fd, text.data, text.length);
    WriteText(fd, programLine);
    WriteText(fd, "backtrace: (our frames: function+offset [offset in the program, for addr2line -f -C -e "
                  "<program>])\n");
    const int count = backtrace(frames, maxFrames);
    for (int i = 0; i < count; ++i)
    {
        WriteFrame(fd, frames[i]);
    }
    close(fd);
    WriteText(STDERR_FILENO, "Tidewell: crash report written to ");
    WriteText(STDERR_FILENO, shownPath);
    WriteText(STDERR_FILENO, "\n");
    return 1;
}
} // namespace Platform
