#pragma once
#include <string>
#include <string_view>

namespace TestSupport
{
// A case's words as a test name: every character but a letter or digit becomes '_'.
std::string TestNameFrom(std::string_view what);
} // namespace TestSupport
