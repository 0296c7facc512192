#pragma once
#include <string>

namespace KestrelEngine
{
class GameObject;
class SpriteAnim;
class SpritesHandler;
} // namespace KestrelEngine

// Sprite-sheet set-ups shared by the player and its forms.
namespace PlayerSheets
{
// The arguments of SpriteAnim::SetAnimation; -1 means not given.
struct Setup
{
    int frames = 1;
    int variants = 1;
    float secondsPerFrame = 0.0f;
    bool loop = false;
    int variantsPerAnimation = -1;
    int framesOverride = -1;
};

// A world-space quad showing a sheet from the game texture folder (none for an empty name), animated by
// a SpriteAnim on its own Mesh. Active, at the origin, default scale.
KestrelEngine::GameObject* MakeSheetObject(const std::string& textureFile, const Setup& setup);
// Adds and sets up one named animation of a body.
KestrelEngine::SpriteAnim* AddAnimation(KestrelEngine::SpritesHandler& handler, const std::string& name,
                                        const std::string& textureFile, const Setup& setup);
// Mirrors the sprite; the Mesh uploads its new corners on its next draw.
void SetFlip(KestrelEngine::SpriteAnim* anim, bool left);
// The object's own SpriteAnim has played its current row out.
bool SheetFinished(const KestrelEngine::GameObject* object);
// Rewinds the object's own SpriteAnim.
void RewindSheet(KestrelEngine::GameObject* object);
} // namespace PlayerSheets
