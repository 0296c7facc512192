#pragma once
#include <string>

namespace Platform
{
// Replaces the file at path with text so that a crash, a kill or a power cut leaves either the old file
// or the new one whole: the text goes to path + ".tmp", is flushed to the disk, renamed over path, and
// the folder is flushed too. The temporary file is always made afresh: one a cut-short save left is
// replaced, but a link or anything else that is not a plain file at that name is neither followed nor
// touched, and the save fails. On failure the temporary file this save made (and nothing else) is
// removed, path is left as it was and failure says which step failed and why (the system's words, e.g.
// "No space left on device").
bool ReplaceFileDurably(const std::string& path, const std::string& text, std::string& failure);
} // namespace Platform
