#include "game/player/ZelPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/player/ZelPlayerGas.h"
#include "game/player/ZelPlayerLiquid.h"
#include "game/player/ZelPlayerSolid.h"

using namespace KestrelEngine;

ZelPlayer::ZelPlayer()
{
    refillTimer = Timer::GetInstance()->AddTimer(0.0005f);
    drainTimer = Timer::GetInstance()->AddTimer(0.001f);
}

ZelPlayer::~ZelPlayer() = default;

void ZelPlayer::SetBody(GameObject* object)
{
    body = object;
    bodyRigidBody = object != nullptr ? object->GetComponent<RigidBody>() : nullptr;
}

void ZelPlayer::Build()
{
    forms[PlayerForm::Solid] = ZelPlayerAttrib(new ZelPlayerSolid(nullptr, this));
    forms[PlayerForm::Liquid] = ZelPlayerAttrib(new ZelPlayerLiquid(nullptr, this));
    forms[PlayerForm::Gas] = ZelPlayerAttrib(new ZelPlayerGas(nullptr, this));
    SetBody(forms[PlayerForm::Solid].GetObject());
    spitFadeTime = spitFadeDuration;
    spitRestTime = spitRestDuration;
}

void ZelPlayer::Update(Map* layer)
{
    map = layer;
}

void ZelPlayer::ChangeState(int index, bool /*force*/, bool* /*blocked*/)
{
    if (index == formIndex || index < 0 || index >= PlayerForm::Count)
    {
        return;
    }
    const Vec3 position = body->GetComponent<Transform>()->position;
    CurrentForm().Stop();
    CurrentForm().Exit();
    formIndex = index;
    GameObject* next = CurrentForm().GetObject();
    next->GetComponent<Transform>()->position = position;
    CurrentForm().Enter();
    SetBody(next);
}

void ZelPlayer::Kill() {}

void ZelPlayer::Spawn(Map* layer)
{
    map = layer;
    for (const ZelPlayerAttrib& form : forms)
    {
        form.Reset();
    }
    if (formIndex == PlayerForm::Solid)
    {
        formIndex = PlayerForm::Liquid;
    }
    ChangeState(PlayerForm::Solid, true, nullptr);
}

void ZelPlayer::Teleport(const Vec3& position)
{
    for (const ZelPlayerAttrib& form : forms)
    {
        if (GameObject* object = form.GetObject())
        {
            object->GetComponent<Transform>()->position = position;
        }
    }
    gasMeter = gasMeterMax;
}

void ZelPlayer::ShowPrompt(int /*index*/) {}

void ZelPlayer::PlacePrompt() {}

bool ZelPlayer::IsOverSpitPieces(const GameObject* /*object*/) const
{
    return false;
}

void ZelPlayer::MeasureSpitPieces() {}

void ZelPlayer::UpdateSpitPieces() {}
