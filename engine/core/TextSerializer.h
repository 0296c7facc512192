#pragma once
#include "engine/core/Serializer.h"
#include <fstream>
#include <string>

namespace KestrelEngine
{
// Serializer over a text file. Made on the stack by a loader, opened on a path, closed at scope end.
class TextSerializer : public Serializer
{
public:
    TextSerializer() = default;
    explicit TextSerializer(const std::string& path) { Open(path); }

    bool Open(const std::string& path);
    void Close() { stream.close(); }
    bool IsOpen() const { return stream.is_open(); }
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

    std::ifstream stream;

private:
    std::string path;
};
} // namespace KestrelEngine
