#include <gtest/gtest.h>

#include "conditions/forms/frmCircuit.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/numbered.h"
#include "model/project.h"
#include "model/settings.h"
#include "support/dialog_kit.h"
#include "ui/grid.h"

namespace {

struct Circuit_Dialog : ::testing::Test {
    Settings_State saved = settings;
    Circuit_Dialog() {
        Reset_Project_Data();
        settings.SI_Units = true;
        project.Num_Design_Nodes = 2;
        project.Design_Node_X = Numbered({0.0, 300.0});
        project.Design_Node_Y = Numbered({0.0, 0.0});
        Circuit_Record c;
        c.Pipe_Nodes = Numbered({1, 2});
        project.Circuits = Numbered({c, c});
        project.Num_Circuits = 2;
        project.Circuits_Integrated = true;
        editor.Actual_Circuit = 1;
    }
    ~Circuit_Dialog() override {
        settings = saved;
        Reset_Project_Data();
    }
};

}  // namespace

TEST_F(Circuit_Dialog, TheBoxesKeepTheirRulesAndANewPipeCountLaysThePipesOut) {
    frmCircuit& form = Load_Form<frmCircuit>();
    Dialog_Kit kit(form);
    form.Set_Circuit();
    EXPECT_EQ(kit.Text("Text1_0"), "4180.00");
    kit.Enter("Text1_0", "0");
    EXPECT_EQ(kit.host.Texts().back(), "Thermal capacity cooling liquid =< 0 ");
    EXPECT_DOUBLE_EQ(editor.Circuit_Edit.Capacity, 4180);
    EXPECT_EQ(kit.Text("Text1_0"), " 4180.00");  // refilled after Enter: padded to its width of 8
    kit.Enter("Text1_3", "36");  // from at the end of the period
    EXPECT_EQ(kit.host.Texts().back(), "Start period >= end period ");
    kit.Enter("Text1_7", "0");
    EXPECT_EQ(kit.host.Texts().back(), "A cooling circuit has at least 1 pipe");

    kit.Enter("Text1_7", "4");
    EXPECT_EQ(form.FlexA->Rows(), 6);
    EXPECT_EQ(form.FlexA->Text_Matrix(4, 0), "Section 3");
    EXPECT_EQ(form.FlexA->Text_Matrix(5, 1), "outlet");
    EXPECT_EQ(form.FlexA->Text_Matrix(2, 2), "10.0");
    kit.Click("Command2_0");  // "OK"
    EXPECT_EQ(project.Circuits[1].Num_Pipes, 4);
    EXPECT_DOUBLE_EQ(project.Design_Node_X[project.Circuits[1].Pipe_Nodes[2]], 100);
    EXPECT_FALSE(project.Circuits_Integrated);  // laid out anew: integrate again before a run
}

TEST_F(Circuit_Dialog, TheListSwitchesTheCircuitEditedAndDistancesTakeTheirUnits) {
    settings.SI_Units = false;
    frmCircuit& form = Load_Form<frmCircuit>();
    Dialog_Kit kit(form);
    form.Set_Circuit();
    EXPECT_EQ(form.FlexA->Text_Matrix(0, 2), "Distance [yd]");
    form.Text6->setText("10");
    form.Text6->Commit();  // the inlet distance, in yards
    EXPECT_NEAR(editor.Circuit_Edit.Distances[1], 9.144, 1e-9);
    EXPECT_EQ(form.FlexA->Text_Matrix(1, 2), "10.0");

    form.List1->Set_List_Index(1);  // circuit 2 becomes the one edited
    EXPECT_EQ(editor.Actual_Circuit, 2);
    kit.Enter("Text1_2", "2");  // the diameter, in inches
    kit.Click("Command2_1");  // "Apply"
    EXPECT_NEAR(project.Circuits[2].Diameter, 50.8, 1e-9);
    EXPECT_DOUBLE_EQ(project.Circuits[1].Distances[1], 5);  // circuit 1 kept what it had
    EXPECT_FALSE(project.Circuits_Integrated);  // another diameter no longer fits the holes
}
