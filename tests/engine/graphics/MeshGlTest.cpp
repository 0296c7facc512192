/*
 * Checks on a real GL window what the engine draws. Quads come from Factory, get a texture through
 * Mesh::SetTexture with nearest filtering and are drawn by EntityManager::Draw after
 * gl.BeginFrame. Single pixels are then read back with gl.Pixel and compared channel by channel.
 * Gtest builds a fresh fixture for each test, so each test gets its own GlTestWindow and temp
 * ImageFolder. SetUp must find no GL error and updates the camera before any quad exists. From the
 * pixels checked, the frame is 1280 x 720, and a quad of size s at (0, 0) spans s pixels around
 * the centre (640, 360).
 */
#include "GraphicsTestImages.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FadeSystem.h"
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "platform/Cursor.h"
#include "support/FakeClock.h"
#include "support/GlTestWindow.h"
#include "support/OddFile.h"
#include <GL/glew.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
// A real window; quads are drawn through the engine and read back.
class MeshGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp skips the test body, so no test draws into a window that
        // reported an error.
        ASSERT_EQ(gl.Error(), "");
        Camera::GetInstance()->Update();
    }

    // A world (or screen) quad of size x size pixels at (x, y), with a texture and no other setting.
    GameObject* Quad(const std::string& image, float x, float y, float size, bool screen = false)
    {
        // Screen quads are built with the screen vertex shader and world quads with the default
        // one; the two also get different z values.
        GameObject* object =
            screen ? Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader))
                   : Factory::GetInstance()->Create<GameObject>();
        object->SetPosition(x, y, screen ? -1.2f : 0.0f);
        object->SetScale(size, size, 1.0f);
        object->RefreshTransform();
        Mesh* mesh = object->GetComponent<Mesh>();
        mesh->BuildQuad();
        // Nearest sampling keeps band edges hard, which is what lets most checks here demand exact
        // colours with tolerance 0.
        mesh->SetTexture(image, kGlNearest);
        return object;
    }

    void DrawAll()
    {
        // BeginFrame comes before each Draw, so a test can change a mesh and call DrawAll again to
        // see only the new state.
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
    }

    static void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const std::string& where)
    {
        // Only red, green and blue are compared; the alpha read back is never checked, so the 255
        // in expected colours is not tested.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(got[i], want[i], tolerance) << where << " channel " << i;
        }
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
};
} // namespace

TEST_F(MeshGl, ImagesShowTheirTopRowAtTheTopAndSheetRowZeroIsTheBottomBand)
{
    const std::string bands = images.WriteBands("Bands.png", 4, 4, {GraphicsTest::kRed, GraphicsTest::kBlue});
    GameObject* whole = Quad(bands, 0.0f, 0.0f, 400.0f);
    DrawAll();
    ExpectNear(gl.Pixel(640, 250), GraphicsTest::kRed, 0, "upper half");
    ExpectNear(gl.Pixel(640, 470), GraphicsTest::kBlue, 0, "lower half");
    // The 400 px quad spans rows 160 to 560, so row 40 is above it and shows the black frame.
    ExpectNear(gl.Pixel(640, 40), {0, 0, 0, 255}, 0, "outside");

    Mesh* mesh = whole->GetComponent<Mesh>();
    // Sheet of 1 column x 2 rows, cell (0, 0): row 0 is the lower half of the image, so the blue
    // band is stretched over the whole quad.
    mesh->SetSheetCell(1, 2, 0, 0);
    DrawAll();
    ExpectNear(gl.Pixel(640, 250), GraphicsTest::kBlue, 0, "row 0, upper half");
    ExpectNear(gl.Pixel(640, 470), GraphicsTest::kBlue, 0, "row 0, lower half");
    mesh->SetSheetCell(1, 2, 0, 1);
    DrawAll();
    ExpectNear(gl.Pixel(640, 470), GraphicsTest::kRed, 0, "row 1");
}

