// The assembled model against closed forms: beams in bending against beam
// theory with its shear term, a patch of distorted elements under a uniform
// stress, a column under its own weight, a free strip under a temperature
// across its depth, a prism shrinking free and held, reinforced ties sharing
// a pull and a warming by stiffness, a bar of a Maxwell chain relaxing under
// a held elongation, and bars of a chain and of a Burger body creeping under
// a held load and recovering once it is taken off.
#include <array>
#include <cmath>
#include <functional>

#include "mech_fixture.h"

namespace {

/// Plane stress, ν = 0: then the shear-flexible beam theory is also the plane
/// elasticity solution of a simply supported beam under a uniform load.
void Plane_Stress() {
    project.Out_Of_Plane = Out_Of_Plane_Record{};
    project.Out_Of_Plane.Plane_Stress = true;
}

/// A line load of factor times the load function [N/mm2] along angle [degrees] on the side from node a
/// to node b, 1 m thick, or in axisymmetry at its mean radius.
void Traction(int a, int b, double angle, double factor = 1) {
    Load_Record l;
    l.Node_1 = a;
    l.Node_2 = b;
    l.Angle = angle;
    l.Factor = factor;
    l.Cos_Angle = std::cos(angle * M_PI / 180);
    l.Sin_Angle = std::sin(angle * M_PI / 180);
    const Node_Record &p = project.Nodes[a], &q = project.Nodes[b];
    const Out_Of_Plane_Record& o = project.Out_Of_Plane;
    double size = o.Axisymmetric ? o.Offset_Radius + (p.X + q.X) / 2 : 1000;
    Mech_Test::Add_Line_Load(l, {size, std::hypot(q.X - p.X, q.Y - p.Y)});
}

void Constant_Load_Function(double value) {
    project.Load_Functions[1] = Time_Function{};
    project.Load_Functions[1].Is_Constant = true;
    project.Load_Functions[1].Constant = value;
}

using Beam = Mech_Test;

// L = 2 m, h = 0.2 m, E = 30000 MPa, ν = 0, 1 m thick: a cantilever with its
// end face clamped and a shear traction on its free end, P L³/(3EI) + P L/(κGA)
// at the tip; a beam on two supports at its axis under a load on its top,
// 5 q L⁴/(384 EI) + q L²/(8 κGA) at mid-span; κ = 5/6. The elements with a
// constant shear take these within a percent on four and on eight elements
// through the depth; the fully integrated ones lock in shear and come near
// only as they are refined. Away from the supports and loads the bending
// stress at the Gauss points is M·y/I, M taken at the element's middle.
TEST_F(Beam, Bends_As_Beam_Theory_Says) {
    const double E = 30000, length = 2000, depth = 200, thickness = 1000, traction = 1;  // [MPa]
    const double inertia = thickness * depth * depth * depth / 12, area = thickness * depth, g_modulus = E / 2;
    const double kappa = 5.0 / 6;
    struct Case {
        const char* name;
        bool cantilever, constant_shear;
        int rows;
        double lowest, highest;  // of ours over the closed form
    } cases[] = {
        {"cantilever, constant shear, 4 rows", true, true, 4, 0.99, 1.01},
        {"cantilever, constant shear, 8 rows", true, true, 8, 0.99, 1.01},
        {"cantilever, fully integrated, 4 rows", true, false, 4, 0.95, 0.98},
        {"cantilever, fully integrated, 8 rows", true, false, 8, 0.98, 1.0},
        {"simply supported, constant shear, 4 rows", false, true, 4, 0.99, 1.01},
        {"simply supported, constant shear, 8 rows", false, true, 8, 0.99, 1.01},
    };
    double ratios[2] = {};
    for (const Case& c : cases) {
        Reset_State();
        Add_Concrete("concrete", E, 0);
        int nx = 10 * c.rows, ny = c.rows;
        Make_Grid(nx, ny, length / nx, depth / ny, "concrete", 0, -depth / 2);
        Plane_Stress();
        project.Element_Type = c.constant_shear;
        Constant_Load_Function(traction);
        double expected = 0;
        std::function<double(double)> moment;  // [Nmm] at x
        int middle = ny / 2, watched;
        if (c.cantilever) {
            for (int j = 0; j <= ny; ++j) Hold_Node_Both_Ways(Node(nx, 0, j));
            for (int j = 0; j < ny; ++j) Traction(Node(nx, nx, j), Node(nx, nx, j + 1), 270);
            double p = traction * area;
            expected = p * std::pow(length, 3) / (3 * E * inertia) + p * length / (kappa * g_modulus * area);
            moment = [=](double x) { return -p * (length - x); };
            watched = Node(nx, nx, middle);
        } else {
            Hold_Node_Both_Ways(Node(nx, 0, middle));
            Hold_Node(Node(nx, nx, middle), 90);
            for (int i = 0; i < nx; ++i) Traction(Node(nx, i + 1, ny), Node(nx, i, ny), 270);
            double q = traction * thickness;
            expected = 5 * q * std::pow(length, 4) / (384 * E * inertia) +
                       q * length * length / (8 * kappa * g_modulus * area);
            moment = [=](double x) { return q * x * (length - x) / 2; };
            watched = Node(nx, nx / 2, middle);
        }
        Prepare();
        Step(1);
        double ratio = -Uy(watched) / expected;
        EXPECT_GE(ratio, c.lowest) << c.name << ": " << -Uy(watched) << " mm against " << expected;
        EXPECT_LE(ratio, c.highest) << c.name << ": " << -Uy(watched) << " mm against " << expected;
        if (c.cantilever && !c.constant_shear) ratios[c.rows == 8] = ratio;
        if (!c.constant_shear) continue;
        // The elements a quarter and three quarters along, through the depth.
        const double g = 0.5 / std::sqrt(3.0);
        for (int i : {nx / 4, 3 * nx / 4})
            for (int j = 0; j < ny; ++j) {
                int el = j * nx + i + 1;
                const Node_Record& first = project.Nodes[project.Elements[el].Corner[1]];
                double x = first.X + length / nx / 2;  // the element takes the moment at its middle
                for (int k = 1; k <= 4; ++k) {
                    double y = first.Y + (k >= 3 ? 0.5 + g : 0.5 - g) * depth / ny;
                    double bending = -moment(x) * y / inertia;
                    double largest = std::abs(moment(x)) * depth / 2 / inertia;
                    EXPECT_NEAR(Point(el, k).Stress(0).Old[1], bending, 0.02 * largest)
                        << c.name << " element " << el << " point " << k;
                }
            }
    }
    // Locking goes as the elements shrink.
    EXPECT_GT(ratios[1], ratios[0] + 0.015) << ratios[0] << " " << ratios[1];
}

using Patch = Mech_Test;

// A uniform stress put on by tractions on the sides of a patch of 3 × 3
// distorted elements comes out at every Gauss point, whatever their shape, in
// each section and with either element type: σxx, σyy, τxy = 2, −1, 0.5 MPa in
// the plane, σzz = 0 free and ν·(σxx + σyy) with the dilatation fixed; in
// axisymmetry a pressure of 1 MPa on every side, from 0.5 m off the axis, and
// on a solid cylinder whose inner side is the axis, which takes no load.
TEST_F(Patch, Takes_A_Uniform_Stress_Exactly_In_Any_Shape) {
    const double E = 30000, nu = 0.2f;
    enum class Mode { Plane_Stress, Plane_Strain_Free, Plane_Strain_Fixed, Axisymmetric };
    struct Case {
        const char* name;
        Mode mode;
        std::array<double, 5> stress;  // xx, yy, xy, zz
        double offset = 500;           // [mm]
    } cases[] = {
        {"plane stress", Mode::Plane_Stress, {0, 2, -1, 0.5, 0}},
        {"generalised plane strain", Mode::Plane_Strain_Free, {0, 2, -1, 0.5, 0}},
        {"plane strain, dilatation fixed", Mode::Plane_Strain_Fixed, {0, 2, -1, 0.5, nu * (2 - 1)}},
        {"axisymmetric", Mode::Axisymmetric, {0, -1, -1, 0, -1}},
        {"axisymmetric, solid", Mode::Axisymmetric, {0, -1, -1, 0, -1}, 0},
    };
    for (const Case& c : cases)
        for (bool constant_shear : {false, true}) {
            Reset_State();
            Add_Concrete("concrete", E, nu);
            Make_Grid(3, 3, 100, 100, "concrete");
            // The inner nodes moved, each its own way.
            const double shifts[4][2] = {{23, 11}, {-17, 29}, {9, -21}, {-26, -13}};
            for (int k = 0; k < 4; ++k) {
                Node_Record& n = project.Nodes[Node(3, 1 + k % 2, 1 + k / 2)];
                n.X += shifts[k][0];
                n.Y += shifts[k][1];
            }
            Out_Of_Plane_Record& o = project.Out_Of_Plane;
            o = Out_Of_Plane_Record{};
            o.Plane_Stress = c.mode == Mode::Plane_Stress;
            o.Plane_Strain = c.mode == Mode::Plane_Strain_Free || c.mode == Mode::Plane_Strain_Fixed;
            o.Dilatation_Fixed = c.mode == Mode::Plane_Strain_Fixed;
            o.Axisymmetric = c.mode == Mode::Axisymmetric;
            o.Offset_Radius = c.offset;
            project.Element_Type = constant_shear;
            Constant_Load_Function(1);
            const double sxx = c.stress[1], syy = c.stress[2], sxy = c.stress[3];
            // Each side's traction σ·n, counter-clockwise round the patch.
            struct Side {
                int i1, j1, i2, j2;
                double nx, ny;
            } sides[] = {{0, 0, 1, 0, 0, -1}, {3, 0, 3, 1, 1, 0}, {3, 3, 2, 3, 0, 1}, {0, 3, 0, 2, -1, 0}};
            for (const Side& side : sides)
                for (int k = 0; k < 3; ++k) {
                    int di = side.i2 - side.i1, dj = side.j2 - side.j1;
                    int a = Node(3, side.i1 + k * di, side.j1 + k * dj), b = Node(3, side.i2 + k * di, side.j2 + k * dj);
                    double tx = sxx * side.nx + sxy * side.ny, ty = sxy * side.nx + syy * side.ny;
                    if (tx != 0) Traction(a, b, 0, tx);
                    if (ty != 0) Traction(a, b, 90, ty);
                }
            // Just enough to stop rigid motion; axisymmetry needs no radial hold.
            if (c.mode != Mode::Axisymmetric) Hold_Node(Node(3, 0, 0), 0);
            Hold_Node(Node(3, 0, 0), 90);
            if (c.mode != Mode::Axisymmetric) Hold_Node(Node(3, 3, 0), 90);
            Prepare();
            Step(1);
            for (int e = 1; e <= project.Num_Elements; ++e)
                for (int k = 1; k <= 4; ++k)
                    for (std::size_t s = 1; s <= 4; ++s)
                        EXPECT_NEAR(Point(e, k).Stress(0).Old[s], c.stress[s], 1e-6)
                            << c.name << (constant_shear ? ", constant shear" : "") << ", element " << e << " point "
                            << k << " component " << s;
        }
}

using Column = Mech_Test;

// A column 2 m high on its base, free at its sides, from its dead weight
// time on: σyy = −ρ·g·(H − y). Bilinear elements strain evenly along y, so
// each row of elements holds the stress of its middle; σxx vanishes over each
// element, though not at each point, which takes ν times the step of σyy it
// cannot make. The end rows, at the base's point supports and the free top,
// keep within 0.2 % of ρ·g·H.
TEST_F(Column, Carries_Its_Own_Weight_Down_To_Its_Base) {
    const double density = 2400, g = 9.81e-9, height = 2000;  // [kg/m3], [N/kg per mm3 and m3], [mm]
    int m = Add_Concrete("concrete", 30000, 0.2);
    database.Materials[m].Dead_Weight = density;
    Make_Grid(2, 20, 100, height / 20, "concrete");
    for (int e = 1; e <= project.Num_Elements; ++e) project.Elements[e].Dead_Weight_Time = 0.5;
    Plane_Stress();
    for (int i = 0; i <= 2; ++i) Hold_Node(Node(2, i, 0), 90);
    Hold_Node(Node(2, 1, 0), 0);
    Prepare();
    Step(1);
    for (int j = 0; j < 20; ++j) {
        double y = (j + 0.5) * height / 20;
        for (int i = 0; i < 2; ++i) {
            double sxx = 0;
            for (int k = 1; k <= 4; ++k) {
                const Point_Vector& stress = Point(j * 2 + i + 1, k).Stress(0).Old;
                EXPECT_NEAR(stress[2], -density * g * (height - y), 2e-3 * density * g * height) << "row " << j;
                sxx += stress[1] / 4;
            }
            EXPECT_NEAR(sxx, 0, 2e-3 * density * g * height) << "row " << j;
        }
    }
}

using Warmed_Strip = Mech_Test;

// A free strip of 2 m × 0.2 m, warmed by T(y) = 10·(2y/h) + 20·(2y/h)² [K]:
// the linear part bends it without stress, by κ = α·dT/dy, 0.5 mm at mid-span
// over 2 m; the quadratic part is what no plane section can follow, and away
// from the ends it leaves σxx = −E·α·20·((2y/h)² − 1/3), −4 MPa at the faces
// and 2 MPa in the middle. The Gauss points take the temperature interpolated
// from the nodes, which misses the parabola by the same amount at every point:
// a uniform warming that stresses nothing. σyy and τxy vanish over each
// element, though not at each point, as a bilinear element cannot strain by a
// temperature that varies within it; ν = 0 keeps that scatter out of σxx.
TEST_F(Warmed_Strip, Bends_By_Its_Linear_Part_And_Holds_The_Rest_In_Balance) {
    const double E = 30000, alpha = 1e-5, length = 2000, depth = 200, linear = 10, bowed = 20;
    auto temperature = [&](double y) {
        double s = 2 * y / depth;
        return 20 + linear * s + bowed * s * s;
    };
    const double peak = E * alpha * bowed * 2 / 3;
    for (int rows : {8, 16}) {
        Reset_State();
        Add_Concrete("concrete", E, 0, alpha);
        int nx = 5 * rows;
        Make_Grid(nx, rows, length / nx, depth / rows, "concrete", 0, -depth / 2);
        Plane_Stress();
        project.Element_Type = true;  // constant shear, which does not lock in bending
        Hold_Node_Both_Ways(Node(nx, 0, rows / 2));
        Hold_Node(Node(nx, nx, rows / 2), 90);
        Prepare();
        Step(1, [&](int n) { return temperature(project.Nodes[n].Y); });
        double kappa = alpha * linear / (depth / 2);
        EXPECT_NEAR(Uy(Node(nx, nx / 2, rows / 2)), kappa * length * length / 8, 1e-4 * kappa * length * length / 8)
            << rows << " rows";
        double worst = 0;
        const double g = 0.5 / std::sqrt(3.0);
        for (int el = 1; el <= project.Num_Elements; ++el) {
            const Node_Record& first = project.Nodes[project.Elements[el].Corner[1]];
            if (std::abs(first.X + length / nx / 2 - length / 2) > length / 10) continue;  // the middle fifth
            double syy = 0, sxy = 0;  // over the element: its points differ by what it cannot strain
            for (int k = 1; k <= 4; ++k) {
                double s = 2 * (first.Y + (k >= 3 ? 0.5 + g : 0.5 - g) * depth / rows) / depth;
                const Point_Vector& stress = Point(el, k).Stress(0).Old;
                worst = std::max(worst, std::abs(stress[1] + E * alpha * bowed * (s * s - 1.0 / 3)));
                syy += stress[2] / 4;
                sxy += stress[3] / 4;
            }
            EXPECT_NEAR(syy, 0, 0.01 * peak) << rows << " rows, element " << el;
            EXPECT_NEAR(sxy, 0, 0.01 * peak) << rows << " rows, element " << el;
        }
        EXPECT_LT(worst, 1e-3 * peak) << rows << " rows";
    }
}

using Shrinking_Prism = Mech_Test;

// Drying from a potential of 1 to 0.8 at β = 2e−3, or hardening sealed to an
// equivalent age of 50 h along an autogenous shrinkage of −1e−4 by 100 h, the
// free strain is β·Δh = −4e−4 or −5e−5. Free, every fibre shortens by it
// without stress; held at every node, it takes −E·ε / (1 − ν) in plane stress
// and −E·ε / (1 − 2ν) in plane strain with its dilatation fixed.
TEST_F(Shrinking_Prism, Shrinks_Free_Without_Stress_And_Held_By_The_Closed_Form) {
    const double E = 30000, nu = 0.2f;
    struct Case {
        const char* name;
        bool drying, held, plane_strain;
        double strain;
    } cases[] = {
        {"drying, free", true, false, false, -4e-4},
        {"drying, held", true, true, false, -4e-4},
        {"drying, held in plane strain", true, true, true, -4e-4},
        {"autogenous, free", false, false, false, -5e-5},
        {"autogenous, held", false, true, false, -5e-5},
    };
    for (const Case& c : cases) {
        Reset_State();
        Material_Record m = Concrete("Linear Elastic", E, nu);
        m.Name = "concrete";
        m.Tensile_Strength = m.Compressive_Strength = Constant_Function(100);
        m.Thermal_Dilatation = Constant_Function(0);
        m.Hygral_Dilatation = Constant_Function(c.drying ? 2e-3 : 0);
        m.Autogenous_Dilatation.Maturity_Based = true;
        m.Autogenous_Dilatation.Num_Points = 2;
        m.Autogenous_Dilatation.X_Values = Numbered<float>({0, 100});
        m.Autogenous_Dilatation.Y_Values = Numbered<float>({0, c.drying ? 0.0f : -1e-4f});
        Add_Material(m);
        Make_Grid(2, 2, 100, 150, "concrete");
        project.Out_Of_Plane = Out_Of_Plane_Record{};
        project.Out_Of_Plane.Plane_Stress = !c.plane_strain;
        project.Out_Of_Plane.Plane_Strain = project.Out_Of_Plane.Dilatation_Fixed = c.plane_strain;
        if (c.held) {
            for (int n = 1; n <= project.Num_Nodes; ++n) Hold_Node_Both_Ways(n);
        } else {
            Hold_Node(1, 0);
            Hold_Node(1, 90);
            Hold_Node(3, 90);
        }
        Prepare();
        for (int s = 1; s <= 2; ++s) {  // halfway, then the rest
            for (int q = 1; q <= run.Num_Equations; ++q) run.Moisture[q] = c.drying ? 1 - 0.1 * s : 1;
            for (auto& state : run.Thermal_States)
                for (auto& p : state.Point) p.Maturity = c.drying ? 0 : 25 * s;
            Step(s);
        }
        double held = -E * c.strain / (c.plane_strain ? 1 - 2 * nu : 1 - nu);
        for (int e = 1; e <= project.Num_Elements; ++e)
            for (int k = 1; k <= 4; ++k) {
                const Point_Vector& stress = Point(e, k).Stress(0).Old;
                for (std::size_t i : {1, 2})
                    EXPECT_NEAR(stress[i], c.held ? held : 0, 2e-3 * std::abs(held)) << c.name << " element " << e;
                EXPECT_NEAR(stress[3], 0, 2e-3 * std::abs(held)) << c.name;
                EXPECT_NEAR(stress[4], c.held && c.plane_strain ? held : 0, 2e-3 * std::abs(held)) << c.name;
            }
        if (!c.held) {  // β and the table as singles
            int far = project.Num_Nodes;
            double x = project.Nodes[far].X, y = project.Nodes[far].Y;
            EXPECT_NEAR(Ux(far), c.strain * x, 1e-6 * std::abs(c.strain * x)) << c.name;
            EXPECT_NEAR(Uy(far), c.strain * y, 1e-6 * std::abs(c.strain * y)) << c.name;
        }
    }
}

class Tie : public Mech_Test {
protected:
    /// A prism of elements × 1 elements, side × side in section, in plane stress,
    /// with a bar of "steel" of diameter d along its middle from end to end.
    static void Prism_With_Bar(int elements, double length, double side, double d) {
        Make_Grid(elements, 1, length / elements, side, "concrete");
        for (int e = 1; e <= elements; ++e) project.Elements[e].Thickness = side;
        Plane_Stress();
        Rebar_Record bar = Default_New_Rebar();
        bar.Material = "steel";
        bar.Diameter = d;
        bar.X = {0, 0, length};
        bar.Y = {0, side / 2, side / 2};
        project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
    }
};

// A bar of 12 mm along the middle of a prism of 100 × 100 mm, both pulled at
// their ends by the same 0.4 mm over 400 mm, ν = 0: strained alike, the bar
// does not slip, carries Es·ε and takes Es·As / (Es·As + Ec·Ac) of the pull.
TEST_F(Tie, Shares_Its_Pull_By_Stiffness) {
    const double e_concrete = 30000, e_steel = 200000, d = 12, length = 400, side = 100, pull = 0.4;
    Add_Concrete("concrete", e_concrete, 0);
    Add_Material(Bar_Steel({{0, 0}, {0.1, 5}, {10, 10}}));
    Prism_With_Bar(4, length, side, d);
    int f = Displacement_Function({{0, 0}, {1, -pull}, {10, -pull}});
    Hold_Node_Both_Ways(Node(4, 0, 0));
    Hold_Node(Node(4, 0, 1), 0);
    for (int j = 0; j <= 1; ++j) Hold_Node(Node(4, 4, j), 0, f);
    int concrete_supports = project.Num_Mesh_Supports;
    // The bar's ends, by supports in no element that act on them.
    for (double x : {0.0, length}) {
        Support_Record end;
        end.X = x;
        end.Y = side / 2;
        end.Angle = 0;
        if (x > 0) {
            end.Has_Displacement_Function = true;
            end.Displacement_Function = f;
        }
        project.Num_Mesh_Supports = project.Mesh_Supports.Add(end);
    }
    Prepare();
    Step(1);
    const double area = d * 0.785398163 * d, strain = pull / length;
    double concrete_force = 0, bar_force = 0;  // on the pulled end [N]
    for (int s = 1; s <= project.Num_Mesh_Supports; ++s) {
        const Support_Record& support = project.Mesh_Supports[s];
        if (support.X < length / 2 || support.Angle != 0) continue;
        (s <= concrete_supports ? concrete_force : bar_force) += run.Support_Values[s][0] * 1000;
    }
    const double steel_share = e_steel * area / (e_steel * area + e_concrete * side * side);
    EXPECT_NEAR(bar_force / (bar_force + concrete_force), steel_share, 1e-3 * steel_share);
    EXPECT_NEAR(bar_force + concrete_force, (e_steel * area + e_concrete * side * side) * strain,
                2e-3 * e_concrete * side * side * strain);
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        EXPECT_NEAR(run.Rebar_States[b].Axial_Stress, e_steel * strain, 2e-3 * e_steel * strain) << "piece " << b;
        for (int end = 1; end <= 2; ++end) EXPECT_NEAR(run.Rebar_States[b].Segment[end].Slip, 0, 1e-4 * pull);
    }
    for (int el = 1; el <= 4; ++el)
        EXPECT_NEAR(Point(el, 1).Stress(0).Old[1], e_concrete * strain, 2e-3 * e_concrete * strain);
}

