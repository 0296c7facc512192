#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace KestrelEngine
{
class GameObject;
class Mesh;
class SpriteAnim;

// A set of named animations, one shown at a time. Each name has its own Mesh (sheet, quad, shaders)
// and SpriteAnim, both made through and owned by the factory. Only the current one advances and draws.
class SpritesHandler : public Component, public ISerializable
{
public:
    // Follows its owner from the moment it is attached.
    void Init() override;
    // Copies the owner's model matrix into the current Mesh and advances the current animation.
    void Update() override;
    void Draw() override;
    // "Animation Manager" panel.
    bool Inspect(GameObject* object) override;

    // The new entry becomes current; configure it through GetAnimation(name)->SetAnimation(...).
    // Re-adding a name replaces the entry (the old pair stays with the factory).
    void AddAnimation(std::string name, std::string texturePath, uint32_t filter, std::string vertexPath,
                      std::string fragmentPath);
    // Switches without rewinding: the animation goes on from where it stood. An unknown name keeps
    // the current animation.
    void Play(const std::string& name);
    // Null for a name that was never added.
    SpriteAnim* GetAnimation(const std::string& name);
    // Rewinds every animation; the current entry and the paused flags stay.
    void ResetAnimations();

    std::map<std::string, std::pair<Mesh*, SpriteAnim*>> animations;
    GameObject* followedObject = nullptr;
    Mesh* currentMesh = nullptr;
    SpriteAnim* currentAnimation = nullptr;
    // Compared by game code with animation names to know what is playing.
    std::string currentName;

private:
    // Logs an unknown name the first time it is asked for.
    void NoteUnknown(const std::string& name, const char* operation);
    std::set<std::string> reportedNames;
};
} // namespace KestrelEngine