TEST_F(MeshGl, ColourAndAlphaBlendOverWhatIsBelow)
{
    Quad(images.WriteSolid("Red.png", GraphicsTest::kRed), 0.0f, 0.0f, 300.0f);
    // The red quad spans x 490 to 790 and the veil spans 590 to 890, so x 560 is red alone, 700 is
    // overlap and 860 is veil over black.
    GameObject* veil = Quad(images.WriteSolid("White.png", GraphicsTest::kWhite), 100.0f, 0.0f, 300.0f);
    veil->GetComponent<Mesh>()->SetColor(Vec3(0.0f, 0.0f, 1.0f), 1.0f);
    veil->GetComponent<Mesh>()->SetAlpha(0.5f);
    DrawAll();
    ExpectNear(gl.Pixel(560, 360), GraphicsTest::kRed, 0, "red alone");
    // The white texture tinted by colour (0, 0, 1) gives blue; half of it over red is about (128,
    // 0, 128), and the tolerance of 2 absorbs the rounding of 0.5 x 255.
    ExpectNear(gl.Pixel(700, 360), {128, 0, 128, 255}, 2, "half blue over red");
    ExpectNear(gl.Pixel(860, 360), {0, 0, 128, 255}, 2, "half blue over black");
}

TEST_F(MeshGl, ScreenQuadsStayPutWhenTheCameraMoves)
{
    Quad(images.WriteSolid("Red.png", GraphicsTest::kRed), 0.0f, 0.0f, 100.0f);
    Quad(images.WriteSolid("Blue.png", GraphicsTest::kBlue), 0.0f, 200.0f, 100.0f, true);
    Camera* camera = Camera::GetInstance();
    // Moving the camera 300 px right should move world quads 300 px left: the red quad's middle
    // goes from 640 to 340, so x 338 lies inside it.
    camera->position = Vec3(300.0f, 0.0f, 1.2f);
    camera->Update();
    DrawAll();
    ExpectNear(gl.Pixel(640, 360), {0, 0, 0, 255}, 0, "world quad left the centre");
    ExpectNear(gl.Pixel(338, 360), GraphicsTest::kRed, 0, "world quad 300 px left");
    // The screen quad at y 200 is expected about 200 px above the centre row, with its middle near
    // row 160, whatever the camera does.
    ExpectNear(gl.Pixel(640, 159), GraphicsTest::kBlue, 0, "screen quad in place");
}

// A refused image leaves its quad without a picture: a black rectangle of the quad's size over what lies
// below, not a hole.
TEST_F(MeshGl, AQuadWhoseImageIsRefusedIsABlackRectangleOfItsSize)
{
    const std::string pipe = images.Prefix() + "Pipe.png";
    TestSupport::OddFile::Place(pipe, TestSupport::OddFile::Kind::Pipe);
    Quad(images.WriteSolid("Red.png", GraphicsTest::kRed), 0.0f, 0.0f, 400.0f);
    // The missing image's quad centres on x 540 and the pipe's on x 740. Each is 100 px wide, so x
    // ± 48 is inside and x ± 52 is outside but still on the 400 px red quad below.
    Quad(images.Prefix() + "Missing.png", -100.0f, 0.0f, 100.0f);
    Quad(pipe, 100.0f, 0.0f, 100.0f);
    DrawAll();
    for (const int x : {540, 740})
    {
        const std::string where = x < 640 ? "the missing image" : "the pipe";
        ExpectNear(gl.Pixel(x, 360), {0, 0, 0, 255}, 0, where + "'s middle");
        ExpectNear(gl.Pixel(x - 48, 360), {0, 0, 0, 255}, 0, where + "'s left edge");
        ExpectNear(gl.Pixel(x - 52, 360), GraphicsTest::kRed, 0, "left of " + where);
        ExpectNear(gl.Pixel(x, 360 - 52), GraphicsTest::kRed, 0, "above " + where);
    }
    // The 100 px gap between the two refused quads, x 590 to 690, must still show the red quad.
    ExpectNear(gl.Pixel(640, 360), GraphicsTest::kRed, 0, "between the two");
}

