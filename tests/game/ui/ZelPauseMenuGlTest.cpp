// The open tablet's pause page drawn in a real window: every piece in its place, over the darkened
// picture, from single-colour stand-in images.
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTestImages.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/VariantInfo.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelStateUI.h"
#include "game/ui/ZelUIManager.h"
#include "support/GlTestWindow.h"
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
// Screen quads sit at z -1.2 under the 45-degree projection: one pixel of position is about 1.006
// window pixels.
const float kScale = 1.0f / (2.4f * std::tan(22.5f * 0.017453292f));

// Turns an x in screen units (origin at the centre, about 1.006 pixels per unit) into the nearest
// window column: -570 gives 640 - 573.4 = 66.6, which rounds to column 67.
int WindowX(float x)
{
    return static_cast<int>(std::lround(640.0f + x * kScale));
}
// Same for y, which points up on screen and down in the window: 250 gives 360 - 251.5 = 108.5,
// which rounds to row 109.
int WindowY(float y)
{
    return static_cast<int>(std::lround(360.0f - y * kScale));
}

// Each texture the pause page loads is written as one solid colour, all of them different, so the
// colour of a single pixel tells which image lies on top there.
const std::map<std::string, Rgba> kImages = {
    {"UI_PauseMenu_Open.png", {40, 60, 200, 255}},
    {"UI_PauseMenu_Close.png", {250, 250, 0, 255}},
    {"UI_PauseMenu_Header_Paused.png", {230, 30, 30, 255}},
    {"UI_PauseMenu_Button_Resume2.png", {30, 220, 30, 255}},
    {"UI_PauseMenu_Button_Restart2.png", {220, 120, 20, 255}},
    {"UI_PauseMenu_Button_Help2.png", {200, 30, 200, 255}},
    {"UI_PauseMenu_Button_Quit2.png", {30, 200, 200, 255}},
    {"UI_PauseMenu_HomeButton2.png", {250, 250, 250, 255}},
    {"UI_Quit_Yes.png", {120, 80, 40, 255}},
    {"UI_PauseMenu_Quit2.png", {90, 90, 90, 255}},
    {"UI_MatterState_Frame.png", {200, 160, 120, 255}},
    {"White.png", {255, 255, 255, 255}},
};

class PauseMenuGl : public ::testing::Test
{
protected:
    // The images and both texture folders must be in place before Init, which builds the menu; the
    // camera, the player's form and the level are set before it too.
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        for (const auto& [name, colour] : kImages)
        {
            images.WriteSolid(name, colour);
        }
        // The engine folder is saved here and put back in TearDown, so later tests see whatever it
        // held before, while the game folder is simply cleared.
        savedEngineTextures = EnginePath(EngineKey::TextureFolder);
        engineDataPaths[EngineKey::TextureFolder] = images.Prefix();
        gameDataPaths[GameKey::TextureFolder] = images.Prefix();
        Camera::GetInstance()->Update();
        ZelGameLogic* game = ZelGameLogic::GetInstance();
        game->player = Factory::GetInstance()->Create<ZelPlayer>();
        game->player->formIndex = PlayerForm::Solid;
        game->level = 1;
        ZelUIManager::GetInstance()->Init();
        menu = ZelUIManager::GetInstance()->pauseMenu;
    }
    void TearDown() override
    {
        engineDataPaths[EngineKey::TextureFolder] = savedEngineTextures;
        gameDataPaths.clear();
    }

    // The open animation at its last cell, as the frames would leave it.
    static void FinishOpening(GameObject* object)
    {
        SpriteAnim* anim = object->GetComponent<SpriteAnim>();
        for (VariantInfo* row : anim->rows)
        {
            row->finished = true;
        }
        anim->currentVariant = 0;
        anim->currentFrame = anim->frames - 1;
        anim->UpdateUV();
    }

    // Samples the frame at screen units, rounded through WindowX and WindowY.
    Rgba At(float x, float y) const { return gl.Pixel(WindowX(x), WindowY(y)); }

    // Only red, green and blue are compared, each within 3, to allow for rounding in sampling and
    // blending; alpha is ignored.
    static void ExpectNear(const Rgba& got, const Rgba& want, const char* where)
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(got[i], want[i], 3) << where << " channel " << i;
        }
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
    ZelPauseMenu* menu = nullptr;
    std::string savedEngineTextures;
};
} // namespace

TEST_F(PauseMenuGl, TheOpenPausePageDrawsOverADarkenedPicture)
{
    ZelUIManager::GetInstance()->ToggleMenu(ZelPauseMenu::PausePage);
    FinishOpening(menu->openAnim);
    ASSERT_TRUE(AnimationFinished(menu->openAnim));
    // One Update with the open animation already finished is what brings up the page's header and
    // buttons.
    menu->Update();
    // Sorting by depth before drawing lets the nearer quads, the header and the buttons, cover the
    // tablet and the backdrop.
    EntityManager::GetInstance()->SortByDepth();
    gl.BeginFrame();
    // Read after BeginFrame and before Draw, this corner pixel is the bare cleared frame, the base
    // for the darkened check below.
    const Rgba clear = gl.Pixel(WindowX(600.0f), WindowY(330.0f));
    EntityManager::GetInstance()->Draw();
    gl.SavePng("pause_page.png");

    struct Spot
    {
        const char* what;
        float x;
        float y;
        const char* image;
    };
    // Points are in screen units. The last three sample the tablet where nothing else should lie,
    // one of them where the hidden Yes button would sit on the confirmation page.
    const Spot spots[] = {
        {"Paused header", 0, 100, "UI_PauseMenu_Header_Paused.png"},
        {"Resume", -225, -50, "UI_PauseMenu_Button_Resume2.png"},
        {"Restart", -75, -50, "UI_PauseMenu_Button_Restart2.png"},
        {"Help", 75, -50, "UI_PauseMenu_Button_Help2.png"},
        {"Quit", 225, -50, "UI_PauseMenu_Button_Quit2.png"},
        {"Home", 0, -203, "UI_PauseMenu_HomeButton2.png"},
        {"tablet beside the header", -400, 150, "UI_PauseMenu_Open.png"},
        {"tablet where Yes would be", 150, -50, "UI_PauseMenu_Open.png"},
        {"tablet above the buttons", 0, 20, "UI_PauseMenu_Open.png"},
    };
    for (const Spot& spot : spots)
    {
        ExpectNear(At(spot.x, spot.y), kImages.at(spot.image), spot.what);
    }
    // Outside the tablet the backdrop leaves a quarter of what lay under it: the gauge frame of the
    // bar, and the cleared picture.
    const Rgba frame = kImages.at("UI_MatterState_Frame.png");
    // Each channel is an integer quarter, so the frame colour 200, 160, 120 should read back as
    // 50, 40, 30.
    ExpectNear(At(-570, 250),
               {static_cast<uint8_t>(frame[0] / 4), static_cast<uint8_t>(frame[1] / 4),
                static_cast<uint8_t>(frame[2] / 4), 255},
               "bar under the backdrop");
    // The cleared colour sampled before drawing is quartered the same way.
    ExpectNear(At(600, 330),
               {static_cast<uint8_t>(clear[0] / 4), static_cast<uint8_t>(clear[1] / 4),
                static_cast<uint8_t>(clear[2] / 4), 255},
               "cleared picture under the backdrop");
}
