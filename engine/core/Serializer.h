#pragma once
#include <string>

namespace KestrelEngine
{
// Reading interface of the data files: whitespace-separated items, read in order. Once a read fails,
// every later read fails and leaves its target unchanged.
class Serializer
{
public:
    virtual bool ReadInt(int& value) = 0;
    virtual bool ReadFloat(float& value) = 0;
    virtual bool ReadChar(char& value) = 0;
    virtual bool ReadLine(std::string& value) = 0;
    virtual bool ReadWord(std::string& value) = 0;
    virtual std::string GetExtension() = 0;
    // No end of file, failure or error yet: loaders read records while this holds.
    virtual bool IsGood() const = 0;
    // The file being read, for error lines.
    virtual std::string SourceName() const { return "data file"; }

protected:
    ~Serializer() = default;
};
} // namespace KestrelEngine
