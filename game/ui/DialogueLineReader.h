#pragma once
#include "engine/core/Utf8.h"
#include <cstddef>
#include <istream>
#include <string>

// Reads the text lines of a dialogue file, each cut to what it may hold: the rows (split by '>') and the
// characters a row of the dialogue box shows, or the characters of a voice id. Characters are UTF-8
// letters (a stray byte counts as one), and a cut never splits a letter. A line is never held whole
// beyond that, however long it is in the file.
class DialogueLineReader
{
public:
    // Lines of text for a box of rows rows ('>' breaks a row) of columns characters.
    static DialogueLineReader ForBox(int rows, std::size_t columns) { return {rows, columns, true}; }
    // Lines that are one word each (voice ids) of at most characters characters; '>' is a character.
    static DialogueLineReader ForWords(std::size_t characters) { return {1, characters, false}; }

    // The next line of in up to its line break (dropped, with a carriage return before it), cut to the
    // rows and columns; false at the end of the file.
    bool Read(std::istream& in, std::string& line);
    // The line read last lost something.
    bool LastWasCut() const { return cut; }
    // The limit as an error line says it: "7 rows of 50 characters", "255 characters".
    std::string Limit() const;

    int Rows() const { return rows; }
    std::size_t Columns() const { return columns; }

private:
    DialogueLineReader(int rows, std::size_t columns, bool rowBreaks)
        : rows(rows), columns(columns), rowBreaks(rowBreaks)
    {
    }

    // Keeps at most this many bytes of a line while reading: every row full of the longest letters,
    // with its '>'.
    std::size_t MostKept() const
    {
        return static_cast<std::size_t>(rows) * (columns * KestrelEngine::kMaxUtf8Bytes + 1);
    }
    // Drops the rows past rows and the characters of each row past columns.
    void Fit(std::string& line);

    int rows;
    std::size_t columns;
    bool rowBreaks;
    bool cut = false;
};
