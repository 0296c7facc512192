// The Up prompt on the shipped levels shows exactly where Up does something: beside a crate the Solid
// faces (level 5's first crate has a pop-up area reaching well short of it, level 2's has none) and over a
// vent the Liquid or the Gas touches (level 3's and level 5's first vents have pop-up areas wider than
// the vent; every vent of the shipped levels is checked too, none of them needing one). Each case stands the
// body somewhere, notes whether the prompt shows, presses Up and notes whether Up did anything. The levels'
// dialogue areas are switched off (they would stop the game), but for level 1's intercom, read with Up inside
// a pop-up area of the same size.
#include "LevelRun.h"
#include "engine/core/EntityManager.h"
#include "engine/physics/BoundingBox.h"
#include "game/levels/ShippedVents.h"
#include "game/objects/ZelDialogueTrigger.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/ui/ZelDialogueSystem.h"
#include "platform/VirtualKeys.h"
#include <cmath>
#include <ostream>
#include <string>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
constexpr int kSettleFrames = 25;
constexpr float kHalfSolidWidth = 25.0f;
constexpr float kHalfSolidHeight = 50.0f;
constexpr int kIntroLimit = 500;

class UpPromptRun : public StatesTest::LevelRun
{
protected:
    // Level n entered with its dialogue areas off but those read with Up when asked (level 1's intro
    // and level 2's sleep already over).
    void EnterQuietly(int n, bool keepUpAreas = false)
    {
        player->wokeUp = true;
        EnterLevel(n);
        FramesUntil([this] { return !game->introHidden; }, kIntroLimit);
        Frames(kSettleFrames);
        for (GameObject* object : game->ObjectsOf(n))
        {
            const ZelDialogueTrigger* area = object->GetComponent<ZelDialogueTrigger>();
            if (area != nullptr && !(keepUpAreas && area->needsUp))
            {
                object->SetActive(false);
            }
        }
        ZelDialogueSystem::GetInstance()->Cancel();
        KestrelEngine::haltPhysics = false;
    }
    // The level's first object of that name.
    GameObject* First(int n, const std::string& name) const
    {
        for (GameObject* object : game->ObjectsOf(n))
        {
            if (object->objectName == name)
            {
                return object;
            }
        }
        return nullptr;
    }
    static Transform& Place(GameObject* object) { return *object->GetComponent<Transform>(); }
    static float HalfHeight(GameObject* object) { return object->GetComponent<RigidBody>()->GetHeight() / 2; }
    // Every form body to (x, y) at depth z, at rest.
    void PutBody(float x, float y, float z)
    {
        player->Teleport(Vec3(x, y, z));
        for (const ZelPlayerAttrib& form : player->forms)
        {
            Place(form.GetObject()).velocity = Vec3();
            form.SyncAttachments();
        }
        // A body put behind the main layer meets that layer's cells, as after a vent.
        EntityManager::GetInstance()->SortByDepth();
        game->SelectMapLayer();
    }
    void Tap(int key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
    }
    bool UpPromptShown() const
    {
        return player->shownPrompt == player->prompts[0] && player->prompts[0]->active;
    }
    ZelPlayerSolid* Solid() const
    {
        return static_cast<ZelPlayerSolid*>(player->forms[PlayerForm::Solid].Form());
    }
};

struct CrateCase
{
    int level;
    // Between the Solid's side and the crate's, on the crate's left.
    float gap;
    bool facingTheCrate;
    bool upGrabs;
};

std::string CrateCaseName(const CrateCase& c)
{
    return "Level" + std::to_string(c.level) + "Gap" + std::to_string(static_cast<int>(c.gap)) +
           (c.facingTheCrate ? "Facing" : "BackTurned");
}

void PrintTo(const CrateCase& c, std::ostream* out)
{
    *out << CrateCaseName(c);
}

class CratePrompt : public UpPromptRun, public ::testing::WithParamInterface<CrateCase>
{
};

