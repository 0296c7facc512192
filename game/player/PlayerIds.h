#pragma once

// Form indices: the same numbers everywhere the player's forms are indexed.
namespace PlayerForm
{
enum Id : int
{
    Solid = 0,
    Liquid = 1,
    Gas = 2,
    Count = 3,
};
}

// The player's life state.
namespace LifeState
{
enum Id : int
{
    Alive = 0,
    Respawning = 1,
    Dead = 2,
};
}
