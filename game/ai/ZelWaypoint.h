#pragma once
#include "engine/core/ISerializable.h"
#include "engine/math/Vec3.h"

// One point of a patrol route, read as x, y, z.
class ZelWaypoint : public KestrelEngine::ISerializable
{
public:
    void Deserialize(KestrelEngine::Serializer& serializer) override;

    KestrelEngine::Vec3 position;
};
