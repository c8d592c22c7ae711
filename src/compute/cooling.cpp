#include "compute/cooling.h"

#include <cmath>

#include "base/host.h"
#include "base/sequential_file.h"
#include "base/text_file.h"
#include "compute/result_files.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/time_function.h"

namespace {

constexpr double Velocity_Factor = 353.67765;  // 4·10⁶ / (3600 π): m3/h through a diameter in mm, as m/s

/// The mean of the ring around a section at mid-step of the present iterate.
double Ring_Temperature(const Circuit_Record& c, int section) {
    double sum = 0;
    for (int k = 1; k <= 8; ++k) {
        int e = run.Node_Equation[c.Section_Nodes[section][static_cast<std::size_t>(k)]];
        sum += (run.Temperatures_Old[e] + run.Temperatures[e]) / 2;
    }
    return sum / 8;
}

void Active_Circuit(Circuit_Record& c, double t) {
    float flow = static_cast<float>(Time_Function_Value(project.Flow_Functions[c.Flow_Function], t));
    float v = static_cast<float>(flow * Velocity_Factor / (c.Diameter * c.Diameter));
    int outlet = c.Num_Pipes + 2;
    if (!c.Closed)
        c.Water_Temp[1] = static_cast<float>(Time_Function_Value(project.Temperature_Functions[c.Inlet_Function], t));
    else
        c.Water_Temp[1] = c.Water_Temp[outlet];
    double rho = 4 * c.Transfer / (c.Capacity * c.Diameter);
    double p = 0;
    bool passed = false;
    double tc = 0;
    for (int i = 1; i <= c.Num_Pipes + 1; ++i) {
        if (i <= c.Num_Pipes) tc = Ring_Temperature(c, i);
        if (v <= 0) {
            c.Water_Temp[i + 1] = c.Water_Temp[i];
            continue;
        }
        double a = rho * c.Distances[i] / v;
        if (!passed) p = tc;
        // The exact solution along the stretch, with the concrete going linearly from p to tc.
        double e = std::exp(-a);
        double tw = c.Water_Temp[i];
        c.Water_Temp[i + 1] = static_cast<float>(tw * e + p * ((1 / a + 1) * (1 - e) - 1) + tc * (1 - (1 - e) / a));
        p = tc;
        passed = true;
    }
}

}  // namespace

void Cooling_Water_Temperature(double t) {
    for (int ci = 1; ci <= project.Num_Circuits; ++ci) {
        Circuit_Record& c = project.Circuits[ci];
        if (c.Active_From < run.Mid_Time && run.Mid_Time < c.Active_Until) {
            Active_Circuit(c, t);
        } else {
            float inlet = static_cast<float>(Time_Function_Value(project.Temperature_Functions[c.Inlet_Function], t));
            for (int i = 1; i <= c.Num_Pipes + 2; ++i) c.Water_Temp[i] = inlet;
        }
    }
}

void Write_Circuit_Results(int variant) {
    if (project.Num_Circuits < 1) return;
    Sequential_Writer out;
    for (int ci = 1; ci <= project.Num_Circuits; ++ci) {
        const Circuit_Record& c = project.Circuits[ci];
        out.Long(c.Num_Outputs);
        out.End_Line();
        for (int k = 1; k <= c.Num_Outputs; ++k) {
            const Circuit_Output& o = c.Outputs[k];
            out.Double(o.Time);
            out.End_Line();
            out.Single(o.Flow);
            out.End_Line();
            out.Single(o.Cooling_Capacity);
            out.End_Line();
            for (int i = 1; i <= c.Num_Pipes + 2; ++i) {
                out.Single(o.Section_Temperature[i]);
                out.End_Line();
            }
        }
    }
    Write_File_Atomically(Result_Path(results.Result_Files[variant][Circuit_Channel].File_Name), out.Take());
}

void Read_Circuit_Results() {
    results.Circuit_Results_Read = false;
    if (project.Num_Circuits < 1) return;
    int set = results.Actual_Variant >= 1 ? results.Actual_Variant : 1;
    const std::string& name = results.Result_Files[set][Circuit_Channel].File_Name;
    try {
        std::string text = Read_File_Bytes(Result_Path(name));
        Sequential_Reader in(text);
        for (int ci = 1; ci <= project.Num_Circuits; ++ci) {
            Circuit_Record& c = project.Circuits[ci];
            int count = in.Long();
            if (count < 1 || count > run.Num_Time_Steps + 1) throw Data_Error("record count");
            c.Outputs.Resize(count);
            for (int k = 1; k <= count; ++k) {
                Circuit_Output& o = c.Outputs[k];
                o.Time = in.Double();
                o.Flow = in.Single();
                o.Cooling_Capacity = in.Single();
                o.Section_Temperature.Resize(c.Num_Pipes + 2);
                for (int i = 1; i <= c.Num_Pipes + 2; ++i) o.Section_Temperature[i] = in.Single();
                c.Num_Outputs = k;
            }
        }
        results.Circuit_Results_Read = true;
    } catch (const std::exception&) {
        Msg_Box("File " + name + " is corrupted. Computed data on water temperatures in cooling pipes is not available",
                Msg_Buttons::OK, Msg_Icon::Critical);
    }
}
