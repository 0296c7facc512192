/*
 * Runs the main game state: setting up, playing and leaving the levels. Load builds the one
 * player, registers the component names and the body hooks, loads level 0 and builds the level-0
 * menu. Init then puts the player on the current level's collision layer at depth 0, sets the
 * camera over it and shows the menu only on level 0. Each frame, Update moves the camera, updates
 * the player against currentLayer, hands death, win and keys to ZelGameKeys and refreshes the
 * interface; FixedUpdate steps the current form against the layer, and LateUpdate applies the
 * interaction rules and the layer push-out. The hooks set in RegisterComponents capture this
 * state, so the destructor clears them.
 */
#include "game/states/ZelGameLogic.h"
#include "editor/ZelLevelEditor.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Logging.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Button.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WaypointLogic.h"
#include "game/ai/ZelPatrolLogic.h"
#include "game/ai/enemies/ZelPatrolEnemy.h"
#include "game/ai/enemies/ZelRangeEnemy.h"
#include "game/ai/enemies/ZelSentryEnemy.h"
#include "game/audio/ZelRegionalSound.h"
#include "game/audio/ZelSoundManager.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelBoxSpawner.h"
#include "game/objects/ZelCheckptLogic.h"
#include "game/objects/ZelCrateFreezeLogic.h"
#include "game/objects/ZelDeathLogic.h"
#include "game/objects/ZelDecayLogic.h"
#include "game/objects/ZelDialogueTrigger.h"
#include "game/objects/ZelDoor.h"
#include "game/objects/ZelEndGameLogic.h"
#include "game/objects/ZelFireLogic.h"
#include "game/objects/ZelForceLogic.h"
#include "game/objects/ZelPlayerSpawner.h"
#include "game/objects/ZelPopUpTrigger.h"
#include "game/objects/ZelSceneLogic.h"
#include "game/objects/ZelSwitchLogic.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/ZelPlayer.h"
#include "game/states/MenuObjects.h"
#include "game/states/ZelGameKeys.h"
#include "game/states/ZelInteractionRules.h"
#include "game/states/ZelObjectCollisions.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelStateUI.h"
#include "game/ui/ZelUIManager.h"
#include "platform/VirtualKeys.h"
#include <algorithm>

using namespace KestrelEngine;

namespace
{
// Started looping in Init and stopped in Free, so it plays only while this state is running.
constexpr const char* kMusic = "GameBGM";
constexpr float kCameraZ = 1.2f;
// How far the camera sits above the body. FollowCamera drops this lift while the player is dead.
constexpr float kCameraLift = 100.0f;
constexpr float kFormBodyDepthOffset = 0.2f;
// How far the camera target drops while Down is held. Load copies it into the player.
constexpr float kLookDownDistance = 200.0f;
// Both follow gains are multiplied by the squared distance to the target divided by 100. For
// example, an offset of 30 across and 40 up gives d = 25, so the per-axis values are 137.5 and
// 137.5, or 137.5 and 7.5 in gas form.
constexpr float kFollowGain = 5.5f;
constexpr float kGasVerticalGain = 0.3f;
constexpr float kFollowDepthSpeed = 1.75f;
constexpr float kFollowThreshold = 10.0f;
// Depth of every quad on the level-0 menu.
constexpr float kScreenZ = -1.2f;

// Uses find rather than operator[], so asking about a level that has never been visited adds no
// entry to the map. Every miss for the same T returns the same static empty vector.
template <typename T> const std::vector<T>& ListOf(const std::map<int32_t, std::vector<T>>& table, int level)
{
    static const std::vector<T> empty;
    auto found = table.find(level);
    return found == table.end() ? empty : found->second;
}

} // namespace

ZelGameLogic::ZelGameLogic()
{
    name = "Zel main game state";
}

ZelGameLogic::~ZelGameLogic()
{
    // The hooks point into this state's tables.
    RigidBody::levelBodyAdded = nullptr;
    RigidBody::levelBodyRemoved = nullptr;
    ZelMap::playerInGasForm = nullptr;
}

const std::vector<GameObject*>& ZelGameLogic::ObjectsOf(int levelIndex) const
{
    return ListOf(levelObjects, levelIndex);
}

const std::vector<ZelMap*>& ZelGameLogic::LayersOf(int levelIndex) const
{
    return ListOf(levelLayers, levelIndex);
}

