/*
 * Turns a case's words into a test name, e.g. "big pipe-1" becomes "big_pipe_1".
 */
#include "support/TestNames.h"
#include <cctype>

namespace TestSupport
{
std::string TestNameFrom(std::string_view what)
{
    std::string name;
    for (const char c : what)
    {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}
} // namespace TestSupport
