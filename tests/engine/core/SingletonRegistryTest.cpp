/*
 * Checks the registry that Singleton types join on first GetInstance. An entry is added only once
 * the constructor has finished, so a singleton made inside another's constructor is listed first.
 * DestroySingletons calls Unload on the GameState singletons, then destroys the entries in list
 * order and empties the registry. Destroy on one singleton takes it off the list.
 */
#include "engine/core/EntryPoint.h"
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Shared by all three classes to record construction and destruction order; each test that checks
// it clears it first.
std::vector<std::string> events;

class Inner : public Singleton<Inner>
{
public:
    Inner() { events.push_back("Inner constructed"); }
    ~Inner() override { events.push_back("Inner destroyed"); }
};

// Makes another singleton inside its constructor: that one finishes first and is registered first.
class Outer : public Singleton<Outer>
{
public:
    Outer()
    {
        // Inner finishes and is registered while Outer is still being built, so Inner comes first
        // in the registry.
        Inner::GetInstance();
        events.push_back("Outer constructed");
    }
    ~Outer() override { events.push_back("Outer destroyed"); }
};

class SomeState : public GameState, public Singleton<SomeState>
{
public:
    void Load() override { events.push_back("State Load"); }
    void Unload() override { events.push_back("State Unload"); }
    void Init() override {}
    void Free() override {}
    void Update() override {}
    void Draw() override {}
    void DrawUI() override {}
    ~SomeState() override { events.push_back("State destroyed"); }
};
} // namespace

TEST(SingletonRegistry, FirstAccessRegistersOnceInCompletionOrder)
{
    events.clear();
    Outer* outer = Outer::GetInstance();
    // A second GetInstance returns the same object and adds no entry.
    EXPECT_EQ(Outer::GetInstance(), outer);
    ASSERT_EQ(singletonRegistry.size(), 2u);
    EXPECT_EQ(singletonRegistry[0], static_cast<SingletonMem*>(Inner::GetInstance()));
    EXPECT_EQ(singletonRegistry[1], static_cast<SingletonMem*>(outer));
    EXPECT_EQ(events, (std::vector<std::string>{"Inner constructed", "Outer constructed"}));
}

TEST(SingletonRegistry, ExitWalkUnloadsStatesThenDestroysInCreationOrder)
{
    events.clear();
    SomeState::GetInstance(); // never loaded: still unloaded at exit
    Outer::GetInstance();
    DestroySingletons();
    // Unload runs on the state before anything is destroyed, even though the state was never
    // loaded. The objects are then destroyed in registry order: state, Inner, Outer.
    EXPECT_EQ(events, (std::vector<std::string>{"Inner constructed", "Outer constructed", "State Unload",
                                                "State destroyed", "Inner destroyed", "Outer destroyed"}));
    EXPECT_TRUE(singletonRegistry.empty());
    // Exists reports false once the walk has destroyed the instance.
    EXPECT_FALSE(Outer::Exists());
}

TEST(SingletonRegistry, RegistryEntryOfAStateConvertsBackOnlyForStates)
{
    SomeState* state = SomeState::GetInstance();
    Inner::GetInstance();
    ASSERT_EQ(singletonRegistry.size(), 2u);
    // The registry holds SingletonMem pointers, and a dynamic_cast to GameState gives back the
    // state only for the entry that is one, and null for Inner.
    EXPECT_EQ(dynamic_cast<GameState*>(singletonRegistry[0]), static_cast<GameState*>(state));
    EXPECT_EQ(dynamic_cast<GameState*>(singletonRegistry[1]), nullptr);
}

TEST(SingletonRegistry, ADestroyedSingletonLeavesTheRegistryAndTheExitWalkSkipsIt)
{
    events.clear();
    Outer::GetInstance();
    Inner::GetInstance()->Destroy();
    // Destroy takes Inner off the list, leaving Outer as its only entry.
    EXPECT_EQ(singletonRegistry, (std::vector<SingletonMem*>{Outer::GetInstance()}));
    DestroySingletons(); // would reach the freed Inner if it were still listed
    EXPECT_EQ(events, (std::vector<std::string>{"Inner constructed", "Outer constructed", "Inner destroyed",
                                                "Outer destroyed"}));
    EXPECT_TRUE(singletonRegistry.empty());
}
