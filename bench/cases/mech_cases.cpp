#include "cases/mech_cases.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <algorithm>
#include <memory>

#include "base/text_file.h"
#include "compute/mesh_from_macros.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/run_state.h"
#include "shell/project_io.h"

namespace fs = std::filesystem;

namespace mech_cases {

namespace {

std::string Number(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

// Materials in the database's own format. Heat takes no part: no border, no
// hydration, every element at 20 °C unless a case prescribes temperatures.
std::string Elastic(const std::string& name, double ft, const std::string& crack, double conductivity, double e,
                    double nu, double alpha, double density) {
    return name + "\r\n" + Number(density) + "\r\nTHER\r\n2500\r\n" + Number(conductivity) +
           "\r\nNO H\r\nNO H\r\nMECH\r\nCONS " + Number(alpha) + "\r\nCONS 0\r\nCONS 0\r\nNO S\r\nLinear Elastic\r\nCONS " +
           Number(e) + "\r\nCONS " + Number(nu) + "\r\nCONS " + Number(ft) + "\r\nCONS 40\r\n" + crack + "\r\n=====\r\n";
}

namespace {

/// The lines before the mechanical model: no heat of its own, no drying.
std::string Head(const std::string& name, double alpha) {
    return name + "\r\n2400\r\nTHER\r\n2500\r\n2.1\r\nNO H\r\nNO H\r\nMECH\r\nCONS " + Number(alpha) +
           "\r\nCONS 0\r\nCONS 0\r\nNO S\r\n";
}

const char* Strengths = "CONS 0.2\r\nCONS 100\r\nCONS 40\r\n";

}  // namespace

std::string Chain(const std::string& name, double e, const std::vector<std::pair<double, double>>& units,
                  double alpha, double transient_a, const std::vector<double>& transient_b_bands) {
    std::string times, shares;
    for (auto [share, tau] : units) {
        shares += Number(share) + " ";
        times += Number(tau) + " ";
    }
    std::string transient = transient_a > 0 ? Number(transient_a) : "NO T";
    if (transient_a > 0 && transient_b_bands.empty()) transient += " 0";
    for (double b : transient_b_bands) transient += " " + Number(b);
    return Head(name, alpha) + "Maxwell Chain\r\nCONS " + Number(e) + "\r\n" + Strengths + "NO T\r\nNO H\r\nNO N\r\n" +
           transient + "\r\n" + std::to_string(units.size()) + "\r\n" + times + "\r\n" + shares + "\r\nNO S\r\n=====\r\n";
}

std::string Burger(const std::string& name, double ea, double tau_a, double eb, double tau_b) {
    return Head(name, 0) + "Burger Model\r\nCONS " + Number(ea) + "\r\nCONS " + Number(tau_a) + "\r\nCONS " +
           Number(eb) + "\r\nCONS " + Number(tau_b) + "\r\n" + Strengths + "NO T\r\nNO H\r\nNO T\r\nNO S\r\n=====\r\n";
}

std::string Database(const std::vector<std::string>& materials) {
    std::string text = std::to_string(materials.size()) + " 100\r\n";
    for (const std::string& m : materials) text += m;
    return text;
}

/// Points (t, value) as a table function.
Time_Function Table_Of(const std::vector<std::pair<double, double>>& points) {
    Time_Function f;
    f.Is_Table = true;
    f.Num_Points = static_cast<int>(points.size());
    f.Times.Reset(f.Num_Points);
    f.Values.Reset(f.Num_Points);
    for (int k = 1; k <= f.Num_Points; ++k) {
        f.Times[k] = points[static_cast<std::size_t>(k - 1)].first;
        f.Values[k] = points[static_cast<std::size_t>(k - 1)].second;
    }
    return f;
}

fs::path Builder::Save(const std::string& name, const fs::path& folder, const std::string& database_text) {
    fs::create_directories(folder);
    fs::path data = folder / (name + ".txt");
    Write_File_Atomically(data, database_text);
    database_settings.Material_File = database_settings.Material_Source_Path = data.string();
    project.Project_File = (folder / (name + ".QIM")).string();
    project.Output_File = name + ".RES";
    if (!Macros_To_Elements()) return {};
    Save_Project();
    return project.Project_File;
}

namespace {

fs::path Strip(const fs::path& folder, bool pull) {
    Builder b;
    b.Grid({100, 100, 100, 100}, {100});
    b.All_Macros("Strip concrete", 1000);
    b.Hold_Left_End();
    b.Steps(12, 0.5);
    if (pull) {
        int d = b.Function(Function_Kind::Displacement, {{0, 0}, {3, -Strip_Pull}, {6, 0}, {100, 0}});
        b.Pull_Right_End(4, d);
    } else {
        int f = b.Function(Function_Kind::Load, {{0, 0}, {3, Strip_Load}, {6, 0}, {100, 0}});
        b.Load_Side(b.Node(4, 0), b.Node(4, 1), 0, f);
    }
    return b.Save(pull ? "strip_pull" : "strip_load", folder, Database({Elastic("Strip concrete", 100, "NO S")}));
}

fs::path Block(const fs::path& folder) {
    Builder b;
    b.Grid(std::vector<double>(12, 100), std::vector<double>(6, 100));
    b.All_Macros("Block concrete", 1000);
    project.Out_Of_Plane.Plane_Stress = false;
    project.Out_Of_Plane.Plane_Strain = true;
    // Warmer towards the middle and the top, in an hour, then held. Prescribed
    // temperatures are penalties, which lag a change by a thousandth of it: the
    // warming eases into the field in short steps, and the concrete barely
    // conducts, so that the field held is the one reached.
    const int ramp = 20;
    for (int j = 0; j <= 6; ++j)
        for (int i = 0; i <= 12; ++i) {
            double x = (i - 6) / 6.0, y = j / 6.0;
            double warm = 25 * (1 - x * x) + 10 * y * y;
            std::vector<std::pair<double, double>> points;
            for (int k = 0; k <= ramp; ++k)
                points.push_back({double(k) / ramp, 20 + warm * (1 - std::cos(M_PI * k / ramp)) / 2});
            points.push_back({100, 20 + warm});
            int f = b.Function(Function_Kind::Temperature, points);
            b.Prescribe_Temperature(i * 100, j * 100, f);
        }
    b.Hold_Point(0, 0, 0);
    b.Hold_Point(0, 0, 90);
    b.Hold_Point(1200, 0, 90);
    project.Num_Periods = 2;
    project.Periods = Numbered({Period_Record{0, 1, 0.05, 1.0 / ramp}, Period_Record{1, 6, 0.25, 0.25}});
    project.End_Time = 6;
    return b.Save("block", folder, Database({Elastic("Block concrete", 100, "NO S", 0.001)}));
}

fs::path Joint(const fs::path& folder) {
    Builder b;
    b.Grid({100, 100}, {100});
    b.All_Macros("Joint concrete", 1000);
    b.Joint(b.Node(1, 0), b.Node(1, 1), "Joint");
    b.Hold_Left_End();
    // Past the last width of 0.2 mm at 4 h, then held.
    int d = b.Function(Function_Kind::Displacement, {{0, 0}, {4, -0.3}, {100, -0.3}});
    b.Pull_Right_End(2, d);
    b.Steps(8, 0.25);
    return b.Save("joint", folder,
                  Database({Elastic("Joint concrete", 100, "NO S"), Joint_Material}));
}

fs::path Bar(const fs::path& folder, bool steep) {
    Builder b;
    b.Grid({100, 100, 100, 100, 100}, {Bar_Height});
    for (int i = 0; i < 5; ++i) b.Macro(i, 0, "Bar concrete", i == 2 ? Bar_Thin : 1000);
    b.Hold_Left_End();
    // Past 0.3 mm of crack (0.15 for the steep branch) by 10 h.
    int d = b.Function(Function_Kind::Displacement, {{0, 0}, {10, -0.5}, {100, -0.5}});
    b.Pull_Right_End(5, d);
    b.Steps(10, 0.1);
    std::string crack = steep ? "ISOT 0.3 0.025 0.15 0.2" : "ISOT 0.3 0.05 0.3 0.2";
    return b.Save(steep ? "bar_steep" : "bar", folder, Database({Elastic("Bar concrete", Bar_Ft, crack)}));
}

fs::path Tie(const fs::path& folder) {
    Builder b;
    b.Grid(std::vector<double>(30, 40), std::vector<double>(3, 30));
    b.All_Macros("Tie concrete", 90);
    // The bar stands out of the concrete at both ends, where it is held and pulled.
    b.Bar(-20, 45, 1220, 45, 10, "Steel");
    b.Hold_Point(-20, 45, 0);
    b.Hold_Point(-20, 45, 90);
    b.Hold_Point(1220, 45, 90);
    int d = b.Function(Function_Kind::Displacement, {{0, 0}, {16, -Tie_Pull}, {100, -Tie_Pull}});
    b.Hold_Point(1220, 45, 0, d);
    b.Steps(16, 0.5);
    return b.Save("tie", folder,
                  Database({Elastic("Tie concrete", 2.0, "ISOT 0.3 0.03 0.2 0.2"), Steel_Material}));
}

}  // namespace

Iteration_Figures::Spread Iteration_Figures::Of(std::vector<int> values) {
    Spread s;
    if (values.empty()) return s;
    double sum = 0;
    for (int v : values) sum += v;
    s.Mean = sum / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    s.Median = values[values.size() / 2];
    s.Most = values.back();
    return s;
}

int Iteration_Figures::Parted() const {
    return static_cast<int>(std::count_if(Parts.begin(), Parts.end(), [](int p) { return p > 1; }));
}

Iteration_Counter::Iteration_Counter(const std::vector<Iteration_Query>& questions)
    : questions_before_(questions.size()) {
    steps_ = Subscribe<Run_Diagnostics>([this, &questions](const Run_Diagnostics&) {
        const Mech_Iteration_Record& r = run.Mech_Iteration;
        if (static_cast<int>(figures_.Solves.size()) >= r.Steps) return;  // a step without mechanics
        figures_.Solves.push_back(r.Step_Solves);
        figures_.Factorisations.push_back(r.Step_Factorisations);
        figures_.Zone_Passes.push_back(r.Step_Zone_Passes);
        figures_.Parts.push_back(r.Step_Parts);
        figures_.Questions.push_back(static_cast<int>(questions.size() - questions_before_));
        questions_before_ = questions.size();
        double ratio = r.Step_Reference_Force > 0 ? r.Step_Out_Of_Balance / r.Step_Reference_Force : 0.0;
        figures_.Largest_Ratio = std::max(figures_.Largest_Ratio, ratio);
    });
}

std::vector<std::string> Names() { return {"strip_load", "strip_pull", "block", "joint", "bar", "bar_steep", "tie"}; }

fs::path Write_Case(const std::string& name, const fs::path& folder) {
    static const std::map<std::string, std::function<fs::path(const fs::path&)>> cases = {
        {"strip_load", [](const fs::path& f) { return Strip(f, false); }},
        {"strip_pull", [](const fs::path& f) { return Strip(f, true); }},
        {"block", Block},
        {"joint", Joint},
        {"bar", [](const fs::path& f) { return Bar(f, false); }},
        {"bar_steep", [](const fs::path& f) { return Bar(f, true); }},
        {"tie", Tie},
    };
    auto found = cases.find(name);
    return found == cases.end() ? fs::path{} : found->second(folder);
}

}  // namespace mech_cases
