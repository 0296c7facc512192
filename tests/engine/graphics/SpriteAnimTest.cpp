/*
 * Checks SpriteAnim on its own and as the "SpriteAnimator" archetype record. SpriteAnimTest links
 * a built quad and fixes the engine frame delta at 0.05 s. Its Trace helper runs updates, writes
 * each state as text, and checks on every update the texture coordinates written into the quad.
 * Other tests cover SetVariant, Reset, pause and flip, PreviewBand, the inspector and extreme
 * counts. SpriteAnimatorRecord registers the component names and data folders, loads records
 * through LoadArchetypeObject, and counts log lines and factory-owned objects to see what a bad
 * record costs.
 */
#include "engine/graphics/SpriteAnim.h"
#include "../core/CoreTestSupport.h"
#include "engine/core/ArchetypeLoader.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Factory.h"
#include "engine/core/GameEngine.h"
#include "engine/core/Serializer.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "support/HeadlessGuiFrame.h"
#include "support/TempResources.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrelEngine;

namespace
{
class SpriteAnimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // Every check of a 0.05 s frame timer fires.
        GameEngine::GetInstance()->frameDelta = 0.05;
        // Without BuildQuad the mesh has no vertices for ExpectCellShown to read.
        mesh.BuildQuad();
        anim.linkedMesh = &mesh;
    }

    // "frame/variant" after each of n updates, "*" marking a finished row, "+" a frame step (the
    // update cleared the Mesh's uploaded flag). Every update's coordinates are checked on the way.
    std::string Trace(int updates)
    {
        std::ostringstream out;
        for (int i = 0; i < updates; ++i)
        {
            // Set before each update so that the trace can tell whether this update cleared it.
            mesh.uploaded = true;
            anim.Update();
            // For example "1/0+" means frame 1 of row 0, stepped this update; "2/0*+" means the
            // row finished but the update still cleared the flag.
            out << (i > 0 ? " " : "") << anim.currentFrame << "/" << anim.currentVariant
                << (anim.IsFinished() ? "*" : "") << (mesh.uploaded ? "" : "+");
            ExpectCellShown();
        }
        return out.str();
    }

    // The quad shows the current cell of a sheet of frames x variants (counts <= 0 taken as 1).
    void ExpectCellShown() const
    {
        // Cell size in texture units: 4 frames give w = 0.25, so frame 2 spans u 0.5..0.75.
        const float w = 1.0f / static_cast<float>(anim.frames > 0 ? anim.frames : 1);
        const float h = 1.0f / static_cast<float>(anim.variants > 0 ? anim.variants : 1);
        float left = static_cast<float>(anim.currentFrame) * w;
        float right = left + w;
        // A flip gives vertex 0 the cell's right edge. Frame 1 of 4 flipped puts u 0.5 on vertex 0
        // and 0.25 on vertex 1.
        if (anim.flipX)
        {
            std::swap(left, right);
        }
        // Rows count up from v = 0, so row 1 of 2 spans v 0.5..1. The vertex order is bottom-left,
        // bottom-right, top-left, top-right.
        const float bottom = static_cast<float>(anim.currentVariant) * h;
        const float top = bottom + h;
        const float expected[4][2] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(mesh.vertices[i].u, expected[i][0]) << "vertex " << i;
            EXPECT_FLOAT_EQ(mesh.vertices[i].v, expected[i][1]) << "vertex " << i;
        }
    }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
    Mesh mesh;
    SpriteAnim anim;
};

// The fields follow SetAnimation's arguments in order; a framesOverride of -1 is used where no
// override is wanted.
struct Config
{
    int frames;
    int variants;
    float seconds;
    bool loop;
    int perAnimation;
    int framesOverride;
};

struct PlayCase
{
    const char* what;
    Config config;
    const char* trace;
};
} // namespace

