// The assembled model of concrete elements against closed forms: a warmed
// prism, a bimaterial strip in generalised plane strain, Lamé's cylinder and
// a block under its own weight.
#include <array>
#include <cstring>

#include "mech_fixture.h"

namespace {

constexpr double E = 30000;
const double Nu = 0.2f;  // as the single-precision function holds it
const double Alpha = 1e-5f;
constexpr double Warming = 20;

enum class Mode { Plane_Stress, Plane_Strain_Free, Plane_Strain_Fixed, Axisymmetric };

void Set_Mode(Mode mode) {
    Out_Of_Plane_Record& o = project.Out_Of_Plane;
    o = Out_Of_Plane_Record{};
    o.Plane_Stress = mode == Mode::Plane_Stress;
    o.Axisymmetric = mode == Mode::Axisymmetric;
    o.Plane_Strain = mode == Mode::Plane_Strain_Free || mode == Mode::Plane_Strain_Fixed;
    o.Dilatation_Fixed = mode == Mode::Plane_Strain_Fixed;
    o.Offset_Radius = 500;
}

using Warmed_Prism = Mech_Test;

// Free, a uniformly warmed prism grows without stress in every section; held
// at every node it takes −E·α·ΔT / (1 − ν) in plane stress and −E·α·ΔT / (1 − 2ν)
// wherever zz is held too (fixed plane strain, axisymmetry with its hoop strain).
TEST_F(Warmed_Prism, Has_No_Stress_Free_And_The_Closed_Form_Held) {
    const double held_plane = -E * Alpha * Warming / (1 - Nu);
    const double held_solid = -E * Alpha * Warming / (1 - 2 * Nu);
    struct Case {
        const char* name;
        Mode mode;
        bool held;
        std::array<double, 5> stress;  // xx, yy, xy, zz
    } cases[] = {
        {"plane stress free", Mode::Plane_Stress, false, {}},
        {"generalised plane strain free", Mode::Plane_Strain_Free, false, {}},
        {"axisymmetric free", Mode::Axisymmetric, false, {}},
        {"plane stress held", Mode::Plane_Stress, true, {0, held_plane, held_plane, 0, 0}},
        {"plane strain held", Mode::Plane_Strain_Fixed, true, {0, held_solid, held_solid, 0, held_solid}},
        {"axisymmetric held", Mode::Axisymmetric, true, {0, held_solid, held_solid, 0, held_solid}},
    };
    const double scale = std::abs(held_solid);  // penalties hold a node to a thousandth of its load
    for (const Case& c : cases) {
        Reset_State();
        Add_Concrete("concrete", E, Nu, Alpha);
        Make_Grid(2, 2, 100, 150, "concrete");
        Set_Mode(c.mode);
        if (c.held) {
            for (int n = 1; n <= project.Num_Nodes; ++n) Hold_Node_Both_Ways(n);
        } else {
            // Just enough to stop rigid motion; axisymmetry needs no radial hold.
            if (c.mode != Mode::Axisymmetric) Hold_Node(1, 0);
            Hold_Node(1, 90);
            if (c.mode != Mode::Axisymmetric) Hold_Node(3, 90);
        }
        Prepare();
        Step(1, [](int) { return 20 + Warming; });
        for (int e = 1; e <= project.Num_Elements; ++e)
            for (int k = 1; k <= 4; ++k)
                for (int s = 1; s <= 4; ++s) {
                    double want = c.stress[static_cast<std::size_t>(s)];
                    EXPECT_NEAR(Point(e, k).Stress(0).Old[s], want, 2e-3 * scale)
                        << c.name << " element " << e << " point " << k << " component " << s;
                }
        if (!c.held) {
            // Free, every fibre grows by α·ΔT.
            int far = project.Num_Nodes;
            double x = project.Nodes[far].X - project.Nodes[1].X, y = project.Nodes[far].Y - project.Nodes[1].Y;
            if (c.mode == Mode::Axisymmetric) x = project.Out_Of_Plane.Offset_Radius + project.Nodes[far].X;
            EXPECT_NEAR(Ux(far) - (c.mode == Mode::Axisymmetric ? 0 : Ux(1)), Alpha * Warming * x, 1e-10) << c.name;
            EXPECT_NEAR(Uy(far) - Uy(1), Alpha * Warming * y, 1e-10) << c.name;
        }
    }
}

using Bimaterial_Strip = Mech_Test;

// A strip held in its plane, half stiff and warm-expanding, half soft and
// expanding more (ν = 0, so zz stands alone). With its out-of-plane strain
// a + b·x + c·y free, the zz stress is E times what the E-weighted best plane
// leaves of the free strain; with the dilatation fixed it is −E × the free strain.
TEST_F(Bimaterial_Strip, Out_Of_Plane_Stress_Is_What_The_Best_Plane_Leaves) {
    const double e1 = 30000, e2 = 10000, a1 = 1e-5, a2 = 3e-5;
    const double length = 400, height = 200;  // each half is length × height, x from −length to length
    struct Case {
        const char* name;
        bool dilatation_fixed, rotation_y_fixed, rotation_x_fixed;
    } cases[] = {
        {"all free", false, false, false},
        {"rotation about Y held", false, true, false},
        {"dilatation fixed", true, false, false},
    };
    for (const Case& c : cases) {
        Reset_State();
        Add_Concrete("stiff", e1, 0, a1);
        Add_Concrete("soft", e2, 0, a2);
        Make_Grid(4, 2, length / 2, height / 2, "stiff", -length, 0);
        for (int e = 1; e <= project.Num_Elements; ++e)
            if (project.Nodes[project.Elements[e].Corner[1]].X >= 0) project.Elements[e].Material = "soft";
        Set_Mode(Mode::Plane_Strain_Free);
        project.Out_Of_Plane.Dilatation_Fixed = c.dilatation_fixed;
        project.Out_Of_Plane.Rotation_Y_Fixed = c.rotation_y_fixed;
        project.Out_Of_Plane.Rotation_X_Fixed = c.rotation_x_fixed;
        for (int n = 1; n <= project.Num_Nodes; ++n) Hold_Node_Both_Ways(n);
        Prepare();
        Step(1, [](int) { return 20 + Warming; });

        // Least squares of E·(p − f)² over the strip with p = a + b·x + c·y,
        // from the moments of the two rectangles.
        struct Half {
            double e, free, x0, x1;
        } halves[] = {{e1, a1 * Warming, -length, 0}, {e2, a2 * Warming, 0, length}};
        double m[3][3] = {}, r[3] = {};
        for (const Half& h : halves) {
            double area = (h.x1 - h.x0) * height;
            double sx = (h.x1 * h.x1 - h.x0 * h.x0) / 2 * height, sy = (h.x1 - h.x0) * height * height / 2;
            double sxx = (std::pow(h.x1, 3) - std::pow(h.x0, 3)) / 3 * height;
            double syy = (h.x1 - h.x0) * std::pow(height, 3) / 3,
                   sxy = (h.x1 * h.x1 - h.x0 * h.x0) / 2 * height * height / 2;
            double moments[3][3] = {{area, sx, sy}, {sx, sxx, sxy}, {sy, sxy, syy}};
            double first[3] = {area, sx, sy};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) m[i][j] += h.e * moments[i][j];
                r[i] += h.e * h.free * first[i];
            }
        }
        // Held terms are 0: drop their rows and columns.
        bool free_term[3] = {!c.dilatation_fixed, !c.dilatation_fixed && !c.rotation_y_fixed,
                             !c.dilatation_fixed && !c.rotation_x_fixed};
        for (int i = 0; i < 3; ++i)
            if (!free_term[i]) {
                for (int j = 0; j < 3; ++j) m[i][j] = m[j][i] = 0;
                m[i][i] = 1;
                r[i] = 0;
            }
        // Gaussian elimination of the 3 × 3 system.
        double p[3];
        for (int k = 0; k < 3; ++k)
            for (int i = k + 1; i < 3; ++i) {
                double f = m[i][k] / m[k][k];
                for (int j = k; j < 3; ++j) m[i][j] -= f * m[k][j];
                r[i] -= f * r[k];
            }
        for (int i = 2; i >= 0; --i) {
            p[i] = r[i];
            for (int j = i + 1; j < 3; ++j) p[i] -= m[i][j] * p[j];
            p[i] /= m[i][i];
        }

