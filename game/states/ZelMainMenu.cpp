#include "game/states/ZelMainMenu.h"
#include "editor/MapEditor.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/audio/ZelSoundManager.h"
#include "game/states/ZelGameLogic.h"

using KestrelEngine::FadeSystem;

namespace
{
constexpr float kScreenZ = -1.2f;
constexpr const char* kMusic = "MenuBGMnew";
// The sheet is 8 x 8 cells played as one loop from the top row down.
constexpr int kSheetCells = 8;
constexpr float kSecondsPerFrame = 0.1f;
constexpr float kFadeSpeed = 2.0f;
} // namespace

ZelMainMenu::ZelMainMenu()
{
    name = "Zel main menu state";
}

void ZelMainMenu::Load()
{
    const KestrelEngine::GameEngine* engine = KestrelEngine::GameEngine::GetInstance();
    menuObject = KestrelEngine::Factory::GetInstance()->CreateWithShader(
        KestrelEngine::EnginePath(KestrelEngine::EngineKey::ScreenVertexShader));
    auto* mesh = menuObject->GetComponent<KestrelEngine::Mesh>();
    auto* anim = menuObject->AddComponent<KestrelEngine::SpriteAnim>();
    anim->linkedMesh = mesh;
    mesh->BuildQuad();
    menuObject->SetScale(static_cast<float>(engine->width), static_cast<float>(engine->height), 1.0f);
    menuObject->SetPosition(0.0f, 0.0f, kScreenZ);
    menuObject->RefreshTransform();
    mesh->SetTexture(KestrelEngine::GamePath(KestrelEngine::GameKey::TextureFolder) + "MainMenu.png",
                     KestrelEngine::kGlNearest);
    anim->SetAnimation(kSheetCells, kSheetCells, kSecondsPerFrame, true, kSheetCells);
}

void ZelMainMenu::Init()
{
    menuObject->SetActive(true);
    ZelSoundManager::GetInstance()->Play(kMusic, true);
    KestrelEngine::EntityManager::GetInstance()->SortByDepth();
}

void ZelMainMenu::Free()
{
    menuObject->active = false;
    ZelSoundManager::GetInstance()->Stop(kMusic);
}

void ZelMainMenu::Update()
{
    FadeSystem* fades = FadeSystem::GetInstance();
    KestrelEngine::InputSystem* input = KestrelEngine::InputSystem::GetInstance();
    // E also sets the any-key flag: it is read first and leaves no fade behind that would replace the
    // editor with the game once the screen is black. A fade already on its way to the game keeps E out.
    if (fades->mode != FadeSystem::kFadingIn && input->IsKeyTriggered(kEditorKey))
    {
        KestrelEngine::GameStateManager::GetInstance()->ChangeState(MapEditor::GetInstance());
        return;
    }
    if (input->anyKeyDown && fades->mode == FadeSystem::kIdle)
    {
        fades->StartFade(ZelGameLogic::GetInstance(), 0, kFadeSpeed, FadeSystem::kFadingIn);
    }
}
