#include "objects/object_edit.h"

#include <gtest/gtest.h>

#include "model/defaults.h"
#include "model/project.h"
#include "support/recorded_changes.h"

TEST(Object_Edit, MovingTheNodesMovesThoseThatExistAndAnnouncesOnce) {
    Reset_Project_Data();
    for (double x : {0.0, 100.0}) {
        project.Design_Node_X.Add(x);
        project.Design_Node_Y.Add(0);
    }
    project.Num_Design_Nodes = 2;
    Recorded<Design_Changed> changes;
    List<double> x(3), y(3);
    x[1] = 5, x[2] = 105, x[3] = 999;
    y[1] = 1, y[2] = 2, y[3] = 999;
    Move_Design_Nodes(x, y);
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_EQ(project.Design_Node_X.Count(), 2);
    EXPECT_EQ(project.Design_Node_X[2], 105);
    EXPECT_EQ(project.Design_Node_Y[1], 1);
    Reset_Project_Data();
}
