#include "conditions/circuit_layout.h"

#include <gtest/gtest.h>

#include "model/defaults.h"
#include "model/numbered.h"
#include "model/project.h"

namespace {

/// A two-pipe circuit from (0, 0) to (300, 0) mm on design nodes 1 and 2.
Circuit_Record Two_Pipes() {
    Reset_Project_Data();
    project.Num_Design_Nodes = 2;
    project.Design_Node_X = Numbered({0.0, 300.0});
    project.Design_Node_Y = Numbered({0.0, 0.0});
    Circuit_Record c;
    c.Pipe_Nodes = Numbered({1, 2});
    return c;
}

}  // namespace

TEST(Circuit_Layout, MorePipesGoEvenlyBetweenTheEndsOnNewNodes) {
    Circuit_Record c = Two_Pipes();
    c.Section_Nodes[1][1] = 7;  // integrated
    Set_Number_Of_Pipes(c, 4);
    ASSERT_EQ(c.Num_Pipes, 4);
    EXPECT_EQ(project.Num_Design_Nodes, 5);
    for (int k = 2; k <= 4; ++k) EXPECT_DOUBLE_EQ(project.Design_Node_X[c.Pipe_Nodes[k]], 100.0 * (k - 1));
    EXPECT_EQ(c.Pipe_Nodes[1], 1);
    EXPECT_EQ(c.Distances, Numbered({5.0, 10.0, 5.0, 10.0, 5.0}));  // the old outlet distance stays between
    EXPECT_EQ(c.Section_Nodes.Count(), 4);
    EXPECT_EQ(c.Section_Nodes[1][1], 0);  // no longer tied to the mesh

    c.Distances[2] = 25;  // beyond 20 m: reset by the next layout, the ends never are
    c.Distances[1] = 30;
    Lay_Out_Pipes(c, 4);
    EXPECT_DOUBLE_EQ(c.Distances[2], 10);
    EXPECT_DOUBLE_EQ(c.Distances[1], 30);

    Set_Number_Of_Pipes(c, 2);  // down to two: the first two pipes stay
    EXPECT_EQ(c.Num_Pipes, 2);
    EXPECT_EQ(c.Pipe_Nodes[2], 6);  // the second layout's own node
    EXPECT_EQ(Distance_From(c, 1), "Inlet");
    EXPECT_EQ(Distance_To(c, 3), "outlet");
    EXPECT_EQ(Distance_From(c, 2), "Section 1");
}

TEST(Circuit_Layout, OnePipeRaisedToTwoGetsItsSecondPipeAnew) {
    Circuit_Record c = Two_Pipes();
    c.Num_Pipes = 1;
    c.Pipe_Nodes = Numbered({1});
    c.Distances = Numbered({5.0, 5.0});
    Set_Number_Of_Pipes(c, 2);
    ASSERT_EQ(c.Num_Pipes, 2);
    EXPECT_EQ(c.Pipe_Nodes[2], 3);  // a new node at pipe 1's place: the step is 0
    EXPECT_DOUBLE_EQ(project.Design_Node_X[3], 0);
    EXPECT_EQ(c.Distances.Count(), 3);
    EXPECT_EQ(Most_Pipes(), 32767 - 3 + 1);
}
