#pragma once
#include <string>

namespace Platform
{
// Builds "<folder>/CrashLogReport.dmp" (the working directory when folder is empty), creates the folder
// and hooks SIGILL, SIGFPE, SIGSEGV, SIGBUS and SIGABRT. The report is written from the signal handler
// with async-signal-safe calls only; then the signal's default action ends the process. The handler runs
// on an alternate stack of the calling thread, so an overflowed stack is reported too.
void InstallCrashHandler(const std::string& folder);

// The report path in use (empty before InstallCrashHandler).
const std::string& CrashReportPath();

// How many reports a folder keeps: the newest under CrashLogReport.dmp, the ones before it as
// CrashLogReport.1.dmp (the previous one) up to CrashLogReport.4.dmp.
constexpr int kCrashReportsKept = 5;

// Writes the report for a signal (the program, its build id and a backtrace) after moving the earlier
// reports one place down, and says on standard error where it went. Returns 1 on success, 0 when the
// file could not be written. Async-signal-safe.
int WriteCrashReport(int signalNumber);
} // namespace Platform
