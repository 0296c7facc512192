/*
 * Draws one cell of an 8 x 8 sheet on a GL window and reads pixels back, to check which cell and
 * which half of it a 200 px quad shows for each frame, row and flip setting. The SpriteAnim gets 2
 * columns, 2 rows and no frame time, so it never steps by itself; each case sets the frame, row
 * and flip directly, then calls Update to write the cell into the mesh before drawing.
 */
#include "GraphicsTestImages.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "support/GlTestWindow.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
// The bottom-row colours that GraphicsTest does not provide.
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kCyan{0, 255, 255, 255};
constexpr Rgba kMagenta{255, 0, 255, 255};
constexpr Rgba kGrey{128, 128, 128, 255};

// A 2 x 2 sheet of 4 px cells, each cell two colours side by side. Top row: red|green, blue|white;
// bottom row: yellow|cyan, magenta|grey.
Rgba SheetPixel(int x, int y)
{
    // Indexed by the image's half (y < 4 is the top) and a 2 px band (x / 2, 0..3), so a 4 px cell
    // holds two bands. For example, pixel (5, 1) gives kBands[0][2], blue, which is the left half
    // of the second top cell.
    static const Rgba kBands[2][4] = {
        {GraphicsTest::kRed, GraphicsTest::kGreen, GraphicsTest::kBlue, GraphicsTest::kWhite},
        {kYellow, kCyan, kMagenta, kGrey},
    };
    return kBands[y < 4 ? 0 : 1][x / 2];
}

// Only red, green and blue are compared; alpha is left out.
void ExpectColour(const Rgba& got, const Rgba& want, const char* where)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(got[i], want[i]) << where << " channel " << i;
    }
}
} // namespace

TEST(SpriteAnimGl, FlipMirrorsTheCellAndTheTopRowShowsTheImagesTopBand)
{
    TestSupport::GlTestWindow gl;
    ASSERT_EQ(gl.Error(), "");
    GraphicsTest::ImageFolder images;
    const std::string sheet = images.WritePixels("Sheet.png", 8, 8, SheetPixel);
    Camera::GetInstance()->Update();

    // A 200 px world quad at the window centre: its left half covers x 540..639, its right 640..739.
    GameObject* sprite = Factory::GetInstance()->Create<GameObject>();
    sprite->SetScale(200.0f, 200.0f, 1.0f);
    sprite->RefreshTransform();
    Mesh* mesh = sprite->GetComponent<Mesh>();
    mesh->BuildQuad();
    mesh->SetTexture(sheet, kGlNearest);
    SpriteAnim* anim = sprite->AddComponent<SpriteAnim>();
    anim->linkedMesh = mesh;
    // Two columns and two rows, with a frame time of 0 so that only the cases move the cell.
    anim->SetAnimation(2, 2, 0.0f, false, 1);
    ASSERT_EQ(anim->currentVariant, 1) << "animations start on the top row";

    struct Case
    {
        int frame;
        int variant;
        bool flip;
        Rgba left;
        Rgba right;
    };
    // Row 1 is the image's top half and row 0 its bottom half. A flip swaps the halves, so frame 1
    // of row 1 flipped shows white on the left and blue on the right.
    const Case cases[] = {
        {0, 1, false, GraphicsTest::kRed, GraphicsTest::kGreen},
        {0, 1, true, GraphicsTest::kGreen, GraphicsTest::kRed},
        {1, 1, true, GraphicsTest::kWhite, GraphicsTest::kBlue},
        {1, 1, false, GraphicsTest::kBlue, GraphicsTest::kWhite},
        {0, 0, false, kYellow, kCyan},
        {1, 0, true, kGrey, kMagenta},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "frame " << c.frame << ", row " << c.variant << (c.flip ? ", flipped" : ""));
        anim->currentFrame = c.frame;
        anim->currentVariant = c.variant;
        anim->flipX = c.flip;
        mesh->uploaded = false; // as game code does after setting the flag
        // Update writes the chosen cell's texture coordinates into the mesh, which draws them on
        // the next frame.
        anim->Update();
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        // Upper and lower quarter of each half: one cell fills the quad's whole height.
        ExpectColour(gl.Pixel(560, 300), c.left, "left, upper");
        ExpectColour(gl.Pixel(560, 420), c.left, "left, lower");
        ExpectColour(gl.Pixel(720, 300), c.right, "right, upper");
        ExpectColour(gl.Pixel(720, 420), c.right, "right, lower");
        // x 500 lies left of the quad's edge at 540, so the cleared background shows there.
        ExpectColour(gl.Pixel(500, 360), {0, 0, 0, 255}, "outside");
    }
}
