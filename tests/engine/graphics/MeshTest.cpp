/*
 * Runs Mesh and GraphicsEngine without GL. It checks the texture coordinates SetSheetCell gives
 * the four quad vertices, and how BuildQuad, SetColor and SetAlpha leave each other's results
 * alone. It also checks how LoadTexture, SetTexture and SharedTexture fill, share and cache
 * texture records in textureCache and textureList. Gtest builds a fresh fixture for each test:
 * SetUp makes new TempResources first and then fetches the GraphicsEngine singleton, and test
 * images go to the fixture's ImageFolder.
 */
#include "engine/graphics/Mesh.h"
#include "GraphicsTestImages.h"
#include "engine/core/SingletonMem.h"
#include "engine/graphics/GraphicsEngine.h"
#include "support/TempResources.h"
#include <gtest/gtest.h>
#include <memory>

using namespace KestrelEngine;
using GraphicsTest::ImageFolder;

namespace
{
struct Uv
{
    float u, v;
};

// Vertex order as the checks expect it: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
std::array<Uv, 4> Corners(const Mesh& mesh)
{
    return {Uv{mesh.vertices[0].u, mesh.vertices[0].v}, Uv{mesh.vertices[1].u, mesh.vertices[1].v},
            Uv{mesh.vertices[2].u, mesh.vertices[2].v}, Uv{mesh.vertices[3].u, mesh.vertices[3].v}};
}

// Headless: images are decoded, no GL call is made.
class MeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = std::make_unique<TestSupport::TempResources>();
        graphics = GraphicsEngine::GetInstance();
    }

    // Held by pointer so that SetUp, not the fixture's constructor, builds it.
    std::unique_ptr<TestSupport::TempResources> resources;
    ImageFolder images;
    GraphicsEngine* graphics = nullptr;
};
} // namespace

TEST_F(MeshTest, SheetCellsCountRowsFromTheBottom)
{
    struct Case
    {
        int columns, rows, column, row;
        float left, right, bottom, top;
    };
    // In a 4 x 2 sheet, cell (3, 1) has u from 3/4 to 4/4 and v from 1/2 to 2/2. In the last case,
    // 2147483647 / 4 and 2147483648 / 4 both round to 536870912 as floats, so left equals right
    // and bottom equals top.
    const Case cases[] = {
        {4, 2, 0, 0, 0.0f, 0.25f, 0.0f, 0.5f}, // bottom-left cell
        {4, 2, 3, 1, 0.75f, 1.0f, 0.5f, 1.0f}, // top-right cell
        {1, 1, 0, 0, 0.0f, 1.0f, 0.0f, 1.0f},  // the whole image
        {0, 2, 1, 1, 0.0f, 0.0f, 0.0f, 0.0f},  // no columns: everything collapses to 0
        {3, -1, 1, 1, 0.0f, 0.0f, 0.0f, 0.0f}, // negative rows likewise
        // Far outside the sheet: nonsense coordinates, but no integer overflow on the way.
        {4, 2, 2147483647, 2147483647, 536870912.0f, 536870912.0f, 1073741824.0f, 1073741824.0f},
    };
    for (const Case& c : cases)
    {
        Mesh mesh;
        mesh.BuildQuad();
        // Set by hand so the check below shows that new texture coordinates clear the uploaded
        // flag.
        mesh.uploaded = true;
        mesh.SetSheetCell(c.columns, c.rows, c.column, c.row);
        const auto uv = Corners(mesh);
        SCOPED_TRACE(testing::Message()
                     << c.columns << "x" << c.rows << " cell " << c.column << "," << c.row);
        EXPECT_FLOAT_EQ(uv[0].u, c.left);
        EXPECT_FLOAT_EQ(uv[0].v, c.bottom);
        EXPECT_FLOAT_EQ(uv[1].u, c.right);
        EXPECT_FLOAT_EQ(uv[1].v, c.bottom);
        EXPECT_FLOAT_EQ(uv[2].u, c.left);
        EXPECT_FLOAT_EQ(uv[2].v, c.top);
        EXPECT_FLOAT_EQ(uv[3].u, c.right);
        EXPECT_FLOAT_EQ(uv[3].v, c.top);
        EXPECT_FALSE(mesh.uploaded);
        EXPECT_EQ(mesh.vertices[3].x, 0.5f); // positions untouched
    }
}

TEST_F(MeshTest, SecondBuildQuadAndAlphaWithoutQuadLeaveTheRestAlone)
{
    Mesh bare;
    // SetAlpha on a mesh with no quad only stores the field and does not create vertices.
    bare.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(bare.alpha, 0.25f);
    EXPECT_TRUE(bare.vertices.empty());

    Mesh mesh;
    mesh.BuildQuad();
    mesh.SetColor(Vec3(0.5f, 0.25f, 0.125f), 0.75f);
    EXPECT_FLOAT_EQ(mesh.alpha, 1.0f); // SetColor does not touch the alpha field
    mesh.SetSheetCell(2, 2, 1, 1);
    mesh.uploaded = true;
    // A second BuildQuad on a mesh that has a quad changes nothing. The upload flag, the colour
    // from SetColor and the u of 0.5 from the sheet cell all survive it.
    mesh.BuildQuad();
    EXPECT_TRUE(mesh.uploaded);
    EXPECT_FLOAT_EQ(mesh.vertices[0].r, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].a, 0.75f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].u, 0.5f);
}

