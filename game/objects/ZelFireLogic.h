#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"

// A fire that burns until ice lies under it: then it plays its ending once, lets bodies through from
// its next update and finally makes its object inactive. A level revisit lights it again.
class ZelFireLogic : public KestrelEngine::Component, public KestrelEngine::ISerializable
{
public:
    static constexpr const char* kEnding = "FireEnding";
    static constexpr const char* kBurning = "FireNormal";

    // Finishes an extinguishing: the box off, and the object inactive once the ending has played.
    void Update() override;
    // Burning again, solid again.
    void Reset() override;

    // Reads nothing; gives the owner its two animations, burning current.
    void Deserialize(KestrelEngine::Serializer& serializer) override;
    void Serialize(KestrelEngine::Serializer&) override {}

    // Starts (or carries on) the ending. Calling it again while ending does not rewind it.
    void Extinguish();

    bool extinguishing = false;
};
