// The assembled model where it is not linear: a cracking prism, a joint that
// opens, closes and slides, and a bar pulled out of a block.
#include <algorithm>
#include <array>
#include <vector>

#include "mech_fixture.h"

namespace {

/// Steps at hours 1, 2, 3, ... with a displacement d(t) that reaches each value in turn.
int Path_Function(const std::vector<double>& path) {
    std::vector<std::pair<double, double>> points{{0, 0}};
    for (std::size_t k = 0; k < path.size(); ++k) points.push_back({double(k + 1), path[k]});
    return Mech_Test::Displacement_Function(points);
}

using Cracking_Prism = Mech_Test;

// One element of 100 mm, band 100 mm, pulled along x by its right side. Its
// stress follows ε·E up to ft, then the "ISOT" line in the width w = band ×
// crack strain: ε = σ/E + w/band; below the widest opening it runs on the
// secant from the envelope there to zero at Alfa·wmax, and fully open it carries nothing.
TEST_F(Cracking_Prism, Follows_The_Isot_Line_And_Unloads_Towards_Alfa) {
    const double e = 30000, ft = 3, s1 = 0.3, w1 = 0.03, w2 = 0.2, alfa = 0.2, band = 100, size = 100;
    Material_Record m = Concrete("Linear Elastic", e, 0);
    m.Name = "concrete";
    m.Tensile_Strength = Constant_Function(ft);
    m.Compressive_Strength = Constant_Function(40);
    m.Crack = Crack_Model{};
    m.Crack.Softening = true;
    m.Crack.S1_Factor = s1;
    m.Crack.W1 = w1;
    m.Crack.W2 = w2;
    m.Crack.Alfa = alfa;
    m.Crack.Lch = band;
    Add_Material(m);
    Make_Grid(1, 1, size, size, "concrete");
    const std::vector<double> strains{0.5e-4, 2e-4, 4e-4, 1e-4, -1e-4, 4.5e-4, 1.1e-4, 3e-3};
    std::vector<double> path;
    for (double strain : strains) path.push_back(strain * size);
    int pull = Path_Function(path);
    Hold_Node_Both_Ways(Node(1, 0, 0));
    Hold_Node(Node(1, 0, 1), 0);
    Hold_Node(Node(1, 1, 0), 180, pull);  // holds u = −d along −x: ux = d
    Hold_Node(Node(1, 1, 1), 180, pull);
    Prepare();

    auto envelope = [&](double w) {
        if (w <= w1) return ft * (1 + (s1 - 1) * w / w1);
        if (w <= w2) return ft * s1 * (w2 - w) / (w2 - w1);
        return 0.0;
    };
    // On the envelope: the first width whose stress leaves the strain, ε = σ/E + w/band.
    auto on_envelope = [&](double strain) {
        double w = (strain - ft / e) / ((s1 - 1) * ft / (w1 * e) + 1 / band);
        if (w >= 0 && w <= w1) return std::array<double, 2>{envelope(w), w};
        double slope = s1 * ft / (w2 - w1);
        w = (strain - slope * w2 / e) / (1 / band - slope / e);
        if (w >= w1 && w <= w2) return std::array<double, 2>{envelope(w), w};
        return std::array<double, 2>{0, strain * band};
    };
    double widest = 0;
    for (std::size_t k = 0; k < strains.size(); ++k) {
        Step(double(k + 1));
        double strain = strains[k];
        std::array<double, 2> want;  // stress, width
        if (widest == 0 && e * strain <= ft) {
            want = {e * strain, 0};
        } else {
            double closed = alfa * widest;
            double secant = envelope(widest) / (widest - closed);  // stress per width on the way back
            double w = (strain + secant / e * closed) / (secant / e + 1 / band);
            if (strain - closed / band <= 0)
                want = {e * (strain - closed / band), closed};
            else if (w <= widest)
                want = {e * (strain - w / band), w};
            else
                want = on_envelope(strain);
        }
        widest = std::max(widest, want[1]);
        Const_Point_Record g = Point(1, 1);
        std::string at = "at strain " + std::to_string(strain);
        // The prescribed side is held by a penalty, a thousandth of its load.
        EXPECT_NEAR(g.Stress(0).Old[1], want[0], 3e-3 * std::max(ft, std::abs(want[0]))) << at;
        EXPECT_NEAR(g.Crack_Opening(), want[1], 2e-3 * w1) << at;
        EXPECT_NEAR(g.Crack()->Strain_Old[1] * band, g.Crack_Opening(), 1e-12) << at;
        EXPECT_NEAR(g.Crack()->Max_Width_Old[1], widest, 2e-3 * w1) << at;
    }
    EXPECT_NEAR(Point(1, 1).Stress(0).Old[1], 0, 1e-6);  // fully open
    EXPECT_LT(Point(1, 1).Crack()->Softening_Old[1], 1e-9);
}

// Two elements of 100 mm in a row, their left side held, each point's crack
// opening from no history in one step as the iteration moves the nodes; the
// law of the prism above, E 30000 MPa and ft 3 MPa: a crack opens past a
// strain of 1e-4. Each iterate's forces come from the step's law, and the
// open set is made from the widths they found.
class Open_Cracks : public Mech_Test {
protected:
    void SetUp() override {
        Mech_Test::SetUp();
        Add_Cracking_Concrete(0);
        Make_Grid(2, 1, 100, 100, "concrete");
        Hold_Node_Both_Ways(Node(2, 0, 0));
        Hold_Node(Node(2, 0, 1), 0);
        Prepare();
        run.Mid_Time = 0.5;
        Interpolate_To_Gauss_Points(project);
        Assemble_Stiffness(project, mech, 1);
    }

