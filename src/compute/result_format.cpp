#include "compute/result_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "base/binary_file.h"
#include "base/parallel.h"
#include "compute/result_files.h"
#include "mechanics/mechanics.h"
#include "model/material.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/units.h"

namespace {

constexpr int Num_Header_Slots = 40;

/// One channel's record of this storage, written when complete.
class Record {
public:
    Record(int set, int channel) : set_(set), channel_(channel) { values_.reserve(Expected()); }
    /// A record of values already rounded to singles.
    Record(int set, int channel, std::vector<float> values) : set_(set), channel_(channel), values_(std::move(values)) {}
    void Add(double value) { values_.push_back(Single_Of(value)); }
    void Write() {
        Binary_File* file = Open_Channel(set_, channel_);
        if (!file) return;
        file->Write_Singles(values_);
        results.Result_Files[set_][static_cast<std::size_t>(channel_)].Records_Written += 1;
    }

private:
    std::size_t Expected() const {
        int n = results.Result_Files[set_][static_cast<std::size_t>(channel_)].Values_Per_Record;
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    int set_, channel_;
    std::vector<float> values_;
};

/// The Gauss-point quantities of the thermal channels, in the order a storage writes them.
struct Gauss_Channel {
    int Channel;
    double Thermal_Point_State::*Field;
};
constexpr Gauss_Channel Gauss_Channels[] = {
    {4, &Thermal_Point_State::Maturity},         {16, &Thermal_Point_State::Hydration_Degree},
    {5, &Thermal_Point_State::C_Maturity},       {6, &Thermal_Point_State::Moisture_Content},
    {7, &Thermal_Point_State::Tensile_Strength}, {8, &Thermal_Point_State::Compressive_Strength},
};

/// Every thermal Gauss-point channel from one pass over the points, which a
/// pass per channel would read from memory six times.
void Write_Gauss_Channels(const Project_State& project, int set) {
    constexpr std::size_t channels = std::size(Gauss_Channels);
    std::size_t points = 4 * static_cast<std::size_t>(std::max(0, project.Num_Elements));
    std::array<std::vector<float>, channels> values;
    for (auto& v : values) v.resize(points);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        const Thermal_State& state = run.Thermal_States[e];
        std::size_t at = 4 * static_cast<std::size_t>(e - 1);
        for (int k = 1; k <= 4; ++k)
            for (std::size_t c = 0; c < channels; ++c)
                values[c][at + static_cast<std::size_t>(k - 1)] = Single_Of(state.Point[k].*Gauss_Channels[c].Field);
    });
    for (std::size_t c = 0; c < channels; ++c) {
        Record record(set, Gauss_Channels[c].Channel, std::move(values[c]));
        record.Write();
    }
}

void Write_Mechanical_Channels(const Project_State& project, int set) {
    Record displacements(set, 9);
    for (int i = 1; i <= project.Num_Nodes + project.Num_Extra_Nodes; ++i) {
        displacements.Add(run.Displacements[run.Mech_Dof_Map[2 * i - 1]]);
        displacements.Add(run.Displacements[run.Mech_Dof_Map[2 * i]]);
    }
    displacements.Write();

    std::vector<Element_Points<Point_Vector>> stored = Reset_Results(project);
    std::size_t elements = static_cast<std::size_t>(std::max(0, project.Num_Elements));
    std::vector<float> stress_values(16 * elements), crack_values(4 * elements);
    Parallel_For(1, project.Num_Elements, [&](int e) {
        std::size_t at = 4 * static_cast<std::size_t>(e - 1);
        for (int k = 1; k <= 4; ++k, ++at) {
            const Point_Vector& s = stored[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
            for (std::size_t c = 1; c <= 4; ++c) stress_values[4 * at + c - 1] = Single_Of(s[c]);
            crack_values[at] = Single_Of(Committed_Point(e, k).Crack_Opening());
        }
    });
    Record stresses(set, 10, std::move(stress_values)), cracks(set, 13, std::move(crack_values));
    stresses.Write();
    cracks.Write();

    Record reactions(set, 11);
    for (int s = 1; s <= project.Num_Mesh_Supports; ++s) reactions.Add(run.Support_Values[s][0]);
    reactions.Write();

    if (Channel_In_Use(project, 14)) {
        Record joints(set, 14);
        for (int j = 1; j <= project.Num_Interfaces; ++j) {
            const Interface_State& f = run.Interface_States[j];
            for (double v : {f.Normal_Stress[1], f.Normal_Stress[2], f.Shear_Stress[1], f.Shear_Stress[2]})
                joints.Add(v);
        }
        joints.Write();
    }
    if (Channel_In_Use(project, 15)) {
        Record bars(set, 15);
        for (int b = 1; b <= project.Num_Rebars; ++b) {
            const Rebar_State& r = run.Rebar_States[b];
            for (double v : {r.Axial_Stress, r.Segment[1].Bond_Stress, r.Segment[2].Bond_Stress, r.Segment[1].Slip,
                             r.Segment[2].Slip})
                bars.Add(v);
        }
        bars.Write();
    }
}

/// The display unit category of each header slot; 0 keeps the value.
int Header_Category(int slot) {
    if (slot == 1) return 3;
    if (slot == 5) return 10;
    if (slot == 9 || slot == 10 || (slot >= 13 && slot <= 18) || (slot >= 23 && slot <= 26)) return 12;
    if (slot == 11 || slot == 12 || slot == 20 || slot == 22 || slot == 27) return 1;
    if (slot == 21) return 9;
    return 0;
}

}  // namespace

