#pragma once
#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include <vector>

namespace KestrelEngine
{
// Places a game object in pixels and builds the model matrix its Mesh draws with. Also lists the
// transforms riding on this one, which the physics carries along.
class Transform : public Component
{
public:
    // Touches the camera, so the first transform made creates it.
    Transform();

    // Rebuilds translation, rotation, scale and model = translation x rotation x scale.
    void Update() override;
    bool Inspect(GameObject* object) override;

    // Appends a rider unless it is already listed.
    void AddChild(Transform* rider);
    // Removes a rider, keeping the order of the others; nothing when absent.
    void RemoveChild(Transform* rider);

    Mat4 translationMatrix;
    Mat4 rotationMatrix;
    Mat4 scaleMatrix;
    Vec3 position;
    Vec3 velocity;
    Vec3 scale;
    // Degrees about z.
    float rotation = 0.0f;
    Mat4 model = Mat4::Identity();
    // Not owned.
    std::vector<Transform*> riders;

    // Window width / height.
    static float aspectRatio;
    // Pixels to GL units: both axes divided by the window height.
    static Mat4 pixelScaleMatrix;
};

// Computes aspectRatio and pixelScaleMatrix from the engine's window size. Called once, right after
// the engine is made and before any transform exists.
void InitTransformStatics();
void InitTransformStatics(int width, int height);

Mat4 GetPixelScaleMatrix();
} // namespace KestrelEngine
