/*
 * Drives the EntityManager singleton's Update, FixedUpdate and Draw passes, its depth sort and
 * DestroyEntities. Each entity holds one Recorder component, and every recorder writes into one
 * shared log. The fixture's Add creates an entity, appends it to the manager and points its
 * depthRef at a float the fixture owns, so tests can change depths later. Run clears the log,
 * calls one pass through a member pointer and returns what was written. The tests fix the list
 * order, the effect of the active, hidden and enabled flags, a stable ascending depth sort, and
 * that adding, sorting or destroying during a pass changes only later passes.
 */
#include "engine/core/EntityManager.h"
#include "CoreTestSupport.h"
#include "engine/core/Entity.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// Writes "<tag>.<pass>" for every operation it runs; an optional hook runs inside Update.
struct Recorder : Component
{
    // The log is held by reference, so all recorders append to the fixture's single vector.
    Recorder(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void Update() override
    {
        log.push_back(tag + ".U");
        // Checked first because calling an empty std::function throws std::bad_function_call.
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void FixedUpdate() override { log.push_back(tag + ".F"); }
    void Draw() override { log.push_back(tag + ".D"); }
    std::vector<std::string>& log;
    std::string tag;
    std::function<void()> onUpdate;
};

class EntityPasses : public ::testing::Test
{
protected:
    // A new entity in the manager's list holding one recorder; its depth is its own float.
    Entity* Add(const std::string& tag, float depth = 0.0f)
    {
        auto* entity = new Entity();
        EntityManager::GetInstance()->AddEntity(entity);
        auto recorder = std::make_unique<Recorder>(log, tag);
        // The raw pointer is taken before the unique_ptr moves into the entity, so tests can reach
        // each recorder by its creation index.
        recorders.push_back(recorder.get());
        entity->components.push_back(std::move(recorder));
        // Each depth is a separate heap float, so its address stays fixed while the depths vector
        // grows; storing floats directly in the vector would leave depthRef pointing at moved
        // storage.
        depths.push_back(std::make_unique<float>(depth));
        entity->depthRef = depths.back().get();
        return entity;
    }

    // A pointer to member lets one helper run any of the three passes, and clearing first leaves
    // only this pass in the result.
    std::vector<std::string> Run(void (EntityManager::*pass)())
    {
        log.clear();
        (EntityManager::GetInstance()->*pass)();
        return log;
    }

    std::vector<std::string> log;
    std::vector<Recorder*> recorders;
    std::vector<std::unique_ptr<float>> depths;
    CoreTest::SingletonSweep sweep;
};

using Log = std::vector<std::string>;
} // namespace

TEST_F(EntityPasses, PassesVisitActiveEntitiesInListOrderAndDrawSkipsHiddenOnes)
{
    Add("a");
    Entity* b = Add("b");
    Entity* c = Add("c");
    Add("d");
    b->active = false;
    c->hidden = true;
    // b is inactive, so every pass skips it; c is hidden, so only Draw skips it.
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"a.U", "c.U", "d.U"}));
    EXPECT_EQ(Run(&EntityManager::FixedUpdate), (Log{"a.F", "c.F", "d.F"}));
    EXPECT_EQ(Run(&EntityManager::Draw), (Log{"a.D", "d.D"}));
}

TEST_F(EntityPasses, DisabledComponentsAreSkippedAndHiddenOnesStillUpdate)
{
    Add("a");
    Add("b");
    recorders[0]->enabled = false;
    // A disabled component is skipped by all three passes, while a hidden one is skipped only by
    // Draw.
    recorders[1]->hidden = true;
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"b.U"}));
    EXPECT_EQ(Run(&EntityManager::FixedUpdate), (Log{"b.F"}));
    EXPECT_EQ(Run(&EntityManager::Draw), Log{});
}

