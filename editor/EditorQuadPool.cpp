/*
 * Hands out quad entities for editor cells, reusing hidden spares before asking the factory for
 * new ones. Take pops from the spare list that matches withBox. Give hides a quad and pushes it
 * back, while Keep pushes it back without touching the entity. ReleaseSpares empties both lists
 * and destroys those entities in a single entity-manager call.
 */
#include "editor/EditorQuadPool.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"

using namespace KestrelEngine;

GameObject* EditorQuadPool::Take(bool withBox)
{
    std::vector<GameObject*>& kept = Spare(withBox);
    if (!kept.empty())
    {
        GameObject* quad = kept.back();
        kept.pop_back();
        quad->active = true;
        return quad;
    }
    GameObject* quad = Factory::GetInstance()->Create<GameObject>();
    // Only fresh entities are counted, so a caller can compare MadeCount before and after a call
    // to learn whether new entities joined the entity list.
    ++made;
    quad->GetComponent<Mesh>()->BuildQuad();
    // Cell quads stay where they are placed: the matrix is computed when placed, not again every frame.
    quad->GetComponent<Transform>()->enabled = false;
    if (withBox)
    {
        BoundingBox* box = quad->AddComponent<BoundingBox>(false);
        box->ownerTransform = quad->GetComponent<Transform>();
    }
    return quad;
}

void EditorQuadPool::Give(GameObject* quad, bool withBox)
{
    quad->active = false;
    Spare(withBox).push_back(quad);
}

void EditorQuadPool::Keep(GameObject* quad, bool withBox)
{
    Spare(withBox).push_back(quad);
}

void EditorQuadPool::ReleaseSpares()
{
    std::vector<Entity*> doomed(spare.begin(), spare.end());
    doomed.insert(doomed.end(), spareWithBox.begin(), spareWithBox.end());
    spare.clear();
    spareWithBox.clear();
    if (!doomed.empty())
    {
        EntityManager::GetInstance()->DestroyEntities(doomed);
    }
}