    /// The iterate at which the elements take strains e1 and e2 along x; the
    /// change of the open set it makes.
    Open_Set_Change Iterate(double e1, double e2, Open_Set_Choice choice = Open_Set_Choice::Rule) {
        for (int j = 0; j <= 1; ++j) {
            Move(Node(2, 1, j), 100 * e1);
            Move(Node(2, 2, j), 100 * (e1 + e2));
        }
        iteration_.Update_Stresses(1);
        return Update_Open_Set(project, mech, choice, 0.5);
    }
    /// "concrete" of the law of the prism above, of Poisson ratio nu.
    static void Add_Cracking_Concrete(double nu) {
        Material_Record m = Concrete("Linear Elastic", 30000, nu);
        m.Name = "concrete";
        m.Tensile_Strength = Constant_Function(3);
        m.Compressive_Strength = Constant_Function(40);
        m.Crack.Softening = true;
        m.Crack.S1_Factor = 0.3;
        m.Crack.W1 = 0.03;
        m.Crack.W2 = 0.2;
        m.Crack.Alfa = 0.2;
        m.Crack.Lch = 100;
        Add_Material(m);
    }
    static void Move(int node, double ux) {
        int q = run.Mech_Dof_Map[2 * node - 1];
        run.Displacement_Increments[q] = ux;
        run.Displacements[q] = run.Displacements_Old[q] + ux;
    }
    static bool Held(int element) {
        bool all = true;
        for (int p = 1; p <= 4; ++p) all = all && Point(element, p).Crack()->Hold.Held;
        return all;
    }
    /// The x force the elements put on the node between them, over half its
    /// side's area: σ1 − σ2 [MPa].
    static double Stress_Jump() {
        int q = run.Mech_Dof_Map[2 * Node(2, 1, 0) - 1];
        return run.Internal_Forces[q] / (50.0 * 1000);
    }

