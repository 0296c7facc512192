/*
 * Builds, shows and hides an enemy's attack-effect objects. MakeEffect creates one effect, tied to
 * its enemy and carrying a sprite animation over its own quad. ShowEffect then restarts and places
 * it each time the attack plays. HideWhenDone, called afterwards, hides it once its animation has
 * played out.
 */
#include "game/ai/EnemySheets.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/ai/EnemyWorld.h"
#include "game/ai/ZelEnemyAttachment.h"

using namespace KestrelEngine;

namespace
{
constexpr float kEffectSize = 100.0f;
constexpr float kEffectDepthOffset = 1.5f;
} // namespace

namespace EnemySheets
{
ZelEnemyAttachment* MakeEffect(GameObject* enemy, const std::string& textureFile, const Setup& setup)
{
    auto* effect = Factory::GetInstance()->Create<ZelEnemyAttachment>(
        EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader));
    effect->anchor = enemy;
    Mesh* mesh = effect->GetComponent<Mesh>();
    mesh->SetTexture(GamePath(GameKey::TextureFolder) + textureFile, kGlNearest);
    SpriteAnim* anim = effect->AddComponent<SpriteAnim>();
    // The animation is linked to this mesh, and SetFlip later uses the same link to mark the mesh
    // for re-upload when the effect is mirrored.
    anim->linkedMesh = mesh;
    anim->SetAnimation(setup.frames, setup.variants, setup.secondsPerFrame, setup.loop,
                       setup.variantsPerAnimation, setup.framesOverride);
    effect->SetScale(kEffectSize, kEffectSize, 1.0f);
    effect->depthOffset = kEffectDepthOffset;
    mesh->BuildQuad();
    return effect;
}

void ShowEffect(ZelEnemyAttachment* effect, float x, float y, float z, bool mirrored)
{
    SpriteAnim* anim = effect->GetComponent<SpriteAnim>();
    EnemyWorld::SetFlip(anim, mirrored);
    // SetFlip already returns on a null animation; Reset needs its own check.
    if (anim != nullptr)
    {
        anim->Reset();
    }
    effect->GetComponent<Transform>()->position = Vec3(x, y, z);
    effect->hidden = false;
}

void HideWhenDone(ZelEnemyAttachment* effect)
{
    // Only a shown effect is tested, so an effect that is already hidden is left alone and its
    // sheet is not queried.
    if (effect != nullptr && !effect->hidden && PlayerSheets::SheetFinished(effect))
    {
        effect->hidden = true;
    }
}
} // namespace EnemySheets
