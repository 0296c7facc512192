/*
 * A rectangular collider component whose edges come from its own transform's position, its width
 * and its height. Update makes a linked box follow its owner's transform, shifted by the offsets,
 * while SetBounds places a driven box from outside. Every edge computation bumps the shared
 * edgeRevision that the body grid compares. When it exists, the debug quad copies the transform's
 * matrix. Deserialize reads the size and offsets, and Inspect edits them through ImGui.
 */
#include "engine/physics/BoundingBox.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/RigidBody.h"
#include <imgui.h>

namespace KestrelEngine
{
bool debugDraw = false;
uint64_t BoundingBox::edgeRevision = 0;

BoundingBox::BoundingBox(bool withDebugQuad)
{
    Factory* factory = Factory::GetInstance();
    if (withDebugQuad)
    {
        debugMesh = factory->Create<Mesh>();
        debugMesh->LoadShaders(EnginePath(EngineKey::WorldVertexShader),
                               EnginePath(EngineKey::FragmentShader));
        debugMesh->SetTexture(EnginePath(EngineKey::TextureFolder) + "BoundingBoxWhite.png", kGlLinear);
        debugMesh->BuildQuad();
        debugMesh->SetColor(Vec3(0.0f, 1.0f, 0.0f), 1.0f);
    }
    // Not an entity, so the factory keeps it.
    transform = factory->Create<Transform>();
    // The constructor does not compute edges: they stay at 0 until the first Update or SetBounds.
    RefreshMatrix();
    name = "BoundingBox";
}

void BoundingBox::Update()
{
    // Visibility is reset every update from the global flag.
    hidden = !debugDraw;
    if (ownerTransform != nullptr)
    {
        // The offsets apply only on x and y; z is copied from the owner.
        transform->position = Vec3(ownerTransform->position.x + offsetX, ownerTransform->position.y + offsetY,
                                   ownerTransform->position.z);
        // Scaling the quad by the box size makes the debug quad match the collider.
        transform->scale = Vec3(width, height, 0.0f);
    }
    RefreshMatrix();
    // The edges are recomputed on every update, even when the owner did not move.
    ComputeEdges();
}

void BoundingBox::Draw()
{
    if (debugMesh != nullptr)
    {
        debugMesh->Draw();
    }
}

void BoundingBox::SetBounds(const Vec3& position, float w, float h)
{
    // The offsets are added here too, so callers pass the owner's position and not the box centre.
    transform->position = Vec3(position.x + offsetX, position.y + offsetY, position.z);
    // For example, SetBounds(p, 0, 32) keeps the stored width and sets the height to 32.
    if (w > 0.0f)
    {
        width = w;
    }
    if (h > 0.0f)
    {
        height = h;
    }
    transform->scale = Vec3(width, height, 0.0f);
    ComputeEdges();
}

bool BoundingBox::ContainsPoint(const Vec3& point, const BoundingBox& box)
{
    if (!box.enabled)
    {
        return false;
    }
    // The comparisons are strict: a point on an edge is outside.
    return box.left < point.x && point.x < box.right && box.bottom < point.y && point.y < box.top;
}

void BoundingBox::Deserialize(Serializer& serializer)
{
    // Starting from the current size, a missing or non-positive field leaves it unchanged.
    float w = width;
    float h = height;
    RecordReader record(serializer, "\"BoundingBox\" record");
    if (record.Float("width", w) && w > 0.0f)
    {
        width = w;
    }
    if (record.Float("height", h) && h > 0.0f)
    {
        height = h;
    }
    // The offsets accept any value, negative included.
    record.Float("offsetX", offsetX);
    record.Float("offsetY", offsetY);
    record.ReportShort();
    // Only the scale follows; the edges wait for the next Update or SetBounds.
    transform->scale = Vec3(width, height, 0.0f);
}

void BoundingBox::Serialize(Serializer& /*serializer*/) {}

const Vec3& BoundingBox::Centre() const
{
    return transform->position;
}

void BoundingBox::ComputeEdges()
{
    // The revision rises even when the edges come out unchanged, so any update pass makes the body
    // grid rebuild at its next Refresh.
    ++edgeRevision;
    const Vec3& centre = transform->position;
    // With the centre at x 100 and width 32, the left edge is 84 and the right edge is 116.
    right = centre.x + width / 2.0f;
    left = centre.x - width / 2.0f;
    top = centre.y + height / 2.0f;
    bottom = centre.y - height / 2.0f;
}

void BoundingBox::RefreshMatrix()
{
    transform->Update();
    if (debugMesh != nullptr)
    {
        debugMesh->modelMatrix = transform->model;
    }
}

namespace
{
const ImVec4 kLabelGreen(0.0f, 1.0f, 0.0f, 1.0f);

void DragRow(const char* label, float sameLine, const char* id, float* value)
{
    ImGui::TextColored(kLabelGreen, "%s", label);
    ImGui::SameLine(sameLine);
    ImGui::PushItemWidth(70.0f);
    // Minimum and maximum are both 0, which ImGui treats as unclamped, so a negative size can be
    // dragged in.
    ImGui::DragFloat(id, value, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::PopItemWidth();
}
} // namespace

bool BoundingBox::Inspect(GameObject* object)
{
    // With a body the body owns the size and drives the box through SetBounds.
    RigidBody* body = object != nullptr ? object->GetComponent<RigidBody>() : nullptr;
    // With a body present, the drag edits the body's size, which reaches the box only when the
    // body calls SetBounds.
    float* editedWidth = body != nullptr ? &body->width : &width;
    float* editedHeight = body != nullptr ? &body->height : &height;

    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("BoundingBox", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Columns(2, "BoundingBox", true);
        ImGui::Separator();
        ImGui::Text("Collider");
        DragRow("Width: ", 55.0f, "###px1", editedWidth);
        ImGui::NextColumn();
        ImGui::NewLine();
        DragRow("Height: ", 60.0f, "###px2", editedHeight);
        ImGui::NextColumn();
        ImGui::NewLine();
        DragRow("OffsetX: ", 60.0f, "###px3", &offsetX);
        ImGui::NextColumn();
        ImGui::NewLine();
        DragRow("OffsetY: ", 60.0f, "###px4", &offsetY);
        ImGui::NextColumn();
        ImGui::NewLine();
        ImGui::Columns(1);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    // The method always returns true.
    return true;
}
} // namespace KestrelEngine