    Stress_Iteration iteration_{project, mech};
};

/// The envelope's stress at strain e on its first piece: ε = σ/E + w/band.
double First_Piece_Stress(double e) {
    double w = (e - 1e-4) / (-0.7 * 3 / (0.03 * 30000) + 0.01);
    return 3 * (1 - 0.7 * w / 0.03);
}

// The first element's crack opens less than half as wide as at the iterate
// before: it is held shut and carries the law's stress without it, while the
// second, widening, stays open. Its law would still open it there, so the
// next change lets it go, and it stays open although it falls again.
TEST_F(Open_Cracks, A_Falling_Crack_Is_Held_Shut_And_Let_Go_For_Good_Where_Its_Law_Opens_It) {
    Open_Set_Change first = Iterate(3e-4, 3e-4);
    EXPECT_EQ(first.Shut, 0);
    EXPECT_EQ(first.Held, 0);
    Open_Set_Change fell = Iterate(1.5e-4, 3.2e-4);
    EXPECT_EQ(fell.Shut, 4);
    EXPECT_TRUE(Held(1));
    EXPECT_FALSE(Held(2));
    // Held, the first element's stress is E·ε again: the forces take the set.
    iteration_.Update_Stresses(1);
    EXPECT_NEAR(Stress_Jump(), 30000 * 1.5e-4 - First_Piece_Stress(3.2e-4), 1e-6);
    Open_Set_Change untrue = Iterate(1.5e-4, 3.2e-4);
    EXPECT_EQ(untrue.Let_Go, 4);
    EXPECT_EQ(untrue.Held, 0);
    iteration_.Update_Stresses(1);
    EXPECT_NEAR(Stress_Jump(), First_Piece_Stress(1.5e-4) - First_Piece_Stress(3.2e-4), 1e-6);
    EXPECT_FALSE(Iterate(1.1e-4, 3.2e-4).Changed());  // fell to a fifth, but let go before
    EXPECT_FALSE(Held(1));
}

// Held and then brought under its strength, a crack's hold is its law's own
// state: nothing is let go, near balance either, and the acceptance, with
// the whole law, keeps it shut at the stress the iteration had.
TEST_F(Open_Cracks, A_Hold_Under_Its_Strength_Is_Kept_And_Accepted_Shut) {
    Iterate(3e-4, 3e-4);
    ASSERT_EQ(Iterate(1.4e-4, 3.2e-4).Shut, 4);
    EXPECT_FALSE(Iterate(0.5e-4, 3.2e-4).Changed());
    EXPECT_FALSE(Iterate(0.5e-4, 3.2e-4, Open_Set_Choice::Let_Go_Only).Changed());
    EXPECT_TRUE(Held(1));
    EXPECT_NEAR(Stress_Jump(), 30000 * 0.5e-4 - First_Piece_Stress(3.2e-4), 1e-6);
    iteration_.Accept_Stresses(1);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(Point(1, p).Crack()->Strain[1], 0) << "point " << p;
        EXPECT_NEAR(Point(1, p).Stress(0).Now[1], 1.5, 1e-9) << "point " << p;
        EXPECT_GT(Point(2, p).Crack()->Strain[1], 0) << "point " << p;
    }
}

// A zone solved on its own: five elements of 100 mm in a row, two high, the
// left side held, a node inside the zone held along y and a short bar in the
// upper element of the fourth column; the middle column pulled open. The zone
// is that column and one ring; it frees only the nodes its elements alone hold,
// none that a support or the bar acts on, and its update gives the forces an
// update of all elements gives there, bit for bit.
class Crack_Zone : public Open_Cracks {
protected:
    void SetUp() override { Mech_Test::SetUp(); }
};