TEST_F(MeshGl, BlackOverlayAtFullAlphaCoversTheFrame)
{
    images.WriteSolid("White.png", GraphicsTest::kWhite);
    engineDataPaths[EngineKey::TextureFolder] = images.Prefix();
    FadeSystem* fades = FadeSystem::GetInstance();
    // A 1400 px quad covers the whole 1280 x 720 frame, so before the fade every pixel is white.
    Quad(images.Prefix() + "White.png", 0.0f, 0.0f, 1400.0f);
    EntityManager::GetInstance()->SortByDepth();
    // A grey clear colour means the black checked below cannot be the cleared background showing
    // through.
    GraphicsEngine::GetInstance()->clearColour = {0.2f, 0.2f, 0.2f};
    gl.BeginFrame();
    DrawAll();
    ExpectNear(gl.Pixel(640, 360), GraphicsTest::kWhite, 0, "before the fade");
    fades->StartFade(nullptr, 0, 2.0f, FadeSystem::kFadingOut);
    DrawAll();
    for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {640, 360}, {0, 719}, {1279, 719}})
    {
        ExpectNear(gl.Pixel(x, y), {0, 0, 0, 255}, 0, std::to_string(x) + "," + std::to_string(y));
    }
}

TEST_F(MeshGl, CursorTopLeftSitsAtTheMousePoint)
{
    images.WriteSolid("White.png", GraphicsTest::kWhite);
    // The cursor image sits under Game/ in the texture folder; WriteSolid makes it a 4 x 4 white
    // square, and WriteBands creates the subfolder.
    images.WriteSolid("Game/UI_Cursor.png", GraphicsTest::kWhite);
    engineDataPaths[EngineKey::TextureFolder] = images.Prefix();
    GameEngine* engine = GameEngine::GetInstance();
    {
        TestSupport::FakeClock clock;
        // The last frame time is set to the fake clock's time since engine start, and the clock
        // then moves 17 ms, so RunFrame sees one frame of time pass.
        engine->lastFrameTime = clock.now - engine->startTime;
        Platform::SetCursorClientPos(600, 300);
        clock.now += 17;
        engine->RunFrame(); // places the cursor
    }
    gl.BeginFrame();
    InputSystem::GetInstance()->cursorObject->Draw();
    // The cursor's top-left corner must sit at the mouse point (600, 300): pixels just inside
    // (601, 301) and (610, 319) are white, and those 2 px outside on each side are black.
    ExpectNear(gl.Pixel(601, 301), GraphicsTest::kWhite, 0, "just inside the top-left corner");
    ExpectNear(gl.Pixel(610, 319), GraphicsTest::kWhite, 0, "just inside the bottom-right corner");
    ExpectNear(gl.Pixel(598, 305), {0, 0, 0, 255}, 0, "left of it");
    ExpectNear(gl.Pixel(605, 298), {0, 0, 0, 255}, 0, "above it");
    ExpectNear(gl.Pixel(614, 305), {0, 0, 0, 255}, 0, "right of it");
    ExpectNear(gl.Pixel(605, 324), {0, 0, 0, 255}, 0, "below it");
}

TEST_F(MeshGl, EachShaderPairIsBuiltOnceAndABrokenOneIsReportedOnce)
{
    GameObject* world = Factory::GetInstance()->Create<GameObject>();
    GameObject* again = Factory::GetInstance()->Create<GameObject>();
    GameObject* screen = Factory::GetInstance()->CreateWithShader(EnginePath(EngineKey::ScreenVertexShader));
    const ShaderGLSL& first = world->GetComponent<Mesh>()->shader;
    const ShaderGLSL& second = again->GetComponent<Mesh>()->shader;
    EXPECT_TRUE(first.vertexCompiled && first.fragmentCompiled);
    // The second object of the same shader pair compiles nothing, yet it gets the same program, so
    // the pair is built only once.
    EXPECT_FALSE(second.vertexCompiled || second.fragmentCompiled);
    EXPECT_EQ(second.program, first.program);
    EXPECT_NE(screen->GetComponent<Mesh>()->shader.program, first.program);
    EXPECT_NE(screen->GetComponent<Mesh>()->shader.fragmentShader, first.fragmentShader);

    // WriteSolid writes PNG bytes, so the file exists and can be read but will not compile.
    images.WriteSolid("Broken.vert", GraphicsTest::kRed); // not GLSL at all
    CoreTest::LogCapture log;
    GameObject* broken = Factory::GetInstance()->CreateWithShader(images.Prefix() + "Broken.vert");
    GameObject* brokenToo = Factory::GetInstance()->CreateWithShader(images.Prefix() + "Broken.vert");
    GameObject* missing = Factory::GetInstance()->CreateWithShader(images.Prefix() + "Missing.vert");
    EXPECT_FALSE(broken->GetComponent<Mesh>()->shadersReady);
    EXPECT_FALSE(brokenToo->GetComponent<Mesh>()->shadersReady);
    EXPECT_FALSE(missing->GetComponent<Mesh>()->shadersReady);
    // Two lines in all: one compile failure for Broken.vert shared by both objects made from it,
    // and one unreadable-file line for Missing.vert.
    EXPECT_EQ(log.LineCount(), 2) << log.Text();
    EXPECT_NE(log.Text().find("Vertex shader " + images.Prefix() + "Broken.vert compile failed - "),
              std::string::npos);
    EXPECT_NE(log.Text().find("(cannot read " + images.Prefix() + "Missing.vert)"), std::string::npos);
    // Drawing a mesh whose shaders are not ready must return without drawing or failing.
    broken->Draw(); // never draws
}

