// "SpriteAnimator" records, one after another as long as the file reads, each animated for a few frames.
#include "engine/core/GameEngine.h"
#include "engine/core/TextSerializer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzSandbox.h"

namespace
{
int ReadSpriteRecords(const uint8_t* data, size_t size)
{
    using namespace KestrelEngine;
    Fuzz::FreshEngine();
    Fuzz::Sandbox::Get().Write("Objects/Sprites.txt", data, size);
    GameEngine::GetInstance()->frameDelta = 0.05;
    TextSerializer file("../Resources/Objects/Sprites.txt");
    Mesh mesh;
    // The quad is the mesh every record's animator is linked to.
    mesh.BuildQuad();
    // Records are read back to back while the serializer stays good, at most 64, so input that
    // never fails a read still ends.
    for (int record = 0; record < 64 && file.IsGood(); ++record)
    {
        // A new animator per record: nothing one record set carries into the next.
        SpriteAnim anim;
        anim.linkedMesh = &mesh;
        anim.Deserialize(file);
        for (int frame = 0; frame < 4; ++frame)
        {
            anim.Update();
        }
        // Reset and PreviewBand run on whatever frame state the fuzzed record reached after four
        // updates.
        anim.Reset();
        anim.PreviewBand();
    }
    return 0;
}
} // namespace

TIDEWELL_FUZZ_HARNESS(sprite_records, ReadSpriteRecords)
