// The dialogue box drawn for real: box, portrait, Enter prompt and the line's glyphs, read back.
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTestImages.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelFont.h"
#include "support/GlTestWindow.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace KestrelEngine;
using GraphicsTest::Rgba;

namespace
{
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kBoxColour{30, 60, 200, 255};
constexpr Rgba kPortraitColour{20, 200, 60, 255};
constexpr Rgba kPromptColour{240, 140, 20, 255};
constexpr Rgba kGlyphColour{250, 250, 40, 255};
constexpr int kLine = 7;

// Screen quads sit at z -1.2 under the 45-degree projection: one unit of position is about 1.006 pixels.
const float kScale = 1.0f / (2.4f * std::tan(22.5f * 0.017453292f));

class DialogueGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        images.WriteSolid("UI_Textbox01.png", kBoxColour);
        images.WriteSolid("UI_NpcPortrait_Scientist.png", kPortraitColour);
        images.WriteBands("UI_Button_Enter.png", 8, 4, {kPromptColour});
        images.WriteBands("FenwrightFont.png", 53 * 4, 4, {kGlyphColour});
        gameDataPaths[GameKey::TextureFolder] = images.Prefix();
        Camera::GetInstance()->Update();
        dialogue = ZelDialogueSystem::GetInstance();
        dialogue->lines[kLine] = {"A B>C"};
        dialogue->voices[kLine] = {""};
        EntityManager::GetInstance()->SortByDepth();
    }
    void TearDown() override { gameDataPaths.clear(); }

    // A frame as the game draws it: the entities, then the interface.
    void DrawFrame()
    {
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        dialogue->DrawText();
    }
    // The pixel at a screen-space position (window centre origin, y up).
    Rgba At(float x, float y) const
    {
        const auto p = gl.Pixel(static_cast<int>(640.0f + x * kScale), static_cast<int>(360.0f - y * kScale));
        return {p[0], p[1], p[2], 255};
    }

    TestSupport::GlTestWindow gl;
    GraphicsTest::ImageFolder images;
    ZelDialogueSystem* dialogue = nullptr;
};
} // namespace

TEST_F(DialogueGl, AShownLineDrawsTheBoxPortraitPromptAndGlyphs)
{
    struct Probe
    {
        const char* what;
        float x;
        float y;
        Rgba shown;
    };
    // The text block "A B>C" is two rows centred on (-250, -180): rows at -161.5 and -198.5, 17 apart.
    const Probe probes[] = {
        {"box, bottom middle", 0.0f, -320.0f, kBoxColour},
        {"box, right of the text", 300.0f, -180.0f, kBoxColour},
        {"portrait", -445.0f, -185.0f, kPortraitColour},
        {"portrait above the box", -445.0f, -42.0f, kPortraitColour},
        {"Enter prompt", 470.0f, -265.0f, kPromptColour},
        {"first glyph", -250.0f, -161.5f, kGlyphColour},
        {"the space between", -233.0f, -161.5f, kBoxColour},
        {"third glyph", -216.0f, -161.5f, kGlyphColour},
        {"second row's glyph", -250.0f, -198.5f, kGlyphColour},
        {"above the box", 0.0f, -20.0f, kBlack},
    };

    DrawFrame();
    for (const Probe& probe : probes)
    {
        EXPECT_EQ(At(probe.x, probe.y), kBlack) << "before the dialogue: " << probe.what;
    }

    dialogue->Start(kLine, false);
    dialogue->Update();
    DrawFrame();
    gl.SavePng("dialogue_box.png");
    for (const Probe& probe : probes)
    {
        EXPECT_EQ(At(probe.x, probe.y), probe.shown) << probe.what;
    }

    dialogue->Cancel();
    DrawFrame();
    for (const Probe& probe : probes)
    {
        EXPECT_EQ(At(probe.x, probe.y), kBlack) << "after a cancel: " << probe.what;
    }
}
