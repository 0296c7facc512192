#pragma once
#include "engine/core/IObject.h"
#include <array>

namespace KestrelEngine
{
class GameObject;
}
class ZelPlayer;

// The matter-state bar in the upper left corner: the current form's icon and key and the gas gauge. It
// fades after a change of form and stays opaque while the player is gas.
class ZelStateUI : public KestrelEngine::IObject
{
public:
    enum Part
    {
        SolidIcon = 0,
        LiquidIcon = 1,
        GasIcon = 2,
        SolidKey = 3,
        LiquidKey = 4,
        GasKey = 5,
        Gauge = 6,
        GaugeFrame = 7,
        PartCount = 8
    };
    // The gauge sheet is 9 x 9 cells, empty to full.
    static constexpr int kGaugeFrames = 9;
    static constexpr int kGaugeVariants = 9;

    // Builds the eight objects; the solid icon and key, the gauge and its frame start shown.
    void Build();
    // Per frame: the shown form, the fade and the gauge. Nothing in level 0.
    void Update(ZelPlayer* player);

    // The gauge cell (0 empty .. frames x variants - 1 full) of a meter; 0 when the maximum is not
    // positive.
    static int GaugeCell(int gasMeter, int gasMeterMax, int frames, int variants);

    float iconFrameTime = 0.125f;
    std::array<KestrelEngine::GameObject*, PartCount> objects{};
    int shownForm = 0;
    float pulse = 1.0f;

private:
    void ShowForm(int form);
    void SetAlphas(float alpha);
    void ShowGaugeCell(const ZelPlayer& player);
};
