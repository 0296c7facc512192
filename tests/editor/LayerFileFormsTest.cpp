// The game's layer reader and the editor's over one table of the forms a layer file takes when other
// programs save it: both read the same cells, or both refuse the file, naming it and the reason.
#include "editor/EditorCsvFile.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/physics/CsvTileGrid.h"
#include "support/TempResources.h"
#include "support/TestNames.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using KestrelEngine::CsvTileGrid;

namespace
{
// A level's layer as the editor writes it, with a tileset of a negative id.
const std::string kPlain = "0,3_1_6,p,-2_1_1,\n0,3_1_6,3_1_6,0,\n";
const std::string kFirstRow = "0,3_1_6,p,-2_1_1,\n";

// Text as UTF-16 or UTF-32 (unitBytes 2 or 4), little- or big-endian, with or without the byte order mark
// a spreadsheet's "Unicode text" starts with, and with a first letter of its own when one is given.
std::string Wide(const std::string& text, std::size_t unitBytes, bool bigEndian, bool byteOrderMark,
                 unsigned firstLetter = 0)
{
    std::vector<unsigned> codePoints;
    if (byteOrderMark)
    {
        codePoints.push_back(0xFEFF);
    }
    if (firstLetter != 0)
    {
        codePoints.push_back(firstLetter);
    }
    codePoints.insert(codePoints.end(), text.begin(), text.end());
    std::string wide;
    for (const unsigned codePoint : codePoints)
    {
        std::string unit(unitBytes, '\0');
        for (std::size_t i = 0; i < unitBytes; ++i)
        {
            unit[bigEndian ? unitBytes - 1 - i : i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
        }
        wide += unit;
    }
    return wide;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

struct Form
{
    const char* what;
    std::string text;
    // A word both refusals hold (the editor's alone with gameReads); empty when both read the file.
    const char* refusal = "";
    // The layer as the editor writes it that both readers read this form as.
    std::string same = kPlain;
    // The editor's grid.
    int width = 4;
    int height = 2;
    // A word of the one warning both readers give of the file (the editor's status too); empty for none.
    const char* note = "";
    // The game reads the cells the editor refuses (and logs what it makes of them when it makes tiles).
    bool gameReads = false;
};

void PrintTo(const Form& form, std::ostream* out)
{
    *out << form.what;
}

const std::vector<Form>& Forms()
{
    static const std::vector<Form> forms = {
        {.what = "as the editor writes it", .text = kPlain},
        {.what = "byte order mark", .text = "\xEF\xBB\xBF" + kPlain},
        {.what = "every cell quoted",
         .text = "\"0\",\"3_1_6\",\"p\",\"-2_1_1\",\n\"0\",\"3_1_6\",\"3_1_6\",\"0\",\n"},
        {.what = "every cell quoted, the empty last one too",
         .text = "\"0\",\"3_1_6\",\"p\",\"-2_1_1\",\"\"\n\"0\",\"3_1_6\",\"3_1_6\",\"0\",\"\"\n"},
        {.what = "spaces around cells", .text = " 0 , 3_1_6,p ,\t-2_1_1,\n0 ,3_1_6 , 3_1_6,0,\n"},
        {.what = "blanks after the last comma", .text = "0,3_1_6,p,-2_1_1,  \n0,3_1_6,3_1_6,0, \n"},
        {.what = "a tab after the last comma", .text = "0,3_1_6,p,-2_1_1,\t\n0,3_1_6,3_1_6,0, \t \r\n"},
        {.what = "blank last lines", .text = kPlain + "  \n\t\n \r\n\n"},
        {.what = "CRLF", .text = "0,3_1_6,p,-2_1_1,\r\n0,3_1_6,3_1_6,0,\r\n"},
        {.what = "CR only", .text = "0,3_1_6,p,-2_1_1,\r0,3_1_6,3_1_6,0,\r"},
        {.what = "CR only, no final line end", .text = "0,3_1_6,p,-2_1_1,\r0,3_1_6,3_1_6,0,"},
        {.what = "no final line end", .text = "0,3_1_6,p,-2_1_1,\n0,3_1_6,3_1_6,0,"},
        {.what = "a spreadsheet's: byte order mark, every cell quoted, CRLF",
         .text =
             "\xEF\xBB\xBF\"0\",\"3_1_6\",\"p\",\"-2_1_1\",\"\"\r\n\"0\",\"3_1_6\",\"3_1_6\",\"0\",\"\"\r\n"},
        {.what = "a row shorter than the first",
         .text = kFirstRow + "0,3_1_6,\n",
         .same = kFirstRow + "0,3_1_6,,,\n",
         .note = "line 2 has 2 cells where line 1 has 4; the rest are empty"},
        {.what = "a short last row without its last comma",
         .text = kPlain + "0,3_1_6",
         .same = kPlain + "0,3_1_6,,,\n",
         .height = 3,
         .note = "line 3 has 2 cells where line 1 has 4; the rest are empty"},
        {.what = "a blank line inside",
         .text = kFirstRow + "\n0,3_1_6,3_1_6,0,\n",
         .same = kFirstRow + ",,,,\n0,3_1_6,3_1_6,0,\n",
         .height = 3,
         .note = "line 2 has 0 cells where line 1 has 4; the rest are empty"},
        {.what = "UTF-16", .text = Wide(kPlain, 2, false, true), .refusal = "UTF-16"},
        {.what = "UTF-16, no final line end",
         .text = Wide(kPlain.substr(0, kPlain.size() - 1), 2, false, true),
         .refusal = "UTF-16"},
        {.what = "UTF-16, big-endian", .text = Wide(kPlain, 2, true, true), .refusal = "UTF-16"},
        {.what = "UTF-16 without a byte order mark",
         .text = Wide(kPlain, 2, false, false),
         .refusal = "UTF-16"},
        {.what = "UTF-16 after a UTF-8 byte order mark",
         .text = "\xEF\xBB\xBF" + Wide(kPlain, 2, false, true),
         .refusal = "UTF-16"},
        {.what = "UTF-16 without a mark, its first letter not ASCII",
         .text = Wide(kPlain, 2, false, false, 0x4E2D),
         .refusal = "UTF-16"},
        {.what = "UTF-32", .text = Wide(kPlain, 4, false, true), .refusal = "UTF-32"},
        {.what = "UTF-32, big-endian, without a byte order mark",
         .text = Wide(kPlain, 4, true, false),
         .refusal = "UTF-32"},
        {.what = "a NUL byte in a cell",
         .text = kFirstRow + std::string("0,3_1\0_6,3_1_6,0,\n", 18),
         .refusal = "line 2, column 6: a NUL byte"},
        {.what = "a NUL byte past the start, after a letter of two bytes and CRLF",
         .text =
             kFirstRow + Repeat("0,3_1_6,3_1_6,0,\r\n", 40) + std::string("0,3_1_6,\xC3\xA9\0,0,\r\n", 16),
         .refusal = "line 42, column 10: a NUL byte"},
        {.what = "4 MB of line feeds after the layer",
         .text = kPlain + std::string(4 * 1024 * 1024, '\n'),
         .refusal = "over 4 MB"},
        {.what = "semicolons", .text = "0;3_1_6;p;-2_1_1;\n0;3_1_6;3_1_6;0;\n", .refusal = "line 1"},
        {.what = "a row two cells longer than the first",
         .text = "0,3_1_6,\n0,3_1_6,3_1_6,0,\n",
         .refusal = "line 2: 4 cells where line 1 has 2"},
        // The game reads the row's last cell into the column after line 1's last ",", and warns.
        {.what = "a row one cell longer than the first",
         .text = "0,3_1_6,p,\n0,3_1_6,3_1_6,0,\n",
         .refusal = "line 2: 4 cells where line 1 has 3",
         .gameReads = true},
        {.what = "a doubled quote",
         .text = "0,\"\"\"3_1_6\"\"\",p,-2_1_1,\n0,3_1_6,3_1_6,0,\n",
         .refusal = "line 1, column 2: bad tile code \"\"\"3_1_6\"\"\"",
         .gameReads = true},
        {.what = "spaces inside the quotes",
         .text = kFirstRow + "0,3_1_6,\" 3_1_6 \",0,\n",
         .refusal = "line 2, column 3: bad tile code \" 3_1_6 \"",
         .gameReads = true},
        {.what = "a quoted comma",
         .text = kFirstRow + "0,\"3_1,6\",3_1_6,0,\n",
         .refusal = "line 2: 5 cells where line 1 has 4",
         .gameReads = true},
    };
    return forms;
}

std::vector<std::string> Placed(const EditorCsvFile::Layer& layer)
{
    std::vector<std::string> cells;
    for (const EditorCell& cell : layer.painted)
    {
        cells.push_back(EditorCsvFile::CellText(cell) + " at " + std::to_string(cell.column) + "," +
                        std::to_string(cell.row));
    }
    return cells;
}

class LayerFileForms : public ::testing::TestWithParam<Form>
{
protected:
    std::string WriteLayer(const std::string& name, const std::string& text)
    {
        resources.Write(name, text);
        return (resources.Resources() / name).string();
    }

    // Both readers over one file; the log lines each gave.
    struct Reading
    {
        bool gameRead = false;
        CsvTileGrid grid;
        std::string gameLog;
        bool editorRead = false;
        EditorCsvFile::Layer layer;
        std::string status;
        std::string editorLog;
        int editorLines = 0;
    };

    Reading ReadBoth(const std::string& path)
    {
        Reading reading;
        {
            CoreTest::LogCapture log;
            reading.gameRead = CsvTileGrid::Read(path, reading.grid);
            reading.gameLog = log.Text();
        }
        CoreTest::LogCapture log;
        reading.editorRead = EditorCsvFile::Read(path, {sheets, 32, 32}, reading.layer, reading.status);
        reading.editorLog = log.Text();
        reading.editorLines = log.LineCount();
        return reading;
    }

    void ExpectRefusedByTheEditor(const Form& form, const std::string& path, const Reading& read)
    {
        EXPECT_FALSE(read.editorRead);
        EXPECT_EQ(read.layer.width, 0);
        EXPECT_TRUE(read.layer.painted.empty());
        EXPECT_EQ(read.status.rfind("Not loaded: " + path, 0), 0u) << read.status;
        EXPECT_NE(read.status.find(form.refusal), std::string::npos) << read.status;
        EXPECT_EQ(read.editorLines, 1) << read.editorLog;
        EXPECT_NE(read.editorLog.find(form.refusal), std::string::npos) << read.editorLog;
    }

    TestSupport::TempResources resources;
    const std::map<int, std::string> sheets = {
        {1, "Tilesheet_Default.png"}, {2, "Tilesheet_Cave.png"}, {3, "Tilesheet_Metal.png"}};
};
} // namespace

TEST_P(LayerFileForms, TheGameAndTheEditorReadItAlike)
{
    const Form& form = GetParam();
    const std::string path = WriteLayer("layer.csv", form.text);
    const Reading read = ReadBoth(path);

    if (*form.refusal != '\0')
    {
        ExpectRefusedByTheEditor(form, path, read);
        if (form.gameReads)
        {
            EXPECT_TRUE(read.gameRead);
            return;
        }
        EXPECT_FALSE(read.gameRead);
        EXPECT_EQ(read.grid.rows, 0);
        EXPECT_TRUE(read.grid.cells.empty());
        EXPECT_EQ(std::count(read.gameLog.begin(), read.gameLog.end(), '\n'), 1) << read.gameLog;
        EXPECT_NE(read.gameLog.find("layer.csv\" refused: "), std::string::npos) << read.gameLog;
        EXPECT_NE(read.gameLog.find(form.refusal), std::string::npos) << read.gameLog;
        return;
    }
    const Reading same = ReadBoth(WriteLayer("same.csv", form.same));
    ASSERT_TRUE(same.gameRead && same.editorRead) << same.status;
    ASSERT_TRUE(read.gameRead) << read.gameLog;
    EXPECT_EQ(read.grid.cells, same.grid.cells);
    ASSERT_TRUE(read.editorRead) << read.status;
    EXPECT_EQ(read.layer.width, form.width);
    EXPECT_EQ(read.layer.height, form.height);
    EXPECT_EQ(same.layer.width, form.width);
    EXPECT_EQ(Placed(read.layer), Placed(same.layer));
    const std::string note = *form.note != '\0' ? std::string("; ") + form.note : "";
    EXPECT_EQ(read.status, "Loaded " + path + note);
    // The game's one warning is the note; the editor's are the note and the tileset the list lacks.
    EXPECT_EQ(read.gameLog,
              *form.note != '\0' ? "warning: Tile layer \"" + path + "\": " + form.note + "\n" : "");
    EXPECT_EQ(read.editorLines, *form.note != '\0' ? 2 : 1) << read.editorLog;
    EXPECT_NE(read.editorLog.find("tileset -2,"), std::string::npos) << read.editorLog;
    // The editor's column c is the game's column c + 1 (the game's column 0 is empty).
    for (const EditorCell& cell : read.layer.painted)
    {
        EXPECT_EQ(read.grid.cells[cell.row][cell.column + 1], EditorCsvFile::CellText(cell))
            << "row " << cell.row << ", column " << cell.column;
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, LayerFileForms, ::testing::ValuesIn(Forms()),
                         [](const ::testing::TestParamInfo<Form>& info)
                         { return TestSupport::TestNameFrom(info.param.what); });
