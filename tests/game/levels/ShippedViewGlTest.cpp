// Wherever a form can stand or float in a shipped level, and while the camera glides after it, the tile
// layers fill the view: no part of the window is left as the frame cleared it.
#include "engine/core/CoreTestSupport.h"
#include "engine/core/DataPaths.h"
#include "engine/core/EntityManager.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/ImguiManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WindowProc.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsEngine.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelCheckptLogic.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/player/ZelPlayerSolid.h"
#include "game/states/ZelGameLogic.h"
#include "game/ui/AnimationFinished.h"
#include "game/ui/ZelDialogueSystem.h"
#include "game/ui/ZelPauseMenu.h"
#include "game/ui/ZelUIManager.h"
#include "platform/KeyState.h"
#include "platform/Message.h"
#include "platform/VirtualKeys.h"
#include "support/FakeClock.h"
#include "support/GlTestWindow.h"
#include "support/ShippedGameTest.h"
#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
// The camera rests 100 above the player and 1.2 in front of the player's depth, and follows once the
// player is 10 away (ZelGameLogic).
constexpr float kCameraLift = 100.0f;
constexpr float kCameraZ = 1.2f;
constexpr float kFollowThreshold = 10.0f;
// A clear colour no level art uses.
constexpr std::array<float, 3> kMarker{1.0f, 0.0f, 1.0f};
// Half the pixels each way show the same view, four times cheaper to draw and read.
constexpr int kShrink = 2;
// The picture is read every few frames while things move, and always once they rest.
constexpr int kCheckEvery = 3;
// The player rests once it moved less than kStillDistance over this many frames (a gas under a ceiling
// bobs by a few units); the camera at rest stays put for as many.
constexpr int kRestFrames = 5;
constexpr float kStillDistance = 4.0f;
constexpr int kMaxFrames = 600;
// A gas rising this far has the camera lagging as far behind as it ever does without a fan.
constexpr int kRiseRows = 7;
// The camera's last glide after a gas stops takes half a minute (its speed falls with the square of
// the distance); these frames of it are read, then it is set where it comes to rest.
constexpr int kGlideFrames = 30;
// A respawn this far from the death has the camera start well off the view it comes to.
constexpr float kFarRespawn = 600.0f;
constexpr int kRespawnFrames = 8;

struct Cell
{
    int row = 0;
    int column = 0;
};

// A start in a level: where the player is put, as which form, and what it does from there.
struct Route
{
    std::string what;
    const ZelMap* layer = nullptr;
    Vec3 at;
    int form = PlayerForm::Solid;
    // Entered once the player stands there: the player comes out at its partner.
    ZelVentLogic* vent = nullptr;
};

Cell CellOf(const ZelMap& layer, const Vec3& at)
{
    return {static_cast<int>(std::trunc((layer.originY - at.y) / layer.cellHeight + 0.5f)),
            static_cast<int>(std::trunc((at.x - layer.originX) / layer.cellWidth + 0.5f))};
}

Vec3 CentreOf(const ZelMap& layer, const Cell& cell)
{
    return {layer.originX + cell.column * layer.cellWidth, layer.originY - cell.row * layer.cellHeight,
            layer.z};
}

// Column 0 of every layer is the CSV's empty first cell, never part of a room.
bool Open(const ZelMap& layer, const Cell& cell)
{
    return cell.row >= 0 && cell.row < layer.rows && cell.column >= 1 && cell.column < layer.cols &&
           !layer.IsSolid(cell.column, cell.row);
}

// The open cells joined to the seeds, side by side.
std::vector<std::vector<bool>> Reach(const ZelMap& layer, const std::vector<Vec3>& seeds)
{
    std::vector<std::vector<bool>> reached(layer.rows, std::vector<bool>(layer.cols, false));
    std::queue<Cell> next;
    const auto visit = [&](const Cell& cell)
    {
        if (Open(layer, cell) && !reached[cell.row][cell.column])
        {
            reached[cell.row][cell.column] = true;
            next.push(cell);
        }
    };
    for (const Vec3& seed : seeds)
    {
        visit(CellOf(layer, seed));
    }
    while (!next.empty())
    {
        const Cell cell = next.front();
        next.pop();
        visit({cell.row - 1, cell.column});
        visit({cell.row + 1, cell.column});
        visit({cell.row, cell.column - 1});
        visit({cell.row, cell.column + 1});
    }
    return reached;
}

// The leftmost and the rightmost reached cell of the top (or bottom) row of the reach.
std::vector<Cell> EndsOfRow(const std::vector<std::vector<bool>>& reached, bool top)
{
    const int rows = static_cast<int>(reached.size());
    for (int i = 0; i < rows; ++i)
    {
        const int row = top ? i : rows - 1 - i;
        std::vector<Cell> found;
        for (int column = 0; column < static_cast<int>(reached[row].size()); ++column)
        {
            if (reached[row][column])
            {
                found.push_back({row, column});
            }
        }
        if (!found.empty())
        {
            return {found.front(), found.back()};
        }
    }
    return {};
}

