/*
 * Keeps the last value this tracker set for the program, 2D texture, vertex array and blend state,
 * so each setter calls GL only when the wanted value differs. Program, texture and vertex-array
 * binds that happen are counted. Forget resets every value to unknown so the next call of each
 * kind reaches GL.
 */
#include "engine/graphics/GlDrawState.h"
#include "engine/graphics/GraphicsEngine.h"
#include <GL/glew.h>

namespace KestrelEngine
{
void GlDrawState::Forget()
{
    // kUnknown makes the next bind of each kind differ from the cached value, unless a caller
    // passes that same value.
    program = kUnknown;
    texture = kUnknown;
    vertexArray = kUnknown;
    blendSource = kUnknown;
    blendDestination = kUnknown;
    blendEquation = kUnknown;
    // Unknown blending: the next SetBlend enables it again.
    blendOn = false;
    // With both flags false, BlendOff also calls GL on its next use.
    blendOff = false;
}

void GlDrawState::BlendKnownOff()
{
    blendOn = false;
    blendOff = true;
}

void GlDrawState::UseProgram(uint32_t wanted)
{
    if (program != wanted)
    {
        glUseProgram(wanted);
        program = wanted;
        ++counters.programBinds;
    }
}

void GlDrawState::BindTexture(uint32_t wanted)
{
    if (texture != wanted)
    {
        glBindTexture(GL_TEXTURE_2D, wanted);
        texture = wanted;
        ++counters.textureBinds;
    }
}

void GlDrawState::BindVertexArray(uint32_t wanted)
{
    if (vertexArray != wanted)
    {
        glBindVertexArray(wanted);
        vertexArray = wanted;
        ++counters.vertexArrayBinds;
    }
}

void GlDrawState::SetBlend(uint32_t source, uint32_t destination, uint32_t equation)
{
    if (!blendOn)
    {
        glEnable(GL_BLEND);
        blendOn = true;
        blendOff = false;
    }
    // Function and equation are compared separately, so changing one skips the other's GL call;
    // neither is counted.
    if (blendSource != source || blendDestination != destination)
    {
        glBlendFunc(source, destination);
        blendSource = source;
        blendDestination = destination;
    }
    if (blendEquation != equation)
    {
        glBlendEquation(equation);
        blendEquation = equation;
    }
}

void GlDrawState::BlendOff()
{
    if (!blendOff)
    {
        glDisable(GL_BLEND);
        blendOff = true;
        blendOn = false;
    }
}
} // namespace KestrelEngine