// The tile-map editor refills one record with another file and expects the first file's cache entry to
// keep describing the first file.
TEST_F(MeshTest, CacheEntryKeepsItsOwnImageWhenTheFirstRecordMovesOn)
{
    const std::string a = images.WriteBands("A.png", 4, 2, {GraphicsTest::kRed});
    const std::string b = images.WriteBands("B.png", 8, 6, {GraphicsTest::kBlue});
    Mesh tile;
    tile.SetTexture(a, kGlNearest);
    EXPECT_TRUE(tile.textureOwnedByEngine);
    EXPECT_FALSE(tile.texture->shared);
    const unsigned char* aPixels = tile.texture->pixels;
    ASSERT_NE(aPixels, nullptr);
    EXPECT_EQ(aPixels[0], 255);

    // The same record is refilled with B, and now reports B's name, size and pixels.
    tile.SetTexture(b, kGlNearest);
    EXPECT_EQ(tile.texture->name, b);
    EXPECT_EQ(tile.texture->width, 8);
    EXPECT_EQ(tile.texture->pixels[2], 255); // blue

    Mesh third;
    bool reused = false;
    // Loading A again reuses A's cache entry, which still holds A's own pixel buffer and 4 x 2
    // size although the tile's record moved on.
    EXPECT_TRUE(graphics->LoadTexture(third.texture, a, &reused));
    // Set by hand, as SetTexture did for the tile's record.
    third.textureOwnedByEngine = true;
    EXPECT_TRUE(reused);
    EXPECT_TRUE(third.texture->shared);
    EXPECT_EQ(third.texture->pixels, aPixels);
    EXPECT_EQ(third.texture->width, 4);
    EXPECT_EQ(third.texture->height, 2);
    // Two paths give two cache entries; the refilled tile record and A's entry are listed once
    // each.
    EXPECT_EQ(graphics->textureCache.size(), 2u);
    EXPECT_EQ(graphics->textureList.size(), 2u); // each record once
}

TEST_F(MeshTest, SamePathSharesOneDecodeAndAnotherSpellingDecodesAgain)
{
    const std::string white = images.WriteSolid("White.png", GraphicsTest::kWhite);
    Mesh first;
    Mesh second;
    Mesh third;
    first.SetTexture(white, kGlLinear);
    second.SetTexture(white, kGlNearest);
    EXPECT_FALSE(first.texture->shared);
    EXPECT_TRUE(second.texture->shared);
    EXPECT_EQ(second.texture->pixels, first.texture->pixels);
    // The cache is keyed by the path as written, so the same file spelled with "./" is decoded a
    // second time and gets its own entry.
    third.SetTexture(images.Prefix() + "./White.png", kGlLinear);
    EXPECT_FALSE(third.texture->shared);
    EXPECT_NE(third.texture->pixels, first.texture->pixels);
    EXPECT_EQ(graphics->textureCache.size(), 2u);
}

TEST_F(MeshTest, MissingImageHasNoPixelsAndNoSizeAndStaysCached)
{
    // The record starts with made-up sizes to show that a failed load resets them to 0.
    Texture* record = new Texture();
    record->width = 77;
    record->height = 88;
    bool reused = true;
    EXPECT_FALSE(graphics->LoadTexture(record, images.Prefix() + "Nope.png", &reused));
    EXPECT_FALSE(reused);
    EXPECT_EQ(record->pixels, nullptr);
    EXPECT_EQ(record->width, 0);
    EXPECT_EQ(record->height, 0);
    EXPECT_EQ(record->glTexture, 0u);

    Mesh later;
    // The failed path stays cached, so a later load of it counts as reused and succeeds, but still
    // with no pixels and no second cache entry.
    EXPECT_TRUE(graphics->LoadTexture(later.texture, images.Prefix() + "Nope.png", &reused));
    later.textureOwnedByEngine = true;
    EXPECT_TRUE(reused);
    EXPECT_EQ(later.texture->pixels, nullptr);
    EXPECT_EQ(graphics->textureCache.size(), 1u);
}

// Tile meshes point at one engine record; nothing may free it twice or refill it for everyone.
TEST_F(MeshTest, SharedTextureIsNeverFreedOrRefilledByAMesh)
{
    const std::string sheet = images.WriteSolid("Tiles.png", GraphicsTest::kGreen);
    const std::string other = images.WriteSolid("Other.png", GraphicsTest::kRed);
    Texture* shared = graphics->SharedTexture(sheet, kGlNearest);
    ASSERT_NE(shared->pixels, nullptr);
    // Asking again with another filter returns the same record, so the first filter stays in
    // force.
    EXPECT_EQ(graphics->SharedTexture(sheet, kGlLinear), shared);
    {
        Mesh a;
        Mesh b;
        a.UseSharedTexture(shared);
        b.UseSharedTexture(shared);
        // SetTexture on a mesh that uses a shared record gives that mesh a new record and leaves
        // the shared one describing the sheet.
        b.SetTexture(other, kGlNearest); // b gets a record of its own
        EXPECT_NE(b.texture, shared);
        EXPECT_EQ(shared->name, sheet);
        EXPECT_EQ(shared->pixels[1], 255);
        bool reused = false;
        EXPECT_FALSE(graphics->LoadTexture(shared, other, &reused)); // entries are never refilled
        EXPECT_EQ(shared->name, sheet);
    }
    // Both earlier meshes are destroyed by now, and the shared record must still hold its name and
    // pixels.
    Mesh c;
    c.UseSharedTexture(shared);
    EXPECT_EQ(c.texture->name, sheet);
    // The exit walk: every buffer freed once (the sanitizer checks).
    graphics->Destroy();
}