// A pipe, a folder or an endless device as a shader file: one line names it, the call returns, nothing of
// the pair draws.
TEST_F(MeshGl, AShaderFileThatIsNoRegularFileIsRefusedWithOneLine)
{
    for (const TestSupport::OddFile::Kind kind : TestSupport::OddFile::kAll)
    {
        SCOPED_TRACE(TestSupport::OddFile::Word(kind));
        const std::string name = std::string("Odd_") + TestSupport::OddFile::Word(kind) + ".vert";
        TestSupport::OddFile::Place(images.Prefix() + name, kind);
        CoreTest::LogCapture log;
        GameObject* odd = Factory::GetInstance()->CreateWithShader(images.Prefix() + name);
        // The second object of the same odd path must not add a log line, so the refusal is
        // remembered per path.
        GameObject* again = Factory::GetInstance()->CreateWithShader(images.Prefix() + name);
        EXPECT_FALSE(odd->GetComponent<Mesh>()->shadersReady);
        EXPECT_FALSE(again->GetComponent<Mesh>()->shadersReady);
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find(name + "\" is not read: it is a " + TestSupport::OddFile::Word(kind)),
                  std::string::npos)
            << log.Text();
        odd->Draw();
    }
}

TEST_F(MeshGl, TextureKeepsTheFilterItWasFirstMadeWith)
{
    // A 2 x 1 image, red then blue, stretched over 400 px: linear sampling blends in the middle.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    const std::string file = images.Prefix() + "RedBlue.png";
    stbi_write_png(file.c_str(), 2, 1, 4, pixels.data(), 8);
    GameObject* linear = Quad(file, 0.0f, 0.0f, 400.0f);
    // The record is already cached with nearest filtering, so asking for linear does not change
    // how it samples.
    linear->GetComponent<Mesh>()->SetTexture(file, kGlLinear); // same record, cached: still nearest
    GameObject* other = Factory::GetInstance()->Create<GameObject>();
    other->GetComponent<Mesh>()->SetTexture(file, kGlLinear);
    EXPECT_EQ(other->GetComponent<Mesh>()->texture->glTexture,
              linear->GetComponent<Mesh>()->texture->glTexture);
    DrawAll();
    const Rgba left = gl.Pixel(630, 360);
    const Rgba right = gl.Pixel(650, 360);
    // The quad spans x 440 to 840, and the texel edge falls at 640. With nearest sampling x 630 is
    // pure red and x 650 pure blue; linear sampling would mix them near the edge.
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[2], 255);
}

