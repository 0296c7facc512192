#pragma once
#include <string>

namespace KestrelEngine
{
class Serializer;

// Reads the fields of one record in order and remembers the first one that could not be read (the file
// ended or the text was not a number). Later fields are still attempted, so targets keep their values
// exactly as plain reads would leave them.
class RecordReader
{
public:
    // record names the record in error lines, e.g. "\"RigidBody\" record".
    RecordReader(Serializer& serializer, std::string record);

    bool Int(const char* field, int& value);
    bool Float(const char* field, float& value);
    bool Word(const char* field, std::string& value);
    // An int where anything but 0 is true.
    bool Flag(const char* field, bool& value);

    bool Complete() const { return missing == nullptr; }
    // Nothing at all could be read: the file had no record here.
    bool Empty() const { return read == 0; }
    const char* MissingField() const { return missing; }
    // One error naming the file and the first field missing; nothing when the record was whole.
    void ReportShort() const;

private:
    bool Note(const char* field, bool ok);

    Serializer& serializer;
    std::string record;
    const char* missing = nullptr;
    int read = 0;
};
} // namespace KestrelEngine