TEST_F(Crack_Zone, Frees_What_Its_Elements_Alone_Hold_And_Updates_As_The_Whole_Mesh) {
    Add_Cracking_Concrete(0.2);
    Add_Material(Bar_Steel({{0, 0}, {0.1, 5}, {1, 10}}));
    const int nx = 5, ny = 2;
    Make_Grid(nx, ny, 100, 100, "concrete");
    Hold_Node_Both_Ways(Node(nx, 0, 0));
    for (int j = 1; j <= ny; ++j) Hold_Node(Node(nx, 0, j), 0);
    Hold_Node(Node(nx, 2, 0), 90);
    Rebar_Record bar = Default_New_Rebar();
    bar.Material = "steel";
    bar.Diameter = 10;
    bar.X = {0, 320, 380};
    bar.Y = {0, 150, 150};
    project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
    Prepare();
    ASSERT_EQ(project.Num_Rebars, 1);
    run.Mid_Time = 0.5;
    Interpolate_To_Gauss_Points(project);
    Assemble_Stiffness(project, mech, 1);
    const std::array<double, nx> strain{0.5e-4, 0.5e-4, 3e-4, 0.5e-4, 0.5e-4};
    for (int j = 0; j <= ny; ++j) {
        double ux = 0;
        for (int i = 1; i <= nx; ++i) {
            ux += 100 * strain[static_cast<std::size_t>(i - 1)];
            Move(Node(nx, i, j), ux);
        }
    }
    iteration_.Update_Stresses(1);
    Out_Of_Balance_Forces(mech);

    Element_Zone zone;
    ASSERT_TRUE(Find_Crack_Zone(project, mech, 1e300, 1, zone));
    std::vector<int> elements;
    for (int j = 0; j < ny; ++j)
        for (int i = 1; i <= 3; ++i) elements.push_back(j * nx + i + 1);  // columns 2 to 4
    std::sort(elements.begin(), elements.end());
    EXPECT_EQ(zone.Elements, elements);
    std::vector<int> free;
    for (int j = 0; j <= ny; ++j)
        for (int i = 2; i <= 3; ++i)
            if (Node(nx, i, j) != Node(nx, 2, 0) && !(i == 3 && j >= 1))  // the support's, the bar host's
                for (int d = 1; d <= 2; ++d) free.push_back(run.Mech_Dof_Map[2 * Node(nx, i, j) - 2 + d]);
    std::sort(free.begin(), free.end());
    EXPECT_EQ(zone.Equations, free);

    // A pass's move of the free equations, then the zone's update against the whole mesh's.
    for (std::size_t a = 0; a < zone.Equations.size(); ++a) {
        int q = zone.Equations[a];
        run.Displacements[q] += 1e-3 * static_cast<double>(a % 3) - 5e-4;
        run.Displacement_Increments[q] = run.Displacements[q] - run.Displacements_Old[q];
    }
    double largest = Update_Zone(project, mech, 1, zone);
    std::vector<double> internal, out_of_balance;
    double most = 0;
    for (int q : zone.Equations) {
        internal.push_back(run.Internal_Forces[q]);
        out_of_balance.push_back(run.Mech_Rhs[q]);
        most = std::max(most, std::abs(run.Mech_Rhs[q]));
    }
    EXPECT_EQ(largest, most);
    EXPECT_GT(largest, 0);
    iteration_.Update_Stresses(1);
    Out_Of_Balance_Forces(mech);
    for (std::size_t a = 0; a < zone.Equations.size(); ++a) {
        EXPECT_EQ(run.Internal_Forces[zone.Equations[a]], internal[a]) << "equation " << zone.Equations[a];
        EXPECT_EQ(run.Mech_Rhs[zone.Equations[a]], out_of_balance[a]) << "equation " << zone.Equations[a];
    }
    // Out of balance beyond a force, an element joins the zone's core: all
    // elements do here, but the held ones' equations stay held.
    ASSERT_TRUE(Find_Crack_Zone(project, mech, 0, 0, zone));
    EXPECT_EQ(static_cast<int>(zone.Elements.size()), project.Num_Elements);
    for (int q : zone.Equations) EXPECT_NE(q, run.Mech_Dof_Map[2 * Node(nx, 0, 1) - 1]);
}

using Joint = Mech_Test;

constexpr double Ft = 2, S1 = 0.25, W1 = 0.05, W2 = 0.3, Kn = 100, Ks = 40, Phi = 30;

/// Two stiff blocks, the lower held at its foot, the upper above it across an
/// interface of type A, its top moved by the functions given.
void Make_Joint(int lift, int shift) {
    Mech_Test::Add_Concrete("block", 3e8, 0);
    Material_Record joint;
    joint.Name = "joint";
    joint.Is_Interface = true;
    joint.Interface_Type = 1;
    std::array<double, 9> props{0, Ft, S1, W1, W2, Phi, 0, Kn, Ks};
    for (int k = 1; k <= 8; ++k)
        joint.Interface_Props[static_cast<std::size_t>(k)] = props[static_cast<std::size_t>(k)];
    Mech_Test::Add_Material(joint);
    Mech_Test::Make_Grid(1, 2, 100, 100, "block");
    Interface_Record f;
    f.Node_1 = Mech_Test::Node(1, 1, 1);  // the lower block's top runs from here leftwards
    f.Node_2 = Mech_Test::Node(1, 0, 1);
    f.Layer_Type = "joint";
    project.Num_Interfaces = 1;
    project.Interfaces[1] = f;
    for (int i = 0; i <= 1; ++i) {
        Mech_Test::Hold_Node_Both_Ways(Mech_Test::Node(1, i, 0));
        Mech_Test::Hold_Node(Mech_Test::Node(1, i, 2), -90, lift);  // uy = −d along −y: uy = d
        Mech_Test::Hold_Node(Mech_Test::Node(1, i, 2), 180, shift);
    }
}

