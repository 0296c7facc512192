#pragma once
#include "engine/core/IObject.h"
#include "engine/math/Vec3.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerAttrib.h"
#include <array>
#include <vector>

namespace KestrelEngine
{
class BoundingBox;
class GameObject;
class Map;
class RigidBody;
} // namespace KestrelEngine

// The one player of the main game state: holds the three matter forms (one current), changes form on
// A, S and D, runs the gas meter, owns the spit pieces, the effects and the key prompts, and kills and
// spawns. Many of its flags are a blackboard between the forms and the game's interaction rules.
class ZelPlayer : public KestrelEngine::IObject
{
public:
    static constexpr int kSpitPieceCount = 220;
    static constexpr int kPromptCount = 3;

    // Defaults below; makes the refill and drain timers.
    ZelPlayer();
    ZelPlayer(const ZelPlayer&) = delete;
    ZelPlayer& operator=(const ZelPlayer&) = delete;
    // Deletes the forms; every game object belongs to the entity manager.
    ~ZelPlayer() override;

    // Makes the forms, the spit pieces, the interaction box, the effects and the prompts.
    void Build();
    // Once per frame, from the main game state.
    void Update(KestrelEngine::Map* layer);
    // blocked (may be null) is set only when a change to the Solid does not fit.
    void ChangeState(int index, bool force, bool* blocked);
    void Kill();
    // At the layer's spawn point, as Solid.
    void Spawn(KestrelEngine::Map* layer);
    // Moves all three bodies and refills the meter.
    void Teleport(const KestrelEngine::Vec3& position);
    // 0 Up, 1 Space, 2 blank; any other index shows none.
    void ShowPrompt(int index);
    void PlacePrompt();
    bool IsOverSpitPieces(const KestrelEngine::GameObject* object) const;
    void MeasureSpitPieces();
    void UpdateSpitPieces();
    // Ends a throw at once (a vent exit); the pieces stay where they are, without effect.
    void CancelSpit();

    // The current form's handle.
    const ZelPlayerAttrib& CurrentForm() const { return forms[formIndex]; }

    std::array<ZelPlayerAttrib, PlayerForm::Count> forms;
    KestrelEngine::Map* map = nullptr;
    int formIndex = PlayerForm::Liquid;
    KestrelEngine::GameObject* sparkEffect = nullptr;
    std::array<KestrelEngine::GameObject*, kPromptCount> prompts{};
    KestrelEngine::GameObject* shownPrompt = nullptr;
    int gasMeter = 500;
    int gasMeterMax = 500;
    bool gasMeterFull = true;
    int refillTimer = 0;
    int drainTimer = 0;
    bool noDeath = false;
    float spitFadeTime = 0.0f;
    float spitFadeDuration = 5.0f;
    float spitRestTime = 0.0f;
    float spitRestDuration = 10.0f;
    bool spitMeasured = false;
    bool spitActive = false;
    bool onSpitPieces = false;
    bool spitLanded = false;
    bool inputLocked = false;
    bool turning = false;
    bool airborne = false;
    bool onCarrier = false;
    KestrelEngine::GameObject* splashEffect = nullptr;
    KestrelEngine::GameObject* deathEffect = nullptr;
    float lastGroundY = 0.0f;
    KestrelEngine::GameObject* spitLeftmost = nullptr;
    KestrelEngine::GameObject* spitRightmost = nullptr;
    std::vector<KestrelEngine::GameObject*> spitPieces;
    KestrelEngine::GameObject* body = nullptr;
    // The current body's RigidBody: tile layers follow the player through this slot across form changes.
    KestrelEngine::RigidBody* bodyRigidBody = nullptr;
    KestrelEngine::BoundingBox* interactionBox = nullptr;
    KestrelEngine::BoundingBox* popUpBox = nullptr;
    // The crate Up was pressed for while the Solid turned to it: grabbed once the turn is over.
    KestrelEngine::GameObject* grabAfterTurn = nullptr;
    // Something in reach acts on Up this frame (a crate, a vent, a wall switch, an Up dialogue area):
    // set by those rules before they read the key; the Up prompt stays up only while it holds.
    bool upAnswers = false;
    int lifeState = LifeState::Alive;
    bool promptsDisabled = false;
    float lookDownDistance = 0.0f;
    float cameraDepthOffset = 0.0f;
    bool deathPending = false;
    bool winPending = false;
    bool onGrille = false;
    bool facingLeft = false;
    bool handsFree = false;
    bool sliding = false;
    bool freezeRequested = false;
    bool shoveRequested = false;
    int spawnIndex = 0;
    bool wokeUp = false;

private:
    void SetBody(KestrelEngine::GameObject* object);
    void BuildSpitPieces();
    void BuildEffects();
    void BuildPrompts();
    void ReadFormKeys();
    void RunGasMeter();
    void HideFinishedEffects();
    // Back to no throw in play: both countdowns full, nothing measured or landed.
    void ClearSpitState();
    // Pieces left lying after a throw hold still; nothing resolves them against the map any more.
    void PinSpitPieces();
    // The fit test of a change to the Solid: false (refused) or the current body nudged.
    bool MakeRoomForSolid();
};
