/*
 * Forwards each call on a form handle to the model it owns, so callers can drive whichever form it
 * holds. Every method checks for an empty handle first and then does nothing, or returns null
 * where it returns a pointer.
 */
#include "game/player/ZelPlayerAttrib.h"

// This is the form's own body object, not a separate one, so an empty handle gives null here.
KestrelEngine::GameObject* ZelPlayerAttrib::GetObject() const
{
    return model != nullptr ? model->GetObject() : nullptr;
}

void ZelPlayerAttrib::Grab(KestrelEngine::GameObject* object) const
{
    if (model != nullptr)
    {
        model->Grab(object);
    }
}

void ZelPlayerAttrib::Release() const
{
    if (model != nullptr)
    {
        model->Release();
    }
}

void ZelPlayerAttrib::Enter() const
{
    if (model != nullptr)
    {
        model->Enter();
    }
}

void ZelPlayerAttrib::Exit() const
{
    if (model != nullptr)
    {
        model->Exit();
    }
}

void ZelPlayerAttrib::Reset() const
{
    if (model != nullptr)
    {
        model->Reset();
    }
}

// The layer is passed on unchanged; ZelPlayerGas, for one, stores it as its map.
void ZelPlayerAttrib::Update(KestrelEngine::Map* layer) const
{
    if (model != nullptr)
    {
        model->Update(layer);
    }
}

void ZelPlayerAttrib::FixedUpdate(KestrelEngine::Map* layer) const
{
    if (model != nullptr)
    {
        model->FixedUpdate(layer);
    }
}

void ZelPlayerAttrib::HandleInput() const
{
    if (model != nullptr)
    {
        model->HandleInput();
    }
}

void ZelPlayerAttrib::Deactivate() const
{
    if (model != nullptr)
    {
        model->Deactivate();
    }
}

void ZelPlayerAttrib::SyncAttachments() const
{
    if (model != nullptr)
    {
        model->SyncAttachments();
    }
}

void ZelPlayerAttrib::Stop() const
{
    if (model != nullptr)
    {
        model->Stop();
    }
}

// The pointer is still owned by the model, so it lives only as long as this handle.
ZelPlayerBase* ZelPlayerAttrib::Form() const
{
    return model != nullptr ? model->Form() : nullptr;
}
