// The time functions, one block for each kind that has any: a constant on one
// line, a periodic function a line for each sine term, a table a line for
// each point. A function without terms or points still gets its first line.

#include "shell/report.h"

namespace {
struct Function_Block {
    List<Time_Function> Project_State::*Functions;
    int Project_State::*Count;
    const char* Word;
    const char* Constant_Unit;
    const char* Value_Unit;      // average, amplitude
    const char* Frequency_Unit;
    const char* Time_Unit;       // shift and x
    const char* Table_Unit;      // y and cut-off
};

constexpr Function_Block Blocks[] = {
    {&Project_State::Temperature_Functions, &Project_State::Num_Temperature_Functions, "temp.", "oC", "oC",
     "1/day", "h", "oC"},
    {&Project_State::Radiation_Functions, &Project_State::Num_Radiation_Functions, "rad.", "J/m2s", "J/m2s",
     "1/day", "h", "J/m2s"},
    {&Project_State::Moisture_Functions, &Project_State::Num_Moisture_Functions, "hum.", ".", ".", "1/day", "h",
     "."},
    {&Project_State::Flow_Functions, &Project_State::Num_Flow_Functions, "flow", "m3/h", "m3/h", "1/day", "h",
     "m3/h"},
    {&Project_State::Water_Pressure_Functions, &Project_State::Num_Water_Pressure_Functions, "waterp.", "m", "m",
     "1/day", "h", "m"},
    {&Project_State::Displacement_Functions, &Project_State::Num_Displacement_Functions, "displ.", "mm", "mm",
     "1/day", "h", "mm"},
    {&Project_State::Spring_Functions, &Project_State::Num_Spring_Functions, "spring", "MPa", "N/mm", "1/mm", "mm",
     "N/mm"},
    {&Project_State::Load_Functions, &Project_State::Num_Load_Functions, "load", ".", ".", "1/day", "h", "."},
};

void Sine_Term(const Time_Function& f, int i, Report_Writer& out) {
    out.Number(36, f.Amplitude[i]).Number(43, f.Frequency[i]).Number(49, f.Phase[i]);
}

void Cut_Off(const Time_Function& f, Report_Writer& out) {
    if (f.Has_Cut_Off) out.Number(69, f.Cut_Off);
}

void Function_Lines(const char* word, int nr, const Time_Function& f, Report_Writer& out) {
    if (f.Is_Constant) {
        out.Text(8, word).Number(16, nr).Number(21, f.Constant).End_Line();
    } else if (f.Is_Periodic) {
        out.Text(8, word).Number(16, nr).Number(28, f.Average);
        if (f.Num_Sines >= 1) Sine_Term(f, 1, out);
        Cut_Off(f, out);
        out.End_Line();
        for (int i = 2; i <= f.Num_Sines; ++i) {
            Sine_Term(f, i, out);
            out.End_Line();
        }
    } else if (f.Is_Table) {
        out.Text(8, word).Number(16, nr);
        if (f.Num_Points >= 1) out.Number(55, f.Times[1]).Number(61, f.Values[1]);
        Cut_Off(f, out);
        out.End_Line();
        for (int i = 2; i <= f.Num_Points; ++i) out.Number(55, f.Times[i]).Number(61, f.Values[i]).End_Line();
    }
}
}  // namespace

void Function_Section(const Project_State& p, Report_Writer& out) {
    out.Title("FUNCTIONS");
    for (const Function_Block& block : Blocks) {
        int count = p.*block.Count;
        if (count <= 0) continue;
        out.Heads({{8, "cat.", "."}, {17, "nr.", "."}, {22, "const.", block.Constant_Unit},
                   {29, "avg.", block.Value_Unit}, {37, "ampl.", block.Value_Unit},
                   {44, "freq.", block.Frequency_Unit}, {50, "shift", block.Time_Unit}, {56, "x", block.Time_Unit},
                   {62, "y", block.Table_Unit}, {70, "cut-off", block.Table_Unit}});
        const List<Time_Function>& functions = p.*block.Functions;
        for (int i = 1; i <= count; ++i) Function_Lines(block.Word, i, functions[i], out);
        out.Empty_Line();
    }
}
