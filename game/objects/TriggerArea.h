#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/states/ZelInteractionRules.h"
#include <cmath>
#include <string>

namespace KestrelEngine
{
class Serializer;
}

// What the dialogue and pop-up trigger areas share: finding the player, telling whether it stands in
// the area, and their creator.
namespace TriggerArea
{
// The main game state's player, or null outside it.
inline ZelPlayer* Player()
{
    return ZelGameLogic::Exists() ? ZelGameLogic::GetInstance()->player : nullptr;
}

// The current form's box overlaps the area strictly, both enabled, on the area's depth.
inline bool PlayerInside(const KestrelEngine::BoundingBox* area, const ZelPlayer& player)
{
    if (area == nullptr || player.body == nullptr)
    {
        return false;
    }
    const float bodyZ = player.body->GetComponent<KestrelEngine::Transform>()->position.z;
    return std::fabs(bodyZ - area->Centre().z) <= 1e-5f &&
           ZelInteractionRules::BoxesOverlap(area, player.body->GetComponent<KestrelEngine::BoundingBox>());
}

// An area without a box record of its own covers its object's scale (a level record sizes it).
inline void FitToScale(KestrelEngine::BoundingBox& area, const KestrelEngine::GameObject& object)
{
    const KestrelEngine::Vec3& scale = object.GetComponent<KestrelEngine::Transform>()->scale;
    if (scale.x > 0.0f && scale.y > 0.0f && (area.width != scale.x || area.height != scale.y))
    {
        area.width = scale.x;
        area.height = scale.y;
        area.Update();
    }
}

// A box linked to the owner (added when missing: the area then follows the object's scale), the trigger
// T on it, its name and its record.
template <typename T>
void Create(KestrelEngine::GameObject* object, KestrelEngine::Serializer* serializer, const std::string& name)
{
    const bool boxGiven = object->HasComponent<KestrelEngine::BoundingBox>();
    if (!boxGiven)
    {
        object->AddComponent<KestrelEngine::BoundingBox>();
    }
    auto* box = object->GetComponent<KestrelEngine::BoundingBox>();
    box->ownerTransform = object->GetComponent<KestrelEngine::Transform>();
    T* made = object->AddComponent<T>(box);
    made->name = name;
    made->areaFromScale = !boxGiven;
    if (serializer != nullptr)
    {
        made->Deserialize(*serializer);
    }
}
} // namespace TriggerArea
