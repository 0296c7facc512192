// A tile-layer CSV file opened in the tile-map editor: the size check, the cells and their codes.
#include "editor/EditorCsvFile.h"
#include "editor/TileLayerCsv.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include <map>
#include <string>

namespace
{
int ReadEditorCsv(const uint8_t* data, size_t size)
{
    Fuzz::Sandbox::Get().Write("Data/Game/Edited.csv", data, size);
    const std::string path = "../Resources/Data/Game/Edited.csv";
    const std::map<int, std::string> sheets = {{1, "Tilesheet_Default.png"}, {3, "Tilesheet_Metal.png"}};
    EditorCsvFile::Layer layer;
    std::string status;
    EditorCsvFile::Read(path, {sheets, 32, 32}, layer, status);
    std::string text;
    if (TileLayerCsv::ReadFile(path, size, text))
    {
        TileLayerCsv::ParseFields(text);
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(editor_csv, ReadEditorCsv)
