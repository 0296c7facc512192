#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <map>
#include <string>
#include <vector>

// A looping sound placed in a level: audible while the player is on the emitter's depth and within its
// radius, louder the closer it is. Emitters of one id share one voice. Each frame every emitter states
// whether it played its id; the main game state's sweep then stops the ids nobody played.
class ZelRegionalSound : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    // Per id, one entry per emitter update this frame: whether that emitter played it.
    static std::map<std::string, std::vector<bool>> regionalSoundClaims;
    // Set while the main game state is not current: no emitter plays.
    static bool regionalSoundsMuted;

    // Stops every id no emitter played since the last sweep, then forgets this frame's claims.
    static void StopUnclaimed();
    // Stops every id that was ever claimed.
    static void StopAll();

    ZelRegionalSound() = default;
    ~ZelRegionalSound() override = default;

    // Plays or claims nothing for this frame, by the player's distance.
    void Update() override;
    // "Regional Sound Configurations" panel; false once its button removed the component.
    bool Inspect(KestrelEngine::GameObject* object) override;

    // Record: sound id (word), radius, max volume.
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    // No writing serialiser exists: nothing is written.
    void Serialize(KestrelEngine::Serializer&) override {}

    // The volume at a distance within the radius; a radius that is not positive is never heard.
    float VolumeAt(float distance) const;
    // Whether the player at this distance hears the emitter (strictly inside a positive radius).
    bool InRange(float distanceSquared) const;

    std::string soundId = "WallSwitch";
    float maxVolume = 1.0f;
    float radius = 500.0f;
    float volumeRatio = 0.002f;

private:
    void RecomputeRatio();
    void InspectSoundId();
};
