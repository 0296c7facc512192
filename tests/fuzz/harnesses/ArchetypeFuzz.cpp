// An archetype file with the engine's own components, loaded and run for a few frames.
#include "engine/core/ArchetypeLoader.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WaypointLogic.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
// Registers the engine components under the names an archetype file uses. Waypoint,
// AnimationManager and SpriteAnimator are registered by type; RigidBody and BoundingBox get a
// creator function plus a getter that returns the component as serializable. It runs after
// FreshEngine because that destroys every engine singleton, factory included.
void RegisterEngineComponents()
{
    using namespace KestrelEngine;
    Factory* factory = Factory::GetInstance();
    factory->RegisterComponent<WaypointLogic>("Waypoint");
    factory->RegisterComponentCreator("RigidBody", CreateRigidBodyComponent);
    factory->RegisterComponentGetter("RigidBody",
                                     [](GameObject* object) { return GetSerializable<RigidBody>(object); });
    factory->RegisterComponent<SpritesHandler>("AnimationManager");
    factory->RegisterComponentCreator("BoundingBox", CreateBoundingBoxComponent);
    factory->RegisterComponentGetter("BoundingBox",
                                     [](GameObject* object) { return GetSerializable<BoundingBox>(object); });
    factory->RegisterComponent<SpriteAnim>("SpriteAnimator");
}

int LoadArchetype(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Objects/Fuzzed.txt", data, size);
    RegisterEngineComponents();
    // Set on the engine that FreshEngine just built. 0.02 s is one frame at the sandbox
    // configuration's 50 FPS.
    GameEngine::GetInstance()->frameDelta = 0.02;
    // "Fuzzed" names the file just written under Objects.
    LoadArchetypeObject("Fuzzed");
    EntityManager* entities = EntityManager::GetInstance();
    // Three passes of fixed update then update run the loaded components on the fuzzed values.
    for (int frame = 0; frame < 3; ++frame)
    {
        entities->FixedUpdate();
        entities->Update();
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(archetype, LoadArchetype)