const std::vector<RigidBody*>& ZelGameLogic::BodiesOf(int levelIndex) const
{
    return ListOf(levelBodies, levelIndex);
}

// Order matters here. The player is built before LoadLevel because LoadMapData stores the address
// of the player's body pointer in each layer. RegisterComponents also runs first, because
// archetype records name their components through the factory and the body hook fills levelBodies
// while objects are built.
void ZelGameLogic::Load()
{
    name = "Zel main game state";
    ZelMap::LoadTileData();
    // The cursor stays hidden until Init turns it back on for level 0.
    if (GameObject* cursor = InputSystem::GetInstance()->cursorObject)
    {
        cursor->active = false;
    }
    player = Factory::GetInstance()->Create<ZelPlayer>();
    player->Build();
    for (const ZelPlayerAttrib& form : player->forms)
    {
        form.GetObject()->depthOffset = kFormBodyDepthOffset;
    }
    player->lookDownDistance = kLookDownDistance;
    ZelDialogueSystem::GetInstance()->LoadDialogueData();
    level = 0;
    // -1 matches no level, so the first LoadLevel does read the layer grids.
    loadedLevel = -1;
    RegisterComponents();
    LoadLevel(true);
    ZelUIManager::GetInstance()->Init();
    BuildMenu();
}

void ZelGameLogic::BuildMenu()
{
    constexpr bool noLoop = false;
    // Every menu quad is made once here; ShowMenu, HideMenuScreens and ZelGameKeys only turn them
    // on and off.
    menuTablet = MakeScreenQuad({"UI_PauseMenu_Open.png", 4, 2, 0.08f, noLoop, 2, -1,
                                 Vec3(1000.0f, 550.0f, 1.0f), Vec3(0.0f, 0.0f, kScreenZ), 100.0f, false});
    // Laid out as the pause tablet's help page: the picture carries no title of its own.
    howToPlayPage = MakeScreenQuad({"UI_PauseMenu_HowToPlay.png", 4, 2, 0.15f, noLoop, -1, -1,
                                    Vec3(600.0f, 250.0f, 1.0f), Vec3(0.0f, -35.0f, kScreenZ), 102.0f, false});
    howToPlayHeader =
        MakeScreenQuad({"UI_PauseMenu_Header_Howtoplay.png", 4, 2, 0.1f, noLoop, -1, -1,
                        Vec3(330.0f, 90.0f, 1.0f), Vec3(0.0f, 125.0f, kScreenZ), 101.0f, false});
    creditsPage = MakeScreenQuad({"UI_Credits.png", 1, 10, 0.0f, noLoop, -1, -1, Vec3(800.0f, 440.0f, 1.0f),
                                  Vec3(0.0f, 0.0f, kScreenZ), 102.0f, false});
    creditsHints = MakeScreenQuad({"UI_Credits_Hints.png", 1, 1, 0.0f, noLoop, -1, -1,
                                   Vec3(600.0f, 40.0f, 1.0f), Vec3(0.0f, -128.0f, kScreenZ), 103.0f, false});
    constexpr float kButtonDepth = 103.0f;
    // HomeButton is index 0, centred at the bottom of the tablet; the four main-menu buttons fill
    // indices 1 to 4.
    menuButtons[HomeButton] =
        MakeMenuButton(200.0f, 100.0f,
                       {"UI_PauseMenu_HomeButton2.png", "UI_PauseMenu_HomeButtonPressed.png",
                        "UI_PauseMenu_HomeButton1.png"},
                       false, 0.0f, -203.0f, kButtonDepth);
    menuBackground = MakeScreenQuad({"UI_MainMenu_BlackBackground.png", 1, 1, 0.0f, true, -1, -1,
                                     Vec3(225.0f, 336.4f, 1.0f), Vec3(menuX, 50.0f, kScreenZ), 102.0f, true});
    // Indexed by i - 1 because StartButton is 1. For example, i = 2 gives
    // "UI_MainMenu_HowToPlay_normal.png", "_click.png" and "_hover.png", placed at menuX with
    // height 100.
    const char* names[] = {"Start", "HowToPlay", "Credits", "Quit"};
    const float heights[] = {175.0f, 100.0f, 25.0f, -50.0f};
    for (int i = StartButton; i <= QuitButton; ++i)
    {
        const std::string base = std::string("UI_MainMenu_") + names[i - 1];
        menuButtons[i] =
            MakeMenuButton(192.0f, 64.0f, {base + "_normal.png", base + "_click.png", base + "_hover.png"},
                           true, menuX, heights[i - 1], kButtonDepth);
    }
}

