#include "compute/cooling.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/host.h"
#include "base/sequential_file.h"
#include "base/text_file.h"
#include "compute/result_files.h"
#include "model/material.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/time_function.h"

namespace {

// 4·10⁶ / (3600 π): a flow in m³/h over the cross-section of a diameter in mm gives m/s.
constexpr double Velocity_Factor = 353.67765;

/// The ring temperature of a section at mid-step in the present iterate, over
/// the ring nodes that lie in present concrete; none when no node does.
std::optional<double> Ring_Temperature(const Circuit_Record& circuit, int section) {
    const auto& ring = circuit.Section_Nodes[section];
    double sum = 0;
    int present = 0;
    for (std::size_t k = 1; k <= 8; ++k) {
        int e = run.Node_Equation[ring[k]];
        if (!run.Equation_Active[e]) continue;
        sum += (run.Temperatures_Old[e] + run.Temperatures[e]) / 2;
        ++present;
    }
    if (present == 0) return std::nullopt;
    return sum / present;
}

void Circuit_Water_Temperature(const Project_State& project, int c, double t) {
    const Circuit_Record& circuit = project.Circuits[c];
    int outlet = circuit.Num_Pipes + 2;
    auto& water = run.Circuit_States[c].Water_Temp;
    float inlet = Single_Of(Time_Function_Value(project.Temperature_Functions[circuit.Inlet_Function], t));
    double mid = run.Mid_Time;
    if (!(circuit.Active_From < mid && mid < circuit.Active_Until)) {
        for (int i = 1; i <= outlet; ++i) water[i] = inlet;
        return;
    }
    float flow = Single_Of(Time_Function_Value(project.Flow_Functions[circuit.Flow_Function], t));
    float velocity = Single_Of(flow * Velocity_Factor / (circuit.Diameter * circuit.Diameter));
    water[1] = circuit.Closed ? water[outlet] : inlet;
    // Wall perimeter over cross-section times the wall coefficient over the water's capacity [1/s].
    double rate = 4 * circuit.Transfer / (circuit.Capacity * circuit.Diameter);
    double previous = 0, tc = 0;
    bool in_concrete = false, after_section = false;
    for (int i = 1; i <= circuit.Num_Pipes + 1; ++i) {
        // The stretch to the outlet sees the last section's ring.
        if (i <= circuit.Num_Pipes) {
            std::optional<double> ring = Ring_Temperature(circuit, i);
            in_concrete = ring.has_value();
            tc = ring.value_or(0);
        }
        // A section in concrete not yet cast, or removed, gives the water no heat, as it takes none
        // from the ring; the next stretch starts from a uniform ring temperature, as the first does.
        if (!in_concrete) {
            water[i + 1] = water[i];
            after_section = false;
            continue;
        }
        // Standing water takes the concrete's temperature, the limit of a slowing flow: it carries no heat away.
        if (!(velocity > 0)) {
            water[i + 1] = Single_Of(tc);
            continue;
        }
        double a = rate * circuit.Distances[i] / velocity;
        water[i + 1] = Single_Of(Stretch_End_Temperature(water[i], after_section ? previous : tc, tc, a));
        previous = tc;
        after_section = true;
    }
}

std::filesystem::path Cooling_File(int set) { return Channel_Path(set, Circuit_Channel); }

}  // namespace

double Stretch_End_Temperature(double tw, double p, double tc, double a) {
    if (!(a > 0)) return tw;
    // The exact solution of dTw/dx = (Tc(x) − Tw)·a/L with Tc linear from p to tc;
    // expm1 keeps short stretches accurate.
    double e = std::exp(-a);
    double gained = -std::expm1(-a);  // 1 − e
    return tw * e + p * ((1 / a + 1) * gained - 1) + tc * (1 - gained / a);
}

void Cooling_Water_Temperature(const Project_State& project, double t) {
    for (int c = 1; c <= project.Num_Circuits; ++c) Circuit_Water_Temperature(project, c, t);
}

std::string Circuit_Results_Text(const Project_State& project) {
    Sequential_Writer out;
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        const Circuit_State& state = run.Circuit_States[c];
        out.Long(state.Num_Outputs);
        out.End_Line();
        for (int k = 1; k <= state.Num_Outputs; ++k) {
            const Circuit_Output& record = state.Outputs[k];
            out.Double(record.Time);
            out.End_Line();
            out.Single(record.Flow);
            out.End_Line();
            out.Single(record.Cooling_Capacity);
            out.End_Line();
            for (int i = 1; i <= circuit.Num_Pipes + 2; ++i) {
                out.Single(record.Section_Temperature[i]);
                out.End_Line();
            }
        }
    }
    return out.Take();
}

void Write_Circuit_Results(const Project_State& project, int variant) {
    if (project.Num_Circuits < 1) return;
    std::filesystem::path file = Cooling_File(variant);
    try {
        Write_File_Atomically(file, Circuit_Results_Text(project));
    } catch (const Data_Error& error) {
        throw File_Error(file.string() + ": " + error.what());
    }
}

void Read_Circuit_Results(const Project_State& project) {
    results.Circuit_Results_Read = false;
    if (project.Num_Circuits < 1) return;
    int set = results.Actual_Variant >= 1 ? results.Actual_Variant : 1;
    if (run.Circuit_States.Count() < project.Num_Circuits) run.Circuit_States.Resize(project.Num_Circuits);
    std::string name;
    // Taken only when the whole file reads: a damaged set shows no records
    // rather than some of its own beside zeros, or those of the set before.
    std::vector<List<Circuit_Output>> read(static_cast<std::size_t>(project.Num_Circuits) + 1);
    try {
        name = results.Result_Files[set][Circuit_Channel].File_Name;
        std::string text = Read_File_Bytes(Cooling_File(set));
        Sequential_Reader in(text);
        for (int c = 1; c <= project.Num_Circuits; ++c) {
            const Circuit_Record& circuit = project.Circuits[c];
            int count = in.Long();
            // A count beyond one record per step and the start is damage, not data to size by.
            if (count < 1 || count > run.Num_Time_Steps + 1) throw Data_Error("record count");
            List<Circuit_Output>& outputs = read[static_cast<std::size_t>(c)];
            outputs.Resize(count);
            for (int k = 1; k <= count; ++k) {
                Circuit_Output& record = outputs[k];
                record.Time = in.Double();
                record.Flow = in.Single();
                record.Cooling_Capacity = in.Single();
                record.Section_Temperature.Resize(circuit.Num_Pipes + 2);
                for (int i = 1; i <= circuit.Num_Pipes + 2; ++i) record.Section_Temperature[i] = in.Single();
            }
        }
    } catch (const std::exception&) {
        for (int c = 1; c <= project.Num_Circuits; ++c) {
            run.Circuit_States[c].Outputs.Clear();
            run.Circuit_States[c].Num_Outputs = 0;
        }
        Msg_Box("File " + name + " is corrupted. Computed data on water temperatures in cooling pipes is not available",
                Msg_Buttons::OK, Msg_Icon::Critical);
        return;
    }
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        Circuit_State& state = run.Circuit_States[c];
        state.Outputs = std::move(read[static_cast<std::size_t>(c)]);
        state.Num_Outputs = state.Outputs.Count();
    }
    results.Circuit_Results_Read = true;
}
