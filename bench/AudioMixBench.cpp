// Mixing cost of a full mixer: 36 looping voices, one device buffer per iteration. The "load_fraction"
// counter is the mix time as a fraction of the buffer's audio time (the share of one core the mix takes). It
// prints with SI prefixes: 420u is 0.042 %.
#include "platform/AudioClip.h"
#include "platform/AudioFormat.h"
#include "platform/AudioMixer.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<Platform::AudioClip> ToneClip(int channels, double hz)
{
    const size_t frames = Platform::MixRate; // one second, as long as a typical effect loop
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] =
            static_cast<float>(0.1 * std::sin(6.283185307 * hz * static_cast<double>(i) / Platform::MixRate));
    }
    return std::make_unique<Platform::AudioClip>(std::move(samples), channels);
}

void MixFullMixer(benchmark::State& state)
{
    const size_t frames = static_cast<size_t>(state.range(0));
    const int channels = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<Platform::AudioClip>> clips;
    Platform::AudioMixer mixer;
    for (int i = 0; i < Platform::AudioMixer::VoiceCount; ++i)
    {
        clips.push_back(ToneClip(channels, 110.0 + 20.0 * i));
        mixer.Play(clips.back().get(), true, 0.8f);
    }
    std::vector<float> buffer(frames * Platform::MixChannels);
    for (auto _ : state)
    {
        mixer.Mix(buffer.data(), frames);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    const double bufferSeconds = static_cast<double>(frames) / Platform::MixRate;
    state.counters["buffer_ms"] = bufferSeconds * 1000.0;
    // iterations x buffer seconds / elapsed seconds, inverted: elapsed per second of audio
    state.counters["load_fraction"] = benchmark::Counter(
        bufferSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(MixFullMixer)->ArgsProduct({{512, 1024, 4096}, {1, 2}})->ArgNames({"frames", "channels"});
