#pragma once
#include "engine/core/Component.h"
#include "engine/core/Factory.h"
#include "engine/core/ISerializable.h"
#include <string>

namespace KestrelEngine
{
class GameObject;
class Serializer;
class SpritesHandler;
} // namespace KestrelEngine

// The scientist at the end of the last level. Walking into its end zone holds the player as a solid
// facing left; the scientist turns, draws, aims and shoots, and the game fades to the end scene with
// everything set for a new game from the menu level. Registered as "EndGame"; record: zone x, zone y,
// zone z, zone width, zone height (world units; the zone does not follow the scientist). Levels place
// the scientist left of the zone: the player is held facing left, and the mirrored sheets show him
// with his back to the zone first, then turning round to face it. His cells are square.
class ZelEndGameLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // The scientist's animations, in the order the sequence plays them after "IdleRight".
    static constexpr const char* kIdleRight = "IdleRight";
    static constexpr const char* kHeadTurn = "HeadTurn";
    static constexpr const char* kIdleLeft = "IdleLeft";
    static constexpr const char* kTakeGun = "TakeGun";
    static constexpr const char* kIdleAim = "IdleAim";
    static constexpr const char* kShoot = "Shoot";
    static constexpr float kFadeSpeed = 2.0f;

    void Update() override;
    // Level revisit: the scientist back at the start, the player free and the zone armed again.
    void Reset() override;
    // "EndGame" panel; false when its button removed the component (it is deleted then).
    bool Inspect(KestrelEngine::GameObject* object) override;

    // The six animations, the zone object and its box.
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    // There is no writing serializer; the record would be the zone's position and its scale x and y.
    void Serialize(KestrelEngine::Serializer& serializer) override;

    // Owned by the entity manager; null until the record is read.
    KestrelEngine::GameObject* endZone = nullptr;
    bool running = false;

private:
    KestrelEngine::SpritesHandler* Sprites() const;
    bool PlayerEntered() const;
    void HoldPlayer();
    void StepChain();
    void Shoot();
};

namespace KestrelEngine
{
// "EndGame": the component and, when the object has none, a SpritesHandler before the record is read.
template <>
void CreateComponent<ZelEndGameLogic>(GameObject* object, Serializer* serializer, const std::string& name);
} // namespace KestrelEngine
