/*
 * Runs the debug inspector. Each frame ShowInspectors drops a selection that is no longer in the
 * object list. A left click outside any GUI window then picks the smallest active object under the
 * mouse at the camera's resting depth. Finally it lists the objects and runs the chosen one's
 * component panels. Picking turns mouse pixels into world units through the camera projection and
 * tests the collider box, or the scaled quad when there is none.
 */
#include "editor/ZelLevelEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoundingBox.h"
#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <string>

using namespace KestrelEngine;

namespace
{
// The camera rests this far in front of the depth it looks at.
constexpr float kCameraRest = 1.2f;
// Objects further than this from that depth are not drawn at rest, so they cannot be clicked.
constexpr float kPickDepth = 0.5f;
constexpr float kListHeight = 160.0f;
// The transparent window look of the editor leaves panels unreadable over a busy level.
constexpr float kWindowAlpha = 0.85f;

struct Rect
{
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    // Strict comparisons: a point exactly on an edge is outside.
    bool Holds(float x, float y) const { return left < x && x < right && bottom < y && y < top; }
    float Area() const { return (right - left) * (top - bottom); }
};

// The collider when there is one, else the drawn quad.
Rect Outline(const GameObject& object, const Transform& transform)
{
    const BoundingBox* box = object.GetComponent<BoundingBox>();
    if (box != nullptr && box->enabled)
    {
        return {box->left, box->right, box->bottom, box->top};
    }
    // fabs keeps a mirrored, negative scale from giving an inverted rectangle.
    const float halfWidth = std::fabs(transform.scale.x) * 0.5f;
    const float halfHeight = std::fabs(transform.scale.y) * 0.5f;
    return {transform.position.x - halfWidth, transform.position.x + halfWidth,
            transform.position.y - halfHeight, transform.position.y + halfHeight};
}

std::string ListLabel(const GameObject& object, std::size_t index)
{
    // Only the text after "###" forms the ImGui id, so the index keeps rows with equal names
    // apart, and toggling " (inactive)" does not change a row's id.
    const std::string& name = object.archetypeName.empty() ? object.objectName : object.archetypeName;
    return name + (object.active ? "" : " (inactive)") + "###object" + std::to_string(index);
}
} // namespace

ZelLevelEditor::ZelLevelEditor() : timerId(Timer::GetInstance()->AddTimer(0.2f))
{
    // ImGui::GetStyle needs a context; without one the style is left as it is.
    if (ImGui::GetCurrentContext() == nullptr)
    {
        return;
    }
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 5.0f;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
    style.Colors[ImGuiCol_ChildBg] = ImVec4(0.0f, 0.0f, 0.0f, 255.0f);
}

void ZelLevelEditor::CreateIfMissing()
{
    if (!Exists())
    {
        GetInstance();
    }
}

bool ZelLevelEditor::InspectComponents(GameObject& object)
{
    for (std::size_t k = 0; k < object.components.size(); ++k)
    {
        if (!object.components[k]->Inspect(&object))
        {
            return false;
        }
    }
    return true;
}

GameObject* ZelLevelEditor::ObjectAt(const std::vector<GameObject*>& objects, const Vec3& mouse,
                                     const Vec3& cameraPosition)
{
    // Example: camera at z 10 gives resting depth 8.8; an object there is 1.2 away, and with focal
    // 600 one pixel is 2 * 1.2 / 600 = 0.004 units, so mouse x 250 lands 1 unit right of the
    // camera.
    const float restingDepth = cameraPosition.z - kCameraRest;
    // Pixels per unit at distance d are projection[5] / (2 d), for x as for y.
    const float focal = Camera::GetInstance()->projection[5];
    GameObject* best = nullptr;
    float bestArea = 0.0f;
    for (GameObject* object : objects)
    {
        const Transform* transform = object != nullptr ? object->GetComponent<Transform>() : nullptr;
        if (transform == nullptr || !object->active)
        {
            continue;
        }
        // A distance of zero or less puts the object at or behind the camera; skipping it also
        // keeps unitsPerPixel positive.
        const float distance = cameraPosition.z - transform->position.z;
        if (std::fabs(transform->position.z - restingDepth) > kPickDepth || distance <= 0.0f)
        {
            continue;
        }
        const float unitsPerPixel = 2.0f * distance / focal;
        const float x = cameraPosition.x + mouse.x * unitsPerPixel;
        const float y = cameraPosition.y + mouse.y * unitsPerPixel;
        const Rect rect = Outline(*object, *transform);
        // Strict < keeps the earlier object in the list when two areas are equal.
        if (rect.Holds(x, y) && (best == nullptr || rect.Area() < bestArea))
        {
            best = object;
            bestArea = rect.Area();
        }
    }
    return best;
}

void ZelLevelEditor::ListObjects(const std::vector<GameObject*>& objects)
{
    ImGui::Text("Objects (click one here or in the level)");
    ImGui::BeginChild("Objects", ImVec2(0.0f, kListHeight), true);
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        GameObject* object = objects[i];
        // A null entry is skipped but still uses up its index, so each row's id stays tied to its
        // list position.
        if (object != nullptr && ImGui::Selectable(ListLabel(*object, i).c_str(), object == selected))
        {
            selected = object;
        }
    }
    ImGui::EndChild();
}

void ZelLevelEditor::PickInWorld(const std::vector<GameObject*>& objects)
{
    // A click on a GUI window belongs to the window.
    if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::GetIO().WantCaptureMouse)
    {
        return;
    }
    GameObject* picked =
        ObjectAt(objects, InputSystem::GetInstance()->GetMousePosition(), Camera::GetInstance()->position);
    if (picked != nullptr)
    {
        selected = picked;
    }
}

void ZelLevelEditor::ShowInspectors(const std::vector<GameObject*>& objects)
{
    // The panels may only be drawn between the GUI manager's frame begin and end.
    if (!debugMode || ImGui::GetCurrentContext() == nullptr || !ImguiManager::Exists() ||
        !ImguiManager::GetInstance()->InFrame())
    {
        return;
    }
    // The selection is cleared before any use, so a pointer to an object from an earlier level is
    // never dereferenced.
    if (std::find(objects.begin(), objects.end(), selected) == objects.end())
    {
        selected = nullptr;
    }
    PickInWorld(objects);
    // FirstUseEver applies position and size only the first time, so a window the user moved stays
    // where they put it.
    ImGui::SetNextWindowPos(ImVec2(880.0f, 20.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380.0f, 640.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(kWindowAlpha);
    // Opening it leaves the keyboard to the game (F2 closes it again); a click in it takes the keyboard.
    if (ImGui::Begin("Inspector", nullptr, ImGuiWindowFlags_NoFocusOnAppearing))
    {
        ListObjects(objects);
        if (selected != nullptr)
        {
            ImGui::Separator();
            ImGui::Text("%s", selected->archetypeName.c_str());
            // The result is not needed here: a panel that removed its component only ends this
            // frame's walk.
            InspectComponents(*selected);
        }
    }
    ImGui::End();
}
