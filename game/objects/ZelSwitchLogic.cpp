/*
 * A switch drives one target object. When built, it takes the last object listed so far in the
 * current level as its target, logs a bad target and builds a hidden press flash. Each update
 * drops a presser whose owner went inactive. Then, when there is a target, it hides an idle
 * spawner, keeps a door's box in step with the door's animation, starts a requested spawn and
 * plays the door's open or close animation. Last, it sets a floor switch's own look and hides a
 * finished flash.
 */
#include "game/objects/ZelSwitchLogic.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/objects/ZelBoxSpawner.h"
#include "game/objects/ZelDoor.h"
#include "game/player/PlayerSheets.h"
#include "game/states/ZelGameLogic.h"

using namespace KestrelEngine;

namespace
{
constexpr const char* kFloorSwitchName = "FloorSwitch";
constexpr const char* kShiny = "ShinyFloorSwitch";
constexpr const char* kPressed = "PressedFloorSwitch";
constexpr const char* kReleased = "ReleasedFloorSwitch";
constexpr float kEffectSize = 50.0f;
constexpr float kEffectDepthOffset = 1.5f;

void AddFloorSwitchAnimations(SpritesHandler& sprites)
{
    // Shine loops. Pressed and released share one sheet and play once. Pressed is held to one
    // frame, while released gets no frame override; its finishing is what brings the shine back in
    // ShowLook.
    PlayerSheets::Setup shiny{4, 3, 0.1f, true, 3, 4};
    PlayerSheets::Setup pressed{4, 1, 0.1f, false, 1, 1};
    PlayerSheets::Setup released{4, 1, 0.1f, false, 1, -1};
    PlayerSheets::AddAnimation(sprites, kShiny, "Prop_Button_Shine.png", shiny);
    PlayerSheets::AddAnimation(sprites, kPressed, "Vx/Prop_Button.png", pressed);
    PlayerSheets::AddAnimation(sprites, kReleased, "Vx/Prop_Button.png", released);
}

void Rewind(SpritesHandler& sprites, const char* animation)
{
    if (SpriteAnim* anim = sprites.GetAnimation(animation))
    {
        anim->Reset();
    }
}

bool Finished(SpritesHandler& sprites, const char* animation)
{
    const SpriteAnim* anim = sprites.GetAnimation(animation);
    return anim != nullptr && anim->IsFinished();
}

// A null object gives an empty name, so error messages still build.
std::string RecordName(const GameObject* object)
{
    return object != nullptr ? object->archetypeName : std::string();
}
} // namespace

ZelSwitchLogic::ZelSwitchLogic(BoundingBox* ownBox, Transform* ownTransform, GameObject* switchOwner)
    : box(ownBox), transform(ownTransform)
{
    // owner is set here, inside construction, because ReportTarget names the owner in its message.
    owner = switchOwner;
    const ZelGameLogic* game = ZelGameLogic::GetInstance();
    const std::vector<GameObject*>& listed = game->ObjectsOf(game->level);
    target = listed.empty() ? nullptr : listed.back();
    ReportTarget();
    BuildPressEffect();
}

void ZelSwitchLogic::ReportTarget() const
{
    const ZelGameLogic* game = ZelGameLogic::GetInstance();
    const std::string where = "Level data \"" + ZelGameLogic::LevelDataPath(game->level) + "\": switch \"" +
                              RecordName(owner) + "\"";
    if (target == nullptr)
    {
        // This is logged once, at construction; with a null target, Update skips every target
        // step.
        LogError(where + " is the first object of its level; it has no target");
    }
    else if (!target->HasComponent<ZelDoor>() && !target->HasComponent<ZelBoxSpawner>())
    {
        LogError(where + ": its target \"" + RecordName(target) + "\" is neither a door nor a box spawner");
    }
}

void ZelSwitchLogic::BuildPressEffect()
{
    pressEffect = PlayerSheets::MakeSheetObject("FX_ButtonPress.png", {3, 1, 0.12f, false, 1, -1});
    pressEffect->GetComponent<Transform>()->scale = Vec3(kEffectSize, kEffectSize, 1.0f);
    pressEffect->depthOffset = kEffectDepthOffset;
    pressEffect->active = false;
}

void ZelSwitchLogic::Deserialize(Serializer& serializer)
{
    serializer.ReadWord(kind);
    Reset();
    int onValue = on ? 1 : 0;
    int resetOffValue = resetOff ? 1 : 0;
    serializer.ReadInt(onValue);
    serializer.ReadInt(resetOffValue);
    on = onValue != 0;
    resetOff = resetOffValue != 0;
}

void ZelSwitchLogic::Serialize(Serializer& /*serializer*/)
{
    // The serialiser has no writer: the record would be kind, on, reset off.
}

void ZelSwitchLogic::Reset()
{
    presser = nullptr;
    // Example: resetOff true restarts the switch off; resetOff false restarts it on.
    on = !resetOff;
}

void ZelSwitchLogic::Update()
{
    ReleaseInactivePresser();
    if (target != nullptr)
    {
        HideIdleSpawner();
        SyncDoorBox();
        StartSpawn();
        DriveDoor();
    }
    ShowLook();
    EndPressEffect();
}