// From the cell, straight down (or up) through open cells to the last one before a solid cell.
Cell Along(const ZelMap& layer, Cell cell, int step)
{
    while (Open(layer, {cell.row + step, cell.column}))
    {
        cell.row += step;
    }
    return cell;
}

std::string Describe(const Vec3& at)
{
    std::ostringstream text;
    text << "(" << at.x << ", " << at.y << ", " << at.z << ")";
    return text.str();
}

class ShippedView : public TestSupport::ShippedGameTest<int>
{
protected:
    ShippedView() : ShippedGameTest(kShrink) {}

    // The frame drawn again and read: the 2 x 2 blocks of the clear colour (cleared areas, not the
    // hairline seams the rasteriser may leave between two tiles).
    int ClearedBlocks()
    {
        GameEngine::GetInstance()->RedrawFrame();
        const std::vector<uint8_t> rgba = gl.ReadFrame();
        const auto marked = [&](int x, int y)
        {
            const uint8_t* pixel = &rgba[(static_cast<size_t>(y) * gl.Width() + x) * 4];
            return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
        };
        int cleared = 0;
        for (int y = 0; y + 1 < gl.Height(); y += 2)
        {
            for (int x = 0; x + 1 < gl.Width(); x += 2)
            {
                cleared +=
                    marked(x, y) && marked(x + 1, y) && marked(x, y + 1) && marked(x + 1, y + 1) ? 1 : 0;
            }
        }
        return cleared;
    }

    void Enter(int level)
    {
        game = ZelGameLogic::GetInstance();
        GameStateManager::GetInstance()->ChangeState(game);
        game->level = level;
        game->player->spawnIndex = 0;
        GameStateManager::GetInstance()->RestartState();
        Frame();
        // Nothing in the level may end the walk: no death, no dialogue, no exit.
        ZelPlayer* player = game->player;
        player->noDeath = true;
        WakeUp();
        // The intros are over.
        game->introHidden = false;
        player->inputLocked = false;
        player->cameraDepthOffset = 0.0f;
        menuCamera = Camera::GetInstance()->position;
        GraphicsEngine::GetInstance()->clearColour = kMarker;
    }

    // A Solid that starts asleep wakes at a key, as the player wakes it; until then it keeps its form.
    void WakeUp()
    {
        const auto* solid = static_cast<const ZelPlayerSolid*>(game->player->forms[PlayerForm::Solid].Form());
        const auto asleep = [&]
        { return solid->CurrentAnimation() == "Sleep" || solid->CurrentAnimation() == "Recover"; };
        for (int frame = 0; frame < kMaxFrames && asleep(); ++frame)
        {
            WndProc(Platform::Message{Platform::MessageType::KeyDown, Platform::Vk::Return, 0});
            Frame();
            WndProc(Platform::Message{Platform::MessageType::KeyUp, Platform::Vk::Return, 0});
        }
        ASSERT_FALSE(asleep());
    }

    // Per collision layer: the Solid on every spawn point and checkpoint, the gas rising to the ceiling
    // above every spawn point and to both ends of the highest row it reaches, the gas through every
    // vent (the camera zooms to the partner's depth), and the Solid falling to both ends of the lowest
    // row. The rooms are the open cells joined to the spawn points, checkpoints
    // and vents of the layer.
    std::vector<Route> RoutesOf(int level) const
    {
        std::vector<Route> routes;
        for (const ZelMap* layer : game->LayersOf(level))
        {
            if (!layer->collisionLayer)
            {
                continue;
            }
            std::vector<Vec3> seeds;
            for (const auto& [name, point] : layer->namedPoints)
            {
                seeds.push_back(point);
                routes.push_back({"solid on spawn point " + name, layer, point, PlayerForm::Solid});
                routes.push_back(Rise("gas up from spawn point " + name, *layer, CellOf(*layer, point)));
            }
            for (GameObject* object : game->ObjectsOf(level))
            {
                const Vec3 at = object->GetComponent<Transform>()->position;
                if (std::fabs(at.z - layer->z) > 1e-3f)
                {
                    continue;
                }
                if (object->HasComponent<ZelCheckptLogic>())
                {
                    seeds.push_back(at);
                    routes.push_back({"solid at checkpoint " + Describe(at), layer, at, PlayerForm::Solid});
                }
                if (ZelVentLogic* vent = object->GetComponent<ZelVentLogic>())
                {
                    seeds.push_back(at);
                    if (vent->linkedVent != nullptr)
                    {
                        routes.push_back(
                            {"gas through the vent at " + Describe(at), layer, at, PlayerForm::Gas, vent});
                    }
                }
            }
            const std::vector<std::vector<bool>> reached = Reach(*layer, seeds);
            for (const Cell& top : EndsOfRow(reached, true))
            {
                routes.push_back(
                    Rise("gas up to the highest cell " + Describe(CentreOf(*layer, top)), *layer, top));
            }
            for (const Cell& bottom : EndsOfRow(reached, false))
            {
                routes.push_back({"solid falling to the lowest cell " + Describe(CentreOf(*layer, bottom)),
                                  layer, CentreOf(*layer, Along(*layer, bottom, -1)), PlayerForm::Solid});
            }
        }
        return routes;
    }

