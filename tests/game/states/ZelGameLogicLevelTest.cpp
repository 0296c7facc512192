// Level files as the main game state reads them: object records, layer records, revisits and bad data.
#include "LevelRun.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/map/ZelMap.h"
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Test levels written into the temp tree: a floor layer at depth 0 whose "p" stands above the floor,
// and archetypes with components whose state a revisit must reset.
class LevelFiles : public StatesTest::LevelRun
{
protected:
    // Level number the fixture writes its files for; levels 0 and 1 keep the game's own files.
    static constexpr int kLevel = 4;
    // Layer record naming Floor.csv, used by most tests as the level's one collision layer at
    // depth 0.
    static constexpr const char* kFloorLayer = "Floor 1 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n";

    LevelFiles()
    {
        // Floor.csv has three rows of five cells, each ending in a comma; the p in the middle row
        // marks the spawn point above the bottom row of tiles.
        resources.Write("Data/Game/Floor.csv", "0,0,0,0,0,\n0,0,p,0,0,\n0,1_1_7,1_1_7,1_1_7,1_1_7,\n");
        // Block carries a RigidBody and a SpriteAnimator, so a revisit has body flags and an
        // animation frame to reset.
        resources.Write("Objects/Block.txt", "GameObject Block Prop_Lantern.png 1 0\n"
                                             "RigidBody 40 40 0 1 0 0 1 0\nSpriteAnimator 4 2 0.1 1 2\n");
        // Marker has no components; its 0.5 becomes the object's depthOffset, as the transform
        // test checks.
        resources.Write("Objects/Marker.txt", "GameObject Marker null 1 0.5\n");
    }

    // Writes both files of level n; tests that use several levels in one run give each case its
    // own n so no level is reused.
    void WriteLevel(int n, const std::string& mapData, const std::string& levelData)
    {
        resources.Write("Data/Game/MapData_" + std::to_string(n) + ".txt", mapData);
        resources.Write("Data/Game/LevelData_" + std::to_string(n) + ".txt", levelData);
    }
    void WriteLevel(const std::string& levelData) { WriteLevel(kLevel, kFloorLayer, levelData); }

    // Leaves the level for the menu level and comes back.
    void Revisit(int n = kLevel)
    {
        EnterLevel(0);
        EnterLevel(n);
    }

    const std::vector<GameObject*>& Objects(int n = kLevel) const { return game->ObjectsOf(n); }
    static Transform* TransformOf(GameObject* object) { return object->GetComponent<Transform>(); }
    // Entity count across the whole manager; an unchanged count after a revisit shows nothing was
    // built twice.
    static size_t EntityCount() { return EntityManager::GetInstance()->Entities().size(); }
};

// Compares each axis with FLOAT_EQ and tags each failure with the given label.
void ExpectVec(const Vec3& actual, const Vec3& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}
} // namespace

TEST_F(LevelFiles, EveryComponentNameIsRegisteredAndALevelsBodiesAreListedUnderIt)
{
    for (const char* name : {"Waypoint", "RigidBody", "AnimationManager", "BoundingBox", "SpriteAnimator"})
    {
        EXPECT_NE(Factory::GetInstance()->FindComponentCreator(name), nullptr) << name;
        EXPECT_NE(Factory::GetInstance()->FindComponentGetter(name), nullptr) << name;
    }
    EXPECT_NE(Factory::GetInstance()->FindObjectCreator("GameObject"), nullptr);
    // Two Blocks around a Marker: only the Blocks have bodies, so the body list holds two entries,
    // in record order.
    WriteLevel("Block 0 0 0 10 10 0\nMarker 0 0 0 1 1 0\nBlock 0 0 0 10 10 0\n");
    EnterLevel(kLevel);
    ASSERT_EQ(Objects().size(), 3u);
    const std::vector<RigidBody*>& bodies = game->BodiesOf(kLevel);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], Objects()[0]->GetComponent<RigidBody>());
    EXPECT_EQ(bodies[1], Objects()[2]->GetComponent<RigidBody>());
    // The menu level's list is empty, so bodies are kept per level, not shared.
    EXPECT_TRUE(game->BodiesOf(0).empty());
}

