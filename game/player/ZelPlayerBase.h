#pragma once

namespace KestrelEngine
{
class GameObject;
class Map;
} // namespace KestrelEngine

// What the three matter forms have in common: their own body object, the object they hold, the layer
// they last saw and their horizontal rate. The player drives them only through ZelPlayerAttrib.
class ZelPlayerBase
{
public:
    ZelPlayerBase() = default;
    ZelPlayerBase(const ZelPlayerBase&) = delete;
    ZelPlayerBase& operator=(const ZelPlayerBase&) = delete;
    // The body belongs to the entity manager.
    virtual ~ZelPlayerBase() = default;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Reset() = 0;
    virtual void Update(KestrelEngine::Map* layer) = 0;
    virtual void FixedUpdate(KestrelEngine::Map* layer) = 0;
    virtual void HandleInput() = 0;
    virtual void Deactivate() = 0;
    virtual void SyncAttachments() = 0;
    virtual void Stop() = 0;
    virtual void Grab(KestrelEngine::GameObject* object) = 0;
    virtual void Release() = 0;

    // Rebuilds the body's matrices (and its box's) so it shows where it stands, then marks it active.
    void Activate();

    KestrelEngine::GameObject* body = nullptr;
    KestrelEngine::GameObject* heldObject = nullptr;
    KestrelEngine::Map* map = nullptr;
    // Walking speed of the Solid and the Liquid; horizontal acceleration of the Gas.
    float horizontalRate = 0.0f;
};