void ZelGameLogic::Init()
{
    Camera* camera = Camera::GetInstance();
    camera->position = Vec3(0.0f, 0.0f, kCameraZ);
    // levelLoaded is set only once an object record has been built. A level whose visits built no
    // object therefore counts as a first visit each time, and LoadMapData keeps its layers from
    // being made twice.
    LoadLevel(!levelLoaded.contains(level) || !levelLoaded.at(level));
    // This must come before SelectMapLayer, which matches layers against the body's depth. Putting
    // every form at the origin makes that depth 0.
    PlaceBodiesAtOrigin();
    player->gasMeter = player->gasMeterMax;
    // A level without a collision layer at depth 0 must not inherit the layer of the level before.
    currentLayer = nullptr;
    SelectMapLayer();
    if (currentLayer == nullptr)
    {
        ReportMissingCollisionLayer();
    }
    // Spawn is given currentLayer even when it is null, which is the case
    // ReportMissingCollisionLayer reports.
    player->Spawn(currentLayer);
    // A lock belongs to the level that set it (the level-2 sleep, a box spawn, the end zone): a level left
    // before it was undone must not hold the Solid still in this one. Spawn has put the camera back.
    player->inputLocked = false;
    // Only the first two levels open with an intro; leaving one before its intro ends must not keep
    // the body hidden in the next level.
    introHidden = level == 1 || level == 2;
    if (introHidden)
    {
        player->body->active = false;
    }
    const Vec3 spawned = player->body->GetComponent<Transform>()->position;
    // The spawn point becomes the first respawn point, and the camera is placed over it directly
    // rather than gliding there from its old place.
    respawnPoint = spawned;
    camera->position = Vec3(spawned.x, spawned.y + kCameraLift, kCameraZ);
    ShowStateBar();
    GameObject* cursor = InputSystem::GetInstance()->cursorObject;
    if (cursor != nullptr)
    {
        // The cursor is visible only on the menu level.
        cursor->active = level == 0;
    }
    if (level == 0)
    {
        HideInterface();
    }
    ShowMenu(level == 0);
    // Sorts after all the activation changes above, so the newly shown objects draw in depth
    // order.
    EntityManager::GetInstance()->SortByDepth();
    GraphicsEngine::GetInstance()->clearColour = {0.0f, 0.0f, 0.0f};
    ZelSoundManager::GetInstance()->Play(kMusic, true);
    SetRegionalSoundsMuted(false);
    player->noDeath = false;
    // A pause asked for in the level left (an exit touched during the pause animation) must not hold
    // the Solid still in this one.
    pauseRequested = false;
    pauseAllowed = true;
}

void ZelGameLogic::PlaceBodiesAtOrigin()
{
    // Only positions are reset; the forms' other state is left to Spawn.
    for (const ZelPlayerAttrib& form : player->forms)
    {
        form.GetObject()->GetComponent<Transform>()->position = Vec3(0.0f, 0.0f, 0.0f);
    }
}

// Level 0 shows the four buttons and their panel. Other levels hide the whole menu: nothing else
// takes it down when a level is entered without going through its Start button.
void ZelGameLogic::ShowMenu(bool show)
{
    for (int i = StartButton; i <= QuitButton; ++i)
    {
        menuButtons[i]->SetActive(show);
    }
    menuBackground->SetActive(show);
    if (!show)
    {
        // The Home button, tablet and pages are only taken down here. Showing the menu brings back
        // just the four buttons and their panel.
        menuButtons[HomeButton]->SetActive(false);
        menuTablet->active = false;
        howToPlayPage->active = false;
        creditsPage->active = false;
        creditsHints->active = false;
        howToPlayHeader->active = false;
    }
}

void ZelGameLogic::ReportMissingCollisionLayer()
{
    // insert reports true only for a level not yet in the set. Each level is therefore reported at
    // most once while this state exists, however many times it is entered.
    if (reportedLevels.insert(level).second)
    {
        LogError("Map data \"" + MapDataPath(level) +
                 "\": no active collision layer at depth 0; the player stands at the origin");
    }
}

