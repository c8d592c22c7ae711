#include "compute/step_results.h"

#include <cmath>
#include <optional>
#include <vector>

#include "base/binary_file.h"
#include "compute/result_files.h"
#include "mechanics/mechanics.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/units.h"

namespace {

/// The record of the storage as stored; empty when the channel is not open.
std::vector<float> Read_Stored(int set, int channel, int storage) {
    Binary_File* file = Open_Channel(set, channel);
    int count = results.Result_Files[set][static_cast<std::size_t>(channel)].Values_Per_Record;
    std::vector<float> values(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!file || values.empty()) return {};
    file->Seek(static_cast<std::int64_t>(storage - 1) * 4 * count);
    file->Read_Singles(values);
    return values;
}

double Displayed(int category, double stored) { return To_Display(category, stored); }

/// The record in display units, each value rounded to a Single again.
std::vector<float> Read_Record(int set, int channel, int storage, int category) {
    std::vector<float> values = Read_Stored(set, channel, storage);
    for (float& v : values) v = static_cast<float>(Displayed(category, v));
    return values;
}

/// The extremes of the step: the first value sets both.
class Shown_Range {
public:
    void Take(double v) {
        if (!seen_) {
            results.Shown_Max = results.Shown_Min = v;
            seen_ = true;
            return;
        }
        if (v > results.Shown_Max) results.Shown_Max = v;
        if (v < results.Shown_Min) results.Shown_Min = v;
    }

private:
    bool seen_ = false;
};

void Ensure_Size(List<float>& list, std::size_t count) {
    if (list.Count() < static_cast<int>(count)) list.Resize(static_cast<int>(count));
}

void Ensure_Size(List<Corner_Block>& list) {
    if (list.Count() < project.Num_Elements) list.Resize(project.Num_Elements);
}

void Read_Nodal(int set, int channel, int storage, int category) {
    std::vector<float> v = Read_Record(set, channel, storage, category);
    if (v.empty()) return results.Nodal_Values.Clear();
    Ensure_Size(results.Nodal_Values, v.size());
    Shown_Range range;
    int quantity = results.Result_Quantity;
    double longest = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        results.Nodal_Values[static_cast<int>(i) + 1] = v[i];
        if (channel != 9) {
            range.Take(v[i]);
        } else if ((quantity == 11 && i % 2 == 0) || (quantity == 12 && i % 2 == 1)) {
            range.Take(v[i]);
        } else if (quantity == 20 && i % 2 == 1) {
            longest = std::max(longest, std::hypot(static_cast<double>(v[i - 1]), static_cast<double>(v[i])));
        }
    }
    if (channel == 9 && quantity == 20 && !v.empty()) {
        results.Shown_Max = longest;
        results.Shown_Min = 0;
    }
}

void Read_Scalar_Corners(int set, int channel, int storage, int category, List<Corner_Block>& into, bool shown) {
    std::vector<float> v = Read_Record(set, channel, storage, category);
    if (v.empty()) return into.Clear();
    Ensure_Size(into);
    Shown_Range range;
    std::size_t i = 0;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k, ++i) {
            into[e](1, k) = v[i];
            if (shown) range.Take(v[i]);
        }
}

/// The value of a Gauss point's stresses that the quantity shows, if any.
std::optional<double> Shown_Stress(int quantity, float sxx, float syy, float sxy, float szz) {
    switch (quantity) {
        case 13: return Principal_Stress_Max(sxx, syy, sxy);
        case 14: return Principal_Stress_Min(sxx, syy, sxy);
        case 15:
        case 19: return szz;
        case 16: return sxx;
        case 17: return syy;
        case 18: return sxy;
        default: return std::nullopt;
    }
}

