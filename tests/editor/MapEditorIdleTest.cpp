#include "MapEditorTestSupport.h"
#include "engine/core/ImguiManager.h"
#include "support/FakeClock.h"
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own books (mallinfo does not see its heap).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define TIDEWELL_ASAN 1
#endif

using namespace EditorTest;

namespace
{
// Bytes the program holds on the heap now.
size_t HeapInUse()
{
#ifdef TIDEWELL_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
} // namespace

// The editor sitting idle with its window shown: whole engine frames, GUI included, hold on to no more
// memory after ten seconds than after the first.
TEST_F(EditorFixture, IdleFramesHoldNoGrowingMemory)
{
    TestSupport::FakeClock clock;
    KestrelEngine::GameEngine* engine = KestrelEngine::GameEngine::GetInstance();
    engine->lastFrameTime = clock.now - engine->startTime;
    KestrelEngine::ImguiManager::GetInstance()->CreateGuiContext();
    editor->Attributes().SetShown(true);
    auto frames = [&](int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            clock.now += 17;
            engine->RunFrame();
        }
    };
    frames(60);
    const size_t settled = HeapInUse();
    frames(600);
    const size_t after = HeapInUse();
    EXPECT_LT(after, settled + 4096) << "grew by " << (after - settled) << " bytes in 600 frames";
    KestrelEngine::ImguiManager::GetInstance()->Shutdown();
}
