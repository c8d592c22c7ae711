#include "conditions/forms/frmOutofPlane.h"

#include "compute/prescribed_data.h"
#include "condition_forms_fixture.h"
#include "design/forms/frmDesign.h"
#include "support/dialog_kit.h"

namespace {
struct Out_Of_Plane : Condition_Forms_Test {
    frmOutofPlane& Open() {
        frmOutofPlane& form = Load_Form<frmOutofPlane>();
        form.Set_OutofPlane();
        return form;
    }
};
}  // namespace

TEST_F(Out_Of_Plane, TheModeShowsItsOwnControlsAndKeepsTheOthersValues) {
    project.Out_Of_Plane.Offset_Radius = 300;
    frmOutofPlane& form = Open();
    Dialog_Kit kit(form);
    EXPECT_TRUE(form.Option5->Option(0)->isChecked());
    EXPECT_FALSE(form.Frame13->isVisible());
    EXPECT_FALSE(form.Text7->isVisible());
    EXPECT_TRUE(form.Option6(0)->isChecked() && form.Option6(3)->isChecked() && form.Option6(5)->isChecked());

    form.Option5->Option(1)->click();
    EXPECT_TRUE(form.Frame13->isVisible());
    EXPECT_FALSE(form.Text7->isVisible());
    form.Option5->Option(2)->click();
    EXPECT_FALSE(form.Frame13->isVisible());
    EXPECT_EQ(kit.Text("Label27"), "Ro [mm] =");
    EXPECT_EQ(kit.Text("Text7"), "300");
    EXPECT_EQ(kit.Focus(), "Text7");
    form.Option5->Option(0)->click();
    form.Option5->Option(2)->click();
    EXPECT_EQ(kit.Text("Text7"), "300");
    kit.OK();
    EXPECT_TRUE(project.Out_Of_Plane.Axisymmetric);
    EXPECT_FALSE(project.Out_Of_Plane.Plane_Stress);
    EXPECT_EQ(project.Out_Of_Plane.Offset_Radius, 300);
}

TEST_F(Out_Of_Plane, AFixedDilatationHoldsBothRotations) {
    frmOutofPlane& form = Open();
    Dialog_Kit kit(form);
    form.Option5->Option(1)->click();
    form.Option6(4)->click();
    const Out_Of_Plane_Record& e = form.Out_Of_Plane_Edit;
    EXPECT_TRUE(e.Dilatation_Fixed && e.Rotation_X_Fixed && e.Rotation_Y_Fixed);
    form.Option6(0)->click();
    form.Option6(3)->click();
    EXPECT_TRUE(e.Rotation_X_Fixed && e.Rotation_Y_Fixed);
    EXPECT_TRUE(form.Option6(1)->isChecked() && form.Option6(2)->isChecked());
    form.Option6(5)->click();
    EXPECT_TRUE(e.Rotation_X_Fixed && e.Rotation_Y_Fixed);
    form.Option6(0)->click();
    EXPECT_FALSE(e.Rotation_X_Fixed);
}

TEST_F(Out_Of_Plane, ARecordReadWithAFixedDilatationIsShownAndStoredWithBothRotationsFixed) {
    project.Out_Of_Plane = {false, false, 0, true, false, true, true};
    Dialog_Kit kit(Open());
    kit.OK();
    EXPECT_TRUE(project.Out_Of_Plane.Rotation_X_Fixed);
}

TEST_F(Out_Of_Plane, RoRefusesANegativeRadiusAloudAndConvertsInches) {
    project.Out_Of_Plane = {false, true, 10, false, false, false, false};
    for (bool si : {true, false}) {
        settings.SI_Units = si;
        frmOutofPlane& form = Open();
        Dialog_Kit kit(form);
        kit.Enter("Text7", "-5");
        EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{"Offset radius < 0 "});
        EXPECT_EQ(form.Out_Of_Plane_Edit.Offset_Radius, 0);
        EXPECT_EQ(kit.Text("Text7"), si ? "0" : "0.00");
        kit.Enter("Text7", "2");
        EXPECT_EQ(form.Out_Of_Plane_Edit.Offset_Radius, si ? 2 : 50.8);
        EXPECT_EQ(kit.Text("Label27"), si ? "Ro [mm] =" : "Ro [in] =");
        EXPECT_EQ(kit.Focus(), "Text7");
        kit.Apply();
        kit.Cancel();
        EXPECT_EQ(project.Out_Of_Plane.Offset_Radius, si ? 2 : 50.8);
    }
}

TEST_F(Out_Of_Plane, AnAxisymmetricSectionCannotReachAcrossTheAxis) {
    project.Num_Nodes = 3;
    project.Nodes.Reset(3);
    project.Nodes[1].X = 0;
    project.Nodes[2].X = -100;
    project.Nodes[3].X = 200;
    project.Out_Of_Plane = {false, true, 50, false, false, false, false};
    Scripted_Host host;
    Host_Scope scope(host);
    EXPECT_FALSE(Set_Prescribed_Data());
    ASSERT_EQ(host.Texts().size(), 1u);
    EXPECT_NE(host.Texts()[0].find("Node 2"), std::string::npos);
    EXPECT_NE(host.Texts()[0].find("-50.0"), std::string::npos);
    project.Out_Of_Plane.Offset_Radius = 100;  // on the axis is allowed
    EXPECT_EQ(Node_Across_Axis(), 0);
    project.Out_Of_Plane = Out_Of_Plane_Record{};
    project.Nodes[2].X = -1000;
    EXPECT_EQ(Node_Across_Axis(), 0);  // a plane section has no axis
}

TEST_F(Out_Of_Plane, OKReleasesTheDesignPanelsButtonAndCancelLeavesItSelected) {
    frmDesign& design = Load_Form<frmDesign>();
    {
        QSignalBlocker quiet(design.Option1);  // as after the click that opened the dialog
        design.Option1->Set_Value(Out_Of_Plane_Button);
    }
    Dialog_Kit(Open()).Cancel();
    EXPECT_EQ(design.Option1->Value(), Out_Of_Plane_Button);
    {
        Dialog_Kit kit(Open());
        kit.Click("Command1_1");  // "Apply"
        EXPECT_EQ(design.Option1->Value(), Out_Of_Plane_Button);
        kit.OK();
    }
    EXPECT_EQ(design.Option1->Value(), -1);
    design.Unload();
}
