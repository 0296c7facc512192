#include "game/ui/AnimationFinished.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteAnim.h"

using namespace KestrelEngine;

// Null and inactive objects count as not finished; otherwise the sprite animation's own flag
// decides.
bool AnimationFinished(const GameObject* object)
{
    if (object == nullptr || !object->active)
    {
        return false;
    }
    const SpriteAnim* anim = object->GetComponent<SpriteAnim>();
    return anim != nullptr && anim->IsFinished();
}
