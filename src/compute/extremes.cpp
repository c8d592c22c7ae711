#include "compute/extremes.h"

#include <algorithm>
#include <cassert>
#include <array>
#include <cmath>
#include <vector>

#include "base/parallel.h"
#include "compute/result_quantities.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/time_function.h"

namespace {

/// The one stored channel with more than one value per Gauss point.
constexpr int Stress_Channel = 10;

/// A Gauss point's committed total stress as its channel holds it, in single
/// precision. Named values: as a loop over the components, GCC 12's -O3
/// vectoriser drops the rounding.
Place_Values Committed_Stress_Values(const Const_Point_Record& g) {
    const Point_Vector& s = g.Stress(0).Old;
    float sxx = static_cast<float>(s[1]), syy = static_cast<float>(s[2]);
    float sxy = static_cast<float>(s[3]), szz = static_cast<float>(s[4]);
    return {0, sxx, syy, sxy, szz, 0};
}

/// The thermal field a channel of one value per point stores; null for the others.
double Thermal_Point_State::*Thermal_Field(int channel) {
    switch (channel) {
        case 4: return &Thermal_Point_State::Maturity;
        case 5: return &Thermal_Point_State::C_Maturity;
        case 6: return &Thermal_Point_State::Moisture_Content;
        case 7: return &Thermal_Point_State::Tensile_Strength;
        case 8: return &Thermal_Point_State::Compressive_Strength;
        case 16: return &Thermal_Point_State::Hydration_Degree;
        default: return nullptr;
    }
}

/// A Gauss point's committed value that a channel of one value per point stores.
double Gauss_Value(const Thermal_Point_State& p, const Const_Point_Record* g, int channel) {
    if (channel == 13) return g ? g->Crack_Opening() : 0.0;
    double Thermal_Point_State::*field = Thermal_Field(channel);
    return field ? p.*field : 0;
}

using Rows = std::vector<const Result_Quantity_Row*>;

/// The rows whose values stand at places of one kind; those of mechanical
/// channels only with mechanics.
Rows Rows_At(Value_Place place, bool mech) {
    Rows rows;
    for (const Result_Quantity_Row& row : Quantity_Rows()) {
        const Channel_Row* channel = Channel_Of(row.Source.Channel);
        if (channel && channel->Place == place && (mech || !channel->Mechanical)) rows.push_back(&row);
    }
    return rows;
}

constexpr std::size_t Most_Rows = 32;

/// A row's values at one place into its range: both ends of an item; a ratio
/// to ft only where there is a tensile strength.
void Take_Row(Range& range, const Result_Quantity_Row& row, const Place_Values& place, double ft = 0) {
    if (row.Ratio_To_Ft) {
        float strength = static_cast<float>(ft);
        if (strength > 0) range.Take(Ratio_To_Ft(static_cast<float>(Source_Value(row.Source, place)), strength));
        return;
    }
    range.Take(Source_Value(row.Source, place, 1));
    if (row.Source.Ends == 2) range.Take(Source_Value(row.Source, place, 2));
}

/// The ranges of a set of rows over the places taken, one each in the rows' order.
struct Row_Ranges {
    std::array<Range, Most_Rows> Of;
};

/// The rows at the Gauss points, with and without mechanics.
const Rows& Gauss_Rows(bool mech) {
    static const Rows with = Rows_At(Value_Place::Corners, true), without = Rows_At(Value_Place::Corners, false);
    assert(with.size() <= Most_Gauss_Quantities);
    return mech ? with : without;
}

/// The ranges over places counted 1 to count, the values of place i in a
/// channel from values_of(i, channel).
template <class Values_Of>
Row_Ranges Place_Ranges(const Rows& rows, int count, Values_Of values_of) {
    assert(rows.size() <= Most_Rows);
    Row_Ranges ranges;
    for (int i = 1; i <= count; ++i)
        for (std::size_t r = 0; r < rows.size(); ++r)
            Take_Row(ranges.Of[r], *rows[r], values_of(i, rows[r]->Source.Channel));
    return ranges;
}

class Extremes_Update {
public:
    Extremes_Update(const Project_State& project, int step, double time, int storage, const Gauss_Ranges& points)
        : project_(project), step_(step), time_(time), storage_(storage), gauss_(points) {}