void ZelGameLogic::Update()
{
    // The camera stays still on the menu level and while a fade is running.
    if (level != 0 && FadeSystem::GetInstance()->mode == FadeSystem::kIdle)
    {
        FollowCamera();
    }
    // The body is switched back on each frame while the player is alive, unless an intro is still
    // hiding it.
    if (player->lifeState == LifeState::Alive && !introHidden)
    {
        player->body->active = true;
    }
    player->Update(currentLayer);
    // Runs after player->Update, so a death or win set during that update is handed off in the
    // same frame, before the keys are read.
    RunHandOffs();
    HandleKeys();
    UpdateInterface();
    ShowInspectors();
}

void ZelGameLogic::ShowInspectors()
{
    if (ZelLevelEditor::Exists())
    {
        ZelLevelEditor::GetInstance()->ShowInspectors(ObjectsOf(level));
    }
}

void ZelGameLogic::RunHandOffs()
{
    if (ZelUIManager::GetInstance()->pauseMenu != nullptr)
    {
        // A new ZelGameKeys is made for each call and holds only references. Everything that must
        // last between frames, such as pauseRequested, pauseAllowed and pressesBeforeDeathMessage,
        // lives in this state.
        ZelGameKeys(*this).RunHandOffs();
    }
}

void ZelGameLogic::HandleKeys()
{
    if (ZelUIManager::GetInstance()->pauseMenu != nullptr)
    {
        ZelGameKeys(*this).Run();
    }
}

void ZelGameLogic::UpdateInterface()
{
    ZelDialogueSystem::GetInstance()->Update();
    ZelUIManager* ui = ZelUIManager::GetInstance();
    if (ui->stateUI != nullptr)
    {
        ui->stateUI->Update(player);
    }
    if (ui->pauseMenu != nullptr)
    {
        ui->pauseMenu->Update();
    }
}

void ZelGameLogic::ShowStateBar()
{
    ZelStateUI* bar = ZelUIManager::GetInstance()->stateUI;
    if (bar == nullptr)
    {
        return;
    }
    // Only these four parts of the bar are shown; other objects of the bar keep their state.
    for (int part : {ZelStateUI::SolidIcon, ZelStateUI::SolidKey, ZelStateUI::Gauge, ZelStateUI::GaugeFrame})
    {
        bar->objects[part]->SetActive(true);
    }
}

void ZelGameLogic::HideInterface()
{
    ZelUIManager* ui = ZelUIManager::GetInstance();
    ui->HideAll();
    if (ui->pauseMenu != nullptr)
    {
        ui->pauseMenu->ResetButtons();
    }
}

void ZelGameLogic::HideMenuScreens()
{
    for (GameObject* screen : {menuTablet, howToPlayPage, howToPlayHeader, creditsPage})
    {
        // Each animation is rewound, so the next time a screen is shown it plays its opening from
        // the first frame.
        screen->GetComponent<SpriteAnim>()->Reset();
        screen->SetActive(false);
    }
    creditsHints->SetActive(false);
    menuBackground->SetActive(false);
    // Each button's look objects are rewound as well.
    for (Button* button : menuButtons)
    {
        for (GameObject* look : button->stateObjects)
        {
            look->GetComponent<SpriteAnim>()->Reset();
        }
        button->SetActive(false);
    }
}

void ZelGameLogic::SetMenuScreen(int screen)
{
    // Moving to the screen already shown leaves the button flags untouched.
    if (screen == menuScreen)
    {
        return;
    }
    for (Button* button : menuButtons)
    {
        // Clears every flag, so a click that changed screens is not read again as a click on the
        // next screen.
        button->pressed = false;
        button->clicked = false;
        button->hovered = false;
    }
    menuScreen = screen;
}

bool ZelGameLogic::IsMenuTabletOpened() const
{
    return AnimationFinished(menuTablet);
}

void ZelGameLogic::LookAtPlayer()
{
    const Vec3 body = player->body->GetComponent<Transform>()->position;
    Camera* camera = Camera::GetInstance();
    camera->position.x = body.x;
    camera->position.y = body.y + kCameraLift;
}

