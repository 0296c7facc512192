#include "engine/physics/Map.h"
#include "PhysicsTestSupport.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ParticleSystem.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
using MapTest = PhysicsTest::PhysicsWorld;

struct ProbeCase
{
    const char* what;
    std::vector<std::string> picture;
    float x, y, w, h;
    int flags;
};
} // namespace

TEST_F(MapTest, ProbeRulesAtQuartersAndEighths)
{
    // Row r is centred at y = -100 r, column c at x = 100 c; the probed body sits in cell (2, 2).
    const ProbeCase cases[] = {
        {"small body on a floor",
         {".....", ".....", ".....", "#####"},
         200.0f,
         -232.0f,
         40.0f,
         40.0f,
         kContactBottom},
        {"small body under a ceiling",
         {".....", "#####", ".....", "....."},
         200.0f,
         -168.0f,
         40.0f,
         40.0f,
         kContactTop},
        {"small body at a left wall",
         {".....", ".#...", ".#...", ".#..."},
         168.0f,
         -200.0f,
         40.0f,
         40.0f,
         kContactLeft},
        {"small body at a right wall",
         {".....", "...#.", "...#.", "...#."},
         232.0f,
         -200.0f,
         40.0f,
         40.0f,
         kContactRight},
        // The body spans x 218..258 and its bottom dips into the cell starting at x = 250, but its bottom
        // probes (x 228 and 248) and its right probes (y -222 and -242) all miss that cell.
        {"quarter probes miss a cell under the corner",
         {".....", ".....", ".....", "...#."},
         238.0f,
         -232.0f,
         40.0f,
         40.0f,
         0},
        // A 150-wide body probes at 1/8 and 3/8: its bottom probes at x 144 and 256 reach columns 1 and 3.
        {"wide body: 3/8 probes reach the next cells",
         {".....", ".....", ".....", ".#..."},
         200.0f,
         -232.0f,
         150.0f,
         40.0f,
         kContactBottom},
        {"wide body: left and right at +-H/8 and 3H/8",
         {".....", "#...#", "#...#", "....."},
         200.0f,
         -200.0f,
         350.0f,
         40.0f,
         kContactLeft | kContactRight},
        {"outside the grid nothing is solid", {"#####", "#####"}, -900.0f, 900.0f, 40.0f, 40.0f, 0},
    };
    for (const ProbeCase& c : cases)
    {
        const Map* map = PhysicsTest::MakeMap(c.picture);
        EXPECT_EQ(map->ProbeBox(c.x, c.y, c.w, c.h), c.flags) << c.what;
    }
}

TEST_F(MapTest, SnapsOntoFloorAndOutOfWalls)
{
    const Map* map = PhysicsTest::MakeMap({".....", ".....", "#####"});
    EXPECT_FLOAT_EQ(map->SnapToCell(-130.0f, false, 0.4f), -130.0f);
    EXPECT_FLOAT_EQ(map->SnapToCell(-131.0f, false, 0.4f), -130.0f);
    EXPECT_FLOAT_EQ(map->SnapToCell(-70.0f, true, 0.4f), -70.0f);

    Map* floor = PhysicsTest::MakeMap({".....", ".....", "#####"});
    RigidBody* body = MakeBody(200.0f, -134.0f, 40.0f, 40.0f);
    Velocity(*body) = Vec3(0.0f, -300.0f, 0.0f);
    floor->ResolveCollision(*body);
    EXPECT_FLOAT_EQ(Position(*body).y, -130.0f); // its bottom rests on -150
    EXPECT_FLOAT_EQ(Velocity(*body).y, 0.0f);
    EXPECT_EQ(body->mapContactFlags, kContactBottom);

    // Its left edge at 142 has entered the wall of column 1 (x 50..150).
    Map* wall = PhysicsTest::MakeMap({".....", ".#...", ".#...", "....."});
    RigidBody* walker = MakeBody(162.0f, -150.0f, 40.0f, 40.0f);
    Velocity(*walker) = Vec3(-200.0f, 0.0f, 0.0f);
    wall->ResolveCollision(*walker);
    EXPECT_FLOAT_EQ(Position(*walker).x, 170.0f); // its left edge on 150
    EXPECT_FLOAT_EQ(Velocity(*walker).x, 0.0f);
    EXPECT_EQ(walker->mapContactFlags, kContactLeft);

    // Deeper in, with its centre over the wall column, it is still put at 170.
    RigidBody* deeper = MakeBody(130.0f, -150.0f, 40.0f, 40.0f);
    wall->ResolveCollision(*deeper);
    EXPECT_FLOAT_EQ(Position(*deeper).x, 170.0f);
    EXPECT_NE(deeper->mapContactFlags & kContactLeft, 0);
}

