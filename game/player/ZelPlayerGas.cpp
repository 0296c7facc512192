#include "game/player/ZelPlayerGas.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayer.h"

using namespace KestrelEngine;

ZelPlayerGas::ZelPlayerGas(Map* layer, ZelPlayer* owner) : player(owner)
{
    map = layer;
    body = Factory::GetInstance()->Create<GameObject>();
    body->objectName = "PlayerGas";
    body->AddComponent<RigidBody>();
    body->SetScale(100.0f, 100.0f, 1.0f);
    Exit();
}

void ZelPlayerGas::Enter()
{
    facingLeft = player->facingLeft;
    Activate();
}

void ZelPlayerGas::Exit()
{
    player->facingLeft = facingLeft;
    body->SetActive(false);
}

void ZelPlayerGas::Reset()
{
    RigidBody* rigid = body->GetComponent<RigidBody>();
    rigid->width = 40.0f;
    rigid->height = 40.0f;
}

void ZelPlayerGas::Update(Map* layer)
{
    map = layer;
}

void ZelPlayerGas::FixedUpdate(Map* layer)
{
    map = layer;
}

void ZelPlayerGas::Deactivate()
{
    body->SetActive(false);
    Stop();
}

void ZelPlayerGas::Stop()
{
    body->GetComponent<Transform>()->velocity = Vec3(0.0f, 0.0f, 0.0f);
}

void ZelPlayerGas::Grab(GameObject* object)
{
    heldObject = object;
}
