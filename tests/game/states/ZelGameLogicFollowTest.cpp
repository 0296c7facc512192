// The main game state's camera follow, one frame at a time on the test level: where it aims (100 above
// the body, 200 lower while Down is held) and how fast it goes there (the Gas rises slowly).
#include "LevelRun.h"
#include "game/player/PlayerIds.h"
#include "platform/VirtualKeys.h"
#include <cmath>
#include <ostream>

using namespace KestrelEngine;

namespace
{
constexpr int kSettleFrames = 25;

struct FollowCase
{
    const char* what;
    bool gas;
    bool lookDown;
    float lift;         // where the camera aims, above the body
    float verticalGain; // the horizontal one is 5.5
};

void PrintTo(const FollowCase& c, std::ostream* out)
{
    *out << c.what;
}

class CameraFollow : public StatesTest::LevelRun, public ::testing::WithParamInterface<FollowCase>
{
protected:
    ~CameraFollow() override { haltPhysics = false; }
};
} // namespace

// The camera starts 200 left of and 200 below its aim: 800 units of speed per axis, so one 20 ms frame
// moves it 0.02 x 5.5 x 800 / sqrt(2) across, and the vertical gain's share of that up.
TEST_P(CameraFollow, OneFrameMovesTowardTheAimAtTheFormsSpeed)
{
    const FollowCase& c = GetParam();
    EnterLevel(kTestLevel);
    Frames(kSettleFrames);
    if (c.gas)
    {
        Key('D', true);
        Frames(1);
        Key('D', false);
        ASSERT_EQ(player->formIndex, PlayerForm::Gas);
    }
    ASSERT_FLOAT_EQ(player->lookDownDistance, 200.0f);
    haltPhysics = true; // the body stays put, so the aim is known
    Key(Platform::Vk::Down, c.lookDown);
    Frames(1); // the layer's last correction of the body
    const Vec3 body = BodyPosition();
    const Vec3 start(body.x - 200.0f, body.y + c.lift - 200.0f, 1.2f);
    Camera::GetInstance()->position = start;
    Frames(1);
    Key(Platform::Vk::Down, false);
    ASSERT_EQ(BodyPosition(), body);
    const float step = 0.02f * 800.0f / std::sqrt(2.0f);
    EXPECT_NEAR(CameraPosition().x, start.x + 5.5f * step, 1e-2f);
    EXPECT_NEAR(CameraPosition().y, start.y + c.verticalGain * step, 1e-2f);
    EXPECT_FLOAT_EQ(CameraPosition().z, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(FormsAndDown, CameraFollow,
                         ::testing::Values(FollowCase{"Solid", false, false, 100.0f, 5.5f},
                                           FollowCase{"SolidLookingDown", false, true, -100.0f, 5.5f},
                                           FollowCase{"Gas", true, false, 100.0f, 0.3f},
                                           FollowCase{"GasLookingDown", true, true, -100.0f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.what); });
