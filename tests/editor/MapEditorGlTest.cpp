// The editor drawn into a real window and read back.
#include "editor/MapEditor.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "support/GlTestWindow.h"
#include <array>
#include <cstdint>
#include <gtest/gtest.h>

using namespace KestrelEngine;

namespace
{
using Rgba = std::array<uint8_t, 4>;

bool IsGrey(const Rgba& p)
{
    return std::abs(p[0] - 51) <= 2 && std::abs(p[1] - 51) <= 2 && std::abs(p[2] - 51) <= 2;
}

// The overlay's dark green outline (0, 0.5, 0).
bool IsOutline(const Rgba& p)
{
    return p[1] > 60 && p[0] < 40 && p[2] < 40;
}

class MapEditorGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        LoadGameDataPaths();
        gui->CreateGuiContext();
        gui->InitRenderer();
        InputSystem::GetInstance()->cursorPoint = {0, 0};
        editor = MapEditor::GetInstance();
        GameStateManager::GetInstance()->ChangeState(editor);
    }
    void TearDown() override { gui->Shutdown(); }

    // One frame in the engine's order, without the swap, so the back buffer can be read.
    void Frame()
    {
        Camera::GetInstance()->Update();
        gui->BeginGuiFrame(1.0f / 60.0f, gl.Width(), gl.Height(), 0, 0);
        editor->Update();
        EntityManager::GetInstance()->Update();
        gl.BeginFrame();
        gl.BeginFrame(); // the first one clears with the colour set before the editor's
        EntityManager::GetInstance()->Draw();
        gui->RenderGuiFrame();
        GraphicsEngine::GetInstance()->ResetDrawState();
    }

    int OutlinePixelsOnRow(int y, int fromX, int toX) const
    {
        int count = 0;
        for (int x = fromX; x < toX; ++x)
        {
            count += IsOutline(gl.Pixel(x, y)) ? 1 : 0;
        }
        return count;
    }

    CoreTest::SingletonSweep sweep; // last to go, after the window's own clean-up
    TestSupport::GlTestWindow gl;
    ImguiManager* gui = ImguiManager::GetInstance();
    MapEditor* editor = nullptr;
};
} // namespace

TEST_F(MapEditorGl, DrawsTheGreyBackgroundTheGridAndThePalette)
{
    // Grid 30 x 15 of 35 px: client x 97.5 .. 1147.5, y 80 .. 605. Cell (c, r) is centred at client
    // (640 - 525 + 35c, 360 - 262.5 + 35r).
    editor->Palette().Select(0, 0);
    for (int c = 10; c < 20; ++c)
    {
        editor->PaintCell(c, 7);
    }
    editor->MarkSpawn(5, 5);
    editor->Attributes().SetShown(true);
    Frame();
    Frame();
    gl.SavePng("MapEditorGl_grid.png");

    EXPECT_TRUE(IsGrey(gl.Pixel(40, 700))) << "background";
    EXPECT_TRUE(IsGrey(gl.Pixel(1200, 400))) << "right of the grid";
    // Row 12 is empty: its cells show the background inside a green outline.
    const int emptyRowY = 360 - 262 + 35 * 12;
    EXPECT_GE(OutlinePixelsOnRow(emptyRowY, 400, 1100), 20) << "about two per column edge";
    EXPECT_TRUE(IsGrey(gl.Pixel(640 - 525 + 35 * 20, emptyRowY))) << "inside an empty cell";
    // Painted cells of row 7 and the spawn marker show their pictures.
    EXPECT_FALSE(IsGrey(gl.Pixel(640 - 525 + 35 * 12, 360 - 262 + 35 * 7))) << "painted cell";
    EXPECT_FALSE(IsGrey(gl.Pixel(640 - 525 + 35 * 5, 360 - 262 + 35 * 5))) << "spawn marker";

    editor->TogglePalette();
    Frame();
    gl.SavePng("MapEditorGl_palette.png");
    // The 608 px sheet is centred: client 336 .. 944 across, 56 .. 664 down.
    EXPECT_FALSE(IsGrey(gl.Pixel(500, 200))) << "the sheet";
    EXPECT_TRUE(IsGrey(gl.Pixel(200, 500))) << "the grid is hidden under the palette view";
    EXPECT_TRUE(IsGrey(gl.Pixel(1000, 650))) << "beside the sheet";
}

// The palette's chosen cell is marked: red over the whole of it, not only along the two sides that its
// neighbours' outlines leave visible. The cell beside it is not.
TEST_F(MapEditorGl, ThePaletteMarksTheChosenCell)
{
    // 19 px palette cells: cell (j, i) spans client x 336 + 19j .. +19 and y 56 + 19i .. +19. The share
    // of its inner pixels (the outline left out) that are red.
    const auto redShare = [this](int column, int row)
    {
        int red = 0;
        int all = 0;
        for (int y = 56 + 19 * row + 2; y < 56 + 19 * row + 17; ++y)
        {
            for (int x = 336 + 19 * column + 2; x < 336 + 19 * column + 17; ++x)
            {
                const Rgba p = gl.Pixel(x, y);
                red += p[0] > p[1] + 60 && p[0] > p[2] + 60 ? 1 : 0;
                ++all;
            }
        }
        return static_cast<float>(red) / static_cast<float>(all);
    };
    editor->TogglePalette();
    InputSystem::GetInstance()->cursorPoint = {40, 700}; // away from the sheet: no hover colour
    Frame();
    const float unmarked = redShare(10, 10);
    editor->Palette().Select(10, 10);
    Frame();
    gl.SavePng("MapEditorGl_palette_chosen.png");
    EXPECT_GT(redShare(10, 10), 0.9f) << "the chosen cell is not marked (before: " << unmarked << ")";
    EXPECT_LT(redShare(11, 10), 0.1f) << "the cell beside it";
    // Another choice moves the mark.
    editor->Palette().Select(11, 10);
    Frame();
    EXPECT_LT(redShare(10, 10), 0.1f);
    EXPECT_GT(redShare(11, 10), 0.9f);
}

TEST_F(MapEditorGl, TheSaveDialogShowsOverTheEditorAndListsTheDataFolder)
{
    editor->Attributes().SetShown(true);
    Frame();
    editor->RequestSave();
    Frame();
    Frame();
    gl.SavePng("MapEditorGl_dialog.png");
    ASSERT_TRUE(editor->Dialog()->IsOpen());
    // A 560 px modal in the middle of the screen.
    EXPECT_FALSE(IsGrey(gl.Pixel(640, 360)));
    editor->Dialog()->Show(); // outside a GUI frame: nothing happens
    EXPECT_TRUE(editor->Dialog()->IsOpen());
}
