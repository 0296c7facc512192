#include "game/states/ZelGameLogic.h"
#include "editor/ZelLevelEditor.h"
#include "engine/graphics/GraphicsEngine.h"

ZelGameLogic::ZelGameLogic()
{
    name = "Zel game logic state";
}

void ZelGameLogic::Init()
{
    KestrelEngine::GraphicsEngine::GetInstance()->clearColour = {0.0f, 0.0f, 0.0f};
}

void ZelGameLogic::CreateEditor()
{
    ZelLevelEditor::CreateIfMissing();
}
