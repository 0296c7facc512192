#include "GraphicsTestImages.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextureBatch.h"
#include "support/GlTestWindow.h"
#include <GL/glew.h>
#include <gtest/gtest.h>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
// A real window; quads are drawn through the engine and read back.
class TextureBatchGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        Camera::GetInstance()->Update();
    }

    Mesh* Quad(const std::string& image, float x, uint32_t filter)
    {
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        object->SetPosition(x, 0.0f, 0.0f);
        object->SetScale(100.0f, 100.0f, 1.0f);
        object->RefreshTransform();
        Mesh* mesh = object->GetComponent<Mesh>();
        mesh->BuildQuad();
        mesh->SetTexture(image, filter);
        return mesh;
    }

    static GLint MinFilterOf(uint32_t name)
    {
        GraphicsEngine::GetInstance()->BindTexture(name);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
};
} // namespace

// Uploaded when the batch ends: one GL texture a path, with the filter of its first request, the
// pixels freed unless the path keeps them, nothing for a file that cannot be read; all of it drawn.
TEST_F(TextureBatchGl, ImagesAreUploadedWhenTheBatchEndsAsTheyWouldBeAtOnce)
{
    const std::string red = images.WriteBands("Red.png", 4, 4, {GraphicsTest::kRed});
    const std::string blue = images.WriteBands("Blue.png", 4, 4, {GraphicsTest::kBlue});
    const std::string green = images.WriteBands("Green.png", 4, 4, {GraphicsTest::kGreen});
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    graphics->KeepPixels(green);
    Mesh* first = nullptr;
    Mesh* again = nullptr;
    Mesh* kept = nullptr;
    Mesh* blues = nullptr;
    Mesh* missing = nullptr;
    {
        const TextureBatch batch;
        first = Quad(red, -400.0f, kGlLinear);
        missing = Quad(images.Prefix() + "Missing.png", -200.0f, kGlNearest);
        again = Quad(red, 0.0f, kGlNearest);
        blues = Quad(blue, 200.0f, kGlNearest);
        kept = Quad(green, 400.0f, kGlNearest);
        EXPECT_EQ(first->texture->glTexture, 0u); // not yet
    }
    ASSERT_NE(first->texture->glTexture, 0u);
    EXPECT_EQ(again->texture->glTexture, first->texture->glTexture);
    EXPECT_NE(blues->texture->glTexture, first->texture->glTexture);
    EXPECT_EQ(MinFilterOf(first->texture->glTexture), GL_LINEAR);
    EXPECT_EQ(MinFilterOf(blues->texture->glTexture), GL_NEAREST);
    for (const Mesh* mesh : {first, again, blues})
    {
        EXPECT_EQ(mesh->texture->pixels, nullptr) << mesh->texture->name;
        EXPECT_EQ(mesh->texture->width, 4) << mesh->texture->name;
    }
    ASSERT_NE(kept->texture->pixels, nullptr);
    EXPECT_EQ(kept->texture->pixels[1], 255);
    EXPECT_EQ(missing->texture->glTexture, 0u);
    EXPECT_EQ(missing->texture->width, 0);

    gl.BeginFrame();
    EntityManager::GetInstance()->Draw();
    EXPECT_EQ(gl.Pixel(240, 360)[0], 255);
    EXPECT_EQ(gl.Pixel(640, 360)[0], 255);
    EXPECT_EQ(gl.Pixel(840, 360)[2], 255);
    EXPECT_EQ(gl.Pixel(1040, 360)[1], 255);
}

// A quad that always goes through the batch (as every tile) never makes GL arrays of its own; drawn
// alone it makes them on its first draw and shows the same.
TEST_F(TextureBatchGl, QuadsMakeTheirOwnArraysOnlyWhenDrawnAlone)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    Mesh* mesh = Quad(images.WriteBands("Red.png", 4, 4, {GraphicsTest::kRed}), 0.0f, kGlNearest);
    ASSERT_TRUE(mesh->drawable);
    for (bool batching : {true, false})
    {
        graphics->SetBatching(batching);
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        graphics->FlushQuads();
        EXPECT_EQ(gl.Pixel(640, 360)[0], 255) << batching;
        EXPECT_EQ(gl.Pixel(640, 360)[1], 0) << batching;
        EXPECT_EQ(mesh->vertexArray != 0, !batching);
    }
}
