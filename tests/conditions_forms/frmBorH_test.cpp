#include "conditions/forms/frmBorH.h"

#include "condition_forms_fixture.h"
#include "support/dialog_kit.h"

namespace {
struct Hygral_Border : Condition_Forms_Test {
    Hygral_Border() {
        Borders(1);
        project.Borders[1].Hygral_Active = 1;
    }
    frmBorH& Open() {
        frmBorH& form = Load_Form<frmBorH>();
        form.Set_Border();
        return form;
    }
    static Hygral_Period& Edited(int i = 1) { return editor.Border_Edit.Hygral_Periods[i]; }
};
}  // namespace

TEST_F(Hygral_Border, TheFirstPeriodShowsItsEvaporationAndTheOptionsSwitchTheFrames) {
    project.Borders[1].Hygral_Active = 0;
    frmBorH& form = Open();
    Dialog_Kit kit(form);
    EXPECT_FALSE(form.Frame4->isVisible());
    kit.Click("Check1_0");
    EXPECT_EQ(form.Label2->text(), "Conditions in period:  0.0 - 8760.0");
    EXPECT_TRUE(form.Option1->Option(0)->isChecked());
    EXPECT_EQ(kit.Text("Text1_0"), "1.00000e-08");
    EXPECT_EQ(kit.Text("Text1_1"), "1");
    EXPECT_TRUE(form.Frame2->isVisible());
    EXPECT_EQ(kit.Focus(), "Text6");

    form.Option1->Option(1)->click();
    EXPECT_TRUE(Edited().Water_Pressure);
    EXPECT_TRUE(form.Frame5->isVisible() && !form.Frame2->isVisible());
    EXPECT_TRUE(form.Option2->Option(1)->isChecked());
    EXPECT_TRUE(form.Text1_3->isVisible() && form.Command7->isVisible() && !form.Text1_2->isVisible());
    form.Option2->Option(0)->click();
    EXPECT_EQ(Edited().Pressure_Mode, 2);
    EXPECT_TRUE(form.Text1_2->isVisible() && !form.Text1_3->isVisible() && !form.Command7->isVisible());
    kit.Enter("Text1_2", "-5");
    EXPECT_EQ(Edited().Water_Level, -5);
    EXPECT_EQ(kit.Text("Text1_2"), "-5.0");
    EXPECT_EQ(kit.Focus(), "Command1_0");
    kit.OK();
    EXPECT_EQ(project.Borders[1].Hygral_Active, 1);
    EXPECT_EQ(project.Borders[1].Hygral_Periods[1].Water_Level, -5);
}

TEST_F(Hygral_Border, ConditionBoxesShowTypingAsPendingAndKeepTheirRules) {
    frmBorH& form = Open();
    Dialog_Kit kit(form);
    kit.Type("Text1_0", "2e-7");
    EXPECT_TRUE(kit.Pending("Text1_0"));
    kit.Press_Enter("Text1_0");
    EXPECT_TRUE(kit.Accepted("Text1_0"));
    EXPECT_EQ(Edited().Transfer, 2e-7);
    EXPECT_EQ(kit.Focus(), "Text1_1");
    kit.Enter("Text1_0", "-1");
    EXPECT_EQ(Edited().Transfer, 0);
    kit.host.Answers = {Msg_Answer::Yes};
    kit.Enter("Text1_1", "4");
    EXPECT_EQ(Edited().Moisture_Function, 2);
    EXPECT_EQ(kit.host.Texts().back(), "The actual number of Moisture functions is 1 !  Do you want to add a function ?");
    (void)form;
}

TEST_F(Hygral_Border, OnTheNewPeriodRowTheConditionsAreShownButTakeNothing) {
    frmBorH& form = Open();
    Dialog_Kit kit(form);
    kit.Enter_Cell(1, 2, "100");  // the end keeps its row: the editor goes to the new-period row
    EXPECT_EQ(kit.Current(), std::pair(2, 2));
    EXPECT_EQ(form.Grid->Selected_Period(), 0);
    EXPECT_FALSE(form.Frame4->isEnabled());
    EXPECT_EQ(form.Label2->text(), "Conditions in period:  0.0 - 100.0");
    kit.Click_Cell(1, 2);
    EXPECT_TRUE(form.Frame4->isEnabled());

    kit.Enter_Cell(2, 2, "200");
    ASSERT_EQ(editor.Border_Edit.Num_Hygral_Periods, 2);
    EXPECT_EQ(form.Label2->text(), "Conditions in period:  100.0 - 200.0");
    kit.Enter("Text1_0", "3e-8");
    EXPECT_EQ(Edited(2).Transfer, 3e-8);
    EXPECT_EQ(Edited(1).Transfer, 1e-8);
    kit.Click("Command2");  // "Delete selected period"
    EXPECT_EQ(editor.Border_Edit.Num_Hygral_Periods, 1);
    EXPECT_EQ(Edited(1).Until, 100);
}
