/*
 * Reads a line in 4096-byte blocks so it is never held whole, then trims it to rows and columns.
 * Read keeps bytes up to a bound from MostKept, and Fit does the letter-exact cut; both set cut.
 */
#include "game/ui/DialogueLineReader.h"
#include <algorithm>
#include <string_view>

bool DialogueLineReader::Read(std::istream& in, std::string& line)
{
    line.clear();
    cut = false;
    bool any = false;
    char block[4096];
    while (true)
    {
        in.getline(block, sizeof block);
        const auto got = static_cast<std::size_t>(in.gcount());
        // A full block means getline filled the buffer before the line ended: failbit is set and
        // the line goes on.
        const bool blockFull = in.fail() && !in.eof() && got == sizeof block - 1;
        // gcount counts the line break when one ended the read.
        const std::size_t stored = blockFull || in.eof() ? got : got - 1;
        // An empty line still counts, since its line break was read; only a read of nothing means
        // end of file.
        any = any || got > 0;
        // The extra byte lets a full-length line's carriage return fit, so it is dropped below
        // rather than marking the line cut.
        const std::size_t room = MostKept() + 1 - std::min(line.size(), MostKept() + 1);
        cut = cut || stored > room;
        line.append(block, std::min(stored, room));
        if (!blockFull)
        {
            break;
        }
        in.clear(); // a long line: read on to its end
    }
    if (!any)
    {
        return false;
    }
    if (!line.empty() && line.back() == '\r')
    {
        line.pop_back();
    }
    Fit(line);
    return true;
}

void DialogueLineReader::Fit(std::string& line)
{
    std::string fitted;
    std::size_t start = 0;
    for (int row = 0; start <= line.size(); ++row)
    {
        const std::size_t end = rowBreaks ? std::min(line.find('>', start), line.size()) : line.size();
        // With rows 2, "ab>cd>ef" keeps "ab>cd" and is marked cut.
        if (row == rows)
        {
            cut = true;
            break;
        }
        if (row > 0)
        {
            fitted += '>';
        }
        const std::string_view part = std::string_view(line).substr(start, end - start);
        const std::size_t kept = KestrelEngine::Utf8Prefix(part, columns);
        cut = cut || kept < part.size();
        fitted.append(part.substr(0, kept));
        start = end + 1;
    }
    line = std::move(fitted);
}

std::string DialogueLineReader::Limit() const
{
    const std::string characters = std::to_string(columns) + " characters";
    return rowBreaks ? "the box's " + std::to_string(rows) + " rows of " + characters : characters;
}
