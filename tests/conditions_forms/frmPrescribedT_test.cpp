#include "conditions/forms/frmPrescribedT.h"

#include "condition_forms_fixture.h"
#include "conditions/forms/condition_windows.h"
#include "design/forms/frmDesign.h"
#include "shell/forms/work_windows.h"
#include "support/dialog_kit.h"

namespace {
struct Prescribed_T : Condition_Forms_Test {
    Prescribed_T() {
        project.Num_Point_T = 1;
        project.Point_T_Items.Reset(1);
        project.Point_T_Items[1].X = -50;
        project.Point_T_Items[1].Y = 25.4;
        editor.Actual_Point_T = 1;
        project.Num_Line_T = 2;
        project.Line_T_Items.Reset(2);
        editor.Actual_Line_T = 2;
    }
};
}  // namespace

TEST_F(Prescribed_T, ANewItemShowsItsTemplateWithTheFocusOnTheStart) {
    frmLineT& form = Load_Form<frmLineT>();
    form.Set_Line();
    Dialog_Kit kit(form);
    EXPECT_EQ(form.windowTitle(), "Properties of line 2");
    EXPECT_EQ(kit.Text("Text1_0"), "0.000000");
    EXPECT_EQ(kit.Text("Text1_1"), "1000.000000");
    EXPECT_EQ(kit.Text("Text1_2"), "1");
    EXPECT_EQ(kit.Focus(), "Text1_0");
}

TEST_F(Prescribed_T, TheTimeWindowStaysOpenAndNeverStartsBeforeZero) {
    frmAreaT& area = Load_Form<frmAreaT>();
    project.Num_Area_T = 1;
    project.Area_T_Items.Reset(1);
    editor.Actual_Area_T = 1;
    area.Set_Area();
    Dialog_Kit kit(area);
    struct Case {
        const char* Box;
        const char* Typed;
        double From, Until;
    };
    const Case cases[] = {
        {"Text1_0", "1000", 0, 1000},   // a start at the end is ignored
        {"Text1_0", "-5", 0, 1000},     // a negative start is 0
        {"Text1_0", "12", 12, 1000},
        {"Text1_1", "12", 12, 1000},    // an end at the start is ignored
        {"Text1_1", "abc", 12, 1000},   // no number keeps the stored end
        {"Text1_1", "48,5", 12, 48.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Box) + " " + c.Typed);
        kit.Enter(c.Box, c.Typed);
        EXPECT_EQ(area.Area_T_Edit.Present_From, c.From);
        EXPECT_EQ(area.Area_T_Edit.Present_Until, c.Until);
        EXPECT_TRUE(kit.Accepted(c.Box));
    }
    EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{"Fout gekonstateerd in opgegeven getal"});
    EXPECT_EQ(kit.Text("Text1_1"), "48.500000");
    kit.Apply();
    kit.Cancel();
    EXPECT_EQ(project.Area_T_Items[1].Present_Until, 48.5);
}

TEST_F(Prescribed_T, APointKeepsANegativePlaceAndImperialPlacesAreInches) {
    settings.SI_Units = false;
    frmPointT& form = Load_Form<frmPointT>();
    form.Set_point();
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Text("Label2_2_Unit"), "[in]");
    EXPECT_EQ(kit.Text("Text1_3"), "1.00");
    kit.Press_Enter("Text1_0");
    kit.Press_Enter("Text1_1");
    kit.Press_Enter("Text1_2");  // -50 mm stays where the mouse put it
    EXPECT_NEAR(form.Point_T_Edit.X, -50, 1e-9);
    kit.Enter("Text1_3", "2");
    EXPECT_NEAR(form.Point_T_Edit.Y, 50.8, 1e-9);
    EXPECT_EQ(kit.Text("Text1_3"), "2.00");
    EXPECT_EQ(kit.Focus(), "Text1_4");
    kit.Type("Text1_1", "5");  // typed without Enter: never stored
    kit.Enter("Text1_4", "0");
    EXPECT_EQ(form.Point_T_Edit.Temperature_Function, 1);
    EXPECT_EQ(kit.Focus(), "Command1_0");
    kit.OK();
    EXPECT_NEAR(project.Point_T_Items[1].Y, 50.8, 1e-9);
    EXPECT_EQ(project.Point_T_Items[1].Present_Until, 1000);
}

TEST_F(Prescribed_T, WithoutACurrentItemTheDialogUnloads) {
    editor.Actual_Point_T = 0;
    frmPointT& form = Load_Form<frmPointT>();
    form.Set_point();
    EXPECT_TRUE(form.Unloaded());
}

TEST_F(Prescribed_T, TheDesignPanelOpensTheDialogsOfItsModes) {
    Connect_Condition_Windows();
    EXPECT_EQ(Listener_Count(typeid(Out_Of_Plane_Wanted)), 1);
    for (Design_Dialog dialog : {Design_Dialog::frmBorT, Design_Dialog::frmBorH, Design_Dialog::frmLineT,
                                 Design_Dialog::frmAreaT}) {
        editor.Actual_Border = editor.Actual_Line_T = editor.Actual_Area_T = 0;
        bool taken = false;
        Announce(Properties_Wanted{dialog, &taken});
        EXPECT_TRUE(taken);
    }
    editor.Actual_Point_T = 0;
    bool taken = false;
    Announce(Properties_Wanted{Design_Dialog::frmPointT, &taken});  // no current point: nothing to show, and nothing waits
    EXPECT_TRUE(taken);
    EXPECT_EQ(Loaded_Form<frmPointT>(), nullptr);
    Reset_Connections();
}
