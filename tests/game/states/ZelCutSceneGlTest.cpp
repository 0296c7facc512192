// The cut scene's slides drawn for real: a window under Xvfb, stand-in pictures of known colours, pixels
// read back.
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTestImages.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/states/ZelCutScene.h"
#include "support/GlTestWindow.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
// Indices into the scene's slide list; the tests read slide 0 as drawn from the eyes sheet and
// slide 1 from the lab still, both written in SetUp.
constexpr int kEyesSlide = 0;
constexpr int kLabSlide = 1;

// The lab still: four quadrants, top-left red, top-right green, bottom-left blue, bottom-right white.
Rgba Quadrant(bool right, bool bottom)
{
    if (!bottom)
    {
        return right ? GraphicsTest::kGreen : GraphicsTest::kRed;
    }
    return right ? GraphicsTest::kWhite : GraphicsTest::kBlue;
}

// The eyes sheet: 8 x 8 cells of 2 px, cell (column, row from the top) of its own colour.
Rgba EyesCell(int column, int rowFromTop)
{
    // Red grows with the column and green with the row, while blue stays 200, so all 64 cells
    // differ; for example, cell (5, 7) is (150, 210, 200).
    return {static_cast<uint8_t>(30 * column), static_cast<uint8_t>(30 * rowFromTop), 200, 255};
}

class CutSceneGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        // The folder is made first because both pictures are written into its CutScenes subfolder.
        std::filesystem::create_directories(images.Prefix() + "CutScenes");
        images.WritePixels("CutScenes/CutScene_02_Lab.png", 8, 8,
                           [](int x, int y) { return Quadrant(x >= 4, y >= 4); });
        images.WritePixels("CutScenes/CutScene_01_Eyes.png", 16, 16,
                           [](int x, int y) { return EyesCell(x / 2, y / 2); });
        // Load reads its textures from the test images' folder, and TearDown clears the paths
        // again.
        gameDataPaths[GameKey::TextureFolder] = images.Prefix();
        scene = ZelCutScene::GetInstance();
        scene->Load();
        Camera::GetInstance()->Update();
    }
    void TearDown() override { gameDataPaths.clear(); }

    // Only this slide on screen, at this alpha.
    void Show(int index, float alpha)
    {
        // Every slide is switched off first, so only the chosen one draws over the cleared window.
        for (GameObject* slide : scene->show.slides)
        {
            slide->active = false;
        }
        GameObject* slide = scene->show.slides[index];
        slide->active = true;
        slide->GetComponent<Mesh>()->SetAlpha(alpha);
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        // One file per slide index, so a later Show of the same slide overwrites it.
        gl.SavePng("cutscene_slide" + std::to_string(index) + ".png");
    }

    void Expect(int x, int y, const Rgba& want, float alpha) const
    {
        const Rgba got = gl.Pixel(x, y);
        for (int k = 0; k < 3; ++k)
        {
            // Only RGB is compared: the picture scaled by alpha, as over black. White at 0.5 gives
            // lround(127.5) = 128, with ±2 allowed.
            EXPECT_NEAR(got[k], std::lround(want[k] * alpha), 2)
                << "pixel " << x << ", " << y << " channel " << k << " at alpha " << alpha;
        }
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
    ZelCutScene* scene = nullptr;
};
} // namespace

TEST_F(CutSceneGl, AStillSlideFillsTheWholeWindowUprightAndFadesOverBlack)
{
    for (float alpha : {1.0f, 0.5f, 0.0f})
    {
        Show(kLabSlide, alpha);
        // Samples lie near the window's edges and clear of the 640 and 360 splits, so each falls
        // in one quadrant. A window y of 360 or more must show the picture's bottom half.
        for (int y : {1, 170, 550, 718})
        {
            for (int x : {1, 300, 980, 1278})
            {
                Expect(x, y, Quadrant(x >= 640, y >= 360), alpha);
            }
        }
    }
}

TEST_F(CutSceneGl, TheEyesSlideShowsOneCellOfItsSheetStartingTopLeft)
{
    SpriteAnim* eyes = scene->show.slides[kEyesSlide]->GetComponent<SpriteAnim>();
    struct Case
    {
        int frame;
        int rowFromTop;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {7, 0}, {0, 1}, {5, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "frame " << c.frame << ", row " << c.rowFromTop << " from the top");
        eyes->currentFrame = c.frame;
        // Variants count rows from the bottom of the 8-row sheet: row 0 from the top is variant 7.
        eyes->currentVariant = 7 - c.rowFromTop;
        eyes->UpdateUV();
        // Marked not uploaded, the mesh sends the new UVs on the next draw.
        eyes->linkedMesh->uploaded = false; // as the animation does when it moves on
        Show(kEyesSlide, 1.0f);
        // One cell stretches over the whole window, so points across its width read the same
        // colour.
        for (int x : {4, 640, 1275})
        {
            Expect(x, 360, EyesCell(c.frame, c.rowFromTop), 1.0f);
        }
    }
}
