#pragma once
#include "game/player/PlayerSheets.h"
#include <string>

namespace KestrelEngine
{
class GameObject;
}
class ZelEnemyAttachment;

// Sprite-sheet set-ups of the enemies; the sheets come from the game texture folder.
namespace EnemySheets
{
using Setup = PlayerSheets::Setup;

// An attack effect of the enemy: a 100 x 100 sheet quad in front of it, tied to it.
ZelEnemyAttachment* MakeEffect(KestrelEngine::GameObject* enemy, const std::string& textureFile,
                               const Setup& setup);
// Restarts the effect's animation, mirrored or not, and shows it at the position.
void ShowEffect(ZelEnemyAttachment* effect, float x, float y, float z, bool mirrored);
// Hides a shown effect whose animation has played out.
void HideWhenDone(ZelEnemyAttachment* effect);
} // namespace EnemySheets
