/*
 * These helpers build and drive sprite-sheet animations. They cover a standalone quad object with
 * its own SpriteAnim, a named animation on a SpritesHandler, mirroring, and finished and rewind
 * checks on an object's SpriteAnim. Both builders pass the same six Setup values to SetAnimation.
 */
#include "game/player/PlayerSheets.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"

using namespace KestrelEngine;

namespace PlayerSheets
{
GameObject* MakeSheetObject(const std::string& textureFile, const Setup& setup)
{
    GameObject* object = Factory::GetInstance()->Create<GameObject>();
    // The mesh is read rather than added, so a freshly created GameObject must already carry one;
    // it is used without a check.
    Mesh* mesh = object->GetComponent<Mesh>();
    mesh->BuildQuad();
    if (!textureFile.empty())
    {
        mesh->SetTexture(GamePath(GameKey::TextureFolder) + textureFile, kGlNearest);
    }
    SpriteAnim* anim = object->AddComponent<SpriteAnim>();
    // The animation drives this mesh, which is the one SetFlip later marks for re-upload.
    anim->linkedMesh = mesh;
    anim->SetAnimation(setup.frames, setup.variants, setup.secondsPerFrame, setup.loop,
                       setup.variantsPerAnimation, setup.framesOverride);
    return object;
}

SpriteAnim* AddAnimation(SpritesHandler& handler, const std::string& name, const std::string& textureFile,
                         const Setup& setup)
{
    // Textures come from the game folder; shaders come from the engine's world vertex and fragment
    // paths.
    handler.AddAnimation(name, GamePath(GameKey::TextureFolder) + textureFile, kGlNearest,
                         EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader));
    SpriteAnim* anim = handler.GetAnimation(name);
    anim->SetAnimation(setup.frames, setup.variants, setup.secondsPerFrame, setup.loop,
                       setup.variantsPerAnimation, setup.framesOverride);
    return anim;
}

void SetFlip(SpriteAnim* anim, bool left)
{
    // A null animation is ignored.
    if (anim == nullptr)
    {
        return;
    }
    anim->flipX = left;
    if (anim->linkedMesh != nullptr)
    {
        anim->linkedMesh->uploaded = false;
    }
}

bool SheetFinished(const GameObject* object)
{
    // An object without a SpriteAnim counts as not finished.
    const SpriteAnim* anim = object->GetComponent<SpriteAnim>();
    return anim != nullptr && anim->IsFinished();
}

void RewindSheet(GameObject* object)
{
    // An object without a SpriteAnim is left as it is.
    if (SpriteAnim* anim = object->GetComponent<SpriteAnim>())
    {
        anim->Reset();
    }
}
} // namespace PlayerSheets
