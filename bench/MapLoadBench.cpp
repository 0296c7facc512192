// Loading one 200 x 60 game tile layer: reading and cutting the CSV, filling cells, solid flags and named
// points (the grid, no GL), and the whole load with a tile quad per cell (headless: the quads are built
// but nothing reaches GL). "heap_bytes" is the heap the loaded layer holds, from glibc's allocator
// statistics.
#include "engine/core/DataPaths.h"
#include "engine/core/EntryPoint.h"
#include "engine/core/Factory.h"
#include "engine/core/Transform.h"
#include "engine/physics/CsvTileGrid.h"
#include "game/map/ZelMap.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

using namespace KestrelEngine;

namespace
{
constexpr int kColumns = 200;
constexpr int kRows = 60;

// A level-like layer: ground below row 40, platforms, decorations, background cells and a spawn point.
std::string WriteLayer(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    {
        std::ofstream tiles(folder / "MapTilesetData.txt");
        tiles << "1 Tilesheet_Default.png 32 32\n2 Tilesheet_Cave.png 32 32\n3 Tilesheet_Metal.png 32 32\n";
        std::ofstream solid(folder / "MapCollisionData.txt");
        for (int t = 1; t <= 3; ++t)
        {
            for (int c = 0; c < 32; ++c)
            {
                for (int r = 4; r < 8; ++r)
                {
                    solid << t << "_" << c << "_" << r << " ";
                }
            }
        }
    }
    const std::filesystem::path path = folder / "BenchLayer.csv";
    std::ofstream csv(path);
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            std::string cell = "0";
            if (c == 0)
            {
                cell = "0";
            }
            else if (r == 39 && c == 5)
            {
                cell = "p";
            }
            else if (r >= 40)
            {
                cell = "1_" + std::to_string(c % 8) + "_" + std::to_string(r == 40 ? 7 : 6);
            }
            else if (r % 9 == 4 && c % 13 < 5)
            {
                cell = "2_" + std::to_string(4 + c % 3) + "_7";
            }
            else if ((r * 7 + c) % 5 == 0)
            {
                cell = "3_" + std::to_string(c % 8) + "_0";
            }
            csv << cell << ",";
        }
        csv << "\n";
    }
    return path.string();
}

struct Fixture
{
    Fixture()
    {
        InitTransformStatics(1280, 720);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tidewell_map_bench";
        csvPath = WriteLayer(folder);
        gameDataPaths[GameKey::DataFolder] = folder.string() + "/";
        gameDataPaths[GameKey::TextureFolder] = folder.string() + "/";
        ZelMap::LoadTileData();
        layer = Factory::GetInstance()->Create<ZelMap>();
        layer->cellWidth = 64.0f;
        layer->cellHeight = 64.0f;
    }
    ~Fixture()
    {
        // The exit walk: each Destroy leaves the registry, so it cannot be walked by iterator.
        DestroySingletons();
        // The tile tables point at the factory's tilesets; the next case reads them again.
        tilesets.clear();
        tileDictionary.clear();
    }
    std::string csvPath;
    ZelMap* layer = nullptr;
};

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void ReadCsv(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        CsvTileGrid grid;
        CsvTileGrid::Read(fixture.csvPath, grid);
        benchmark::DoNotOptimize(grid.cells.data());
    }
}

void LoadGrid(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        fixture.layer->LoadGrid(fixture.csvPath);
        benchmark::DoNotOptimize(fixture.layer->solid.data());
    }
    fixture.layer->FreeGrids();
    const std::size_t before = HeapInUse();
    fixture.layer->LoadGrid(fixture.csvPath);
    state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - before);
    state.counters["cells"] = kColumns * kRows;
}

void LoadWithTiles(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        fixture.layer->Load(fixture.csvPath);
        benchmark::DoNotOptimize(fixture.layer->tiles.data());
    }
    fixture.layer->FreeGrids();
    const std::size_t before = HeapInUse();
    fixture.layer->Load(fixture.csvPath);
    state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - before);
    std::size_t quads = 0;
    for (const auto& row : fixture.layer->tiles)
    {
        for (const auto& tile : row)
        {
            quads += tile != nullptr ? 1 : 0;
        }
    }
    state.counters["quads"] = static_cast<double>(quads);
}
} // namespace

BENCHMARK(ReadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWithTiles)->Unit(benchmark::kMillisecond);