std::int64_t Header_Size(std::int64_t num_time_steps, std::int64_t num_storages, bool old_layout) {
    return 1448 + 8 * (num_time_steps + num_storages) - (old_layout ? 2 : 0);
}

void Write_Step_Results(const Project_State& project, int set) {
    for (int channel : {2, 3}) {
        Record record(set, channel);
        const List<double>& field = channel == 2 ? run.Temperatures : run.Moisture;
        for (int i = 1; i <= project.Num_Nodes; ++i) record.Add(field[run.Node_Equation[i]]);
        record.Write();
    }
    Write_Gauss_Channels(project, set);
    if (project.Mech_Included) Write_Mechanical_Channels(project, set);
}

namespace {

bool Storable(double x) { return std::abs(x) <= std::numeric_limits<float>::max(); }  // false for NaN too

bool Storable(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double x) { return Storable(x); });
}

struct Gauss_Quantity {
    const char* Name;
    double Thermal_Point_State::*Field;
};
constexpr Gauss_Quantity gauss_quantities[] = {
    {"maturities", &Thermal_Point_State::Maturity},
    {"C-maturities", &Thermal_Point_State::C_Maturity},
    {"degrees of hydration", &Thermal_Point_State::Hydration_Degree},
    {"moisture contents", &Thermal_Point_State::Moisture_Content},
    {"tensile strengths", &Thermal_Point_State::Tensile_Strength},
    {"compressive strengths", &Thermal_Point_State::Compressive_Strength},
};
constexpr int Num_Gauss_Quantities = sizeof gauss_quantities / sizeof gauss_quantities[0];
constexpr unsigned Stress_Bit = 1u << Num_Gauss_Quantities;

}  // namespace

unsigned Unstorable_Bits(int e, bool stresses) {
    unsigned bits = 0;
    for (int k = 1; k <= 4; ++k) {
        const Thermal_Point_State& t = run.Thermal_States[e].Point[k];
        for (int q = 0; q < Num_Gauss_Quantities; ++q)
            if (!Storable(t.*gauss_quantities[q].Field)) bits |= 1u << q;
        if (stresses) {
            Const_Point_Record p = Committed_Point(e, k);
            const Point_Vector& s = p.Stress(0).Old;
            if (!Storable({s[1], s[2], s[3], s[4], p.Crack_Opening()})) bits |= Stress_Bit;
        }
    }
    return bits;
}

namespace {

/// The bits of every element, in one pass over the points.
unsigned Unstorable_Gauss_Bits(const Project_State& project, bool stresses) {
    return Parallel_Reduce<unsigned>(
        1, project.Num_Elements, [stresses](unsigned& bits, int e) { bits |= Unstorable_Bits(e, stresses); },
        [](unsigned& earlier, unsigned later) { earlier |= later; });
}

template <class T, class Is_Storable>
bool Storable_Items(const List<T>& items, int count, Is_Storable storable) {
    for (int i = 1; i <= std::min(count, items.Count()); ++i)
        if (!storable(items[i])) return false;
    return true;
}

}  // namespace

std::string Unstorable_Quantity(const Project_State& project) {
    return Unstorable_Quantity(project, Unstorable_Gauss_Bits(project, project.Mech_Included));
}

namespace {

/// Every entry of both fields, in the equations' order: the nodes' order
/// reads them far apart.
bool Nodal_Fields_Storable() {
    auto t = run.Temperatures.All();
    auto h = run.Moisture.All();
    bool storable = true;
    for (double x : t) storable &= Storable(x);
    for (double x : h) storable &= Storable(x);
    return storable;
}

}  // namespace

