/*
 * Turns a transform's pixel position and size into GL units through a shared pixel scale matrix
 * and combines translation, rotation and scale into its model matrix. It also keeps the list of
 * riders and draws the transform's inspector fields. InitTransformStatics must set the statics
 * before any Update, since every conversion reads pixelScaleMatrix.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameEngine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathTables.h"
#include <algorithm>
#include <imgui.h>

namespace KestrelEngine
{
float Transform::aspectRatio = 0.0f;
Mat4 Transform::pixelScaleMatrix;

namespace
{
// The first three rows of m applied to (v, 1).
Vec3 ApplyToPoint(const Mat4& m, const Vec3& v)
{
    // Entries 3, 7 and 11 of m act as the translation added to the point.
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
            m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]};
}
} // namespace

void InitTransformStatics()
{
    const GameEngine* engine = GameEngine::GetInstance();
    InitTransformStatics(engine->width, engine->height);
}

void InitTransformStatics(int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Transform::aspectRatio = w / h;
    Mat4 scale;
    // Dividing the aspect ratio by the width gives 1/height, so both axes share one unit. In an
    // 800 by 600 window, scale[0] = (800/600)/800 = 1/600 and scale[5] = 1/600, so 300 px becomes
    // half a GL unit.
    scale[0] = Transform::aspectRatio / w;
    scale[5] = 1.0f / h;
    scale[10] = 1.0f;
    scale[15] = 1.0f;
    Transform::pixelScaleMatrix = scale;
}

Mat4 GetPixelScaleMatrix()
{
    return Transform::pixelScaleMatrix;
}

Transform::Transform()
{
    Camera::GetInstance();
}

void Transform::Update()
{
    const Mat4& p = pixelScaleMatrix;
    // Position and scale both go through the pixel matrix. x and y become GL units, while z is
    // multiplied by 1 and stays as given.
    const Vec3 placed = ApplyToPoint(p, position);
    translationMatrix = Mat4::Translation(placed.x, placed.y, placed.z);
    rotationMatrix = Mat4::RotationZ(rotation * kDegreesToRadians);
    const Vec3 size = ApplyToPoint(p, scale);
    scaleMatrix = Mat4();
    scaleMatrix[0] = size.x;
    scaleMatrix[5] = size.y;
    scaleMatrix[10] = size.z;
    scaleMatrix[15] = 1.0f;
    model = translationMatrix;
    model *= rotationMatrix;
    model *= scaleMatrix;
}

void Transform::AddChild(Transform* rider)
{
    // A rider already in the list is not added again, so it is carried only once.
    if (std::find(riders.begin(), riders.end(), rider) == riders.end())
    {
        riders.push_back(rider);
    }
}

void Transform::RemoveChild(Transform* rider)
{
    auto found = std::find(riders.begin(), riders.end(), rider);
    if (found != riders.end())
    {
        riders.erase(found);
    }
}

namespace
{
const ImVec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const ImVec4 kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const ImVec4 kCyan(0.0f, 1.0f, 1.0f, 1.0f);

// One labelled drag field in the current column, then on to the next column. The next column starts
// a line lower so its field lines up with the first one, which sits under the row's title.
void DragField(const char* label, const ImVec4& colour, const char* id, float* value, float speed,
               bool lineDown)
{
    ImGui::TextColored(colour, "%s", label);
    ImGui::SameLine(25.0f);
    ImGui::PushItemWidth(70.0f);
    ImGui::DragFloat(id, value, speed, 0.0f, 0.0f, "%.3f");
    ImGui::PopItemWidth();
    ImGui::NextColumn();
    if (lineDown)
    {
        ImGui::NewLine();
    }
}
} // namespace

bool Transform::Inspect(GameObject* /*object*/)
{
    // This is popped after the tree node whether or not the node opened, so the style stack stays
    // balanced.
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Transform", ImGuiTreeNodeFlags_DefaultOpen))
    {
        // There are three columns, and each DragField moves on to the next one. A row of three
        // fields therefore ends back in the first column, ready for the next title.
        ImGui::Columns(3, "Transform", true);
        ImGui::Separator();

        ImGui::Text("Position");
        DragField("X: ", kGreen, "###px1", &position.x, 1.0f, true);
        DragField("Y: ", kGreen, "###py1", &position.y, 1.0f, true);
        DragField("Z: ", kGreen, "###pz1", &position.z, 0.1f, false);

        ImGui::Text("Scale");
        DragField("X: ", kBlue, "###sx1", &scale.x, 1.0f, true);
        DragField("Y: ", kBlue, "###sy1", &scale.y, 1.0f, true);
        // Scale has no z field, so this skips the empty third column.
        ImGui::NextColumn();

        ImGui::Text("Velocity");
        DragField("X: ", kBlue, "###vx1", &velocity.x, 1.0f, true);
        DragField("Y: ", kBlue, "###vy1", &velocity.y, 1.0f, true);
        DragField("Z: ", kGreen, "###vz1", &velocity.z, 0.1f, false);

        ImGui::Text("Rotation");
        DragField("   ", kCyan, "###rx1", &rotation, 1.0f, false);

        ImGui::Columns(1);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return true;
}
} // namespace KestrelEngine
