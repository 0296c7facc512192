#pragma once
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoundingBox.h"
#include "engine/physics/CsvTileGrid.h"
#include "engine/physics/Map.h"
#include "engine/physics/RigidBody.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PhysicsTest
{
// Game objects with bodies at 60 FPS, with every singleton destroyed at the end.
class PhysicsWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KestrelEngine::InitTransformStatics(1280, 720);
        KestrelEngine::GameEngine::GetInstance()->frameDelta = 1.0 / 60.0;
        KestrelEngine::haltPhysics = false;
        KestrelEngine::debugDraw = false;
    }

    static void SetFrameTime(double seconds)
    {
        KestrelEngine::GameEngine::GetInstance()->frameDelta = seconds;
    }

    static KestrelEngine::GameObject* MakeObject(float x, float y, float z = 0.0f)
    {
        KestrelEngine::GameObject* object =
            KestrelEngine::Factory::GetInstance()->Create<KestrelEngine::GameObject>();
        object->SetPosition(x, y, z);
        return object;
    }

    // A body of the given size centred at (x, y), its box placed there.
    static KestrelEngine::RigidBody* MakeBody(float x, float y, float w, float h, float z = 0.0f)
    {
        KestrelEngine::RigidBody* body = MakeObject(x, y, z)->AddComponent<KestrelEngine::RigidBody>();
        body->width = w;
        body->height = h;
        Place(*body);
        return body;
    }

    static void Place(KestrelEngine::RigidBody& body)
    {
        body.box->SetBounds(Position(body), body.GetWidth(), body.GetHeight());
    }

    static KestrelEngine::Vec3& Position(KestrelEngine::RigidBody& body)
    {
        return body.OwnerTransform()->position;
    }
    static KestrelEngine::Vec3& Velocity(KestrelEngine::RigidBody& body)
    {
        return body.OwnerTransform()->velocity;
    }

    CoreTest::SingletonSweep sweep;
};

// A layer (made like the game makes its layers) whose solid cells are the "#" of the rows given, top row
// first; every other cell is "0".
inline KestrelEngine::Map* MakeMap(const std::vector<std::string>& picture, float cell = 100.0f)
{
    auto* map = KestrelEngine::Factory::GetInstance()->Create<KestrelEngine::Map>();
    map->cellWidth = cell;
    map->cellHeight = cell;
    KestrelEngine::CsvTileGrid grid;
    grid.rows = static_cast<int>(picture.size());
    grid.cols = picture.empty() ? 0 : static_cast<int>(picture[0].size());
    for (const std::string& line : picture)
    {
        std::vector<std::string> row;
        for (char c : line)
        {
            row.push_back(c == '#' ? "1_0_0" : "0");
        }
        grid.cells.push_back(row);
    }
    map->LoadGrid(grid);
    return map;
}
} // namespace PhysicsTest
