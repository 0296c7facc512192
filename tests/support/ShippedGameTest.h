#pragma once
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameEngine.h"
#include "engine/core/ImguiManager.h"
#include "support/FakeClock.h"
#include "support/GlTestWindow.h"
#include <cstdint>
#include <gtest/gtest.h>

namespace TestSupport
{
// The whole game on a real window, read from the checkout's data, stepped by a clock the test moves: for
// tests that run the shipped levels and read back what they draw.
template <typename Param> class ShippedGameTest : public ::testing::TestWithParam<Param>
{
protected:
    static constexpr uint32_t kFrameMs = 20;

    explicit ShippedGameTest(int shrink = 1) : gl(shrink) {}

    void SetUp() override
    {
        ASSERT_EQ(gl.Error(), "");
        KestrelEngine::LoadGameDataPaths();
        KestrelEngine::ImguiManager::GetInstance()->CreateGuiContext();
        KestrelEngine::ImguiManager::GetInstance()->InitRenderer();
    }
    void TearDown() override { KestrelEngine::ImguiManager::GetInstance()->Shutdown(); }

    // One frame of the engine, kFrameMs after the last.
    void Frame()
    {
        clock.now += kFrameMs;
        KestrelEngine::GameEngine::GetInstance()->RunFrame();
    }

    CoreTest::SingletonSweep sweep; // last to go, after the window's own clean-up
    FakeClock clock;
    GlTestWindow gl;
};
} // namespace TestSupport