    // The gas starts under the ceiling above the cell, on the floor below it or kRiseRows lower.
    static Route Rise(const std::string& what, const ZelMap& layer, const Cell& cell)
    {
        const Cell top = Along(layer, cell, -1);
        Cell start = Along(layer, top, 1);
        start.row = std::min(start.row, top.row + kRiseRows);
        return {what, &layer, CentreOf(layer, start), PlayerForm::Gas};
    }

    // The player put at the start as the route's form, and the camera where the game has it: resting on
    // the player, or in the menu level where the level put it (it never follows there).
    void Place(const Route& route)
    {
        ZelPlayer* player = game->player;
        player->Teleport(route.at);
        for (const ZelPlayerAttrib& form : player->forms)
        {
            form.SyncAttachments();
        }
        game->SelectMapLayer();
        player->ChangeState(route.form, true, nullptr);
        Transform* body = player->body->GetComponent<Transform>();
        body->velocity = Vec3();
        EntityManager::GetInstance()->SortByDepth();
        Camera::GetInstance()->position = game->level == 0 ? menuCamera : RestingCamera();
    }

    Vec3 RestingCamera() const
    {
        const Vec3& body = game->player->body->GetComponent<Transform>()->position;
        return {body.x, body.y + kCameraLift, body.z + kCameraZ};
    }

    // A failure when the view shows cleared areas; empty otherwise.
    std::string Read(const Route& route, const std::string& when)
    {
        const int cleared = ClearedBlocks();
        if (cleared == 0)
        {
            return "";
        }
        gl.SavePng("ClearedView_" + std::to_string(game->level) + "_" + std::to_string(++saved) + ".png");
        std::ostringstream text;
        text << route.what << ", " << when << ": " << cleared << " cleared blocks; player "
             << Describe(game->player->body->GetComponent<Transform>()->position) << ", camera "
             << Describe(Camera::GetInstance()->position);
        return text.str();
    }

    // Frames while the player moves and until it rests, then while the camera glides after it, then with
    // the camera where it comes to rest. The first failure seen, or empty.
    std::string Follow(const Route& route)
    {
        std::deque<Vec3> recent;
        int frame = 0;
        for (; frame < kMaxFrames; ++frame)
        {
            Frame();
            recent.push_back(game->player->body->GetComponent<Transform>()->position);
            if (recent.size() > kRestFrames)
            {
                recent.pop_front();
            }
            const bool playerResting =
                recent.size() == kRestFrames && Distance(recent.front(), recent.back()) < kStillDistance;
            if (frame % kCheckEvery == 0 || playerResting)
            {
                const std::string failure = Read(route, "frame " + std::to_string(frame));
                if (!failure.empty())
                {
                    return failure;
                }
            }
            if (playerResting)
            {
                break;
            }
        }
        if (frame == kMaxFrames)
        {
            return route.what + ": the player does not rest after " + std::to_string(kMaxFrames) + " frames";
        }
        return game->level == 0 ? "" : Settle(route);
    }

    std::string Settle(const Route& route)
    {
        Camera* camera = Camera::GetInstance();
        for (int frame = 0; frame < kGlideFrames; ++frame)
        {
            Frame();
            if (frame % kCheckEvery == 0)
            {
                const std::string failure = Read(route, "camera gliding, frame " + std::to_string(frame));
                if (!failure.empty())
                {
                    return failure;
                }
            }
        }
        // Where the glide ends: the follow threshold short of its target, on the side it comes from.
        const Vec3 target = RestingCamera();
        const Vec3 from = camera->position;
        const float away = Distance(Vec3(from.x, from.y, 0.0f), Vec3(target.x, target.y, 0.0f));
        const float keep = away >= kFollowThreshold ? (kFollowThreshold - 0.1f) / away : 1.0f;
        camera->position =
            Vec3(target.x + (from.x - target.x) * keep, target.y + (from.y - target.y) * keep, target.z);
        const Vec3 rest = camera->position;
        for (int frame = 0; frame < kRestFrames; ++frame)
        {
            Frame();
        }
        if (Distance(camera->position, rest) > 1e-3f)
        {
            return route.what + ": the camera does not rest at " + Describe(rest) + " but goes to " +
                   Describe(camera->position);
        }
        return Read(route, "camera at rest");
    }

