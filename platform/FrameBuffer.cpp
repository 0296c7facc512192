/*
 * Owns one OpenGL framebuffer object with a single RGBA texture and copies whole frames between it
 * and the window's default framebuffer by blitting. Resize creates the GL objects, Release deletes
 * them, and Abandon only forgets them.
 */
#include "platform/FrameBuffer.h"
#include <GL/glew.h>

namespace Platform
{
FrameBuffer::~FrameBuffer()
{
    Release();
}

bool FrameBuffer::Resize(int newWidth, int newHeight)
{
    // An unchanged size on a ready buffer is kept. Anything else starts from nothing, so a failed
    // or zero-size resize leaves no buffer.
    if (Ready() && newWidth == width && newHeight == height)
    {
        return true;
    }
    Release();
    if (newWidth <= 0 || newHeight <= 0)
    {
        return false;
    }
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Storage only: the null data pointer leaves the contents undefined until a copy fills them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, newWidth, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        Release();
        return false;
    }
    // The size is stored only once the buffer is complete, so Width and Height stay 0 while it is
    // not Ready.
    width = newWidth;
    height = newHeight;
    return true;
}

void FrameBuffer::CopyFromScreen() const
{
    // Both copies use the stored size on both sides and end with framebuffer 0 bound, so later
    // drawing goes to the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameBuffer::CopyToScreen() const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameBuffer::Abandon()
{
    frameBuffer = 0;
    colour = 0;
    width = 0;
    height = 0;
}

void FrameBuffer::Release()
{
    if (frameBuffer != 0)
    {
        glDeleteFramebuffers(1, &frameBuffer);
    }
    if (colour != 0)
    {
        glDeleteTextures(1, &colour);
    }
    frameBuffer = 0;
    colour = 0;
    width = 0;
    height = 0;
}
} // namespace Platform