// Tension rises with kn to Ft at 0.02 mm. On the table's first piece the
// inelastic opening w gives σ = Ft(1 + (s1 − 1)w/w1) and the opening is
// w + σ/kn, so w = (δ − 0.02)/0.7; on the second σ = 0.6 − 2w and w = (δ − 0.006)/0.98.
// Unloading runs on the secant to the origin, compression has kn.
TEST_F(Joint, Opens_And_Closes_Along_Its_Table) {
    auto first = [](double d) { return Ft * (1 + (S1 - 1) * ((d - 0.02) / 0.7) / W1); };
    auto second = [](double d) { return 0.6 - 2 * (d - 0.006) / 0.98; };
    const double reached = second(0.1);
    struct Stage {
        double opening, stress;
    } stages[] = {{0.01, 1},   {0.05, first(0.05)},  {0.1, reached}, {0.04, reached / 0.1 * 0.04},
                  {-0.01, -1}, {0.12, second(0.12)}, {0.5, 0},       {0.2, 0}};
    std::vector<double> path;
    for (const Stage& s : stages) path.push_back(s.opening);
    Make_Joint(Path_Function(path), Displacement_Function({{0, 0}, {100, 0}}));
    Prepare();
    ASSERT_TRUE(project.Interfaces[1].Active);
    EXPECT_EQ(project.Num_Extra_Nodes, 2);  // the joint's two nodes split
    for (std::size_t k = 0; k < std::size(stages); ++k) {
        Step(double(k + 1));
        const Interface_State& f = run.Interface_States[1];
        for (int p = 1; p <= 2; ++p) {
            EXPECT_NEAR(f.Normal_Jump_Old[p], stages[k].opening, 1e-5) << "stage " << k;
            EXPECT_NEAR(f.Normal_Stress[p], stages[k].stress, 1e-3) << "stage " << k << " point " << p;
        }
    }
    // The joint's two points carry the block's pull: stress × Weight, thickness × length / 2 each.
    EXPECT_EQ(run.Interface_States[1].Weight[1], 1000 * 100 / 2.0);
}

// Pressed by kn·0.02 = 2 MPa and moved sideways, the joint sticks with ks, then
// slides at cohesion + p·tan φ, cohesion = Friction × Ft.
TEST_F(Joint, Slides_At_Its_Mohr_Coulomb_Limit) {
    const double degree = 0.017453;
    const double friction = (std::sin(Phi * degree) + 1) * 0.5 / std::cos(Phi * degree);
    const double limit = friction * Ft + Kn * 0.02 * std::tan(Phi * degree);
    Make_Joint(Displacement_Function({{0, 0}, {1, -0.02}, {10, -0.02}}),
               Displacement_Function({{0, 0}, {1, 0}, {2, 0.01}, {3, 0.2}, {4, 0.15}}));
    Prepare();
    struct Stage {
        double shear, plastic_slip;
    } stages[] = {{0, 0}, {Ks * 0.01, 0}, {limit, 0.2 - limit / Ks}, {limit - Ks * 0.05, 0.2 - limit / Ks}};
    for (std::size_t k = 0; k < std::size(stages); ++k) {
        Step(double(k + 1));
        const Interface_State& f = run.Interface_States[1];
        // The upper block moves right: Element_1 (below) slips left of it, along (Cos, Sin) = (−1, 0).
        for (int p = 1; p <= 2; ++p) {
            EXPECT_NEAR(f.Normal_Stress[p], -2, 1e-3) << "stage " << k;
            EXPECT_NEAR(std::abs(f.Shear_Stress[p]), stages[k].shear, 1e-3) << "stage " << k << " point " << p;
            EXPECT_NEAR(std::abs(f.Plastic_Slip_Old[p]), stages[k].plastic_slip, 1e-5) << "stage " << k;
        }
    }
}

