// Water on a wall, and the stresses a storage writes.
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
        l.Thickness_Or_Radius = 1000;
        l.Length = 500;
        project.Num_Mesh_Line_Loads = project.Mesh_Line_Loads.Add(l);
    }
    Hold_Node_Both_Ways(Node(1, 0, 0));
    Hold_Node_Both_Ways(Node(1, 1, 0));
    Prepare();
    run.Mid_Time = 0.5;
    Interpolate_To_Gauss_Points();
    Assemble_Stiffness(1);
    Assemble_Load_Vector(1);
    double total = 0;
    for (int j = 0; j <= 6; ++j) {
        int n = Node(1, 0, j);
        double x = run.External_Forces[run.Mech_Dof_Map[2 * n - 1]], y = run.External_Forces[run.Mech_Dof_Map[2 * n]];
        EXPECT_NEAR(y, 0, 1e-3) << "node at " << j * 500;  // the side's angle is a single
        if (j * 500 > 1000) EXPECT_EQ(x, 0) << "node at " << j * 500;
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
        settings.Smoothen_Stresses = true;
        Reset_Results();
        const Gauss_Point_State& own = Point(1, 2);  // at corner 2, on the shared side
        double mean = neighbour_present ? (own.Stress_Old[0][1] + Point(2, 1).Stress_Old[0][1]) / 2
                                        : own.Stress_Old[0][1];
        EXPECT_LT(own.Stress_Old[0][1], -1);
        EXPECT_NEAR(own.Output_Stress[1], mean, 1e-12) << neighbour_present;
        EXPECT_NEAR(Point(1, 1).Output_Stress[1], Point(1, 1).Stress_Old[0][1], 1e-12) << neighbour_present;
        settings.Smoothen_Stresses = false;
        Reset_Results();
        EXPECT_EQ(own.Output_Stress[1], own.Stress_Old[0][1]);
    }
}

}  // namespace