        for (int e = 1; e <= project.Num_Elements; ++e) {
            const Element_Record& el = project.Elements[e];
            bool soft = el.Material == "soft";
            double modulus = soft ? e2 : e1, free = (soft ? a2 : a1) * Warming;
            double cx = (project.Nodes[el.Corner[1]].X + project.Nodes[el.Corner[3]].X) / 2;
            double cy = (project.Nodes[el.Corner[1]].Y + project.Nodes[el.Corner[3]].Y) / 2;
            double g = 1 / std::sqrt(3.0);
            const double side[5][2] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // Gauss point k by corner k
            for (int k = 1; k <= 4; ++k) {
                double x = cx + side[k][0] * g * length / 4, y = cy + side[k][1] * g * height / 4;
                double want = modulus * (p[0] + p[1] * x + p[2] * y - free);
                EXPECT_NEAR(Point(e, k).Stress(0).Old[4], want, 1e-4 * E * free)
                    << c.name << " element " << e << " point " << k;
            }
        }
        if (c.dilatation_fixed) {
            EXPECT_NEAR(Point(1, 1).Stress(0).Old[4], -e1 * a1 * Warming, 1e-6) << c.name;
        }
    }
}

using Thick_Cylinder = Mech_Test;

// Lamé: a cylinder of radii a and b under inner pressure p opens its bore by
// u(a) = p a² / (E (b² − a²)) · ((1 − 2ν) a + b² / a) (1 + ν) with its ends held,
// and by p a² / (E (b² − a²)) · ((1 − ν) a + (1 + ν) b² / a) with them free.
TEST_F(Thick_Cylinder, Opens_Its_Bore_As_Lame_Says) {
    const double a = 100, b = 200, p = 10;
    const int rings = 40;
    for (bool ends_held : {true, false}) {
        Reset_State();
        Add_Concrete("steel", 200000, Nu);
        Make_Grid(rings, 1, (b - a) / rings, 5, "steel", 0, 0);
        Set_Mode(Mode::Axisymmetric);
        project.Out_Of_Plane.Offset_Radius = a;
        for (int i = 0; i <= rings; ++i) {
            Hold_Node(Node(rings, i, 0), -90);
            if (ends_held) Hold_Node(Node(rings, i, 1), -90);
        }
        // The pressure on the bore, per radian: p × r × length.
        project.Load_Functions[1] = Time_Function{};
        project.Load_Functions[1].Is_Constant = true;
        project.Load_Functions[1].Constant = p;
        Load_Record bore;
        bore.Node_1 = Node(rings, 0, 1);
        bore.Node_2 = Node(rings, 0, 0);
        bore.Angle = 0;
        Add_Line_Load(bore, {a, 5});
        Prepare();
        Step(1);
        double e = 200000, factor = p * a * a / (e * (b * b - a * a));
        double want = ends_held ? factor * (1 + Nu) * ((1 - 2 * Nu) * a + b * b / a)
                                : factor * ((1 - Nu) * a + (1 + Nu) * b * b / a);
        EXPECT_NEAR(Ux(Node(rings, 0, 0)), want, 2e-3 * want) << (ends_held ? "ends held" : "ends free");
        EXPECT_NEAR(Ux(Node(rings, 0, 1)), want, 2e-3 * want) << (ends_held ? "ends held" : "ends free");
    }
}