std::string Unstorable_Quantity(const Project_State& project, unsigned gauss_bits) {
    // The first node that holds one names it.
    if (!Nodal_Fields_Storable())
        for (int i = 1; i <= project.Num_Nodes; ++i) {
            int q = run.Node_Equation[i];
            if (!Storable(run.Temperatures[q])) return "temperatures";
            if (!Storable(run.Moisture[q])) return "moisture potentials";
        }
    // A quantity earlier in the table is named first, wherever its point lies.
    unsigned bits = gauss_bits;
    for (int q = 0; q < Num_Gauss_Quantities; ++q)
        if (bits & (1u << q)) return gauss_quantities[q].Name;
    if (!project.Mech_Included) return {};
    if (bits & Stress_Bit) return "stresses";
    if (!Storable_Items(run.Support_Values, project.Num_Mesh_Supports,
                        [](const std::array<double, 2>& v) { return Storable({v[0], v[1]}); }))
        return "support reactions";
    if (!Storable_Items(run.Interface_States, project.Num_Interfaces, [](const Interface_State& f) {
            return Storable({f.Normal_Stress[1], f.Normal_Stress[2], f.Shear_Stress[1], f.Shear_Stress[2]});
        }))
        return "interface stresses";
    if (!Storable_Items(run.Rebar_States, project.Num_Rebars, [](const Rebar_State& r) {
            return Storable({r.Axial_Stress, r.Segment[1].Bond_Stress, r.Segment[2].Bond_Stress, r.Segment[1].Slip,
                             r.Segment[2].Slip});
        }))
        return "bar stresses and slips";
    return {};
}

void Clamp_Extreme_Steps() {
    for (int k = 1; k <= 30; ++k) {
        if (results.Extreme_Max_Storage[k] > results.Num_Storages) results.Extreme_Max_Storage[k] = results.Num_Storages;
        if (results.Extreme_Min_Storage[k] > results.Num_Storages) results.Extreme_Min_Storage[k] = results.Num_Storages;
    }
}

void Write_Results_Header(int set) {
    Binary_File* file = Open_Channel(set, Header_Channel);
    if (!file) return;
    file->Seek(0);
    file->Write_Long(run.Num_Time_Steps);
    for (int s = 1; s <= run.Num_Time_Steps; ++s) file->Write_Double(run.Step_Times[s]);
    file->Write_Long(results.Num_Storages);
    for (int n = 1; n <= results.Num_Storages; ++n) file->Write_Double(results.Storage_Times[n]);
    for (int k = 1; k <= Num_Header_Slots; ++k) {
        file->Write_Double(results.Extreme_Min[k]);
        file->Write_Double(results.Extreme_Max[k]);
        file->Write_Double(results.Scale_Min[k]);
        file->Write_Double(results.Scale_Max[k]);
        file->Write_Integer(static_cast<std::int16_t>(results.Extreme_Min_Storage[k]));
        file->Write_Integer(static_cast<std::int16_t>(results.Extreme_Max_Storage[k]));
    }
}

