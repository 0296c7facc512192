/*
 * Drives a textured Mesh through the cells of a sprite sheet. CreateComponent attaches the
 * animator only when the object's Mesh has a texture, and Deserialize reads and checks a record
 * before handing it to SetAnimation. SetAnimation rebuilds the per-row VariantInfo list, takes a
 * frame timer and sizes a cell as 1/frames by 1/variants. Each Update steps the frame through
 * AdvanceFrame when the timer fires; AdvanceFrame walks multi-row spans downward and marks
 * non-looping rows finished. UpdateUV then writes the current cell into the Mesh quad, and the
 * inspector edits the same fields, with Refresh reapplying them through SetAnimation.
 */
#include "engine/graphics/SpriteAnim.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Serializer.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Mesh.h"
#include <algorithm>
#include <imgui.h>

namespace KestrelEngine
{
namespace
{
// Frame and row counts of 0 or less size a cell as the whole image.
float CellSize(int count)
{
    // For example, 4 frames give a cell width of 0.25, and 0 frames give 1.0.
    return 1.0f / static_cast<float>(count > 0 ? count : 1);
}

const ImVec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// A count outside 1..kMaxSheetCells reads as 1: the whole image as one cell. Only a count the file
// gave goes into bad (a default left by a cut record is not the file's).
void CheckCount(const char* field, int& count, bool fromFile, std::string& bad)
{
    if (count >= 1 && count <= SpriteAnim::kMaxSheetCells)
    {
        return;
    }
    if (fromFile)
    {
        // Entries are joined by commas, so frames 0 and variants 300 read from the file give
        // "frames 0, variants 300".
        bad += (bad.empty() ? "" : ", ") + std::string(field) + " " + std::to_string(count);
    }
    // The count is taken by reference, so the caller's record holds 1 from here on, whether or not
    // anything was logged.
    count = 1;
}
} // namespace

bool MeshHasTexture(const Mesh& mesh)
{
    // A texture object whose name is empty does not count unless the engine-owned flag is set.
    return mesh.textureOwnedByEngine || (mesh.texture != nullptr && !mesh.texture->name.empty());
}

template <>
void CreateComponent<SpriteAnim>(GameObject* object, Serializer* serializer, const std::string& name)
{
    Mesh* mesh = object->GetComponent<Mesh>();
    if (mesh == nullptr || !MeshHasTexture(*mesh))
    {
        if (serializer != nullptr)
        {
            SpriteAnim::Record unused; // the next word must be the next component's name
            SpriteAnim::ReadRecord(*serializer, unused);
        }
        return;
    }
    SpriteAnim* anim = object->AddComponent<SpriteAnim>();
    anim->name = name;
    // The mesh must be linked before Deserialize, because SetAnimation only sets configured when
    // linkedMesh is non-null.
    anim->linkedMesh = mesh;
    if (serializer != nullptr)
    {
        anim->Deserialize(*serializer);
    }
    else
    {
        // With no record the sheet is one cell with one frame, and Update never advances while
        // frames is 1.
        anim->SetAnimation(1, 1, 0.1f, anim->loop, -1, -1);
    }
}

void SpriteAnim::SetAnimation(int frameCount, int variantCount, float seconds, bool looping, int perAnimation,
                              int framesOverride)
{
    // Frames is not clamped here: a value from ReadRecord has already been checked, but one from
    // the inspector's Refresh is used as typed.
    frames = frameCount;
    // Each row is an allocation: a count typed into the inspector is held to a sheet's size.
    variants = std::min(variantCount, kMaxSheetCells);
    secondsPerFrame = seconds;
    loop = looping;
    variantsPerAnimation = perAnimation;
    // The top row; a sheet without rows shows its whole height as one cell.
    currentVariant = TopRow();
    spanCounter = 0;
    currentFrame = 0;
    rows.clear();

    Factory* factory = Factory::GetInstance();
    // With variants at 0 or below no row is made, so CurrentInfo stays null and Update never
    // advances.
    for (int row = 0; row < variants; ++row)
    {
        VariantInfo* info = factory->Create<VariantInfo>();
        info->frames = framesOverride > 0 ? framesOverride : frames;
        info->variantsSpanned = variantsPerAnimation;
        info->loop = loop;
        // A frame time of 0 or less starts every row finished and takes no timer, so IsFinished is
        // true at once.
        info->finished = secondsPerFrame <= 0.0f;
        rows.push_back(info);
    }
    if (secondsPerFrame > 0.0f)
    {
        // A new timer id replaces timerId on every call that has a positive frame time.
        timerId = Timer::GetInstance()->AddTimer(secondsPerFrame);
    }
    frameWidth = CellSize(frames);
    variantHeight = CellSize(variants);
    if (linkedMesh != nullptr)
    {
        UpdateUV();
        // Update, Reset and SetVariant do nothing until this flag is set.
        configured = true;
    }
}

void SpriteAnim::UpdateUV()
{
    // Only a quad, meaning four or more vertices, can take a cell.
    if (linkedMesh == nullptr || linkedMesh->vertices.size() < 4)
    {
        return;
    }
    // For example, with frames 4 and currentFrame 2 the cell spans u 0.5 to 0.75, and with
    // variants 2 and currentVariant 1 it spans v 0.5 to 1.0.
    float left = static_cast<float>(currentFrame) * frameWidth;
    float right = static_cast<float>(currentFrame + 1) * frameWidth;
    const float bottom = static_cast<float>(currentVariant) * variantHeight;
    const float top = static_cast<float>(currentVariant + 1) * variantHeight;
    if (flipX)
    {
        std::swap(left, right);
    }
    linkedMesh->SetTextureRect(left, right, bottom, top);
}

VariantInfo* SpriteAnim::CurrentInfo() const
{
    // This happens when a sheet was set up with 0 variants: TopRow is 0 but there are no rows.
    if (currentVariant < 0 || currentVariant >= static_cast<int>(rows.size()))
    {
        return nullptr;
    }
    return rows[currentVariant];
}

bool SpriteAnim::IsFinished() const
{
    const VariantInfo* info = CurrentInfo();
    return info != nullptr && info->finished;
}

void SpriteAnim::Update()
{
    if (!configured)
    {
        return;
    }
    VariantInfo* info = CurrentInfo();
    // Frame steps stop while paused, on single-frame rows and without a frame time. UV is still
    // written below on every call, so flipX and inspector edits show at once.
    if (info != nullptr && secondsPerFrame > 0.0f && !paused && info->frames != 1 &&
        Timer::GetInstance()->Check(timerId))
    {
        AdvanceFrame(*info);
    }
    UpdateUV();
}

void SpriteAnim::AdvanceFrame(VariantInfo& info)
{
    ++currentFrame;
    // The Mesh's uploaded flag is cleared on every step, including the steps that leave a finished
    // row on its last frame.
    ClearUploaded();
    if (currentFrame < info.frames)
    {
        return;
    }
    // A span walks down one row at a time but never below row 0, whatever its length says.
    const bool rowBelow =
        info.variantsSpanned > 1 && spanCounter < info.variantsSpanned - 1 && currentVariant > 0;
    // Worked example with top row 5, span 3, 4 frames and looping: rows 5, 4 and 3 each play
    // frames 0 to 3. At the end of row 3 spanCounter is 2, so rowBelow is false and the row jumps
    // back by 2 to row 5.
    if (info.loop)
    {
        currentFrame = 0;
        if (rowBelow)
        {
            ++spanCounter;
            --currentVariant;
        }
        else if (info.variantsSpanned > 1)
        {
            // A span cut short at row 0 also returns by spanCounter, for example from row 0 with
            // spanCounter 1 back to row 1.
            currentVariant += spanCounter;
            spanCounter = 0;
        }
        return;
    }
    if (rowBelow)
    {
        ++spanCounter;
        currentFrame = 0;
        --currentVariant;
        return;
    }
    // The row being shown, the last of the span, is the one marked, so IsFinished sees it. Later
    // ticks reach this point again and stay on the last frame.
    info.finished = true;
    --currentFrame; // the last frame stays on screen
}

void SpriteAnim::SetVariant(int row)
{
    if (row < 0 || row >= variants || row >= static_cast<int>(rows.size()) || !configured)
    {
        return;
    }
    spanCounter = 0;
    currentFrame = 0;
    currentVariant = row;
    // Every row the animation will walk through starts unfinished, not only the first two.
    const int span = std::max(rows[row]->variantsSpanned, 1);
    // For example, row 5 with a span of 3 resets rows 5, 4 and 3. UV is not written here, so the
    // next Update shows the new row.
    for (int r = row; r > row - span && r >= 0; --r)
    {
        ResetFinished(r);
    }
    ClearUploaded();
}

void SpriteAnim::Reset()
{
    if (!configured)
    {
        return;
    }
    // UpdateUV is called right after the counters are set, so the top row shows before the next
    // Update.
    currentVariant = TopRow();
    spanCounter = 0;
    currentFrame = 0;
    UpdateUV();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    {
        ResetFinished(r);
    }
    ClearUploaded();
}

void SpriteAnim::ResetFinished(int row)
{
    // This matches the value SetAnimation gives a new row, so a sheet without a frame time stays
    // finished.
    rows[row]->finished = secondsPerFrame <= 0.0f;
}

void SpriteAnim::ClearUploaded()
{
    if (linkedMesh != nullptr)
    {
        linkedMesh->uploaded = false;
    }
}

void SpriteAnim::Deserialize(Serializer& serializer)
{
    // The current fields act as defaults, so a cut record keeps them. For a new component a
    // missing variants field stays 0 and then becomes 1 without an error line.
    Record record{frames, variants, secondsPerFrame, loop, variantsPerAnimation};
    ReadRecord(serializer, record);
    SetAnimation(record.frames, record.variants, record.secondsPerFrame, record.loop,
                 record.variantsPerAnimation, -1);
}

void SpriteAnim::ReadRecord(Serializer& serializer, Record& record)
{
    RecordReader reader(serializer, "\"SpriteAnimator\" record");
    // Only the two counts use the "was read" result, so that CheckCount can tell the file's values
    // from defaults.
    const bool framesRead = reader.Int("frames", record.frames);
    const bool variantsRead = reader.Int("variants", record.variants);
    reader.Float("seconds per frame", record.secondsPerFrame);
    reader.Flag("loop", record.loop);
    reader.Int("variants per animation", record.variantsPerAnimation);
    // One line per record: the bad counts, else where the record was cut short.
    std::string bad;
    CheckCount("frames", record.frames, framesRead, bad);
    CheckCount("variants", record.variants, variantsRead, bad);
    if (!bad.empty())
    {
        LogError("\"" + serializer.SourceName() + "\": \"SpriteAnimator\" " + bad + " outside 1.." +
                 std::to_string(kMaxSheetCells) + "; 1 is used");
        return;
    }
    // This is reached only when both counts were in range, which keeps the output to at most one
    // line.
    reader.ReportShort();
}

int SpriteAnim::TopRow() const
{
    // For example, 3 variants give top row 2, and 0 or fewer give 0.
    return variants > 0 ? variants - 1 : 0;
}

void SpriteAnim::Serialize(Serializer& /*serializer*/) {}

SheetBand SpriteAnim::PreviewBand() const
{
    // Rows count from the bottom of the image, image widgets from its top.
    const float width = CellSize(frames);
    const float height = CellSize(variants);
    SheetBand band;
    band.u0 = static_cast<float>(currentFrame) * width;
    band.u1 = static_cast<float>(currentFrame + 1) * width;
    band.t0 = 1.0f - static_cast<float>(currentVariant + 1) * height;
    band.t1 = 1.0f - static_cast<float>(currentVariant) * height;
    return band;
}

void SpriteAnim::InspectFields(int n)
{
    const std::string id = std::to_string(n);
    ImGui::TextColored(kGreen, "Frames");
    ImGui::SameLine(55.0f);
    ImGui::SetNextItemWidth(50.0f);
    bool resized = ImGui::DragInt(("###f" + id).c_str(), &frames, 1.0f);
    ImGui::TextColored(kGreen, "Variants");
    ImGui::SameLine(60.0f);
    ImGui::SetNextItemWidth(50.0f);
    // The widget call comes first in the expression so it is always drawn, even when frames was
    // already changed.
    resized = ImGui::DragInt(("###v" + id).c_str(), &variants, 1.0f) || resized;
    // Only an edit rewrites the row: merely showing the panel keeps a frames override.
    VariantInfo* info = CurrentInfo();
    if (resized && info != nullptr)
    {
        info->frames = frames;
    }
    // Cell sizes follow typed counts at once, but rows are rebuilt only by Refresh.
    frameWidth = CellSize(frames);
    variantHeight = CellSize(variants);

    ImGui::TextColored(kGreen, "Speed");
    ImGui::SameLine(60.0f);
    ImGui::SetNextItemWidth(70.0f);
    // Equal bounds of 0 leave the drag unclamped, so a negative frame time can be entered.
    ImGui::DragFloat(("###s" + id).c_str(), &secondsPerFrame, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::TextColored(kGreen, "Loop");
    ImGui::SameLine(60.0f);
    // Loop and the value below change only the members; the existing rows keep their settings
    // until Refresh.
    ImGui::Checkbox(("###l" + id).c_str(), &loop);

    ImGui::Separator();
    ImGui::Columns(1);
    ImGui::TextColored(kGreen, "Maximum variants per animation: ");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(40.0f);
    ImGui::DragInt(("###mpa" + id).c_str(), &variantsPerAnimation, 1.0f);

    ImGui::Separator();
    const SheetBand band = PreviewBand();
    const uint32_t glTexture =
        linkedMesh != nullptr && linkedMesh->texture != nullptr ? linkedMesh->texture->glTexture : 0;
    // Texture name 0 is passed when there is no mesh or texture.
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glTexture)), ImVec2(128.0f, 128.0f),
                 ImVec2(band.u0, band.t0), ImVec2(band.u1, band.t1), ImVec4(1.0f, 1.0f, 1.0f, 1.0f),
                 ImVec4(1.0f, 1.0f, 1.0f, 0.5f));
    ImGui::SameLine(170.0f);
    if (ImGui::Button(("Refresh###" + id).c_str()))
    {
        // Refresh restarts from the top row and drops any frames override, since -1 is passed.
        SetAnimation(frames, variants, secondsPerFrame, loop, variantsPerAnimation, -1);
    }
    // This returns to the four-column layout that both callers open before calling InspectFields.
    ImGui::Columns(4);
    ImGui::Separator();
}

bool SpriteAnim::Inspect(GameObject* object)
{
    bool kept = true;
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Sprite Animator", ImGuiTreeNodeFlags_DefaultOpen))
    {
        ImGui::Columns(4, "Sprite Animator", true);
        InspectFields(0);
        ImGui::Columns(1);
        ImGui::NewLine();
        ImGui::NewLine();
        ImGui::SameLine(100.0f);
        if (ImGui::Button("Remove Component") && object != nullptr)
        {
            object->RemoveComponent<SpriteAnim>(); // deletes this: no member is touched after it
            kept = false;
        }
        // After removal only ImGui calls follow, so the deleted object is not used.
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}
} // namespace KestrelEngine