// GL keeps its own copy of an uploaded image: the decoded pixels are freed then, for the first mesh and
// for every later one of the path, which still draws. A path named to keep its pixels still answers.
TEST_F(MeshGl, UploadedImagesKeepNoPixelsUnlessTheirPathIsKept)
{
    const std::string dropped = images.WriteBands("Dropped.png", 4, 4, {GraphicsTest::kRed});
    const std::string kept = images.WriteBands("Kept.png", 4, 4, {GraphicsTest::kBlue});
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    // KeepPixels is called before any quad of that path exists, so its texture keeps its pixels
    // from the first upload on.
    graphics->KeepPixels(kept);
    GameObject* first = Quad(dropped, -300.0f, 0.0f, 100.0f);
    GameObject* again = Quad(dropped, 0.0f, 0.0f, 100.0f);
    GameObject* read = Quad(kept, 300.0f, 0.0f, 100.0f);
    for (const GameObject* object : {first, again})
    {
        const Texture& texture = *object->GetComponent<Mesh>()->texture;
        EXPECT_EQ(texture.pixels, nullptr);
        EXPECT_NE(texture.glTexture, 0u);
        EXPECT_EQ(texture.width, 4);
    }
    // The cache entry shared by later meshes of the path has also dropped its pixels.
    EXPECT_EQ(graphics->textureCache.at(dropped)->pixels, nullptr);
    const Texture& keptTexture = *read->GetComponent<Mesh>()->texture;
    ASSERT_NE(keptTexture.pixels, nullptr);
    // Index 2 is the blue byte of the first RGBA pixel.
    EXPECT_EQ(keptTexture.pixels[2], 255); // blue
    DrawAll();
    ExpectNear(gl.Pixel(340, 360), GraphicsTest::kRed, 0, "first mesh");
    ExpectNear(gl.Pixel(640, 360), GraphicsTest::kRed, 0, "later mesh of the same path");
    ExpectNear(gl.Pixel(940, 360), GraphicsTest::kBlue, 0, "kept path");
}

// Linear and nearest sampling read the full-size image alone: no smaller levels are made for them.
TEST_F(MeshGl, ImagesSampledLinearOrNearestGetNoMipmaps)
{
    for (uint32_t filter : {kGlLinear, kGlNearest})
    {
        GraphicsEngine* graphics = GraphicsEngine::GetInstance();
        GameObject* object = Factory::GetInstance()->Create<GameObject>();
        const std::string path = images.WriteBands(filter == kGlLinear ? "Linear.png" : "Nearest.png", 8, 8,
                                                   {GraphicsTest::kGreen});
        object->GetComponent<Mesh>()->SetTexture(path, filter);
        const uint32_t name = object->GetComponent<Mesh>()->texture->glTexture;
        ASSERT_NE(name, 0u);
        // glGetTexLevelParameteriv queries the texture bound to GL_TEXTURE_2D, so the texture is
        // bound first.
        graphics->BindTexture(name);
        GLint fullWidth = 0;
        GLint halfWidth = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &fullWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &halfWidth);
        EXPECT_EQ(fullWidth, 8) << filter;
        // For an 8 x 8 image, level 1 would be 4 wide if mipmaps existed; a width of 0 means that
        // level was never allocated.
        EXPECT_EQ(halfWidth, 0) << filter;
    }
}

// Tiles take the program of the layer's first tile instead of looking the pair up each: what they get is
// what loading the pair gives, and a Mesh that has shaders keeps them.
TEST_F(MeshGl, ShadersTakenFromAnotherMeshAreThoseOfThePair)
{
    Mesh loaded;
    ASSERT_TRUE(
        loaded.LoadShaders(EnginePath(EngineKey::WorldVertexShader), EnginePath(EngineKey::FragmentShader)));
    Mesh taken;
    // Taking shaders copies the program, entry and vertex shader of the source pair and marks the
    // mesh ready and drawable.
    ASSERT_TRUE(taken.TakeShadersOf(loaded));
    EXPECT_EQ(taken.shader.program, loaded.shader.program);
    EXPECT_EQ(taken.shader.entry, loaded.shader.entry);
    EXPECT_EQ(taken.shader.vertexShader, loaded.shader.vertexShader);
    EXPECT_TRUE(taken.shadersReady);
    EXPECT_TRUE(taken.drawable);

    Mesh screen;
    ASSERT_TRUE(
        screen.LoadShaders(EnginePath(EngineKey::ScreenVertexShader), EnginePath(EngineKey::FragmentShader)));
    // A mesh that already has its own shaders refuses the source's and keeps its own program.
    EXPECT_FALSE(screen.TakeShadersOf(loaded));
    EXPECT_NE(screen.shader.program, loaded.shader.program);
    Mesh none;
    Mesh fromNone;
    // Taking from a mesh with no shaders fails and leaves the taker not ready.
    EXPECT_FALSE(fromNone.TakeShadersOf(none));
    EXPECT_FALSE(fromNone.shadersReady);
}
