// The tile dictionaries and the first test level as shipped in Resources.
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/RigidBody.h"
#include "game/map/ZelMap.h"
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Fixture over the game's shipped data: each test starts with the real data paths and tile
// dictionaries loaded, and with a player slot that stays null.
class ShippedLevelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        LoadGameDataPaths();
        // Comes after the paths, since the tile lists are read from the data folder those paths
        // name.
        ZelMap::LoadTileData();
    }

    // The level's layers, read the way the game reads a map-data file: while it holds another record.
    std::vector<ZelMap*> LoadLevel(int level)
    {
        std::vector<ZelMap*> layers;
        TextSerializer file(GamePath(GameKey::DataFolder) + "MapData_" + std::to_string(level) + ".txt");
        while (file.IsGood())
        {
            // Skipping whitespace first lets a trailing newline or blank lines end the loop at end
            // of file, instead of creating one more, empty layer.
            file.stream >> std::ws;
            if (file.stream.peek() == std::char_traits<char>::eof())
            {
                break;
            }
            ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
            // The layer keeps the slot's address rather than a body, so it sees whatever body the
            // slot holds when it runs; here the slot stays null.
            layer->player = &player;
            layer->Deserialize(file);
            // A CSV that fails to load fails the test with its path, but the layer is still kept,
            // so the layer count checked by callers does not change.
            EXPECT_TRUE(layer->Load(layer->csvPath)) << layer->csvPath;
            layers.push_back(layer);
        }
        return layers;
    }

    RigidBody* player = nullptr;
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(ShippedLevelTest, TilesetsAreListedInFileOrderWithTheEditorsGrid)
{
    ASSERT_EQ(tilesets.size(), 3u);
    const char* names[] = {"Tilesheet_Default.png", "Tilesheet_Cave.png", "Tilesheet_Metal.png"};
    for (int id = 1; id <= 3; ++id)
    {
        EXPECT_EQ(tilesets[id]->texturePath, GamePath(GameKey::TextureFolder) + names[id - 1]);
        EXPECT_EQ(tilesets[id]->columns, 32);
        EXPECT_EQ(tilesets[id]->rows, 32);
    }
    // One code per sheet cell: 3 sheets of 32 x 32 give 3072 codes.
    EXPECT_EQ(tileDictionary.size(), 3u * 32u * 32u);
    for (const std::string& code : solidTileCodes)
    {
        EXPECT_NE(ZelMap::FindTile(code), nullptr) << code;
    }
    // Ground tops are solid, grass tufts are not.
    EXPECT_EQ(solidTileCodes.count("1_1_7"), 1u);
    EXPECT_EQ(solidTileCodes.count("1_0_2"), 0u);
}

TEST_F(ShippedLevelTest, FirstLevelLoadsWithItsNamedPointsAndABodyLandsOnItsFloor)
{
    CoreTest::LogCapture log;
    const std::vector<ZelMap*> layers = LoadLevel(1);
    // Level 1 has two records: layers[0] is a background, and layers[1] is the collision layer.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(log.Text(), ""); // every code of the level is known
    ZelMap* main = layers[1];
    EXPECT_FALSE(layers[0]->collisionLayer);
    EXPECT_TRUE(main->collisionLayer);
    EXPECT_LT(layers[0]->DepthKey(), main->DepthKey());
    for (const char* name : {"p", "p0", "p1"})
    {
        EXPECT_EQ(main->namedPoints.count(name), 1u) << name;
    }

    // A fixed 60 Hz step; 60 updates make one second, during which a body dropped at "p" reaches
    // the ground.
    GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
    GameObject* object = Factory::GetInstance()->Create<GameObject>();
    const Vec3 spawn = main->namedPoints.at("p");
    object->SetPosition(spawn.x, spawn.y, spawn.z);
    RigidBody* body = object->AddComponent<RigidBody>();
    body->width = 40.0f;
    body->height = 40.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        body->Update();
        // Collision is resolved after each Update, against the main layer only.
        main->ResolveCollision(*body);
    }
    // Only the bottom flag is set: the body rests on the floor and touches no wall.
    EXPECT_EQ(body->mapContactFlags, kContactBottom);
    // The ground's top edge under the start is at -736 (row 12 of 64-unit cells).
    EXPECT_FLOAT_EQ(object->GetComponent<Transform>()->position.y, -736.0f + 20.0f);
    // The body falls straight down: resolving the floor contact never moved it sideways.
    EXPECT_FLOAT_EQ(object->GetComponent<Transform>()->position.x, spawn.x);
}