void ZelSwitchLogic::ReleaseInactivePresser()
{
    // A crate or player whose object was deactivated no longer holds a floor switch down.
    if (presser != nullptr && presser->owner != nullptr && !presser->owner->active)
    {
        presser = nullptr;
    }
}

// A spawner shows only while it spawns.
void ZelSwitchLogic::HideIdleSpawner()
{
    const ZelBoxSpawner* spawner = target->GetComponent<ZelBoxSpawner>();
    if (spawner != nullptr && !spawner->spawning)
    {
        target->active = false;
    }
}

// The door's box follows its picture: open from the frame after it starts opening, closed from the
// frame after it starts closing.
void ZelSwitchLogic::SyncDoorBox()
{
    const DoorAnimations* names = ZelDoor::AnimationsFor(target->objectName);
    SpritesHandler* sprites = target->GetComponent<SpritesHandler>();
    BoundingBox* doorBox = target->GetComponent<BoundingBox>();
    if (!target->HasComponent<ZelDoor>() || names == nullptr || sprites == nullptr || doorBox == nullptr)
    {
        return;
    }
    if (sprites->currentName == names->open)
    {
        // Acting only when the enabled flag changes makes each swap happen once. The opposite
        // animation is rewound so it plays from its start next time.
        if (doorBox->enabled)
        {
            Rewind(*sprites, names->close);
            doorBox->enabled = false;
        }
    }
    else if (sprites->currentName == names->close && !doorBox->enabled)
    {
        Rewind(*sprites, names->open);
        doorBox->enabled = true;
    }
}

void ZelSwitchLogic::StartSpawn()
{
    ZelBoxSpawner* spawner = target->GetComponent<ZelBoxSpawner>();
    // One spawn per raised on flag: on is cleared right after, and a spawner that is already
    // spawning is left alone.
    if (spawner == nullptr || !on || spawner->spawning)
    {
        return;
    }
    target->active = true;
    spawner->Spawn();
    on = false;
}

void ZelSwitchLogic::DriveDoor()
{
    if (!target->HasComponent<ZelDoor>())
    {
        return;
    }
    // pressed follows the presser only here, and this runs only for a door target. A floor switch
    // aimed at a spawner therefore never updates pressed in this code.
    if (IsFloor())
    {
        pressed = presser != nullptr;
    }
    const DoorAnimations* names = ZelDoor::AnimationsFor(target->objectName);
    SpritesHandler* sprites = target->GetComponent<SpritesHandler>();
    if (names == nullptr || sprites == nullptr || (!IsFloor() && !IsWall()))
    {
        return;
    }
    // A floor switch's door stays open exactly while something presses it; a wall switch's door
    // follows on. Play is called every frame with the chosen name.
    const bool open = IsFloor() ? presser != nullptr : on;
    sprites->Play(open ? names->open : names->close);
}

void ZelSwitchLogic::ShowLook()
{
    SpritesHandler* sprites = owner->GetComponent<SpritesHandler>();
    // Only an object named FloorSwitch changes its look here.
    if (owner->objectName != kFloorSwitchName || sprites == nullptr)
    {
        return;
    }
    if (!pressed)
    {
        sprites->Play(kReleased);
    }
    else
    {
        sprites->Play(kPressed);
        // The release animation is rewound while pressed, so it plays from its start each time the
        // switch is let go.
        Rewind(*sprites, kReleased);
        // effectShown limits the flash to once per press. It is cleared only when the released
        // animation finishes, after the switch has been let go.
        if (!pressEffect->active && !effectShown)
        {
            effectShown = true;
            const Vec3& at = transform->position;
            pressEffect->GetComponent<Transform>()->position = Vec3(at.x, at.y, at.z);
            PlayerSheets::RewindSheet(pressEffect);
            pressEffect->RefreshTransform();
            pressEffect->active = true;
        }
    }
    if (Finished(*sprites, kReleased))
    {
        sprites->Play(kShiny);
        effectShown = false;
    }
}

void ZelSwitchLogic::EndPressEffect()
{
    // The flash is a separate object, so the switch hides it itself once its one-shot sheet ends.
    if (pressEffect->active && PlayerSheets::SheetFinished(pressEffect))
    {
        pressEffect->active = false;
    }
}

template <>
void KestrelEngine::CreateComponent<ZelSwitchLogic>(GameObject* object, Serializer* serializer,
                                                    const std::string& name)
{
    if (!object->HasComponent<BoundingBox>())
    {
        object->AddComponent<BoundingBox>();
    }
    BoundingBox* box = object->GetComponent<BoundingBox>();
    Transform* transform = object->GetComponent<Transform>();
    // The box is linked to the owner's transform before the switch is made, since the switch keeps
    // both pointers.
    box->ownerTransform = transform;
    ZelSwitchLogic* made = object->AddComponent<ZelSwitchLogic>(box, transform, object);
    made->name = name;
    if (!object->HasComponent<SpritesHandler>())
    {
        object->AddComponent<SpritesHandler>();
    }
    // Only this name gets the floor animations, which matches the name check in ShowLook.
    if (object->objectName == kFloorSwitchName)
    {
        AddFloorSwitchAnimations(*object->GetComponent<SpritesHandler>());
    }
    // Without a serializer, kind stays empty: the switch is neither floor nor wall and drives no
    // door, and on stays false.
    if (serializer != nullptr)
    {
        made->Deserialize(*serializer);
    }
}
