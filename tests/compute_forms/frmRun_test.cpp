#include "compute/forms/frmRun.h"

#include <QGroupBox>

#include "base/number_text.h"
#include "compute/forms/frmDialogIterations.h"
#include "run_forms_fixture.h"

namespace {

struct Run_Settings_Window : Run_Forms_Test {
    frmRun& Open() {
        frmRun& form = Load_Form<frmRun>();
        form.Set_Run();
        form.Set_Mix();
        form.Show();
        return form;
    }
    static QString Total_Steps(frmRun& f) { return f.Label15[1]->text().trimmed(); }
    static QString Total_Storages(frmRun& f) { return f.Label15[0]->text().trimmed(); }

    /// Three database materials; elements 1 to 3 of Soil, Concrete, Soil.
    void Three_Materials() {
        for (const char* name : {"Concrete", "Steel", "Soil"}) {
            Material_Record m;
            m.Name = name;
            database.Materials.Add(m);
        }
        database.Num_Materials = 3;
        project.Num_Elements = 3;
        const char* names[] = {"Soil", "Concrete", "Soil"};
        for (int e = 1; e <= 3; ++e) project.Elements[e].Material = names[e - 1];
    }
    static void Click_Row(frmRun& f, int row) {
        QRect cell = f.flg1->visualItemRect(f.flg1->item(row, 1));
        QTest::mouseClick(f.flg1->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

}  // namespace

TEST_F(Run_Settings_Window, TheDefaultsShow288StepsAnd72Storages) {
    frmRun& f = Open();
    EXPECT_EQ(f.windowTitle(), "Runtime Specifications");
    EXPECT_EQ(Total_Steps(f), "288");
    EXPECT_EQ(Total_Storages(f), "72");
    EXPECT_EQ(f.Total_Time_Steps, 288);
    EXPECT_EQ(f.Label5->text(), "In period   1");
    EXPECT_EQ(Shown(f.Text1[0]), QString::fromStdString(Number_Text(72, 6)));
    EXPECT_EQ(Shown(f.Text2[3]), QString::fromStdString(Number_Text(0.25, 6)));
    EXPECT_TRUE(f.Frame2->isVisible());
}

TEST_F(Run_Settings_Window, EditingTheEndTimeAndThePeriodsUpdatesTheCounts) {
    frmRun& f = Open();
    Remember_Stored_Project();
    Type(f.Text1[0], "48");
    EXPECT_EQ(project.End_Time, 48);
    EXPECT_FALSE(Project_Saved());
    EXPECT_EQ(Total_Steps(f), "192");
    EXPECT_EQ(Total_Storages(f), "48");

    Type(f.Text1[0], "74");
    Type(f.Text1[1], "3");  // periods 72-73 and 73-74, the last one shown
    ASSERT_EQ(project.Num_Periods, 3);
    EXPECT_EQ(f.Label5->text(), "In period   3");
    EXPECT_EQ(f.Text2[0]->Value(), 73);
    EXPECT_EQ(f.Text2[1]->Value(), 74);
    EXPECT_EQ(Total_Steps(f), "296");
    EXPECT_EQ(Total_Storages(f), "74");

    Click(f.UpDown1->Down_Button());  // already the last period
    EXPECT_EQ(editor.Actual_Period, 3);
    Click(f.UpDown1->Up_Button());
    Click(f.UpDown1->Up_Button());
    Click(f.UpDown1->Up_Button());    // stays at the first
    EXPECT_EQ(editor.Actual_Period, 1);

    Type(f.Text2[1], "80");           // moves the later periods along
    EXPECT_EQ(project.Periods[2].From, 80);
    EXPECT_EQ(project.Periods[3].Until, 82);
    Type(f.Text2[3], "0,5");          // either decimal sign
    EXPECT_EQ(project.Periods[1].Time_Increment, 0.5);
    EXPECT_EQ(Total_Steps(f), "148");  // 74 h of period 1 at 0.5 h

    // A time step too small for six decimals reads as itself, and so do the steps it makes.
    Type(f.Text2[3], "1e-300");
    EXPECT_EQ(project.Periods[1].Time_Increment, 1e-300);
    EXPECT_EQ(Shown(f.Text2[3]), QString::fromStdString(Significant_Text(1e-300)));
    EXPECT_EQ(Total_Steps(f), QString::fromStdString(Significant_Text(74e300 + 8 * 4)));
}

TEST_F(Run_Settings_Window, ABadNumberKeepsThePreviousValue) {
    frmRun& f = Open();
    Remember_Stored_Project();
    struct Typed {
        QWidget* box;
        const char* text;
    };
    const Typed cases[] = {{f.Text2[3], "0"},  {f.Text2[3], "-1"}, {f.Text2[2], "0"}, {f.Text2[1], "0"},
                           {f.Text2[0], "10"}, {f.Text1[0], "0"},  {f.Text2[3], "x1"}};
    for (const Typed& c : cases) {
        QString before = Shown(c.box);
        Type(c.box, c.text);
        EXPECT_EQ(Shown(c.box), before) << c.text;
        EXPECT_FALSE(qobject_cast<NumberBox*>(c.box)->Pending()) << c.text;
    }
    EXPECT_EQ(project.Periods[1], (Period_Record{0, 72, 1, 0.25}));
    EXPECT_EQ(project.End_Time, 72);
    EXPECT_EQ(Total_Steps(f), "288");
    EXPECT_EQ(host.Texts(), std::vector<std::string>{Not_A_Number_Message});
    EXPECT_TRUE(Project_Saved());  // nothing stored changed

    Type(f.Text1[1], "0,3");  // rounds to no period at all: only shows the last
    EXPECT_EQ(project.Num_Periods, 1);
    EXPECT_EQ(Shown(f.Text1[1]), "1");
}

TEST_F(Run_Settings_Window, MaterialReplacementsMakeTheVariants) {
    Three_Materials();
    project.Num_Variants = 2;  // as read from a project: opening drops them
    frmRun& f = Open();
    ASSERT_EQ(f.List1->List_Count(), 2);
    EXPECT_EQ(f.List1->List(0), "Soil");
    EXPECT_EQ(f.List1->List(1), "Concrete");
    EXPECT_EQ(run.Replaced_Material, 3);
    EXPECT_EQ(run.Replaced_Elements, Numbered<Flag>({true, false, true}));
    EXPECT_EQ(project.Num_Variants, 0);
    ASSERT_EQ(f.flg1->Rows(), 3);
    EXPECT_EQ(f.flg1->Text_Matrix(1, 1), "Steel");

    f.List1->Set_List_Index(1);
    EXPECT_EQ(run.Replaced_Material, 1);
    EXPECT_EQ(run.Replaced_Elements, Numbered<Flag>({false, true, false}));

    Click_Row(f, 2);
    Click_Row(f, 1);
    EXPECT_EQ(f.flg1->Text_Matrix(2, 0), "V");
    EXPECT_EQ(project.Num_Variants, 2);
    EXPECT_EQ(project.Variant_Materials[1], 2);
    EXPECT_EQ(project.Variant_Materials[2], 3);
    // Shown again, the settings keep the variants chosen and the material they replace.
    f.Set_Mix();
    EXPECT_EQ(f.List1->List_Index(), 1);
    EXPECT_EQ(run.Replaced_Material, 1);
    EXPECT_EQ(project.Num_Variants, 2);
    EXPECT_EQ(project.Variant_Materials[1], 2);
    EXPECT_EQ(project.Variant_Materials[2], 3);
    for (int row : {0, 1, 2}) EXPECT_EQ(f.flg1->Text_Matrix(row, 0), row == 0 ? "" : "V") << row;
    Click_Row(f, 2);  // unmarks it
    EXPECT_EQ(project.Num_Variants, 1);

    Click(f.Command1);
    EXPECT_EQ(project.Num_Variants, 3);
    Remember_Stored_Project();
    Click(f.Command2);
    EXPECT_EQ(project.Num_Variants, 0);
    EXPECT_FALSE(Project_Saved());
    EXPECT_EQ(project.Variant_Materials, Numbered({1, 2, 3}));
    EXPECT_EQ(f.flg1->Text_Matrix(0, 0), "");

    project.Variants_Enabled = false;
    f.Set_Mix();
    EXPECT_FALSE(f.Frame2->isVisible());
}

TEST_F(Run_Settings_Window, SmoothingAndTheConvergenceLimits) {
    frmRun& f = Open();
    Click(f.Check1);
    EXPECT_TRUE(run.Smoothen_Stresses);

    Click(f.Command3);
    frmDialogIterations* limits = Loaded_Form<frmDialogIterations>();
    ASSERT_NE(limits, nullptr);
    for (QLabel* line : limits->Label1) EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(limits->OKButton->text(), "OK");
    EXPECT_FALSE(limits->CancelButton->isEnabled());
    Type(limits->Text1[0], "20");
    EXPECT_EQ(settings.Iteration_Limit, 20);
    Click(limits->OKButton);
    EXPECT_EQ(Loaded_Form<frmDialogIterations>(), nullptr);

    // Made afresh, the form starts unticked again.
    Drop_Forms();
    Open();
    EXPECT_FALSE(run.Smoothen_Stresses);
}
