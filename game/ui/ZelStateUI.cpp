/*
 * Builds the matter-state bar as eight screen quads stacked at one spot in the upper left, and
 * updates it each frame from the player. A change of the player's form swaps the shown icon and
 * key and restores full opacity. Outside gas the shown parts then fade toward a floor; in gas they
 * hold. Last, the gas meter is turned into one cell of the 9 by 9 gauge sheet, and the gauge's
 * animation is pointed at that cell.
 */
#include "game/ui/ZelStateUI.h"
#include "engine/core/GameEngine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteAnim.h"
#include "engine/graphics/VariantInfo.h"
#include "game/player/PlayerIds.h"
#include "game/player/ZelPlayer.h"
#include "game/states/MenuObjects.h"
#include "game/states/ZelGameLogic.h"
#include <algorithm>

using namespace KestrelEngine;

namespace
{
constexpr float kScreenZ = -1.2f;
constexpr float kBarX = -515.0f;
constexpr float kIconY = 250.0f;
constexpr float kKeyY = 160.0f;
constexpr float kIconSize = 130.0f;
// The fade loses 0.3 alpha per second, counts each frame as at most 0.05 s, and stops at 0.2. From
// full opacity it takes about 2.7 s.
constexpr float kFadePerSecond = 0.3f;
constexpr float kFadeFloor = 0.2f;
constexpr float kMaxFrameTime = 0.05f;

ScreenQuadLook BarLook(const char* texture, float depth, bool active)
{
    ScreenQuadLook look;
    look.texture = texture;
    look.scale = Vec3(kIconSize, kIconSize, 1.0f);
    look.position = Vec3(kBarX, kIconY, kScreenZ);
    look.depth = depth;
    look.active = active;
    return look;
}

ScreenQuadLook IconLook(const char* texture, int variants, float frameTime, bool active)
{
    ScreenQuadLook look = BarLook(texture, 50.0f, active);
    look.frames = 4;
    look.variants = variants;
    look.secondsPerFrame = frameTime;
    look.loop = true;
    look.variantsPerAnimation = variants;
    return look;
}

ScreenQuadLook KeyLook(const char* texture, bool active)
{
    ScreenQuadLook look = BarLook(texture, 50.0f, active);
    // Keys are 150 by 60 and sit 90 pixels below the icon.
    look.scale = Vec3(150.0f, 60.0f, 0.0f);
    look.position = Vec3(kBarX, kKeyY, kScreenZ);
    return look;
}

void SetMeshAlpha(GameObject* object, float alpha)
{
    Mesh* mesh = object->GetComponent<Mesh>();
    mesh->SetAlpha(alpha);
    mesh->uploaded = false; // vertex colours reach GL only with an upload
}
} // namespace

void ZelStateUI::Build()
{
    objects[SolidIcon] = MakeScreenQuad(IconLook("UI_MatterState_Solid.png", 4, iconFrameTime, true));
    objects[LiquidIcon] = MakeScreenQuad(IconLook("UI_MatterState_Liquid.png", 5, iconFrameTime, false));
    objects[GasIcon] = MakeScreenQuad(IconLook("UI_MatterState_Gas.png", 5, iconFrameTime, false));
    // The gas icon's bottom row is one frame short.
    if (VariantInfo* bottom = objects[GasIcon]->GetComponent<SpriteAnim>()->rows.at(0))
    {
        bottom->frames = 3;
        bottom->loop = true;
    }
    objects[SolidKey] = MakeScreenQuad(KeyLook("UI_StateButton_A2.png", true));
    objects[LiquidKey] = MakeScreenQuad(KeyLook("UI_StateButton_S2.png", false));
    objects[GasKey] = MakeScreenQuad(KeyLook("UI_StateButton_D2.png", false));
    // The gauge and its frame draw at depth 51, over the icons and keys at 50.
    ScreenQuadLook gauge = BarLook("UI_MatterState_CoolDown2.png", 51.0f, true);
    gauge.frames = kGaugeFrames;
    gauge.variants = kGaugeVariants;
    gauge.variantsPerAnimation = kGaugeVariants;
    objects[Gauge] = MakeScreenQuad(gauge);
    objects[GaugeFrame] = MakeScreenQuad(BarLook("UI_MatterState_Frame.png", 51.0f, true));
}

