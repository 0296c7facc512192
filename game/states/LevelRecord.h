#pragma once
#include <string>

namespace KestrelEngine
{
class Serializer;
class Transform;
} // namespace KestrelEngine

// One object record of a "LevelData_N" file: archetype name, position x y z, scale x y, rotation.
class LevelRecord
{
public:
    // Reads the archetype word; false at the end of the file (a bad stream or an empty word).
    bool ReadArchetype(KestrelEngine::Serializer& file);
    // Reads the six numbers, starting from the transform's own values so that a short record keeps
    // what it does not give. False when the record was cut short.
    bool ReadPlacement(KestrelEngine::Serializer& file, const KestrelEngine::Transform& current);
    // Position, scale (z 0) and rotation of the record, at rest.
    void WriteTo(KestrelEngine::Transform& transform) const;

    std::string archetype;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float rotation = 0.0f;
};