void ZelGameLogic::FollowCamera()
{
    Camera* camera = Camera::GetInstance();
    const Vec3 body = player->body->GetComponent<Transform>()->position;
    // A dead body gets no lift, so the camera centres on where the player died. cameraDepthOffset
    // is added to the body's depth.
    Vec3 target(body.x, body.y + (player->lifeState == LifeState::Dead ? 0.0f : kCameraLift),
                body.z + player->cameraDepthOffset);
    if (InputSystem::GetInstance()->IsKeyDown(Platform::Vk::Down))
    {
        target.y -= player->lookDownDistance;
    }
    const float dx = target.x - camera->position.x;
    const float dy = target.y - camera->position.y;
    // The squared distance, scaled down by 100; it grows quickly as the camera falls behind. For
    // example, dx = 100 and dy = 0 give d = 100, so the across value is 550.
    const float d = (dy * dy + dx * dx) * 0.01f;
    // In gas form only the vertical value uses the lower gain, so the camera follows rising gas
    // more slowly.
    const float verticalGain = player->formIndex == PlayerForm::Gas ? kGasVerticalGain : kFollowGain;
    camera->Follow(target, Vec3(kFollowGain * d, verticalGain * d, kFollowDepthSpeed), kFollowThreshold,
                   kCameraZ);
}

void ZelGameLogic::LateUpdate()
{
    ZelInteractionRules(*this).Run();
    // The player's body was resolved against the layer before it moved this frame; the level's bodies
    // before the pass's later carries and corrections moved them.
    if (currentLayer != nullptr)
    {
        ZelObjectCollisions::KeepOutOfLayer(*currentLayer, player->bodyRigidBody, BodiesOf(level));
    }
    // Under the tablet (pause, death or clear message) the halted level need not be drawn again; in
    // debug mode the inspector may still change it.
    const ZelPauseMenu* tablet = ZelUIManager::GetInstance()->pauseMenu;
    // The world is held only off the menu level, outside debug mode, while physics is halted and
    // the tablet is up. If any one of these fails, the world is drawn as usual.
    const bool still = level != 0 && !debugMode && haltPhysics && tablet != nullptr && tablet->IsUp();
    GraphicsEngine::GetInstance()->HoldWorld(still);
}

void ZelGameLogic::ResolveObjectCollisions(RigidBody* body)
{
    // A null body is ignored.
    if (body == nullptr)
    {
        return;
    }
    const std::vector<RigidBody*>& bodies = BodiesOf(level);
    // At kGridBodies or more, the pairs go through bodyGrid; below that, the body is checked
    // against every body in the list.
    if (bodies.size() >= ZelObjectCollisions::kGridBodies)
    {
        ZelObjectCollisions::Resolve(*body, bodies, bodyGrid);
    }
    else
    {
        ZelObjectCollisions::Resolve(*body, bodies);
    }
}

void ZelGameLogic::SetRegionalSoundsMuted(bool muted)
{
    // The flag is static, so it applies to every regional sound at once. Unmuting does not start
    // the sounds again.
    ZelRegionalSound::regionalSoundsMuted = muted;
    if (muted)
    {
        ZelRegionalSound::StopAll();
    }
}

void ZelGameLogic::FixedUpdate()
{
    // Set on each step, because currentLayer changes when a level is entered.
    player->map = currentLayer;
    player->CurrentForm().FixedUpdate(currentLayer);
    if (currentLayer != nullptr)
    {
        if (RigidBody* body = player->bodyRigidBody)
        {
            // The layer resolves the current form's body after that form has stepped.
            currentLayer->ResolveCollision(*body);
        }
    }
}

void ZelGameLogic::DrawUI()
{
    ZelDialogueSystem::GetInstance()->DrawText();
}