    void Run() {
        if (step_ == 1) Clear_All();
        bool mech = project_.Mech_Included;
        Take(Value_Place::Corners, mech, [this](const Rows&) {
            Row_Ranges ranges;
            std::copy(gauss_.Of.begin(), gauss_.Of.end(), ranges.Of.begin());
            return ranges;
        });
        Take(Value_Place::Nodes, mech, [this](const Rows& rows) {
            return Place_Ranges(rows, project_.Num_Nodes, [](int i, int channel) {
                Place_Values v{};
                int q = run.Node_Equation[i];
                v[1] = channel == 2 ? run.Temperatures[q] : run.Moisture[q];
                return v;
            });
        });
        if (project_.Num_Circuits > 0) Circuit();
        if (mech) Mechanical();
        for (int k = 1; k < Num_Quantity_Slots; ++k) {
            results.Scale_Max[k] = results.Extreme_Max[k];
            results.Scale_Min[k] = results.Extreme_Min[k];
        }
        // The extremes are those of the steps; the scales of humidity and
        // moisture content still reach 0 (and 1), as they always have.
        for (const Result_Quantity_Row& row : Quantity_Rows()) {
            std::size_t slot = static_cast<std::size_t>(row.Slot);
            if (row.Scale_From_Zero) results.Scale_Min[slot] = std::min(results.Scale_Min[slot], 0.0);
            if (row.Scale_To_One) results.Scale_Max[slot] = std::max(results.Scale_Max[slot], 1.0);
        }
    }

private:
    /// The extremes of the rows at places of one kind, from ranges(rows).
    template <class Ranges_Of>
    void Take(Value_Place place, bool mech, Ranges_Of ranges_of) {
        Rows rows = Rows_At(place, mech);
        if (rows.empty()) return;
        Row_Ranges ranges = ranges_of(rows);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Range range = ranges.Of[r];
            // A mesh without a point of tensile strength has its ratio at 0.
            if (rows[r]->Ratio_To_Ft && !range.Any()) range.Take(0);
            Standard(*rows[r], range);
        }
    }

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

    void Standard(const Result_Quantity_Row& row, const Range& r) {
        if (!r.Any()) return;
        int slot = row.Slot;
        if (row.Run_Curve) Diagnose(slot, r.Lo(), r.Hi());
        double lo = row.Start == Range_Start::From_Zero ? 0 : r.Lo();
        if (step_ == 1) {
            results.Extreme_Min[slot] = row.Start == Range_Start::Lowest ? lo : 0;
            results.Extreme_Max[slot] = r.Hi();
            results.Extreme_Min_Storage[slot] = results.Extreme_Max_Storage[slot] = 1;
            return;
        }
        if (lo < results.Extreme_Min[slot]) {
            results.Extreme_Min[slot] = lo;
            results.Extreme_Min_Storage[slot] = storage_;
        }
        if (r.Hi() > results.Extreme_Max[slot]) {
            results.Extreme_Max[slot] = r.Hi();
            results.Extreme_Max_Storage[slot] = storage_;
        }
    }