TEST_F(SpriteAnimTest, PlaysFramesAndRowsAsConfigured)
{
    // With a span of 3 rows, each finished row hands over to the row below. After row 0, a
    // non-looping animation holds its last frame and marks it "*", while a looping one jumps back
    // to the top row. A span longer than the sheet never goes below row 0.
    const PlayCase cases[] = {
        {"one column never changes", {1, 1, 0.05f, true, 1, -1}, "0/0 0/0 0/0"},
        {"no frame time: finished and still", {4, 2, 0.0f, true, 1, -1}, "0/1* 0/1* 0/1*"},
        {"one looping row", {4, 1, 0.05f, true, 1, -1}, "1/0+ 2/0+ 3/0+ 0/0+ 1/0+"},
        {"one row, no loop, last frame stays", {3, 1, 0.05f, false, 1, -1}, "1/0+ 2/0+ 2/0*+ 2/0*+"},
        {"starts on the top row", {2, 3, 0.05f, true, 1, -1}, "1/2+ 0/2+ 1/2+"},
        {"three rows spanned, no loop", {2, 3, 0.05f, false, 3, -1}, "1/2+ 0/1+ 1/1+ 0/0+ 1/0+ 1/0*+ 1/0*+"},
        {"three rows spanned, looping", {2, 3, 0.05f, true, 3, -1}, "1/2+ 0/1+ 1/1+ 0/0+ 1/0+ 0/2+ 1/2+"},
        {"override plays four of eight columns", {8, 1, 0.05f, true, 1, 4}, "1/0+ 2/0+ 3/0+ 0/0+"},
        // Faulty configurations: nothing indexes a row the sheet does not have.
        {"no rows: no advance", {4, 0, 0.05f, true, 1, -1}, "0/0 0/0"},
        {"negative rows: no advance", {4, -2, 0.05f, false, 1, -1}, "0/0 0/0"},
        {"span longer than the sheet stops at row 0, no loop",
         {2, 2, 0.05f, false, 3, -1},
         "1/1+ 0/0+ 1/0+ 1/0*+ 1/0*+"},
        {"span longer than the sheet stops at row 0, looping",
         {2, 2, 0.05f, true, 5, -1},
         "1/1+ 0/0+ 1/0+ 0/1+"},
    };
    for (const PlayCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Config& s = c.config;
        // Every case starts unflipped, so ExpectCellShown expects unmirrored coordinates.
        anim.flipX = false;
        anim.SetAnimation(s.frames, s.variants, s.seconds, s.loop, s.perAnimation, s.framesOverride);
        ASSERT_TRUE(anim.configured);
        ExpectCellShown();
        const std::string expected = c.trace;
        // Runs one update per expected entry, which is the number of spaces plus one; "0/0 0/0
        // 0/0" is three updates.
        EXPECT_EQ(Trace(static_cast<int>(std::count(expected.begin(), expected.end(), ' ')) + 1), expected);
    }
}

TEST_F(SpriteAnimTest, OneStepPerFrameAndTheOneColumnTimerIsNeverChecked)
{
    // A 0.1 s frame time with a 0.05 s delta steps on every second update, as the trace "0/0 1/0+
    // 1/0 2/0+" shows.
    anim.SetAnimation(4, 1, 0.1f, true, 1, -1);
    GameEngine::GetInstance()->frameDelta = 0.05;
    EXPECT_EQ(Trace(4), "0/0 1/0+ 1/0 2/0+");
    GameEngine::GetInstance()->frameDelta = 3.0; // a long stall still moves one frame
    EXPECT_EQ(Trace(2), "2/0 3/0+");

    anim.SetAnimation(1, 1, 0.05f, true, 1, -1);
    Trace(3);
    // A single column has nothing to step to, so three updates leave the frame timer's elapsed
    // time at 0.
    EXPECT_FLOAT_EQ(Timer::GetInstance()->timers.at(anim.timerId)->elapsed, 0.0f);
}

TEST_F(SpriteAnimTest, PausedAndFlippedStillWriteTheCell)
{
    anim.SetAnimation(4, 2, 0.05f, true, 1, -1);
    EXPECT_EQ(Trace(1), "1/1+");
    // Pausing stops the stepping, but Update still writes the cell, so the flip set here shows at
    // once.
    anim.paused = true;
    anim.flipX = true;
    EXPECT_EQ(Trace(2), "1/1 1/1"); // mirrored coordinates are checked by the trace
    EXPECT_FLOAT_EQ(mesh.vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[1].u, 0.25f);
    anim.paused = false;
    // Once unpaused, the first update steps from frame 1 to frame 2.
    EXPECT_EQ(Trace(1), "2/1+");
}

