/*
 * Moves its owner around a closed list of waypoints and lets the editor change them. Init caches
 * the owner's Transform. Each Update sets that Transform's velocity toward the current waypoint at
 * the given speed, and once the position is within arrivalRadius it advances the index, wrapping
 * to the first. Deserialize reads a speed and appends the listed points. The inspector edits speed
 * and coordinates in place, deletes a point through a right-click menu, adds one from a popup
 * shared by all panels, and can remove the component itself.
 */
#include "engine/physics/WaypointLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include <cmath>
#include <imgui.h>
#include <string>

namespace KestrelEngine
{
namespace
{
const ImVec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// The "Add WayPoint" position, shared by every panel and kept between uses.
Vec3 adderPosition;

bool SamePoint(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

// Where a record came from, for error lines.
std::string RecordSource(Serializer& serializer, const GameObject* owner)
{
    // A text serializer names its file; otherwise the owner's archetype path is used, or an empty
    // string without an owner.
    if (auto* file = dynamic_cast<TextSerializer*>(&serializer))
    {
        return file->Path();
    }
    return owner != nullptr ? owner->archetypePath : std::string();
}

void LabelledDrag(const char* label, float offset, float width, const std::string& id, float* value,
                  float dragSpeed)
{
    ImGui::TextColored(kGreen, "%s", label);
    ImGui::SameLine(offset);
    ImGui::PushItemWidth(width);
    ImGui::DragFloat(id.c_str(), value, dragSpeed, 0.0f, 0.0f, "%.3f");
    ImGui::PopItemWidth();
}
} // namespace

void WaypointLogic::Init()
{
    // Update does nothing until Init has found a Transform.
    transform = owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
}

void WaypointLogic::Update()
{
    if (waypoints.empty() || transform == nullptr)
    {
        return;
    }
    // The inspector may have deleted waypoints from under the index.
    if (current < 0 || static_cast<std::size_t>(current) >= waypoints.size())
    {
        current = 0;
    }
    const Vec3 toWaypoint = waypoints[static_cast<std::size_t>(current)] - transform->position;
    const float distanceSquared = toWaypoint.LengthSquared();
    if (distanceSquared > arrivalRadius * arrivalRadius)
    {
        // The divisor exceeds arrivalRadius, so it is positive whenever the radius is
        // non-negative. With the waypoint (30, 40, 0) away and speed 100, the velocity is (60, 80,
        // 0); it is only set here, never integrated.
        transform->velocity = toWaypoint / std::sqrt(distanceSquared) * speed;
    }
    else
    {
        // On the arrival frame the velocity is left as it was. With 3 waypoints, the index runs 0,
        // 1, 2, 0.
        current = (current + 1) % static_cast<int>(waypoints.size());
    }
}

void WaypointLogic::Deserialize(Serializer& serializer)
{
    int count = 0;
    if (!serializer.ReadFloat(speed) || !serializer.ReadInt(count))
    {
        LogError("Archetype \"" + RecordSource(serializer, owner) + "\": \"Waypoint\" record ends early");
        return;
    }
    // Zero reads no points.
    if (count < 0)
    {
        LogError("Archetype \"" + RecordSource(serializer, owner) + "\": \"Waypoint\" count " +
                 std::to_string(count) + " refused");
        return;
    }
    // Grown one read at a time: the count alone never decides how much is allocated.
    for (int i = 0; i < count; ++i)
    {
        Vec3 point;
        if (!serializer.ReadFloat(point.x) || !serializer.ReadFloat(point.y) ||
            !serializer.ReadFloat(point.z))
        {
            // Points read before the shortage stay. A record always appends to any points already
            // held.
            LogError("Archetype \"" + RecordSource(serializer, owner) + "\": \"Waypoint\" count " +
                     std::to_string(count) + " but only " + std::to_string(i) + " waypoints follow");
            return;
        }
        waypoints.push_back(point);
    }
}

void WaypointLogic::Serialize(Serializer& /*serializer*/) {}

void WaypointLogic::InspectWaypoint(std::size_t index)
{
    // Labels and ids are one-based, so index 0 shows as "WayPoint 1" and each row's widget ids
    // stay distinct.
    const std::string k = std::to_string(index + 1);
    Vec3& point = waypoints[index];
    if (index == 0)
    {
        // Only the first row opens the three-column layout; Inspect closes it with Columns(1)
        // after the list.
        ImGui::Columns(3, "WP Transform", true);
    }
    ImGui::Separator();
    ImGui::Text("WayPoint %s", k.c_str());
    LabelledDrag("X: ", 25.0f, 70.0f, "###wpx" + k, &point.x, 1.0f);
    ImGui::NextColumn();
    ImGui::NewLine();
    LabelledDrag("Y: ", 25.0f, 70.0f, "###wpy" + k, &point.y, 1.0f);
    ImGui::NextColumn();
    ImGui::NewLine();
    LabelledDrag("Z: ", 25.0f, 40.0f, "###wpz" + k, &point.z, 0.1f);
    ImGui::NextColumn();
}

void WaypointLogic::InspectAdder()
{
    ImGui::Button("Add WayPoint");
    // Left-clicking the button just drawn opens this popup.
    if (ImGui::BeginPopupContextItem("WayPoint Adder", ImGuiPopupFlags_MouseButtonLeft))
    {
        ImGui::InputFloat3("Position X Y Z", &adderPosition.x, "%.3f");
        if (ImGui::Button("Add"))
        {
            // A copy is appended; adderPosition keeps its value for the next add.
            waypoints.push_back(adderPosition);
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

bool WaypointLogic::Inspect(GameObject* object)
{
    // The component's owner is used when the caller passes no object.
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Waypoint", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::TextColored(kGreen, "Speed: ");
        ImGui::SameLine(55.0f);
        ImGui::PushItemWidth(70.0f);
        ImGui::DragFloat("###speedwp", &speed, 1.0f, 0.0f, 0.0f, "%.3f");
        ImGui::PopItemWidth();

        // A deletion waits for the end of the list so the loop never walks a shrunken vector.
        bool deleting = false;
        Vec3 doomed;
        for (std::size_t i = 0; i < waypoints.size(); ++i)
        {
            InspectWaypoint(i);
            const std::string menu = "Waypoint context menu " + std::to_string(i + 2);
            // Each row's menu is attached to its last widget, the Z field, and opens on a
            // right-click.
            if (ImGui::BeginPopupContextItem(menu.c_str(), ImGuiPopupFlags_MouseButtonRight))
            {
                if (ImGui::Selectable("Delete WayPoint"))
                {
                    deleting = true;
                    doomed = waypoints[i];
                }
                ImGui::EndPopup();
            }
        }
        if (deleting)
        {
            // The point is found again by value: the first waypoint within 1e-5 on each axis is
            // erased. That is the chosen row unless an earlier row holds the same coordinates.
            for (auto it = waypoints.begin(); it != waypoints.end(); ++it)
            {
                if (SamePoint(*it, doomed))
                {
                    waypoints.erase(it);
                    break;
                }
            }
        }
        ImGui::Separator();
        ImGui::Columns(1);

        InspectAdder();

        ImGui::NewLine();
        ImGui::NewLine();
        ImGui::SameLine(100.0f);
        // Without a holder, the button does nothing.
        if (ImGui::Button("Remove Component") && holder != nullptr)
        {
            // This deletes the component: nothing below may touch its members.
            holder->RemoveComponent<WaypointLogic>();
            kept = false;
        }
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    // False tells the caller the component was removed.
    return kept;
}
} // namespace KestrelEngine
