// Batched quads against the same quads drawn one call each: order, alpha and the draws they take.
#include "GraphicsTestImages.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "support/GlTestWindow.h"
#include <gtest/gtest.h>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
class QuadBatchGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        Camera::GetInstance()->Update();
        red = images.WriteSolid("Red.png", GraphicsTest::kRed);
        green = images.WriteSolid("Green.png", GraphicsTest::kGreen);
        blue = images.WriteSolid("Blue.png", GraphicsTest::kBlue);
    }

    // A world (or screen) quad, size pixels wide, centred on (x, y) pixels from the middle.
    Mesh* Quad(const std::string& image, float x, float y, float size, float alpha, bool screen = false)
    {
        GameObject* object =
            screen ? Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader))
                   : Factory::GetInstance()->Create<GameObject>();
        object->SetPosition(x, y, screen ? -1.2f : 0.0f);
        object->SetScale(size, size, 1.0f);
        object->RefreshTransform();
        Mesh* mesh = object->GetComponent<Mesh>();
        mesh->BuildQuad();
        mesh->SetTexture(image, kGlNearest);
        mesh->SetAlpha(alpha);
        return mesh;
    }

    std::vector<uint8_t> Draw(bool batched)
    {
        GraphicsEngine* graphics = GraphicsEngine::GetInstance();
        graphics->SetBatching(batched);
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        std::vector<uint8_t> frame = gl.ReadFrame();
        counters = graphics->counters;
        graphics->SetBatching(true);
        return frame;
    }

    Rgba At(const std::vector<uint8_t>& frame, int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * gl.Width() + x) * 4;
        return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }

    static void ExpectNear(const Rgba& got, const Rgba& want, const std::string& where)
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(got[i], want[i], 1) << where << " channel " << i;
        }
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
    std::string red;
    std::string green;
    std::string blue;
    DrawCounters counters;
};
} // namespace

// Red, half-green over it, half-red over both: drawn as runs of one texture each, the later quads must
// still cover the earlier ones, and a screen quad between world quads keeps its place.
TEST_F(QuadBatchGl, RunsOfDifferentTexturesKeepTheOrderAndBlendOfTheirQuads)
{
    Quad(red, -60.0f, 0.0f, 200.0f, 1.0f);
    Quad(green, 0.0f, 0.0f, 200.0f, 0.5f);
    Quad(red, 60.0f, 0.0f, 200.0f, 0.5f);
    Quad(red, 200.0f, 0.0f, 100.0f, 1.0f); // same run as the one before
    Quad(blue, 0.0f, 150.0f, 100.0f, 0.5f, true);
    Quad(red, 0.0f, 150.0f, 50.0f, 1.0f);

    const std::vector<uint8_t> reference = Draw(false);
    const DrawCounters single = counters;
    const std::vector<uint8_t> batched = Draw(true);

    // red, then green at 0.5, then red at 0.5; the other order would leave (128, 128, 0).
    ExpectNear(At(batched, 620, 360), {191, 64, 0, 255}, "under all three");
    ExpectNear(At(batched, 570, 360), {128, 128, 0, 255}, "red and green");
    ExpectNear(At(batched, 720, 360), {128, 64, 0, 255}, "green, then the last red");
    ExpectNear(At(batched, 770, 360), {128, 0, 0, 255}, "the last red alone");
    ExpectNear(At(batched, 850, 360), {255, 0, 0, 255}, "the fourth quad");
    ExpectNear(At(batched, 640, 210), {255, 0, 0, 255}, "world quad over the screen quad");
    ExpectNear(At(batched, 640 - 40, 210), {0, 0, 128, 255}, "screen quad");
    EXPECT_EQ(batched, reference);

    EXPECT_EQ(single.drawCalls, 6);
    EXPECT_EQ(counters.drawCalls, 5);
    EXPECT_EQ(counters.quads, 6);
}

