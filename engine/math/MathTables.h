#pragma once
#include "engine/math/Vec3.h"
#include <map>

namespace KestrelEngine
{
// Float constants the engine converts angles with (0x42652EE0 and 0x3C8EFA35).
inline constexpr float kRadiansToDegrees = 57.295776f;
inline constexpr float kDegreesToRadians = 0.017453292f;

// Sine and cosine of every whole degree from -360 to 360, six significant digits.
const std::map<int, float>& SineTable();
const std::map<int, float>& CosineTable();
extern const std::map<int, float>& sineTable;
extern const std::map<int, float>& cosineTable;

// Whole degrees of an angle in radians, truncated toward zero and brought into -360..360. A
// non-finite angle counts as 0.
int QuantiseDegrees(float radians);

float LookupSin(float radians);
float LookupCos(float radians);

// A unit vector in the xy plane from two draws of Platform::Random15.
Vec3 RandomDirectionXY();
} // namespace KestrelEngine
