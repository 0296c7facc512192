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

// A generator of whole numbers 0..32767. The engine passes the platform's seedable one; math does not
// reach into the platform itself.
using RandomSource = int (*)();

// A unit vector in the xy plane from two draws of source.
Vec3 RandomDirectionXY(RandomSource source);
} // namespace KestrelEngine