namespace
{
struct Pair
{
    float x, y;
};

struct ResolveCase
{
    const char* what;
    const std::vector<std::string>* picture;
    Pair from, size, to;
    int flags; // the wall or the floor met
};
} // namespace

// Columns are centred at x = 100 c, rows at y = -100 r; a wall column 3 has its face at x = 250, a floor
// row 3 its top at y = -250. Bodies wider or taller than a cell are put back by half their size less one
// cell from the centre of the cell their centre is in.
TEST_F(MapTest, RightWallsAndFloorsPutBodiesOfEverySizeAgainstTheirFace)
{
    const std::vector<std::string> wall3 = {"...#..", "...#..", "...#..", "...#.."};
    const std::vector<std::string> wall4 = {"....#.", "....#.", "....#.", "....#."};
    const std::vector<std::string> floor = {"......", "......", "......", "######"};
    const ResolveCase cases[] = {
        {"40 wide, right wall", &wall3, {232, -200}, {40, 40}, {230, -200}, kContactRight},
        {"100 wide, right wall", &wall3, {205, -200}, {100, 40}, {200, -200}, kContactRight},
        {"150 wide, right wall", &wall4, {285, -200}, {150, 40}, {275, -200}, kContactRight},
        {"100 tall, floor", &floor, {200, -205}, {40, 100}, {200, -200}, kContactBottom},
        {"150 tall, floor", &floor, {200, -180}, {40, 150}, {200, -175}, kContactBottom},
        {"200 tall, floor", &floor, {200, -155}, {40, 200}, {200, -150}, kContactBottom},
        {"250 tall, floor", &floor, {200, -130}, {40, 250}, {200, -125}, kContactBottom},
    };
    for (const ResolveCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Map* map = PhysicsTest::MakeMap(*c.picture);
        RigidBody* body = MakeBody(c.from.x, c.from.y, c.size.x, c.size.y);
        const bool wall = c.flags == kContactRight;
        Velocity(*body) = wall ? Vec3(200.0f, 0.0f, 0.0f) : Vec3(0.0f, -300.0f, 0.0f);
        map->ResolveCollision(*body);
        EXPECT_EQ(body->mapContactFlags, c.flags);
        EXPECT_FLOAT_EQ(Position(*body).x, c.to.x);
        EXPECT_FLOAT_EQ(Position(*body).y, c.to.y);
        EXPECT_FLOAT_EQ(wall ? Velocity(*body).x : Velocity(*body).y, 0.0f);
    }
}

TEST_F(MapTest, FallingBodyIsWidenedFromItsRecordSizeWithoutCompounding)
{
    Map* map = PhysicsTest::MakeMap({".....", ".....", ".....", "....."});
    struct Step
    {
        float vy;
        int previousFlags;
        float width, height;
    };
    RigidBody* fifty = MakeBody(200.0f, -100.0f, 50.0f, 40.0f);
    fifty->savedWidth = 50.0f;
    fifty->savedHeight = 40.0f;
    const Step fiftySteps[] = {
        {-600, 0, 100, 80}, {-600, 0, 100, 80}, {-600, kContactBottom, 50, 40}, {-400, 0, 50, 40}};
    for (const Step& s : fiftySteps)
    {
        Velocity(*fifty).y = s.vy;
        fifty->mapContactFlags = s.previousFlags;
        map->ResolveCollision(*fifty);
        EXPECT_FLOAT_EQ(fifty->width, s.width);
        EXPECT_FLOAT_EQ(fifty->height, s.height);
    }

    // 40 used to go 80, 160, 220 ... and reach far cells; it stays at 80.
    RigidBody* forty = MakeBody(200.0f, -100.0f, 40.0f, 40.0f);
    forty->savedWidth = 40.0f;
    forty->savedHeight = 40.0f;
    for (int call = 0; call < 5; ++call)
    {
        Velocity(*forty).y = -800.0f;
        map->ResolveCollision(*forty);
        EXPECT_FLOAT_EQ(forty->width, 80.0f);
    }

    // Not read from a record: never widened.
    RigidBody* plain = MakeBody(200.0f, -100.0f, 40.0f, 40.0f);
    Velocity(*plain).y = -800.0f;
    map->ResolveCollision(*plain);
    EXPECT_FLOAT_EQ(plain->width, 40.0f);
}

