#include "compute/extremes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/parallel.h"
#include "mechanics/mechanics.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/time_function.h"

namespace {

}  // namespace

void Gauss_Ranges::Take(const Thermal_State& thermal, const Gauss_State& element, bool mech) {
    for (std::size_t k = 1; k <= 4; ++k) Take(thermal.Point[k], element.Point[k], mech);
}

namespace {

/// Every Gauss point's quantities in one pass, elements in parallel.
Gauss_Ranges Gauss_Point_Ranges(bool mech) {
    return Parallel_Reduce<Gauss_Ranges>(
        1, project.Num_Elements,
        [mech](Gauss_Ranges& r, int e) {
            r.Take(run.Thermal_States[e], run.Gauss_States[e], mech);
        },
        [](Gauss_Ranges& earlier, const Gauss_Ranges& later) { earlier.Take(later); });
}

class Extremes_Update {
public:
    Extremes_Update(int step, double time, int storage, const Gauss_Ranges& points)
        : step_(step), time_(time), storage_(storage), gauss_(points) {}

    void Run() {
        if (step_ == 1) Clear_All();
        Thermal();
        if (project.Num_Circuits > 0) Circuit();
        Strengths();
        if (project.Mech_Included) Mechanical();
        for (int k = 1; k < Num_Quantity_Slots; ++k) {
            results.Scale_Max[k] = results.Extreme_Max[k];
            results.Scale_Min[k] = results.Extreme_Min[k];
        }
        // The extremes are those of the steps; the scales of humidity and
        // moisture content still reach 0 (and 1), as they always have.
        results.Scale_Min[4] = std::min(results.Scale_Min[4], 0.0);
        results.Scale_Max[4] = std::max(results.Scale_Max[4], 1.0);
        results.Scale_Min[5] = std::min(results.Scale_Min[5], 0.0);
    }

private:
    // A variant starts from nothing: slots it does not cover, and slots of an
    // empty set, hold 0 with storage 1 rather than another run's values.
    void Clear_All() {
        for (int k = 0; k < Num_Quantity_Slots; ++k) {
            results.Extreme_Min[k] = results.Extreme_Max[k] = 0;
            results.Extreme_Min_Storage[k] = results.Extreme_Max_Storage[k] = 1;
        }
    }

    void Diagnose(int slot, double lo, double hi) {
        List<double>& min = results.Diag_Min[slot];
        List<double>& max = results.Diag_Max[slot];
        if (min.Valid(step_)) min[step_] = lo;
        if (max.Valid(step_)) max[step_] = hi;
    }

    void Standard(int slot, const Range& r, bool diagnostics) {
        if (!r.Any()) return;
        if (diagnostics) Diagnose(slot, r.Lo(), r.Hi());
        if (step_ == 1) {
            results.Extreme_Min[slot] = r.Lo();
            results.Extreme_Max[slot] = r.Hi();
            results.Extreme_Min_Storage[slot] = results.Extreme_Max_Storage[slot] = 1;
            return;
        }
        if (r.Lo() < results.Extreme_Min[slot]) {
            results.Extreme_Min[slot] = r.Lo();
            results.Extreme_Min_Storage[slot] = storage_;
        }
        if (r.Hi() > results.Extreme_Max[slot]) {
            results.Extreme_Max[slot] = r.Hi();
            results.Extreme_Max_Storage[slot] = storage_;
        }
    }

    template <class Value_Of>
    Range Over_Nodes(Value_Of value_of) const {
        Range r;
        for (int i = 1; i <= project.Num_Nodes; ++i) r.Take(value_of(run.Node_Equation[i]));
        return r;
    }

    void Thermal() {
        Standard(1, Over_Nodes([](int q) { return run.Temperatures[q]; }), true);
        Standard(2, gauss_.Maturity, true);
        Standard(40, gauss_.Hydration_Degree, true);
        Standard(3, gauss_.C_Maturity, true);
        Standard(4, Over_Nodes([](int q) { return run.Moisture[q]; }), true);
        Standard(5, gauss_.Moisture_Content, true);
    }

