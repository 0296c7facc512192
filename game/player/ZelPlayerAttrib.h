/*
 * Type-erased owning handle for one player form. The constructor template wraps any form type T in
 * Model<T>, which implements the abstract Concept by forwarding each call to T's member of the
 * same name, and the handle keeps that model in a unique_ptr. A call on the handle runs through
 * Concept's virtual function to T's member, so T must have the members Model names and must
 * convert to ZelPlayerBase. The unique_ptr makes the handle movable but not copyable, and
 * destroying a handle, or assigning another one over it, deletes the form.
 */
#pragma once
#include <memory>

namespace KestrelEngine
{
class GameObject;
class Map;
} // namespace KestrelEngine
class ZelPlayerBase;

// Owning handle of one matter form. The player, the main game state, the interaction rules and the vents
// drive the current form through it without knowing which form it is. An empty handle does nothing.
class ZelPlayerAttrib
{
public:
    // Abstract interface each wrapped form is reached through, with one pure virtual per forwarded
    // call.
    class Concept
    {
    public:
        virtual ~Concept() = default;
        virtual KestrelEngine::GameObject* GetObject() = 0;
        virtual void Grab(KestrelEngine::GameObject* object) = 0;
        virtual void Release() = 0;
        virtual void Enter() = 0;
        virtual void Exit() = 0;
        virtual void Reset() = 0;
        virtual void Update(KestrelEngine::Map* layer) = 0;
        virtual void FixedUpdate(KestrelEngine::Map* layer) = 0;
        virtual void HandleInput() = 0;
        virtual void Deactivate() = 0;
        virtual void SyncAttachments() = 0;
        virtual void Stop() = 0;
        virtual ZelPlayerBase* Form() = 0;
    };

    // Binds Concept to a concrete form type at compile time. If T lacks a body member or any
    // method called below, it does not compile.
    template <typename T> class Model final : public Concept
    {
    public:
        // Takes ownership of held, and the destructor deletes it, so the same form must not be
        // given to a second handle.
        explicit Model(T* held) : form(held) {}
        ~Model() override { delete form; }
        // Copying is deleted so that two models never delete the same form.
        Model(const Model&) = delete;
        Model& operator=(const Model&) = delete;

        // Reads the form's public body member directly.
        KestrelEngine::GameObject* GetObject() override { return form->body; }
        void Grab(KestrelEngine::GameObject* object) override { form->Grab(object); }
        void Release() override { form->Release(); }
        void Enter() override { form->Enter(); }
        void Exit() override { form->Exit(); }
        void Reset() override { form->Reset(); }
        void Update(KestrelEngine::Map* layer) override { form->Update(layer); }
        void FixedUpdate(KestrelEngine::Map* layer) override { form->FixedUpdate(layer); }
        void HandleInput() override { form->HandleInput(); }
        void Deactivate() override { form->Deactivate(); }
        void SyncAttachments() override { form->SyncAttachments(); }
        void Stop() override { form->Stop(); }
        // Converts T* to ZelPlayerBase*, which requires T to derive from it.
        ZelPlayerBase* Form() override { return form; }

    private:
        T* form;
    };

    // A default handle is empty: operator bool is false and every call does nothing.
    ZelPlayerAttrib() = default;
    // Takes the form.
    template <typename T> explicit ZelPlayerAttrib(T* form) : model(std::make_unique<Model<T>>(form)) {}

    // True only while a form is held, so callers can test a slot before using it.
    explicit operator bool() const { return model != nullptr; }

    KestrelEngine::GameObject* GetObject() const;
    void Grab(KestrelEngine::GameObject* object) const;
    void Release() const;
    void Enter() const;
    void Exit() const;
    void Reset() const;
    void Update(KestrelEngine::Map* layer) const;
    void FixedUpdate(KestrelEngine::Map* layer) const;
    void HandleInput() const;
    void Deactivate() const;
    void SyncAttachments() const;
    void Stop() const;
    // The form itself, or null for an empty handle.
    ZelPlayerBase* Form() const;

private:
    // Sole owner of the model and, through it, of the form.
    std::unique_ptr<Concept> model;
};
