#pragma once
#include <string>

namespace Platform
{
// Replaces the file at path with text so that a crash, a kill or a power cut leaves either the old file
// or the new one whole: the text goes to path + ".tmp", is flushed to the disk, renamed over path, and
// the folder is flushed too. On failure the temporary file is removed, path is left as it was and
// failure says which step failed and why (the system's words, e.g. "No space left on device").
bool ReplaceFileDurably(const std::string& path, const std::string& text, std::string& failure);
} // namespace Platform