using Dead_Weight = Mech_Test;

// A block on its base: from its dead weight time on, the reactions hold its
// weight, ρ·g·volume (per radian ρ·g·∫r dA in axisymmetry); before it, nothing.
TEST_F(Dead_Weight, Reactions_Add_Up_To_The_Weight) {
    const double density = 2400, g = 9.81e-9;
    for (Mode mode : {Mode::Plane_Stress, Mode::Axisymmetric}) {
        Reset_State();
        int m = Add_Concrete("concrete", E, Nu);
        database.Materials[m].Dead_Weight = density;
        Make_Grid(3, 2, 100, 80, "concrete");
        for (int e = 1; e <= project.Num_Elements; ++e) project.Elements[e].Dead_Weight_Time = 2;
        Set_Mode(mode);
        // The base on segments along −y, one node held sideways.
        for (int i = 0; i < 3; ++i) {
            Support_Record s;
            s.Node_1 = Node(3, i, 0);
            s.Node_2 = Node(3, i + 1, 0);
            s.Angle = -90;
            Add_Support(s, {0, 100});
        }
        Hold_Node(1, 0);
        Prepare();
        auto vertical_reaction = [] {
            double sum = 0;
            for (int i = 1; i <= project.Num_Mesh_Supports; ++i)
                sum += run.Support_Values[i][0] * 1000 * std::sin(project.Mesh_Supports[i].Angle / 57.29577951);
            return sum;
        };
        Step(1);
        EXPECT_NEAR(vertical_reaction(), 0, 1e-9);
        Step(3);
        double width = 300, height = 160;
        double volume = mode == Mode::Axisymmetric
                            ? height * ((500 + width) * (500 + width) - 500.0 * 500.0) / 2  // ∫r dA, r from 500
                            : width * height * 1000;
        EXPECT_NEAR(vertical_reaction(), density * g * volume, 1e-6 * density * g * volume)
            << (mode == Mode::Axisymmetric ? "axisymmetric" : "plane stress");
    }
}

}  // namespace

