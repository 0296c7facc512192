#pragma once
#include "engine/core/IObject.h"

// Speed and size of the shots of one projectile system.
struct ZelProjectileInfo : public KestrelEngine::IObject
{
    float speed = 0.0f;
    float size = 0.0f;
};
