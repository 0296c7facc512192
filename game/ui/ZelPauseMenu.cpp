/*
 * Builds the tablet's panels, its dark backdrop and its seven buttons, all hidden, and runs the
 * tablet each frame. ZelUIManager::ToggleMenu opens it by showing the open animation. Once
 * AnimationFinished reports that animation done, Update calls ShowPage every frame, and ShowPage
 * re-activates the current page's objects, so changing page only needs the old contents hidden and
 * page set. When the close animation finishes, Update hides it along with the backdrop and clears
 * haltPhysics. UpdateButtons updates the shown buttons and plays their sounds first, then
 * HandleClicks reads their flags to change page, close the tablet or stop the engine.
 */
#include "game/ui/ZelPauseMenu.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Button.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/ZelSoundManager.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/MenuObjects.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/AnimationFinished.h"

using namespace KestrelEngine;

namespace
{
constexpr float kScreenZ = -1.2f;
// Alpha of the black backdrop: at 0.75 the level still shows faintly through it.
constexpr float kBackdropAlpha = 0.75f;

// One screen quad: its pixel size, position and draw depth, and the frame and variant layout
// handed straight to ScreenQuadLook, with span becoming variantsPerAnimation.
struct PanelSpec
{
    const char* texture;
    float width;
    float height;
    float x;
    float y;
    float depth;
    int frames;
    int variants;
    float secondsPerFrame;
    int span;
};

GameObject* MakePanel(const PanelSpec& spec)
{
    ScreenQuadLook look;
    look.texture = spec.texture;
    look.frames = spec.frames;
    look.variants = spec.variants;
    look.secondsPerFrame = spec.secondsPerFrame;
    look.variantsPerAnimation = spec.span;
    look.scale = Vec3(spec.width, spec.height, 1.0f);
    look.position = Vec3(spec.x, spec.y, kScreenZ);
    look.depth = spec.depth;
    return MakeScreenQuad(look);
}

struct ButtonSpec
{
    ZelPauseMenu::ButtonIndex index;
    float width;
    float height;
    ButtonLooks looks;
    bool animated;
    float x;
    float y;
    float depth;
};

// Makes a hidden button with its three looks. Only the normal look of an animated button gets an
// animation; the pressed and hovered looks keep what SetTexture gave them.
Button* MakeTabletButton(const ButtonSpec& spec)
{
    Button* button = Factory::GetInstance()->Create<Button>(spec.width, spec.height);
    SpriteAnim* normal = button->SetTexture(Button::Normal, spec.looks.normal);
    button->SetTexture(Button::Pressed, spec.looks.pressed);
    button->SetTexture(Button::Hovered, spec.looks.hovered);
    if (spec.animated)
    {
        normal->SetAnimation(4, 2, 0.1f, false, -1, -1);
    }
    button->SetDepth(spec.depth);
    button->SetPosition(spec.x, spec.y);
    button->SetActive(false);
    // Refreshed after the depth and position are set, so the button's transforms carry them.
    button->RefreshTransforms();
    return button;
}

// The window-sized dark veil behind the tablet, from the engine's white quad.
GameObject* MakeBackdrop()
{
    GameObject* object = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    Mesh* mesh = object->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(EnginePath(EngineKey::TextureFolder) + "White.png", kGlLinear);
    mesh->SetColor(Vec3(0.0f, 0.0f, 0.0f), kBackdropAlpha);
    // The state bar under it is held with the halted level while the tablet is up.
    mesh->veil = true;
    object->AddComponent<SpriteAnim>()->linkedMesh = mesh;
    // Depth 99 puts the veil under the open and close animations at 100, and so under everything
    // drawn on the tablet.
    object->fixedDepth = 99.0f;
    object->depthRef = &object->fixedDepth;
    const GameEngine* engine = GameEngine::GetInstance();
    Transform* transform = object->GetComponent<Transform>();
    // The veil is scaled to the window's width and height in pixels and centred at 0, 0, like the
    // panels.
    transform->scale = Vec3(static_cast<float>(engine->width), static_cast<float>(engine->height), 1.0f);
    transform->position = Vec3(0.0f, 0.0f, kScreenZ);
    object->SetActive(false);
    object->RefreshTransform();
    return object;
}

// Restarts an object's animation; an object without a SpriteAnim is left as it is.
void Rewind(GameObject* object)
{
    if (SpriteAnim* anim = object->GetComponent<SpriteAnim>())
    {
        anim->Reset();
    }
}

void HideAndRewind(GameObject* object)
{
    Rewind(object);
    object->SetActive(false);
}

ZelPlayer* Player()
{
    return ZelGameLogic::GetInstance()->player;
}

void PlaySound(const char* id)
{
    ZelSoundManager::GetInstance()->Play(id);
}
} // namespace