namespace {

using Element_Type = Mech_Test;

// Bent, ux = κ·x·y: the fully integrated element shears by κ·x at each Gauss
// point; with constant shear it takes the element's mean, 0. The bending strain κ·y is the same.
TEST_F(Element_Type, Constant_Shear_Takes_The_Mean_Over_The_Element) {
    const double kappa = 1e-7, g = 100 / std::sqrt(3.0) / 2;  // Gauss points at ±g from the middle
    for (bool constant_shear : {false, true}) {
        Reset_State();
        Add_Concrete("concrete", E, 0);
        Make_Grid(1, 1, 100, 100, "concrete", -50, -50);
        project.Element_Type = constant_shear;
        Hold_Node_Both_Ways(1);
        Prepare();
        run.Mid_Time = 0.5;
        Interpolate_To_Gauss_Points(project);
        Assemble_Stiffness(project, mech, 1);
        for (int n = 1; n <= 4; ++n)
            run.Displacement_Increments[run.Mech_Dof_Map[2 * n - 1]] =
                kappa * project.Nodes[n].X * project.Nodes[n].Y;
        Update_Stresses(project, mech, 1);
        for (int k = 1; k <= 4; ++k) {
            Const_Point_Record p = Point(1, k);
            double x = k == 2 || k == 3 ? g : -g, y = k >= 3 ? g : -g;
            EXPECT_NEAR(p.Stress(0).Now[1], E * kappa * y, 1e-12) << constant_shear << " point " << k;
            EXPECT_NEAR(p.Stress(0).Now[3], constant_shear ? 0 : E / 2 * kappa * x, 1e-12) << constant_shear << " point " << k;
        }
    }
}

}  // namespace

namespace {

using Kinematics = Mech_Test;

/// The strain matrices, volumes and equations of an element, bit for bit.
bool Same_Kinematics(const Element_Kinematics& a, const Element_Kinematics& b) {
    if (a.Count != b.Count || a.Equations != b.Equations) return false;
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (int g = 1; g <= 4; ++g) {
        if (!same(a.Point[g].Volume, b.Point[g].Volume)) return false;
        for (int r = 1; r <= 4; ++r)
            for (int i = 0; i < a.Count; ++i)
                if (!same(a.Point[g].B[r][i], b.Point[g].B[r][i])) return false;
    }
    return same(a.Area, b.Area) && same(a.Band_Width, b.Band_Width);
}

// A thread keeps the matrices of the element it made last for the next of
// the same shape: an element comes out the same whichever it follows, the
// out-of-plane terms of its own place included.
TEST_F(Kinematics, An_Element_Is_The_Same_Whichever_Element_It_Follows) {
    for (Mode mode : {Mode::Plane_Strain_Free, Mode::Plane_Stress, Mode::Axisymmetric}) {
        Reset_State();
        Add_Concrete("concrete", E, Nu);
        Make_Grid(5, 1, 100, 150, "concrete", 20, 30);
        project.Nodes[Node(5, 2, 1)].X += 17;  // elements 2 and 3 are skewed
        project.Elements[5].Thickness = 500;   // element 5 has the shape of 1 and 4 but not their thickness
        Set_Mode(mode);
        Hold_Node_Both_Ways(1);
        Prepare();
        Element_Kinematics kept;
        for (int el : {1, 4, 5, 2, 3, 1, 4, 4}) {
            Element_Kinematics_Of(project, mech, el, kept);
            Element_Kinematics fresh;
            Element_Kinematics_Of(project, mech, el, fresh);
            EXPECT_TRUE(Same_Kinematics(kept, fresh)) << "element " << el << ", mode " << static_cast<int>(mode);
        }
    }
}

}  // namespace
