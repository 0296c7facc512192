// The game's layer reader and the editor's over one table of the forms a layer file takes when other
// programs save it: both read the same cells, or both refuse the file, naming it and the reason.
#include "editor/EditorCsvFile.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/physics/CsvTileGrid.h"
#include "support/TempResources.h"
#include <algorithm>
#include <cctype>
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
const std::vector<std::string> kPainted = {"3_1_6", "p", "-2_1_1", "3_1_6", "3_1_6"};

// ASCII text as UTF-16 or UTF-32 (unitBytes 2 or 4), little- or big-endian, with or without the byte
// order mark a spreadsheet's "Unicode text" starts with.
std::string Wide(const std::string& text, std::size_t unitBytes, bool bigEndian, bool byteOrderMark)
{
    std::vector<unsigned> codePoints;
    if (byteOrderMark)
    {
        codePoints.push_back(0xFEFF);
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

struct Form
{
    const char* what;
    std::string text;
    // Empty: read as kPlain. Else a word both refusals hold.
    const char* refusal;
};

void PrintTo(const Form& form, std::ostream* out)
{
    *out << form.what;
}

const std::vector<Form>& Forms()
{
    static const std::vector<Form> forms = {
        {"as the editor writes it", kPlain, ""},
        {"byte order mark", "\xEF\xBB\xBF" + kPlain, ""},
        {"every cell quoted", "\"0\",\"3_1_6\",\"p\",\"-2_1_1\",\n\"0\",\"3_1_6\",\"3_1_6\",\"0\",\n", ""},
        {"every cell quoted, the empty last one too",
         "\"0\",\"3_1_6\",\"p\",\"-2_1_1\",\"\"\n\"0\",\"3_1_6\",\"3_1_6\",\"0\",\"\"\n", ""},
        {"spaces around cells", " 0 , 3_1_6,p ,\t-2_1_1,\n0 ,3_1_6 , 3_1_6,0,\n", ""},
        {"CRLF", "0,3_1_6,p,-2_1_1,\r\n0,3_1_6,3_1_6,0,\r\n", ""},
        {"CR only", "0,3_1_6,p,-2_1_1,\r0,3_1_6,3_1_6,0,\r", ""},
        {"CR only, no final line end", "0,3_1_6,p,-2_1_1,\r0,3_1_6,3_1_6,0,", ""},
        {"no final line end", "0,3_1_6,p,-2_1_1,\n0,3_1_6,3_1_6,0,", ""},
        {"a spreadsheet's: byte order mark, every cell quoted, CRLF",
         "\xEF\xBB\xBF\"0\",\"3_1_6\",\"p\",\"-2_1_1\",\"\"\r\n\"0\",\"3_1_6\",\"3_1_6\",\"0\",\"\"\r\n", ""},
        {"UTF-16", Wide(kPlain, 2, false, true), "UTF-16"},
        {"UTF-16, no final line end", Wide(kPlain.substr(0, kPlain.size() - 1), 2, false, true), "UTF-16"},
        {"UTF-16, big-endian", Wide(kPlain, 2, true, true), "UTF-16"},
        {"UTF-16 without a byte order mark", Wide(kPlain, 2, false, false), "UTF-16"},
        {"UTF-32", Wide(kPlain, 4, false, true), "UTF-32"},
        {"UTF-32, big-endian, without a byte order mark", Wide(kPlain, 4, true, false), "UTF-32"},
        {"semicolons", "0;3_1_6;p;-2_1_1;\n0;3_1_6;3_1_6;0;\n", "line 1"},
        {"a row longer than the first", "0,3_1_6,p,\n0,3_1_6,3_1_6,0,\n", "line 2"},
        {"a row shorter than the first", kPlain + "0,3_1_6,\n", "line 3"},
        {"a blank line inside", "0,3_1_6,p,-2_1_1,\n\n0,3_1_6,3_1_6,0,\n", "line 2"},
    };
    return forms;
}

std::vector<std::string> PaintedCodes(const EditorCsvFile::Layer& layer)
{
    std::vector<std::string> codes;
    for (const EditorCell& cell : layer.painted)
    {
        codes.push_back(EditorCsvFile::CellText(cell));
    }
    return codes;
}

class LayerFileForms : public ::testing::TestWithParam<Form>
{
protected:
    std::string WriteLayer(const std::string& text)
    {
        resources.Write("layer.csv", text);
        return (resources.Resources() / "layer.csv").string();
    }

    TestSupport::TempResources resources;
    const std::map<int, std::string> sheets = {
        {1, "Tilesheet_Default.png"}, {2, "Tilesheet_Cave.png"}, {3, "Tilesheet_Metal.png"}};
};
} // namespace

TEST_P(LayerFileForms, TheGameAndTheEditorReadItAlike)
{
    const Form& form = GetParam();
    CsvTileGrid plain;
    ASSERT_TRUE(CsvTileGrid::Read(WriteLayer(kPlain), plain));
    const std::string path = WriteLayer(form.text);

    CsvTileGrid grid;
    EditorCsvFile::Layer layer;
    std::string status;
    CoreTest::LogCapture gameLog;
    const bool gameRead = CsvTileGrid::Read(path, grid);
    const std::string gameLines = gameLog.Text();
    CoreTest::LogCapture editorLog;
    const bool editorRead = EditorCsvFile::Read(path, {sheets, 32, 32}, layer, status);

    if (*form.refusal != '\0')
    {
        EXPECT_FALSE(gameRead);
        EXPECT_EQ(grid.rows, 0);
        EXPECT_TRUE(grid.cells.empty());
        EXPECT_EQ(std::count(gameLines.begin(), gameLines.end(), '\n'), 1) << gameLines;
        EXPECT_NE(gameLines.find("layer.csv\" refused: "), std::string::npos) << gameLines;
        EXPECT_NE(gameLines.find(form.refusal), std::string::npos) << gameLines;
        EXPECT_FALSE(editorRead);
        EXPECT_TRUE(layer.painted.empty());
        EXPECT_EQ(status.rfind("Not loaded: " + path, 0), 0u) << status;
        EXPECT_NE(status.find(form.refusal), std::string::npos) << status;
        EXPECT_EQ(editorLog.LineCount(), 1) << editorLog.Text();
        EXPECT_NE(editorLog.Text().find(form.refusal), std::string::npos) << editorLog.Text();
        return;
    }
    ASSERT_TRUE(gameRead);
    EXPECT_EQ(gameLines, "");
    EXPECT_EQ(grid.cells, plain.cells);
    ASSERT_TRUE(editorRead);
    EXPECT_EQ(status, "Loaded " + path);
    EXPECT_EQ(layer.height, 2);
    EXPECT_EQ(PaintedCodes(layer), kPainted);
    // The one tileset the list does not name is warned of, and kept.
    EXPECT_EQ(editorLog.LineCount(), 1) << editorLog.Text();
    EXPECT_NE(editorLog.Text().find("tileset -2,"), std::string::npos) << editorLog.Text();
    // The editor's column c is the game's column c + 1 (the game's column 0 is empty).
    for (const EditorCell& cell : layer.painted)
    {
        EXPECT_EQ(grid.cells[cell.row][cell.column + 1], EditorCsvFile::CellText(cell))
            << "row " << cell.row << ", column " << cell.column;
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, LayerFileForms, ::testing::ValuesIn(Forms()),
                         [](const ::testing::TestParamInfo<Form>& info)
                         {
                             std::string name;
                             for (const char c : std::string(info.param.what))
                             {
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });
