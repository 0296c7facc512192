/*
 * Brings a form's body back into view by recomputing its transform, copying the matrix to its mesh
 * and any box, and then activating it.
 */
#include "game/player/ZelPlayerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoundingBox.h"

using namespace KestrelEngine;

void ZelPlayerBase::Activate()
{
    Transform* transform = body->GetComponent<Transform>();
    // The matrices are refreshed before SetActive, so the body is not first drawn at a stale
    // place.
    transform->Update();
    body->GetComponent<Mesh>()->modelMatrix = transform->model;
    // The box is optional, but the body must carry a Transform and a Mesh.
    if (BoundingBox* box = body->GetComponent<BoundingBox>())
    {
        box->Update();
        if (box->debugMesh != nullptr)
        {
            box->debugMesh->modelMatrix = box->transform->model;
        }
    }
    body->SetActive(true);
}