TEST_F(SpriteAnimTest, WithoutAMeshNothingIsConfiguredOrWritten)
{
    // With no linked mesh, SetAnimation leaves the component unconfigured. Update, SetVariant and
    // Reset must then still run, and the state ends at frame 0 of row 1.
    SpriteAnim loose;
    loose.SetAnimation(4, 2, 0.05f, true, 1, -1);
    EXPECT_FALSE(loose.configured);
    loose.Update();
    loose.SetVariant(0);
    loose.Reset();
    EXPECT_EQ(loose.currentFrame, 0);
    EXPECT_EQ(loose.currentVariant, 1);

    Mesh bare; // no quad: the coordinates have nowhere to go
    SpriteAnim onBare;
    onBare.linkedMesh = &bare;
    onBare.SetAnimation(4, 2, 0.05f, true, 1, -1);
    onBare.Update();
    EXPECT_TRUE(onBare.configured);
    // Configured, yet Update adds no vertices to a mesh that has none.
    EXPECT_TRUE(bare.vertices.empty());
}

TEST_F(SpriteAnimTest, SetVariantBounds)
{
    struct Case
    {
        int row;
        bool taken;
    };
    // Rows 0..2 exist in a 3-row sheet. Rows -1, 3 and 100 are refused.
    const Case cases[] = {{-1, false}, {0, true}, {1, true}, {2, true}, {3, false}, {100, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        // Four frames and three rows with no loop, starting on row 2. Five updates reach frame 3
        // and finish.
        anim.SetAnimation(4, 3, 0.05f, false, 1, -1);
        Trace(5); // row 2 plays out and finishes
        ASSERT_TRUE(anim.IsFinished());
        mesh.uploaded = true;
        // A row that is taken restarts at frame 0, clears the finished state and clears uploaded
        // so the new cell is sent. A refused row leaves frame 3 of row 2 finished and the flag
        // set.
        anim.SetVariant(c.row);
        EXPECT_EQ(anim.currentVariant, c.taken ? c.row : 2);
        EXPECT_EQ(anim.currentFrame, c.taken ? 0 : 3);
        EXPECT_EQ(anim.IsFinished(), !c.taken);
        EXPECT_EQ(mesh.uploaded, !c.taken);
    }
}

TEST_F(SpriteAnimTest, SetVariantRestartsEveryRowOfTheSpan)
{
    // A span of 3 plays rows 2, 1 and 0 in turn.
    anim.SetAnimation(2, 3, 0.05f, false, 3, -1);
    Trace(6);
    ASSERT_TRUE(anim.IsFinished());
    anim.SetVariant(2);
    // Row 0 finished last time; it must play its frames again before the animation counts as done.
    EXPECT_EQ(Trace(6), "1/2+ 0/1+ 1/1+ 0/0+ 1/0+ 1/0*+");

    // From row 1 a three-row span can only reach row 0.
    anim.SetVariant(1);
    EXPECT_EQ(Trace(4), "1/1+ 0/0+ 1/0+ 1/0*+");
}

TEST_F(SpriteAnimTest, ResetRewindsToTheTopRowAndKeepsPaused)
{
    anim.SetAnimation(2, 3, 0.05f, false, 3, -1);
    Trace(6);
    anim.paused = true;
    mesh.uploaded = true;
    // Reset returns to the top row (2 of 3) at frame 0 with the span counter at 0. It clears every
    // row's finished flag and the mesh's uploaded flag, but leaves paused as it was.
    anim.Reset();
    EXPECT_EQ(anim.currentVariant, 2);
    EXPECT_EQ(anim.currentFrame, 0);
    EXPECT_EQ(anim.spanCounter, 0);
    EXPECT_TRUE(anim.paused);
    EXPECT_FALSE(mesh.uploaded);
    for (VariantInfo* row : anim.rows)
    {
        EXPECT_FALSE(row->finished);
    }
    ExpectCellShown();

    // With no frame time, every row counts as finished straight after Reset, as in the "finished
    // and still" play case.
    anim.SetAnimation(4, 2, 0.0f, false, 1, -1);
    anim.Reset();
    EXPECT_TRUE(anim.rows[0]->finished && anim.rows[1]->finished); // no frame time: finished from the start
}

TEST_F(SpriteAnimTest, PreviewCountsRowsFromTheBottomOfTheImage)
{
    struct Case
    {
        int frames, variants, frame, variant;
        SheetBand band; // t = 0 is the image's top edge
    };
    // t counts down from the image's top while rows count up from its bottom, so row r of n starts
    // at t = (n - 1 - r) / n. For example, 2 x 4, frame 1, row 1 gives u 0.5..1 and t (4 - 1 - 1)
    // / 4 = 0.5 .. 0.75.
    const Case cases[] = {
        {4, 3, 0, 2, {0.0f, 0.0f, 0.25f, 1.0f / 3.0f}}, // the top row is the top band
        {4, 3, 3, 0, {0.75f, 2.0f / 3.0f, 1.0f, 1.0f}}, // the bottom row the bottom band
        {2, 4, 1, 1, {0.5f, 0.5f, 1.0f, 0.75f}},
        {0, 0, 0, 0, {0.0f, 0.0f, 1.0f, 1.0f}}, // counts of 0 show the whole image
    };
    for (const Case& c : cases)
    {
        anim.frames = c.frames;
        anim.variants = c.variants;
        anim.currentFrame = c.frame;
        anim.currentVariant = c.variant;
        const SheetBand band = anim.PreviewBand();
        EXPECT_FLOAT_EQ(band.u0, c.band.u0);
        EXPECT_FLOAT_EQ(band.t0, c.band.t0);
        EXPECT_FLOAT_EQ(band.u1, c.band.u1);
        EXPECT_FLOAT_EQ(band.t1, c.band.t1);
    }
}

TEST_F(SpriteAnimTest, InspectorPanelCopesWithASheetWithoutRows)
{
    TestSupport::HeadlessGuiFrame gui;
    // Eight columns with an override of four. Afterwards, a sheet of zero columns and rows must
    // still give cells one unit wide and high.
    anim.SetAnimation(8, 2, 0.05f, true, 1, 4);
    EXPECT_TRUE(anim.Inspect(nullptr));
    EXPECT_EQ(anim.rows[1]->frames, 4); // showing the panel keeps the override
    anim.SetAnimation(0, 0, 0.05f, true, 1, -1);
    EXPECT_TRUE(anim.Inspect(nullptr));
    EXPECT_FLOAT_EQ(anim.frameWidth, 1.0f);
    EXPECT_FLOAT_EQ(anim.variantHeight, 1.0f);
}

namespace
{
// A component with a one-integer record, to see where the reader stands after "SpriteAnimator".
struct Counter : Component, ISerializable
{
    // Reads one integer after the SpriteAnimator record; its value shows whether the reader is
    // still in step. It defaults to -1, and the tests use -2 to mean no Counter was read.
    void Deserialize(Serializer& serializer) override { serializer.ReadInt(value); }
    int value = -1;
};

class SpriteAnimatorRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTransformStatics(1280, 720);
        // Made before any log capture: its start-up reports the data-path file this tree lacks.
        GameEngine::GetInstance();
        // Points archetype and texture lookups at ../Resources/, whose Objects/ folder is where
        // the tests write their records.
        gameDataPaths[GameKey::ArchetypeFolder] = "../Resources/Objects/";
        gameDataPaths[GameKey::TextureFolder] = "../Resources/Textures/";
        // The loader builds components from these names, so both must be registered before any
        // record is read.
        Factory::GetInstance()->RegisterComponent<SpriteAnim>("SpriteAnimator");
        Factory::GetInstance()->RegisterComponent<Counter>("Counter");
    }
    // Cleared so that these folders do not carry over into later tests.
    void TearDown() override { gameDataPaths.clear(); }

    TestSupport::TempResources resources;
    CoreTest::SingletonSweep sweep;
};
} // namespace

