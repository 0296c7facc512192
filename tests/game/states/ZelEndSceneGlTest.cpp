// The end roll drawn for real from the generated credits sheet: the roll has no buttons, so its pages carry
// no mouse or Home hints (the first page and the last end with their one line of text).
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "game/states/ZelEndScene.h"
#include "support/GlTestWindow.h"
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;

namespace
{
// The page's rows of the window (a 400 x 220 cell over 1280 x 720): its title, and below its first
// line the band where a hint would stand.
constexpr int kTitleTop = 150, kTitleBottom = 240;
constexpr int kBelowFirstLineTop = 440, kBelowFirstLineBottom = 560;

class EndSceneGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        LoadGameDataPaths();
        scene = ZelEndScene::GetInstance();
        scene->Load();
        Camera::GetInstance()->Update();
    }

    // The credits page on the row the roll shows as its page-th page (0 first).
    void ShowCreditsPage(int page)
    {
        GameObject* credits = scene->show.slides[ZelEndScene::kCreditsPage];
        credits->active = true;
        credits->GetComponent<Mesh>()->SetAlpha(1.0f);
        credits->GetComponent<SpriteAnim>()->SetVariant(ZelEndScene::kCreditPages - 1 - page);
        credits->GetComponent<SpriteAnim>()->UpdateUV();
        gl.BeginFrame();
        EntityManager::GetInstance()->Draw();
        gl.SavePng("end_credits_" + std::to_string(page) + ".png");
    }
    // Pixels of the rows lit above the black of the cleared window.
    int LitIn(int top, int bottom) const
    {
        int lit = 0;
        for (int y = top; y < bottom; ++y)
        {
            for (int x = 0; x < gl.Width(); x += 2)
            {
                const auto p = gl.Pixel(x, y);
                lit += (p[0] + p[1] + p[2] > 120) ? 1 : 0;
            }
        }
        return lit;
    }

    TestSupport::GlTestWindow gl;
    ZelEndScene* scene = nullptr;
};
} // namespace

TEST_F(EndSceneGl, TheFirstAndLastPagesOfTheRollShowNoMenuHints)
{
    for (int page : {0, ZelEndScene::kCreditPages - 1})
    {
        ShowCreditsPage(page);
        EXPECT_GT(LitIn(kTitleTop, kTitleBottom), 100) << "page " << page << " shows no title";
        EXPECT_EQ(LitIn(kBelowFirstLineTop, kBelowFirstLineBottom), 0) << "page " << page << " shows a hint";
    }
}
