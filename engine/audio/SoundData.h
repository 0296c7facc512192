#pragma once
#include "engine/core/IObject.h"
#include "platform/AudioSoundHandle.h"
#include "platform/AudioVoiceHandle.h"

namespace KestrelEngine
{
// A loaded sound as the sound manager keeps it; the factory owns the record. The samples belong to the audio
// engine's device, not to this record, so the record may die before or after the engine, and its
// destruction touches nothing else.
struct SoundData : public IObject
{
    // Set by every play; cleared when a one-shot restart or a stop ends the voice, not when it ends alone.
    bool playing = false;
    // Volume applied on every play; -1 leaves the voice at its default.
    float volume = -1.0f;
    Platform::AudioSoundHandle sound;
    // The voice of the latest play; every play replaces it.
    Platform::AudioVoiceHandle channel;
};
} // namespace KestrelEngine
