/*
 * Keeps a checkpoint's two looks and its respawn offset, and draws its inspector panel.
 * Deserialize reads the record and registers an unlit and a lit animation. Reset returns it to
 * unlit, and Reach switches it to lit and plays the sound once per reset cycle. RespawnPoint adds
 * the offset to the owner's position, and the panel edits the texture words and the offset in
 * place.
 */
#include "game/objects/ZelCheckptLogic.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "game/audio/ZelSoundManager.h"
#include "game/objects/PanelParts.h"
#include <imgui.h>

using namespace KestrelEngine;

namespace
{
constexpr const char* kLit = "Activated";
constexpr const char* kUnlit = "Deactivated";
const ImVec4 kLabelGreen(0.0f, 1.0f, 0.0f, 1.0f);

void AddLook(SpritesHandler& sprites, const char* animation, const std::string& texture)
{
    // The texture word names a file under the game's texture folder, drawn with linear filtering
    // and the engine's world vertex and fragment shaders.
    sprites.AddAnimation(animation, GamePath(GameKey::TextureFolder) + texture, kGlLinear,
                         EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader));
    sprites.GetAnimation(animation)->SetAnimation(1, 1, 0.0f, true, -1, -1);
}

// Edits a name through a bounded buffer; the name changes only when the field was edited.
void NameField(const char* label, const char* id, std::string& value)
{
    std::array<char, ZelCheckptLogic::kNameCapacity> buffer{};
    // The zeroed buffer, with at most 49 characters copied, stays terminated. A 60-character name
    // shows its first 49, and an edit stores only what the field holds.
    value.copy(buffer.data(), buffer.size() - 1);
    ImGui::TextColored(kLabelGreen, "%s", label);
    ImGui::SameLine(105.0f);
    ImGui::SetNextItemWidth(170.0f);
    if (ImGui::InputText(id, buffer.data(), buffer.size()))
    {
        value = buffer.data();
    }
}

void OffsetField(const char* label, const char* id, float* value)
{
    ImGui::TextColored(kLabelGreen, "%s", label);
    ImGui::SameLine(25.0f);
    ImGui::SetNextItemWidth(70.0f);
    // Equal bounds of zero leave the drag unclamped, moving one unit per pixel of mouse movement.
    ImGui::DragFloat(id, value, 1.0f, 0.0f, 0.0f, "%.3f");
}
} // namespace

void ZelCheckptLogic::Deserialize(Serializer& serializer)
{
    serializer.ReadWord(textures[0]);
    serializer.ReadWord(textures[1]);
    serializer.ReadFloat(offset.x);
    serializer.ReadFloat(offset.y);
    SpritesHandler* sprites = owner->AddComponent<SpritesHandler>();
    AddLook(*sprites, kLit, textures[1]);
    AddLook(*sprites, kUnlit, textures[0]);
}

void ZelCheckptLogic::Serialize(Serializer& /*serializer*/)
{
    // The serialiser has no writer: the record would be both textures and the offset.
}

void ZelCheckptLogic::Reset()
{
    if (SpritesHandler* sprites = owner->GetComponent<SpritesHandler>())
    {
        sprites->Play(kUnlit);
    }
    reached = false;
}

Vec3 ZelCheckptLogic::RespawnPoint() const
{
    const Vec3& at = owner->GetComponent<Transform>()->position;
    // Example: an owner at (100, 50, 2) with offset (10, -5) gives (110, 45, 2).
    return Vec3(at.x + offset.x, at.y + offset.y, at.z);
}

void ZelCheckptLogic::Reach()
{
    SpritesHandler* sprites = owner->GetComponent<SpritesHandler>();
    if (sprites != nullptr)
    {
        // Play runs on every touch, repeat ones included. Only a first touch also refreshes the
        // sprite set at once and plays the sound.
        sprites->Play(kLit);
    }
    if (reached)
    {
        return;
    }
    if (sprites != nullptr)
    {
        sprites->Update();
    }
    ZelSoundManager::GetInstance()->Play("CheckPoint");
    reached = true;
}

bool ZelCheckptLogic::Inspect(GameObject* object)
{
    // A null object means the panel edits this component's own owner.
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Checkpoint", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Separator();
        InspectNames();
        InspectOffset();
        // Removal deletes this component: nothing below may touch its members.
        kept = !PanelParts::RemoveButton<ZelCheckptLogic>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}

void ZelCheckptLogic::InspectNames()
{
    NameField("Deactive tex: ", "###t1", textures[0]);
    NameField("Active tex: ", "###t2", textures[1]);
}

void ZelCheckptLogic::InspectOffset()
{
    ImGui::Text("Offset: ");
    OffsetField("X: ", "###x", &offset.x);
    OffsetField("Y: ", "###y", &offset.y);
}
