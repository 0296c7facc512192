#pragma once
#include <string>

namespace Platform
{
// Builds "<folder>/CrashLogReport.dmp" (the working directory when folder is empty), creates the folder
// and hooks SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM and SIGABRT. The report is written from the
// signal handler with async-signal-safe calls only; then the signal's default action ends the process.
// The handler runs on an alternate stack of the calling thread, so an overflowed stack is reported too.
void InstallCrashHandler(const std::string& folder);

// The report path in use (empty before InstallCrashHandler).
const std::string& CrashReportPath();

// Writes the report for a signal; returns 1 on success, 0 when the file could not be written.
// Async-signal-safe.
int WriteCrashReport(int signalNumber);
} // namespace Platform
