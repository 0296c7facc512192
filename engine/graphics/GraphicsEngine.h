#pragma once
#include "engine/core/Singleton.h"
#include "engine/graphics/GlDrawState.h"
#include "engine/graphics/HeldPicture.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Mat4.h"
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Platform
{
class GlContext;
class Window;
} // namespace Platform

namespace KestrelEngine
{
// Linked program and its two shaders, shared by every Mesh built from the same pair of files, with the
// uniform locations looked up once at link time and the camera matrices last sent to the program.
struct ProgramEntry
{
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    uint32_t fragmentShader = 0;
    int transformLocation = -1;
    int viewLocation = -1;
    int projectionLocation = -1;
    int colorLocation = -1;
    // Uniform values live in the program: unchanged camera matrices are not sent again.
    bool cameraSent = false;
    Mat4 sentView = Mat4();
    Mat4 sentProjection = Mat4();
    // The program reads a per-vertex tint (attribute 1), so its quads can go through the batch.
    bool batchable = false;
    // Identity transform and white colour are in the program (set for batched runs).
    bool batchDefaultsSent = false;
};

// GL work of the current frame, counted from BeginFrameDraw on.
struct DrawCounters
{
    int drawCalls = 0;
    int uniformUploads = 0;
    int vertexArrayBinds = 0;
    int textureBinds = 0;
    int programBinds = 0;
    int quads = 0;
    int stillFramesSkipped = 0;
    // The world was drawn into the held picture this frame.
    int worldCaptures = 0;
};

// Owns the GL context's use, the texture cache and the shader-program cache. Without a context
// (headless: tests, or before Init) no GL call is made; images are still decoded, so the cache and the
// records behave the same with and without a window.
class GraphicsEngine : public Singleton<GraphicsEngine>
{
public:
    GraphicsEngine() = default;
    GraphicsEngine(const GraphicsEngine&) = delete;
    GraphicsEngine& operator=(const GraphicsEngine&) = delete;
    // Frees every pixel buffer and GL texture once (through the cache entries), then the records.
    ~GraphicsEngine() override;

    // Makes the GL context on the window (the context object outlives this engine) and starts GLEW.
    bool Init(Platform::Window& window, Platform::GlContext& context);
    bool HasContext() const;
    // A graphics engine exists and has a current context: GL may be called.
    static bool GlReady();

    // Fills record with the image at path, decoding it only on the first request for that exact path.
    // reused (may be null) tells whether the path was cached already. A path that failed to decode stays
    // cached: later requests succeed with no pixels and create nothing.
    bool LoadTexture(Texture* record, std::string path, bool* reused = nullptr);
    // GL texture of the cache entry of record's path, from its pixels, with the filter; record gets the
    // name too. Nothing without a context or pixels. Once uploaded the pixels are freed (GL has its own
    // copy) and every record of the path loses them, unless the path is one whose pixels are kept.
    void CreateGlTexture(Texture* record, uint32_t filter);
    // The path's pixels stay in memory after upload, for code that reads them (picking by alpha, masks).
    // Takes effect for uploads after the call.
    void KeepPixels(const std::string& path);
    // The engine-owned cache entry of path, decoded and uploaded when new (the filter applies only
    // then). Meshes that share one image (tile layers) point at it with Mesh::UseSharedTexture.
    Texture* SharedTexture(const std::string& path, uint32_t filter);
    // Calls use with the RGBA pixels (top row first) of the image at path: the cached ones, or decoded for
    // this call when the cache holds none. Nothing when the image cannot be read.
    void WithPixels(const std::string& path, const std::function<void(const unsigned char*, int, int)>& use);

    // While a batch is open (they nest), a new path is decoded on worker threads and the caller goes on:
    // its cache entry and records get their size, pixels and GL name when the batch closes, where the
    // uploads asked for are made in the order asked and a file that cannot be read logs its error. A new
    // path's LoadTexture answers true until then. WithPixels waits for its own image only.
    void BeginTextureBatch();
    void EndTextureBatch();
    bool InTextureBatch() const { return batchDepth > 0; }

    // Frame set-up: culling off, blend off, clear (done by the first draw), clear colour for the next
    // frame, viewport, culling on.
    void BeginFrameDraw(int clientWidth, int clientHeight);
    // Draws what is queued, then shows the frame. A frame that is the same as the one on screen (same
    // clear, same quads, nothing drawn outside the batch) is neither drawn nor swapped, up to
    // kMaxStillFrames in a row, so a still picture costs no rasterising.
    void SwapBuffers();
    // Draws what is queued without showing it or taking it for the picture on screen (a redraw for
    // reading back); the world may be captured as in a shown frame.
    void FinishUnshownFrame();

    // Quads drawn by Mesh::Draw are queued and drawn in runs (batching on), or drawn one call each as
    // they come (off: the reference the batched pictures are compared with).
    void SetBatching(bool on);
    bool Batching() const { return batching; }
    QuadBatch& Quads() { return quads; }
    // Draws the queued quads now. Anything that draws without the meshes (the GUI, read-backs) calls
    // it first, so the picture keeps its order.
    void FlushQuads();
    // FlushQuads for a draw that does not go through the batch; that frame is always shown.
    void DrawingDirectly();
    // Nothing of this frame is drawn or queued yet (not even the clear).
    bool NothingDrawnYet() const;
    // What is drawn next hides the whole view: the frame's clear is left out.
    void ClearNotNeeded();

