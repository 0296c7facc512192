// Map-data records read into the game's tile layers, each then loading the CSV file its record names
// (the shipped ones and the test levels' are there) and placing its draw window.
#include "engine/core/Factory.h"
#include "engine/core/TextSerializer.h"
#include "engine/graphics/Mesh.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"
#include "game/map/ZelMap.h"

namespace
{
constexpr int kMaxLayers = 64;

int ReadMapData(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    static const bool copied = []
    {
        Fuzz::Sandbox::Get().CopyShipped("Data/Game");
        return true;
    }();
    (void)copied;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Data/Game/MapData_Fuzzed.txt", data, size);
    ZelMap::LoadTileData();
    TextSerializer file("../Resources/Data/Game/MapData_Fuzzed.txt");
    for (int i = 0; i < kMaxLayers && file.IsGood(); ++i)
    {
        file.stream >> std::ws;
        if (file.stream.peek() == std::char_traits<char>::eof())
        {
            break;
        }
        ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
        layer->Deserialize(file);
        layer->Load(layer->csvPath);
        layer->WindowAround(Vec3(300.0f, -300.0f, layer->z));
        layer->DrawnAtDepth(0.0f, 1.2f);
        Mesh tile;
        layer->PrepareTile(tile, false);
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(map_data, ReadMapData)
