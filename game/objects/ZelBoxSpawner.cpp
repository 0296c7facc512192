/*
 * Runs a crate's respawn as a timed sequence. Init picks the crate, and Deserialize adds the
 * "Spawn" animation. Spawn starts both timers, locks the player and makes the crate vanish through
 * its FreezeLogic. While spawning is set, Update pins the player, moves the crate when the drop
 * timer ticks and calls EndSpawn when the spawn timer ticks. EndSpawn shows the crate again,
 * unlocks the player and deactivates the spawner's object.
 */
#include "game/objects/ZelBoxSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/Serializer.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "game/audio/ZelSoundManager.h"
#include "game/objects/ZelCrateFreezeLogic.h"
#include "game/player/PlayerSheets.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"

using namespace KestrelEngine;

namespace
{
constexpr const char* kSpawn = "Spawn";

ZelPlayer* Player()
{
    return ZelGameLogic::GetInstance()->player;
}

void StopPlayerVelocityX(ZelPlayer* player)
{
    if (player != nullptr && player->body != nullptr)
    {
        player->body->GetComponent<Transform>()->velocity.x = 0.0f;
    }
}
} // namespace

void ZelBoxSpawner::Init()
{
    const ZelGameLogic* game = ZelGameLogic::GetInstance();
    const std::vector<GameObject*>& listed = game->ObjectsOf(game->level);
    // The crate is whichever object was listed last for the level when Init runs. An empty list
    // leaves no crate, and every crate step below then does nothing.
    crate = listed.empty() ? nullptr : listed.back();
    const std::string where = "Level data \"" + ZelGameLogic::LevelDataPath(game->level) +
                              "\": box spawner \"" + owner->archetypeName + "\"";
    if (crate == nullptr)
    {
        LogError(where + " is the first object of its level; it has no crate");
    }
    // A stand-in (its archetype could not be read) was reported with its own file.
    else if (!crate->neverActive && !crate->HasComponent<ZelCrateFreezeLogic>())
    {
        // A crate flagged neverActive is not reported. Any other crate without FreezeLogic is
        // reported but stays linked: placement still moves it, while vanishing and restoring are
        // skipped.
        LogError(where + ": its crate \"" + crate->archetypeName + "\" has no \"FreezeLogic\"");
    }
}

ZelCrateFreezeLogic* ZelBoxSpawner::CrateLogic() const
{
    return crate != nullptr ? crate->GetComponent<ZelCrateFreezeLogic>() : nullptr;
}

void ZelBoxSpawner::Deserialize(Serializer& serializer)
{
    serializer.ReadWord(texture);
    if (!owner->HasComponent<SpritesHandler>())
    {
        owner->AddComponent<SpritesHandler>();
    }
    PlayerSheets::AddAnimation(*owner->GetComponent<SpritesHandler>(), kSpawn, texture,
                               {5, 5, 0.1f, false, 5, -1});
}

void ZelBoxSpawner::Serialize(Serializer& /*serializer*/)
{
    // The serialiser has no writer: the record would be the texture.
}

void ZelBoxSpawner::Spawn()
{
    if (SpritesHandler* sprites = owner->GetComponent<SpritesHandler>())
    {
        if (SpriteAnim* anim = sprites->GetAnimation(kSpawn))
        {
            // Rewinding first makes every spawn play the animation from its first frame.
            anim->Reset();
        }
    }
    spawning = true;
    StartTimers();
    HoldPlayer();
    if (ZelCrateFreezeLogic* logic = CrateLogic())
    {
        logic->Despawn();
    }
}

// Made at the first spawn; later spawns rewind the same two (same timing, no timer left behind).
void ZelBoxSpawner::StartTimers()
{
    Timer* timer = Timer::GetInstance();
    // Both ids are created together, so a negative spawnTimer alone shows that neither exists yet.
    if (spawnTimer < 0)
    {
        spawnTimer = timer->AddTimer(kSpawnSeconds);
        dropTimer = timer->AddTimer(kDropSeconds);
        return;
    }
    timer->Reset(spawnTimer);
    timer->Reset(dropTimer);
}

// The player waits, still, for the crate. The Gas body has no sprite set and keeps its look.
void ZelBoxSpawner::HoldPlayer()
{
    ZelPlayer* player = Player();
    if (player == nullptr || player->body == nullptr)
    {
        return;
    }
    player->inputLocked = true;
    if (SpritesHandler* sprites = player->body->GetComponent<SpritesHandler>())
    {
        sprites->Play("Idle");
    }
    ZelSoundManager* sounds = ZelSoundManager::GetInstance();
    sounds->Stop("SolidMove");
    sounds->Stop("SolidMoveMetal");
    sounds->Stop("CratePush");
    StopPlayerVelocityX(player);
}

void ZelBoxSpawner::Update()
{
    if (!spawning)
    {
        return;
    }
    // Zeroed every frame of the spawn, so leftover momentum cannot slide the held player sideways.
    StopPlayerVelocityX(Player());
    Timer* timer = Timer::GetInstance();
    if (timer->Check(dropTimer))
    {
        PlaceCrate();
    }
    // The drop check comes first. If both timers tick in the same frame, the crate is placed and
    // then placed again by EndSpawn, with the same result.
    if (timer->Check(spawnTimer))
    {
        EndSpawn();
    }
}

void ZelBoxSpawner::PlaceCrate()
{
    if (crate == nullptr)
    {
        return;
    }
    const Vec3& at = owner->GetComponent<Transform>()->position;
    Transform* crateTransform = crate->GetComponent<Transform>();
    // Example: a spawner at (200, 120, 0) puts the crate at (200, 90, 0) with zero velocity.
    crateTransform->position = Vec3(at.x, at.y - kDropBelow, at.z);
    crateTransform->velocity = Vec3(0.0f, 0.0f, 0.0f);
}

void ZelBoxSpawner::EndSpawn()
{
    // Placed again here so the crate ends under the spawner even if it moved after the drop.
    PlaceCrate();
    if (ZelCrateFreezeLogic* logic = CrateLogic())
    {
        logic->Restore();
    }
    if (SpritesHandler* sprites = owner->GetComponent<SpritesHandler>())
    {
        if (SpriteAnim* anim = sprites->GetAnimation(kSpawn))
        {
            anim->Reset();
        }
    }
    spawning = false;
    owner->active = false;
    if (ZelPlayer* player = Player())
    {
        player->inputLocked = false;
    }
}
