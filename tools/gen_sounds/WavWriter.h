#pragma once
#include "tools/gen_sounds/Dsp.h"
#include <string>

namespace GenSounds
{
// Writes the signal as a 16-bit mono PCM WAV file at Rate; false when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& signal);
} // namespace GenSounds