TEST_F(LevelFiles, ARecordOverwritesTheArchetypesTransformAndLeavesTheObjectAtRest)
{
    // Record fields are name, x, y, z, scale x, scale y, rotation: the Marker line gives position
    // (-30.5, 7, 0.25), scale (3, 4, 0) and rotation 90.
    WriteLevel("Block 100 200 0 50 50 0\nMarker -30.5 7 0.25 3 4 90\n");
    EnterLevel(kLevel);
    ASSERT_EQ(Objects().size(), 2u);
    const Transform* block = TransformOf(Objects()[0]);
    ExpectVec(block->position, Vec3(100.0f, 200.0f, 0.0f), "position");
    ExpectVec(block->scale, Vec3(50.0f, 50.0f, 0.0f), "scale");
    ExpectVec(block->velocity, Vec3(0.0f, 0.0f, 0.0f), "velocity");
    EXPECT_FLOAT_EQ(block->rotation, 0.0f);
    const Transform* marker = TransformOf(Objects()[1]);
    ExpectVec(marker->position, Vec3(-30.5f, 7.0f, 0.25f), "position");
    ExpectVec(marker->scale, Vec3(3.0f, 4.0f, 0.0f), "scale");
    EXPECT_FLOAT_EQ(marker->rotation, 90.0f);
    EXPECT_EQ(Objects()[1]->archetypeName, "Marker");
    // depthOffset comes from the archetype file, not the record.
    EXPECT_FLOAT_EQ(Objects()[1]->depthOffset, 0.5f);
    EXPECT_TRUE(game->levelLoaded.at(kLevel));
}

TEST_F(LevelFiles, ReadingEndsAtTheEndOfTheFileWhateverFollowsTheLastRecord)
{
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"no line end", "Marker 1 2 0 3 4 5"},
        {"blank lines and spaces", "Marker 1 2 0 3 4 5\n\n   \n\t"},
        {"windows line ends", "Marker 1 2 0 3 4 5\r\n\r\n"},
    };
    int n = kLevel;
    for (const auto& c : cases)
    {
        WriteLevel(n, kFloorLayer, c.text);
        EnterLevel(n);
        ASSERT_EQ(Objects(n).size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(TransformOf(Objects(n)[0])->rotation, 5.0f) << c.name;
        ++n;
    }
}

TEST_F(LevelFiles, ARevisitPutsEachObjectBackAtItsRecordAndResetsItsComponents)
{
    WriteLevel("Block 100 200 0 50 50 0\nMarker 300 -40 0 8 8 0\n");
    EnterLevel(kLevel);
    // Three frames of play before the objects are changed, so components have run at least once.
    Frames(3);
    // A copy of the pointers, compared after the revisit to prove the same objects are reused.
    const std::vector<GameObject*> built = Objects();
    const size_t entities = EntityCount();
    // Play moves the objects, gives them speed and runs their components.
    TransformOf(built[0])->position = Vec3(-999.0f, 5.0f, 0.0f);
    TransformOf(built[0])->velocity = Vec3(40.0f, -80.0f, 0.0f);
    TransformOf(built[1])->scale = Vec3(1.0f, 1.0f, 1.0f);
    // Contact flags and the animation frame are set to values a revisit must clear to 0.
    built[0]->GetComponent<RigidBody>()->bodyContactFlags = 8;
    SpriteAnim* anim = built[0]->GetComponent<SpriteAnim>();
    ASSERT_NE(anim, nullptr);
    anim->currentFrame = 3;
    // A hidden object must come back active on the next visit.
    built[1]->active = false;

    Revisit();
    ASSERT_EQ(Objects(), built) << "record i places object i; nothing is built twice";
    EXPECT_EQ(EntityCount(), entities);
    ExpectVec(TransformOf(built[0])->position, Vec3(100.0f, 200.0f, 0.0f), "position");
    ExpectVec(TransformOf(built[0])->velocity, Vec3(0.0f, 0.0f, 0.0f), "velocity");
    ExpectVec(TransformOf(built[1])->scale, Vec3(8.0f, 8.0f, 0.0f), "scale");
    EXPECT_EQ(built[0]->GetComponent<RigidBody>()->bodyContactFlags, 0);
    EXPECT_EQ(anim->currentFrame, 0);
    EXPECT_TRUE(built[0]->active);
    EXPECT_TRUE(built[1]->active);
    // The revisit adds no layer record.
    EXPECT_EQ(game->LayersOf(kLevel).size(), 1u);
}

