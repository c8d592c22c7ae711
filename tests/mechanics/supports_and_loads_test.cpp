// Loads in their window, by their mode and direction, shared to their nodes;
// rigid supports on the matrix as it was before any support, springs along a segment.
#include <functional>

#include "mech_fixture.h"

namespace {

using Load_Assembly = Mech_Test;

// On one held element of 100 × 100 mm and 1000 mm thickness, at t = 1 h with
// the load function 100 + 10 t: the force each load gives, summed over the corners.
TEST_F(Load_Assembly, Acts_In_Its_Window_By_Its_Mode_And_Direction) {
    struct Case {
        const char* what;
        bool point;
        std::function<void(Load_Record&)> set;
        double t, fx, fy;
    } cases[] = {
        {"point, function × factor", true, [](Load_Record& l) { l.Factor = 2, l.Angle = 90; }, 1, 0, 220000},
        {"point, value", true, [](Load_Record& l) { l.Use_Function = false, l.Value = 5, l.Angle = 180; }, 1, -5000, 0},
        {"point, from its start", true, [](Load_Record& l) { l.Present_From = 1; }, 1, 110000, 0},
        {"point, at its end", true, [](Load_Record& l) { l.Present_Until = 1; }, 1, 0, 0},
        {"point in no element", true, [](Load_Record& l) { l.Element = 0; }, 1, 0, 0},
        {"segment, global", false, [](Load_Record& l) { l.Angle = 90; }, 1, 0, 110 * 1000 * 100.0},
        // The segment runs in −x: 90° from it points in −y.
        {"segment, from its side", false, [](Load_Record& l) { l.Angle = 90, l.Global = false; }, 1, 0,
         -110 * 1000 * 100.0},
        {"segment, neither function nor level", false, [](Load_Record& l) { l.Use_Function = false; }, 1, 0, 0},
        {"segment, empty window", false, [](Load_Record& l) { l.Present_From = l.Present_Until = 5; }, 5, 0, 0},
    };
    for (const Case& c : cases) {
        Reset_State();
        Add_Concrete("concrete", 30000, 0.2f);
        Make_Grid(1, 1, 100, 100, "concrete");
        for (int n = 1; n <= 4; ++n) Hold_Node_Both_Ways(n);
        project.Load_Functions[1] = Time_Function{};
        project.Load_Functions[1].Is_Table = true;
        project.Load_Functions[1].Num_Points = 2;
        project.Load_Functions[1].Times = Numbered({0.0, 10.0});
        project.Load_Functions[1].Values = Numbered({100.0, 200.0});
        Load_Record l;
        if (c.point) {
            l.Element = 1;
            l.Xi = l.Eta = 0.5;
        } else {
            l.Node_1 = Node(1, 1, 0);
            l.Node_2 = Node(1, 0, 0);
        }
        c.set(l);
        if (c.point)
            Add_Point_Load(l, 1000);
        else
            Add_Line_Load(l, {1000, 100});
        Prepare();
        run.Mid_Time = c.t - 0.5;
        Interpolate_To_Gauss_Points(project);
        Assemble_Stiffness(project, mech, 1);
        Assemble_Load_Vector(project, mech, c.t);
        double fx = 0, fy = 0;
        for (int n = 1; n <= 4; ++n) {
            fx += run.External_Forces[run.Mech_Dof_Map[2 * n - 1]];
            fy += run.External_Forces[run.Mech_Dof_Map[2 * n]];
        }
        // A side's angle is a single.
        EXPECT_NEAR(fx, c.fx, 1e-6 * 1.1e7) << c.what;
        EXPECT_NEAR(fy, c.fy, 1e-6 * 1.1e7) << c.what;
    }
}

// In axisymmetry a segment from r1 = 100 to r2 = 200 mm gives (2 r1 + r2) / (3 (r1 + r2)) = 4/9 to its first node.
TEST_F(Load_Assembly, An_Axisymmetric_Segment_Shares_By_The_Radii) {
    Add_Concrete("concrete", 30000, 0.2f);
    Make_Grid(1, 1, 100, 100, "concrete");
    project.Out_Of_Plane.Axisymmetric = true;
    project.Out_Of_Plane.Plane_Stress = false;
    project.Out_Of_Plane.Offset_Radius = 100;
    for (int n = 1; n <= 4; ++n) Hold_Node_Both_Ways(n);
    Load_Record l;
    l.Use_Function = false;
    l.Use_Level = true;
    l.Level = 1;  // 1 m of water over the base: 0.00981 MPa
    l.Node_1 = Node(1, 0, 0);
    l.Node_2 = Node(1, 1, 0);
    Add_Line_Load(l, {150, 100});
    Prepare();
    run.Mid_Time = 0.5;
    Interpolate_To_Gauss_Points(project);
    Assemble_Stiffness(project, mech, 1);
    Assemble_Load_Vector(project, mech, 1);
    double force = 0.00981 * 150 * 100;  // normal to a side in +x: +y
    EXPECT_NEAR(run.External_Forces[run.Mech_Dof_Map[2 * Node(1, 0, 0)]], force * 4 / 9, 1e-9);
    EXPECT_NEAR(run.External_Forces[run.Mech_Dof_Map[2 * Node(1, 1, 0)]], force * 5 / 9, 1e-9);
}

using Support_Springs = Mech_Test;

// Two rigid segments that share a node take the same largest diagonal, the
// matrix's before either was added, and carry the same share of a central
// load whatever length they are given. A support that holds no node reacts with nothing.
TEST_F(Support_Springs, Rigid_Segments_Take_The_Bare_Matrix_And_No_Length) {
    Add_Concrete("concrete", 30000, 0.2f);
    Make_Grid(2, 1, 100, 100, "concrete");
    for (auto [from, length] : {std::pair{0, 1.0}, std::pair{1, 1000.0}}) {
        Support_Record s;
        s.Node_1 = Node(2, from, 0);
        s.Node_2 = Node(2, from + 1, 0);
        s.Angle = -90;
        Add_Support(s, {1000, length});
    }
    Hold_Node(Node(2, 1, 0), 0);
    // A prescribed shift on a point in no element and on no bar end moves nothing and reacts with nothing.
    Support_Record nowhere;
    nowhere.X = nowhere.Y = 5000;
    nowhere.Has_Displacement_Function = true;
    nowhere.Displacement_Function = Displacement_Function({{0, 1}, {10, 1}});
    Add_Support(nowhere);
    Load_Record load;
    load.Use_Function = false;
    load.Value = 1000;
    load.Angle = -90;
    load.Element = 1;
    load.Xi = load.Eta = 1;  // the top middle node
    Add_Point_Load(load, 1000);
    Prepare();
    Step(1);
    const Support_State &left = run.Support_States[1], &right = run.Support_States[2];
    EXPECT_GT(left.Max_Diagonal, 0);
    EXPECT_EQ(left.Max_Diagonal, right.Max_Diagonal);
    EXPECT_NEAR(run.Support_Values[1][0], -500, 1e-6);
    EXPECT_NEAR(run.Support_Values[2][0], -500, 1e-6);
    EXPECT_EQ(run.Support_Values[4][0], 0);
}

// A stiff block on one spring segment of c [N/mm³] and length L under P per mm
// of thickness settles by P / (c L) and the spring carries P T.
TEST_F(Support_Springs, A_Spring_Segment_Carries_By_Its_Length) {
    const double c = 2, length = 100, thickness = 1000, p = 1000;
    Add_Concrete("concrete", 3e7, 0);
    Make_Grid(1, 1, length, 100, "concrete");
    project.Spring_Functions[1] = Time_Function{};
    project.Spring_Functions[1].Is_Constant = true;
    project.Spring_Functions[1].Constant = c;
    Support_Record s;
    s.Node_1 = Node(1, 0, 0);
    s.Node_2 = Node(1, 1, 0);
    s.Angle = -90;
    s.Is_Fixed = false;
    s.Is_Spring = true;
    Add_Support(s, {thickness, length});
    Hold_Node(Node(1, 0, 0), 0);
    Hold_Node(Node(1, 0, 1), 0);  // no turning about the spring's middle
    Load_Record load;
    load.Use_Function = false;
    load.Value = p;
    load.Angle = -90;
    load.Element = 1;
    load.Xi = 0.5;
    load.Eta = 1;
    Add_Point_Load(load, thickness);
    Prepare();
    Step(1);
    double settled = p / (c * length);
    EXPECT_NEAR(Uy(Node(1, 0, 0)), -settled, 1e-6 * settled);
    EXPECT_NEAR(Uy(Node(1, 1, 0)), -settled, 1e-6 * settled);
    EXPECT_NEAR(run.Support_Values[1][0] * 1000, -p * thickness, 1e-6 * p * thickness);
}

}  // namespace
