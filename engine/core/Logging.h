#pragma once
#include <memory>
#include <string>

namespace spdlog
{
class logger;
}

namespace KestrelEngine
{
// Console loggers "KestrelEngine" and "Logger"; empty until InitLogging.
extern std::shared_ptr<spdlog::logger> engineLogger;
extern std::shared_ptr<spdlog::logger> gameLogger;

// Sets up both loggers, the crash handler (report in engine data-path entry 6) and the close signals.
void InitLogging();

// Signal handler body: writes the crash report; returns 1 on success.
int WriteCrashDump(int signalNumber);

// One error line for bad data (a file and the word that was wrong): through the engine logger when it
// exists, otherwise on standard error. A line past 2,048 characters is cut there (words read from data
// are echoed through EchoWord).
void LogError(const std::string& message);
void LogWarning(const std::string& message);
} // namespace KestrelEngine
