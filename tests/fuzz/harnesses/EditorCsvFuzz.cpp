// A tile-layer CSV file opened in the tile-map editor: the size check, the cells and their codes; and
// the same bytes cut into rows as the text they would be.
#include "editor/EditorCsvFile.h"
#include "engine/core/CsvLayerText.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include <map>
#include <string>

namespace
{
int ReadEditorCsv(const uint8_t* data, size_t size)
{
    using KestrelEngine::CsvLayerText;
    Fuzz::Sandbox::Get().Write("Data/Game/Edited.csv", data, size);
    const std::string path = "../Resources/Data/Game/Edited.csv";
    const std::map<int, std::string> sheets = {{1, "Tilesheet_Default.png"}, {3, "Tilesheet_Metal.png"}};
    EditorCsvFile::Layer layer;
    std::string status;
    EditorCsvFile::Read(path, {sheets, 32, 32}, layer, status);
    const std::string text(reinterpret_cast<const char*>(data), size);
    CsvLayerText::Refusal refusal;
    CsvLayerText::CheckRows(CsvLayerText::Rows(text), refusal);
    CsvLayerText::WideEncoding(text);
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(editor_csv, ReadEditorCsv)
