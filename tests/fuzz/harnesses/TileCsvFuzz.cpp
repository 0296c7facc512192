// A tile-layer CSV file loaded into an engine map layer (cells, solid flags, named points, tile quads),
// then probed the way bodies probe it.
#include "engine/physics/Map.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int LoadTileCsv(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Data/Game/Fuzzed.csv", data, size);
    auto* layer = new Map(); // owned by the entity manager
    layer->Load("../Resources/Data/Game/Fuzzed.csv");
    for (int row = -1; row <= layer->rows; ++row)
    {
        layer->IsSolid(row, row);
        layer->IsSolid(layer->cols - 1, row);
    }
    layer->ProbeBox(150.0f, -150.0f, 90.0f, 90.0f);
    layer->SnapToCell(-250.0f, false, 1.0f);
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(tile_csv, LoadTileCsv)
