// The matter-state bar: which form it shows, how it fades and which gauge cell it picks.
#include "UiRun.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include <limits>

using namespace KestrelEngine;

namespace
{
class StateBarTest : public UiTest::UiRun
{
protected:
    float Alpha(ZelStateUI::Part part) const { return bar->objects[part]->GetComponent<Mesh>()->alpha; }
    SpriteAnim* GaugeAnim() const { return bar->objects[ZelStateUI::Gauge]->GetComponent<SpriteAnim>(); }
    // The form whose icon and key are shown, or -1 unless exactly one icon and its key are.
    int ShownForm() const
    {
        int shown = -1;
        for (int form = 0; form < PlayerForm::Count; ++form)
        {
            const bool icon = bar->objects[ZelStateUI::SolidIcon + form]->active;
            const bool key = bar->objects[ZelStateUI::SolidKey + form]->active;
            if (icon != key || (icon && shown != -1))
            {
                return -1;
            }
            shown = icon ? form : shown;
        }
        return shown;
    }
};
} // namespace

TEST(StateBarGauge, CellOfTheMeter)
{
    struct Case
    {
        int meter;
        int max;
        int cell;
    };
    const Case cases[] = {
        {500, 500, 80}, {0, 500, 0},    {6, 500, 0}, {7, 500, 1},
        {250, 500, 40}, {499, 500, 79}, {1, 1, 80},  {600, 500, 80},
        {-5, 500, 0},   {10, 0, 0},     {10, -3, 0}, {std::numeric_limits<int>::max(), 1, 80},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.meter << " of " << c.max);
        EXPECT_EQ(ZelStateUI::GaugeCell(c.meter, c.max, 9, 9), c.cell);
    }
}

TEST_F(StateBarTest, TheGaugeShowsTheMetersCell)
{
    struct Case
    {
        int meter;
        int variant;
        int frame;
    };
    // Cell b shows variant b / 9 and frame 8 - b % 9: full is the top-left cell, empty the bottom-right.
    const Case cases[] = {{500, 8, 0}, {0, 0, 8}, {6, 0, 8}, {7, 0, 7}, {250, 4, 4}, {70, 1, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meter);
        player->gasMeter = c.meter;
        Frame(kFrameMs);
        EXPECT_EQ(GaugeAnim()->currentVariant, c.variant);
        EXPECT_EQ(GaugeAnim()->currentFrame, c.frame);
        // The quad shows that cell of the 9 x 9 sheet.
        const MeshVertex& bottomLeft = bar->objects[ZelStateUI::Gauge]->GetComponent<Mesh>()->vertices[0];
        EXPECT_FLOAT_EQ(bottomLeft.u, c.frame / 9.0f);
        EXPECT_FLOAT_EQ(bottomLeft.v, c.variant / 9.0f);
    }
}

TEST_F(StateBarTest, TheBarFadesAfterAFormChangeExceptAsGas)
{
    Frame(kFrameMs);
    ASSERT_EQ(ShownForm(), PlayerForm::Solid);
    EXPECT_FLOAT_EQ(Alpha(ZelStateUI::SolidIcon), 1.0f);
    // 0.8 at 0.3 per second: about 2.67 s, 134 frames of 20 ms.
    const int frames = FramesUntil([this] { return bar->pulse <= 0.2f; }, 400);
    EXPECT_NEAR(frames * 0.02, 0.8 / 0.3, 0.03);
    EXPECT_FLOAT_EQ(bar->pulse, 0.2f);
    Frames(10);
    EXPECT_FLOAT_EQ(bar->pulse, 0.2f) << "it stops at 0.2";
    for (ZelStateUI::Part part :
         {ZelStateUI::SolidIcon, ZelStateUI::SolidKey, ZelStateUI::Gauge, ZelStateUI::GaugeFrame})
    {
        EXPECT_FLOAT_EQ(Alpha(part), 0.2f) << part;
    }

    struct Step
    {
        int form;
        int frames;
        float pulse;    // after the frames
        float gasAlpha; // of the gas icon, key and gauge
        float frameAlpha;
    };
    const Step steps[] = {
        {PlayerForm::Gas, 1, 1.0f, 1.0f, 0.2f},   // reset to opaque; the frame keeps its alpha
        {PlayerForm::Gas, 100, 1.0f, 1.0f, 0.2f}, // frozen while gas
        {PlayerForm::Liquid, 1, 1.0f - 0.006f, -1, 1.0f},
        {PlayerForm::Liquid, 49, 1.0f - 0.3f, -1, 1.0f - 0.294f},
        {PlayerForm::Solid, 1, 1.0f - 0.006f, -1, 1.0f}, // each change starts again from 1
    };
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        player->formIndex = s.form;
        Frames(s.frames);
        EXPECT_EQ(ShownForm(), s.form);
        EXPECT_NEAR(bar->pulse, s.pulse, 1e-4);
        EXPECT_NEAR(Alpha(ZelStateUI::GaugeFrame), s.frameAlpha, 1e-4);
        if (s.gasAlpha >= 0)
        {
            for (ZelStateUI::Part part : {ZelStateUI::GasIcon, ZelStateUI::GasKey, ZelStateUI::Gauge})
            {
                EXPECT_FLOAT_EQ(Alpha(part), s.gasAlpha) << part;
            }
        }
    }
}

TEST_F(StateBarTest, InLevelZeroNothingOfTheBarChanges)
{
    Frames(20);
    const float pulse = bar->pulse;
    const float alpha = Alpha(ZelStateUI::SolidIcon);
    game->level = 0;
    player->formIndex = PlayerForm::Gas;
    player->gasMeter = 0;
    Frames(20);
    EXPECT_EQ(ShownForm(), PlayerForm::Solid);
    EXPECT_EQ(bar->shownForm, PlayerForm::Solid);
    EXPECT_FLOAT_EQ(bar->pulse, pulse);
    EXPECT_FLOAT_EQ(Alpha(ZelStateUI::SolidIcon), alpha);
    EXPECT_EQ(GaugeAnim()->currentVariant, 8) << "still full";
    game->level = 1;
    Frame(kFrameMs);
    EXPECT_EQ(ShownForm(), PlayerForm::Gas);
    EXPECT_EQ(GaugeAnim()->currentVariant, 0);
}

TEST_F(StateBarTest, HideAllHidesTheBarAndClosesTheTablet)
{
    OpenFully(ZelPauseMenu::PausePage);
    ui->HideAll();
    for (GameObject* object : bar->objects)
    {
        EXPECT_FALSE(object->active);
    }
    EXPECT_TRUE(menu->closeAnim->active);
    EXPECT_FALSE(menu->pausedHeader->active);
    // A second Init builds nothing new.
    ui->Init();
    EXPECT_EQ(ui->stateUI, bar);
    EXPECT_EQ(ui->pauseMenu, menu);
}
