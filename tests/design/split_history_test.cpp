#include "design/split_history.h"

#include "mesh_fixture.h"

namespace {

class Split_History : public Mesh_Test {
protected:
    /// Splits the side under (x, y) with the option; the side must be there.
    void Click(double x, double y, Ratio_Option option = Ratio_Option::Equal) {
        auto side = Element_Side_At(project, x, y, 1, 3);
        ASSERT_TRUE(side) << x << ", " << y;
        ASSERT_TRUE(Split_Execution(*side, option, x, y)) << testing::PrintToString(host.Texts());
    }
    struct Mesh {
        int Nodes, Elements;
        List<Node_Record> Node_List;
        List<Element_Record> Element_List;
        bool operator==(const Mesh&) const = default;
    };
    static Mesh Now() {
        List<Element_Record> elements;
        for (int e = 1; e <= project.Num_Elements; ++e) elements.Add(project.Elements[e]);
        return {project.Num_Nodes, project.Num_Elements, project.Nodes, elements};
    }
};

}  // namespace

TEST_F(Split_History, BackwardAndForwardReplayTheSteps) {
    Grid(2, 2);
    ASSERT_TRUE(Macros_To_Elements());
    Mesh unsplit = Now();
    Click(500, 0);
    Mesh one = Now();
    Click(0, 250);
    Mesh two = Now();
    Click(2000, 1500);
    Mesh three = Now();
    EXPECT_EQ(project.Split_Count, 3);

    ASSERT_TRUE(Split_Backward());
    EXPECT_TRUE(Now() == two);
    EXPECT_EQ(project.Split_Position, 2);
    ASSERT_TRUE(Split_Forward());
    EXPECT_TRUE(Now() == three);
    EXPECT_FALSE(Split_Forward());
    EXPECT_TRUE(Now() == three);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Split_Backward());
    EXPECT_TRUE(Now() == unsplit);
    EXPECT_FALSE(Split_Backward());
    Split_All();
    EXPECT_TRUE(Now() == three);
    EXPECT_EQ(project.Split_Position, 3);

    // A new split after going back drops the steps undone.
    ASSERT_TRUE(Split_Backward());
    ASSERT_TRUE(Split_Backward());
    EXPECT_TRUE(Now() == one);
    Click(1000, 1800);
    EXPECT_EQ(project.Split_Count, 2);
    EXPECT_EQ(project.Split_Position, 2);
    EXPECT_FALSE(Split_Forward());

    Clean_Mesh();
    EXPECT_TRUE(Now() == unsplit);
    EXPECT_EQ(project.Split_Count, 0);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Split_History, ARefusedSplitIsNotRecorded) {
    Grid(1, 1);
    ASSERT_TRUE(Macros_To_Elements());
    Click(500, 0);
    Project_State before = project;
    editor.Num_Divisions = 1100;
    auto side = Element_Side_At(project, 0, 500, 1, 3);
    ASSERT_TRUE(side);
    EXPECT_FALSE(Split_Execution(*side, Ratio_Option::Doubling, 0, 500));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_TRUE(project == before);
}

TEST_F(Split_History, AReplayStopsAtAStepThatNoLongerFits) {
    Grid(2, 1);
    ASSERT_TRUE(Macros_To_Elements());
    Click(500, 0);
    Click(1500, 0);
    Click(0, 500);
    // The design lost a macro, and step 2 names an element the mesh no longer has.
    project.Num_Macros = 1;
    project.Split_History[2].Element = 9;
    EXPECT_FALSE(Repeat_Splitting(3));
    EXPECT_EQ(project.Split_Position, 1);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("Step 2"), std::string::npos) << host.Messages[0].Text;
    EXPECT_EQ(project.Num_Elements, 2);
}

TEST_F(Split_History, AReplayLeavesTheSettingsOfItsLastStepAndRoomForUserRatios) {
    Grid(1, 1);
    ASSERT_TRUE(Macros_To_Elements());
    editor.Num_Divisions = 5;
    Click(500, 0);
    editor.Num_Divisions = 2;
    editor.User_Ratios = Numbered({1.0, 1.0});
    Repeat_Splitting(1);
    EXPECT_EQ(editor.Num_Divisions, 5);
    EXPECT_EQ(editor.Division_Ratios.Count(), 5);
    EXPECT_GE(editor.User_Ratios.Count(), 5);
}

TEST_F(Split_History, ADesignChangeForgetsTheHistory) {
    Grid(1, 1);
    ASSERT_TRUE(Macros_To_Elements());
    Click(500, 0);
    project.Circuits_Integrated = true;
    Discard_Mesh_And_History();
    EXPECT_EQ(project.Num_Elements, 0);
    EXPECT_EQ(project.Split_Count, 0);
    EXPECT_EQ(project.Split_Position, 0);
    EXPECT_FALSE(project.Circuits_Integrated);
}

TEST_F(Split_History, TheOpenedMeshTellsHowManyStepsItWasMadeWith) {
    Grid(2, 2);
    ASSERT_TRUE(Macros_To_Elements());
    Click(500, 0);
    Click(0, 250);
    Click(2000, 1500);
    Click(1000, 1800);
    Click(250, 2000);
    Split_Backward();
    Split_Backward();
    Project_State saved = project;
    saved.Split_Position = 0;
    Restore_Split_Position(saved);
    EXPECT_EQ(saved.Split_Position, 3);

    // A mesh that no replay gives counts as made with every step.
    saved.Nodes[1].X += 1;
    Restore_Split_Position(saved);
    EXPECT_EQ(saved.Split_Position, 5);
}
