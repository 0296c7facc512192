#pragma once
#include "engine/core/DataFile.h"
#include "engine/core/Serializer.h"
#include <cstddef>
#include <istream>
#include <string>

namespace KestrelEngine
{
// Serializer over a text file. Made on the stack by a loader, opened on a path, closed at scope end.
class TextSerializer : public Serializer
{
    DataFile file; // before stream, which refers into it

public:
    // A word or line read is cut here and the rest of it skipped. No word a loader takes comes near
    // this, so the loader's own check names a cut word; a hostile file cannot grow one without end.
    static constexpr std::size_t kMaxWordChars = 4096;
    static constexpr std::size_t kMaxLineChars = 65536;

    TextSerializer() = default;
    explicit TextSerializer(const std::string& path) { Open(path); }

    // Through DataFile: a name that is not a regular file, or a file over maxBytes, is refused with one
    // line (Refused() is then true and the loader need not add another).
    bool Open(const std::string& path, std::size_t maxBytes = DataFile::kMaxTextBytes);
    void Close() { file.Close(); }
    bool IsOpen() const { return file.IsOpen(); }
    bool Refused() const { return file.Refused(); }
    // No end of file, failure or error yet.
    bool IsGood() const override { return stream.good(); }
    const std::string& Path() const { return path; }
    std::string SourceName() const override { return path; }

    bool ReadInt(int& value) override;
    bool ReadFloat(float& value) override;
    bool ReadChar(char& value) override;
    // Drops a carriage return before the line feed (files may come from Windows).
    bool ReadLine(std::string& value) override;
    bool ReadWord(std::string& value) override;
    std::string GetExtension() override { return ".txt"; }

    std::istream& stream = file.Stream();

private:
    std::string path;
};
} // namespace KestrelEngine
