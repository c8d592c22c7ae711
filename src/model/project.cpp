#include "model/project.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/project_file.h"
#include "model/settings.h"

namespace {

/// The one function of each kind that a new project holds.
struct Default_Function {
    bool Is_Constant;
    double Constant;
    bool Is_Periodic;
    double Average;
    double Amplitude;
    double Frequency;
    bool Is_Table;
    double Time_1, Time_2;
    double Value_1, Value_2;
    bool Has_Cut_Off;
    double Cut_Off;
};

// In Function_Kind order.
constexpr Default_Function Default_Functions[Num_Function_Kinds] = {
    {true, 20, false, 15, 3, 1, false, 0, 72, 15, 15, false, -100},     // temperature
    {false, 300, true, 250, 400, 1, false, 0, 72, 250, 250, true, 0},   // radiation
    {true, 1, false, 0.75, 0.25, 1, false, 0, 36, 1, 1, true, 0},       // flow
    {true, 1, false, 1, 0.2, 1, false, 0, 72, 0, 1, false, -100},       // displacement
    {false, 1, false, 1, 0.2, 1, true, -1, 0, -1, 0, false, -1000},     // spring
    {true, 0.7, false, 0.7, 0.15, 1, false, 0, 72, 0.6, 0.6, false, 0}, // moisture
    {true, 30, false, 10, 4, 1, false, 0, 72, 5, 5, false, 0},          // water pressure
    {true, 1, false, 0.5, 0.5, 1, false, 0, 72, 1, 1, true, 0},         // load
};

Time_Function Make(const Default_Function& d) {
    Time_Function f;
    f.Is_Constant = d.Is_Constant;
    f.Constant = d.Constant;
    f.Is_Periodic = d.Is_Periodic;
    f.Average = d.Average;
    f.Num_Sines = 1;
    f.Amplitude = Numbered({d.Amplitude});
    f.Frequency = Numbered({d.Frequency});
    f.Phase = Numbered({0.0});
    f.Is_Table = d.Is_Table;
    f.Num_Points = 2;
    f.Times = Numbered({d.Time_1, d.Time_2});
    f.Values = Numbered({d.Value_1, d.Value_2});
    f.Has_Cut_Off = d.Has_Cut_Off;
    f.Cut_Off = d.Cut_Off;
    return f;
}

/// The project as last read or written; none while no file holds it.
std::optional<Project_State> stored_project;
/// The drawing aids stored with it: the file holds them too.
View_State stored_view;

}  // namespace

bool Project_Saved() {
    return stored_project && *stored_project == project && Same_Drawing_Aids(stored_view, view);
}

void Remember_Stored_Project() {
    stored_project = project;
    stored_view = view;
}

void Forget_Stored_Project() { stored_project.reset(); }

Time_Function Default_Time_Function(Function_Kind kind) {
    return Make(Default_Functions[static_cast<int>(kind)]);
}

Rebar_Record Default_New_Rebar() {
    Rebar_Record bar;
    bar.Diameter = 16;
    bar.Lateral_Coefficient = 0;
    bar.Present_From = 0;
    bar.Present_Until = 1000;
    return bar;
}

Project_State::Project_State() {
    for (int k = 0; k < Num_Function_Kinds; ++k) {
        auto kind = static_cast<Function_Kind>(k);
        Functions(kind) = Numbered({Default_Time_Function(kind)});
        Num_Functions(kind) = 1;
    }
    Design_Rebars[0] = Default_New_Rebar();
}

List<Time_Function>& Project_State::Functions(Function_Kind kind) {
    return const_cast<List<Time_Function>&>(std::as_const(*this).Functions(kind));
}

const List<Time_Function>& Project_State::Functions(Function_Kind kind) const {
    switch (kind) {
        case Function_Kind::Temperature: return Temperature_Functions;
        case Function_Kind::Radiation: return Radiation_Functions;
        case Function_Kind::Flow: return Flow_Functions;
        case Function_Kind::Displacement: return Displacement_Functions;
        case Function_Kind::Spring: return Spring_Functions;
        case Function_Kind::Moisture: return Moisture_Functions;
        case Function_Kind::Water_Pressure: return Water_Pressure_Functions;
        case Function_Kind::Load: return Load_Functions;
    }
    throw std::invalid_argument("Functions: no such kind");
}

int& Project_State::Num_Functions(Function_Kind kind) {
    switch (kind) {
        case Function_Kind::Temperature: return Num_Temperature_Functions;
        case Function_Kind::Radiation: return Num_Radiation_Functions;
        case Function_Kind::Flow: return Num_Flow_Functions;
        case Function_Kind::Displacement: return Num_Displacement_Functions;
        case Function_Kind::Spring: return Num_Spring_Functions;
        case Function_Kind::Moisture: return Num_Moisture_Functions;
        case Function_Kind::Water_Pressure: return Num_Water_Pressure_Functions;
        case Function_Kind::Load: return Num_Load_Functions;
    }
    throw std::invalid_argument("Num_Functions: no such kind");
}

int Project_State::Num_Functions(Function_Kind kind) const {
    return const_cast<Project_State&>(*this).Num_Functions(kind);
}

