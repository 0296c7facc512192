// Every inspector panel worked with the mouse in a headless GUI frame: one field each is dragged or
// ticked and the component changes at once; "Remove Component" takes the component away (the rigid
// body also leaves the level's body list).
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/SpritesHandler.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WaypointLogic.h"
#include "game/audio/ZelRegionalSound.h"
#include "game/objects/ZelCheckptLogic.h"
#include "game/objects/ZelDeathLogic.h"
#include "game/objects/ZelDialogueTrigger.h"
#include "game/objects/ZelEndGameLogic.h"
#include "game/objects/ZelPopUpTrigger.h"
#include "game/objects/ZelSceneLogic.h"
#include "game/states/ZelGameLogic.h"
#include "support/GuiDriver.h"
#include "support/HeadlessGuiFrame.h"
#include "support/TempResources.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace KestrelEngine;
using TestSupport::GuiDriver;

namespace
{
// One panel: how its object is made, the field worked and the value it edits. A drag field (speed 1)
// moves by the dx pixels it is dragged; a checkbox (dx 0) is clicked and flips.
struct PanelCase
{
    // Panel header text; it heads both widget paths, and CaseName strips it down to form the test
    // name.
    const char* title;
    // Runs in SetUp on the new object; Transform's is a no-op because the first test finds a
    // Transform on the object without adding one.
    std::function<void(GameObject&)> add;
    // Yields the component or null; Build draws nothing once it is null, which the removal test
    // relies on.
    std::function<Component*(GameObject&)> component;
    // Widget path: the panel title, then the widget label or "###" id; empty only for EndGame,
    // whose field test is skipped.
    GuiDriver::Path field;
    float dx;
    // Reads the edited field as a float, booleans through Flag; null for EndGame, so it is only
    // called when field is non-empty.
    std::function<float(GameObject&)> value;
    // False for Transform, Animation Manager and BoundingBox: their panels show no Remove
    // Component button.
    bool removable;
};

// Returns the base Component* so every case's component member has one signature.
template <typename T> Component* Find(GameObject& object)
{
    return object.GetComponent<T>();
}

template <typename T> std::function<void(GameObject&)> Add()
{
    return [](GameObject& object) { object.AddComponent<T>(); };
}

// Maps false to 0 and true to 1, so a single click is checked as 1 - before: an unset flag (0)
// must read 1 afterwards.
float Flag(bool value)
{
    return value ? 1.0f : 0.0f;
}

std::vector<PanelCase> Panels()
{
    return {
        {"Transform",
         [](GameObject&) {},
         Find<Transform>,
         {"Transform", "###px1"},
         20.0f,
         [](GameObject& o) { return o.GetComponent<Transform>()->position.x; },
         false},
        {"Sprite Animator",
         Add<SpriteAnim>(),
         Find<SpriteAnim>,
         {"Sprite Animator", "###l0"},
         0.0f,
         [](GameObject& o) { return Flag(o.GetComponent<SpriteAnim>()->loop); },
         true},
        {"Animation Manager",
         [](GameObject& o)
         {
             // The value lambda reads the "Idle" animation's secondsPerFrame, so the case must add
             // that animation here.
             SpritesHandler* sprites = o.AddComponent<SpritesHandler>();
             sprites->AddAnimation("Idle", "../Resources/Textures/Game/Idle.png", kGlNearest, "world.vert",
                                   "sprite.frag");
         },
         Find<SpritesHandler>,
         {"Animation Manager", "###s0"},
         15.0f,
         [](GameObject& o)
         { return o.GetComponent<SpritesHandler>()->GetAnimation("Idle")->secondsPerFrame; },
         false},
        {"BoundingBox",
         Add<BoundingBox>(),
         Find<BoundingBox>,
         {"BoundingBox", "###px3"},
         12.0f,
         [](GameObject& o) { return o.GetComponent<BoundingBox>()->offsetX; },
         false},
        {"RigidBody",
         [](GameObject& o) { CreateRigidBodyComponent(&o, nullptr); },
         Find<RigidBody>,
         {"RigidBody", "Gravity"},
         0.0f,
         [](GameObject& o) { return Flag(o.GetComponent<RigidBody>()->gravityOn); },
         true},
        {"Waypoint",
         Add<WaypointLogic>(),
         Find<WaypointLogic>,
         {"Waypoint", "###speedwp"},
         30.0f,
         [](GameObject& o) { return o.GetComponent<WaypointLogic>()->speed; },
         true},
        {"Regional Sound Configurations",
         Add<ZelRegionalSound>(),
         Find<ZelRegionalSound>,
         {"Regional Sound Configurations", "###r"},
         -25.0f,
         [](GameObject& o) { return o.GetComponent<ZelRegionalSound>()->radius; },
         true},
        {"DeathLogic flags",
         Add<ZelDeathLogic>(),
         Find<ZelDeathLogic>,
         {"DeathLogic flags", "Liquid: "},
         0.0f,
         [](GameObject& o) { return Flag(o.GetComponent<ZelDeathLogic>()->deadly[1]); },
         true},
        {"Checkpoint",
         Add<ZelCheckptLogic>(),
         Find<ZelCheckptLogic>,
         {"Checkpoint", "###y"},
         8.0f,
         [](GameObject& o) { return o.GetComponent<ZelCheckptLogic>()->offset.y; },
         true},
        {"Scene transition",
         Add<ZelSceneLogic>(),
         Find<ZelSceneLogic>,
         {"Scene transition", "###m"},
         3.0f,
         [](GameObject& o) { return static_cast<float>(o.GetComponent<ZelSceneLogic>()->transitLevel); },
         true},
        {"DialogueTrigger",
         [](GameObject& o) { o.AddComponent<ZelDialogueTrigger>(nullptr); },
         Find<ZelDialogueTrigger>,
         {"DialogueTrigger", "Trigger dialogue only once"},
         0.0f,
         [](GameObject& o) { return Flag(o.GetComponent<ZelDialogueTrigger>()->onlyOnce); },
         true},
        {"PopUpTrigger",
         [](GameObject& o) { o.AddComponent<ZelPopUpTrigger>(nullptr); },
         Find<ZelPopUpTrigger>,
         {"PopUpTrigger", "###popupid"},
         5.0f,
         [](GameObject& o) { return static_cast<float>(o.GetComponent<ZelPopUpTrigger>()->promptId); },
         true},
        // The end zone's panel has only its button.
        {"EndGame", Add<ZelEndGameLogic>(), Find<ZelEndGameLogic>, {}, 0.0f, nullptr, true},
    };
}

// The parameter indexes Panels(); each call builds new cases, so no test shares function objects
// with another.
class InspectorPanels : public ::testing::TestWithParam<std::size_t>
{
protected:
    void SetUp() override
    {
        // Components are registered on the game before the object is created and the case's add
        // runs on it.
        InitTransformStatics(1280, 720);
        game = ZelGameLogic::GetInstance();
        game->RegisterComponents();
        object = Factory::GetInstance()->Create<GameObject>();
        panel = Panels().at(GetParam());
        panel.add(*object);
    }
    void TearDown() override
    {
        // These hooks are static; clearing them keeps them from staying set into the next case.
        RigidBody::levelBodyAdded = nullptr;
        RigidBody::levelBodyRemoved = nullptr;
    }

