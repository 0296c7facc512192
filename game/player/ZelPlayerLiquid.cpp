#include "game/player/ZelPlayerLiquid.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"

using namespace KestrelEngine;

ZelPlayerLiquid::ZelPlayerLiquid(Map* layer, ZelPlayer* owner) : player(owner)
{
    map = layer;
    horizontalRate = kWalkSpeed;
    body = Factory::GetInstance()->Create<GameObject>();
    body->objectName = "PlayerLiquid";
    body->AddComponent<RigidBody>();
    body->SetScale(150.0f, 150.0f, 1.0f);
    Exit();
}

void ZelPlayerLiquid::Enter()
{
    facingLeft = player->facingLeft;
    Activate();
}

void ZelPlayerLiquid::Exit()
{
    player->facingLeft = facingLeft;
    body->SetActive(false);
}

void ZelPlayerLiquid::Reset()
{
    RigidBody* rigid = body->GetComponent<RigidBody>();
    rigid->width = 50.0f;
    rigid->height = 50.0f;
    rigid->mass = 1.2f;
    rigid->inverseMass = 1.0f / 1.2f;
}

void ZelPlayerLiquid::Update(Map* layer)
{
    map = layer;
}

void ZelPlayerLiquid::FixedUpdate(Map* layer)
{
    map = layer;
}

void ZelPlayerLiquid::Deactivate()
{
    body->SetActive(false);
    Stop();
}

void ZelPlayerLiquid::Stop()
{
    body->GetComponent<Transform>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
}

void ZelPlayerLiquid::Grab(GameObject* object)
{
    heldObject = object;
}
