// An image file read by the texture cache (PNGs through libpng, other formats through SOIL once their
// header's size has passed), alone, in a texture batch, and for its pixels alone, headless.
#include "engine/graphics/GraphicsEngine.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextureBatch.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
// Read from the pixels, so the decoded buffer's ends are touched.
volatile unsigned pixelSum = 0;

int ReadImageFile(const uint8_t* data, size_t size)
{
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Textures/Fuzzed.png", data, size);
    KestrelEngine::GraphicsEngine* graphics = KestrelEngine::GraphicsEngine::GetInstance();
    // Three spellings of one file: three cache entries, each decoded on its own path.
    {
        KestrelEngine::Mesh alone;
        alone.SetTexture("../Resources/Textures/Fuzzed.png", KestrelEngine::kGlNearest);
        KestrelEngine::Mesh batched;
        const KestrelEngine::TextureBatch batch;
        batched.SetTexture("../Resources/Textures/./Fuzzed.png", KestrelEngine::kGlLinear);
    }
    graphics->WithPixels("../Resources/Textures//Fuzzed.png",
                         [](const unsigned char* pixels, int width, int height)
                         { pixelSum = pixels[0] + pixels[static_cast<size_t>(width) * height * 4 - 1]; });
    Fuzz::DestroyEngine();
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(image, ReadImageFile)