TEST_F(SpriteAnimatorRecord, TexturedObjectGetsAConfiguredAnimator)
{
    // After "1 0" the record reads: 8 frames, 2 rows, 0.1 s per frame, loop 1, a span of 2 rows,
    // then a Counter holding 5.
    resources.Write("Objects/Torch.txt",
                    "GameObject Torch torch.png 1 0 SpriteAnimator 8 2 0.1 1 2 Counter 5\n");
    GameObject* object = LoadArchetypeObject("Torch");
    auto* anim = object->GetComponent<SpriteAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->name, "SpriteAnimator");
    EXPECT_EQ(anim->linkedMesh, object->GetComponent<Mesh>());
    EXPECT_TRUE(anim->configured);
    EXPECT_EQ(anim->frames, 8);
    EXPECT_EQ(anim->variants, 2);
    EXPECT_FLOAT_EQ(anim->secondsPerFrame, 0.1f);
    EXPECT_TRUE(anim->loop);
    EXPECT_EQ(anim->variantsPerAnimation, 2);
    // Two rows, starting on the top one, row 1.
    EXPECT_EQ(anim->currentVariant, 1);
    // Vertex 3 is the top-right corner, at u = 1/8 for frame 0 of 8 columns.
    EXPECT_FLOAT_EQ(object->GetComponent<Mesh>()->vertices[3].u, 0.125f);
    ASSERT_NE(object->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(object->GetComponent<Counter>()->value, 5);
}

