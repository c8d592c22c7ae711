#pragma once
// Small mechanical projects with answers known beforehand, written as the
// program saves them, so that a run of the saved file (run_project, or a
// test that opens it) meets them as a user's project:
//
//   strip_load   an elastic strip of 4 elements, 400 × 100 mm, held at its
//                left end, its right end loaded by a line load put on over
//                3 h and taken off over the next 3, run for 12 h
//   strip_pull   the same strip, its right end pulled by 0.15 mm and let back
//   block        a free block of 12 × 6 elements on three point supports,
//                warmed unevenly over an hour and then held
//   joint        two elements with a joint between them, pulled past the
//                joint's last crack width and held
//   bar          five elements in series, the middle one thinner, pulled until
//                its crack is wider than the last width of its softening law
//   bar_steep    the same with a softening branch twice as steep
//   tie          a reinforced tie of cracking concrete, 30 × 3 elements of
//                1200 × 90 mm, its 10 mm bar pulled 0.8 mm over 16 h
#include <filesystem>
#include <string>
#include <vector>

#include "base/change_events.h"
#include "base/host.h"
#include "model/defaults.h"
#include "model/project.h"

namespace mech_cases {

/// The names above, in that order.
std::vector<std::string> Names();

/// Writes the case into the folder as NAME.QIM beside its database, and
/// returns the project's path; empty for a name that is none of them.
std::filesystem::path Write_Case(const std::string& name, const std::filesystem::path& folder);

/// The mechanical iteration of a run, step by step, as the run reports it.
struct Iteration_Figures {
    std::vector<int> Solves;           // per accepted mechanical step
    std::vector<int> Factorisations;
    std::vector<int> Zone_Passes;      // solves of the zone of opening cracks alone
    std::vector<int> Parts;            // the parts a step was taken in, after its whole did not settle
    std::vector<int> Questions;        // iteration-limit questions per step
    double Largest_Ratio = 0;          // of out-of-balance to reference force at acceptance

    struct Spread {
        double Mean = 0;
        int Median = 0;
        int Most = 0;
    };
    static Spread Of(std::vector<int> values);
    /// The steps taken in parts.
    int Parted() const;
};

/// Collects the figures of every run while it lives; questions: the host's
/// list of iteration questions, whose growth it counts per step.
class Iteration_Counter {
public:
    explicit Iteration_Counter(const std::vector<Iteration_Query>& questions);
    Iteration_Counter(const Iteration_Counter&) = delete;
    Iteration_Counter& operator=(const Iteration_Counter&) = delete;
    const Iteration_Figures& Figures() const { return figures_; }

private:
    Iteration_Figures figures_;
    std::size_t questions_before_ = 0;
    Subscription steps_;
};

// What the cases are made of, for the checks of their answers.
constexpr double Strip_E = 30000;       // [MPa]
constexpr double Strip_Length = 400;    // [mm]
constexpr double Strip_Pull = 0.15;     // [mm]
constexpr double Strip_Load = 2;        // [N/mm²] on the end at its peak, at 3 h
constexpr double Bar_Height = 100;      // [mm]
constexpr double Bar_Ft = 3;            // [MPa]
constexpr double Bar_Thin = 900;        // [mm] thickness of the middle element; the others 1000
constexpr double Joint_Width = 0.2;     // [mm] the joint's last crack width
constexpr double Tie_Pull = 0.8;        // [mm]


// What a case is made of, for projects of one's own: materials in the
// database's format, and a project being made.

/// A linear elastic concrete of constant properties: E, ν [MPa, -], ft [MPa]
/// with the crack line ("NO S" for none), α [1/K], density [kg/m³].
std::string Elastic(const std::string& name, double ft, const std::string& crack, double conductivity = 2.1,
                    double e = 30000, double nu = 0.2, double alpha = 1e-5, double density = 2400);
/// Concrete of a Maxwell chain of constant E [MPa] shared by units of
/// (share, retardation time [h]), ν 0.2, α [1/K], transient creep a
/// [1/(K·MPa)] (none when 0) with b [1/MPa] by the moisture potential's bands
/// (below 0.7, to 0.8, to 0.9, above) when given; strong enough never to crack.
std::string Chain(const std::string& name, double e, const std::vector<std::pair<double, double>>& units,
                  double alpha = 0, double transient_a = 0, const std::vector<double>& transient_b_bands = {});
/// Concrete of a Burger body: EA, τA, EB, τB [MPa, h], ν 0.2, never cracking.
std::string Burger(const std::string& name, double ea, double tau_a, double eb, double tau_b);
/// The database of these materials.
std::string Database(const std::vector<std::string>& materials);

/// A joint of type A: ft 1 MPa, falling to 0.25 of it at 0.02 mm and to 0 at
/// 0.2 mm; φ 35°, maximum slip 0.5 mm, kn 100 and ks 40 MPa/mm.
inline const char* const Joint_Material =
    "Joint\r\nINTE 1\r\n1\r\n0.25\r\n0.02\r\n0.2\r\n35\r\n0.5\r\n100\r\n40\r\n";
/// Steel of 200 000 MPa yielding at 500 MPa, bond 10 MPa at 0.1 mm slip and 12 at 2 mm.
inline const char* const Steel_Material =
    "Steel\r\nREIN\r\n3\r\n0 0\r\n0.0025 500\r\n0.05 540\r\n3\r\n0 0\r\n0.1 10\r\n2 12\r\n0\r\n200\r\n1\r\n1.2E-05\r\n";

/// Points (t, value) as a table function.
Time_Function Table_Of(const std::vector<std::pair<double, double>>& points);

/// A project being made: design nodes on a grid, one macro per cell.
class Builder {
public:
    Builder() {
        Init_Program();
        project.Mech_Included = true;
        project.Num_Variants = 0;
        project.Out_Of_Plane.Plane_Stress = true;
        project.Out_Of_Plane.Plane_Strain = false;
        project.Line_Supports.Reset(0);
        project.Point_Supports.Reset(0);
        project.Line_Loads.Reset(0);
        project.Point_T_Items.Reset(0);
    }

