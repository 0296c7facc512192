/*
 * Runs a fire that can be put out. Deserialize gives the owner an ending animation and then a
 * burning one, without reading anything. Extinguish switches to the ending and sets extinguishing.
 * After that, each Update disables the fire's box and makes the object inactive once the ending
 * has finished. Reset makes the object active again, enables the box and restarts the burning
 * animation from its start.
 */
#include "game/objects/ZelFireLogic.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"

using namespace KestrelEngine;

namespace
{
SpritesHandler* SpritesOf(const GameObject* object)
{
    return object != nullptr ? object->GetComponent<SpritesHandler>() : nullptr;
}

// Tolerates a null sprite set or a missing animation by doing nothing.
void Rewind(SpritesHandler* sprites, const char* name)
{
    if (SpriteAnim* anim = sprites != nullptr ? sprites->GetAnimation(name) : nullptr)
    {
        anim->Reset();
    }
}

void AddFireAnimation(SpritesHandler& sprites, const char* name, const char* texture, int variants, bool loop)
{
    sprites.AddAnimation(name, GamePath(GameKey::TextureFolder) + texture, kGlLinear,
                         EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader));
    // Both animations use 5 frames at 0.1 s each, and all variants form one animation: 2 for the
    // ending and 3 for burning.
    sprites.GetAnimation(name)->SetAnimation(5, variants, 0.1f, loop, variants);
}
} // namespace

void ZelFireLogic::Deserialize(Serializer&)
{
    if (owner == nullptr)
    {
        return;
    }
    SpritesHandler* sprites = SpritesOf(owner);
    if (sprites == nullptr)
    {
        sprites = owner->AddComponent<SpritesHandler>();
    }
    AddFireAnimation(*sprites, kEnding, "/Fire/FX_Fire_end_1.png", 2, false);
    AddFireAnimation(*sprites, kBurning, "/Fire/FX_Fire_1.png", 3, true);
}

void ZelFireLogic::Extinguish()
{
    SpritesHandler* sprites = SpritesOf(owner);
    if (sprites != nullptr)
    {
        // The ending is rewound only when switching from burning, so a repeated call while it is
        // already ending continues it rather than restarting it.
        if (sprites->currentName == kBurning)
        {
            Rewind(sprites, kEnding);
        }
        sprites->Play(kEnding);
        sprites->Update();
    }
    extinguishing = true;
}

void ZelFireLogic::Update()
{
    if (!extinguishing || owner == nullptr)
    {
        return;
    }
    if (auto* box = owner->GetComponent<BoundingBox>())
    {
        // The box is turned off on every update while extinguishing, so bodies pass through even
        // while the ending is still playing.
        box->enabled = false;
    }
    SpritesHandler* sprites = SpritesOf(owner);
    SpriteAnim* ending = sprites != nullptr ? sprites->GetAnimation(kEnding) : nullptr;
    // Without its animations a fire has nothing to play out: it goes at once.
    if (ending == nullptr || ending->IsFinished())
    {
        if (ending != nullptr)
        {
            // Rewinds the ending so that a later Extinguish after Reset plays it again from the
            // start.
            ending->Reset();
        }
        owner->active = false;
    }
}

void ZelFireLogic::Reset()
{
    if (owner == nullptr)
    {
        return;
    }
    owner->SetActive(true);
    extinguishing = false;
    if (auto* box = owner->GetComponent<BoundingBox>())
    {
        box->enabled = true;
    }
    SpritesHandler* sprites = SpritesOf(owner);
    Rewind(sprites, kBurning);
    if (sprites != nullptr)
    {
        sprites->Play(kBurning);
    }
}
