#pragma once

namespace KestrelEngine
{
class BoundingBox;
class GameObject;
class RigidBody;
} // namespace KestrelEngine
class ZelGameLogic;
class ZelPlayer;
class ZelPlayerSolid;
class ZelSwitchLogic;

// One frame of the main game state's interaction pass: wall switches first, then every body of the
// current level against the player (fire, crates, gas pull, fans, deadly contacts, checkpoints, exits,
// the win object, floor switches, vents, grilles, map-alpha zones, landing and riding), and the restart
// once a level change is due. Made and run once per frame.
class ZelInteractionRules
{
public:
    explicit ZelInteractionRules(ZelGameLogic& state);
    void Run();

    // Both boxes enabled and overlapping strictly on both axes; false when either is missing.
    static bool BoxesOverlap(const KestrelEngine::BoundingBox* a, const KestrelEngine::BoundingBox* b);
    // The two objects' z differ by at most 1e-5.
    static bool SameDepth(const KestrelEngine::GameObject* a, const KestrelEngine::GameObject* b);

private:
    // What the visit of one body asks of the loop.
    enum class Next
    {
        Continue,
        EndPass
    };
    // The body being visited and what the rules found out about it.
    struct Visit
    {
        KestrelEngine::RigidBody& body;
        KestrelEngine::GameObject& object;
        bool sameDepth = false;
        bool boxHit = false;
    };

    void RunSwitchPass();
    void ToggleWallSwitch(ZelSwitchLogic& wall);
    Next VisitBody(KestrelEngine::RigidBody& body);
    void ExtinguishFire(KestrelEngine::GameObject& object);
    void ResolveLevelBody(KestrelEngine::RigidBody& body, KestrelEngine::GameObject& object);
    void EnterVentAsFluid(const Visit& visit);
    // A vent the fluid touches: when it leads somewhere, the Up prompt, and Up takes the fluid through.
    void AnswerUpAtVent(KestrelEngine::GameObject& object);
    // True when the visit skips straight to "not touched" (a deadly object on another depth).
    bool PullGas(const Visit& visit);
    bool Touches(const Visit& visit) const;
    Next Touched(const Visit& visit);
    void PushGas(const Visit& visit);
    void ReachCheckpoint(KestrelEngine::GameObject& object);
    void LeaveLevel(KestrelEngine::GameObject& object);
    void PressFloorSwitch(KestrelEngine::GameObject& object);
    void TouchByKind(const Visit& visit);
    void TouchGrille(const Visit& visit);
    void StandOn(const Visit& visit);
    void NotTouched(const Visit& visit);
    void HandleCrate(const Visit& visit);
    // The Solid turns (or ends a turn) to face the side the crate is on.
    bool TurningToward(bool crateOnTheLeft) const;
    const ZelPlayerSolid* Solid() const;
    // Forgets a grab asked for during a turn that is over.
    void FinishCratePass();
    // The Up prompt (a crate's, a vent's or a pop-up area's) goes when nothing in reach answered Up this
    // frame.
    void SettleUpPrompt();
    void FreezeCrate(KestrelEngine::GameObject& crate);
    void FinishPass();

    ZelGameLogic& game;
    ZelPlayer& player;
    KestrelEngine::RigidBody* playerBody = nullptr;
    bool mapAlphaTouched = false;
};
