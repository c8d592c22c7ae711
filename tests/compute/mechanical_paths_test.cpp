// Small projects run through the whole program along paths that load,
// unload, reverse and hold, against closed forms: supports at an angle,
// rigid and as springs; a bar pulled out of its bond and pushed back; a joint
// sheared under pressure both ways; a ring under pressure and warmth; a layer
// taken away and one born on a deformed base; the creep laws creeping and
// relaxing; a held square warmed in each section, with transient creep; a
// column's dead weight from its time. The reactions of every step balance
// its loads, and a cracking run writes the same files on any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "base/parallel.h"
#include "base/text_file.h"
#include "mechanical_case.h"
#include "mechanics/point_record.h"
#include "model/database.h"
#include "model/time_function.h"

namespace {

using namespace mech_cases;

const double Pi = std::acos(-1.0);

/// The mean of component c of the committed total stress over an element's points.
double Mean_Stress(int element, int c) {
    double sum = 0;
    for (int p = 1; p <= 4; ++p) sum += Committed_Point(element, p).Stress(0).Old[static_cast<std::size_t>(c)] / 4;
    return sum;
}

double Ux(int node) { return run.Displacements[run.Mech_Dof_Map[2 * node - 1]]; }
double Uy(int node) { return run.Displacements[run.Mech_Dof_Map[2 * node]]; }

/// The mesh node at (x, y).
int Node_At(double x, double y) {
    for (int n = 1; n <= project.Num_Nodes; ++n)
        if (std::abs(project.Nodes[n].X - x) < 1e-9 && std::abs(project.Nodes[n].Y - y) < 1e-9) return n;
    ADD_FAILURE() << "no node at " << x << ", " << y;
    return 1;
}

/// Two elements of width × height, one on the other over a joint of the
/// material "Joint", the lower one held at its base.
void Joined_Blocks(Builder& b, double width, double height, double thickness) {
    b.Grid({width}, {height, height});
    b.All_Macros("Stiff", thickness);
    b.Joint(b.Node(0, 1), b.Node(1, 1), "Joint");
    for (double x : {0.0, width}) {
        b.Hold_Point(x, 0, 0);
        b.Hold_Point(x, 0, 90);
    }
}

/// An axisymmetric ring of "Ring" from radius a to bore [mm], of radial
/// elements across and one high, held in y at its inner foot.
void Ring(Builder& b, double a, double bore, double height, int radial) {
    b.Grid(std::vector<double>(radial, (bore - a) / radial), {height});
    b.All_Macros("Ring", 1);
    project.Out_Of_Plane.Plane_Stress = false;
    project.Out_Of_Plane.Axisymmetric = true;
    project.Out_Of_Plane.Offset_Radius = a;
    b.Hold_Point(0, 0, 90);
}

/// The strip of two layers of 400 × 2 × 50 mm, of "Strip"; its upper layer
/// is there from..until [h].
void Two_Layer_Strip(Builder& b, double layer, double thickness, double from, double until) {
    b.Grid({100, 100, 100, 100}, {layer, layer});
    for (int i = 0; i < 4; ++i) {
        b.Macro(i, 0, "Strip", thickness);
        b.Macro(i, 1, "Strip", thickness, from, until);
    }
}

/// Steel so stiff that a bar of it slips evenly, its bond rising to 10 MPa at
/// 0.1 mm of slip and staying there.
const char* const Stiff_Steel = "Stiff steel\r\nREIN\r\n2\r\n0 0\r\n1 1e10\r\n3\r\n0 0\r\n0.1 10\r\n10 10\r\n0\r\n0\r\n1\r\n0\r\n";

using Mechanical_Path = Mechanical_Case;

// A block of 200 × 100 mm on three supports that no force could move: two
// upright ones at (0, 0) and (100, 100), and at (200, 0) one along θ,
// rigid or a spring that is stiffer pressed than pulled. A load F along x on
// its right side, put on, reversed and taken off, needs R = −F / cos θ along θ
// there, and the upright ones take what the moments leave; the spring gives
// R / (c·T) of its law's side.
TEST_F(Mechanical_Path, Supports_At_An_Angle_Carry_What_Statics_Says) {
    const double thickness = 1000, q = 1;  // [MPa] on the right side at the peak
    const double pull_stiffness = 20, press_stiffness = 60;  // [N/mm per mm of thickness]
    struct Case {
        double Angle;
        bool Spring;
    };
    for (Case c : {Case{60, false}, Case{-30, false}, Case{60, true}, Case{150, true}}) {
        SCOPED_TRACE(testing::Message() << c.Angle << (c.Spring ? " spring" : " rigid"));
        Builder b;
        b.Grid({100, 100}, {100});
        b.All_Macros("Block", thickness);
        b.Hold_Point(0, 0, 90);
        b.Hold_Point(100, 100, 90);
        if (c.Spring) {
            int law = b.Function(Function_Kind::Spring, {{-100, -100 * press_stiffness}, {0, 0}, {100, 100 * pull_stiffness}});
            b.Spring_Point(200, 0, c.Angle, law);
        } else {
            b.Hold_Point(200, 0, c.Angle);
        }
        int f = b.Function(Function_Kind::Load, {{0, 0}, {2, q}, {6, -q}, {8, 0}, {100, 0}});
        b.Load_Side(b.Node(2, 0), b.Node(2, 1), 0, f);
        b.Steps(10, 0.5);
        const double cos = std::cos(c.Angle * Pi / 180), sin = std::sin(c.Angle * Pi / 180);
        int checked = 0;
        Run_File(b.Save("angled", folder.Path(), Database({Elastic("Block", 100, "NO S")})), [&](double t) {
            double load = q * 100 * thickness * (t <= 2 ? t / 2 : t <= 6 ? 1 - (t - 2) / 2 : t <= 8 ? -1 + (t - 6) / 2 : 0);
            // Along x only B holds; about (0, 0) the load acts at y = 50.
            double r_b = -load / cos;
            double r_c = (50 * load - 200 * r_b * sin) / 100;
            double r_a = -r_c - r_b * sin;
            double tolerance = 2e-3 * q * 100 * thickness / std::min(std::abs(cos), 1.0);
            int a = Support_At(0, 0, 90), cc = Support_At(100, 100, 90), bb = Support_At(200, 0, c.Angle);
            EXPECT_NEAR(run.Support_Values[bb][0] * 1000, r_b, tolerance) << t;
            EXPECT_NEAR(run.Support_Values[cc][0] * 1000, r_c, tolerance) << t;
            EXPECT_NEAR(run.Support_Values[a][0] * 1000, r_a, tolerance) << t;
            if (c.Spring) {
                // The spring's force is its law at −u along θ, times the thickness.
                double k = r_b >= 0 ? pull_stiffness : press_stiffness;
                EXPECT_NEAR(run.Support_Values[bb][1], r_b / (k * thickness), 1e-3 * std::abs(r_b) / (k * thickness) + 1e-9) << t;
            }
            ++checked;
        });
        EXPECT_EQ(checked, 20);
    }
}

// A square of 100 mm turned by 30° stands on its lower side, held across
// that side by a line support at right angles to it and along it at one
// corner; it carries its weight W and then a pressure q on its upper side,
// at right angles to that side. The side takes what is across it, the corner
// what is along it.
TEST_F(Mechanical_Path, A_Turned_Square_On_A_Line_Support_Across_Its_Side_Carries_Its_Loads_By_Their_Parts) {
    const double theta = 30 * Pi / 180, side = 100, thickness = 1000, density = 2400, q = 0.5;
    Builder b;
    b.Grid({side / 2, side / 2}, {side / 2, side / 2});
    for (int n = 1; n <= project.Num_Design_Nodes; ++n) {
        double x = project.Design_Node_X[n], y = project.Design_Node_Y[n];
        project.Design_Node_X[n] = x * std::cos(theta) - y * std::sin(theta);
        project.Design_Node_Y[n] = x * std::sin(theta) + y * std::cos(theta);
    }
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) b.Macro(i, j, "Square", thickness, 0, 1000, 0);
    Support_Record across;
    across.Node_1 = b.Node(0, 0);
    across.Node_2 = b.Node(2, 0);
    across.Global = false;
    across.Angle = 90;
    project.Num_Line_Supports = project.Line_Supports.Add(across);
    b.Hold_Point(0, 0, 30);
    int f = b.Function(Function_Kind::Load, {{0, 0}, {1, 0}, {2, q}, {100, q}});
    b.Load_Side(b.Node(2, 2), b.Node(0, 2), 90, f).Global = false;
    b.Steps(3, 0.5);
    const double weight = density * 9.81e-9 * side * side * thickness;
    const std::array<double, 2> along = {std::cos(theta), std::sin(theta)}, normal = {-std::sin(theta), std::cos(theta)};
    int checked = 0;
    Run_File(b.Save("turned", folder.Path(), Database({Elastic("Square", 100, "NO S", 2.1, 30000, 0.2, 0, density)})), [&](double t) {
        double pressure = q * side * thickness * std::clamp(t - 1, 0.0, 1.0);
        // The loads: W down, the pressure against the upper side's outward normal.
        std::array<double, 2> load = {-pressure * normal[0], -weight - pressure * normal[1]};
        auto sum = Reactions();
        auto on_side = Reactions([&](double x, double y) { return x != 0 || y != 0; });
        double scale = weight + q * side * thickness;
        for (int c = 0; c < 2; ++c) EXPECT_NEAR(sum[c], -load[c], 1e-3 * scale) << t;
        int corner = Support_At(0, 0, 30);
        EXPECT_NEAR(run.Support_Values[corner][0] * 1000, -(load[0] * along[0] + load[1] * along[1]), 1e-3 * scale) << t;
        EXPECT_NEAR(on_side[0] * along[0] + on_side[1] * along[1], 0, 1e-3 * scale) << t;
        EXPECT_NEAR(on_side[0] * normal[0] + on_side[1] * normal[1], -(load[0] * normal[0] + load[1] * normal[1]), 1e-3 * scale) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 6);
    EXPECT_EQ(project.Num_Mesh_Supports, 3);
}

// A bar of 12 mm through a block of 100 mm held at every node, and 10 mm
// beyond it, its free end pulled by u out, a little back, through 0 to −u and
// back to 0. The steel is so stiff that both ends of the bonded piece slip by
// the pull; the bond table rises to 10 MPa at 0.1 mm and stays, and unloads
// with 10 / 0.1 MPa/mm. So the pull needs τ·π·d·L, τ following a rigid-plastic
// law with that stiffness, the same both ways, and the block's supports take it.
TEST_F(Mechanical_Path, A_Bar_Pulled_Out_Of_Its_Bond_And_Back_Needs_The_Bond_Law) {
    const double d = 12, length = 100, tau = 10, k = tau / 0.1;
    Builder b;
    b.Grid({length}, {length});
    b.All_Macros("Block", 1000);
    for (double x : {0.0, length})
        for (double y : {0.0, length}) {
            b.Hold_Point(x, y, 0);
            b.Hold_Point(x, y, 90);
        }
    const double end_x = length + 10;
    b.Bar(0, length / 2, end_x, length / 2, d, "Stiff steel");
    std::vector<std::pair<double, double>> path = {{0, 0}, {4, 1}, {5, 0.95}, {8, 0}, {12, -1}, {16, 0}, {100, 0}};
    int f = b.Movement(path);
    b.Hold_Point(end_x, length / 2, 0, f);
    b.Hold_Point(end_x, length / 2, 90);
    b.Steps(16, 0.25);

    double plastic = 0;  // the slip left when the bond is unloaded [mm]
    int checked = 0;
    Run_File(b.Save("pull_out", folder.Path(), Database({Elastic("Block", 100, "NO S"), Stiff_Steel})), [&](double t) {
        double u = Time_Function_Value(Table_Of(path), t);
        double stress = k * (u - plastic);
        if (std::abs(stress) > tau) {
            stress = std::copysign(tau, stress);
            plastic = u - stress / k;
        }
        double force = stress * Pi * d * length;
        int end = Support_At(end_x, length / 2, 0);
        EXPECT_NEAR(run.Support_Values[end][0] * 1000, force, 2e-3 * tau * Pi * d * length) << t;
        auto block = Reactions([&](double x, double) { return x <= length; });
        EXPECT_NEAR(block[0], -force, 2e-3 * tau * Pi * d * length) << t;
        EXPECT_NEAR(block[1], 0, 2e-3 * tau * Pi * d * length) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 64);
    EXPECT_EQ(project.Num_Rebars, 2);
}

// The same bar through two held blocks, the far one cast at 4 h after the
// bar has slipped by 1 mm: until then only the near block bonds it, and the
// new one bonds from the slip it finds, so that 0.05 mm more gives it half
// the bond's level and a further pull all of it.
TEST_F(Mechanical_Path, A_Bar_Bonds_In_A_Block_Cast_Around_It_From_The_Slip_It_Finds) {
    const double d = 12, length = 100, tau = 10, born = 4;
    Builder b;
    b.Grid({length, length}, {length});
    b.Macro(0, 0, "Block", 1000);
    b.Macro(1, 0, "Block", 1000, born);
    for (double x : {0.0, length, 2 * length})
        for (double y : {0.0, length}) {
            b.Hold_Point(x, y, 0);
            b.Hold_Point(x, y, 90);
        }
    const double end_x = 2 * length + 10;
    b.Bar(0, length / 2, end_x, length / 2, d, "Stiff steel");
    b.Hold_Point(end_x, length / 2, 0, b.Movement({{0, 0}, {2, 1}, {born, 1}, {5, 1.05}, {7, 2}, {100, 2}}));
    b.Hold_Point(end_x, length / 2, 90);
    b.Steps(7, 0.5);
    const double level = tau * Pi * d * length;  // one block's bond at its level
    std::vector<std::pair<double, double>> expected = {{2, level}, {born, level}, {5, 1.5 * level}, {7, 2 * level}};
    std::size_t next = 0;
    Run_File(b.Save("cast_around", folder.Path(), Database({Elastic("Block", 100, "NO S"), Stiff_Steel})), [&](double t) {
        if (next == expected.size() || t != expected[next].first) return;
        EXPECT_NEAR(run.Support_Values[Support_At(end_x, length / 2, 0)][0] * 1000, expected[next].second, 2e-3 * level) << t;
        ++next;
    });
    EXPECT_EQ(next, expected.size());
}

// A bar of 10 mm along a held block 400 mm long, pulled by u = 0.02 mm at
// its end 10 mm beyond it, and let back. In the bond's first, linear piece of
// k = 100 MPa/mm its force falls off into the block as
// N(x) = P·sinh(β·x) / sinh(β·L), x from its inner end, β² = k·π·d / (E·A); the
// pulled end slips by P·coth(β·L) / (E·A·β) and the free length stretches by
// P·10 / (E·A), which fixes P. Let back, nothing is left.
TEST_F(Mechanical_Path, A_Bar_In_Its_Bond_Passes_Its_Pull_On_As_The_Closed_Form_Says) {
    const double d = 10, length = 400, k = 100, e = 200000, u = 0.02, outside = 10;
    Builder b;
    b.Grid(std::vector<double>(20, length / 20), {40});
    b.All_Macros("Block", 1000);
    for (int i = 0; i <= 20; ++i)
        for (double y : {0.0, 40.0}) {
            b.Hold_Point(i * length / 20, y, 0);
            b.Hold_Point(i * length / 20, y, 90);
        }
    b.Bar(0, 20, length + outside, 20, d, "Steel");
    int f = b.Function(Function_Kind::Displacement, {{0, 0}, {1, -u}, {2, 0}, {100, 0}});
    b.Hold_Point(length + outside, 20, 0, f);
    b.Hold_Point(length + outside, 20, 90);
    b.Steps(2, 0.5);
    const double area = Pi * d * d / 4, ea = e * area, beta = std::sqrt(k * Pi * d / ea);
    const double pull = u / (1 / std::tanh(beta * length) / (ea * beta) + outside / ea);
    int checked = 0;
    Run_File(b.Save("bond", folder.Path(), Database({Elastic("Block", 100, "NO S"), Steel_Material})), [&](double t) {
        double scale = 1 - std::abs(t - 1);  // of the full pull
        int end = Support_At(length + outside, 20, 0);
        EXPECT_NEAR(run.Support_Values[end][0] * 1000, scale * pull, 1e-2 * pull) << t;
        for (int piece = 1; piece <= project.Num_Rebars; ++piece) {
            const Rebar_Record& r = project.Rebars[piece];
            double middle = std::min((r.X[1] + r.X[2]) / 2, length);
            double expected = scale * pull * std::sinh(beta * middle) / std::sinh(beta * length) / area;
            if (r.X[1] >= length) expected = scale * pull / area;  // the free length
            EXPECT_NEAR(run.Rebar_States[piece].Axial_Stress, expected, 1e-2 * pull / area) << t << " at " << middle;
        }
        ++checked;
    });
    EXPECT_EQ(checked, 4);
    EXPECT_EQ(project.Num_Rebars, 21);
}

// A prism of 400 × 100 mm pulled evenly to a strain of 2.5e−4, and at 3 h a
// bar of 10 mm cast along its axis, end to end, before the strain is doubled.
// The bar is born free of stress: it takes only the strain that comes after,
// Δε, through its bond of k = 100 MPa/mm from its free ends inwards, as
// Es·Δε·(1 − cosh(β·(x − L/2)) / cosh(β·L/2)), β² = k·π·d / (Es·A).
TEST_F(Mechanical_Path, A_Bar_Cast_In_A_Strained_Prism_Takes_Only_The_Strain_That_Comes_After) {
    const double length = 400, d = 10, e = 200000, k = 100, strain = 2.5e-4, born = 3;
    Builder b;
    b.Grid(std::vector<double>(32, length / 32), {100});
    b.All_Macros("Prism", 1000);
    b.Hold_Left_End();
    int f = b.Function(Function_Kind::Displacement, {{0, 0}, {2, -strain * length}, {born, -strain * length}, {5, -2 * strain * length}, {100, -2 * strain * length}});
    b.Pull_Right_End(32, f);
    b.Bar(0, 50, length, 50, d, "Steel").Present_From = born;
    b.Steps(5, 0.5);
    const double area = Pi * d * d / 4, beta = std::sqrt(k * Pi * d / (e * area));
    int checked = 0;
    Run_File(b.Save("cast_bar", folder.Path(), Database({Elastic("Prism", 100, "NO S", 2.1, 30000, 0), Steel_Material})), [&](double t) {
        double after = strain * std::clamp((t - born) / 2, 0.0, 1.0);
        for (int piece = 1; piece <= project.Num_Rebars; ++piece) {
            const Rebar_Record& r = project.Rebars[piece];
            double x = (r.X[1] + r.X[2]) / 2;
            double expected = e * after * (1 - std::cosh(beta * (x - length / 2)) / std::cosh(beta * length / 2));
            EXPECT_NEAR(run.Rebar_States[piece].Axial_Stress, expected, 0.02 * e * strain) << t << " at " << x;
        }
        ++checked;
    });
    EXPECT_EQ(checked, 10);
    EXPECT_EQ(project.Num_Rebars, 32);
}

// A flat block of 200 × 20 mm on a joint over a held one, pressed by p and
// its top sheared by s to +0.1 mm, −0.2 mm and +0.6 mm, then let go of the
// pressure. Sliding, a joint of type A or C carries A·(c·(1 − smax/0.5) + p·tan φ),
// c the Mohr–Coulomb cohesion ft·(1 + sin φ) / (2 cos φ) of its tensile
// strength, which falls to nothing at the largest slip of 0.5 mm; past it,
// friction alone, and without pressure nothing. Type B has friction μ·p
// alone. The block is so flat, and the joints so stiff across, that its
// moment neither opens them nor turns the block off the slip it is given.
TEST_F(Mechanical_Path, A_Joint_Sheared_Both_Ways_Under_Pressure_Slides_At_Its_Limit) {
    const double width = 200, height = 20, thickness = 1000, p = 2, phi = 35 * 0.017453;
    const double area = width * thickness;
    const double c0 = (std::sin(phi) + 1) * 0.5 / std::cos(phi), tan_phi = std::tan(phi);
    struct Case {
        const char* Material;
        double Cohesion;  // at no slip [MPa]
        double Friction;  // per MPa of pressure
    };
    for (Case c : {Case{"Joint\r\nINTE 1\r\n1\r\n0.25\r\n0.02\r\n0.2\r\n35\r\n0.5\r\n10000\r\n40\r\n", c0 * 1, tan_phi},
                   Case{"Joint\r\nINTE 2\r\n10000\r\n40\r\n0.6\r\n", 0, 0.6},
                   Case{"Joint\r\nINTE 3\r\n35\r\n0.5\r\n10000\r\n40\r\n2\r\n0 1.5\r\n0.1 0\r\n", c0 * 1.5, tan_phi}}) {
        SCOPED_TRACE(c.Material);
        Builder b;
        Joined_Blocks(b, width, height, thickness);
        int d = b.Movement({{0, 0}, {1, 0}, {3, 0.1}, {5, -0.2}, {9, 0.6}, {100, 0.6}});
        b.Hold_Point(0, 2 * height, 0, d);
        b.Hold_Point(width, 2 * height, 0, d);
        int pressure = b.Function(Function_Kind::Load, {{0, 0}, {1, p}, {10, p}, {11, 0}, {100, 0}});
        b.Load_Side(b.Node(1, 2), b.Node(0, 2), -90, pressure);
        b.Steps(12, 0.25);

        auto sliding = [&](double widest, double pressing) {
            return area * (c.Cohesion * std::max(0.0, 1 - widest / 0.5) + pressing * c.Friction);
        };
        std::vector<std::pair<double, double>> expected = {
            {3, sliding(0.1, p)}, {5, -sliding(0.2, p)}, {9, sliding(0.6, p)}, {10, sliding(0.6, p)}, {12, 0}};
        std::size_t next = 0;
        Run_File(b.Save("shear", folder.Path(), Database({Elastic("Stiff", 100, "NO S", 2.1, 3e6, 0), c.Material})),
                 [&](double t) {
                     auto top = Reactions([&](double, double y) { return y > height; });
                     auto base = Reactions([&](double, double y) { return y == 0; });
                     double load = p * area * std::clamp(t <= 1 ? t : 11 - t, 0.0, 1.0);
                     EXPECT_NEAR(base[1], load, 1e-3 * area) << t;
                     if (next < expected.size() && t == expected[next].first) {
                         EXPECT_NEAR(top[0], expected[next].second, 1e-3 * area) << t;
                         ++next;
                     }
                 });
        EXPECT_EQ(next, expected.size());
        ASSERT_EQ(project.Num_Interfaces, 1);
        for (int k = 1; k <= 2; ++k) EXPECT_NEAR(run.Interface_States[1].Max_Shear_Displacement[k], 0.6, 1e-3);
    }
}

// Two stiff elements on a joint of type A, the upper one lifted by δ: past
// its strength of 1 MPa (at δ = 0.01 mm) onto the softening table over the
// inelastic opening w = δ − σ/kn, back on the secant to the origin, pressed
// with kn, open again past the last width of 0.2 mm and held there. At
// δ = 0.05 mm the second piece of the table, σ = 0.25 − (0.25/0.18)·(w − 0.02),
// gives σ = 0.208333 / 0.986111.
TEST_F(Mechanical_Path, A_Joint_Opened_Closed_And_Opened_Past_Its_Last_Width_Follows_Its_Law) {
    const double width = 100, height = 50, thickness = 1000, kn = 100;
    Builder b;
    Joined_Blocks(b, width, height, thickness);
    const double peak = 0.208333 / 0.986111;
    int d = b.Movement({{0, 0}, {1, 0.005}, {3, 0.05}, {4, 0.02}, {5, -0.005}, {8, 0.3}, {100, 0.3}});
    b.Hold_Point(0, 2 * height, 90, d);
    b.Hold_Point(width, 2 * height, 90, d);
    b.Hold_Point(0, 2 * height, 0);
    b.Steps(9, 0.25);
    // (t, σ across the joint [MPa])
    std::vector<std::pair<double, double>> expected = {
        {1, kn * 0.005}, {3, peak}, {4, peak * 0.02 / 0.05}, {5, -kn * 0.005}, {8, 0}, {9, 0}};
    std::size_t next = 0;
    Run_File(b.Save("opening", folder.Path(), Database({Elastic("Stiff", 100, "NO S", 2.1, 3e8, 0), Joint_Material})),
             [&](double t) {
                 if (next == expected.size() || t != expected[next].first) return;
                 double sigma = expected[next].second;
                 auto top = Reactions([&](double, double y) { return y > height; });
                 EXPECT_NEAR(top[1], sigma * width * thickness, 1e-3 * width * thickness) << t;
                 for (int k = 1; k <= 2; ++k) EXPECT_NEAR(run.Interface_States[1].Normal_Stress[k], sigma, 1e-3) << t;
                 ++next;
             });
    EXPECT_EQ(next, expected.size());
    for (int k = 1; k <= 2; ++k) EXPECT_GT(run.Interface_States[1].Max_Opening[k], 0.2);
}

// A soft element pressed by q on its top, and at 2 h another cast on it
// over a joint and held at its own top; then q is taken off. The joint starts
// shut on the pressed face, so the lower element's spring back of
// (q − c)·h/E is what presses the joint and the upper element in series:
// c = q·(h/E) / (2·h/E + 1/kn). Had the joint measured from the undeformed
// face, it would have started open by q·h/E.
TEST_F(Mechanical_Path, A_Joint_Cast_Against_A_Pressed_Face_Starts_Shut) {
    const double width = 100, h = 50, thickness = 1000, e = 300, kn = 100, q = 1, born = 2;
    Builder b;
    b.Grid({width}, {h, h});
    b.Macro(0, 0, "Soft", thickness);
    b.Macro(0, 1, "Soft", thickness, born);
    b.Joint(b.Node(0, 1), b.Node(1, 1), "Joint");
    for (double x : {0.0, width}) {
        b.Hold_Point(x, 0, 0);
        b.Hold_Point(x, 0, 90);
        b.Hold_Point(x, 2 * h, 90);
    }
    b.Hold_Point(0, 2 * h, 0);
    int f = b.Function(Function_Kind::Load, {{0, q}, {born, q}, {4, 0}, {100, 0}});
    b.Load_Side(b.Node(1, 1), b.Node(0, 1), -90, f);
    b.Steps(5, 0.5);
    const double c = q * (h / e) / (2 * h / e + 1 / kn), area = width * thickness;
    int checked = 0;
    Run_File(b.Save("cast", folder.Path(), Database({Elastic("Soft", 100, "NO S", 2.1, e, 0), Joint_Material})), [&](double t) {
        auto top = Reactions([&](double, double y) { return y > h; });
        if (t <= born) {
            EXPECT_NEAR(Mean_Stress(1, 2), -q, 1e-3 * q) << t;
            EXPECT_NEAR(top[1], 0, 1e-6 * q * area) << t;
        }
        if (t >= 4) {
            EXPECT_NEAR(Mean_Stress(1, 2), -c, 1e-3 * q) << t;
            EXPECT_NEAR(Mean_Stress(2, 2), -c, 1e-3 * q) << t;
            for (int k = 1; k <= 2; ++k) EXPECT_NEAR(run.Interface_States[1].Normal_Stress[k], -c, 1e-3 * q) << t;
            EXPECT_NEAR(top[1], -c * area, 1e-3 * q * area) << t;
        }
        ++checked;
    });
    EXPECT_EQ(checked, 10);
}

// A ring of radii a = 500 and b = 1000 mm, free along its axis, under an
// inner pressure put on and taken off, then warmed uniformly and held. Lamé
// in plane stress opens the bore by p·a² / (E·(b² − a²))·((1 − ν)·a + (1 + ν)·b² / a);
// warmed free, every radius grows by α·ΔT·r without stress, and cooled back
// the ring is as it was.
TEST_F(Mechanical_Path, A_Ring_Opens_As_Lame_Says_And_Grows_Free_When_Warmed) {
    const double a = 500, bore = 1000, height = 50, e = 30000, nu = 0.2, alpha = 1e-5, p = 10, warm = 20;
    const int radial = 20;
    Builder b;
    Ring(b, a, bore, height, radial);
    int pressure = b.Function(Function_Kind::Load, {{0, 0}, {1, p}, {2, p}, {3, 0}, {100, 0}});
    b.Load_Side(b.Node(0, 1), b.Node(0, 0), 0, pressure);
    int temperature = b.Function(Function_Kind::Temperature, {{0, 20}, {4, 20}, {5, 20 + warm}, {7, 20 + warm}, {8, 20}, {100, 20}});
    for (int i = 0; i <= radial; ++i)
        for (int j = 0; j <= 1; ++j) b.Prescribe_Temperature(b.X(b.Node(i, j)), b.Y(b.Node(i, j)), temperature);
    b.Steps(9, 0.5);

    const double opening = p * a * a / (e * (bore * bore - a * a)) * ((1 - nu) * a + (1 + nu) * bore * bore / a);
    int checked = 0;
    Run_File(b.Save("ring", folder.Path(), Database({Elastic("Ring", 100, "NO S", 2.1, e, nu, alpha)})), [&](double t) {
        int inner = Node_At(0, 0), outer = Node_At(bore - a, height);
        double largest = 0;
        for (int el = 1; el <= project.Num_Elements; ++el)
            for (int c = 1; c <= 4; ++c) largest = std::max(largest, std::abs(Mean_Stress(el, c)));
        if (t == 1 || t == 2) {
            EXPECT_NEAR(Ux(inner), opening, 5e-3 * opening) << t;
            double r = a + (bore - a) / radial / 2;  // the first element's middle
            EXPECT_NEAR(Mean_Stress(1, 1), p * a * a / (bore * bore - a * a) * (1 - bore * bore / (r * r)), 0.01 * p) << t;
        }
        if (t == 3 || t == 4) {
            EXPECT_NEAR(Ux(inner), 0, 1e-6 * opening) << t;
            EXPECT_LE(largest, 1e-4 * p) << t;
        }
        if (t >= 8) {
            EXPECT_NEAR(Ux(inner), 0, 1e-3 * alpha * warm * a) << t;
            EXPECT_LE(largest, 1e-3 * e * alpha * warm) << t;
        }
        if (t == 5 || t == 7) {
            // Prescribed temperatures are penalties: they lag by a thousandth.
            EXPECT_NEAR(Ux(inner), alpha * warm * a, 2e-3 * alpha * warm * a) << t;
            EXPECT_NEAR(Ux(outer), alpha * warm * bore, 2e-3 * alpha * warm * bore) << t;
            EXPECT_NEAR(Uy(outer), alpha * warm * height, 2e-3 * alpha * warm * height) << t;
            EXPECT_LE(largest, 1e-3 * e * alpha * warm) << t;
        }
        auto sum = Reactions();
        EXPECT_NEAR(sum[1], 0, 1e-6 * p * a * height) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 18);
}

// The same ring on an elastic bed around it, springs of c per mm² of its
// outer face. With u = A·r + B/r, σr = E/(1 − ν²)·((1 + ν)·A − (1 − ν)·B/r²),
// σr(a) = −p and σr(b) = −c·u(b) fix A and B; the bed carries c·u(b) on
// b·h per radian.
TEST_F(Mechanical_Path, A_Ring_On_An_Elastic_Bed_Shares_Its_Pressure_With_The_Bed) {
    const double a = 500, bore = 1000, height = 50, e = 30000, nu = 0.2, p = 10, c = 30;
    const int radial = 20;
    Builder b;
    Ring(b, a, bore, height, radial);
    Support_Record bed;
    bed.Node_1 = b.Node(radial, 0);
    bed.Node_2 = b.Node(radial, 1);
    bed.Angle = 0;
    bed.Is_Fixed = false;
    bed.Is_Spring = true;
    bed.Spring_Function = b.Function(Function_Kind::Spring, {{-1, -c}, {1, c}});
    project.Num_Line_Supports = project.Line_Supports.Add(bed);
    int pressure = b.Function(Function_Kind::Load, {{0, 0}, {1, p}, {2, p}, {3, 0}, {100, 0}});
    b.Load_Side(b.Node(0, 1), b.Node(0, 0), 0, pressure);
    b.Steps(4, 0.5);

    // σr(a) = −p, σr(b) + c·(A·b + B/b) = 0, in A and B.
    const double m = e / (1 - nu * nu);
    const double a11 = m * (1 + nu), a12 = -m * (1 - nu) / (a * a);
    const double a21 = m * (1 + nu) + c * bore, a22 = -m * (1 - nu) / (bore * bore) + c / bore;
    const double det = a11 * a22 - a12 * a21;
    const double ca = (-p * a22) / det, cb = (a11 * 0 - a21 * -p) / det;
    const double inner = ca * a + cb / a, outer = ca * bore + cb / bore;
    ASSERT_GT(outer, 0.3 * inner);  // the bed does hold the ring back
    int checked = 0;
    Run_File(b.Save("ring_bed", folder.Path(), Database({Elastic("Ring", 100, "NO S", 2.1, e, nu)})), [&](double t) {
        double share = std::clamp(t <= 2 ? t : 3 - t, 0.0, 1.0);
        EXPECT_NEAR(Ux(Node_At(0, 0)), share * inner, 5e-3 * inner) << t;
        EXPECT_NEAR(Ux(Node_At(bore - a, height)), share * outer, 5e-3 * inner) << t;
        auto held = Reactions([&](double x, double) { return x > 0; });
        EXPECT_NEAR(held[0], -share * c * outer * bore * height, 5e-3 * c * outer * bore * height) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 8);
}

// A strip of two layers, 400 × 2 × 50 mm, held at its left end. Pulled at its
// right end by δ, both carry E·δ/L; once the upper layer is taken away, the
// lower keeps its stress, the reactions halve, and a further pull strains the
// lower one alone.
TEST_F(Mechanical_Path, A_Layer_Taken_Away_Leaves_The_Other_Its_Stress_And_Carries_Nothing) {
    const double e = 30000, length = 400, layer = 50, thickness = 1000, delta = 0.04, removed = 4;
    Builder b;
    Two_Layer_Strip(b, layer, thickness, 0, removed);
    for (double y : {0.0, layer, 2 * layer}) b.Hold_Point(0, y, 0);
    b.Hold_Point(0, 0, 90);
    int d = b.Function(Function_Kind::Displacement, {{0, 0}, {2, -delta}, {6, -delta}, {8, -2 * delta}, {100, -2 * delta}});
    for (double y : {0.0, layer, 2 * layer}) b.Hold_Point(length, y, 0, d);
    b.Steps(8, 0.5);
    int checked = 0;
    Run_File(b.Save("removed", folder.Path(), Database({Elastic("Strip", 100, "NO S", 2.1, e, 0)})), [&](double t) {
        double pulled = delta * std::min(t / 2, 1.0) + (t > 6 ? delta * (t - 6) / 2 : 0);
        double stress = e * pulled / length;
        bool both = t <= removed;  // the step that ends at 4 h has its middle before it
        for (int el = 1; el <= 4; ++el) EXPECT_NEAR(Mean_Stress(el, 1), stress, 1e-3 * e * delta / length) << t;
        auto held = Reactions([&](double x, double) { return x == 0; });
        EXPECT_NEAR(held[0], -stress * layer * thickness * (both ? 2 : 1), 2e-3 * e * delta / length * layer * thickness)
            << t;
        EXPECT_NEAR(held[0] + Reactions([&](double x, double) { return x == length; })[0], 0, 1e-3 * stress * layer * thickness + 1e-6) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 16);
}

// The same strip, its upper layer to be cast at 4 h, held at each end by a
// line support along the whole end, the right one pulled by δ. A segment
// along the upper layer's end holds nothing while the layer is not there:
// the lower layer alone is pulled evenly by δ, its right end straight.
TEST_F(Mechanical_Path, A_Line_Support_Along_A_Layer_Not_Yet_Cast_Holds_Nothing_Of_It) {
    const double e = 30000, length = 400, layer = 50, thickness = 1000, delta = 0.04, born = 4;
    Builder b;
    Two_Layer_Strip(b, layer, thickness, born, 1000);
    auto hold_side = [&](int i, int a, int z, int function) {
        Support_Record side;
        side.Node_1 = b.Node(i, a);
        side.Node_2 = b.Node(i, z);
        side.Angle = 0;
        if (function > 0) {
            side.Has_Displacement_Function = true;
            side.Displacement_Function = function;
        }
        project.Num_Line_Supports = project.Line_Supports.Add(side);
    };
    hold_side(0, 2, 0, 0);  // down the left end, as a side runs there
    hold_side(4, 0, 2, b.Movement({{0, 0}, {2, delta}, {100, delta}}));
    // A segment holds the mean of its two nodes: across, the strip needs two points.
    b.Hold_Point(0, 0, 90);
    b.Hold_Point(length, 0, 90);
    b.Steps(born, 0.5);
    int checked = 0;
    Run_File(b.Save("sides", folder.Path(), Database({Elastic("Strip", 100, "NO S", 2.1, e, 0)})), [&](double t) {
        double stress = e * delta * std::min(t / 2, 1.0) / length;
        for (int el = 1; el <= 4; ++el) {
            EXPECT_NEAR(Mean_Stress(el, 1), stress, 1e-3 * e * delta / length) << t;
            EXPECT_NEAR(Mean_Stress(el, 3), 0, 1e-3 * e * delta / length) << t;
        }
        for (double y : {0.0, layer}) EXPECT_NEAR(Ux(Node_At(length, y)), delta * std::min(t / 2, 1.0), 1e-3 * delta) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 8);
}

// The same strip, its upper layer cast at 4 h on a lower one already pulled
// by an end load of 1 MPa. Both then take 0.5 MPa more on their own ends: the
// new layer is born free of stress and carries only the 0.5, the lower 1.5.
TEST_F(Mechanical_Path, A_Layer_Born_On_A_Deformed_Base_Carries_Only_What_Comes_After) {
    const double layer = 50, thickness = 1000, born = 4;
    Builder b;
    Two_Layer_Strip(b, layer, thickness, born, 1000);
    for (double y : {0.0, layer, 2 * layer}) b.Hold_Point(0, y, 0);
    b.Hold_Point(0, 0, 90);
    int lower = b.Function(Function_Kind::Load, {{0, 0}, {2, 1}, {born, 1}, {6, 1.5}, {100, 1.5}});
    int upper = b.Function(Function_Kind::Load, {{0, 0}, {born, 0}, {6, 0.5}, {100, 0.5}});
    b.Load_Side(b.Node(4, 0), b.Node(4, 1), 0, lower);
    b.Load_Side(b.Node(4, 1), b.Node(4, 2), 0, upper);
    b.Steps(8, 0.5);
    int checked = 0;
    Run_File(b.Save("born", folder.Path(), Database({Elastic("Strip", 100, "NO S", 2.1, 30000, 0.2)})), [&](double t) {
        double base = std::min(t / 2, 1.0) + std::clamp((t - born) / 2, 0.0, 1.0) * 0.5;
        double cast = std::clamp((t - born) / 2, 0.0, 1.0) * 0.5;
        for (int el = 1; el <= 4; ++el) {
            EXPECT_NEAR(Mean_Stress(el, 1), base, 2e-3) << t;
            EXPECT_NEAR(Mean_Stress(el + 4, 1), cast, 2e-3) << t;
            EXPECT_NEAR(Mean_Stress(el + 4, 2), 0, 2e-3) << t;
        }
        auto held = Reactions();
        EXPECT_NEAR(held[0], -(base + cast) * layer * thickness, 2e-3 * layer * thickness) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 16);
}

}  // namespace

namespace {

using namespace mech_cases;

/// A creep law's answers for a strip stressed along its length.
struct Creep_Law {
    const char* Name;
    const char* Material_Name;
    std::string Material;
    /// The strain at t of a unit stress put on evenly over [0, dt] and held.
    std::function<double(double t, double dt)> Ramped_Compliance;
    /// The stress at t ≥ t1 of a unit strain put on evenly over [0, t1] and held.
    std::function<double(double t, double t1)> Ramped_Relaxation;
    double Creep_Tolerance, Relaxation_Tolerance;  // of the instant answer
};

std::vector<Creep_Law> Creep_Laws() {
    std::vector<Creep_Law> laws;
    const double e = 30000;
    laws.push_back({"Linear Elastic", "Elastic", Elastic("Elastic", 100, "NO S", 2.1, e, 0.2, 0),
                    [=](double, double) { return 1 / e; }, [=](double, double) { return e; }, 1e-6, 1e-3});

    // Two units of 0.6 and 0.4 of E with τ = 2 h and 50 h relax by Σ Ej·e^(−t/τj);
    // from its Laplace transform, J = A + B·t + C·e^(−p·t).
    const double c1 = 0.6, c2 = 0.4, tau1 = 2, tau2 = 50, e1 = c1 * 20000, e2 = c2 * 20000;
    const double p = (e1 / tau2 + e2 / tau1) / (e1 + e2);
    const double b = 1 / (tau1 * tau2 * (e1 / tau2 + e2 / tau1));
    const double c = (1 / tau1 - p) * (1 / tau2 - p) / ((e1 + e2) * p * p);
    const double a = 1 / (e1 + e2) - c;
    laws.push_back({"Maxwell Chain", "Chain", Chain("Chain", 20000, {{c1, tau1}, {c2, tau2}}),
                    [=](double t, double dt) { return a + b * (t - dt / 2) + c * std::exp(-p * t) * std::expm1(p * dt) / (p * dt); },
                    [=](double t, double t1) {
                        double sum = 0;
                        for (auto [ej, tau] : {std::pair{e1, tau1}, std::pair{e2, tau2}})
                            sum += ej * tau * (1 - std::exp(-t1 / tau)) * std::exp(-(t - t1) / tau) / t1;
                        return sum;
                    },
                    1e-3, 1e-3});

    // J = 1/EA + t/(EA·τA) + (1 − e^(−t/τB))/EB; its relaxation R = N(s)/D(s),
    // N = 1 + τB·s, D = (τB/EA)·s² + (1/EA + τB/(EA·τA) + 1/EB)·s + 1/(EA·τA),
    // a sum of two exponentials at the roots of D.
    const double ea = 25000, tau_a = 100, eb = 50000, tau_b = 10;
    const double d2 = tau_b / ea, d1 = 1 / ea + tau_b / (ea * tau_a) + 1 / eb, d0 = 1 / (ea * tau_a);
    const double root = std::sqrt(d1 * d1 - 4 * d2 * d0);
    const std::array<double, 2> s = {(-d1 + root) / (2 * d2), (-d1 - root) / (2 * d2)};
    laws.push_back({"Burger Model", "Burger", Burger("Burger", ea, tau_a, eb, tau_b),
                    [=](double t, double dt) {
                        return 1 / ea + (t - dt / 2) / (ea * tau_a) + 1 / eb -
                               std::exp(-t / tau_b) * std::expm1(dt / tau_b) / (dt / tau_b) / eb;
                    },
                    [=](double t, double t1) {
                        double sum = 0;
                        for (double si : s) {
                            double residue = (1 + tau_b * si) / (2 * d2 * si + d1);
                            sum += residue * std::exp(si * t) * (1 - std::exp(-si * t1)) / (si * t1);
                        }
                        return sum;
                    },
                    1e-6, 1e-3});
    return laws;
}

// A strip of 400 × 100 mm held at its left end, of each creep law. Under a
// stress put on in its first step, held to 20 h and taken off, it strains by
// σ times the law's compliance, and what stays after follows the same law;
// stretched over its first 0.5 h and held, its stress relaxes by the law's
// relaxation function.
TEST_F(Mechanical_Path, Each_Creep_Law_Creeps_And_Relaxes_By_Its_Own_Closed_Form) {
    const double length = 400, sigma = 1, dt = 0.2, off = 20, t1 = 0.5, elongation = 0.04;
    for (const Creep_Law& law : Creep_Laws()) {
        SCOPED_TRACE(law.Name);
        double instant = law.Ramped_Compliance(dt, dt);
        {
            Builder b;
            b.Grid({100, 100, 100, 100}, {100});
            b.All_Macros(law.Material_Name, 1000);
            b.Hold_Left_End();
            int f = b.Function(Function_Kind::Load, {{0, 0}, {dt, sigma}, {off, sigma}, {off + dt, 0}, {100, 0}});
            b.Load_Side(b.Node(4, 0), b.Node(4, 1), 0, f);
            b.Steps(2 * off, dt);
            double worst = 0;
            Run_File(b.Save("creep", folder.Path(), Database({law.Material})), [&](double t) {
                int left = Node_At(0, 0), right = Node_At(length, 0);
                double strain = (Ux(right) - Ux(left)) / length;
                bool loaded = t < off + 1e-9;
                double expected = sigma * (law.Ramped_Compliance(t, dt) - (loaded ? 0 : law.Ramped_Compliance(t - off, dt)));
                worst = std::max(worst, std::abs(strain - expected) / (sigma * instant));
                for (int el = 1; el <= 4; ++el) EXPECT_NEAR(Mean_Stress(el, 1), loaded ? sigma : 0, 1e-4) << t;
            });
            EXPECT_LE(worst, law.Creep_Tolerance);
        }
        {
            Builder b;
            b.Grid({100, 100, 100, 100}, {100});
            b.All_Macros(law.Material_Name, 1000);
            b.Hold_Left_End();
            int d = b.Function(Function_Kind::Displacement, {{0, 0}, {t1, -elongation}, {100, -elongation}});
            b.Pull_Right_End(4, d);
            project.Num_Periods = 2;
            project.Periods = Numbered({Period_Record{0, t1, t1, t1}, Period_Record{t1, 60, 0.5, 0.25}});
            project.End_Time = 60;
            double strain = elongation / length, worst = 0;
            Run_File(b.Save("relax", folder.Path(), Database({law.Material})), [&](double t) {
                double expected = strain * law.Ramped_Relaxation(t, t1);
                double instant_stress = strain * law.Ramped_Relaxation(t1, t1);
                for (int el = 1; el <= 4; ++el)
                    worst = std::max(worst, std::abs(Mean_Stress(el, 1) - expected) / instant_stress);
            });
            EXPECT_LE(worst, law.Relaxation_Tolerance);
        }
    }
}

// A square held at every node, of a chain that barely creeps, warmed by 20 K
// over 2 h, held an hour and cooled by 10 K. Without transient creep it takes
// −K·ΔT, K = E·α/(1 − ν) where zz is free (plane stress, or plane strain with
// its dilatation free) and E·α/(1 − 2ν) where it is held too. Transient creep
// a·|dT|·C·σ, C the compliance of a unit modulus, relaxes it on the way:
// dσ = −λ·σ·|dT| − K·dT with λ = E·a, so that warming gives
// −K/λ·(1 − e^(−λ·ΔT)), holding keeps it, and cooling by u takes it towards
// K/λ as e^(−λ·u).
TEST_F(Mechanical_Path, A_Held_Square_Warmed_Takes_Its_Sections_Stress_And_Transient_Creep_Relaxes_It) {
    const double e = 20000, nu = 0.2, alpha = 1e-5, warm = 20, cool = 10;
    struct Case {
        const char* Name;
        bool Plane_Strain, Dilatation_Fixed;
        double Modulus;  // K / (E·α)
        double A;        // transient creep [1/(K·MPa)]
    };
    for (Case c : {Case{"plane stress", false, false, 1 / (1 - nu), 0}, Case{"plane stress", false, false, 1 / (1 - nu), 1e-6},
                   Case{"plane strain, dilatation free", true, false, 1 / (1 - nu), 1e-6},
                   Case{"plane strain, dilatation fixed", true, true, 1 / (1 - 2 * nu), 0},
                   Case{"plane strain, dilatation fixed", true, true, 1 / (1 - 2 * nu), 1e-6}}) {
        SCOPED_TRACE(testing::Message() << c.Name << ", a = " << c.A);
        Builder b;
        b.Grid({100, 100}, {100, 100});
        b.All_Macros("Chain", 1000);
        b.Section(c.Plane_Strain, c.Dilatation_Fixed);
        int temperature = b.Function(Function_Kind::Temperature, {{0, 20}, {2, 20 + warm}, {3, 20 + warm}, {4, 20 + warm - cool}, {100, 20 + warm - cool}});
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j) {
                b.Hold_Point(100 * i, 100 * j, 0);
                b.Hold_Point(100 * i, 100 * j, 90);
                b.Prescribe_Temperature(100 * i, 100 * j, temperature);
            }
        project.Num_Periods = 3;
        project.Periods = Numbered({Period_Record{0, 2, 1, 0.05}, Period_Record{2, 3, 1, 0.25}, Period_Record{3, 4, 1, 0.05}});
        project.End_Time = 4;
        const double k = c.Modulus * e * alpha;
        const double lambda = e * c.A;
        double at_2 = lambda > 0 ? -k / lambda * (1 - std::exp(-lambda * warm)) : -k * warm;
        double at_4 = lambda > 0 ? k / lambda + (at_2 - k / lambda) * std::exp(-lambda * cool) : at_2 + k * cool;
        std::vector<std::pair<double, double>> expected = {{2, at_2}, {3, at_2}, {4, at_4}};
        std::size_t next = 0;
        Run_File(b.Save("square", folder.Path(), Database({Chain("Chain", e, {{1, 1e9}}, alpha, c.A)})), [&](double t) {
            if (next == expected.size() || t != expected[next].first) return;
            for (int el = 1; el <= 4; ++el) {
                EXPECT_NEAR(Mean_Stress(el, 1), expected[next].second, 0.01 * k * warm) << t;
                EXPECT_NEAR(Mean_Stress(el, 2), expected[next].second, 0.01 * k * warm) << t;
                EXPECT_NEAR(Mean_Stress(el, 3), 0, 1e-6 * k * warm) << t;
                double zz = c.Dilatation_Fixed ? expected[next].second : 0;
                EXPECT_NEAR(Mean_Stress(el, 4), zz, 0.01 * k * warm) << t;
            }
            ++next;
        });
        EXPECT_EQ(next, expected.size());
    }
}

// Transient creep whose b goes by the moisture potential takes it per point
// while the run computes; the material database stays as it was read.
TEST_F(Mechanical_Path, Transient_Creep_By_Humidity_Leaves_The_Database_As_Read) {
    Builder b;
    b.Grid({100}, {100});
    b.All_Macros("Chain", 1000);
    int temperature = b.Function(Function_Kind::Temperature, {{0, 20}, {2, 40}, {100, 40}});
    for (double x : {0.0, 100.0})
        for (double y : {0.0, 100.0}) {
            b.Hold_Point(x, y, 0);
            b.Hold_Point(x, y, 90);
            b.Prescribe_Temperature(x, y, temperature);
        }
    b.Steps(2, 0.5);
    std::filesystem::path file =
        b.Save("by_humidity", folder.Path(), Database({Chain("Chain", 20000, {{1, 1e9}}, 1e-5, 1e-6, {1e-5, 2e-5, 3e-5, 4e-5})}));
    Init_Program();
    ASSERT_TRUE(Load_Project(file));
    ASSERT_EQ(database.Num_Materials, 1);
    const Material_Record read = database.Materials[1];
    ASSERT_TRUE(read.Maxwell.Transient_B_By_Humidity);
    Run_File(file, [](double) {});
    EXPECT_TRUE(database.Materials[1] == read);
    EXPECT_EQ(database.Materials[1].Maxwell.Transient_B, 1e-5);
    EXPECT_LT(Mean_Stress(1, 1), -1);  // the warming did stress it
}

// Five elements of 100 mm in series, the middle one 0.9 as thick, pulled by
// u past the peak of its softening law (ft 3 MPa, through (0, 1), (0.05, 0.3)
// and (0.3, 0), Alfa 0.2, as "ISOT" or as an "ISOM" table), let back, pushed
// and pulled again past the last width. The crack opens in
// the band of the thin element, w its width and k its stress's stretch of
// the whole bar, so that σ·k + w = u. On the envelope σ = ft·s(w); below the
// widest wm it runs on the line to 0 at 0.2·wm, where the crack stays shut
// under compression: σ = (u − 0.2·wm) / k.
TEST_F(Mechanical_Path, A_Cracked_Bar_Let_Back_And_Pushed_Follows_Its_Crack_Law) {
    const double e = 30000, ft = 3, alfa = 0.2, thin = 900, side = 100;
    for (const char* law : {"ISOT 0.3 0.05 0.3 0.2", "ISOM 3 0.2 0\r\n0 1\r\n0.05 0.3\r\n0.3 0"}) {
        SCOPED_TRACE(law);
        Builder b;
        b.Grid({side, side, side, side, side}, {side});
        for (int i = 0; i < 5; ++i) b.Macro(i, 0, "Bar", i == 2 ? thin : 1000);
        b.Hold_Left_End();
        std::vector<std::pair<double, double>> path = {{0, 0}, {2, 0.1}, {4, 0}, {5, -0.05}, {9, 0.5}, {100, 0.5}};
        b.Pull_Right_End(5, b.Movement(path));
        b.Steps(10, 0.1);
        const double k = side / e * (1 + 4 * thin / 1000);  // per MPa in the thin element
        auto envelope = [&](double w) {
            double s = w < 0.05 ? 1 - 0.7 * w / 0.05 : w < 0.3 ? 0.3 * (0.3 - w) / 0.25 : 0;
            return ft * s;
        };
        double widest = 0;
        auto stress_at = [&](double u) {
            // Beyond the widest width on the envelope, where σ·k + w rises with w.
            if (envelope(widest) * k + widest <= u) {
                double lo = widest, hi = 10;
                for (int i = 0; i < 200; ++i) {
                    double w = (lo + hi) / 2;
                    (envelope(w) * k + w < u ? lo : hi) = w;
                }
                widest = lo;
                return envelope(lo);
            }
            double slope = envelope(widest) / (widest * (1 - alfa));  // the line back to 0.2·wm
            double w = (u + slope * k * alfa * widest) / (1 + slope * k);
            if (w >= alfa * widest) return slope * (w - alfa * widest);
            return (u - alfa * widest) / k;
        };
        double worst = 0, before_peak = ft / e * side * (1 + 4 * thin / 1000);
        Run_File(b.Save("let_back", folder.Path(), Database({Elastic("Bar", ft, law, 2.1, e, 0)})), [&](double t) {
            double u = Time_Function_Value(Table_Of(path), t);
            double expected = u <= before_peak && widest == 0 ? u / k : stress_at(u);
            worst = std::max(worst, std::abs(Mean_Stress(3, 1) - expected));
            for (int el : {1, 2, 4, 5}) EXPECT_NEAR(Mean_Stress(el, 1), Mean_Stress(3, 1) * thin / 1000, 0.01 * ft) << t;
        });
        EXPECT_LE(worst, 2e-3 * ft);
        EXPECT_GT(widest, 0.3);
    }
}

// A free square of 2 × 2 elements of 100 mm cooled by 20 K and warmed back.
// Held along z (plane strain, its dilatation fixed) and free in its plane, it
// is pulled along z by E·α·20 = 6 MPa, past ft = 3 MPa: a crack opens across
// z, w wide in the band of 100 mm, where E·(α·20 − w/100) = ft·(1 − 14·w), and
// warmed back it shuts at 0.2·w, pressed by E·0.2·w/100. Free along z, in
// plane stress or with its dilatation free, nothing is stressed or cracks.
TEST_F(Mechanical_Path, A_Square_Held_Along_Z_Cracks_Across_Z_When_Cooled) {
    const double e = 30000, alpha = 1e-5, cool = 20, ft = 3, band = 100;
    struct Case {
        const char* Name;
        bool Plane_Strain, Dilatation_Fixed;
    };
    for (Case c : {Case{"plane strain, dilatation fixed", true, true}, Case{"plane strain, dilatation free", true, false},
                   Case{"plane stress", false, false}}) {
        SCOPED_TRACE(c.Name);
        Builder b;
        b.Grid({100, 100}, {100, 100});
        b.All_Macros("Cracking", 1000);
        b.Section(c.Plane_Strain, c.Dilatation_Fixed);
        int temperature = b.Function(Function_Kind::Temperature, {{0, 20}, {2, 20 - cool}, {3, 20 - cool}, {5, 20}, {100, 20}});
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j) b.Prescribe_Temperature(100 * i, 100 * j, temperature);
        b.Hold_Point(0, 0, 0);
        b.Hold_Point(0, 0, 90);
        b.Hold_Point(200, 0, 90);
        b.Steps(5, 0.1);
        const double w = (e * alpha * cool - ft) / (e / band - 14 * ft);  // on the first piece of the envelope
        const bool held = c.Dilatation_Fixed;
        std::vector<std::pair<double, std::array<double, 2>>> expected = {  // (t, {σzz, width})
            {3, {held ? ft * (1 - 14 * w) : 0, held ? w : 0}},
            {5, {held ? -e * 0.2 * w / band : 0, held ? 0.2 * w : 0}}};
        std::size_t next = 0;
        Run_File(b.Save("z_crack", folder.Path(), Database({Elastic("Cracking", ft, "ISOT 0.3 0.05 0.3 0.2", 2.1, e, 0.2, alpha)})),
                 [&](double t) {
                     if (next == expected.size() || t != expected[next].first) return;
                     auto [zz, width] = expected[next].second;
                     for (int el = 1; el <= 4; ++el) {
                         for (int comp = 1; comp <= 3; ++comp) EXPECT_NEAR(Mean_Stress(el, comp), 0, 0.01 * ft) << t;
                         EXPECT_NEAR(Mean_Stress(el, 4), zz, 0.01 * ft) << t;
                         EXPECT_NEAR(Committed_Point(el, 1).Crack_Opening(), width, 0.01 * w) << t;
                     }
                     ++next;
                 });
        EXPECT_EQ(next, expected.size());
    }
}

// A column of four elements of 100 mm on its base, its dead weight counted
// from 2 h, its top element taken away at 6 h: the base carries nothing, then
// ρ·g·V of four elements, then of three, and the lowest element holds the
// weight above its middle.
TEST_F(Mechanical_Path, A_Column_Carries_Its_Weight_From_Its_Time_And_Sheds_A_Removed_Element) {
    const double density = 2400, g = 9.81e-9, side = 100, thickness = 1000, weight_time = 2, removed = 6;
    Builder b;
    b.Grid({side}, {side, side, side, side});
    for (int j = 0; j < 4; ++j) b.Macro(0, j, "Column", thickness, 0, j == 3 ? removed : 1000, weight_time);
    b.Hold_Point(0, 0, 0);
    b.Hold_Point(0, 0, 90);
    b.Hold_Point(side, 0, 90);
    b.Steps(8, 0.5);
    int checked = 0;
    Run_File(b.Save("column", folder.Path(), Database({Elastic("Column", 100, "NO S", 2.1, 30000, 0.2, 0, density)})), [&](double t) {
        double mid = t - 0.25;  // the step's middle
        int elements = mid < weight_time ? 0 : mid < removed ? 4 : 3;
        double unit = density * g * side * side * thickness;
        auto base = Reactions();
        EXPECT_NEAR(base[1], elements * unit, 1e-3 * unit) << t;
        EXPECT_NEAR(base[0], 0, 1e-3 * unit) << t;
        double above = elements > 0 ? (elements - 0.5) * side : 0;
        EXPECT_NEAR(Mean_Stress(1, 2), -density * g * above, 2e-3 * density * g * side) << t;
        ++checked;
    });
    EXPECT_EQ(checked, 16);
}

}  // namespace

namespace {

/// Every result file of a run in the folder, by name.
std::map<std::string, std::string> Result_Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        if (extension == ".QIM" || extension == ".txt") continue;
        files[entry.path().filename().string()] = Read_File_Bytes(entry.path());
    }
    return files;
}

/// The widest gap, over the run's bar pieces, between a piece's axial strain
/// and the stretch of its own ends over its length: the two agree however
/// the steps were taken, where the host's temperature does not change.
double Bar_Strain_Gap() {
    double widest = 0;
    std::span<const double> u = run.Displacements.All();
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        const Rebar_Record& piece = project.Rebars[b];
        if (!piece.Active) continue;
        int own = piece.Dof_Count - 4;
        auto along = [&](int end) {
            int x = run.Mech_Dof_Map[piece.Dof_List[static_cast<std::size_t>(own + 2 * end - 1)]];
            int y = run.Mech_Dof_Map[piece.Dof_List[static_cast<std::size_t>(own + 2 * end)]];
            return piece.Cos * u[x] + piece.Sin * u[y];
        };
        double stretch = (along(2) - along(1)) / piece.Length;
        widest = std::max(widest, std::abs(run.Rebar_States[b].Axial_Strain - stretch));
    }
    return widest;
}

// A cantilever of 32 × 8 elements whose end is pressed down until it cracks
// at its root, with a bar along its top and without, runs unasked, its bar
// strained as its ends stretch though a step is taken in parts. Its result
// files are the same, byte for byte, on one thread and on two, five and eight,
// so that the element loops and the zone of its opening cracks give every
// thread a share.
TEST(Mechanical_Threads, A_Cracking_Run_Writes_The_Same_Files_On_Any_Number_Of_Threads) {
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    for (bool bar : {true, false}) {
        std::map<std::string, std::string> first;
        for (int threads : {1, 2, 5, 8}) {
            SCOPED_TRACE(testing::Message() << threads << " threads" << (bar ? ", with a bar" : ""));
            Builder b;
            b.Grid(std::vector<double>(32, 25), std::vector<double>(8, 25));
            b.All_Macros("Beam", 200);
            for (int j = 0; j <= 8; ++j) {
                b.Hold_Point(0, 25 * j, 0);
                b.Hold_Point(0, 25 * j, 90);
            }
            if (bar) {
                b.Bar(-10, 180, 790, 180, 10, "Steel");
                b.Hold_Point(-10, 180, 0);
                b.Hold_Point(-10, 180, 90);
            }
            int d = b.Function(Function_Kind::Displacement, {{0, 0}, {6, 1.5}, {100, 1.5}});
            b.Hold_Point(800, 0, 90, d);
            b.Hold_Point(800, 200, 90, d);
            b.Steps(6, 0.25);
            std::filesystem::path run_folder = folder / ((bar ? "bar_" : "plain_") + std::to_string(threads));
            std::filesystem::path file =
                b.Save("beam", run_folder, Database({Elastic("Beam", 2, "ISOT 0.3 0.03 0.2 0.2"), Steel_Material}));
            ASSERT_FALSE(file.empty());
            Init_Program();
            ASSERT_TRUE(Load_Project(file));
            Set_Parallel_Threads(threads);
            int code = Run_Project_Computation(run_folder);
            Set_Parallel_Threads(0);
            ASSERT_EQ(code, 0) << testing::PrintToString(host.Texts());
            EXPECT_TRUE(host.Iteration_Queries.empty());
            if (bar) {
                // A step is taken again in parts: the bar starts it where it started it the first time.
                EXPECT_GT(run.Mech_Iteration.Steps_In_Parts, 0);
                EXPECT_LE(Bar_Strain_Gap(), 1e-9);
            }
            double widest = 0;
            for (int el = 1; el <= project.Num_Elements; ++el)
                for (int p = 1; p <= 4; ++p) widest = std::max(widest, Committed_Point(el, p).Crack_Opening());
            EXPECT_GT(widest, 0.01);  // it does crack
            std::map<std::string, std::string> files = Result_Files(run_folder);
            if (threads == 1) {
                ASSERT_GE(files.size(), 10u);
                first = files;
                continue;
            }
            ASSERT_EQ(files.size(), first.size());
            for (const auto& [name, bytes] : first) EXPECT_TRUE(files[name] == bytes) << name << " differs";
        }
    }
}

}  // namespace
