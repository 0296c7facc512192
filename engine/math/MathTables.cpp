/*
 * Provides sine and cosine as lookup tables over whole degrees from -360 to 360, built once with
 * six significant digits, plus conversion of any radian angle to a table key. RandomDirectionXY
 * turns two values from a source into a normalised direction in the xy plane.
 */
#include "engine/math/MathTables.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace KestrelEngine
{
namespace
{
// Values are kept to six significant digits, as the tables have always been.
float SixDigits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtof(text, nullptr);
}

// The table holds 721 entries. Degrees listed in exactZeros overwrite the computed values, which
// are not exactly zero because the radians are rounded to float.
std::map<int, float> BuildTable(double (*function)(double), std::initializer_list<int> exactZeros)
{
    std::map<int, float> table;
    for (int degree = -360; degree <= 360; ++degree)
    {
        const float radians = static_cast<float>(degree) * kDegreesToRadians;
        table[degree] = SixDigits(function(static_cast<double>(radians)));
    }
    for (int degree : exactZeros)
    {
        table[degree] = 0.0f;
    }
    return table;
}

double Sine(double value)
{
    return std::sin(value);
}

double Cosine(double value)
{
    return std::cos(value);
}
} // namespace

const std::map<int, float>& SineTable()
{
    // Function-local statics are built on first call, so the tables are ready even when used
    // during another file's static initialisation.
    static const std::map<int, float> table = BuildTable(Sine, {-360, -180, 180, 360});
    return table;
}

const std::map<int, float>& CosineTable()
{
    // Cosine of 270 keeps its rounding residue; -270 does not.
    static const std::map<int, float> table = BuildTable(Cosine, {-90, 90, -270});
    return table;
}

// These references bind to the same tables as the functions do.
const std::map<int, float>& sineTable = SineTable();
const std::map<int, float>& cosineTable = CosineTable();

int QuantiseDegrees(float radians)
{
    float degrees = radians * kRadiansToDegrees;
    if (!std::isfinite(degrees))
    {
        return 0;
    }
    // Keep the truncation below in int range; below this size the remainder taken after truncating
    // gives the same degree.
    if (std::fabs(degrees) > 1.0e9f)
    {
        degrees = std::fmod(degrees, 360.0f);
    }
    // Truncation goes toward zero, so 725.7 degrees gives 725, and the step below turns that into
    // 5.
    int degree = static_cast<int>(degrees);
    if (degree < -360 || degree > 360)
    {
        // The remainder keeps the sign, so -400 becomes -40. Every path ends in -360 to 360, so
        // at() always finds the key.
        degree %= 360;
    }
    return degree;
}

float LookupSin(float radians)
{
    return SineTable().at(QuantiseDegrees(radians));
}

float LookupCos(float radians)
{
    return CosineTable().at(QuantiseDegrees(radians));
}

Vec3 RandomDirectionXY(RandomSource source)
{
    const int a = source();
    const int b = source();
    const float y = (static_cast<float>(a) / 163.835f - 100.0f) * 0.1f;
    const float x = (static_cast<float>(b) / 163.835f - 100.0f) * 0.1f;
    const Vec3 direction(x, y, 0.0f);
    return direction / direction.Length();
}
} // namespace KestrelEngine
