#pragma once
// The extremes of every result quantity: per step over the mesh for the run
// window's curves, and over the run with the storage at which they occurred.
// Slots are the quantity codes, codes 30 to 34 kept at slots 23 to 27.

#include <algorithm>
#include <array>
#include <cmath>

#include "mechanics/principal_stress.h"
#include "model/run_state.h"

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

/// The ranges of the Gauss-point quantities; the stresses and crack openings
/// only with mechanics.
struct Gauss_Ranges {
    Range Maturity, Hydration_Degree, C_Maturity, Moisture_Content, Tensile_Strength, Compressive_Strength;
    Range Crack_Opening;
    std::array<Range, 20> Stress;  // slots 13 to 19

    void Take(const Thermal_Point_State& p, const Gauss_Point_State& g, bool mech) {
        Maturity.Take(p.Maturity);
        Hydration_Degree.Take(p.Hydration_Degree);
        C_Maturity.Take(p.C_Maturity);
        Moisture_Content.Take(p.Moisture_Content);
        Tensile_Strength.Take(p.Tensile_Strength);
        Compressive_Strength.Take(p.Compressive_Strength);
        if (!mech) return;
        Crack_Opening.Take(g.Crack_Model_Active ? g.Crack_Opening : 0.0);
        // The committed total stress, in single precision.
        const Stress_Vector& s = g.Stress_Old[0];
        float sxx = static_cast<float>(s[1]), syy = static_cast<float>(s[2]);
        float sxy = static_cast<float>(s[3]), szz = static_cast<float>(s[4]);
        Stress[13].Take(Principal_Stress_Max(sxx, syy, sxy));
        Stress[14].Take(Principal_Stress_Min(sxx, syy, sxy));
        Stress[15].Take(szz);
        Stress[16].Take(sxx);
        Stress[17].Take(syy);
        Stress[18].Take(sxy);
        // Points without tensile strength carry no ratio.
        float ft = static_cast<float>(p.Tensile_Strength);
        if (ft > 0) Stress[19].Take(std::max(szz, 0.0f) / ft);
    }

    void Take(const Gauss_Ranges& later) {
        Maturity.Take(later.Maturity);
        Hydration_Degree.Take(later.Hydration_Degree);
        C_Maturity.Take(later.C_Maturity);
        Moisture_Content.Take(later.Moisture_Content);
        Tensile_Strength.Take(later.Tensile_Strength);
        Compressive_Strength.Take(later.Compressive_Strength);
        Crack_Opening.Take(later.Crack_Opening);
        for (int k = 13; k <= 19; ++k) Stress[static_cast<std::size_t>(k)].Take(later.Stress[static_cast<std::size_t>(k)]);
    }
    /// The element's four points, in order.
    void Take(const Thermal_State& thermal, const Gauss_State& element, bool mech);
};

/// After the initial state (step 1, time 0, storage 1) and after every
/// committed step: step is the diagnostic index, storage the number of
/// storages made so far, this step's included. Sets the scales to the extremes.
void Update_Extremes(int step, double time, int storage);
/// The same, with the Gauss points' ranges that the commit's pass gathered.
void Update_Extremes(int step, double time, int storage, const Gauss_Ranges& points);