    void Circuit() {
        int c = std::clamp(run.Diag_Circuit, 1, project_.Num_Circuits);
        const Circuit_Record& circuit = project_.Circuits[c];
        const Circuit_State& state = run.Circuit_States[c];
        double inlet = state.Water_Temp_Old[1], outlet = state.Water_Temp_Old[circuit.Num_Pipes + 2];
        Diagnose(6, inlet, outlet);
        Widen(6, std::min(inlet, outlet), std::max(inlet, outlet));

        double q = Time_Function_Value(project_.Flow_Functions[circuit.Flow_Function], time_);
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

    void Mechanical() {
        // The FE nodes only; a step's legend also counts the extra nodes of joints and bars.
        Take(Value_Place::Node_Dofs, true, [this](const Rows& rows) {
            return Place_Ranges(rows, project_.Num_Nodes, [](int i, int) {
                Place_Values v{};
                v[1] = run.Displacements[run.Mech_Dof_Map[2 * i - 1]];
                v[2] = run.Displacements[run.Mech_Dof_Map[2 * i]];
                return v;
            });
        });
        Take(Value_Place::Supports, true, [this](const Rows& rows) {
            return Place_Ranges(rows, project_.Num_Mesh_Supports, [](int s, int) {
                Place_Values v{};
                v[1] = run.Support_Values[s][0];
                return v;
            });
        });
        Take(Value_Place::Interfaces, true, [this](const Rows& rows) {
            return Place_Ranges(rows, project_.Num_Interfaces,
                                [](int j, int) { return Item_Values(run.Interface_States[j], 4); });
        });
        Take(Value_Place::Rebars, true, [this](const Rows& rows) {
            return Place_Ranges(rows, project_.Num_Rebars,
                                [](int b, int) { return Item_Values(run.Rebar_States[b], 5); });
        });
    }

    template <class State>
    static Place_Values Item_Values(const State& state, int count) {
        Place_Values v{};
        for (int c = 1; c <= count; ++c) v[static_cast<std::size_t>(c)] = Item_Component(state, c);
        return v;
    }

    const Project_State& project_;
    int step_;
    double time_;
    int storage_;
    const Gauss_Ranges& gauss_;
};

/// Every Gauss point's quantities in one pass, elements in parallel.
Gauss_Ranges Gauss_Point_Ranges(const Project_State& project, bool mech) {
    return Parallel_Reduce<Gauss_Ranges>(
        1, project.Num_Elements,
        [mech](Gauss_Ranges& r, int e) { r.Take(e, mech); },
        [](Gauss_Ranges& earlier, const Gauss_Ranges& later) { earlier.Take(later); });
}

}  // namespace

void Gauss_Ranges::Take(const Thermal_Point_State& p, const Const_Point_Record* g) {
    const Rows& rows = Gauss_Rows(g != nullptr);
    Place_Values stress = g ? Committed_Stress_Values(*g) : Place_Values{}, one{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Result_Quantity_Row& row = *rows[r];
        int channel = row.Source.Channel;
        if (channel == Stress_Channel) {
            Take_Row(Of[r], row, stress, p.Tensile_Strength);
        } else if (!row.Source.Derived) {
            Of[r].Take(Gauss_Value(p, g, channel));  // the value itself
        } else {
            one[1] = Gauss_Value(p, g, channel);
            Take_Row(Of[r], row, one);
        }
    }
}

void Gauss_Ranges::Take(const Gauss_Ranges& later) {
    for (std::size_t r = 0; r < Of.size(); ++r) Of[r].Take(later.Of[r]);
}

void Gauss_Ranges::Take(int element, bool mech) {
    const Thermal_State& thermal = run.Thermal_States[element];
    if (mech) {
        for (int k = 1; k <= 4; ++k) {
            Const_Point_Record g = Committed_Point(element, k);
            Take(thermal.Point[static_cast<std::size_t>(k)], &g);
        }
        return;
    }
    // Without mechanics each row is a thermal value of the point or derived
    // from one: a row at a time over the four points takes them in the same
    // order, with the row's field looked up once.
    const Rows& rows = Gauss_Rows(false);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Result_Quantity_Row& row = *rows[r];
        int channel = row.Source.Channel;
        if (row.Source.Derived) {
            Place_Values one{};
            for (std::size_t k = 1; k <= 4; ++k) {
                one[1] = Gauss_Value(thermal.Point[k], nullptr, channel);
                Take_Row(Of[r], row, one);
            }
        } else if (double Thermal_Point_State::*field = Thermal_Field(channel)) {
            for (std::size_t k = 1; k <= 4; ++k) Of[r].Take(thermal.Point[k].*field);
        } else {
            for (std::size_t k = 1; k <= 4; ++k) Of[r].Take(0.0);
        }
    }
}

void Update_Extremes(const Project_State& project, int step, double time, int storage) {
    Update_Extremes(project, step, time, storage, Gauss_Point_Ranges(project, project.Mech_Included));
}

void Update_Extremes(const Project_State& project, int step, double time, int storage, const Gauss_Ranges& points) {
    Extremes_Update(project, step, time, storage, points).Run();
}