TEST_P(CratePrompt, ShowsExactlyWhereUpGrabs)
{
    const CrateCase& c = GetParam();
    EnterQuietly(c.level);
    GameObject* crate = First(c.level, "Crate");
    ASSERT_NE(crate, nullptr);
    const Vec3 at = Place(crate).position;
    const float halfCrate = crate->GetComponent<RigidBody>()->GetWidth() / 2;
    PutBody(at.x - halfCrate - kHalfSolidWidth - c.gap, at.y - HalfHeight(crate) + kHalfSolidHeight + 1.0f,
            at.z);
    Frames(kSettleFrames);
    if (!c.facingTheCrate)
    {
        Tap(Vk::Left);
        Frames(kSettleFrames);
    }
    ASSERT_EQ(player->facingLeft, !c.facingTheCrate);
    ASSERT_NEAR(Place(player->body).position.x, at.x - halfCrate - kHalfSolidWidth - c.gap, 0.5f)
        << "the body stays where it was put";

    const bool shown = UpPromptShown();
    Tap(Vk::Up);
    Frames(2);
    const bool grabbed = Solid()->heldObject == crate;
    EXPECT_EQ(grabbed, c.upGrabs);
    EXPECT_EQ(shown, grabbed) << "the prompt shows where Up grabs, and only there";
}

