#pragma once
#include "engine/core/Logging.h"
#include "engine/core/SingletonMem.h"
#include <memory>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>
#include <vector>

namespace CoreTest
{
// Destroys every singleton made during a test, in creation order, as the exit walk does.
struct SingletonSweep
{
    SingletonSweep() = default;
    SingletonSweep(const SingletonSweep&) = delete;
    SingletonSweep& operator=(const SingletonSweep&) = delete;
    ~SingletonSweep() { KestrelEngine::DestroyRegistered(); }
};

// Routes the engine logger into a string for the life of the capture.
class LogCapture
{
public:
    LogCapture() : previous(KestrelEngine::engineLogger)
    {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_pattern("%l: %v");
        logger->set_level(spdlog::level::trace);
        KestrelEngine::engineLogger = logger;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { KestrelEngine::engineLogger = previous; }

    std::string Text() const { return out.str(); }
    // The error and warning lines, each with its line end.
    std::vector<std::string> Complaints() const
    {
        std::istringstream text(out.str());
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(text, line))
        {
            if (line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0)
            {
                lines.push_back(line + "\n");
            }
        }
        return lines;
    }
    std::string ComplaintText() const
    {
        std::string all;
        for (const std::string& line : Complaints())
        {
            all += line;
        }
        return all;
    }
    int LineCount() const
    {
        const std::string text = out.str();
        int lines = 0;
        for (char c : text)
        {
            lines += c == '\n' ? 1 : 0;
        }
        return lines;
    }

private:
    std::ostringstream out;
    std::shared_ptr<spdlog::logger> previous;
};
} // namespace CoreTest
