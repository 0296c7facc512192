/*
 * Keeps a named set of Mesh and SpriteAnim pairs and switches which one is current. AddAnimation
 * builds a textured quad with shaders and an animator linked to it, and makes that pair current.
 * Play and GetAnimation look names up and log each unknown name only once. Each Update copies the
 * followed object's Transform model matrix into the current Mesh before advancing its animator,
 * and Draw draws only that Mesh.
 */
#include "engine/graphics/SpritesHandler.h"
#include "engine/core/DataWord.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include <imgui.h>

namespace KestrelEngine
{
void SpritesHandler::Init()
{
    // followedObject is public, so game code may point it at another object later.
    followedObject = owner;
}

void SpritesHandler::AddAnimation(std::string name, std::string texturePath, uint32_t filter,
                                  std::string vertexPath, std::string fragmentPath)
{
    Factory* factory = Factory::GetInstance();
    Mesh* mesh = factory->Create<Mesh>();
    mesh->SetTexture(std::move(texturePath), filter);
    // The quad supplies the four vertices that UpdateUV needs.
    mesh->BuildQuad();
    mesh->LoadShaders(std::move(vertexPath), std::move(fragmentPath));
    SpriteAnim* anim = factory->Create<SpriteAnim>();
    // The animator is linked but not configured, so it stays idle until SetAnimation is called on
    // it.
    anim->linkedMesh = mesh;
    animations[name] = {mesh, anim};
    currentMesh = mesh;
    currentAnimation = anim;
    // The name is moved only after it has been used as the map key above.
    currentName = std::move(name);
}

void SpritesHandler::NoteUnknown(const std::string& name, const char* operation)
{
    // insert().second is true only the first time a name is seen, across both operations.
    if (reportedNames.insert(name).second)
    {
        const std::string object = owner != nullptr ? owner->objectName : std::string("(no owner)");
        LogError(std::string("Animation set of \"") + object + "\": " + operation +
                 " of unknown animation \"" + EchoWord(name) + "\"");
    }
}

void SpritesHandler::Play(const std::string& name)
{
    const auto found = animations.find(name);
    if (found == animations.end())
    {
        NoteUnknown(name, "Play");
        return;
    }
    currentMesh = found->second.first;
    currentAnimation = found->second.second;
    // Playing an animation unpauses it but keeps its frame and row.
    currentAnimation->paused = false;
    currentName = name;
}

SpriteAnim* SpritesHandler::GetAnimation(const std::string& name)
{
    const auto found = animations.find(name);
    if (found == animations.end())
    {
        NoteUnknown(name, "GetAnimation");
        return nullptr;
    }
    return found->second.second;
}

void SpritesHandler::ResetAnimations()
{
    for (auto& [name, entry] : animations)
    {
        // Animators that were never configured ignore Reset.
        entry.second->Reset();
    }
}

void SpritesHandler::Update()
{
    if (currentMesh == nullptr || currentAnimation == nullptr)
    {
        return;
    }
    if (followedObject != nullptr)
    {
        if (const Transform* transform = followedObject->GetComponent<Transform>())
        {
            // Without a Transform the Mesh keeps its previous matrix.
            currentMesh->modelMatrix = transform->model;
        }
    }
    currentAnimation->Update();
}

void SpritesHandler::Draw()
{
    if (currentMesh != nullptr)
    {
        currentMesh->Draw();
    }
}

bool SpritesHandler::Inspect(GameObject* /*object*/)
{
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Animation Manager", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        ImGui::Columns(4, "Animation Manager", true);
        int n = 0;
        for (auto& [name, entry] : animations)
        {
            ImGui::TextColored(ImVec4(0.0f, 1.0f, 1.0f, 1.0f), "%s", name.c_str());
            // With four columns, four steps wrap back to the first column of the next row, so the
            // fields sit below the name.
            for (int step = 0; step < 4; ++step)
            {
                ImGui::NextColumn();
            }
            SpriteAnim* anim = entry.second;
            // n gives each animation's widgets distinct ids.
            anim->InspectFields(n++);
            if (anim != currentAnimation)
            {
                anim->Update(); // keeps the previews of the other animations moving
            }
        }
        ImGui::Columns(1);
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    // This panel has no remove button, so it always reports the component as kept.
    return true;
}
} // namespace KestrelEngine