// The depths stack the tablet: animations at 100, headers and messages at 101, the help picture at
// 102, the page buttons at 103, the confirmation panel at 105, and its Yes and No at 106 above it.
void ZelPauseMenu::Build()
{
    openAnim = MakePanel({"UI_PauseMenu_Open.png", 1000, 550, 0, 0, 100, 4, 2, 0.08f, 2});
    closeAnim = MakePanel({"UI_PauseMenu_Close.png", 1000, 550, 0, 0, 100, 4, 2, 0.08f, 2});
    pausedHeader = MakePanel({"UI_PauseMenu_Header_Paused.png", 350, 100, 0, 100, 101, 4, 2, 0.1f, -1});
    howToPlayHeader = MakePanel({"UI_PauseMenu_Header_Howtoplay.png", 330, 90, 0, 125, 101, 4, 2, 0.1f, -1});
    howToPlayPicture = MakePanel({"UI_PauseMenu_HowToPlay.png", 600, 250, 0, -35, 102, 4, 2, 0.15f, -1});
    confirmPanel = MakePanel({"UI_PauseMenu_Quit2.png", 600, 250, 0, 0, 105, 3, 3, 0.15f, -1});
    backdrop = MakeBackdrop();
    // The death and clear messages are single still frames, so HideObjects only hides them and
    // does not rewind them.
    deathMessage = MakePanel({"UI_Text_DeathMessage.png", 550, 70, 0, 0, 101, 1, 1, 0.0f, -1});
    clearMessage = MakePanel({"UI_Text_ClearMessage.png", 550, 70, 0, 0, 101, 1, 1, 0.0f, -1});

    const ButtonSpec specs[] = {
        {ResumeButton,
         100,
         128,
         {"UI_PauseMenu_Button_Resume2.png", "UI_Resume_hover2.png", "UI_Resume_hover2.png"},
         true,
         -225,
         -50,
         103},
        {RestartButton,
         100,
         128,
         {"UI_PauseMenu_Button_Restart2.png", "UI_Restart_hover2.png", "UI_Restart_hover2.png"},
         true,
         -75,
         -50,
         103},
        {HelpButton,
         100,
         128,
         {"UI_PauseMenu_Button_Help2.png", "UI_Help_hover2.png", "UI_Help_hover2.png"},
         true,
         75,
         -50,
         103},
        {QuitButton,
         100,
         128,
         {"UI_PauseMenu_Button_Quit2.png", "UI_Quit_hover2.png", "UI_Quit_hover2.png"},
         true,
         225,
         -50,
         103},
        {HomeButton,
         200,
         100,
         {"UI_PauseMenu_HomeButton2.png", "UI_PauseMenu_HomeButtonPressed.png",
          "UI_PauseMenu_HomeButton1.png"},
         false,
         0,
         -203,
         103},
        {YesButton,
         192,
         96,
         {"UI_Quit_Yes.png", "UI_Quit_Yes_hover.png", "UI_Quit_Yes_hover.png"},
         false,
         200,
         -50,
         106},
        {NoButton,
         192,
         96,
         {"UI_Quit_No.png", "UI_Quit_No_hover.png", "UI_Quit_No_hover.png"},
         false,
         -200,
         -50,
         106},
    };
    // Each button is stored at its own ButtonIndex, so the order of the array follows the enum and
    // not this list.
    for (const ButtonSpec& spec : specs)
    {
        buttons[spec.index] = MakeTabletButton(spec);
    }
}