TEST_F(MapTest, CellsSmallerThanOneUnitAreNotWidenedAndDoNotCrash)
{
    Map* map = PhysicsTest::MakeMap({"...", "...", "###"}, 0.5f);
    RigidBody* body = MakeBody(0.5f, -0.5f, 0.4f, 0.4f);
    body->savedWidth = 0.4f;
    body->savedHeight = 0.4f;
    Velocity(*body).y = -800.0f;
    map->ResolveCollision(*body);
    EXPECT_FLOAT_EQ(body->width, 0.4f);
}

TEST_F(MapTest, FreedGridsAreNeverRead)
{
    Map* map = PhysicsTest::MakeMap({"###", "###"});
    EXPECT_TRUE(map->IsSolid(1, 1));
    map->FreeGrids();
    EXPECT_EQ(map->rows, 2);
    EXPECT_FALSE(map->IsSolid(1, 1));
    EXPECT_EQ(map->ProbeBox(100.0f, -100.0f, 40.0f, 40.0f), 0);
    map->Draw();
}

TEST_F(MapTest, LoadsCellsNamedPointsAndTilesFromAFile)
{
    TestSupport::TempResources resources;
    resources.Write("layer.csv", "0,p,3_1_2,\r\n0,0,p1,\r\n0,0,p,\r\n");
    Map* map = Factory::GetInstance()->Create<Map>();
    map->originX = 10.0f;
    map->z = 0.5f;
    ASSERT_TRUE(map->Load((resources.Resources() / "layer.csv").string()));
    EXPECT_EQ(map->cols, 5);
    EXPECT_EQ(map->rows, 3);
    // A later point of the same name replaces the first.
    EXPECT_EQ(map->namedPoints.at("p"), Vec3(310.0f, -200.0f, 0.5f));
    EXPECT_EQ(map->namedPoints.at("p1"), Vec3(310.0f, -100.0f, 0.5f));
    EXPECT_TRUE(map->IsSolid(3, 0));  // a code
    EXPECT_TRUE(map->IsSolid(0, 0));  // the empty cell 0: solid for the plain layer
    EXPECT_TRUE(map->IsSolid(1, 0));  // the editor's "0" has lost its character: empty, so solid here too
    EXPECT_FALSE(map->IsSolid(2, 0)); // a named point
    EXPECT_EQ(map->cells[0].size(), 6u);
    ASSERT_NE(map->tiles[0][3], nullptr);
    EXPECT_EQ(map->tiles[0][2], nullptr);
    // The tile quad sits on its cell: the model matrix is the cell's transform.
    Transform cell;
    cell.position = Vec3(310.0f, 0.0f, 0.5f);
    cell.scale = Vec3(100.0f, 100.0f, 0.0f);
    cell.Update();
    EXPECT_EQ(map->tiles[0][3]->modelMatrix, cell.model);
    EXPECT_EQ(map->DepthKey(), 0.5f);
}

// A hand-made layer whose second line lost a field: rows of the first line's width, the missing cell an
// empty string (solid for the plain layer, as every empty cell), and one warning naming the line.
TEST_F(MapTest, AShortLineIsPaddedWithEmptyCells)
{
    TestSupport::TempResources resources;
    resources.Write("layer.csv", "1_0_0,p,3_1_2\n1_0_0,0\n");
    Map* map = Factory::GetInstance()->Create<Map>();
    CoreTest::LogCapture log;
    ASSERT_TRUE(map->Load((resources.Resources() / "layer.csv").string()));
    EXPECT_EQ(map->rows, 2);
    EXPECT_EQ(map->cols, 4);
    EXPECT_EQ(map->cells[0], (std::vector<std::string>{"", "_0_0", "p", "3_1_2", ""}));
    EXPECT_EQ(map->cells[1], (std::vector<std::string>{"", "_0_0", "0", "", ""}));
    EXPECT_TRUE(map->IsSolid(3, 1));
    EXPECT_NE(map->tiles[1][3], nullptr);
    EXPECT_FALSE(map->IsSolid(2, 1));
    EXPECT_EQ(log.ComplaintText(), "warning: Tile layer \"" + (resources.Resources() / "layer.csv").string() +
                                       "\": line 2 has 2 cells where line 1 has 3; the rest are empty\n");
}
TEST_F(MapTest, MissingFileKeepsTheGridButDropsNamedPoints)
{
    TestSupport::TempResources resources;
    resources.Write("layer.csv", "0,p,#,\n");
    Map* map = Factory::GetInstance()->Create<Map>();
    ASSERT_TRUE(map->Load((resources.Resources() / "layer.csv").string()));
    EXPECT_FALSE(map->Load((resources.Resources() / "missing.csv").string()));
    EXPECT_TRUE(map->namedPoints.empty());
    EXPECT_TRUE(map->IsSolid(3, 0));
}