    // The game says, before each frame is drawn, whether its world stands still (nothing in it may
    // change look). While it does, the world is drawn once into a picture of its own, which then stands
    // in for the frame's clear and every quad of a program reading the camera's view. The picture is
    // dropped when the world moves again, the camera, clear colour or window size changes.
    void HoldWorld(bool still);
    // The held picture stands in for the world this frame: world quads are not queued.
    bool WorldHeld() const { return held.Shown(); }
    // A quad of program drawn now is in the held picture already (see HeldPicture).
    bool InHeldPicture(const ProgramEntry* program) const;

    // Uniform uploads, counted.
    void UniformMatrix(int location, const Mat4& matrix, bool transpose);
    void UniformColour(int location, float r, float g, float b, float a);
    // The camera's matrices into program, unless they are there already.
    void SendCamera(ProgramEntry& program, const Mat4& view, const Mat4& projection);
    // Triangles of the bound vertex array's element buffer, from byte offset on; counted.
    void DrawIndexed(int indexCount, size_t offset);

    // Draw-state tracking, so consecutive draws skip binds that would change nothing. Code that changes
    // GL state behind the draws' back calls ResetDrawState afterwards.
    void ResetDrawState();
    GlDrawState& Binds() { return drawState; }
    void BindTexture(uint32_t texture);

    // Key: the full path as passed. Value: the entry that owns that path's pixels and GL texture.
    std::map<std::string, Texture*> textureCache;
    // Every record that went through LoadTexture, once each, in first-load order; owned here.
    std::vector<Texture*> textureList;
    // The same records, for the membership test (a level or an editor grid makes thousands of meshes).
    std::unordered_set<const Texture*> listedTextures;
    std::map<std::string, ProgramEntry> programCache;
    std::array<float, 3> clearColour{0.0f, 0.0f, 0.0f};
    // Paths whose pixels outlive their upload.
    std::set<std::string> keptPixels;
    // Shader pairs whose failure has been logged (a broken file is reported once, not per Mesh).
    std::set<std::string> reportedShaderFailures;
    // Image paths whose failure has been logged, once each however often they are asked for.
    std::set<std::string> reportedImageFailures;
    // GL_MAX_TEXTURE_SIZE of the context (0 before Init or headless): a longer side is refused.
    int maxTextureSide = 0;
    DrawCounters counters;
    // Still frames are not redrawn (off: every frame is drawn, as for timing the draw itself).
    bool skipStillFrames = true;
    // A still picture is still drawn again this often, in case the window lost what it showed.
    static constexpr int kMaxStillFrames = 60;

private:
    // A batch's image still being decoded, or decoded and waiting for the batch's end.
    struct PendingImage
    {
        Texture* entry = nullptr;
        bool decoded = false;
        bool uploadWanted = false;
        uint32_t filter = 0;
    };

    Texture* DecodeEntry(const std::string& path);
    // The image decoded by libpng, or SOIL's for another format; or, with a context, one error line
    // naming the file.
    void FillEntry(Texture* entry, DecodedImage image);
    void ReportImageFailure(const std::string& path, const std::string& problem);
    void Upload(Texture* entry, uint32_t filter);
    PendingImage* PendingOf(const Texture* entry);
    void FinishDecode(PendingImage& image);
    // Records filled while their path was pending take the entry's values.
    void RefreshRecords();
    void FreeUploadedPixels(Texture* entry);
    bool IsCacheEntry(const Texture* record) const;
    void NeutralTint();
    void ApplyPendingClear();
    // What this frame would show the held picture under.
    HeldPicture::Frame HeldFrame() const;
    // Draws the queued frame, keeping a copy of the picture once its leading world runs are drawn; false when
    // no picture is due or the frame's world cannot be told from its interface.
    bool CaptureWorld();
    // The queue drawn, through a capture of the world when one is due.
    void DrawQueuedFrame(bool wholeFrameQueued);

    // What besides the quads makes up the picture on screen.
    struct FrameLook
    {
        std::array<float, 3> clear{-1.0f, -1.0f, -1.0f};
        int width = 0;
        int height = 0;
        // Which held picture of the world lies under the quads (0: none).
        int heldWorld = 0;
        bool operator==(const FrameLook& other) const = default;
    };

    Platform::GlContext* context = nullptr;
    int batchDepth = 0;
    std::unique_ptr<ImageDecoder> decoder;
    // In the order the paths were first asked for.
    std::vector<PendingImage> pendingImages;
    std::unordered_map<const Texture*, std::size_t> pendingIndex;
    GlDrawState drawState{counters};
    QuadBatch quads;
    bool batching = true;
    bool clearPending = false;
    bool clearCovered = false;
    std::array<float, 3> pendingClearColour{0.0f, 0.0f, 0.0f};
    // The colour the next frame's clear uses (GL's clear colour as the frame set-up leaves it).
    std::array<float, 3> nextClearColour{0.0f, 0.0f, 0.0f};
    int viewportWidth = 0;
    int viewportHeight = 0;
    bool drewDirectly = false;
    FrameLook shownLook;
    int stillFramesSkipped = 0;
    HeldPicture held;
};
} // namespace KestrelEngine
