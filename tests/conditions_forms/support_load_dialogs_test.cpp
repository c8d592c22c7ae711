#include <gtest/gtest.h>

#include <QRadioButton>

#include "conditions/forms/load_dialog.h"
#include "conditions/forms/support_dialog.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "support/dialog_kit.h"

namespace {

struct Support_And_Load_Dialogs : ::testing::Test {
    Settings_State saved = settings;
    Support_And_Load_Dialogs() {
        Reset_Project_Data();
        settings.SI_Units = true;
    }
    ~Support_And_Load_Dialogs() override {
        settings = saved;
        Reset_Project_Data();
    }
    /// Supports or loads numbered by their angle: item i at i degrees.
    template <class Record>
    static void Items(List<Record>& items, int& count, const Record& model, int n) {
        items.Reset(n);
        for (int i = 1; i <= n; ++i) items[i] = model, items[i].Angle = i;
        count = n;
    }
    bool Visible(Dialog_Kit& kit, const QString& name) { return kit.Find(name)->isVisibleTo(kit.Dialog()); }
};

}  // namespace

TEST_F(Support_And_Load_Dialogs, ASupportIsEditedInItsWorkCopyAndDeletedFromTheList) {
    Items(project.Line_Supports, project.Num_Line_Supports, editor.Support_Template, 5);
    editor.Actual_Line_Support = 3;
    frmSupportL& form = Load_Form<frmSupportL>();
    Dialog_Kit kit(form);
    form.Set_Support();
    EXPECT_EQ(kit.Text("Text1_0"), "3.0000");
    EXPECT_EQ(kit.Text("Text1_1"), "0.000000");
    EXPECT_FALSE(Visible(kit, "Frame2"));  // a fixed support has no spring function
    // Enter does not pass over a hidden box: the focus stays.
    kit.Enter("Text1_2", "2000");
    EXPECT_EQ(kit.Focus(), "Text1_2");

    kit.Enter("Text1_0", "45");
    form.List1->Set_List_Index(0);  // another support: the change goes
    form.List1->Set_List_Index(2);
    EXPECT_EQ(kit.Text("Text1_0"), "3.0000");

    kit.Click("Option1_1");  // "Spring"
    EXPECT_TRUE(Visible(kit, "Frame2"));
    kit.host.Answers = {Msg_Answer::Yes};
    kit.Enter("Text1_3", "5");  // above the one spring function: one more, a copy
    EXPECT_EQ(project.Num_Spring_Functions, 2);
    EXPECT_EQ(kit.Text("Text1_3"), "2");
    EXPECT_EQ(kit.Focus(), "Text1_3");  // "Function:" clear: its box is hidden
    kit.Apply();
    EXPECT_TRUE(project.Line_Supports[3].Is_Spring);
    EXPECT_FALSE(project.Line_Supports[3].Is_Fixed);
    EXPECT_EQ(project.Line_Supports[3].Spring_Function, 2);

    kit.Click("Command3");  // "Delete selected support": the former 4 and 5 move up, 1 is shown
    EXPECT_EQ(project.Num_Line_Supports, 4);
    EXPECT_EQ(project.Line_Supports[3].Angle, 4);
    EXPECT_EQ(editor.Actual_Line_Support, 1);
    EXPECT_EQ(form.List1->List_Count(), 4);
    EXPECT_EQ(kit.Text("Text1_0"), "1.0000");
}

TEST_F(Support_And_Load_Dialogs, ThePointSupportTakesItsPlaceInTheUnitsShownAndGoesWithItsLastSupport) {
    Items(project.Point_Supports, project.Num_Point_Supports, editor.Support_Template, 1);
    editor.Actual_Point_Support = 1;
    settings.SI_Units = false;
    frmSupportP& form = Load_Form<frmSupportP>();
    Dialog_Kit kit(form);
    form.Set_Support();
    kit.Enter("Text1_0", "1");
    EXPECT_EQ(kit.Text("Text1_0"), "1.00");
    EXPECT_DOUBLE_EQ(form.Support_Edit.X, 25.4);
    kit.Cancel();
    EXPECT_DOUBLE_EQ(project.Point_Supports[1].X, 0);  // Cancel stores nothing

    Dialog_Kit again(Load_Form<frmSupportP>());
    Load_Form<frmSupportP>().Set_Support();
    again.Click("Command3");
    EXPECT_EQ(project.Num_Point_Supports, 0);
    EXPECT_FALSE(again.Open());
}

