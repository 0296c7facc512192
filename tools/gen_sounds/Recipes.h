/*
 * Declares the sound generators, grouped by the source file that defines them. Each takes no
 * arguments and returns a complete Signal, the sample type from Dsp.h. Main.cpp's table pairs them
 * with output file names and calls them in table order. A new sound needs a declaration here, a
 * definition, and an entry in that table.
 */
#pragma once
#include "tools/gen_sounds/Dsp.h"

namespace GenSounds
{
// One-shot effects (Effects.cpp).
Signal MenuToggle();
Signal MenuClick();
Signal MenuHover();
Signal PlayerPause();
Signal PlayerUnpause();
Signal LogoSwoosh();
Signal WrenBoing();
Signal ChirpSound();
Signal Bubbling();
Signal BubblingMuffle();
Signal Troops();
Signal BombTimer();
Signal BombExplode();
Signal DoorOpen();
Signal DoorClose();
Signal WallSwitch();
Signal Respawn();
Signal FloorSwitch();
Signal CheckPoint();
Signal PlatformCrumble();
Signal Dialogue();
Signal Endshoot();
Signal CratePushStart();
Signal PlayerShove1();
Signal PlayerShove2();
Signal PlayerLand();
Signal Freeze();
Signal LiquidSplash();
Signal PlayerDeath();
Signal PlayerDeathGrunt();
Signal EnemyHit();
Signal EnemyShoot();
Signal EnemyDeath();

// The scientist's voice lines (Voices.cpp).
Signal ScientistVoice1();
Signal ScientistVoice2();
Signal ScientistVoice3();
Signal ScientistVoice4();
Signal ScientistVoice5();
Signal ScientistVoice6();
Signal ScientistVoice7();
Signal ScientistVoice8();

// Seamless loops (Loops.cpp).
Signal SolidMove();
Signal SolidMoveMetal();
Signal CratePush();
Signal PlayerPushCrate();
Signal LiquidIdle();
Signal LiquidMove();
Signal GasMove();
Signal FanHum();
Signal FireCrackle();
Signal Machinery();

// Music loops (Music.cpp).
Signal MenuMusic();
Signal GameMusic();
} // namespace GenSounds
