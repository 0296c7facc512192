// Writes every sound the game names into <Resources>/Sounds/ as small 16-bit mono WAV files.
#include "tools/gen_sounds/Recipes.h"
#include "tools/gen_sounds/WavWriter.h"
#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Pairs an output file name with the function that renders it. The function takes no arguments and
// returns the whole Signal.
struct Entry
{
    const char* file;
    GenSounds::Signal (*make)();
};

// Entries are rendered and written in this order. Names are relative to the Sounds folder, and
// each generator runs only when its entry is reached.
const Entry Sounds[] = {
    {"MenuBGMnew.wav", GenSounds::MenuMusic},
    {"GameBGM.wav", GenSounds::GameMusic},
    {"MenuToggle.wav", GenSounds::MenuToggle},
    {"MenuClick.wav", GenSounds::MenuClick},
    {"MenuHover.wav", GenSounds::MenuHover},
    {"PlayerPause.wav", GenSounds::PlayerPause},
    {"PlayerUnpause.wav", GenSounds::PlayerUnpause},
    {"LogoSwoosh.wav", GenSounds::LogoSwoosh},
    {"WrenBoing.wav", GenSounds::WrenBoing},
    {"ChirpSound.wav", GenSounds::ChirpSound},
    {"Bubbling.wav", GenSounds::Bubbling},
    {"BubblingMuffle.wav", GenSounds::BubblingMuffle},
    {"Troops.wav", GenSounds::Troops},
    {"BombTimer.wav", GenSounds::BombTimer},
    {"BombExplode.wav", GenSounds::BombExplode},
    {"DoorOpen.wav", GenSounds::DoorOpen},
    {"DoorClose.wav", GenSounds::DoorClose},
    {"WallSwitch.wav", GenSounds::WallSwitch},
    {"Respawn.wav", GenSounds::Respawn},
    {"FloorSwitch.wav", GenSounds::FloorSwitch},
    {"CheckPoint.wav", GenSounds::CheckPoint},
    {"PlatformCrumble.wav", GenSounds::PlatformCrumble},
    {"Dialogue.wav", GenSounds::Dialogue},
    {"Endshoot.wav", GenSounds::Endshoot},
    {"SolidMove.wav", GenSounds::SolidMove},
    {"SolidMoveMetal.wav", GenSounds::SolidMoveMetal},
    {"CratePush.wav", GenSounds::CratePush},
    {"PlayerPushCrate.wav", GenSounds::PlayerPushCrate},
    {"CratePushStart.wav", GenSounds::CratePushStart},
    {"PlayerShove1.wav", GenSounds::PlayerShove1},
    {"PlayerShove2.wav", GenSounds::PlayerShove2},
    {"PlayerLand.wav", GenSounds::PlayerLand},
    {"Freeze.wav", GenSounds::Freeze},
    {"LiquidIdle.wav", GenSounds::LiquidIdle},
    {"LiquidMove.wav", GenSounds::LiquidMove},
    {"LiquidSplash.wav", GenSounds::LiquidSplash},
    {"GasMove.wav", GenSounds::GasMove},
    {"FanHum.wav", GenSounds::FanHum},
    {"FireCrackle.wav", GenSounds::FireCrackle},
    {"Machinery.wav", GenSounds::Machinery},
    {"PlayerDeath.wav", GenSounds::PlayerDeath},
    {"PlayerDeathGrunt.wav", GenSounds::PlayerDeathGrunt},
    {"EnemyHit.wav", GenSounds::EnemyHit},
    {"EnemyShoot.wav", GenSounds::EnemyShoot},
    {"EnemyDeath.wav", GenSounds::EnemyDeath},
    {"ScientistVoice1.wav", GenSounds::ScientistVoice1},
    {"ScientistVoice2.wav", GenSounds::ScientistVoice2},
    {"ScientistVoice3.wav", GenSounds::ScientistVoice3},
    {"ScientistVoice4.wav", GenSounds::ScientistVoice4},
    {"ScientistVoice5.wav", GenSounds::ScientistVoice5},
    {"ScientistVoice6.wav", GenSounds::ScientistVoice6},
    {"ScientistVoice7.wav", GenSounds::ScientistVoice7},
    {"ScientistVoice8.wav", GenSounds::ScientistVoice8},
};
} // namespace

int main(int argc, char** argv)
{
    // Exits with 2 when no folder is given, 1 when a file cannot be written, and 0 when all
    // succeed.
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: gen_sounds <Resources folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sounds";
    std::error_code error;
    // This error_code overload reports failure through error instead of throwing. Error is not
    // checked afterwards, so a folder that cannot be made shows up as the first WriteWav failure.
    std::filesystem::create_directories(folder, error);
    for (const Entry& entry : Sounds)
    {
        // Each sound is generated fresh by make() and passed straight to WriteWav.
        const std::string path = (folder / entry.file).string();
        // Stops at the first failed file; files written before it stay on disk.
        if (!GenSounds::WriteWav(path, entry.make()))
        {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
