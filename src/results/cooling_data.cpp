#include "results/cooling_data.h"

#include "base/number_text.h"
#include "model/project.h"
#include "model/run_state.h"

namespace {

/// Two number fields, the second from column 15.
std::string Two_Fields(const std::string& first, const std::string& second) {
    std::string line = first;
    if (line.size() < 14) line.resize(14, ' ');
    return line + second;
}

}  // namespace

std::vector<std::string> Circuit_Result_Lines(int circuit) {
    std::vector<std::string> lines;
    if (circuit < 1 || circuit > project.Num_Circuits || !project.Circuits.Valid(circuit)) return lines;
    const Circuit_Record& c = project.Circuits[circuit];
    static const Circuit_State none;
    const Circuit_State& state = run.Circuit_States.Valid(circuit) ? run.Circuit_States[circuit] : none;
    int outputs = state.Outputs.Count();
    lines.push_back("Seleceted circuit : " + std::to_string(circuit));
    for (int s = 1; s <= c.Num_Pipes + 2; ++s) {
        lines.push_back("Water temperature in pipe section: " + std::to_string(s));
        lines.emplace_back("  Hours    oC");
        for (int k = 1; k <= outputs; ++k) {
            const Circuit_Output& o = state.Outputs[k];
            float t = o.Section_Temperature.Valid(s) ? o.Section_Temperature[s] : 0.0f;
            lines.push_back(Two_Fields(Format_Number(o.Time, 10, 1), Format_Number(t, 8, 2)));
        }
    }
    lines.emplace_back("Cooling capacity requirement for a closed system");
    lines.emplace_back("  [Hours]    [kW]        ");
    for (int k = 1; k <= outputs; ++k) {
        const Circuit_Output& o = state.Outputs[k];
        lines.push_back(Two_Fields(Format_Number(o.Time, 10, 2), Format_Number(o.Cooling_Capacity, 8, 3)));
    }
    return lines;
}
