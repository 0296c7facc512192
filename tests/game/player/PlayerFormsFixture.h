#pragma once
#include "engine/audio/SoundData.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/ZelPlayer.h"
#include "game/player/ZelPlayerGas.h"
#include "game/player/ZelPlayerLiquid.h"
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
// A built player in a temp Resources tree (50 FPS, no images, short sounds for the ids the forms play),
// driven frame by frame in the main game state's order with a frame time the test sets: the current
// form's fixed update and the body's map resolution, the player's update, then every entity's update.
// Level 3 is current (the gas meter runs there; level 2 would put the Solid to sleep).
class PlayerForms : public ::testing::Test
{
protected:
    static constexpr double kFrame = 0.02;
    static constexpr int kPlayLevel = 3;
    static constexpr const char* kSoundIds[] = {"LiquidIdle", "LiquidMove",  "LiquidSplash",    "GasMove",
                                                "PlayerLand", "PlayerDeath", "PlayerDeathGrunt"};

    PlayerForms()
    {
        resources.Write("Data/config.json", R"([{"Window":{"Width":1280,"Height":720,"MAX FPS":50}}])");
        resources.Write("Data/datapath_engine.txt",
                        "../Resources/Textures/Engine/\n../Resources/Textures/\n../Resources/Data/\n"
                        "../Resources/Shaders/World.vert\n../Resources/Shaders/Sprite.frag\n"
                        "../Resources/Shaders/Screen.vert\n../Resources/CrashReports\n");
        resources.Write("Data/datapath_game.txt", "../Resources/Data/Game/\n../Resources/Objects/\n"
                                                  "../Resources/Textures/Game/\n../Resources/Sounds/\n");
        WriteSounds();
        engine = KestrelEngine::GameEngine::GetInstance();
        engine->frameDelta = kFrame;
        KestrelEngine::LoadGameDataPaths();
        KestrelEngine::haltPhysics = false;
        ZelGameLogic::GetInstance()->level = kPlayLevel;
        player = KestrelEngine::Factory::GetInstance()->Create<ZelPlayer>();
        player->Build();
    }
    ~PlayerForms() override
    {
        Platform::ClearKeyStates();
        KestrelEngine::haltPhysics = false;
    }

    // A layer from a picture, one string per row from the top: '#' solid, '.' open, 'p' the spawn point.
    // Row r, column c is centred at (cell x c, -cell x r).
    KestrelEngine::Map* MakeLayer(const std::vector<std::string>& picture, float cell = 100.0f)
    {
        KestrelEngine::CsvTileGrid grid;
        grid.rows = static_cast<int>(picture.size());
        grid.cols = static_cast<int>(picture.front().size());
        for (const std::string& line : picture)
        {
            std::vector<std::string> row;
            for (char cell : line)
            {
                row.push_back(cell == '#' ? "1" : (cell == 'p' ? "p" : "0"));
            }
            grid.cells.push_back(row);
        }
        layer = KestrelEngine::Factory::GetInstance()->Create<KestrelEngine::Map>();
        layer->cellWidth = cell;
        layer->cellHeight = cell;
        layer->LoadGrid(grid);
        return layer;
    }

    // Spawns as Solid at the layer's "p" (or the origin without a layer).
    void SpawnOn(KestrelEngine::Map* spawnLayer)
    {
        layer = spawnLayer;
        player->Spawn(layer);
    }

    void Frame(double seconds = kFrame)
    {
        engine->frameDelta = seconds;
        player->CurrentForm().FixedUpdate(layer);
        if (layer != nullptr)
        {
            layer->ResolveCollision(*player->bodyRigidBody);
        }
        player->Update(layer);
        KestrelEngine::EntityManager::GetInstance()->Update();
        NotePlays();
    }

    void Frames(int count, double seconds = kFrame)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(seconds);
        }
    }

    static void Key(int virtualKey, bool down) { Platform::SetKeyDown(virtualKey, down); }

    // A key pressed for exactly one frame.
    void Tap(int virtualKey)
    {
        Key(virtualKey, true);
        Frame();
        Key(virtualKey, false);
    }

    KestrelEngine::Transform& Place(KestrelEngine::GameObject* object) const
    {
        return *object->GetComponent<KestrelEngine::Transform>();
    }
    KestrelEngine::Transform& Body() const { return Place(player->body); }

    ZelPlayerSolid& Solid() const
    {
        return *static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    }
    ZelPlayerLiquid& Liquid() const
    {
        return *static_cast<ZelPlayerLiquid*>(player->forms[PlayerForm::Liquid].Form());
    }
    ZelPlayerGas& Gas() const { return *static_cast<ZelPlayerGas*>(player->forms[PlayerForm::Gas].Form()); }

    // Frames until the body has stood on something for three frames running (at most limit frames).
    bool Settle(int limit = 100)
    {
        int standing = 0;
        for (int i = 0; i < limit && standing < 3; ++i)
        {
            Frame();
            const KestrelEngine::RigidBody& rigid = *player->bodyRigidBody;
            const bool grounded =
                ((rigid.mapContactFlags | rigid.bodyContactFlags) & KestrelEngine::kContactBottom) != 0;
            standing = grounded ? standing + 1 : 0;
        }
        return standing >= 3;
    }

    bool Playing(const std::string& id) const
    {
        const KestrelEngine::SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        return record != nullptr && record->playing;
    }

    // Plays of the id seen by the frames so far.
    int PlaysOf(const std::string& id) const
    {
        const auto found = plays.find(id);
        return found != plays.end() ? found->second : 0;
    }

    // Last out: every singleton of the case goes, so the next case in this process starts afresh.
    CoreTest::SingletonSweep sweep;
    TestSupport::TempResources resources;
    KestrelEngine::GameEngine* engine = nullptr;
    ZelPlayer* player = nullptr;
    KestrelEngine::Map* layer = nullptr;

private:
    void WriteSounds()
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

    // Every play gives its record a new voice.
    void NotePlays()
    {
        for (const auto& [id, record] : ZelSoundManager::GetInstance()->Table())
        {
            Platform::AudioVoiceHandle& last = voices[id];
            if (!record->channel.IsNull() && !(record->channel == last))
            {
                ++plays[id];
            }
            last = record->channel;
        }
    }

    std::map<std::string, Platform::AudioVoiceHandle> voices;
    std::map<std::string, int> plays;
};
} // namespace PlayerTest
