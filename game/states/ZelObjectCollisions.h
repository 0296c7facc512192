#pragma once
#include <cstddef>
#include <vector>

namespace KestrelEngine
{
class BodyGrid;
class Map;
class RigidBody;
struct Manifold;
} // namespace KestrelEngine

// The collision pass between the bodies of one level: one body against every other, with stacking,
// carrying, crates pressing floor switches, and between two bodies with "Dynamic to dynamic stack
// behavior" an impulse with restitution and friction and a positional correction.
class ZelObjectCollisions
{
public:
    static constexpr float kPenetrationSlop = 0.05f;
    static constexpr float kCorrectionShare = 0.8f;

    // From this many bodies on the level's pass goes through a grid (PhysicsBench's crossover).
    static constexpr std::size_t kGridBodies = 32;

    // bodies is read again for every index, so it may grow while the pass runs.
    static void Resolve(KestrelEngine::RigidBody& a, const std::vector<KestrelEngine::RigidBody*>& bodies);
    // The same pass with the same outcome, testing only the bodies the grid finds near a; the bodies it
    // rules out get what a miss does to them.
    static void Resolve(KestrelEngine::RigidBody& a, const std::vector<KestrelEngine::RigidBody*>& bodies,
                        KestrelEngine::BodyGrid& grid);

    // After the pass: the player's body and the moving bodies of the level on the layer's depth (those
    // with "Dynamic to dynamic stack behavior") that a carry, a correction or a push left inside the
    // layer's solid cells are set out of them, so no body ends the frame inside the rock.
    static void KeepOutOfLayer(const KestrelEngine::Map& layer, KestrelEngine::RigidBody* player,
                               const std::vector<KestrelEngine::RigidBody*>& bodies);

private:
    static void Visit(KestrelEngine::RigidBody& a, KestrelEngine::RigidBody* c);
    static void UndoFarContacts(KestrelEngine::RigidBody& a,
                                const std::vector<KestrelEngine::RigidBody*>& bodies,
                                const KestrelEngine::BodyGrid& grid);
    static void Hit(KestrelEngine::RigidBody& a, KestrelEngine::RigidBody& c,
                    const KestrelEngine::Manifold& m);
    static void Miss(KestrelEngine::RigidBody& a, KestrelEngine::RigidBody& c);
    static void PressFloorSwitches(KestrelEngine::RigidBody& a, KestrelEngine::RigidBody& c);
    static void Respond(KestrelEngine::RigidBody& a, KestrelEngine::RigidBody& c,
                        const KestrelEngine::Manifold& m);
};