std::vector<CrateCase> CrateCases()
{
    std::vector<CrateCase> cases;
    for (const int level : {5, 2})
    {
        for (const float gap : {0.0f, 10.0f, 40.0f, 80.0f})
        {
            for (const bool facing : {true, false})
            {
                cases.push_back({level, gap, facing, facing && gap == 0.0f});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FirstCrates, CratePrompt, ::testing::ValuesIn(CrateCases()),
                         [](const auto& info) { return CrateCaseName(info.param); });

struct VentCase
{
    int level;
    int form;
    // From the vent's centre to the body's, sideways.
    float offset;
    bool upEnters;
};

std::string VentCaseName(const VentCase& c)
{
    return "Level" + std::to_string(c.level) + (c.form == PlayerForm::Liquid ? "Liquid" : "Gas") + "Offset" +
           std::to_string(static_cast<int>(c.offset));
}

void PrintTo(const VentCase& c, std::ostream* out)
{
    *out << VentCaseName(c);
}

class VentPrompt : public UpPromptRun, public ::testing::WithParamInterface<VentCase>
{
};

TEST_P(VentPrompt, ShowsExactlyWhereUpEnters)
{
    const VentCase& c = GetParam();
    EnterQuietly(c.level);
    GameObject* vent = First(c.level, "Vent");
    ASSERT_NE(vent, nullptr);
    const Vec3 at = Place(vent).position;
    player->ChangeState(c.form, true, nullptr);
    ASSERT_EQ(player->formIndex, c.form);
    // On the vent, which lies flush in the floor: the Liquid settles onto it, the Gas rises off it.
    const float y = at.y + HalfHeight(vent) + player->bodyRigidBody->GetHeight() / 2 + 1.0f;
    PutBody(at.x + c.offset, y, at.z);
    Frames(c.form == PlayerForm::Liquid ? kSettleFrames : 2);
    ASSERT_NEAR(Place(player->body).position.x, at.x + c.offset, 0.5f) << "the body stays where it was put";

    const bool shown = UpPromptShown();
    Tap(Vk::Up);
    const bool entered = std::fabs(Place(player->body).position.x - (at.x + c.offset)) > 1.0f ||
                         Place(player->body).position.z != at.z;
    EXPECT_EQ(entered, c.upEnters);
    EXPECT_EQ(shown, entered) << "the prompt shows where Up enters, and only there";
}

std::vector<VentCase> VentCases()
{
    std::vector<VentCase> cases;
    for (const int level : {3, 5})
    {
        for (const int form : {PlayerForm::Liquid, PlayerForm::Gas})
        {
            // The vent is 64 wide; the Liquid 50 and the Gas 40: they touch it while their sides overlap.
            // A floor vent is the Liquid's: the Gas rises off it before Up can take it in.
            const float reach = 32.0f + (form == PlayerForm::Liquid ? 25.0f : 20.0f);
            for (const float offset : {0.0f, 30.0f, reach - 10.0f, reach + 10.0f, 80.0f, -(reach + 10.0f)})
            {
                cases.push_back(
                    {level, form, offset, form == PlayerForm::Liquid && std::fabs(offset) < reach});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FirstVents, VentPrompt, ::testing::ValuesIn(VentCases()),
                         [](const auto& info)
                         {
                             std::string name = VentCaseName(info.param);
                             for (char& ch : name)
                             {
                                 ch = ch == '-' ? 'M' : ch;
                             }
                             return name;
                         });

// A body at rest against a vent, as a fluid.
class VentRun : public UpPromptRun
{
protected:
    // Frames until the body has moved less than kStillDistance over kStillFrames; false at the limit.
    bool ComesToRest()
    {
        Vec3 before = BodyPosition();
        for (int run = 0; run < kRestLimit; run += kStillFrames)
        {
            Frames(kStillFrames);
            const Vec3 now = BodyPosition();
            if (std::fabs(now.x - before.x) + std::fabs(now.y - before.y) < kStillDistance)
            {
                return true;
            }
            before = now;
        }
        return false;
    }
    // The body let go just under (or over) the vent as the form, at rest; the prompt as it shows then,
    // and whether Up then takes the body to the partner vent.
    void LetGoAndPressUp(GameObject* object, int form, bool underneath, bool& shown, bool& entered)
    {
        const ZelVentLogic* vent = object->GetComponent<ZelVentLogic>();
        const Vec3 at = Place(object).position;
        player->ChangeState(form, true, nullptr);
        ASSERT_EQ(player->formIndex, form);
        const float apart = HalfHeight(object) + player->bodyRigidBody->GetHeight() / 2 + 1.0f;
        PutBody(at.x, at.y + (underneath ? -apart : apart), at.z);
        ASSERT_TRUE(ComesToRest());
        ASSERT_NEAR(BodyPosition().x, at.x, 0.5f) << "the body rests where it was let go";

        shown = UpPromptShown();
        Tap(Vk::Up);
        entered = vent->linkedVent != nullptr &&
                  std::fabs(BodyPosition().x - vent->linkedVent->transform->position.x) < kNear &&
                  BodyPosition().z == vent->linkedVent->transform->position.z;
    }
    GameObject* VentObject(const ShippedVents::Vent& at) const
    {
        for (GameObject* object : game->ObjectsOf(at.level))
        {
            const Vec3& p = Place(object).position;
            if (object->HasComponent<ZelVentLogic>() && std::fabs(p.x - at.x) < kNear &&
                std::fabs(p.y - at.y) < kNear && std::fabs(p.z - at.z) < kNear)
            {
                return object;
            }
        }
        return nullptr;
    }

    static constexpr float kNear = 1.0f;
    static constexpr int kStillFrames = 5;
    static constexpr float kStillDistance = 1.0f;
    static constexpr int kRestLimit = 300;
};

// Every vent of the shipped levels, read from their level files: the Liquid let go just over the vent's
// top comes to rest on the floor the vent lies in or on, and the prompt shows there exactly when Up takes
// it through, wherever a pop-up area was or was not placed. (The Gas rises off every shipped vent, all of
// them in or on a floor: its side of the rule is checked under the ceiling vents below.)
class EveryVentPrompt : public VentRun, public ::testing::WithParamInterface<ShippedVents::Vent>
{
};

TEST_P(EveryVentPrompt, ShowsWhereUpTakesTheLiquidThrough)
{
    EnterQuietly(GetParam().level);
    GameObject* object = VentObject(GetParam());
    ASSERT_NE(object, nullptr) << "the level makes the vent its file lists";
    bool shown = false;
    bool entered = false;
    ASSERT_NO_FATAL_FAILURE(LetGoAndPressUp(object, PlayerForm::Liquid, false, shown, entered));
    EXPECT_NE(object->GetComponent<ZelVentLogic>()->linkedVent, nullptr) << "the vent leads somewhere";
    EXPECT_TRUE(entered) << "a puddle on a vent goes in with Up";
    EXPECT_EQ(shown, entered) << "the prompt shows where Up takes the Liquid through, and only there";
}

INSTANTIATE_TEST_SUITE_P(ShippedVents, EveryVentPrompt, ::testing::ValuesIn(ShippedVents::All()),
                         [](const auto& info) { return ShippedVents::Name(info.param); });

// A test level's vents hanging from the ceiling, the first paired with one on the floor, the third alone:
// the Gas risen against one shows the prompt exactly where Up takes it through.
constexpr int kCeilingVentLevel = 19;

struct CeilingVentCase
{
    int index; // in the level's file
    bool leads;
};

void PrintTo(const CeilingVentCase& c, std::ostream* out)
{
    *out << "vent " << c.index << (c.leads ? ", paired" : ", alone");
}

class CeilingVentPrompt : public VentRun, public ::testing::WithParamInterface<CeilingVentCase>
{
};

TEST_P(CeilingVentPrompt, TheGasUnderAVentSeesThePromptWhereUpTakesItThrough)
{
    const CeilingVentCase& c = GetParam();
    EnterQuietly(kCeilingVentLevel);
    GameObject* object = game->ObjectsOf(kCeilingVentLevel).at(c.index);
    ASSERT_TRUE(object->HasComponent<ZelVentLogic>());
    bool shown = false;
    bool entered = false;
    ASSERT_NO_FATAL_FAILURE(LetGoAndPressUp(object, PlayerForm::Gas, true, shown, entered));
    EXPECT_EQ(entered, c.leads);
    EXPECT_EQ(shown, entered) << "the prompt shows where Up takes the Gas through, and only there";
}

INSTANTIATE_TEST_SUITE_P(TestLevel, CeilingVentPrompt,
                         ::testing::Values(CeilingVentCase{0, true}, CeilingVentCase{2, false}),
                         [](const auto& info) { return info.param.leads ? "Paired" : "Alone"; });
} // namespace

namespace
{
struct IntercomCase
{
    // From the intercom area's centre to the Solid's, sideways.
    float offset;
    bool upReads;
};

void PrintTo(const IntercomCase& c, std::ostream* out)
{
    *out << "offset " << c.offset;
}

class IntercomPrompt : public UpPromptRun, public ::testing::WithParamInterface<IntercomCase>
{
};

// Level 1's intercom is read with Up inside its area: the pop-up area over it shows the prompt there, and
// not while the dialogue it starts is on screen (Up does nothing then).
TEST_P(IntercomPrompt, ShowsExactlyWhereUpReadsIt)
{
    const IntercomCase& c = GetParam();
    EnterQuietly(1, true);
    GameObject* popUp = First(1, "PopUpTrigger");
    ASSERT_NE(popUp, nullptr);
    const Vec3 at = Place(popUp).position;
    const float areaHalfHeight = popUp->GetComponent<BoundingBox>()->height / 2;
    PutBody(at.x + c.offset, at.y - areaHalfHeight + kHalfSolidHeight + 1.0f, at.z);
    Frames(kSettleFrames);
    ZelDialogueSystem* dialogue = ZelDialogueSystem::GetInstance();
    ASSERT_FALSE(dialogue->IsShowing());

    const bool shown = UpPromptShown();
    Tap(Vk::Up);
    Frames(1);
    EXPECT_EQ(dialogue->IsShowing(), c.upReads);
    EXPECT_EQ(shown, c.upReads) << "the prompt shows where Up reads the intercom, and only there";
    EXPECT_FALSE(UpPromptShown()) << "read or not, Up does nothing now";
}

INSTANTIATE_TEST_SUITE_P(Level1, IntercomPrompt,
                         ::testing::Values(IntercomCase{0.0f, true}, IntercomCase{40.0f, true},
                                           IntercomCase{-40.0f, true}, IntercomCase{100.0f, false}),
                         [](const auto& info)
                         {
                             const int offset = static_cast<int>(info.param.offset);
                             return "Offset" + std::string(offset < 0 ? "M" : "") +
                                    std::to_string(std::abs(offset));
                         });
} // namespace
