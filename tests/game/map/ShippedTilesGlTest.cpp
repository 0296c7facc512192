// The tiles the levels place as harmless decoration drawn for real from the generated sheets: none of them
// is a row of points, which players take for spikes that kill.
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/states/MenuObjects.h"
#include "support/GlTestWindow.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
// One tile drawn this large at the window centre.
constexpr int kTilePixels = 320;

struct DecorationTile
{
    const char* sheet;
    int column;
    int row; // from the bottom of the sheet, as tile codes count
    bool hanging;
    const char* where;
};

class ShippedTilesGl : public ::testing::TestWithParam<DecorationTile>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        LoadGameDataPaths();
        Camera::GetInstance()->Update();
    }

    // Of the drawn shape: how wide it is a tenth of its height from its free end (the top, or the bottom of
    // a hanging tile), against its widest row. Points narrow to nothing there; rounded posts keep most of
    // their width.
    double WidthNearTheFreeEnd(bool hanging) const
    {
        const int left = 640 - kTilePixels / 2, top = 360 - kTilePixels / 2;
        // The window as it was cleared, far from the tile.
        const auto clear = gl.Pixel(4, 4);
        const auto drawn = [&](int x, int y)
        {
            const auto p = gl.Pixel(x, y);
            return p[0] != clear[0] || p[1] != clear[1] || p[2] != clear[2];
        };
        int shapeTop = -1, shapeBottom = -1, widest = 0;
        std::vector<int> widths;
        for (int y = top; y < top + kTilePixels; ++y)
        {
            int width = 0;
            for (int x = left; x < left + kTilePixels; ++x)
            {
                width += drawn(x, y) ? 1 : 0;
            }
            widths.push_back(width);
            if (width > 0)
            {
                shapeTop = shapeTop < 0 ? y - top : shapeTop;
                shapeBottom = y - top;
                widest = std::max(widest, width);
            }
        }
        if (shapeTop < 0 || widest == 0)
        {
            return 0.0;
        }
        const int tenth = (shapeBottom - shapeTop) / 10;
        const int probe = hanging ? shapeBottom - tenth : shapeTop + tenth;
        return static_cast<double>(widths[probe]) / widest;
    }

    TestSupport::GlTestWindow gl;
};
} // namespace

TEST_P(ShippedTilesGl, IsNoRowOfPoints)
{
    const DecorationTile& tile = GetParam();
    GameObject* quad =
        MakeScreenQuad({tile.sheet, 32, 32, 0.0f, false, -1, -1, Vec3(kTilePixels, kTilePixels, 1.0f),
                        Vec3(0.0f, 0.0f, -1.2f), 1.0f, true});
    SpriteAnim* anim = quad->GetComponent<SpriteAnim>();
    anim->SetVariant(tile.row);
    anim->currentFrame = tile.column;
    anim->UpdateUV();
    gl.BeginFrame();
    EntityManager::GetInstance()->Draw();
    gl.SavePng(std::string("tile_") + tile.where + ".png");
    EXPECT_GT(WidthNearTheFreeEnd(tile.hanging), 0.4) << tile.where;
}

// Level 1 stands a row of these on its floor (code 3_0_1), level 2 one up and one hanging (2_0_1, 2_1_1).
INSTANTIATE_TEST_SUITE_P(Decorations, ShippedTilesGl,
                         ::testing::Values(DecorationTile{"Tilesheet_Metal.png", 0, 1, false, "level1_floor"},
                                           DecorationTile{"Tilesheet_Cave.png", 0, 1, false, "level2_floor"},
                                           DecorationTile{"Tilesheet_Cave.png", 1, 1, true,
                                                          "level2_ceiling"}),
                         [](const auto& info) { return std::string(info.param.where); });
