#pragma once
// Report units and the one rounding rule of the report engine.
//
// Report positions and sizes are floating-point pixels at 96 per inch. A
// millimetre is 3.77953 pixels exactly, not 96 / 25.4 (3.7795275...): the
// templates were laid out on that figure, and every page size, margin and
// band position computed from millimetres must come out the same on every
// machine, so nobody may "improve" the constant.
//
// frxRound turns a report value into a device or page pixel: nearest integer,
// halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). It is computed
// with truncation and exact comparisons, so the FPU's current rounding mode (which
// printer drivers and plug-ins have been known to change) never moves a pixel.


inline constexpr double fr1mm = 3.77953;      // pixels per millimetre
inline constexpr double fr1cm = 37.7953;      // pixels per centimetre
inline constexpr double fr01in = 9.6;         // pixels per tenth of an inch
inline constexpr double fr1in = 96.0;         // pixels per inch
inline constexpr double fr1CharX = 9.6;       // dot-matrix character cell width
inline constexpr double fr1CharY = 17.0;      // dot-matrix character cell height

// Nearest integer, halves to even. NaN gives 0; values beyond the int range
// saturate instead of overflowing. Inline: every memo drawn rounds a dozen
// positions and sizes through it.
inline int frxRound(double v)
{
    // Comparisons with NaN are false, so NaN falls through to the last test.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    if (!(v == v))
        return 0;
    // The integer part truncated and stepped down for negative fractions is
    // floor(v); it and the difference below are exact in this range.
    long long r = static_cast<long long>(v);
    if (static_cast<double>(r) > v)
        --r;
    const double diff = v - static_cast<double>(r);
    if (diff > 0.5 || (diff == 0.5 && (r & 1) != 0))
        ++r;
    return r > 2147483647 ? 2147483647 : static_cast<int>(r);
}
