#include "support/ProcessGuard.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Logging.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelRegionalSound.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/ZelPlayerSolid.h"
#include "platform/KeyState.h"
#include "platform/Random.h"
#include <gtest/gtest.h>
#include <imgui.h>

namespace TestSupport
{
namespace
{
// The process-wide values a case may change, as they stood before it.
struct Settings
{
    std::map<int, std::string> engineDataPaths;
    std::map<int, std::string> gameDataPaths;
    std::shared_ptr<spdlog::logger> engineLogger;
    std::shared_ptr<spdlog::logger> gameLogger;
    float aspectRatio = 0.0f;
    KestrelEngine::Mat4 pixelScaleMatrix;
    bool haltPhysics = false;
    bool debugDraw = false;
    bool mapAlphaActive = false;
    bool regionalSoundsMuted = false;
    int ventCounter = 0;
    bool landingSoundDue = false;
    int slideDirection = -1;
    bool shoveAlternation = true;
    ImGuiContext* gui = nullptr;

    static Settings Now()
    {
        using namespace KestrelEngine;
        return {KestrelEngine::engineDataPaths,
                KestrelEngine::gameDataPaths,
                KestrelEngine::engineLogger,
                KestrelEngine::gameLogger,
                Transform::aspectRatio,
                Transform::pixelScaleMatrix,
                KestrelEngine::haltPhysics,
                KestrelEngine::debugDraw,
                ::mapAlphaActive,
                ZelRegionalSound::regionalSoundsMuted,
                ZelVentLogic::ventCounter,
                ZelPlayerSolid::landingSoundDue,
                ZelPlayerSolid::slideDirection,
                ZelPlayerSolid::shoveAlternation,
                ImGui::GetCurrentContext()};
    }

    void Restore() const
    {
        using namespace KestrelEngine;
        KestrelEngine::engineDataPaths = engineDataPaths;
        KestrelEngine::gameDataPaths = gameDataPaths;
        KestrelEngine::engineLogger = engineLogger;
        KestrelEngine::gameLogger = gameLogger;
        Transform::aspectRatio = aspectRatio;
        Transform::pixelScaleMatrix = pixelScaleMatrix;
        KestrelEngine::haltPhysics = haltPhysics;
        KestrelEngine::debugDraw = debugDraw;
        ::mapAlphaActive = mapAlphaActive;
        ZelRegionalSound::regionalSoundsMuted = regionalSoundsMuted;
        ZelVentLogic::ventCounter = ventCounter;
        ZelPlayerSolid::landingSoundDue = landingSoundDue;
        ZelPlayerSolid::slideDirection = slideDirection;
        ZelPlayerSolid::shoveAlternation = shoveAlternation;
        if (ImGui::GetCurrentContext() != gui)
        {
            ImGui::SetCurrentContext(gui);
        }
    }
};

class ProcessGuard : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { before = Settings::Now(); }

    // Runs once the case's fixture is gone.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        KestrelEngine::DestroyRegistered();
        // What pointed into the destroyed singletons' objects.
        KestrelEngine::RigidBody::levelBodyAdded = nullptr;
        KestrelEngine::RigidBody::levelBodyRemoved = nullptr;
        ZelVentLogic::ventTable.clear();
        ZelRegionalSound::regionalSoundClaims.clear();
        ::tilesets.clear();
        ::tileDictionary.clear();
        ::solidTileCodes.clear();
        Platform::ClearKeyStates();
        Platform::SeedRandom(1);
        before.Restore();
    }

private:
    Settings before;
};
} // namespace

bool InstallProcessGuard()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessGuard);
    return true;
}
} // namespace TestSupport