    /// Plane stress, or plane strain with the out-of-plane dilatation free or fixed.
    void Section(bool plane_strain, bool dilatation_fixed) {
        project.Out_Of_Plane.Plane_Stress = !plane_strain;
        project.Out_Of_Plane.Plane_Strain = plane_strain;
        project.Out_Of_Plane.Dilatation_Fixed = dilatation_fixed;
    }

    /// Columns of the given widths and rows of the given heights from (0, 0).
    void Grid(std::vector<double> widths, std::vector<double> heights) {
        columns_ = static_cast<int>(widths.size());
        rows_ = static_cast<int>(heights.size());
        Project_State& p = project;
        p.Num_Design_Nodes = (columns_ + 1) * (rows_ + 1);
        p.Design_Node_X.Reset(p.Num_Design_Nodes);
        p.Design_Node_Y.Reset(p.Num_Design_Nodes);
        double y = 0;
        for (int j = 0; j <= rows_; ++j) {
            double x = 0;
            for (int i = 0; i <= columns_; ++i) {
                p.Design_Node_X[Node(i, j)] = x;
                p.Design_Node_Y[Node(i, j)] = y;
                if (i < columns_) x += widths[static_cast<std::size_t>(i)];
            }
            if (j < rows_) y += heights[static_cast<std::size_t>(j)];
        }
        p.Num_Macros = columns_ * rows_;
        p.Macros.Reset(p.Num_Macros);
    }
    int Node(int i, int j) const { return j * (columns_ + 1) + i + 1; }
    double X(int node) const { return project.Design_Node_X[node]; }
    double Y(int node) const { return project.Design_Node_Y[node]; }

