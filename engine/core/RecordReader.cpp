/*
 * Wraps a serializer to read one record's fields in order. It counts each field read and remembers
 * the first that failed, so the caller can report one error naming that field.
 */
#include "engine/core/RecordReader.h"
#include "engine/core/Logging.h"
#include "engine/core/Serializer.h"
#include <utility>

namespace KestrelEngine
{
RecordReader::RecordReader(Serializer& source, std::string recordName)
    : serializer(source), record(std::move(recordName))
{
}

bool RecordReader::Note(const char* field, bool ok)
{
    if (ok)
    {
        // The count is what Empty tests.
        ++read;
    }
    else if (missing == nullptr)
    {
        // Only the first failure is kept; later failures do not replace it.
        missing = field;
    }
    return ok;
}

bool RecordReader::Int(const char* field, int& value)
{
    return Note(field, serializer.ReadInt(value));
}

bool RecordReader::Float(const char* field, float& value)
{
    return Note(field, serializer.ReadFloat(value));
}

bool RecordReader::Word(const char* field, std::string& value)
{
    return Note(field, serializer.ReadWord(value));
}

bool RecordReader::Flag(const char* field, bool& value)
{
    // A failed Int returns before assigning, so value keeps its previous setting.
    int number = value ? 1 : 0;
    if (!Int(field, number))
    {
        return false;
    }
    value = number != 0;
    return true;
}

void RecordReader::ReportShort() const
{
    if (missing != nullptr)
    {
        // The line names the source file, the record and the first field that could not be read.
        LogError("\"" + serializer.SourceName() + "\": " + record + " is cut short: no " + missing);
    }
}
} // namespace KestrelEngine
