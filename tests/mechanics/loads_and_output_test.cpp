// Water on a wall, and the stresses a storage writes.
#include "mechanics/point_record.h"
#include "mech_fixture.h"

namespace {

using Water_Load = Mech_Test;

// A 3 m wall with water to 1 m: the segments whose middle is above the water
// get no force; below it each presses with 0.00981 × depth at its middle.
TEST_F(Water_Load, Presses_Only_Below_The_Water_Level) {
    Add_Concrete("concrete", 30000, 0.2f);
    Make_Grid(1, 6, 300, 500, "concrete");
    for (int j = 0; j < 6; ++j) {
        Load_Record l;
        l.Use_Function = false;
        l.Use_Level = true;
        l.Level = 1;
        l.Node_1 = Node(1, 0, j + 1);  // down the left side, as the macro's corners run
        l.Node_2 = Node(1, 0, j);
        Add_Line_Load(l, {1000, 500});
    }
    Hold_Node_Both_Ways(Node(1, 0, 0));
    Hold_Node_Both_Ways(Node(1, 1, 0));
    Prepare();
    run.Mid_Time = 0.5;
    Interpolate_To_Gauss_Points(project);
    Assemble_Stiffness(project, mech, 1);
    Assemble_Load_Vector(project, mech, 1);
    double total = 0;
    for (int j = 0; j <= 6; ++j) {
        int n = Node(1, 0, j);
        double x = run.External_Forces[run.Mech_Dof_Map[2 * n - 1]], y = run.External_Forces[run.Mech_Dof_Map[2 * n]];
        EXPECT_NEAR(y, 0, 1e-3) << "node at " << j * 500;  // the side's angle is a single
        if (j * 500 > 1000) {
            EXPECT_EQ(x, 0) << "node at " << j * 500;
        }
        total += x;
    }
    // Into the wall, +x: (1 − 0.25) and (1 − 0.75) m of water at the two lower middles.
    EXPECT_NEAR(total, 0.00981 * (0.75 + 0.25) * 1000 * 500, 1e-9);
}

using Stored_Stress = Mech_Test;

// Smoothed, a corner takes the mean over the elements that carry stress there:
// a stressed element beside an absent one keeps its own stress at their shared
// corner; beside one of another stress it takes the mean of both.
TEST_F(Stored_Stress, Smoothing_Counts_Only_Elements_That_Carry_Stress) {
    for (bool neighbour_present : {false, true}) {
        Reset_State();
        Add_Concrete("warming", 30000, 0.2f, 1e-5);
        Add_Concrete("still", 30000, 0.2f, 0);
        Make_Grid(2, 1, 100, 100, "warming");
        project.Elements[2].Material = "still";
        if (!neighbour_present) project.Elements[2].Present_From = 10;
        for (int n = 1; n <= project.Num_Nodes; ++n) Hold_Node_Both_Ways(n);
        Prepare();
        Step(1, [](int) { return 40; });
        run.Smoothen_Stresses = true;
        auto stored = Reset_Results(project);
        Const_Point_Record own = Point(1, 2);  // at corner 2, on the shared side
        double mean =
            neighbour_present ? (own.Stress(0).Old[1] + Point(2, 1).Stress(0).Old[1]) / 2 : own.Stress(0).Old[1];
        EXPECT_LT(own.Stress(0).Old[1], -1);
        EXPECT_NEAR(stored[1][2][1], mean, 1e-12) << neighbour_present;
        EXPECT_NEAR(stored[1][1][1], Point(1, 1).Stress(0).Old[1], 1e-12) << neighbour_present;
        run.Smoothen_Stresses = false;
        stored = Reset_Results(project);
        EXPECT_EQ(stored[1][2][1], own.Stress(0).Old[1]);
    }
}

}  // namespace

namespace {

using Spring_Support = Mech_Test;

// A stiff block on two springs of c [N/mm per mm of thickness] under a load P
// settles by P / (2 c T). A rigid support with an offset that starts to act
// later holds the settlement reached then: a doubled load then moves nothing
// and the rigid support takes the extra.
TEST_F(Spring_Support, Settles_On_Its_Springs_And_An_Offset_Holds_What_Was_Reached) {
    const double c = 2, thickness = 1000, p = 1000;
    Add_Concrete("concrete", 3e7, 0);
    Make_Grid(1, 1, 100, 100, "concrete");
    project.Spring_Functions[1] = Time_Function{};
    project.Spring_Functions[1].Is_Constant = true;
    project.Spring_Functions[1].Constant = c;
    for (int i = 0; i <= 1; ++i) {
        Support_Record& s = Hold_Node(Node(1, i, 0), -90);
        s.Is_Fixed = false;
        s.Is_Spring = true;
        Support_Size(project.Num_Mesh_Supports).Thickness_Or_Radius = thickness;
    }
    Hold_Node(Node(1, 0, 0), 0);
    Support_Record& late = Hold_Node(Node(1, 1, 0), -90);
    late.Present_From = 1.5;
    late.Offset = true;
    // The load on the top: P per mm of thickness, doubled at 3 h.
    project.Load_Functions[1] = Time_Function{};
    project.Load_Functions[1].Is_Table = true;
    project.Load_Functions[1].Num_Points = 3;
    project.Load_Functions[1].Times = Numbered({0.0, 2.0, 3.0});
    project.Load_Functions[1].Values = Numbered({p, p, 2 * p});
    Load_Record load;
    load.X = 50;
    load.Y = 100;
    load.Element = 1;
    load.Xi = 0.5;
    load.Eta = 1;
    load.Angle = -90;
    Add_Point_Load(load, thickness);
    Prepare();

    double settled = p * thickness / (2 * c * thickness);
    Step(1);
    EXPECT_NEAR(Uy(Node(1, 1, 0)), -settled, 1e-6 * settled);
    EXPECT_NEAR(run.Support_Values[1][0] * 1000, -p * thickness / 2, 1e-6 * p * thickness);
    EXPECT_NEAR(run.Support_Values[1][1], -settled, 1e-6 * settled);
    EXPECT_NEAR(project.Point_Loads[1].Sin_Angle, -1, 1e-12);
    Step(2);
    EXPECT_TRUE(run.Support_States[4].Offset_Captured);
    EXPECT_NEAR(run.Support_States[4].Offset_Value, settled, 1e-6 * settled);
    EXPECT_NEAR(Uy(Node(1, 1, 0)), -settled, 1e-6 * settled);
    Step(3);
    EXPECT_NEAR(Uy(Node(1, 1, 0)), -settled, 2e-3 * settled);
    EXPECT_LT(run.Support_Values[4][0] * 1000, -0.4 * p * thickness);
}

}  // namespace
