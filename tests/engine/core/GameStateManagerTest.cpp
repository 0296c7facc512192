/*
 * Checks which lifecycle calls GameStateManager makes, and in what order, as states are entered
 * and left. Entering a state the first time calls Load and then Init. Leaving a state calls Free
 * only. Entering a loaded state again calls only Init, and entering a paused state calls Resume
 * and clears paused. RestartState calls Free and then Init on the current state. A null target
 * changes nothing.
 */
#include "engine/core/GameStateManager.h"
#include "engine/core/GameState.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
class RecordingState : public GameState
{
public:
    // The log is held by reference, so every state in a test writes into one vector and the test
    // sees a single order across all of them.
    explicit RecordingState(std::vector<std::string>& log) : log(log) {}
    void Load() override { log.push_back(name + ".Load"); }
    void Unload() override { log.push_back(name + ".Unload"); }
    void Init() override { log.push_back(name + ".Init"); }
    void Free() override { log.push_back(name + ".Free"); }
    void Update() override {}
    void Draw() override {}
    void DrawUI() override {}
    void Resume() override { log.push_back(name + ".Resume"); }
    std::vector<std::string>& log;
};
} // namespace

TEST(GameStateManager, FirstEntryLoadsOnceThenInitialises)
{
    std::vector<std::string> log;
    RecordingState a(log), b(log);
    a.name = "A";
    b.name = "B";
    GameStateManager manager;
    manager.ChangeState(&a);
    manager.ChangeState(&b);
    manager.ChangeState(&a);
    // No Unload ever appears, and A's second entry skips Load because A's loaded flag is already
    // set.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Load", "A.Init", "A.Free", "B.Load", "B.Init", "B.Free",
                                             "A.Init"}));
    EXPECT_TRUE(a.loaded);
    EXPECT_EQ(manager.currentState, &a);
}

TEST(GameStateManager, PausedStateIsResumedNotInitialised)
{
    std::vector<std::string> log;
    RecordingState a(log), b(log);
    a.name = "A";
    b.name = "B";
    GameStateManager manager;
    manager.ChangeState(&a);
    b.paused = true;
    manager.ChangeState(&b);
    // Entering B while it is paused calls Resume alone, with no Load or Init, so B's loaded flag
    // stays false.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Load", "A.Init", "A.Free", "B.Resume"}));
    EXPECT_FALSE(b.paused);
    EXPECT_FALSE(b.loaded);
}

TEST(GameStateManager, RestartFreesAndInitialisesWithoutLoading)
{
    std::vector<std::string> log;
    RecordingState a(log);
    a.name = "A";
    GameStateManager manager;
    // Nothing is logged here: the log below starts with A.Load.
    manager.RestartState(); // nothing current: nothing happens
    manager.ChangeState(&a);
    a.paused = true;
    manager.RestartState();
    // A restart calls Free and then Init on the same state, never Load, and clears paused.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Load", "A.Init", "A.Free", "A.Init"}));
    EXPECT_FALSE(a.paused);
}

TEST(GameStateManager, NullTargetIsIgnoredAndIdsFollowConstruction)
{
    std::vector<std::string> log;
    RecordingState a(log);
    RecordingState b(log);
    // Ids are handed out one after another in construction order.
    EXPECT_EQ(b.id, a.id + 1);
    GameStateManager manager;
    manager.ChangeState(&a);
    manager.ChangeState(nullptr);
    EXPECT_EQ(manager.currentState, &a);
    // The log still holds only A.Load and A.Init, so the null target did not Free A.
    EXPECT_EQ(log.size(), 2u);
}