void ZelPauseMenu::Update()
{
    if (openAnim == nullptr)
    {
        return;
    }
    // This is true on every frame of a fully open tablet, so the page's objects are re-shown each
    // frame and a page change shows up on the next frame.
    if (AnimationFinished(openAnim))
    {
        ShowPage();
    }
    // The end of the close lets physics run again; ToggleMenu set haltPhysics when it opened the
    // tablet.
    if (AnimationFinished(closeAnim))
    {
        backdrop->SetActive(false);
        closeAnim->SetActive(false);
        haltPhysics = false;
    }
    // Buttons are updated before clicks are read, so HandleClicks sees this frame's flags.
    UpdateButtons();
    HandleClicks();
}

void ZelPauseMenu::ShowPage()
{
    switch (page)
    {
    case PausePage:
        // Every button is shown, then Yes and No are hidden again, since they belong only to the
        // confirmation.
        pausedHeader->SetActive(true);
        for (Button* button : buttons)
        {
            button->SetActive(true);
        }
        buttons[YesButton]->SetActive(false);
        buttons[NoButton]->SetActive(false);
        break;
    case HelpPage:
        howToPlayHeader->SetActive(true);
        howToPlayPicture->SetActive(true);
        break;
    case DeathPage:
        deathMessage->SetActive(true);
        break;
    case ClearPage:
        clearMessage->SetActive(true);
        break;
    case ConfirmPage:
        // Restart asks without leaving the pause page first: its header and buttons must not stay live
        // under the panel, where No lies over Resume and Yes over Quit.
        pausedHeader->SetActive(false);
        for (ButtonIndex index : {QuitButton, ResumeButton, RestartButton, HelpButton})
        {
            buttons[index]->SetActive(false);
        }
        ShowConfirmation();
        break;
    default:
        break;
    }
    // Home is shown on every page. On the pause page its click does nothing in HandleClicks.
    buttons[HomeButton]->SetActive(true);
}

void ZelPauseMenu::UpdateButtons()
{
    bool anyPressed = false;
    bool anyNewHover = false;
    for (Button* button : buttons)
    {
        // A hidden button forgets its hover. When it is shown again under the cursor, that counts
        // as a new hover and plays the sound.
        if (!button->active)
        {
            button->hoverLatch = false;
            continue;
        }
        button->Update();
        anyPressed = anyPressed || button->pressed;
        // Only a hover that began this frame counts, because hoverLatch still holds the last
        // frame's hovered.
        anyNewHover = anyNewHover || (button->hovered && !button->hoverLatch);
        button->hoverLatch = button->hovered;
    }
    // At most one click sound and one hover sound play per frame, however many buttons report
    // them.
    if (anyPressed)
    {
        PlaySound("MenuClick");
    }
    if (anyNewHover)
    {
        PlaySound("MenuHover");
    }
}

void ZelPauseMenu::HandleClicks()
{
    if (buttons[HomeButton]->clicked && page == DeathPage && InMenuLevel())
    {
        // The menu level has a menu of its own: its death message leads back to the menu's buttons, not
        // to a pause page over them.
        ZelGameLogic::GetInstance()->SetMenuScreen(ZelGameLogic::ButtonsScreen);
        Close(true);
    }
    else if (buttons[HomeButton]->clicked && page != PausePage)
    {
        // Elsewhere, Home returns from help, death, clear or the confirmation to the pause page.
        // That page change clears every button's flags, so the checks below see no click this
        // frame.
        GoToPage(PausePage);
    }
    if (buttons[HelpButton]->clicked)
    {
        GoToPage(HelpPage);
    }
    if (buttons[QuitButton]->clicked)
    {
        GoToPage(ConfirmPage);
    }
    // Yes restarts by closing the tablet with its buttons reset. When the confirmation is for
    // quitting instead, it clears the engine's running flag.
    if (buttons[YesButton]->clicked)
    {
        HideConfirmation();
        if (restartPending)
        {
            Close(true);
        }
        else
        {
            GameEngine::GetInstance()->running = false;
        }
    }
    // No goes back to the pause page directly. The next Update shows its header and buttons, and a
    // pending restart is dropped.
    if (buttons[NoButton]->clicked)
    {
        HideConfirmation();
        HideObjects(false);
        ResetButtons();
        page = PausePage;
        restartPending = false;
    }
}