// Many quads of one texture are one draw, and the per-quad uniforms are gone.
TEST_F(QuadBatchGl, OneRunIsOneDrawWithItsUniformsSentOnce)
{
    for (int i = 0; i < 50; ++i)
    {
        Quad(i < 25 ? red : green, static_cast<float>(i * 20 - 500), 0.0f, 30.0f, 0.75f);
    }
    const std::vector<uint8_t> reference = Draw(false);
    EXPECT_EQ(counters.drawCalls, 50);
    EXPECT_GE(counters.uniformUploads, 100);
    const std::vector<uint8_t> batched = Draw(true);
    EXPECT_EQ(batched, reference);
    EXPECT_EQ(counters.drawCalls, 2);
    EXPECT_LE(counters.uniformUploads, 4);
}

// A quad the batch cannot take (not the plain four-corner quad) draws on its own, after what is queued.
TEST_F(QuadBatchGl, AQuadDrawnAloneComesAfterTheQueuedOnes)
{
    Quad(red, 0.0f, 0.0f, 200.0f, 1.0f);
    Mesh* triangle = Quad(green, 0.0f, 0.0f, 200.0f, 1.0f);
    triangle->triangleCount = 1;
    Quad(blue, 60.0f, -60.0f, 40.0f, 1.0f);

    const std::vector<uint8_t> reference = Draw(false);
    const std::vector<uint8_t> batched = Draw(true);
    ExpectNear(At(batched, 560, 440), GraphicsTest::kGreen, "the lower-left triangle over red");
    ExpectNear(At(batched, 720, 280), GraphicsTest::kRed, "red where the triangle is not");
    ExpectNear(At(batched, 700, 420), GraphicsTest::kBlue, "the last quad");
    EXPECT_EQ(batched, reference);
    EXPECT_EQ(counters.drawCalls, 3);
}

// A frame the same as the one on screen is neither drawn nor swapped, up to the redraw that comes every
// kMaxStillFrames; a moved quad, or the single-quad mode, is drawn.
TEST_F(QuadBatchGl, AFrameLikeTheOneOnScreenIsNotDrawnAgain)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    Mesh* moving = Quad(red, 0.0f, 0.0f, 100.0f, 1.0f);
    Quad(green, 50.0f, 0.0f, 100.0f, 0.5f);
    const auto frame = [&]
    {
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        graphics->SwapBuffers();
        return graphics->counters.stillFramesSkipped == 1;
    };
    EXPECT_FALSE(frame());
    for (int i = 0; i < GraphicsEngine::kMaxStillFrames; ++i)
    {
        EXPECT_TRUE(frame()) << "still frame " << i;
    }
    EXPECT_FALSE(frame()) << "the redraw after kMaxStillFrames";
    EXPECT_TRUE(frame());
    moving->modelMatrix[3] += 0.01f;
    EXPECT_FALSE(frame()) << "a quad moved";
    EXPECT_TRUE(frame());
    graphics->SetBatching(false);
    EXPECT_FALSE(frame()) << "single quads";
    graphics->SetBatching(true);
}

// Quads wholly off the screen are not queued (they would draw nothing); one reaching in is.
TEST_F(QuadBatchGl, QuadsOffTheScreenAreLeftOut)
{
    Quad(red, 2000.0f, 0.0f, 100.0f, 1.0f);
    Quad(red, 0.0f, -1000.0f, 100.0f, 1.0f);
    Quad(green, 660.0f, 0.0f, 100.0f, 1.0f);
    Quad(blue, 0.0f, 0.0f, 50.0f, 1.0f, true);
    const std::vector<uint8_t> reference = Draw(false);
    const std::vector<uint8_t> batched = Draw(true);
    EXPECT_EQ(batched, reference);
    EXPECT_EQ(counters.quads, 2);
    ExpectNear(At(batched, 1275, 360), GraphicsTest::kGreen, "the quad reaching in");
}
