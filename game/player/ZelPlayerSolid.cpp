#include "game/player/ZelPlayerSolid.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"

using namespace KestrelEngine;

ZelPlayerSolid::ZelPlayerSolid(Map* layer, ZelPlayer* owner) : player(owner)
{
    map = layer;
    horizontalRate = kBaseWalkSpeed;
    busyTimer = Timer::GetInstance()->AddTimer(1.0f);
    body = Factory::GetInstance()->Create<GameObject>();
    body->objectName = "PlayerSolid";
    body->AddComponent<RigidBody>();
    body->AddComponent<SpritesHandler>();
    Exit();
}

const std::string& ZelPlayerSolid::CurrentAnimation() const
{
    return body->GetComponent<SpritesHandler>()->currentName;
}

void ZelPlayerSolid::Enter() {}

void ZelPlayerSolid::Exit()
{
    body->SetActive(false);
}

void ZelPlayerSolid::Reset()
{
    body->SetScale(150.0f, 100.0f, 1.0f);
    RigidBody* rigid = body->GetComponent<RigidBody>();
    rigid->width = 50.0f;
    rigid->height = 100.0f;
    rigid->mass = 1.5f;
    rigid->inverseMass = 1.0f / 1.5f;
}

void ZelPlayerSolid::Update(Map* layer)
{
    map = layer;
}

void ZelPlayerSolid::FixedUpdate(Map* layer)
{
    map = layer;
}

void ZelPlayerSolid::HandleInput() {}

void ZelPlayerSolid::Deactivate()
{
    body->SetActive(false);
    body->GetComponent<Transform>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
}

void ZelPlayerSolid::SyncAttachments() {}

void ZelPlayerSolid::Stop()
{
    body->GetComponent<Transform>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
}

void ZelPlayerSolid::Grab(GameObject* object)
{
    if (heldObject == nullptr)
    {
        heldObject = object;
    }
}

void ZelPlayerSolid::Release()
{
    heldObject = nullptr;
}