namespace {

std::string Count_Text(std::int64_t n, const char* what) { return std::to_string(n) + " " + what; }

/// Why the set that the header describes cannot be shown with this project's
/// mesh: every channel holds exactly its storages, each value a number. Empty
/// when it can.
std::string Set_Fault(const Project_State& project, int set) {
    const std::string& name = results.Result_File_Names[set];
    auto finite = [](const List<double>& times, int n) {
        for (int i = 1; i <= n; ++i)
            if (!std::isfinite(times[i])) return false;
        return true;
    };
    if (!finite(run.Step_Times, run.Num_Time_Steps) || !finite(results.Storage_Times, results.Num_Storages))
        return "Results (" + name + ") are damaged: their times are no numbers.";
    // A run stores only numbers, so its extremes and scales are numbers too:
    // the result panel would show "nan" and draw its legend from it.
    for (int k = 1; k <= Num_Header_Slots; ++k)
        for (const auto* values : {&results.Extreme_Min, &results.Extreme_Max, &results.Scale_Min, &results.Scale_Max})
            if (!std::isfinite((*values)[static_cast<std::size_t>(k)]))
                return "Results (" + name + ") are damaged: their extremes are no numbers.";
    const std::int64_t storages = results.Num_Storages;
    // A set of another mesh shows in the record lengths of its nodal and element channels.
    auto count_in_file = [&](int channel, int per_item) -> std::int64_t {
        Binary_File* file = Open_Channel(set, channel);
        std::int64_t bytes = file ? file->Size() : -1;
        std::int64_t record = 4 * per_item * storages;
        return file && record > 0 && bytes > 0 && bytes % record == 0 ? bytes / record : -1;
    };
    if (storages > 0) {
        std::int64_t nodes = count_in_file(2, 1), elements = count_in_file(4, 4);
        if ((nodes >= 0 && nodes != project.Num_Nodes) || (elements >= 0 && elements != project.Num_Elements))
            return "Results (" + name + ") belong to another mesh: " + Count_Text(nodes, "nodes") + " and " +
                   Count_Text(elements, "elements") + ", where this project has " +
                   Count_Text(project.Num_Nodes, "nodes") + " and " + Count_Text(project.Num_Elements, "elements") +
                   ".";
    }
    std::vector<float> values;
    bool scanned = results.Sets_Scanned.contains(set);
    for (int channel = 2; channel <= 16; ++channel) {
        Binary_File* file = Open_Channel(set, channel);
        if (!file) continue;
        const Result_File_Record& record = results.Result_Files[set][static_cast<std::size_t>(channel)];
        std::int64_t per_record = 4LL * record.Values_Per_Record;
        if (file->Size() != per_record * storages) {
            // Whole records of another length: another mesh's, or other supports, interfaces or bars.
            std::int64_t in_file = storages > 0 && file->Size() % (4 * storages) == 0 ? file->Size() / (4 * storages) : -1;
            if (in_file > 0)
                return "Results (" + name + ") do not fit this project: " + record.File_Name + " holds " +
                       std::to_string(in_file) + " values per storage, where this project has " +
                       std::to_string(record.Values_Per_Record) + ".";
            return "Results (" + name + ") are damaged: " + record.File_Name + " does not hold the " +
                   std::to_string(storages) + " storages of the header.";
        }
        // The files stay open as they were read: their values need reading once.
        if (scanned) continue;
        std::int64_t left = file->Size() / 4;
        file->Seek(0);
        while (left > 0) {
            values.resize(static_cast<std::size_t>(std::min<std::int64_t>(left, 1 << 16)));
            file->Read_Singles(values);
            left -= static_cast<std::int64_t>(values.size());
            for (float v : values)
                if (!std::isfinite(v))
                    return "Results (" + name + ") are damaged: " + record.File_Name + " holds values that are no numbers.";
        }
    }
    results.Sets_Scanned.insert(set);
    return {};
}

}  // namespace

const std::string& Result_Set_Refusal() { return results.Set_Refusal; }

bool Read_Results_Header(const Project_State& project, int set) {
    std::string& refusal = results.Set_Refusal;
    refusal.clear();
    Binary_File* file = Open_Channel(set, Header_Channel);
    if (!file) return false;
    try {
        bool old_layout = project.Project_Version < 108;
        std::int64_t size = file->Size();
        file->Seek(0);
        std::int64_t nt = old_layout ? file->Read_Integer() : file->Read_Long();
        // Counts from a damaged or foreign file must not size anything.
        if (nt < 0 || Header_Size(nt, 0, old_layout) > size) return false;
        run.Num_Time_Steps = static_cast<int>(nt);
        run.Step_Times.Reset(run.Num_Time_Steps);
        for (int s = 1; s <= run.Num_Time_Steps; ++s) run.Step_Times[s] = file->Read_Double();
        std::int64_t ns = file->Read_Long();
        if (ns < 0 || Header_Size(nt, ns, old_layout) > size) return false;
        results.Num_Storages = static_cast<int>(ns);
        results.Storage_Times.Reset(results.Num_Storages);
        for (int n = 1; n <= results.Num_Storages; ++n) results.Storage_Times[n] = file->Read_Double();
        for (int k = 1; k <= Num_Header_Slots; ++k) {
            results.Extreme_Min[k] = file->Read_Double();
            results.Extreme_Max[k] = file->Read_Double();
            results.Scale_Min[k] = file->Read_Double();
            results.Scale_Max[k] = file->Read_Double();
            results.Extreme_Min_Storage[k] = file->Read_Integer();
            results.Extreme_Max_Storage[k] = file->Read_Integer();
        }
        refusal = Set_Fault(project, set);
    } catch (const File_Error&) {
        return false;
    }
    if (!refusal.empty()) return false;
    for (int k = 1; k <= Num_Header_Slots; ++k)
        if (int category = Header_Category(k))
            for (auto* values : {&results.Extreme_Min, &results.Extreme_Max, &results.Scale_Min, &results.Scale_Max})
                (*values)[k] = To_Display(category, (*values)[k]);
    return true;
}