TEST_F(LevelFiles, LeavingALevelHidesItsObjectsAndChangingLevelFreesEveryGrid)
{
    WriteLevel("Marker 0 0 0 1 1 0\n");
    EnterLevel(kLevel);
    ZelMap* floor = game->LayersOf(kLevel)[0];
    ASSERT_FALSE(floor->tiles.empty());
    const Mesh* tile = floor->tiles[2][0].get();
    // A restart of the same level keeps the grids: the CSV is not read again.
    EnterLevel(kLevel);
    ASSERT_FALSE(floor->tiles.empty());
    EXPECT_EQ(floor->tiles[2][0].get(), tile);

    // Changing to another level frees the grids and hides the layer and objects, while the menu
    // level's first object is shown.
    EnterLevel(0);
    EXPECT_TRUE(floor->tiles.empty());
    EXPECT_FALSE(floor->active);
    EXPECT_FALSE(Objects()[0]->active);
    EXPECT_TRUE(game->ObjectsOf(0)[0]->active);
}

TEST_F(LevelFiles, TwoLayersAtOneDepthGiveOneDepthEntry)
{
    const std::string layers = std::string(kFloorLayer) +
                               "Floor 0 -0.1 64 64 12 8 0 0 -0.5 1 1 1 1 0 0 0 0 0\n" +
                               "Floor 0 -0.2 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n";
    WriteLevel(kLevel, layers, "Marker 0 0 0 1 1 0\n");
    EnterLevel(kLevel);
    EXPECT_EQ(game->LayersOf(kLevel).size(), 3u);
    EXPECT_EQ(game->layerDepths.at(kLevel), (std::vector<float>{0.0f, -0.5f}));
    // The first record, with collision at depth 0, becomes the current layer.
    EXPECT_EQ(game->currentLayer, game->LayersOf(kLevel)[0]);
}

TEST_F(LevelFiles, ALevelWithoutObjectsBuildsItsLayersOnce)
{
    WriteLevel("");
    EnterLevel(kLevel);
    const std::vector<ZelMap*> layers = game->LayersOf(kLevel);
    const size_t entities = EntityCount();
    Revisit();
    Revisit();
    // With no objects, the level is never marked loaded, yet revisits still reuse its layers and
    // build nothing new.
    EXPECT_FALSE(game->levelLoaded.contains(kLevel) && game->levelLoaded.at(kLevel));
    EXPECT_EQ(game->LayersOf(kLevel), layers);
    EXPECT_EQ(game->layerDepths.at(kLevel).size(), 1u);
    EXPECT_EQ(EntityCount(), entities);
    EXPECT_EQ(game->currentLayer, layers[0]);
}

TEST_F(LevelFiles, ALaterVisitWithMoreRecordsStopsAtTheObjectsBuilt)
{
    WriteLevel("Marker 1 1 0 1 1 0\n");
    EnterLevel(kLevel);
    // The file grows to three records after the first visit; the revisit only repositions the one
    // object already built and logs one line naming the file.
    WriteLevel("Marker 2 2 0 1 1 0\nBlock 3 3 0 1 1 0\nBlock 4 4 0 1 1 0\n");
    CoreTest::LogCapture log;
    Revisit();
    ASSERT_EQ(Objects().size(), 1u);
    ExpectVec(TransformOf(Objects()[0])->position, Vec3(2.0f, 2.0f, 0.0f), "position");
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find("LevelData_4.txt"), std::string::npos) << log.Text();
}