TEST_F(Support_And_Load_Dialogs, ALineLoadShowsItsModeAndItsFunctionNumberRule) {
    Items(project.Line_Loads, project.Num_Line_Loads, editor.Load_Template, 3);
    project.Line_Loads[1].Angle = 0;
    editor.Actual_Line_Load = 1;
    frmLoadL& form = Load_Form<frmLoadL>();
    Dialog_Kit kit(form);
    form.Set_Load();
    EXPECT_TRUE(Visible(kit, "Frame3"));
    EXPECT_FALSE(Visible(kit, "Text1_6"));
    EXPECT_EQ(form.Option1->Value(), 0);  // "Global"
    EXPECT_EQ(kit.Text("Text1_2"), "0.0000");
    EXPECT_EQ(kit.Text("Text1_4"), "1000.000000");
    EXPECT_EQ(kit.Text("Text1_7"), "1");
    EXPECT_EQ(kit.Text("Text1_8"), "1.000");

    form.Option14->Option(1)->click();  // "Level [m]"
    EXPECT_FALSE(Visible(kit, "Frame3"));
    EXPECT_TRUE(Visible(kit, "Text1_6"));
    EXPECT_EQ(kit.Text("Text1_6"), "20.0");
    EXPECT_TRUE(form.Load_Edit.Use_Level && !form.Load_Edit.Use_Function);
    kit.Enter("Text1_4", "1000");  // from the end time to the box of the mode shown
    EXPECT_EQ(kit.Focus(), "Text1_6");
    form.Option14->Option(2)->click();
    kit.Enter("Text1_4", "1000");
    EXPECT_EQ(kit.Focus(), "Text1_7");

    project.Num_Load_Functions = 3;
    project.Load_Functions.Reset(3);
    project.Load_Functions[3].Average = 7;
    kit.host.Answers = {Msg_Answer::Yes};
    kit.Enter("Text1_7", "7");
    EXPECT_EQ(kit.host.Texts().at(0), "The actual number of load functions is 3 !  Do you want to add a function ?");
    EXPECT_EQ(project.Num_Load_Functions, 4);
    EXPECT_EQ(project.Load_Functions[4].Average, 7);
    EXPECT_EQ(kit.Text("Text1_7"), "4");

    form.List1->Set_List_Index(1);
    kit.Click("Command3");  // deleting load 2 of 3 leaves 1 and the former 3
    EXPECT_EQ(project.Num_Line_Loads, 2);
    EXPECT_EQ(project.Line_Loads[2].Angle, 3);
    EXPECT_EQ(form.List1->List_Count(), 2);

    // A line load with neither a function nor a level acts with nothing: no mode is chosen.
    project.Line_Loads[1].Use_Function = project.Line_Loads[1].Use_Level = false;
    form.Set_Load();
    EXPECT_EQ(form.Option14->Value(), -1);
    EXPECT_FALSE(Visible(kit, "Text1_5") || Visible(kit, "Text1_6") || Visible(kit, "Frame3"));
}

TEST_F(Support_And_Load_Dialogs, ImperialIntensitiesArePerYardAndAPointLoadShowsWhatTheRunReads) {
    Items(project.Point_Loads, project.Num_Point_Loads, editor.Load_Template, 1);
    project.Point_Loads[1].Use_Function = false;
    project.Point_Loads[1].Use_Level = true;  // from a line load's template
    editor.Actual_Point_Load = 1;
    settings.SI_Units = false;
    frmLoadP& form = Load_Form<frmLoadP>();
    Dialog_Kit kit(form);
    form.Set_Load();
    EXPECT_EQ(form.Option14->Value(), 0);  // the constant value, as the run reads it
    EXPECT_TRUE(Visible(kit, "Text1_5"));
    EXPECT_EQ(form.Option14->Option(0)->text(), "Value [lbf/yd]");
    EXPECT_EQ(form.Label5->text(), "Factor [lbf/yd]");
    kit.Enter("Text1_5", "914.4");
    EXPECT_NEAR(form.Load_Edit.Value, 4.4482216152605, 1e-12);
    kit.OK();
    EXPECT_NEAR(project.Point_Loads[1].Value, 4.4482216152605, 1e-12);
    EXPECT_FALSE(kit.Open());
}