void ZelStateUI::Update(ZelPlayer* player)
{
    if (player == nullptr || objects[Gauge] == nullptr || ZelGameLogic::GetInstance()->level == 0)
    {
        return;
    }
    // An out-of-range form is ignored and leaves the bar as it was.
    if (player->formIndex != shownForm && player->formIndex >= 0 && player->formIndex < PlayerForm::Count)
    {
        ShowForm(player->formIndex);
    }
    if (shownForm == PlayerForm::Gas)
    {
        // The frame keeps the alpha it had; the rest stays as opaque as the pulse was.
        for (Part part : {GasIcon, GasKey, Gauge})
        {
            SetMeshAlpha(objects[part], pulse);
        }
    }
    else
    {
        // Alpha is applied before the step, so the first frame after a change draws at full
        // opacity.
        SetAlphas(pulse);
        pulse -= std::min(ClampedFrameDelta(), kMaxFrameTime) * kFadePerSecond;
        pulse = std::max(pulse, kFadeFloor);
    }
    ShowGaugeCell(*player);
}

int ZelStateUI::GaugeCell(int gasMeter, int gasMeterMax, int frames, int variants)
{
    // With the 9 by 9 gauge, last is 80. A meter of 50 out of 100 gives 0.5 × 100 × 80 × 0.01 =
    // 40, a full meter gives 80, and an empty or negative one gives 0.
    const int last = frames * variants - 1;
    if (gasMeterMax <= 0 || last <= 0)
    {
        return 0;
    }
    const float ratio = static_cast<float>(gasMeter) / static_cast<float>(gasMeterMax);
    const float cell = ratio * 100.0f * static_cast<float>(last) * 0.01f;
    // A meter outside 0..max still shows a cell of the sheet; clamped before the conversion, which a
    // float beyond int's range would not survive.
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(last)));
}

void ZelStateUI::ShowForm(int form)
{
    // A new form starts opaque again, and the fade runs from here.
    pulse = 1.0f;
    for (Part part : {SolidIcon, LiquidIcon, GasIcon, SolidKey, LiquidKey, GasKey})
    {
        objects[part]->SetActive(false);
    }
    shownForm = form;
    // form is added to SolidIcon and SolidKey, so it picks by Part order: form 1 shows LiquidIcon
    // and LiquidKey.
    objects[SolidIcon + form]->SetActive(true);
    objects[SolidKey + form]->SetActive(true);
}

void ZelStateUI::SetAlphas(float alpha)
{
    SetMeshAlpha(objects[SolidIcon + shownForm], alpha);
    SetMeshAlpha(objects[SolidKey + shownForm], alpha);
    SetMeshAlpha(objects[GaugeFrame], alpha);
    SetMeshAlpha(objects[Gauge], alpha);
}

void ZelStateUI::ShowGaugeCell(const ZelPlayer& player)
{
    SpriteAnim* anim = objects[Gauge]->GetComponent<SpriteAnim>();
    const VariantInfo* info = anim != nullptr ? anim->CurrentInfo() : nullptr;
    // A missing or empty current row leaves the gauge as it is, and also keeps the division and
    // modulo below from using zero.
    if (info == nullptr || info->frames <= 0)
    {
        return;
    }
    const int frames = info->frames;
    const int cell = GaugeCell(player.gasMeter, player.gasMeterMax, frames, anim->variantsPerAnimation);
    // The row is cell / frames, capped at the last variant, and frames run backwards inside a row.
    // Cell 40 of 9-frame rows gives variant 4 and frame 8 − 4 = 4; cell 0 gives variant 0 and
    // frame 8.
    anim->currentVariant = std::min(cell / frames, anim->variants - 1);
    anim->currentFrame = frames - 1 - cell % frames;
    anim->UpdateUV();
    // The new UVs reach GL only with an upload.
    objects[Gauge]->GetComponent<Mesh>()->uploaded = false;
}