TEST_F(EntityPasses, DepthSortIsAscendingStableAndTreatsAMissingReferenceAsZero)
{
    Entity* back = Add("back", -2.0f);
    Entity* noRef = Add("noRef");
    noRef->depthRef = nullptr;
    noRef->depthOffset = 50.0f; // ignored without a reference
    Entity* front = Add("front", 0.55f);
    Entity* offset = Add("offset", 0.5f);
    offset->depthOffset = 0.1f; // 0.6 sorts after 0.55
    Entity* zeroA = Add("zeroA", 0.0f);
    Entity* zeroB = Add("zeroB", 0.0f);
    EntityManager::GetInstance()->SortByDepth();
    // Order by depth plus offset: back at -2, then noRef, zeroA and zeroB all at 0 in insertion
    // order, front at 0.55, and offset at 0.5 + 0.1 = 0.6.
    EXPECT_EQ(EntityManager::GetInstance()->Entities(),
              (std::vector<Entity*>{back, noRef, zeroA, zeroB, front, offset}));
}

TEST_F(EntityPasses, EntitiesMadeAfterTheLastSortComeLastUntilTheNextSort)
{
    Entity* high = Add("high", 5.0f);
    Entity* low = Add("low", 1.0f);
    EntityManager::GetInstance()->SortByDepth();
    Entity* lowest = Add("lowest", -10.0f);
    // Without a new sort, lowest at -10 stays at the end, and Draw follows list order, not depth.
    EXPECT_EQ(EntityManager::GetInstance()->Entities(), (std::vector<Entity*>{low, high, lowest}));
    EXPECT_EQ(Run(&EntityManager::Draw), (Log{"low.D", "high.D", "lowest.D"}));
    EntityManager::GetInstance()->SortByDepth();
    EXPECT_EQ(EntityManager::GetInstance()->Entities(), (std::vector<Entity*>{lowest, low, high}));
}

TEST_F(EntityPasses, SortingInsideAnUpdateNeitherRepeatsNorSkipsAnyone)
{
    Add("a", 1.0f);
    Add("b", 2.0f);
    Add("c", 3.0f);
    Add("d", 4.0f);
    // b reverses every depth and sorts, as a change of form does in the middle of the pass.
    recorders[1]->onUpdate = [this]
    {
        // Depths 1 to 4 become -1 to -4, so the sort inside b's update reverses the list to d, c,
        // b, a.
        for (auto& depth : depths)
        {
            *depth = -*depth;
        }
        EntityManager::GetInstance()->SortByDepth();
    };
    // The list is reversed after b, yet this pass still visits each entity once in its starting
    // order; only the next pass uses the new order.
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"a.U", "b.U", "c.U", "d.U"}));
    recorders[1]->onUpdate = nullptr;
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"d.U", "c.U", "b.U", "a.U"}));
}

TEST_F(EntityPasses, EntityMadeDuringAPassWaitsForTheNextPass)
{
    Add("a");
    Add("b");
    recorders[0]->onUpdate = [this]
    {
        recorders[0]->onUpdate = nullptr;
        for (int i = 0; i < 64; ++i) // enough to move the list's storage
        {
            // Each Add appends to the manager's list in the middle of the pass, and none of these
            // entities may be visited in this pass.
            Add("new" + std::to_string(i));
        }
    };
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"a.U", "b.U"}));
    const Log next = Run(&EntityManager::Update);
    // 2 original plus 64 new entities, with the new ones following a and b in the order they were
    // added.
    ASSERT_EQ(next.size(), 66u);
    EXPECT_EQ(next[2], "new0.U");
}

TEST_F(EntityPasses, DestroyedEntitiesLeaveTheListInOrderAndADestroyDuringAPassWaitsForItsEnd)
{
    Entity* a = Add("a");
    Entity* b = Add("b");
    Entity* c = Add("c");
    Entity* d = Add("d");
    Entity stranger; // never in the list: left alone
    // c and a are passed out of order along with an entity that was never added; b and d keep
    // their relative order.
    EntityManager::GetInstance()->DestroyEntities({c, a, &stranger});
    EXPECT_EQ(EntityManager::GetInstance()->Entities(), (std::vector<Entity*>{b, d}));
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"b.U", "d.U"}));

    // b destroys d during the pass: d is still visited in this pass and gone from the next.
    recorders[1]->onUpdate = [d] { EntityManager::GetInstance()->DestroyEntities({d}); };
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"b.U", "d.U"}));
    recorders[1]->onUpdate = nullptr;
    // Once the pass has ended, the deferred destroy has run and only b remains.
    EXPECT_EQ(EntityManager::GetInstance()->Entities(), (std::vector<Entity*>{b}));
    EXPECT_EQ(Run(&EntityManager::Update), (Log{"b.U"}));
}