using Bar_Pull_Out = Mech_Test;

// A bar 100 mm in a held block and 100 mm beyond it, pulled at its free end.
// The piece in the block bonds at both its ends, each on π·d·L/2; with bond of
// stiffness kb, steel EA/L over each piece and u the pull, the slips s1 (inner
// end) and s2 (face) hold EA/L (s2 − s1) = k s1, P = k (s1 + s2) and
// u = s2 + P/(EA/L). Pulled far, both ends bond at the table's level: P = τ·π·d·L.
TEST_F(Bar_Pull_Out, Needs_The_Bond_Slip_Force) {
    const double d = 12, length = 100, e_steel = 200000, tau_level = 10, kb = 50;
    Add_Concrete("block", 3e8, 0);
    Add_Material(Bar_Steel({{0, 0}, {0.1, 5}, {1, tau_level}, {3, tau_level}, {10, 2}}));
    Make_Grid(1, 1, length, length, "block");
    for (int n = 1; n <= 4; ++n) Hold_Node_Both_Ways(n);
    Rebar_Record bar = Default_New_Rebar();
    bar.Material = "steel";
    bar.Diameter = d;
    bar.X = {0, 0, 2 * length};
    bar.Y = {0, length / 2, length / 2};
    project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
    // The pull on the free end, a support in no element that acts on the bar end there.
    Support_Record pull;
    pull.X = 2 * length;
    pull.Y = length / 2;
    pull.Angle = 180;
    pull.Has_Displacement_Function = true;
    pull.Displacement_Function = Displacement_Function({{0, 0}, {1, 0.02}, {2, 2}});
    project.Num_Mesh_Supports = project.Mesh_Supports.Add(pull);
    Prepare();
    ASSERT_EQ(project.Num_Rebars, 2);
    EXPECT_EQ(run.Rebar_States[1].Host_Element, 1);
    EXPECT_EQ(run.Rebar_States[2].Host_Element, 0);  // outside the block
    EXPECT_EQ(project.Num_Extra_Nodes, 3);
    const Support_Record& s = project.Mesh_Supports[project.Num_Mesh_Supports];
    EXPECT_EQ(s.Dofs[1], project.Rebars[2].Dof_List[3]);  // end 2 of the outer piece

    const double area = d * 0.785398163 * d, perimeter = d * 3.141592654;
    const double steel_stiffness = e_steel * area / length, bond = kb * perimeter * length / 2;
    double u = 0.02;
    // s2 = s1 (1 + bond / steel), P = bond (s1 + s2), u = s2 + P / steel.
    double ratio = 1 + bond / steel_stiffness;
    double s1 = u / (ratio + bond * (1 + ratio) / steel_stiffness);
    double force = bond * s1 * (1 + ratio);
    Step(1);
    EXPECT_NEAR(-run.Support_Values[project.Num_Mesh_Supports][0] * 1000, force, 2e-3 * force);
    EXPECT_NEAR(run.Rebar_States[1].Segment[1].Slip, s1, 2e-3 * s1);
    EXPECT_NEAR(run.Rebar_States[1].Segment[2].Slip, s1 * ratio, 2e-3 * s1);

    Step(2);
    double pulled_out = tau_level * perimeter * length;
    EXPECT_NEAR(-run.Support_Values[project.Num_Mesh_Supports][0] * 1000, pulled_out, 2e-3 * pulled_out);
    EXPECT_NEAR(run.Rebar_States[2].Axial_Stress, pulled_out / area, 2e-3 * pulled_out / area);
    for (int end = 1; end <= 2; ++end) EXPECT_NEAR(run.Rebar_States[1].Segment[end].Bond_Stress, tau_level, 1e-6);
}

}  // namespace
