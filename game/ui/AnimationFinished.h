#pragma once

namespace KestrelEngine
{
class GameObject;
}

// An animation object has finished when it is active and the current row of its sprite animation is
// marked finished. False for a null object or one without an animation.
bool AnimationFinished(const KestrelEngine::GameObject* object);
