#pragma once
#include <cstdint>

namespace KestrelEngine
{
struct DrawCounters;

// What GL has bound now, as far as the engine's draws know, so consecutive draws skip binds that would
// change nothing. Binds that happen are counted in the frame's counters.
class GlDrawState
{
public:
    explicit GlDrawState(DrawCounters& counters) : counters(counters) {}
    GlDrawState(const GlDrawState&) = delete;
    GlDrawState& operator=(const GlDrawState&) = delete;

    // Everything unknown: the next bind of each kind happens (code changed GL state behind our back).
    void Forget();
    // Blending is known to be off (the frame set-up disabled it).
    void BlendKnownOff();
    void UseProgram(uint32_t program);
    void BindTexture(uint32_t texture);
    void BindVertexArray(uint32_t vertexArray);
    void SetBlend(uint32_t source, uint32_t destination, uint32_t equation);
    void BlendOff();

private:
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    DrawCounters& counters;
    uint32_t program = kUnknown;
    uint32_t texture = kUnknown;
    uint32_t vertexArray = kUnknown;
    uint32_t blendSource = kUnknown;
    uint32_t blendDestination = kUnknown;
    uint32_t blendEquation = kUnknown;
    bool blendOn = false;
    // Blending is known to be disabled (blendOn false alone means unknown).
    bool blendOff = false;
};
} // namespace KestrelEngine