// Warmed by 20 K, a free tie 2 m long whose steel expands by 1.2e−5 and its
// concrete by 1e−5 per K grows, away from its ends, by the stiffness-weighted
// mean (Es·As·αs + Ec·Ac·αc)·ΔT / (Es·As + Ec·Ac): the bar is pressed by
// Es·(ε − αs·ΔT), the concrete pulled by Ec·(ε − αc·ΔT), and their forces
// balance. The bond passes the difference on over the ends, as e^(−x/110 mm).
TEST_F(Tie, Warmed_Shares_The_Strain_Of_Its_Stiffness_Weighted_Dilatation) {
    const double e_concrete = 30000, e_steel = 200000, d = 12, side = 100, length = 2000, warming = 20;
    const double a_concrete = 1e-5, a_steel = 1.2e-5;
    Add_Concrete("concrete", e_concrete, 0, a_concrete);
    Material_Record steel = Bar_Steel({{0, 0}, {0.1, 5}, {10, 10}});
    steel.Thermal_Dilatation = Constant_Function(a_steel);
    Add_Material(steel);
    Prism_With_Bar(20, length, side, d);
    Hold_Node_Both_Ways(Node(20, 0, 0));
    Hold_Node(Node(20, 0, 1), 0);
    Prepare();
    Step(1, [&](int) { return 20 + warming; });
    const double area = d * 0.785398163 * d, es_as = e_steel * area, ec_ac = e_concrete * side * side;
    const double strain = (es_as * Single_Of(a_steel) + ec_ac * Single_Of(a_concrete)) * warming / (es_as + ec_ac);
    const double steel_stress = e_steel * (strain - Single_Of(a_steel) * warming);
    const double concrete_stress = e_concrete * (strain - Single_Of(a_concrete) * warming);
    EXPECT_NEAR(steel_stress * area + concrete_stress * side * side, 0, 1e-6 * std::abs(steel_stress * area));
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        double x = (project.Rebars[b].X[1] + project.Rebars[b].X[2]) / 2;
        if (std::abs(x - length / 2) > 300) continue;  // 700 mm and more from the ends
        EXPECT_NEAR(run.Rebar_States[b].Axial_Stress, steel_stress, 2e-3 * std::abs(steel_stress)) << "piece " << b;
    }
    for (int el = 8; el <= 13; ++el) {  // the same stretch
        double mean = 0;
        for (int k = 1; k <= 4; ++k) mean += Point(el, k).Stress(0).Old[1] / 4;
        EXPECT_NEAR(mean, concrete_stress, 2e-3 * std::abs(concrete_stress)) << "element " << el;
    }
    EXPECT_NEAR(Ux(Node(20, 20, 0)) - Ux(Node(20, 10, 0)), strain * length / 2, 2e-3 * strain * length / 2);
}

