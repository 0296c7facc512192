#include "engine/graphics/GraphicsEngine.h"
#include "engine/core/DebugManager.h"
#include "engine/graphics/PngImage.h"
#include "platform/GlContext.h"
#include <GL/glew.h>
#include <SOIL/SOIL.h>
#include <algorithm>

namespace KestrelEngine
{
GraphicsEngine::~GraphicsEngine()
{
    const bool gl = HasContext();
    // The entries own the buffers and names; the records only point at them, so each goes once.
    for (auto& [path, entry] : textureCache)
    {
        if (entry->pixels != nullptr)
        {
            SOIL_free_image_data(entry->pixels);
        }
        if (gl && entry->glTexture != 0)
        {
            glDeleteTextures(1, &entry->glTexture);
        }
        delete entry;
    }
    textureCache.clear();
    for (Texture* record : textureList)
    {
        delete record;
    }
    textureList.clear();
    listedTextures.clear();
}

bool GraphicsEngine::Init(Platform::Window& window, Platform::GlContext& glContext)
{
    if (!glContext.Create(window))
    {
        return false;
    }
    context = &glContext;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    return glGetError() == GL_NO_ERROR;
}

bool GraphicsEngine::HasContext() const
{
    return context != nullptr && context->IsCurrent();
}

bool GraphicsEngine::GlReady()
{
    return Exists() && GetInstance()->HasContext();
}

bool GraphicsEngine::IsCacheEntry(const Texture* record) const
{
    const auto found = textureCache.find(record->name);
    return found != textureCache.end() && found->second == record;
}

Texture* GraphicsEngine::DecodeEntry(const std::string& path)
{
    DebugManager::GetInstance()->Print("Loading new texture: " + path);
    auto* entry = new Texture();
    entry->name = path;
    // libpng inflates about twice as fast as SOIL's decoder; SOIL takes every other file.
    entry->pixels = LoadPngRgba(path, entry->width, entry->height);
    if (entry->pixels == nullptr)
    {
        int channels = 0;
        entry->pixels =
            SOIL_load_image(path.c_str(), &entry->width, &entry->height, &channels, SOIL_LOAD_RGBA);
    }
    if (entry->pixels == nullptr)
    {
        // The quad then draws without this image; the path stays cached as a failure.
        entry->width = 0;
        entry->height = 0;
        const char* reason = SOIL_last_result();
        DebugManager::GetInstance()->Print("Cannot load image " + path + ": " +
                                           (reason != nullptr ? reason : "unknown error"));
    }
    textureCache.emplace(path, entry);
    return entry;
}

bool GraphicsEngine::LoadTexture(Texture* record, std::string path, bool* reused)
{
    if (reused != nullptr)
    {
        *reused = false;
    }
    if (record == nullptr || IsCacheEntry(record))
    {
        // A cache entry describes its own path for good; it is never refilled.
        return false;
    }
    bool result = true;
    const auto found = textureCache.find(path);
    if (found == textureCache.end())
    {
        const Texture* entry = DecodeEntry(path);
        record->pixels = entry->pixels;
        record->width = entry->width;
        record->height = entry->height;
        record->shared = false;
        result = entry->pixels != nullptr;
    }
    else
    {
        const Texture* entry = found->second;
        record->pixels = entry->pixels;
        record->width = entry->width;
        record->height = entry->height;
        record->glTexture = entry->glTexture;
        record->shared = true;
        if (reused != nullptr)
        {
            *reused = true;
        }
    }
    record->name = std::move(path);
    if (listedTextures.insert(record).second)
    {
        textureList.push_back(record);
    }
    return result;
}

void GraphicsEngine::CreateGlTexture(Texture* record, uint32_t filter)
{
    const auto found = textureCache.find(record->name);
    if (!HasContext() || found == textureCache.end())
    {
        return;
    }
    Texture* entry = found->second;
    if (entry->glTexture == 0)
    {
        if (entry->pixels == nullptr)
        {
            return;
        }
        glGenTextures(1, &entry->glTexture);
        BindTexture(entry->glTexture);
        const GLint glFilter = static_cast<GLint>(filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, entry->width, entry->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     entry->pixels);
        // Only a mipmapping minifying filter reads the smaller levels; linear and nearest never do, and
        // making them costs time at every first load and a third more memory in the driver.
        if (glFilter != GL_LINEAR && glFilter != GL_NEAREST)
        {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        FreeUploadedPixels(entry);
    }
    record->glTexture = entry->glTexture;
    record->pixels = entry->pixels;
}

void GraphicsEngine::KeepPixels(const std::string& path)
{
    keptPixels.insert(path);
}

void GraphicsEngine::FreeUploadedPixels(Texture* entry)
{
    if (keptPixels.count(entry->name) != 0)
    {
        return;
    }
    unsigned char* pixels = entry->pixels;
    // Records filled before the upload point at the same buffer.
    for (Texture* record : textureList)
    {
        if (record->pixels == pixels)
        {
            record->pixels = nullptr;
        }
    }
    SOIL_free_image_data(pixels);
    entry->pixels = nullptr;
}

Texture* GraphicsEngine::SharedTexture(const std::string& path, uint32_t filter)
{
    const auto found = textureCache.find(path);
    Texture* entry = found != textureCache.end() ? found->second : DecodeEntry(path);
    CreateGlTexture(entry, filter);
    return entry;
}

void GraphicsEngine::BeginFrameDraw(int clientWidth, int clientHeight)
{
    if (!HasContext())
    {
        return;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glViewport(0, 0, clientWidth, clientHeight);
    glEnable(GL_CULL_FACE);
    ResetDrawState();
    drawState.blendOn = false;
}

void GraphicsEngine::SwapBuffers()
{
    if (HasContext())
    {
        context->Swap();
    }
}

void GraphicsEngine::ResetDrawState()
{
    drawState = DrawState{};
    // Unknown blending: the next SetBlend enables it again.
    drawState.blendOn = false;
    for (auto& [key, entry] : programCache)
    {
        entry.cameraSent = false;
    }
    if (HasContext())
    {
        glActiveTexture(GL_TEXTURE0);
    }
}

void GraphicsEngine::UseProgram(uint32_t program)
{
    if (drawState.program != program)
    {
        glUseProgram(program);
        drawState.program = program;
    }
}

void GraphicsEngine::BindTexture(uint32_t texture)
{
    if (drawState.texture != texture)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        drawState.texture = texture;
    }
}

void GraphicsEngine::BindVertexArray(uint32_t vertexArray)
{
    if (drawState.vertexArray != vertexArray)
    {
        glBindVertexArray(vertexArray);
        drawState.vertexArray = vertexArray;
    }
}

void GraphicsEngine::SetBlend(uint32_t source, uint32_t destination, uint32_t equation)
{
    if (!drawState.blendOn)
    {
        glEnable(GL_BLEND);
        drawState.blendOn = true;
    }
    if (drawState.blendSource != source || drawState.blendDestination != destination)
    {
        glBlendFunc(source, destination);
        drawState.blendSource = source;
        drawState.blendDestination = destination;
    }
    if (drawState.blendEquation != equation)
    {
        glBlendEquation(equation);
        drawState.blendEquation = equation;
    }
}
} // namespace KestrelEngine
