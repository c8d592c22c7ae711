#pragma once
// Conversion of reals to integers: halves round to even, and a value that is
// not a number or does not fit is an error, never a silent wrap.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

struct Overflow_Error : std::range_error {
    using std::range_error::range_error;
};

/// The nearest whole number, halves to even.
inline double Round_Half_Even(double x) { return std::nearbyint(x); }

inline bool Is_Number(double x) { return std::isfinite(x); }

template <class Int>
Int Round_To(double x) {
    double r = std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        throw Overflow_Error("Overflow");
    return static_cast<Int>(r);
}

/// A 2-byte integer field, as the files store them.
inline std::int16_t Round_To_Short(double x) { return Round_To<std::int16_t>(x); }
/// A 4-byte integer field.
inline std::int32_t Round_To_Long(double x) { return Round_To<std::int32_t>(x); }
inline int Round_To_Int(double x) { return Round_To<std::int32_t>(x); }

/// Whether the ends of a range read apart: a quantity that stays put gathers
/// rounding errors of a few units in the last place of a single, which no
/// label or legend limit can tell apart.
inline bool Reads_Apart(double low, double high) {
    double larger = std::fmax(1.0, std::fmax(std::fabs(low), std::fabs(high)));
    return high - low > 1e-6 * larger;
}
