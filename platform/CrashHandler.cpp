#include "platform/CrashHandler.h"

// Filled in with the platform layer; until then the handler is not installed.
namespace Platform
{
namespace
{
std::string reportPath;
}

void InstallCrashHandler(const std::string&)
{
}

const std::string& CrashReportPath()
{
    return reportPath;
}

int WriteCrashReport(int)
{
    return 0;
}
} // namespace Platform
