#pragma once

// Registers the game's hooks with the engine (the first state, ...) before the engine starts.
void RegisterGameHooks();