void Read_Stresses(int set, int storage) {
    std::vector<float> v = Read_Record(set, 10, storage, 12);
    if (v.empty()) return results.Corner_Values.Clear();
    Ensure_Size(results.Corner_Values);
    Shown_Range range;
    std::size_t i = 0;
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k, i += 4) {
            for (int c = 1; c <= 4; ++c) results.Corner_Values[e](c, k) = v[i + static_cast<std::size_t>(c) - 1];
            if (auto s = Shown_Stress(results.Result_Quantity, v[i], v[i + 1], v[i + 2], v[i + 3])) range.Take(*s);
        }
}

// The interface and bar records hold Doubles: their values are converted
// without a second rounding.

void Read_Interfaces(int set, int storage) {
    std::vector<float> v = Read_Stored(set, 14, storage);
    if (run.Interface_States.Count() < project.Num_Interfaces) run.Interface_States.Resize(project.Num_Interfaces);
    Shown_Range range;
    int quantity = results.Result_Quantity;
    std::size_t i = 0;
    for (int j = 1; j <= project.Num_Interfaces && i + 4 <= v.size(); ++j, i += 4) {
        double x[4];
        for (int n = 0; n < 4; ++n) x[n] = Displayed(12, v[i + static_cast<std::size_t>(n)]);
        Interface_State& f = run.Interface_States[j];
        f.Normal_Stress[1] = x[0];
        f.Normal_Stress[2] = x[1];
        f.Shear_Stress[1] = x[2];
        f.Shear_Stress[2] = x[3];
        if (quantity == 30) range.Take(x[0]), range.Take(x[1]);
        if (quantity == 31) range.Take(x[2]), range.Take(x[3]);
    }
}

void Read_Rebars(int set, int storage) {
    std::vector<float> v = Read_Stored(set, 15, storage);
    if (run.Rebar_States.Count() < project.Num_Rebars) run.Rebar_States.Resize(project.Num_Rebars);
    static constexpr int category[] = {12, 12, 12, 1, 1};  // stress, bond stresses, slips
    Shown_Range range;
    int quantity = results.Result_Quantity;
    std::size_t i = 0;
    for (int b = 1; b <= project.Num_Rebars && i + 5 <= v.size(); ++b, i += 5) {
        double x[5];
        for (int n = 0; n < 5; ++n) x[n] = Displayed(category[n], v[i + static_cast<std::size_t>(n)]);
        Rebar_State& r = run.Rebar_States[b];
        r.Axial_Stress = x[0];
        r.Segment[1].Bond_Stress = x[1];
        r.Segment[2].Bond_Stress = x[2];
        r.Segment[1].Slip = x[3];
        r.Segment[2].Slip = x[4];
        if (quantity == 32) range.Take(x[0]);
        if (quantity == 33) range.Take(x[1]), range.Take(x[2]);
        if (quantity == 34) range.Take(x[3]), range.Take(x[4]);
    }
}

}  // namespace

void Read_Step_Results(int channel, int storage, int set) {
    // A step without values (a channel not stored, a set without supports)
    // shows nothing: neither the values nor the extremes of what was read before.
    results.Shown_Max = results.Shown_Min = 0;
    switch (channel) {
        case 2: Read_Nodal(set, 2, storage, 3); break;
        case 3: Read_Nodal(set, 3, storage, 0); break;
        case 4:
        case 5:
        case 16: Read_Scalar_Corners(set, channel, storage, 0, results.Corner_Values, true); break;
        case 6: Read_Scalar_Corners(set, channel, storage, 10, results.Corner_Values, true); break;
        case 7:
        case 8: Read_Scalar_Corners(set, channel, storage, 12, results.Corner_Values, true); break;
        case 9: Read_Nodal(set, 9, storage, 1); break;
        case 10: Read_Stresses(set, storage); break;
        case 11: Read_Nodal(set, 11, storage, 9); break;
        case 13: Read_Scalar_Corners(set, channel, storage, 1, results.Corner_Values, true); break;
        case 14: Read_Interfaces(set, storage); break;
        case 15: Read_Rebars(set, storage); break;
        default: break;
    }
    if (project.Mech_Included) Read_Scalar_Corners(set, 7, storage, 12, results.Corner_Ft, false);
}
