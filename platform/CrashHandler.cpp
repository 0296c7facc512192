#include "platform/CrashHandler.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr int hookedSignals[] = {SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGABRT};
constexpr int maxFrames = 64;
// The handler runs here, so a stack overflow (SIGSEGV with no stack left) still gets its report.
// Room for the report, the unwinder and a sanitizer's instrumented frames.
constexpr size_t alternateStackBytes = 256 * 1024;
alignas(16) char alternateStack[alternateStackBytes];

std::string reportPath;
// The handler reads the path from here: a fixed buffer filled before any signal is hooked.
char reportPathBuffer[4096] = {};
void* frames[maxFrames];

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
    case SIGTERM:
        return "SIGTERM";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "unknown signal";
    }
}

// A small append-only text buffer; nothing in it allocates or locks.
struct Text
{
    char data[512];
    size_t length = 0;

    void Add(const char* text)
    {
        while (*text != '\0' && length + 1 < sizeof(data))
        {
            data[length++] = *text++;
        }
    }

    // Decimal, zero-padded to width digits.
    void AddNumber(long long value, int width = 1)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        unsigned long long magnitude =
            negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do
        {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0 && count < 24);
        if (negative)
        {
            Add("-");
        }
        for (int pad = count; pad < width; ++pad)
        {
            Add("0");
        }
        while (count > 0 && length + 1 < sizeof(data))
        {
            data[length++] = digits[--count];
        }
    }
};

// UTC calendar date of a day count since 1970-01-01 (the civil-from-days algorithm); gmtime is not
// async-signal-safe.
void CivilFromDays(long long days, long long& year, int& month, int& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthPrime = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthPrime + 2) / 5 + 1);
    month = static_cast<int>(monthPrime < 10 ? monthPrime + 3 : monthPrime - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

void AddTime(Text& text, time_t now)
{
    const long long seconds = static_cast<long long>(now);
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    long long year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    text.AddNumber(year, 4);
    text.Add("-");
    text.AddNumber(month, 2);
    text.Add("-");
    text.AddNumber(day, 2);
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
    if (folder.empty())
    {
        reportPath = "CrashLogReport.dmp";
    }
    else
    {
        mkdir(folder.c_str(), 0777); // one level; an existing folder is fine
        reportPath = folder + (folder.back() == '/' ? "" : "/") + "CrashLogReport.dmp";
    }
    if (reportPath.size() >= sizeof(reportPathBuffer))
    {
        reportPath.resize(sizeof(reportPathBuffer) - 1);
    }
    std::memcpy(reportPathBuffer, reportPath.c_str(), reportPath.size() + 1);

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
    if (reportPathBuffer[0] == '\0')
    {
        return 0;
    }
    const int fd = open(reportPathBuffer, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return 0;
    }
    Text text;
    text.Add("Tidewell crash report\nsignal: ");
    text.AddNumber(signalNumber);
    text.Add(" (");
    text.Add(SignalName(signalNumber));
    text.Add(")\ntime: ");
    AddTime(text, time(nullptr));
    text.Add("\nbacktrace:\n");
    WriteAll(fd, text.data, text.length);
    const int count = backtrace(frames, maxFrames);
    backtrace_symbols_fd(frames, count, fd);
    close(fd);
    return 1;
}
} // namespace Platform