TEST_F(SpriteAnimatorRecord, ObjectWithoutTextureSkipsTheRecordAndReadsOn)
{
    CoreTest::LogCapture log;
    resources.Write("Objects/Marker.txt",
                    "GameObject Marker null 1 0 SpriteAnimator 8 1 0.1 1 1 Counter 5\n");
    // Without a texture no animator is made, but its six fields are still consumed, so the next
    // word read is "Counter" and not "8".
    GameObject* object = LoadArchetypeObject("Marker");
    EXPECT_FALSE(object->HasComponent<SpriteAnim>());
    ASSERT_NE(object->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(object->GetComponent<Counter>()->value, 5);
    EXPECT_EQ(object->components.size(), 3u);
    EXPECT_EQ(log.Text(), ""); // "8" was not taken for a component name
}

TEST_F(SpriteAnimatorRecord, CreatorWithoutSerializerMakesOneStillCell)
{
    GameObject* object = Factory::GetInstance()->Create<GameObject>();
    const ComponentCreator* creator = Factory::GetInstance()->FindComponentCreator("SpriteAnimator");
    ASSERT_NE(creator, nullptr);
    (*creator)(object, nullptr);
    EXPECT_FALSE(object->HasComponent<SpriteAnim>()); // no texture yet

    object->GetComponent<Mesh>()->BuildQuad();
    object->GetComponent<Mesh>()->SetTexture("../Resources/Textures/sign.png", kGlNearest);
    (*creator)(object, nullptr);
    auto* anim = object->GetComponent<SpriteAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->configured);
    EXPECT_EQ(anim->frames, 1);
    EXPECT_EQ(anim->variants, 1);
    EXPECT_FLOAT_EQ(anim->secondsPerFrame, 0.1f);
    EXPECT_FALSE(anim->loop);
    EXPECT_EQ(anim->name, "SpriteAnimator");
    EXPECT_EQ(GetSerializable<SpriteAnim>(object), anim);
}

