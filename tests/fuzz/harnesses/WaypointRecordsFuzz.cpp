// A "Waypoint" record on a platform object, which then follows its route for a few frames.
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextSerializer.h"
#include "engine/physics/WaypointLogic.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int ReadWaypointRecord(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Objects/Route.txt", data, size);
    // Set on the fresh engine before any update reads it; eight frames of 0.02 s are 0.16 s of
    // route.
    GameEngine::GetInstance()->frameDelta = 0.02;
    GameObject* platform = Factory::GetInstance()->Create<GameObject>();
    // Added to its platform object before Deserialize, so the record is read into a route that
    // already has its owner.
    auto* route = platform->AddComponent<WaypointLogic>();
    TextSerializer file("../Resources/Objects/Route.txt");
    route->Deserialize(file);
    // Init comes after Deserialize so it starts from the waypoints the record gave.
    route->Init();
    for (int frame = 0; frame < 8; ++frame)
    {
        route->Update();
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(waypoint_records, ReadWaypointRecord)
