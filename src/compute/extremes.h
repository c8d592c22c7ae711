#pragma once
// The extremes of every result quantity: per step over the mesh for the run
// window's curves, and over the run with the storage at which they occurred.
// Each quantity stands at the slot of its row (compute/result_quantities.h).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "mechanics/point_record.h"
#include "model/run_state.h"

struct Project_State;

/// The smallest and largest value of a set at this step, as one pass over the
/// values in order finds them: a NaN taken first stands, later NaNs are passed
/// over, and of equal values the first stands. Parts taken in order merge
/// into what one pass over all of them gives.
class Range {
public:
    bool Any() const { return any_; }
    double Lo() const { return std::isnan(first_) ? first_ : lo_; }
    double Hi() const { return std::isnan(first_) ? first_ : hi_; }

    void Take(double v) {
        if (numbers_ && !std::isnan(v)) {  // the common case, in the same order as below
            lo_ = v < lo_ ? v : lo_;
            hi_ = v > hi_ ? v : hi_;
            return;
        }
        if (!any_) {
            any_ = true;
            first_ = v;
        }
        if (std::isnan(v)) return;
        if (!numbers_) {
            lo_ = hi_ = v;
            numbers_ = true;
            return;
        }
        if (v < lo_) lo_ = v;
        if (v > hi_) hi_ = v;
    }

    /// The values of a later part, as if taken one by one after these.
    void Take(const Range& later) {
        if (!later.any_) return;
        if (!any_) {
            *this = later;
            return;
        }
        if (!later.numbers_) return;
        if (!numbers_) {
            lo_ = later.lo_;
            hi_ = later.hi_;
            numbers_ = true;
            return;
        }
        if (later.lo_ < lo_) lo_ = later.lo_;
        if (later.hi_ > hi_) hi_ = later.hi_;
    }

private:
    bool any_ = false;
    bool numbers_ = false;  // lo_ and hi_ hold the numbers taken
    double first_ = 0;
    double lo_ = 0, hi_ = 0;
};

/// Most result quantities that stand at the Gauss points.
inline constexpr std::size_t Most_Gauss_Quantities = 24;

/// The ranges of the result quantities that stand at the Gauss points, one
/// each in the order of their rows; those of mechanical channels only with mechanics.
struct Gauss_Ranges {
    std::array<Range, Most_Gauss_Quantities> Of;

    /// g: the point's mechanical record, null without mechanics.
    void Take(const Thermal_Point_State& p, const Const_Point_Record* g);
    void Take(const Gauss_Ranges& later);
    /// The element's four points, in order.
    void Take(int element, bool mech);
};

/// After the initial state (step 1, time 0, storage 1) and after every
/// committed step: step is the diagnostic index, storage the number of
/// storages made so far, this step's included. Sets the scales to the extremes.
void Update_Extremes(const Project_State& project, int step, double time, int storage);
/// The same, with the Gauss points' ranges that the commit's pass gathered.
void Update_Extremes(const Project_State& project, int step, double time, int storage, const Gauss_Ranges& points);
