/*
 * Runs a crumbling platform by watching the body it was built with. Once that body is enabled and
 * reports a bottom contact with a last toucher, the platform latches into decaying. While
 * decaying, the crack timer switches the picture to the break animation and the break timer calls
 * GiveWay. The object is hidden when the break animation finishes. The two timers are made on the
 * first record read and only rewound by Reset afterwards. The creator must give the object a body
 * and a sprite set before the component is constructed, because the constructor takes the body
 * pointer.
 */
#include "game/objects/ZelDecayLogic.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/Serializer.h"
#include "engine/core/Timer.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/ContactBits.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerSheets.h"
#include "game/states/ZelGameLogic.h"

using namespace KestrelEngine;

namespace
{
constexpr const char* kBreak = "PlatformBreak";
constexpr const char* kIntact = "DisappearingPlatform";
constexpr const char* kSheet = "Prop_Falling_Platform_Break(96x96).png";

void AddPlatformAnimations(SpritesHandler& sprites)
{
    PlayerSheets::AddAnimation(sprites, kBreak, kSheet, {5, 3, 0.09f, false, 3, -1});
    PlayerSheets::AddAnimation(sprites, kIntact, kSheet, {5, 3, 0.0f, true, -1, -1});
}

// The platform's body must join its level's body list, which only the "RigidBody" creator does.
void EnsureListedBody(GameObject* object)
{
    // An existing body is kept as it is; only an object without one is reported and given a body.
    if (object->HasComponent<RigidBody>())
    {
        return;
    }
    const ZelGameLogic* game = ZelGameLogic::GetInstance();
    LogError("Level data \"" + ZelGameLogic::LevelDataPath(game->level) + "\": \"" + object->archetypeName +
             "\" lists \"DecayLogic\" without a \"RigidBody\" before it; the platform's body is made there");
    // A null serializer makes the body without a record, so a level missing the body entry still
    // gets a working platform instead of a null body.
    CreateRigidBodyComponent(object, nullptr);
}
} // namespace

ZelDecayLogic::ZelDecayLogic(RigidBody* platformBody) : body(platformBody) {}

void ZelDecayLogic::Deserialize(Serializer& serializer)
{
    serializer.ReadFloat(duration);
    // A second record read changes the duration but not the timers: they keep their old lengths
    // until Reset calls StartTimers. For example, a duration of 2.0 gives a 1.2 s crack timer and
    // a 2.0 s break timer.
    if (!timersMade)
    {
        StartTimers();
        timersMade = true;
    }
}

void ZelDecayLogic::Serialize(Serializer& /*serializer*/)
{
    // The serialiser has no writer: the record would be the duration.
}

// Made once; later restarts rewind the same two timers (same timing, no timer left behind).
void ZelDecayLogic::StartTimers()
{
    Timer* timer = Timer::GetInstance();
    // -1 is the unmade value, so the timers are added only on the first call.
    if (breakTimer < 0)
    {
        breakTimer = timer->AddTimer(duration);
        crackTimer = timer->AddTimer(kCrackFraction * duration);
        return;
    }
    // Durations are set before the rewind so that an edited duration counts from the restart.
    timer->SetDuration(breakTimer, duration);
    timer->SetDuration(crackTimer, kCrackFraction * duration);
    timer->Reset(breakTimer);
    timer->Reset(crackTimer);
}

void ZelDecayLogic::ForgetRemovedBody()
{
    // The inspector's "Remove Component" deletes the body under this component.
    if (owner != nullptr && !owner->HasComponent<RigidBody>())
    {
        body = nullptr;
    }
}

void ZelDecayLogic::Update()
{
    ForgetRemovedBody();
    if (body == nullptr)
    {
        return;
    }
    // decaying latches: it stays set after the rider steps off, until GiveWay or Reset clears it.
    // The enabled check stops a platform that has given way from decaying again.
    if (body->enabled && body->lastToucher != nullptr && (body->bodyContactFlags & kContactBottom) != 0)
    {
        decaying = true;
    }
    SpritesHandler* sprites = owner->GetComponent<SpritesHandler>();
    if (decaying)
    {
        Timer* timer = Timer::GetInstance();
        // The timers are only read here while decaying; they are started or rewound in
        // StartTimers, not on first contact.
        if (timer->Check(crackTimer) && sprites != nullptr)
        {
            sprites->Play(kBreak);
        }
        if (timer->Check(breakTimer))
        {
            GiveWay();
        }
    }
    // This runs outside the decaying branch because GiveWay has already cleared decaying by the
    // time the break animation ends.
    if (sprites != nullptr && sprites->currentName == kBreak && sprites->currentAnimation->IsFinished())
    {
        owner->hidden = true;
    }
}

void ZelDecayLogic::GiveWay()
{
    decaying = false;
    body->enabled = false;
    if (body->lastToucher != nullptr)
    {
        // Without this the rider would keep its bottom flag and still count as standing on a body
        // that no longer collides.
        body->lastToucher->bodyContactFlags &= ~kContactBottom;
    }
    ZelSoundManager::GetInstance()->Play("PlatformCrumble");
}

void ZelDecayLogic::Reset()
{
    ForgetRemovedBody();
    // Unhides the platform and rewinds the break animation, so the next collapse plays it from its
    // first frame rather than finishing at once.
    owner->hidden = false;
    if (SpritesHandler* sprites = owner->GetComponent<SpritesHandler>())
    {
        if (SpriteAnim* anim = sprites->GetAnimation(kBreak))
        {
            anim->Reset();
        }
        sprites->Play(kIntact);
    }
    if (body != nullptr)
    {
        body->enabled = true;
    }
    decaying = false;
    StartTimers();
}

template <>
void KestrelEngine::CreateComponent<ZelDecayLogic>(GameObject* object, Serializer* serializer,
                                                   const std::string& name)
{
    // The body must exist before AddComponent reads it for the constructor, and the sprite set
    // before its animations are added. The record is read last because reading it starts the
    // timers from the duration.
    EnsureListedBody(object);
    if (!object->HasComponent<SpritesHandler>())
    {
        object->AddComponent<SpritesHandler>();
    }
    AddPlatformAnimations(*object->GetComponent<SpritesHandler>());
    ZelDecayLogic* made = object->AddComponent<ZelDecayLogic>(object->GetComponent<RigidBody>());
    made->name = name;
    if (serializer != nullptr)
    {
        made->Deserialize(*serializer);
    }
}