    void Circuit() {
        int c = std::clamp(run.Diag_Circuit, 1, project.Num_Circuits);
        const Circuit_Record& circuit = project.Circuits[c];
        const Circuit_State& state = run.Circuit_States[c];
        double inlet = state.Water_Temp_Old[1], outlet = state.Water_Temp_Old[circuit.Num_Pipes + 2];
        Diagnose(6, inlet, outlet);
        Widen(6, std::min(inlet, outlet), std::max(inlet, outlet));

        double q = Time_Function_Value(project.Flow_Functions[circuit.Flow_Function], time_);
        Diagnose(7, q, q);
        results.Extreme_Min[7] = 0;
        results.Extreme_Max[7] = step_ == 1 ? q : std::max(results.Extreme_Max[7], q);

        double p = (outlet - inlet) * q * circuit.Capacity / 3600;
        Diagnose(8, p, p);
        Widen(8, p, p);
        if (std::abs(results.Extreme_Max[8] - results.Extreme_Min[8]) < 0.004)
            results.Extreme_Max[8] = results.Extreme_Min[8] + 0.1;
    }

    /// Extremes without storage numbers.
    void Widen(int slot, double lo, double hi) {
        if (step_ == 1) {
            results.Extreme_Min[slot] = lo;
            results.Extreme_Max[slot] = hi;
        } else {
            results.Extreme_Min[slot] = std::min(results.Extreme_Min[slot], lo);
            results.Extreme_Max[slot] = std::max(results.Extreme_Max[slot], hi);
        }
    }

    void Strengths() {
        Standard(9, gauss_.Tensile_Strength, true);
        Standard(10, gauss_.Compressive_Strength, true);
        if (step_ == 1) results.Extreme_Min[9] = results.Extreme_Min[10] = 0;
    }

    void Mechanical() {
        // The FE nodes only: the extra nodes of joints and bars are not shown.
        int nodes = project.Num_Nodes;
        auto u = [](int d) { return run.Displacements[run.Mech_Dof_Map[d]]; };
        Range ux, uy, length;
        for (int i = 1; i <= nodes; ++i) {
            ux.Take(u(2 * i - 1));
            uy.Take(u(2 * i));
            length.Take(std::hypot(u(2 * i - 1), u(2 * i)));
        }
        Standard(11, ux, true);
        Standard(12, uy, true);
        Deformations(length);
        Stresses();
        Range reactions;
        for (int s = 1; s <= project.Num_Mesh_Supports; ++s) reactions.Take(run.Support_Values[s][0]);
        Standard(21, reactions, false);
        Standard(22, gauss_.Crack_Opening, false);
        Range normal, shear;
        for (int j = 1; j <= project.Num_Interfaces; ++j)
            for (int p = 1; p <= 2; ++p) {
                normal.Take(run.Interface_States[j].Normal_Stress[p]);
                shear.Take(run.Interface_States[j].Shear_Stress[p]);
            }
        Standard(23, normal, false);
        Standard(24, shear, false);
        Range axial, bond, slip;
        for (int b = 1; b <= project.Num_Rebars; ++b) {
            const Rebar_State& r = run.Rebar_States[b];
            axial.Take(r.Axial_Stress);
            for (int end = 1; end <= 2; ++end) {
                bond.Take(r.Segment[end].Bond_Stress);
                slip.Take(r.Segment[end].Slip);
            }
        }
        Standard(25, axial, false);
        Standard(26, bond, false);
        Standard(27, slip, false);
    }

    void Deformations(const Range& length) {
        if (!length.Any()) return;
        if (step_ == 1) {
            results.Extreme_Min[20] = 0;
            results.Extreme_Max[20] = length.Hi();
            results.Extreme_Min_Storage[20] = results.Extreme_Max_Storage[20] = 1;
        } else if (length.Hi() > results.Extreme_Max[20]) {
            results.Extreme_Max[20] = length.Hi();
            results.Extreme_Max_Storage[20] = storage_;
        }
    }

    /// Slots 13 to 19 from the committed total stress, in single precision.
    void Stresses() {
        Range ratio = gauss_.Stress[19];
        if (!ratio.Any()) ratio.Take(0);
        for (int k = 13; k <= 18; ++k) Standard(k, gauss_.Stress[static_cast<std::size_t>(k)], true);
        Standard(19, ratio, true);
    }

    int step_;
    double time_;
    int storage_;
    Gauss_Ranges gauss_;
};

}  // namespace

void Update_Extremes(int step, double time, int storage) {
    Update_Extremes(step, time, storage, Gauss_Point_Ranges(project.Mech_Included));
}

void Update_Extremes(int step, double time, int storage, const Gauss_Ranges& points) {
    Extremes_Update(step, time, storage, points).Run();
}