using Chain_Bar = Mech_Test;

// A bar of a Maxwell chain of two units, E = 20000 MPa shared 0.6 : 0.4 with
// τ = 2 h and 50 h, pulled along x and free across it. Stretched in the first
// step of t1 and then held, each unit takes cj·E·(ε/t1)·τj·(1 − e^(−t1/τj)) ·
// e^(−(t − t1)/τj): exact, as the chain's step is exact for a strain linear in
// the step, but for the give of the rigid supports, which are penalties: a
// few ten-thousandths of the elongation at each end. Under a held stress σ
// the strain is σ·J(t) with, from the Laplace transform of R(t) = Σ Ej e^(−t/τj),
// J = A + B·t + C·e^(−p t): p = (E1/τ2 + E2/τ1) / (E1 + E2),
// B = 1 / (τ1 τ2 (E1/τ2 + E2/τ1)), C = (1/τ1 − p)(1/τ2 − p) / ((E1 + E2) p²),
// A = 1/(E1 + E2) − C; taken off at t1, σ·(J(t) − J(t − t1)). A Burger body
// of EA = 25000 MPa, τA = 100 h, EB = 50000 MPa, τB = 10 h does the same with
// J = 1/EA + t/(EA·τA) + (1 − e^(−t/τB))/EB. A step puts the load on, or takes it
// off, over its length, so the strain to compare is σ times the mean of
// J(t − s) over that step. The Burger body's step is exact for such a stress;
// the chain's, exact for a strain linear in the step, comes near with the
// square of the step's length.
TEST_F(Chain_Bar, Relaxes_Creeps_And_Recovers_By_Its_Exponentials) {
    const double E = 20000, c1 = 0.6, c2 = 0.4, tau1 = 2, tau2 = 50;
    const double length = 400, height = 100;
    auto chain = [&] {
        Material_Record m = Maxwell_Chain(E, 0.2, {{c1, tau1}, {c2, tau2}});
        m.Name = "chain";
        m.Tensile_Strength = Constant_Function(100);
        m.Compressive_Strength = Constant_Function(100);
        m.Thermal_Dilatation = Constant_Function(0);
        return m;
    };
    auto bar = [&](bool held_elongation, const Material_Record& material) {
        Reset_State();
        Add_Material(material);
        Make_Grid(4, 1, length / 4, height, material.Name);
        Plane_Stress();
        Hold_Node_Both_Ways(Node(4, 0, 0));
        Hold_Node(Node(4, 0, 1), 0);
        if (!held_elongation) Traction(Node(4, 4, 0), Node(4, 4, 1), 0);
    };
    double mean_stress = 0;
    auto mean_sxx = [&] {
        mean_stress = 0;
        for (int el = 1; el <= 4; ++el)
            for (int k = 1; k <= 4; ++k) mean_stress += Point(el, k).Stress(0).Old[1] / 16;
        return mean_stress;
    };

    // Relaxation: the far end moved by 0.04 mm over the first half hour, then
    // held; once more with E tripling from 10000 MPa as the bar ages from 0 to
    // 100 h, which changes the stress the stretch gives but not how it relaxes.
    const double t1 = 0.5, elongation = 0.04, strain = elongation / length;
    for (bool ageing : {false, true}) {
        Material_Record m = chain();
        if (ageing) {
            m.E_Modulus.Is_Constant = false;
            m.E_Modulus.Maturity_Based = true;
            m.E_Modulus.Num_Points = 2;
            m.E_Modulus.X_Values = Numbered<float>({0, 100});
            m.E_Modulus.Y_Values = Numbered<float>({10000, 30000});
            m.Maxwell.Coefficients.Reset(2, 2);  // the units' shares at each row of the table
            for (int row = 1; row <= 2; ++row) m.Maxwell.Coefficients(1, row) = c1, m.Maxwell.Coefficients(2, row) = c2;
        }
        bar(true, m);
        int f = Displacement_Function({{0, 0}, {t1, -elongation}, {1000, -elongation}});
        Hold_Node(Node(4, 4, 0), 0, f);
        Hold_Node(Node(4, 4, 1), 0, f);
        Prepare();
        double at_t1 = 0;
        auto shape = [&](double t) {  // Σ cj τj (1 − e^(−t1/τj)) e^(−(t − t1)/τj) / t1
            double sum = 0;
            for (auto [c, tau] : {std::pair{c1, tau1}, std::pair{c2, tau2}})
                sum += c * tau * (1 - std::exp(-t1 / tau)) * std::exp(-(t - t1) / tau) / t1;
            return sum;
        };
        for (double t : {0.5, 1.0, 2.0, 4.0, 8.0, 20.0, 60.0, 150.0}) {
            for (auto& state : run.Thermal_States)
                for (auto& point : state.Point) point.Maturity = t;  // the age in hours
            Step(t);
            if (t == t1) at_t1 = mean_sxx();
            EXPECT_NEAR(Ux(Node(4, 4, 0)), elongation, 5e-4 * elongation) << t;
            if (!ageing) {
                EXPECT_NEAR(mean_sxx(), E * strain * shape(t), 1e-3 * E * strain) << "relaxation at " << t;
            }
            EXPECT_NEAR(mean_sxx() / at_t1, shape(t) / shape(t1), 1e-3) << ageing << " relaxation at " << t << " h";
            for (int el = 1; el <= 4; ++el)
                EXPECT_NEAR(Point(el, 1).Stress(0).Old[1], mean_stress, 1e-6 * E * strain) << "uneven at " << t;
        }
        if (ageing) {
            EXPECT_LT(at_t1, 0.6 * E * strain * shape(t1));  // stretched while young
        }
    }

    // Creep under 1 MPa, held from the first step to 20 h and taken off in the next.
    const double sigma = 1, off = 20, e1 = c1 * E, e2 = c2 * E;
    const double p = (e1 / tau2 + e2 / tau1) / (e1 + e2);
    const double b = 1 / (tau1 * tau2 * (e1 / tau2 + e2 / tau1));
    const double c = (1 / tau1 - p) * (1 / tau2 - p) / ((e1 + e2) * p * p);
    const double a = 1 / (e1 + e2) - c;
    auto compliance = [&](double t) { return a + b * t + c * std::exp(-p * t); };
    // The mean of J(t − s) over 0 ≤ s ≤ dt: the stress put on over the first step.
    auto ramped = [&](double t, double dt) {
        return a + b * (t - dt / 2) + c * std::exp(-p * t) * std::expm1(p * dt) / (p * dt);
    };
    // The Burger body: J(t) = 1/EA + t/(EA·τA) + (1 − e^(−t/τB))/EB.
    const double ea = 25000, tau_a = 100, eb = 50000, tau_b = 10;
    Material_Record burger = Burger_Body(ea, tau_a, eb, tau_b, 0.2);
    burger.Name = "burger";
    burger.Tensile_Strength = burger.Compressive_Strength = Constant_Function(100);
    burger.Thermal_Dilatation = Constant_Function(0);
    auto burger_ramped = [&](double t, double dt) {
        return 1 / ea + (t - dt / 2) / (ea * tau_a) + 1 / eb -
               std::exp(-t / tau_b) * std::expm1(dt / tau_b) / (dt / tau_b) / eb;
    };
    struct Body {
        const char* name;
        Material_Record material;
        std::function<double(double, double)> ramped;
        double instant;  // compliance at the start
        bool exact;      // its step exact for a stress linear within it
    } bodies[] = {{"Maxwell chain", chain(), ramped, a + c, false},
                  {"Burger body", burger, burger_ramped, 1 / ea, true}};
    for (const Body& body : bodies) {
        double error[2] = {};
        for (double dt : {0.2, 0.1}) {
            bar(false, body.material);
            project.Load_Functions[1] = Time_Function{};
            project.Load_Functions[1].Is_Table = true;
            project.Load_Functions[1].Num_Points = 4;
            project.Load_Functions[1].Times = Numbered({0.0, off, off + dt, 1000.0});
            project.Load_Functions[1].Values = Numbered({sigma, sigma, 0.0, 0.0});
            Prepare();
            double worst = 0;
            for (int s = 1; s * dt < 2 * off + 1e-9; ++s) {
                double t = s * dt;
                Step(t);
                bool loaded = t < off + 1e-9;
                ASSERT_NEAR(mean_sxx(), loaded ? sigma : 0, 1e-6) << body.name << ", dt " << dt << " at " << t;
                double ours = (Ux(Node(4, 4, 0)) - Ux(Node(4, 0, 0))) / length;  // the held end gives a little
                double exact = sigma * (body.ramped(t, dt) - (loaded ? 0 : body.ramped(t - off, dt)));
                if (t >= 1 && (loaded || t >= off + 1))
                    worst = std::max(worst, std::abs(ours - exact) / (sigma * body.instant));
            }
            error[dt < 0.15] = worst;
        }
        if (body.exact) {
            EXPECT_LT(std::max(error[0], error[1]), 1e-9) << body.name;
        } else {
            EXPECT_LT(error[1], 1e-4) << body.name << ": " << error[0] << " " << error[1];
            EXPECT_NEAR(error[0] / error[1], 4, 1) << body.name << ": " << error[0] << " " << error[1];
        }
    }
    EXPECT_GT(compliance(off), 3 / E);
    EXPECT_GT(compliance(2 * off) - compliance(off), 0.5 / E);  // what stays after the load is off
}

}  // namespace
