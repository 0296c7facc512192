#include "engine/graphics/GraphicsEngine.h"
#include "engine/core/DebugManager.h"
#include "engine/core/Logging.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/PngImage.h"
#include "platform/FreedMemory.h"
#include "platform/GlContext.h"
#include <GL/glew.h>
#include <SOIL/SOIL.h>
#include <algorithm>
#include <string_view>

namespace KestrelEngine
{
GraphicsEngine::~GraphicsEngine()
{
    // Workers first: they may still be decoding into buffers of their own.
    decoder.reset();
    const bool gl = HasContext();
    if (gl)
    {
        quads.FreeGl();
    }
    held.Release(gl);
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
    // Larger images are refused by name when read: GL would leave their textures black.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    maxTextureSide = maxSide;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    NeutralTint();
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
    textureCache.emplace(path, entry);
    if (batchDepth > 0)
    {
        if (decoder == nullptr)
        {
            decoder = std::make_unique<ImageDecoder>(ImageDecoder::DefaultThreads(), maxTextureSide);
        }
        decoder->Start(path);
        pendingIndex.emplace(entry, pendingImages.size());
        pendingImages.push_back(PendingImage{entry});
        return entry;
    }
    // libpng inflates about twice as fast as SOIL's decoder; SOIL takes every other format.
    FillEntry(entry, ReadPng(path, maxTextureSide));
    return entry;
}

void GraphicsEngine::FillEntry(Texture* entry, DecodedImage image)
{
    if (image.notPng)
    {
        image = ReadOtherImage(entry->name, maxTextureSide);
    }
    entry->pixels = image.pixels;
    entry->width = image.pixels != nullptr ? image.width : 0;
    entry->height = image.pixels != nullptr ? image.height : 0;
    if (entry->pixels == nullptr)
    {
        // The quad then draws without this image; the path stays cached as a failure.
        ReportImageFailure(entry->name, image.problem);
    }
}

void GraphicsEngine::ReportImageFailure(const std::string& path, const std::string& problem)
{
    // Headless nothing is shown, and tests and fuzzers build levels without their pictures: the load
    // still fails, unreported.
    if (HasContext() && reportedImageFailures.insert(path).second)
    {
        LogError("Cannot load image " + path + ": " + problem);
    }
}

GraphicsEngine::PendingImage* GraphicsEngine::PendingOf(const Texture* entry)
{
    const auto found = pendingIndex.find(entry);
    return found != pendingIndex.end() ? &pendingImages[found->second] : nullptr;
}

void GraphicsEngine::FinishDecode(PendingImage& image)
{
    if (image.decoded)
    {
        return;
    }
    image.decoded = true;
    FillEntry(image.entry, decoder->Take(image.entry->name));
}

void GraphicsEngine::BeginTextureBatch()
{
    ++batchDepth;
}

void GraphicsEngine::EndTextureBatch()
{
    if (batchDepth == 0 || --batchDepth > 0)
    {
        return;
    }
    for (PendingImage& image : pendingImages)
    {
        FinishDecode(image);
        if (image.uploadWanted && HasContext())
        {
            Upload(image.entry, image.filter);
        }
    }
    // The workers end here: nothing runs between batches. What they and the state left behind freed
    // goes back to the system.
    decoder.reset();
    Platform::ReturnFreedMemory();
    RefreshRecords();
    pendingImages.clear();
    pendingIndex.clear();
}

void GraphicsEngine::RefreshRecords()
{
    if (pendingImages.empty())
    {
        return;
    }
    std::unordered_map<std::string_view, const Texture*> finished;
    for (const PendingImage& image : pendingImages)
    {
        finished.emplace(image.entry->name, image.entry);
    }
    for (Texture* record : textureList)
    {
        const auto found = finished.find(record->name);
        if (found == finished.end() || found->second == record)
        {
            continue;
        }
        record->pixels = found->second->pixels;
        record->width = found->second->width;
        record->height = found->second->height;
        record->glTexture = found->second->glTexture;
    }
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
        result = entry->pixels != nullptr || PendingOf(entry) != nullptr;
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
    if (PendingImage* image = PendingOf(entry))
    {
        // The first request's filter, as when uploading at once.
        if (!image->uploadWanted)
        {
            image->uploadWanted = true;
            image->filter = filter;
        }
        return;
    }
    Upload(entry, filter);
    record->glTexture = entry->glTexture;
    record->pixels = entry->pixels;
}

void GraphicsEngine::Upload(Texture* entry, uint32_t filter)
{
    if (entry->glTexture != 0 || entry->pixels == nullptr)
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

void GraphicsEngine::WithPixels(const std::string& path,
                                const std::function<void(const unsigned char*, int, int)>& use)
{
    const auto found = textureCache.find(path);
    if (found != textureCache.end())
    {
        if (PendingImage* image = PendingOf(found->second))
        {
            FinishDecode(*image);
        }
    }
    if (found != textureCache.end() && found->second->pixels != nullptr)
    {
        use(found->second->pixels, found->second->width, found->second->height);
        return;
    }
    const DecodedImage image = ReadImage(path, maxTextureSide);
    if (image.pixels == nullptr)
    {
        ReportImageFailure(path, image.problem);
        return;
    }
    use(image.pixels, image.width, image.height);
    SOIL_free_image_data(image.pixels);
}

void GraphicsEngine::BeginFrameDraw(int clientWidth, int clientHeight)
{
    if (!HasContext())
    {
        return;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The clear waits for the first draw (a still frame is never drawn). It uses the colour set by the
    // frame before; this frame's colour is for the next one.
    clearPending = true;
    clearCovered = false;
    pendingClearColour = nextClearColour;
    nextClearColour = clearColour;
    glViewport(0, 0, clientWidth, clientHeight);
    viewportWidth = clientWidth;
    viewportHeight = clientHeight;
    glEnable(GL_CULL_FACE);
    ResetDrawState();
    drawState.BlendKnownOff();
    // Quads of a frame that was never shown are cleared anyway.
    quads.NewFrame();
    counters = DrawCounters{};
    drewDirectly = false;
    held.BeginFrame(HeldFrame(), batching);
}

HeldPicture::Frame GraphicsEngine::HeldFrame() const
{
    const Camera* camera = Camera::GetInstance();
    return {viewportWidth, viewportHeight, pendingClearColour, camera->view, camera->projection};
}

void GraphicsEngine::HoldWorld(bool still)
{
    held.Hold(still);
}

bool GraphicsEngine::InHeldPicture(const ProgramEntry* program) const
{
    return held.Covers(program, quads);
}

bool GraphicsEngine::CaptureWorld()
{
    const std::size_t worldRuns = held.RunsToCapture(quads);
    if (worldRuns == 0)
    {
        return false;
    }
    const HeldPicture::Frame frame = HeldFrame();
    const bool made = held.Prepare(frame);
    // Making the buffer binds a texture behind the tracked state.
    ResetDrawState();
    if (!made)
    {
        return false;
    }
    // Drawn on screen as any frame, and copied once the world is there: the picture is the live one.
    // Cleared even under a covering layer: a texel short of opaque would keep some older frame in it.
    clearCovered = false;
    ApplyPendingClear();
    counters.quads += static_cast<int>(quads.QueuedQuads());
    quads.Flush(*this, worldRuns, [this, &frame] { held.Take(frame, quads); });
    ++counters.worldCaptures;
    return true;
}

void GraphicsEngine::SwapBuffers()
{
    if (!HasContext())
    {
        return;
    }
    // Drawn in one flush from the clear on, and the same as the picture on screen: nothing to do.
    const bool wholeFrameQueued = clearPending && !drewDirectly && counters.drawCalls == 0;
    const FrameLook look{pendingClearColour, viewportWidth, viewportHeight, held.Number()};
    if (skipStillFrames && wholeFrameQueued && look == shownLook && quads.SameAsKept() &&
        stillFramesSkipped < kMaxStillFrames)
    {
        quads.Discard();
        clearPending = false;
        ++stillFramesSkipped;
        ++counters.stillFramesSkipped;
        return;
    }
    DrawQueuedFrame(wholeFrameQueued);
    if (wholeFrameQueued)
    {
        quads.KeepLastFlush();
        shownLook = FrameLook{pendingClearColour, viewportWidth, viewportHeight, held.Number()};
    }
    else
    {
        quads.ForgetKept();
    }
    stillFramesSkipped = 0;
    context->Swap();
}

void GraphicsEngine::FinishUnshownFrame()
{
    if (!HasContext())
    {
        quads.Discard();
        return;
    }
    DrawQueuedFrame(clearPending && !drewDirectly && counters.drawCalls == 0);
}

void GraphicsEngine::DrawQueuedFrame(bool wholeFrameQueued)
{
    if (!(wholeFrameQueued && CaptureWorld()))
    {
        ApplyPendingClear();
        counters.quads += static_cast<int>(quads.QueuedQuads());
        quads.Flush(*this);
    }
    held.EndFrame(quads);
}

void GraphicsEngine::DrawingDirectly()
{
    FlushQuads();
    drewDirectly = true;
}

void GraphicsEngine::ApplyPendingClear()
{
    if (clearPending && held.Shown())
    {
        held.CopyToScreen();
    }
    else if (clearPending && !clearCovered)
    {
        glClearColor(pendingClearColour[0], pendingClearColour[1], pendingClearColour[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    clearPending = false;
    clearCovered = false;
}

bool GraphicsEngine::NothingDrawnYet() const
{
    return clearPending && quads.Empty() && !drewDirectly && counters.drawCalls == 0;
}

void GraphicsEngine::ClearNotNeeded()
{
    if (clearPending)
    {
        clearCovered = true;
    }
}

void GraphicsEngine::NeutralTint()
{
    // The per-quad meshes' vertex arrays have no tint array: the shaders read this constant instead.
    glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
}

void GraphicsEngine::SetBatching(bool on)
{
    FlushQuads();
    batching = on;
}

void GraphicsEngine::FlushQuads()
{
    if (!HasContext())
    {
        quads.Discard();
        return;
    }
    ApplyPendingClear();
    if (quads.Empty())
    {
        return;
    }
    counters.quads += static_cast<int>(quads.QueuedQuads());
    quads.Flush(*this);
}

void GraphicsEngine::UniformMatrix(int location, const Mat4& matrix, bool transpose)
{
    glUniformMatrix4fv(location, 1, transpose ? GL_TRUE : GL_FALSE, matrix.Data());
    ++counters.uniformUploads;
}

void GraphicsEngine::UniformColour(int location, float r, float g, float b, float a)
{
    glUniform4f(location, r, g, b, a);
    ++counters.uniformUploads;
}

void GraphicsEngine::SendCamera(ProgramEntry& program, const Mat4& view, const Mat4& projection)
{
    if (program.cameraSent && program.sentView == view && program.sentProjection == projection)
    {
        return;
    }
    // The view goes transposed (row-major like the model); the projection is kept in GL's order.
    if (program.viewLocation >= 0)
    {
        UniformMatrix(program.viewLocation, view, true);
    }
    if (program.projectionLocation >= 0)
    {
        UniformMatrix(program.projectionLocation, projection, false);
    }
    program.sentView = view;
    program.sentProjection = projection;
    program.cameraSent = true;
}

void GraphicsEngine::DrawIndexed(int indexCount, size_t offset)
{
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++counters.drawCalls;
}

void GraphicsEngine::ResetDrawState()
{
    drawState.Forget();
    for (auto& [key, entry] : programCache)
    {
        entry.cameraSent = false;
    }
    if (HasContext())
    {
        glActiveTexture(GL_TEXTURE0);
        NeutralTint();
    }
}

void GraphicsEngine::BindTexture(uint32_t texture)
{
    drawState.BindTexture(texture);
}
} // namespace KestrelEngine