    // The panel of the component under test alone, while the object still has it.
    void Build()
    {
        // Frame callback for GuiDriver: it draws only this case's panel, and none after the
        // component is gone.
        if (Component* shown = panel.component(*object))
        {
            shown->Inspect(object);
        }
    }

    bool Listed(const RigidBody* body) const
    {
        // The body list comes from the game's level, so a removed RigidBody must also drop out of
        // it.
        const std::vector<RigidBody*>& bodies = game->BodiesOf(game->level);
        return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
    ZelGameLogic* game = nullptr;
    GameObject* object = nullptr;
    PanelCase panel;
};

std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info)
{
    // For example, "Sprite Animator" becomes "SpriteAnimator" and "DeathLogic flags" becomes
    // "DeathLogicflags".
    std::string name = Panels().at(info.param).title;
    // The cast matters because std::isalnum has undefined behaviour for negative char values.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}
} // namespace

TEST_P(InspectorPanels, AFieldWorkedWithTheMouseChangesTheComponentAtOnce)
{
    // Only EndGame has an empty field.
    if (panel.field.empty())
    {
        GTEST_SKIP() << panel.title << " has no field";
    }
    TestSupport::HeadlessGuiFrame gui;
    GuiDriver driver(gui, [this] { Build(); });
    const float before = panel.value(*object);
    // Drags by dx when dx is non-zero, otherwise clicks; each returns false when no widget with
    // that path is found.
    const bool worked = panel.dx != 0.0f ? driver.Drag(panel.field, panel.dx) : driver.Click(panel.field);
    ASSERT_TRUE(worked) << "no widget " << panel.field.back() << " in the panel";
    // E.g. a radius of r dragged by -25 must read r - 25; a drag of 20 on position.x adds 20.
    const float expected = panel.dx != 0.0f ? before + panel.dx : 1.0f - before;
    EXPECT_NEAR(panel.value(*object), expected, 0.01f);
    // Editing a field must not remove the component.
    ASSERT_NE(panel.component(*object), nullptr) << "still there";
}

TEST_P(InspectorPanels, RemoveComponentTakesItAwayWhereThePanelHasTheButton)
{
    TestSupport::HeadlessGuiFrame gui;
    GuiDriver driver(gui, [this] { Build(); });
    // Null in every case but RigidBody, so Listed(nullptr) is expected false; the RigidBody case
    // expects its body listed before removal.
    const RigidBody* body = object->GetComponent<RigidBody>();
    EXPECT_EQ(Listed(body), body != nullptr);
    const std::size_t components = object->components.size();

    // Panels without the button make Click return false, and nothing may change.
    const bool clicked = driver.Click({panel.title, "Remove Component"});
    EXPECT_EQ(clicked, panel.removable);
    EXPECT_EQ(panel.component(*object) == nullptr, panel.removable);
    // Exactly one component leaves, and only when the button exists.
    EXPECT_EQ(object->components.size(), components - (panel.removable ? 1 : 0));
    // Only the RigidBody case gets here; its removal must also take it out of the level list and
    // restore the box's own owner.
    if (body != nullptr)
    {
        EXPECT_FALSE(Listed(body)) << "the removed body left the level's body list";
        // The box follows its owner by itself again.
        EXPECT_EQ(object->GetComponent<BoundingBox>()->ownerTransform, object->GetComponent<Transform>());
    }
    // A frame after removal checks that Build copes with the component being gone.
    driver.Frame(); // the panel is gone; the next frame builds nothing of it
}

// The range end is exclusive, so indices 0 to size-1 run each case once, EndGame included.
INSTANTIATE_TEST_SUITE_P(EveryPanel, InspectorPanels, ::testing::Range<std::size_t>(0, Panels().size()),
                         CaseName);
