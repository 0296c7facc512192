// The resampler reads a sound a block at a time: what it holds besides its result does not grow with the
// sound.
#include "platform/AudioResampler.h"
#include "platform/AudioFormat.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using Platform::AudioResampler;

// Up and down, each read asks for at most a block's reach of input, and the input is read about once.
TEST(AudioResamplerTest, ReadsTheSoundABlockAtATime)
{
    for (const int rate : {8000, 22050, 96000, 192000})
    {
        SCOPED_TRACE(rate);
        const uint64_t frames = 5ull * static_cast<uint64_t>(rate);
        std::vector<float> sound(frames * 2);
        for (size_t i = 0; i < sound.size(); ++i)
        {
            sound[i] = static_cast<float>(i % 101) / 101.0f;
        }
        size_t largest = 0;
        uint64_t total = 0;
        const auto read = [&](uint64_t first, size_t count, float* out)
        {
            largest = std::max(largest, count);
            total += count;
            std::copy_n(&sound[first * 2], count * 2, out);
            return true;
        };
        std::vector<float> out;
        ASSERT_TRUE(AudioResampler::ToMixRate(read, frames, 2, rate, out));
        EXPECT_EQ(out.size(), 5u * Platform::MixRate * 2);
        // A block of output frames reaches 16384 of them in input frames, plus the filter's width.
        const size_t reach = 16384 * static_cast<size_t>(rate) / Platform::MixRate + 160;
        EXPECT_LE(largest, reach);
        EXPECT_LE(total, frames + frames / 16384 * 200 + 400);
    }
}