TEST_F(MapTest, ParticlesWithBodiesLandOnTheLayer)
{
    Map* map = PhysicsTest::MakeMap({".....", ".....", "#####"});
    ParticleSystem system(3, 0.1f, 0, "", 0.0f, false);
    ASSERT_EQ(system.particles.size(), 3u);
    for (Particle* particle : system.particles)
    {
        particle->SetPosition(200.0f, -134.0f, 0.0f);
    }
    system.particles[0]->active = true;
    system.particles[1]->active = false;
    system.particles[2]->active = true; // flying, but without a body
    system.particles[2]->RemoveComponent<RigidBody>();
    for (int i : {0, 1})
    {
        RigidBody* body = system.particles[i]->GetComponent<RigidBody>();
        body->width = 40.0f;
        body->height = 40.0f;
    }
    map->ResolveParticleCollisions(system);
    EXPECT_FLOAT_EQ(system.particles[0]->GetComponent<Transform>()->position.y, -130.0f);
    EXPECT_FLOAT_EQ(system.particles[1]->GetComponent<Transform>()->position.y, -134.0f);
    EXPECT_FLOAT_EQ(system.particles[2]->GetComponent<Transform>()->position.y, -134.0f);
}

namespace
{
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

struct HostileLayer
{
    const char* what;
    std::string text;
    int rows, cols; // 0 x 0: refused
    int tiles;
    int warnings = 0;
};

int TileCount(const Map& map)
{
    int count = 0;
    for (const auto& row : map.tiles)
    {
        for (const auto& tile : row)
        {
            count += tile != nullptr ? 1 : 0;
        }
    }
    return count;
}
} // namespace

// Small files that once made a million padded (solid, drawn) cells, or more.
TEST_F(MapTest, HostileLayerFilesLoadWithinTheCapsOrAreRefusedWithOneError)
{
    const HostileLayer cases[] = {
        {"a wide first line over many blank lines (4 KB)",
         std::string(1000, ',') + std::string(3000, '\n') + "0", 0, 0, 0},
        {"the same at 12 KB", std::string(4000, ',') + std::string(8000, '\n') + "0", 0, 0, 0},
        {"501 rows", Repeat("0,1,\n", 501), 0, 0, 0},
        {"too many cells, each side allowed", Repeat(Repeat("1,", 84) + "\n", 500), 0, 0, 0},
        {"one field past 4 MB", std::string(4 * 1024 * 1024 + 1, '1'), 0, 0, 0},
        // Empty cells are solid tiles of a plain layer; the game's layer neither draws nor stands on them.
        {"short lines are padded with empty cells", "0,1,1,1,\n0,1\n\n0,", 4, 6, 4 * 6, 1},
        {"a line without its last comma ends in an empty cell", "0,1,1,1,\n0,1,1,1\n", 2, 6, 6 + 6},
        {"the largest layer the editor writes, tall", Repeat(Repeat("0,", 80) + "\n", 500), 500, 82, 500 * 3},
        {"the largest layer the editor writes, wide", Repeat(Repeat("0,", 500) + "\n", 80), 80, 502, 80 * 3},
        {"blank lines at the end cost nothing", "0,1,\n" + std::string(100000, '\n'), 1, 4, 4},
    };
    for (const HostileLayer& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestSupport::TempResources resources;
        resources.Write("layer.csv", c.text);
        Map* map = Factory::GetInstance()->Create<Map>();
        CoreTest::LogCapture log;
        const bool loaded = map->Load((resources.Resources() / "layer.csv").string());
        EXPECT_EQ(loaded, c.rows > 0);
        EXPECT_EQ(map->rows, c.rows);
        EXPECT_EQ(map->cols, c.cols);
        EXPECT_LE(map->rows * map->cols, CsvTileGrid::kMaxCells);
        EXPECT_EQ(TileCount(*map), c.tiles);
        if (loaded)
        {
            EXPECT_EQ(log.LineCount(), c.warnings) << log.Text();
            continue;
        }
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find("layer.csv\" refused"), std::string::npos) << log.Text();
    }
}