void ZelGameLogic::Free()
{
    // Released first, so the next state draws the world again.
    GraphicsEngine::GetInstance()->HoldWorld(false);
    for (const ZelPlayerAttrib& form : player->forms)
    {
        form.Deactivate();
    }
    for (GameObject* prompt : player->prompts)
    {
        if (prompt != nullptr)
        {
            prompt->active = false;
        }
    }
    player->shownPrompt = nullptr;
    // Clearing these keeps a death or win noticed in the level being left from being handed off in
    // the next one.
    player->deathPending = false;
    player->winPending = false;
    // Deactivates the objects of every level, not only the current one.
    for (auto& [index, objects] : levelObjects)
    {
        for (GameObject* object : objects)
        {
            object->active = false;
        }
    }
    // Grids are released only when level no longer equals the level that was loaded. LoadLevel
    // uses the same test when deciding whether to read them again.
    if (level != loadedLevel)
    {
        for (auto& [index, layers] : levelLayers)
        {
            for (ZelMap* layer : layers)
            {
                layer->FreeGrids();
                layer->active = false;
            }
        }
    }
    HideInterface();
    // A dialogue left running would carry its box and its halt into the next level.
    ZelDialogueSystem::GetInstance()->Cancel();
    ZelSoundManager::GetInstance()->Stop(kMusic);
    SetRegionalSoundsMuted(true);
}

void ZelGameLogic::CreateEditor()
{
    ZelLevelEditor::CreateIfMissing();
}

void ZelGameLogic::RegisterComponents()
{
    Factory* factory = Factory::GetInstance();
    factory->RegisterObjectCreator("GameObject", CreateGameObjectAsSerializable);
    factory->RegisterComponent<WaypointLogic>("Waypoint");
    factory->RegisterComponentCreator("RigidBody", CreateRigidBodyComponent);
    factory->RegisterComponentGetter("RigidBody",
                                     [](GameObject* object) { return GetSerializable<RigidBody>(object); });
    factory->RegisterComponent<SpritesHandler>("AnimationManager");
    factory->RegisterComponentCreator("BoundingBox", CreateBoundingBoxComponent);
    factory->RegisterComponentGetter("BoundingBox",
                                     [](GameObject* object) { return GetSerializable<BoundingBox>(object); });
    factory->RegisterComponent<ZelVentLogic>("VentLogic");
    factory->RegisterComponent<ZelPatrolLogic>("PatrolLogic");
    factory->RegisterComponent<ZelSentryEnemy>("SentryEnemy");
    factory->RegisterComponent<ZelSwitchLogic>("SwitchLogic");
    factory->RegisterComponent<ZelDecayLogic>("DecayLogic");
    factory->RegisterComponent<ZelPatrolEnemy>("PatrolEnemy");
    factory->RegisterComponent<ZelDialogueTrigger>("DialogueTrigger");
    factory->RegisterComponent<ZelPopUpTrigger>("PopUpTrigger");
    factory->RegisterComponent<SpriteAnim>("SpriteAnimator");
    factory->RegisterComponent<ZelForceLogic>("ForceLogic");
    factory->RegisterComponent<ZelCheckptLogic>("CheckptLogic");
    factory->RegisterComponent<ZelDeathLogic>("DeathLogic");
    factory->RegisterComponent<ZelSceneLogic>("SceneLogic");
    factory->RegisterComponent<ZelDoor>("DoorLogic");
    factory->RegisterComponent<ZelRegionalSound>("RegionalSound");
    factory->RegisterComponent<ZelRangeEnemy>("RangeEnemy");
    factory->RegisterComponent<ZelCrateFreezeLogic>("FreezeLogic");
    factory->RegisterComponent<ZelFireLogic>("FireLogic");
    factory->RegisterComponent<ZelBoxSpawner>("BoxSpawner");
    factory->RegisterComponent<ZelPlayerSpawner>("PlayerSpawner");
    factory->RegisterComponent<ZelEndGameLogic>("EndGame");

    // Adds the body to the list of whatever level is current when the body is created. Bodies
    // built during LoadLevelObjects therefore join the level being loaded. operator[] creates that
    // level's list if needed.
    RigidBody::levelBodyAdded = [this](RigidBody* body) { levelBodies[level].push_back(body); };
    RigidBody::levelBodyRemoved = [this](RigidBody* body)
    {
        // A body removed is erased from the lists of every level.
        for (auto& [index, bodies] : levelBodies)
        {
            std::erase(bodies, body);
            // A body that goes (the inspector removes it) must not stay another's last toucher.
            for (RigidBody* other : bodies)
            {
                if (other->lastToucher == body)
                {
                    other->lastToucher = nullptr;
                }
            }
        }
    };
    // Reports false while there is no player.
    ZelMap::playerInGasForm = [this] { return player != nullptr && player->formIndex == PlayerForm::Gas; };
}
