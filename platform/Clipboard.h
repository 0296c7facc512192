#pragma once
#include <string>

namespace Platform
{
// The desktop clipboard while the window system runs; without one (headless tests) a clipboard of this
// process, so copy and paste still meet.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
} // namespace Platform
