/*
 * Creates the engine and game console loggers with one line pattern, and installs the crash
 * handler and close signals. Error and warning lines are cut to a fixed length. Before InitLogging
 * runs they go to standard error instead.
 */
#include "engine/core/Logging.h"
#include "engine/core/DataPaths.h"
#include "platform/CloseSignals.h"
#include "platform/CrashHandler.h"
#include <cstdio>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace KestrelEngine
{
std::shared_ptr<spdlog::logger> engineLogger;
std::shared_ptr<spdlog::logger> gameLogger;

namespace
{
std::shared_ptr<spdlog::logger> MakeLogger(const std::string& name)
{
    // Reusing a logger already registered under the name lets InitLogging run twice, because
    // spdlog refuses to register a name twice.
    if (auto existing = spdlog::get(name))
    {
        return existing;
    }
    auto logger = spdlog::stdout_color_mt(name, spdlog::color_mode::automatic);
    logger->set_level(spdlog::level::trace);
    return logger;
}

// Lines echo words read from data files; whatever a site forgot to shorten stops here.
constexpr std::size_t kMaxLineChars = 2048;

std::string Bounded(const std::string& message)
{
    if (message.size() <= kMaxLineChars)
    {
        return message;
    }
    // For example, a 3,000-character message becomes its first 2,048 characters plus "...", 2,051
    // in all.
    return message.substr(0, kMaxLineChars) + "...";
}
} // namespace

void InitLogging()
{
    spdlog::set_formatter(std::make_unique<spdlog::pattern_formatter>(
        "%^[%T] %n: %v%$", spdlog::pattern_time_type::local, std::string("\n")));
    engineLogger = MakeLogger("KestrelEngine");
    gameLogger = MakeLogger("Logger");
    engineLogger->set_pattern("%^[%T] %n: %v%$");
    gameLogger->set_pattern("%^[%T] %n: %v%$");
    // The crash report folder is taken from the engine data paths.
    Platform::InstallCrashHandler(EnginePath(EngineKey::CrashDumpFolder));
    Platform::InstallCloseSignals();
}

int WriteCrashDump(int signalNumber)
{
    return Platform::WriteCrashReport(signalNumber);
}

void LogError(const std::string& message)
{
    // engineLogger is empty until InitLogging, so early errors still appear on standard error.
    if (engineLogger)
    {
        engineLogger->error(Bounded(message));
    }
    else
    {
        std::fprintf(stderr, "KestrelEngine: error: %s\n", Bounded(message).c_str());
    }
}

void LogWarning(const std::string& message)
{
    if (engineLogger)
    {
        engineLogger->warn(Bounded(message));
    }
    else
    {
        std::fprintf(stderr, "KestrelEngine: warning: %s\n", Bounded(message).c_str());
    }
}
} // namespace KestrelEngine