// Level 0 counts as the menu level; with no game logic there is none.
bool ZelPauseMenu::InMenuLevel()
{
    return ZelGameLogic::Exists() && ZelGameLogic::GetInstance()->level == 0;
}

void ZelPauseMenu::GoToPage(int next)
{
    // Only the page contents are hidden, and the open animation stays finished, so the next
    // Update's ShowPage shows page next. Choosing the page already shown keeps the buttons' flags.
    HideObjects(false);
    if (page != next)
    {
        ResetButtons();
        page = next;
    }
}

void ZelPauseMenu::HideConfirmation()
{
    confirmPanel->SetActive(false);
    buttons[YesButton]->SetActive(false);
    buttons[NoButton]->SetActive(false);
}

void ZelPauseMenu::Close(bool resetButtons)
{
    ZelPlayer* player = Player();
    if (player != nullptr)
    {
        // The camera leaves the open offset whether or not the close starts.
        player->cameraDepthOffset = 0.0f;
    }
    // The close only starts on a fully open tablet. While the open animation still plays, only the
    // camera, the button flags and the cursor are touched.
    if (AnimationFinished(openAnim))
    {
        // The unpause sound plays only when leaving the pause page in solid form.
        if (page == PausePage && player != nullptr && player->formIndex == PlayerForm::Solid)
        {
            PlaySound("PlayerUnpause");
        }
        closeAnim->SetActive(true);
        HideObjects(true);
        // The next opening starts from the pause page unless ToggleMenu is given another.
        page = PausePage;
    }
    if (resetButtons)
    {
        ResetButtons();
    }
    GameObject* cursor = InputSystem::GetInstance()->cursorObject;
    // The cursor stays shown while a confirmation is up or in the menu level. Yes hides the
    // confirmation before calling Close, so its close hides the cursor.
    if (cursor != nullptr && !confirmPanel->active && ZelGameLogic::GetInstance()->level != 0)
    {
        cursor->SetActive(false);
    }
}

void ZelPauseMenu::HideObjects(bool alsoOpen)
{
    if (alsoOpen)
    {
        // Rewinding the open animation lets the next opening play from its first frame.
        HideAndRewind(openAnim);
    }
    for (GameObject* object : {pausedHeader, confirmPanel, howToPlayHeader, howToPlayPicture})
    {
        HideAndRewind(object);
    }
    clearMessage->SetActive(false);
    deathMessage->SetActive(false);
    for (Button* button : buttons)
    {
        button->SetActive(false);
        // Every look of a button is rewound, so an animated normal look starts over when the
        // button is shown again.
        for (GameObject* look : button->stateObjects)
        {
            Rewind(look);
        }
    }
}

void ZelPauseMenu::ShowConfirmation()
{
    confirmPanel->SetActive(true);
    buttons[YesButton]->SetActive(true);
    buttons[NoButton]->SetActive(true);
}

void ZelPauseMenu::ResetButtons()
{
    for (Button* button : buttons)
    {
        button->pressed = false;
        button->clicked = false;
        button->hovered = false;
    }
}

bool ZelPauseMenu::IsUp() const
{
    // True from the moment opening starts until the close animation is hidden, including the fully
    // open state in between.
    return (openAnim != nullptr && openAnim->active) || (closeAnim != nullptr && closeAnim->active);
}