TEST_F(LevelFiles, AShortRecordKeepsWhatItDoesNotGiveAndEndsTheFile)
{
    const struct
    {
        const char* name;
        const char* text;
        Vec3 position;
        Vec3 scale;
    } cases[] = {
        {"cut at the end", "Marker 5 5 0 2 2 0\nMarker 10 20", Vec3(10.0f, 20.0f, 0.0f), Vec3()},
        {"a word for a number", "Marker 5 5 0 2 2 0\nMarker 7 oops 0 9 9 0\nMarker 1 1 0 1 1 0\n",
         Vec3(7.0f, 0.0f, 0.0f), Vec3()},
    };
    int n = kLevel;
    for (const auto& c : cases)
    {
        WriteLevel(n, kFloorLayer, c.text);
        CoreTest::LogCapture log;
        EnterLevel(n);
        ASSERT_EQ(Objects(n).size(), 2u) << c.name;
        ExpectVec(TransformOf(Objects(n)[1])->position, c.position, c.name);
        ExpectVec(TransformOf(Objects(n)[1])->scale, c.scale, c.name);
        EXPECT_TRUE(Objects(n)[1]->active) << c.name;
        // Each case logs exactly one line.
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        // A revisit meets the same short record and puts the same object back.
        Objects(n)[1]->GetComponent<Transform>()->position = Vec3(-1.0f, -1.0f, -1.0f);
        Revisit(n);
        ASSERT_EQ(Objects(n).size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(TransformOf(Objects(n)[1])->position.x, c.position.x) << c.name;
        ++n;
    }
}

TEST_F(LevelFiles, AnUnknownArchetypeKeepsItsPlaceSoLaterRecordsStillMatch)
{
    // An unknown archetype still gives an inactive object, so Marker stays at index 1 and later
    // visits match records to the same objects.
    WriteLevel("Nowhere 1 1 0 1 1 0\nMarker 2 2 0 1 1 0\n");
    CoreTest::LogCapture log;
    EnterLevel(kLevel);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_FALSE(Objects()[0]->active);
    EXPECT_EQ(Objects()[1]->archetypeName, "Marker");
    EXPECT_NE(log.Text().find("Nowhere.txt"), std::string::npos) << log.Text();
    Revisit();
    EXPECT_FALSE(Objects()[0]->active);
    EXPECT_TRUE(Objects()[1]->active);
}

TEST_F(LevelFiles, WithoutACollisionLayerAtDepthZeroThePlayerStandsAtTheOriginAndNothingResolves)
{
    // The menu level's layer must not carry over; a layer at another depth or without collision is no
    // stand-in either.
    WriteLevel(
        kLevel,
        "Floor 1 0 64 64 12 8 0 0 -1 1 1 1 1 0 0 0 0 0\nFloor 0 0 64 64 12 8 0 0 0 1 1 1 1 0 0 0 0 0\n",
        "Marker 0 0 0 1 1 0\n");
    CoreTest::LogCapture log;
    EnterLevel(kLevel);
    EXPECT_EQ(game->currentLayer, nullptr);
    ExpectVec(BodyPosition(), Vec3(0.0f, 0.0f, 0.0f), "spawn");
    // One line naming the map file; the revisit must not add another.
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_NE(log.Text().find("MapData_4.txt"), std::string::npos) << log.Text();
    Frames(10);
    EXPECT_EQ(player->map, nullptr);
    // Falling, with nothing to land on.
    EXPECT_LT(BodyPosition().y, 0.0f);
    Revisit();
    EXPECT_EQ(game->currentLayer, nullptr);
    EXPECT_EQ(log.LineCount(), 1) << "one error per level";
}

TEST_F(LevelFiles, MissingLevelFilesAreReportedAndTheLevelRunsEmpty)
{
    CoreTest::LogCapture log;
    // Level 77 has no files written: both are named in the log, and neither per-level map gets an
    // entry.
    EnterLevel(77);
    Frames(5);
    EXPECT_TRUE(game->LayersOf(77).empty());
    EXPECT_TRUE(Objects(77).empty());
    EXPECT_EQ(game->currentLayer, nullptr);
    EXPECT_NE(log.Text().find("MapData_77.txt"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("LevelData_77.txt"), std::string::npos) << log.Text();
    EXPECT_EQ(game->levelLayers.count(77), 0u);
    EXPECT_EQ(game->levelObjects.count(77), 0u);
}

TEST_F(LevelFiles, EveryEntryOfLevelOnePlaysTheDoorAndHidesTheBodyForTheIntro)
{
    for (int visit = 1; visit <= 2; ++visit)
    {
        EnterLevel(1);
        Frame(kFrameMs);
        // DoorOpen plays once per entry, so the count matches the visit number.
        EXPECT_EQ(PlaysOf("DoorOpen").size(), static_cast<size_t>(visit));
        EXPECT_TRUE(game->introHidden);
        EXPECT_FALSE(player->body->active);
        EnterLevel(0);
        Frame(kFrameMs);
        EXPECT_FALSE(game->introHidden);
        // Leaving level 1 ends the intro, showing the body again.
        EXPECT_TRUE(player->body->active) << "the intro ends with its level";
    }
}
