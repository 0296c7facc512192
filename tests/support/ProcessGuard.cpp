/*
 * Installs a googletest event listener that snapshots process-wide engine and game values,
 * selected environment variables, the cursor position and the current GUI context as each case
 * starts, and puts them back as it ends. At the end, the registered singletons are destroyed
 * first. The hooks and tables that could point into their objects are emptied next, and the
 * snapshot is restored last, so each case starts from the same state whatever ran before. Once
 * appended, the listener belongs to googletest's listener list.
 */
#include "support/ProcessGuard.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Logging.h"
#include "engine/core/SingletonMem.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelRegionalSound.h"
#include "game/audio/ZelSoundManager.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/ZelPlayerSolid.h"
#include "platform/Cursor.h"
#include "platform/KeyState.h"
#include "platform/Random.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <imgui.h>
#include <map>
#include <optional>
#include <string>

namespace TestSupport
{
namespace
{
// The variables cases set to pick SDL's drivers and the display.
constexpr const char* kEnvironment[] = {"SDL_AUDIODRIVER",    "SDL_VIDEODRIVER", "SDL_DISKAUDIOFILE",
                                        "SDL_DISKAUDIODELAY", "DISPLAY",         "WAYLAND_DISPLAY"};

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
    std::map<std::string, std::optional<std::string>> environment;
    int cursorX = 0;
    int cursorY = 0;

    // Now adds what aggregate initialisation in Values cannot fetch: the cursor position and each
    // variable in kEnvironment. An unset variable is recorded as nullopt, so Restore unsets it
    // rather than setting it empty.
    static Settings Now()
    {
        Settings now = Values();
        Platform::GetCursorClientPos(now.cursorX, now.cursorY);
        for (const char* name : kEnvironment)
        {
            const char* value = std::getenv(name);
            now.environment[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
        return now;
    }

    // Values are listed in declaration order. The trailing {} leaves environment empty, and the
    // cursor fields stay 0 until Now fills them, so a new field must be added here and in Restore
    // alike.
    static Settings Values()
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
                ImGui::GetCurrentContext(),
                {}};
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
        for (const auto& [name, value] : environment)
        {
            if (value)
            {
                setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                unsetenv(name.c_str());
            }
        }
        Platform::SetCursorClientPos(cursorX, cursorY);
        // The saved context may be null when no GUI existed before the case; it is switched only
        // when the case left another current.
        if (ImGui::GetCurrentContext() != gui)
        {
            ImGui::SetCurrentContext(gui);
        }
    }
};

class ProcessGuard : public ::testing::EmptyTestEventListener
{
public:
    // googletest calls this before it builds the fixture, so changes made by a fixture's
    // constructor or SetUp are also put back.
    void OnTestStart(const ::testing::TestInfo&) override { before = Settings::Now(); }

    // Runs once the case's fixture is gone.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Destroying before the restore lets any singleton teardown still run with the case's own
        // loggers and data paths in place.
        KestrelEngine::DestroyRegistered();
        // What pointed into the destroyed singletons' objects.
        KestrelEngine::RigidBody::levelBodyAdded = nullptr;
        KestrelEngine::RigidBody::levelBodyRemoved = nullptr;
        ZelVentLogic::ventTable.clear();
        ZelRegionalSound::regionalSoundClaims.clear();
        ZelSoundManager::playHeard = nullptr;
        ::tilesets.clear();
        ::tileDictionary.clear();
        ::solidTileCodes.clear();
        Platform::ClearKeyStates();
        // A fixed seed gives every case the same random sequence whatever ran before it.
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