    /// Cell (i, j) of the material, present from..until [h], its dead weight from its time [h].
    Macro_Record& Macro(int i, int j, const std::string& material, double thickness, double from = 0,
                        double until = 1000, double dead_weight_time = 1001) {
        Macro_Record& m = project.Macros[j * columns_ + i + 1];
        m = Macro_Record{material, {0, Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)}, 20, 1, 0,
                         static_cast<float>(thickness), static_cast<float>(from), static_cast<float>(until),
                         static_cast<float>(dead_weight_time), 130};
        return m;
    }
    void All_Macros(const std::string& material, double thickness) {
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < columns_; ++i) Macro(i, j, material, thickness);
    }

    int Function(Function_Kind kind, const std::vector<std::pair<double, double>>& points) {
        project.Num_Functions(kind) = project.Functions(kind).Add(Table_Of(points));
        return project.Num_Functions(kind);
    }

    /// The displacement function of a support that moves its point by u(t)
    /// along its angle: a support holds u = −d.
    int Movement(const std::vector<std::pair<double, double>>& path) {
        std::vector<std::pair<double, double>> held;
        for (auto [t, u] : path) held.push_back({t, -u});
        return Function(Function_Kind::Displacement, held);
    }

    /// A rigid support of a point along the angle [degrees]; with a
    /// displacement function it holds u = −d along it.
    Support_Record& Hold_Point(double x, double y, double angle, int displacement = 0) {
        Support_Record s;
        s.X = x;
        s.Y = y;
        s.Angle = angle;
        if (displacement > 0) {
            s.Has_Displacement_Function = true;
            s.Displacement_Function = displacement;
        }
        project.Num_Point_Supports = project.Point_Supports.Add(s);
        return project.Point_Supports[project.Num_Point_Supports];
    }
    /// A spring of the spring function [N/mm per mm of thickness, over the
    /// displacement against the angle] on a point along the angle.
    Support_Record& Spring_Point(double x, double y, double angle, int spring) {
        Support_Record& s = Hold_Point(x, y, angle);
        s.Is_Fixed = false;
        s.Is_Spring = true;
        s.Spring_Function = spring;
        return s;
    }
    // A segment's support holds the mean of its two nodes: the ends are held,
    // and pulled, at their corners.
    void Hold_Left_End() {
        Hold_Point(0, 0, 0);
        Hold_Point(0, Y(Node(0, rows_)), 0);
        Hold_Point(0, 0, 90);
    }
    /// Column i's corners pulled along x by the displacement function (which holds u = −d).
    void Pull_Right_End(int i, int displacement) {
        Hold_Point(X(Node(i, 0)), 0, 0, displacement);
        Hold_Point(X(Node(i, 0)), Y(Node(i, rows_)), 0, displacement);
        Hold_Point(X(Node(i, 0)), 0, 90);
    }

    /// A line load of function × 1 N/mm² on the side, along the angle.
    Load_Record& Load_Side(int a, int b, double angle, int function) {
        Load_Record l;
        l.Node_1 = a;
        l.Node_2 = b;
        l.Angle = angle;
        l.Use_Function = true;
        l.Load_Function = function;
        l.Factor = 1;
        project.Num_Line_Loads = project.Line_Loads.Add(l);
        return project.Line_Loads[project.Num_Line_Loads];
    }
    void Prescribe_Temperature(double x, double y, int function) {
        Point_T_Record t;
        t.X = x;
        t.Y = y;
        t.Temperature_Function = function;
        t.Present_Until = 1000;
        project.Num_Point_T = project.Point_T_Items.Add(t);
    }
    Interface_Record& Joint(int a, int b, const std::string& material) {
        Interface_Record j;
        j.Node_1 = a;
        j.Node_2 = b;
        j.Layer_Type = material;
        j.Active = true;
        project.Num_Design_Interfaces = project.Design_Interfaces.Add(j);
        return project.Design_Interfaces[project.Num_Design_Interfaces];
    }
    Rebar_Record& Bar(double x1, double y1, double x2, double y2, double diameter, const std::string& material) {
        Rebar_Record bar = Default_New_Rebar();
        bar.Material = material;
        bar.Active = true;
        bar.Diameter = diameter;
        bar.X = {0, x1, x2};
        bar.Y = {0, y1, y2};
        bar.Present_From = 0;
        bar.Present_Until = 1000;
        project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
        return project.Design_Rebars[project.Num_Design_Rebars];
    }

    /// Steps of dt [h] up to the end, every step stored.
    void Steps(double end, double dt) {
        project.Num_Periods = 1;
        project.Periods = Numbered({Period_Record{0, end, dt, dt}});
        project.End_Time = end;
    }

    /// Saves the project as NAME.QIM with its database beside it, and
    /// returns its path; empty when its mesh cannot be made.
    std::filesystem::path Save(const std::string& name, const std::filesystem::path& folder,
                               const std::string& database_text);

private:
    int columns_ = 0, rows_ = 0;
};


}  // namespace mech_cases
