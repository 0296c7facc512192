#pragma once
#include "engine/audio/SoundData.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/ZelPlayer.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelGameLogic.h"
#include "platform/AudioFormat.h"
#include "platform/AudioTestWav.h"
#include "platform/KeyState.h"
#include "support/TempResources.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace PlayerTest
{
// A layer of cell x cell tiles whose solid cells are the "#" of the rows given, top row first, with
// row 0 centred on y 0 and column 0 on x 0.
inline KestrelEngine::Map* MakeMap(const std::vector<std::string>& picture, float cell)
{
    auto* layer = KestrelEngine::Factory::GetInstance()->Create<KestrelEngine::Map>();
    layer->cellWidth = cell;
    layer->cellHeight = cell;
    KestrelEngine::CsvTileGrid grid;
    grid.rows = static_cast<int>(picture.size());
    grid.cols = picture.empty() ? 0 : static_cast<int>(picture[0].size());
    for (const std::string& line : picture)
    {
        std::vector<std::string> row;
        for (char c : line)
        {
            row.push_back(c == '#' ? "1_0_0" : "0");
        }
        grid.cells.push_back(row);
    }
    layer->LoadGrid(grid);
    return layer;
}

// A headless engine over a temp Resources tree (data paths and short sounds for every id the player
// plays; no images), a built player, and frames stepped by hand in the main game state's order: the
// form's fixed update and the map resolution, the player's update, then the entities' updates.
class PlayerFixture : public ::testing::Test
{
protected:
    static constexpr double kFrame = 0.02;
    static constexpr const char* kSoundIds[] = {
        "PlayerLand",   "PlayerDeath",  "PlayerDeathGrunt", "Respawn",        "Freeze",    "CratePushStart",
        "PlayerShove1", "PlayerShove2", "SolidMove",        "SolidMoveMetal", "CratePush", "PlayerPushCrate",
        "LiquidIdle",   "LiquidMove",   "LiquidSplash",     "GasMove"};

    PlayerFixture()
    {
        resources.Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":50}}])");
        resources.WriteDataPaths();
        WriteSounds();
        KestrelEngine::GameEngine::GetInstance()->frameDelta = kFrame;
        KestrelEngine::LoadGameDataPaths();
        KestrelEngine::haltPhysics = false;
        ZelPlayerSolid::landingSoundDue = false;
        ZelPlayerSolid::slideDirection = -1;
        ZelPlayerSolid::shoveAlternation = true;
        player = KestrelEngine::Factory::GetInstance()->Create<ZelPlayer>();
        player->Build();
    }
    ~PlayerFixture() override { Platform::ClearKeyStates(); }

    ZelPlayerSolid& Solid() const
    {
        return *static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    }
    KestrelEngine::Transform& BodyPlace() const
    {
        return *player->body->GetComponent<KestrelEngine::Transform>();
    }
    static ZelGameLogic& Game() { return *ZelGameLogic::GetInstance(); }

    // One frame as the main game state runs it.
    void Step(KestrelEngine::Map* layer)
    {
        player->CurrentForm().FixedUpdate(layer);
        if (layer != nullptr)
        {
            layer->ResolveCollision(*player->bodyRigidBody);
        }
        if (player->lifeState == LifeState::Alive && !Game().introHidden)
        {
            player->body->SetActive(true);
        }
        player->Update(layer);
        KestrelEngine::EntityManager::GetInstance()->Update();
        NotePlays();
    }

    // The plays of an id noted so far.
    int Plays(const std::string& id)
    {
        NotePlays();
        return playCounts[id];
    }

    // Compares every record with its last look: a new voice or a newly set playing flag is a play.
    void NotePlays()
    {
        if (!ZelSoundManager::Exists())
        {
            return;
        }
        for (const auto& [id, record] : ZelSoundManager::GetInstance()->Table())
        {
            Seen& seen = seenRecords[id];
            const bool newVoice = !record->channel.IsNull() && !(record->channel == seen.channel);
            if ((record->playing && !seen.playing) || newVoice)
            {
                ++playCounts[id];
            }
            seen.playing = record->playing;
            seen.channel = record->channel;
        }
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
    ZelPlayer* player = nullptr;

private:
    struct Seen
    {
        bool playing = false;
        Platform::AudioVoiceHandle channel;
    };

    void WriteSounds() const
    {
        std::string database;
        const std::filesystem::path sounds = resources.Resources() / "Sounds";
        std::filesystem::create_directories(sounds);
        for (const char* id : kSoundIds)
        {
            database += std::string(id) + " " + id + ".wav -1\n";
            AudioTest::WriteWav((sounds / (std::string(id) + ".wav")).string(),
                                AudioTest::Constant(2205, 1000), Platform::MixRate);
        }
        resources.Write("Data/Game/SoundDatabase.txt", database);
    }

    std::map<std::string, Seen> seenRecords;
    std::map<std::string, int> playCounts;
};
} // namespace PlayerTest