    // Dies at the death route's place, closes the death message as a player does, and reads the frames
    // after the respawn at respawnAt. A failure line, or empty.
    std::string DieAndComeBack(const Route& death, const Vec3& respawnAt, const Route& back)
    {
        ZelPlayer* player = game->player;
        Place(death);
        Frame(); // a body its level has just shown again
        // A dialogue that holds the level (level 1's welcome) would hold the death too.
        ZelDialogueSystem::GetInstance()->Cancel();
        game->respawnPoint = respawnAt;
        player->noDeath = false;
        player->Kill();
        ZelPauseMenu* tablet = ZelUIManager::GetInstance()->pauseMenu;
        const auto until = [&](const std::function<bool()>& done)
        {
            for (int frame = 0; frame < kMaxFrames && !done(); ++frame)
            {
                Frame();
            }
            return done();
        };
        if (!until([&] { return tablet->openAnim->active && AnimationFinished(tablet->openAnim); }))
        {
            return back.what + ": the death message does not open\n";
        }
        Frame();
        PressAnyKey();
        if (!until([&] { return player->lifeState != LifeState::Dead; }))
        {
            return back.what + ": no respawn\n";
        }
        std::string failure;
        for (int frame = 0; frame < kRespawnFrames && failure.empty(); ++frame)
        {
            Frame();
            failure = Read(back, "frame " + std::to_string(frame) + " after the respawn");
        }
        until([&] { return player->lifeState == LifeState::Alive; });
        player->noDeath = true;
        return failure.empty() ? "" : failure + "\n";
    }

    void PressAnyKey()
    {
        for (const bool down : {true, false})
        {
            WndProc(Platform::Message{down ? Platform::MessageType::KeyDown : Platform::MessageType::KeyUp,
                                      'X', 0});
            Platform::SetKeyDown('X', down);
            Frame();
        }
    }

    static float Distance(const Vec3& a, const Vec3& b)
    {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }

    ZelGameLogic* game = nullptr;
    Vec3 menuCamera;
    int saved = 0;
};

TEST_P(ShippedView, EveryViewOfTheLevelIsFilled)
{
    const int level = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter(level));
    const std::vector<Route> routes = RoutesOf(level);
    ASSERT_FALSE(routes.empty());
    std::string failures;
    for (const Route& route : routes)
    {
        Place(route);
        ASSERT_EQ(game->currentLayer, route.layer) << route.what;
        ASSERT_EQ(game->player->formIndex, route.form) << route.what;
        if (route.vent != nullptr)
        {
            route.vent->EnterVent();
        }
        const std::string failure = Follow(route);
        failures += failure.empty() ? "" : failure + "\n";
        ASSERT_EQ(game->level, level) << route.what << " left the level";
    }
    EXPECT_TRUE(failures.empty()) << "level " << level << ":\n" << failures;
}

// The play levels: the menu level's camera never follows the player.
class ShippedFollowingView : public ShippedView
{
};

// A death far from the checkpoint: once the death message closes, the view over the respawned player
// is filled from the first frame on, wherever the camera was.
TEST_P(ShippedFollowingView, TheViewIsFilledFromTheFirstFrameAfterAFarRespawn)
{
    const int level = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter(level));
    std::vector<Route> places;
    for (const Route& route : RoutesOf(level))
    {
        if (route.form == PlayerForm::Solid && route.layer->z == 0.0f &&
            route.what.rfind("solid falling", 0) != 0)
        {
            places.push_back(route);
        }
    }
    std::string failures;
    int deaths = 0;
    // For each place to come back to, the death farthest from it: the camera's longest way back.
    for (const Route& respawn : places)
    {
        const Route* farthest = nullptr;
        for (const Route& death : places)
        {
            if (farthest == nullptr || Distance(respawn.at, death.at) > Distance(respawn.at, farthest->at))
            {
                farthest = &death;
            }
        }
        if (farthest == nullptr || Distance(respawn.at, farthest->at) < kFarRespawn)
        {
            continue;
        }
        ++deaths;
        const Route back{"back to " + respawn.what + " from " + farthest->what, respawn.layer, respawn.at};
        failures += DieAndComeBack(*farthest, respawn.at, back);
    }
    EXPECT_GT(deaths, 0);
    EXPECT_TRUE(failures.empty()) << "level " << level << ":\n" << failures;
}

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedView, ::testing::Values(0, 1, 2, 3, 4, 5), LevelName);
INSTANTIATE_TEST_SUITE_P(Levels, ShippedFollowingView, ::testing::Values(1, 2, 3, 4, 5), LevelName);
} // namespace