TEST_F(SpriteAnimatorRecord, HostileCountsAreRefusedWithOneErrorAndTheReaderStaysInStep)
{
    struct Case
    {
        const char* record; // what follows "SpriteAnimator"
        int frames, variants;
        int counter;         // the next component's value; -2: no next component read
        const char* logWord; // empty: nothing logged
    };
    // Refused counts fall back to 1. A record that ends early, or a number that does not fit an
    // int, stops the read, so no Counter follows. Here 256 rows are accepted and 257 frames
    // refused.
    const Case cases[] = {
        {"8 2 0.1 1 1 Counter 5", 8, 2, 5, ""},
        {"0 2000000000", 1, 1, -2, "frames 0, variants 2000000000"},
        {"4 2000000000 0.1 1 1 Counter 5", 4, 1, 5, "variants 2000000000"},
        {"4 -2147483648 0.1 1 1 Counter 5", 4, 1, 5, "variants -2147483648"},
        {"-2147483648 2 0.1 1 1 Counter 5", 1, 2, 5, "frames -2147483648"},
        {"257 256 0.1 1 1 Counter 5", 1, 256, 5, "frames 257"},
        {"8 2 0.1", 8, 2, -2, "no loop"},
        {"8", 8, 1, -2, "no variants"},
        {"99999999999 1 0.1 1 1 Counter 5", 1, 1, -2, "no frames"},
    };
    for (const char* texture : {"torch.png", "null"})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(texture) + ": " + c.record);
            resources.Write("Objects/Case.txt", std::string("GameObject Torch ") + texture +
                                                    " 1 0\nSpriteAnimator " + c.record + "\n");
            // Counted before the load so that the objects it allocates can be measured.
            const std::size_t owned = Factory::GetInstance()->ownedObjects.size();
            CoreTest::LogCapture log;
            GameObject* object = LoadArchetypeObject("Case");

            // An empty logWord means nothing may be logged; otherwise the one line must name both
            // the file and the bad field.
            if (*c.logWord == '\0')
            {
                EXPECT_EQ(log.Text(), "");
            }
            else
            {
                EXPECT_EQ(log.LineCount(), 1) << log.Text();
                EXPECT_NE(log.Text().find("Objects/Case.txt"), std::string::npos) << log.Text();
                EXPECT_NE(log.Text().find(c.logWord), std::string::npos) << log.Text();
            }
            const Counter* counter = object->GetComponent<Counter>();
            EXPECT_EQ(counter != nullptr ? counter->value : -2, c.counter);
            // Rows are the allocation a count could blow up; none at all for a throw-away record.
            const std::size_t made = Factory::GetInstance()->ownedObjects.size() - owned;
            const SpriteAnim* anim = object->GetComponent<SpriteAnim>();
            // With a null texture, no animator and no allocation is made, whatever the counts are.
            if (std::string(texture) == "null")
            {
                EXPECT_EQ(anim, nullptr);
                EXPECT_EQ(made, 0u);
                continue;
            }
            ASSERT_NE(anim, nullptr);
            EXPECT_EQ(anim->frames, c.frames);
            EXPECT_EQ(anim->variants, c.variants);
            EXPECT_EQ(anim->rows.size(), static_cast<std::size_t>(c.variants));
            // The rows and, with a frame time, the frame timer.
            EXPECT_EQ(made, anim->rows.size() + (anim->secondsPerFrame > 0.0f ? 1u : 0u));
            // The animation starts on the top row.
            EXPECT_EQ(anim->currentVariant, c.variants - 1);
        }
    }
}

TEST_F(SpriteAnimTest, ExtremeCountsFromCodeStayWithinTheSheetAndDoNotOverflow)
{
    // Counts of INT_MIN from code give no rows and row 0, and Update must then touch no row.
    anim.SetAnimation(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 0.05f, true, 1);
    EXPECT_TRUE(anim.rows.empty());
    EXPECT_EQ(anim.currentVariant, 0);
    anim.Update();
    // INT_MAX rows are cut to kMaxSheetCells instead of being allocated.
    anim.SetAnimation(4, std::numeric_limits<int>::max(), 0.05f, true, 1);
    EXPECT_EQ(anim.rows.size(), static_cast<std::size_t>(SpriteAnim::kMaxSheetCells));
    // A row frame count of INT_MIN puts the current frame past the row's end, and the step must
    // not overflow.
    anim.rows.back()->frames = std::numeric_limits<int>::min();
    anim.Update(); // past the row's last frame at once: restarts the row
    EXPECT_EQ(anim.currentFrame, 0);
}