namespace {

/// Whether (x, y) lies on the segment from a to b, within the node tolerance.
bool On_Segment(double x, double y, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double length = std::hypot(dx, dy);
    if (!(length >= Node_Tolerance)) return Same_Point(x, y, ax, ay);
    double along = ((x - ax) * dx + (y - ay) * dy) / length;
    double across = ((x - ax) * dy - (y - ay) * dx) / length;
    return std::abs(across) < Node_Tolerance && along > -Node_Tolerance && along < length + Node_Tolerance;
}

bool Valid_Design_Node(const Project_State& p, int n) {
    return n >= 1 && n <= p.Num_Design_Nodes && n <= p.Design_Node_X.Count() && n <= p.Design_Node_Y.Count();
}

bool Valid_Node(const Project_State& p, int n) { return n >= 1 && n <= p.Num_Nodes && n <= p.Nodes.Count(); }

}  // namespace

namespace {

/// The design borders near each place, so that a mesh border finds its design
/// border among a few: opening stays linear in the size of the project.
class Border_Index {
public:
    explicit Border_Index(const Project_State& p) : p_(p) {
        std::vector<double> lengths;
        for (int b = 1; b <= p.Num_Borders; ++b)
            if (Valid(b)) lengths.push_back(std::max(std::abs(Bx(b) - Ax(b)), std::abs(By(b) - Ay(b))));
        if (!lengths.empty()) {
            std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
            double median = lengths[lengths.size() / 2];
            if (std::isfinite(median)) cell_ = std::max(cell_, median);
        }
        for (int b = 1; b <= p.Num_Borders; ++b)
            if (Valid(b)) Insert(b);
    }

    /// The first design border, in design order, whose line holds both points.
    int First_Holding(double x1, double y1, double x2, double y2) const {
        int found = 0;
        auto consider = [&](int b) {
            if ((found == 0 || b < found) && On_Segment(x1, y1, Ax(b), Ay(b), Bx(b), By(b)) &&
                On_Segment(x2, y2, Ax(b), Ay(b), Bx(b), By(b)))
                found = b;
        };
        for (int b : everywhere_) consider(b);
        if (auto key = Key(x1, y1))
            if (auto it = cells_.find(*key); it != cells_.end())
                for (int b : it->second) consider(b);
        return found;
    }

private:
    bool Valid(int b) const {
        const Border_Record& border = p_.Borders[b];
        return Valid_Design_Node(p_, border.Node_1) && Valid_Design_Node(p_, border.Node_2);
    }
    double Ax(int b) const { return p_.Design_Node_X[p_.Borders[b].Node_1]; }
    double Ay(int b) const { return p_.Design_Node_Y[p_.Borders[b].Node_1]; }
    double Bx(int b) const { return p_.Design_Node_X[p_.Borders[b].Node_2]; }
    double By(int b) const { return p_.Design_Node_Y[p_.Borders[b].Node_2]; }

    std::optional<long long> Key(double x, double y) const {
        double i = std::floor(x / cell_), j = std::floor(y / cell_);
        if (!(std::abs(i) < 1e9 && std::abs(j) < 1e9)) return std::nullopt;
        return static_cast<long long>(i) * 4000000001LL + static_cast<long long>(j);
    }

    /// Into the cells along the border and those beside them, which the node tolerance reaches.
    void Insert(int b) {
        double ax = Ax(b), ay = Ay(b), dx = Bx(b) - ax, dy = By(b) - ay;
        double steps = std::ceil(2 * std::max(std::abs(dx), std::abs(dy)) / cell_);
        if (!(steps <= 1e6) || !Key(ax, ay) || !Key(ax + dx, ay + dy)) {
            everywhere_.push_back(b);
            return;
        }
        for (int k = 0; k <= static_cast<int>(steps); ++k) {
            double t = steps > 0 ? k / steps : 0;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    std::vector<int>& list = cells_[*Key(ax + t * dx + di * cell_, ay + t * dy + dj * cell_)];
                    if (list.empty() || list.back() != b) list.push_back(b);
                }
        }
    }

    const Project_State& p_;
    double cell_ = 1;  // [mm], well above the node tolerance
    std::unordered_map<long long, std::vector<int>> cells_;
    std::vector<int> everywhere_;
};

}  // namespace

void Restore_Mesh_Border_Conditions(Project_State& p) {
    Border_Index index(p);
    for (int m = 1; m <= p.Num_Mesh_Borders; ++m) {
        Border_Record& mesh_border = p.Mesh_Borders[m];
        if (!Valid_Node(p, mesh_border.Node_1) || !Valid_Node(p, mesh_border.Node_2)) continue;
        const Node_Record& n1 = p.Nodes[mesh_border.Node_1];
        const Node_Record& n2 = p.Nodes[mesh_border.Node_2];
        if (int b = index.First_Holding(n1.X, n1.Y, n2.X, n2.Y)) {
            int node_1 = mesh_border.Node_1, node_2 = mesh_border.Node_2;
            mesh_border = p.Borders[b];
            mesh_border.Node_1 = node_1;
            mesh_border.Node_2 = node_2;
        }
    }
}
