#pragma once
#include "engine/core/Component.h"
#include "engine/core/ISerializable.h"
#include "engine/graphics/VariantInfo.h"
#include <string>
#include <vector>

namespace KestrelEngine
{
class GameObject;
class Mesh;
class Serializer;

// Texture coordinates of one sheet cell as an image widget takes them: (u0, t0) top-left and (u1, t1)
// bottom-right, with t = 0 the top edge of the image.
struct SheetBand
{
    float u0 = 0.0f, t0 = 0.0f, u1 = 0.0f, t1 = 0.0f;
};

// Animates a Mesh over a sprite sheet: columns are frames, rows ("variants") are animations or the
// continuation of one over several rows. Row 0 is the bottom row of the image (v = 0 is its bottom
// edge); every animation starts on the top row and a multi-row one walks downwards.
class SpriteAnim : public Component, public ISerializable
{
public:
    // Frames and rows a sheet may have; a row list never grows past it.
    static constexpr int kMaxSheetCells = 256;

    // The fields of an archetype record as read, counts checked.
    struct Record
    {
        int frames = 0;
        int variants = 0;
        float secondsPerFrame = 0.0f;
        bool loop = false;
        int variantsPerAnimation = 1;
    };

    SpriteAnim() = default;

    // Advances one frame when the frame timer fires, then writes the current cell into the Mesh.
    void Update() override;
    // Back to the top row, frame 0, every row unfinished. Paused is kept.
    void Reset() override;
    // "Sprite Animator" panel; false when its button removed this component (it is deleted then).
    bool Inspect(GameObject* object) override;

    // Archetype record: frames, variants, seconds per frame, loop (0/1), variants per animation.
    void Deserialize(Serializer& serializer) override;
    // Reads one record into record, which holds the defaults. Frame and row counts outside
    // 1..kMaxSheetCells read as 1. At most one error line, naming the file: the bad counts, else the
    // field where the record was cut short. Every field is read either way, so the next word is the
    // next component's name.
    static void ReadRecord(Serializer& serializer, Record& record);
    // There is no writing serializer; the record would be the same five values.
    void Serialize(Serializer& serializer) override;

    // Link the Mesh first: without one the animation stays unconfigured and never runs.
    // framesOverride > 0 plays that many columns on every row; the cell width stays 1 / frames.
    void SetAnimation(int frames, int variants, float secondsPerFrame, bool loop, int variantsPerAnimation,
                      int framesOverride = -1);
    // Writes the current cell (mirrored with flipX) into the linked Mesh's quad.
    void UpdateUV();
    // Shows another row from its first frame; ignored for rows the sheet does not have.
    void SetVariant(int row);
    // The editable fields shared with the "Animation Manager" panel; n makes the widget ids unique.
    void InspectFields(int n);

    // The row being shown, or null when the current variant is not a row of the sheet.
    VariantInfo* CurrentInfo() const;
    // The current row's finished flag (false without a row).
    bool IsFinished() const;
    // The current cell as the inspector preview shows it.
    SheetBand PreviewBand() const;

    float secondsPerFrame = 0.0f;
    int timerId = 0;
    int frames = 0;
    int currentFrame = 0;
    int variants = 0;
    int currentVariant = 0;
    int spanCounter = 0;
    float frameWidth = 0.0f;
    float variantHeight = 0.0f;
    bool flipX = false;
    bool paused = false;
    bool configured = false;
    bool loop = false;
    int variantsPerAnimation = 1;
    // Index = row; the records belong to the factory.
    std::vector<VariantInfo*> rows;
    // Not owned.
    Mesh* linkedMesh = nullptr;

private:
    int TopRow() const;
    void AdvanceFrame(VariantInfo& info);
    void ClearUploaded();
    void ResetFinished(int row);
};

// The "SpriteAnimator" creator. An object whose Mesh was never given a texture gets no animator, but
// the record's fields are still read (and checked) so the archetype reader stays in step.
template <typename T>
void CreateComponent(GameObject* object, Serializer* serializer, const std::string& name);
template <>
void CreateComponent<SpriteAnim>(GameObject* object, Serializer* serializer, const std::string& name);

// Whether SetTexture was ever called on the Mesh.
bool MeshHasTexture(const Mesh& mesh);
} // namespace KestrelEngine
