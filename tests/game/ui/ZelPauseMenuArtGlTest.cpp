// The pause tablet drawn in a real window from the generated art: the help page lists every play key once
// under one title, and the opening already shows the tablet's header rather than an empty slate.
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/VariantInfo.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelUIManager.h"
#include "support/GlTestWindow.h"
#include "tools/gen_images/HelpKeys.h"
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Screen quads sit at z -1.2 under the 45-degree projection: one unit of position is about 1.006 pixels.
const float kScale = 1.0f / (2.4f * std::tan(22.5f * 0.017453292f));
// Where the tablet puts the how-to-play picture (its centre) and its size.
constexpr float kPictureX = 0.0f, kPictureY = -35.0f, kPictureW = 600.0f, kPictureH = 250.0f;
// The art's colours.
constexpr uint8_t kTeal[3] = {0x1F, 0x6F, 0x73};
constexpr uint8_t kWarm[3] = {0xF2, 0xA6, 0x5A};
constexpr uint8_t kSand[3] = {0xE2, 0xC7, 0x92};

int WindowX(float x)
{
    return static_cast<int>(std::lround(640.0f + x * kScale));
}
int WindowY(float y)
{
    return static_cast<int>(std::lround(360.0f - y * kScale));
}

bool Near(const std::array<uint8_t, 4>& got, const uint8_t (&want)[3], int tolerance)
{
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(got[i] - want[i]) > tolerance)
        {
            return false;
        }
    }
    return true;
}

class PauseMenuArtGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        LoadGameDataPaths();
        Camera::GetInstance()->Update();
        ZelGameLogic* game = ZelGameLogic::GetInstance();
        game->player = Factory::GetInstance()->Create<ZelPlayer>();
        game->player->formIndex = PlayerForm::Solid;
        game->level = 1;
        ZelUIManager::GetInstance()->Init();
        menu = ZelUIManager::GetInstance()->pauseMenu;
    }

    // The open animation on one of its eight cells (reading order of the sheet).
    void ShowOpeningCell(int cell)
    {
        SpriteAnim* anim = menu->openAnim->GetComponent<SpriteAnim>();
        anim->currentVariant = 1 - cell / 4;
        anim->currentFrame = cell % 4;
        anim->UpdateUV();
        menu->openAnim->GetComponent<Mesh>()->uploaded = false;
    }
    void FinishOpening()
    {
        SpriteAnim* anim = menu->openAnim->GetComponent<SpriteAnim>();
        for (VariantInfo* row : anim->rows)
        {
            row->finished = true;
        }
        ShowOpeningCell(7);
    }
    void Draw(const std::string& shot)
    {
        EntityManager::GetInstance()->SortByDepth();
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        gl.SavePng(shot);
    }
    // Pixels of the colour within the window rectangle given in screen units (centre origin, y up).
    int Count(const uint8_t (&colour)[3], float left, float bottom, float right, float top) const
    {
        const std::vector<uint8_t> frame = gl.ReadFrame();
        int count = 0;
        for (int y = WindowY(top); y <= WindowY(bottom); ++y)
        {
            for (int x = WindowX(left); x <= WindowX(right); ++x)
            {
                const size_t at = (static_cast<size_t>(y) * gl.Width() + x) * 4;
                const std::array<uint8_t, 4> pixel{frame[at], frame[at + 1], frame[at + 2], frame[at + 3]};
                count += Near(pixel, colour, 10) ? 1 : 0;
            }
        }
        return count;
    }

    TestSupport::GlTestWindow gl;
    ZelPauseMenu* menu = nullptr;
};
} // namespace

TEST_F(PauseMenuArtGl, TheHelpPageShowsEveryPlayKeyUnderOneTitle)
{
    ZelUIManager::GetInstance()->ToggleMenu(ZelPauseMenu::HelpPage);
    FinishOpening();
    ASSERT_TRUE(AnimationFinished(menu->openAnim));
    menu->Update();
    Draw("pause_help_page.png");

    const float pictureLeft = kPictureX - kPictureW * 0.5f, pictureTop = kPictureY + kPictureH * 0.5f;
    for (int i = 0; i < GenImages::helpKeyCount; ++i)
    {
        // Inside the plate's rim, left of its word.
        const GenImages::HelpPlate plate = GenImages::HelpPlateOf(i);
        const float x = pictureLeft + plate.left + 4.0f;
        const float y = pictureTop - (plate.top + plate.bottom) * 0.5f;
        const auto got = gl.Pixel(WindowX(x), WindowY(y));
        EXPECT_TRUE(Near(got, kTeal, 8) || Near(got, kWarm, 8))
            << "no key plate for " << GenImages::helpKeys[i].name << " at " << x << ", " << y;
    }
    // The header's title in sand, and nothing in sand lower down: the picture brings no second title.
    EXPECT_GT(Count(kSand, -165.0f, 85.0f, 165.0f, 165.0f), 100) << "the header's title";
    EXPECT_EQ(Count(kSand, pictureLeft, kPictureY - kPictureH * 0.5f, -pictureLeft, 75.0f), 0)
        << "a second title in the picture";
}

// The tablet's slate rises with its header bar (sand lettering on it) from the third cell on; the last cell
// stays on screen behind every page.
TEST_F(PauseMenuArtGl, TheOpeningShowsTheTabletsHeaderComingUp)
{
    ZelUIManager::GetInstance()->ToggleMenu(ZelPauseMenu::PausePage);
    for (int cell = 2; cell < 8; ++cell)
    {
        ShowOpeningCell(cell);
        Draw("pause_opening_" + std::to_string(cell) + ".png");
        EXPECT_GT(Count(kSand, -500.0f, 0.0f, 500.0f, 300.0f), 50) << "no header on cell " << cell;
    }
    // The last cell lights all three lamps of the bar.
    EXPECT_GT(Count(kWarm, 0.0f, 0.0f, 500.0f, 300.0f), 3 * 100);
}
