#include "conditions/forms/frmBorT.h"

#include <QTimer>
#include <filesystem>

#include "base/change_events.h"
#include "base/text_file.h"
#include "compute/mesh_from_macros.h"
#include "compute/project_run.h"
#include "condition_forms_fixture.h"
#include "conditions/forms/frmConvection.h"
#include "model/units.h"
#include "objects/forms/FrmOver.h"
#include "shell/project_io.h"
#include "support/dialog_kit.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {
struct Thermal_Border : Condition_Forms_Test {
    frmBorT& Open() {
        frmBorT& form = Load_Form<frmBorT>();
        form.Set_Border();
        return form;
    }
    static Thermal_Period& Edited(int i = 1) { return editor.Border_Edit.Thermal_Periods[i]; }
};
}  // namespace

TEST_F(Thermal_Border, EachColumnKeepsItsRuleAndTheFlagsFollowTheCoefficients) {
    Borders(1);
    project.Borders[1].Thermal_Periods[1].Es = 0.9;
    Dialog_Kit kit(Open());
    struct Case {
        int Col;
        const char* Typed;
        double Convection, Es;
        bool Has_Convection, Has_Radiation;
        const char* Shown;
        int Next_Col;
    };
    const Case cases[] = {
        {3, "0", 0, 0.9, false, true, "0.00", 4},
        {3, "-4", 0, 0.9, false, true, "0.00", 4},
        {3, "12,5", 12.5, 0.9, true, true, "12.50", 4},
        {3, "1a", 12.5, 0.9, true, true, "12.50", 3},  // no number: the stored value stays, and so does the editor
        {5, "-1", 12.5, 0, true, false, "0.000", 6},
        {5, "0.85", 12.5, 0.85, true, true, "0.850", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        kit.Enter_Cell(1, c.Col, c.Typed);
        EXPECT_DOUBLE_EQ(Edited().Convection, c.Convection);
        EXPECT_DOUBLE_EQ(Edited().Es, c.Es);
        EXPECT_EQ(Edited().Has_Convection, c.Has_Convection);
        EXPECT_EQ(Edited().Has_Radiation, c.Has_Radiation);
        EXPECT_EQ(kit.Cell(1, c.Col), c.Shown);
        EXPECT_EQ(kit.Current(), std::pair(1, c.Next_Col));
    }
    EXPECT_EQ(project.Borders[1].Thermal_Periods[1].Convection, 21);  // only the work copy so far
    EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{"Fout gekonstateerd in opgegeven getal"});
}

TEST_F(Thermal_Border, ImperialCoefficientsAreTypedAndShownInBtu) {
    settings.SI_Units = false;
    Borders(1);
    Dialog_Kit kit(Open());
    EXPECT_EQ(kit.Cell(0, 3), "Coeff. [BtuIT/hft2oF]");
    kit.Enter_Cell(1, 3, "1");
    EXPECT_NEAR(Edited().Convection, UnitConv(false, 14, 1), 1e-12);
    EXPECT_NEAR(Edited().Convection, 5.678, 1e-3);
    EXPECT_EQ(kit.Cell(1, 3), "1.00");
}

TEST_F(Thermal_Border, AFunctionNumberAboveTheCountAsksAndNoKeepsTheStoredOne) {
    Borders(1);
    Dialog_Kit kit(Open());
    kit.host.Answers = {Msg_Answer::No, Msg_Answer::Yes};
    kit.Enter_Cell(1, 4, "3");
    EXPECT_EQ(Edited().Temperature_Function, 1);
    ASSERT_EQ(kit.host.Texts().size(), 1u);
    EXPECT_EQ(kit.host.Texts()[0], "The actual number of temperature functions is 1 !  Do you want to add a function ?");
    kit.Enter_Cell(1, 8, "7");
    EXPECT_EQ(Edited().Radiation_Function, 2);
    EXPECT_EQ(project.Num_Radiation_Functions, 2);
    kit.Enter_Cell(1, 4, "-2");
    EXPECT_EQ(Edited().Temperature_Function, 1);
}

TEST_F(Thermal_Border, ThermalActiveShowsThePeriodsAndOkStoresTheFlag) {
    Borders(2);
    project.Borders[1].Thermal_Active = 0;
    frmBorT& form = Open();
    Dialog_Kit kit(form);
    EXPECT_FALSE(form.Grid->isVisible());
    EXPECT_FALSE(form.Label2->isVisible());
    EXPECT_FALSE(form.Command7->isVisible());
    kit.Click("Check1_0");
    EXPECT_TRUE(form.Grid->isVisible());
    EXPECT_EQ(kit.Cell(1, 2), "72.0000");
    kit.OK();
    EXPECT_FALSE(kit.Open());
    EXPECT_EQ(project.Borders[1].Thermal_Active, 1);
}

TEST_F(Thermal_Border, GraphicalCheckShowsTheEditedPeriodsAndTheButtonsStandUnderTheirColumns) {
    Borders(1);
    frmBorT& form = Open();
    Dialog_Kit kit(form);
    // Each button under the columns it acts on, no narrower than they are.
    auto left = [&](int col) {
        return form.Grid->FlexA->mapTo(&form, QPoint(form.Grid->FlexA->columnViewportPosition(col), 0)).x() +
               form.Grid->FlexA->frameWidth();
    };
    struct Under {
        QWidget* Button;
        int First, Last;
    };
    for (Under u : {Under{form.Grid->Command2, 0, 2}, {form.Grid->Command6, 0, 2}, {form.Command3, 3, 3},
                    {form.Command4, 4, 4}, {form.Command8, 5, 7}, {form.Command5, 8, 8}}) {
        SCOPED_TRACE(u.Button->objectName().toStdString());
        EXPECT_EQ(u.Button->mapTo(&form, QPoint(0, 0)).x(), left(u.First));
        int span = 0;
        for (int c = u.First; c <= u.Last; ++c) span += form.Grid->FlexA->columnWidth(c);
        EXPECT_EQ(u.Button->width(), span);
        EXPECT_GE(u.Button->width(), u.Button->sizeHint().width());
        EXPECT_GT(u.Button->mapTo(&form, QPoint(0, 0)).y(), form.Grid->FlexA->mapTo(&form, QPoint(0, 0)).y());
    }
    EXPECT_LT(form.Grid->Command2->y(), form.Grid->Command6->y());  // the two deletes one above the other

    kit.Enter_Cell(2, 2, "100");  // a second period, not applied
    ASSERT_TRUE(form.Command7->isVisible() && form.Command7->isEnabled());
    QString caption;
    double until = 0;
    QTimer::singleShot(0, [&] {
        FrmOver* over = Loaded_Form<FrmOver>();
        ASSERT_NE(over, nullptr);
        caption = over->windowTitle();
        const Graph_Layout& plot = over->Plot_Layout();
        until = plot.World_X(plot.Frame.right());
        over->Unload();
    });
    kit.Click("Command7");
    EXPECT_EQ(caption, "Temperature functions at border: 1");
    EXPECT_NEAR(until, 100, 1e-9);
    EXPECT_TRUE(kit.Open());
    EXPECT_EQ(project.Borders[1].Num_Thermal_Periods, 1);  // the overview changes nothing
}

TEST_F(Thermal_Border, ChoosingAnotherBorderAsksAndNoDropsTheEdits) {
    Borders(2);
    frmBorT& form = Open();
    Dialog_Kit kit(form);
    kit.Enter_Cell(1, 3, "5");
    kit.host.Answers = {Msg_Answer::No};
    form.List1->Set_List_Index(1);
    EXPECT_EQ(kit.host.Texts().back(), "Must changes of border 1be applied ?");
    EXPECT_EQ(project.Borders[1].Thermal_Periods[1].Convection, 21);
    EXPECT_EQ(editor.Actual_Border, 2);
    kit.Enter_Cell(1, 3, "6");
    kit.host.Answers = {Msg_Answer::Yes};
    form.List1->Set_List_Index(0);
    EXPECT_EQ(project.Borders[2].Thermal_Periods[1].Convection, 6);
    kit.Apply();
    kit.Cancel();
    EXPECT_EQ(project.Borders[2].Thermal_Periods[1].Convection, 6);
}

TEST_F(Thermal_Border, ShowAndWizardDoNothingOnTheNewPeriodRow) {
    Borders(1);
    int opened = 0;
    Set_Function_Wizard([&](Function_Kind kind, int number) {
        EXPECT_EQ(kind, Function_Kind::Radiation);
        EXPECT_EQ(number, 1);
        ++opened;
    });
    frmBorT& form = Open();
    Dialog_Kit kit(form);
    kit.Click_Cell(1, 6);
    kit.Click("Command5");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(kit.Current(), std::pair(1, 8));
    kit.Click_Cell(2, 2);
    kit.Click("Command5");
    kit.Click("Command3");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Loaded_Form<frmConvection>(), nullptr);
}

TEST_F(Thermal_Border, TheWizardHandsOverTheCoefficientItComputed) {
    settings.SI_Units = false;
    Borders(1);
    frmBorT& form = Open();
    Dialog_Kit kit(form);
    kit.Click_Cell(1, 5);
    // The wizard is modal over the dialog; here it is driven as the user would, shown without waiting.
    frmConvection& wizard = Load_Form<frmConvection>();
    {
        Dialog_Kit w(wizard);
        wizard.Combo2->Set_List_Index(12);
        EXPECT_EQ(w.Text("Text1"), "111.8");
        w.Apply();
        EXPECT_DOUBLE_EQ(Edited().Convection, Free_Surface_Convection(50));
        EXPECT_EQ(kit.Current(), std::pair(1, 3));
        wizard.Option1->Set_Value(1);
        w.OK();
        EXPECT_FALSE(w.Open());
    }
    EXPECT_DOUBLE_EQ(Edited().Convection, Covered_Convection(50, {{1, 18}}));
    EXPECT_EQ(kit.Current(), std::pair(1, 4));
}

namespace {
struct Wall_On_Slab : Thermal_Border {
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    fs::path file = folder / "wall_on_slab.QIM";

    void SetUp() override {
        for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"})
            fs::copy_file(Test_Data(name), folder / name);
        Init_Program();
        ASSERT_TRUE(Load_Project(file)) << testing::PrintToString(host.Texts());
        ASSERT_GE(project.Num_Borders, 1);
        editor.Actual_Border = 1;
    }
    /// Gives the first period of the open border convection 3 and another of the project's temperature functions.
    int Edit_First_Period(Dialog_Kit& kit) {
        int other = project.Borders[1].Thermal_Periods[1].Temperature_Function == 1 ? 2 : 1;
        EXPECT_LE(other, project.Num_Temperature_Functions);
        kit.Enter_Cell(1, 3, "3");
        kit.Enter_Cell(1, 4, QString::number(other));
        EXPECT_TRUE(kit.host.Texts().empty());
        return other;
    }
};
}  // namespace

TEST_F(Wall_On_Slab, OkStoresTheEditedPeriodAndTheRunUsesIt) {
    ASSERT_TRUE(Project_Saved());
    int function = 0;
    {
        Dialog_Kit kit(Open());
        function = Edit_First_Period(kit);
        kit.OK();
    }
    EXPECT_FALSE(Project_Saved());
    Save_Project();

    ASSERT_TRUE(Load_Project(file)) << testing::PrintToString(host.Texts());
    const Thermal_Period& saved = project.Borders[1].Thermal_Periods[1];
    EXPECT_EQ(saved.Convection, 3);
    EXPECT_EQ(saved.Temperature_Function, function);

    // The run reads the borders of the mesh, made from the design's.
    ASSERT_TRUE(Macros_To_Elements());
    bool found = false;
    for (int b = 1; b <= project.Num_Mesh_Borders; ++b) {
        const Border_Record& border = project.Mesh_Borders[b];
        if (border.Thermal_Periods[1].Convection == 3 && border.Thermal_Periods[1].Temperature_Function == function) found = true;
    }
    EXPECT_TRUE(found);
    project.Mech_Included = false;
    project.Output_File = "EDITED.RES";
    project.Num_Variants = 0;
    EXPECT_EQ(Run_Project_Computation(folder.Path()), 0) << testing::PrintToString(host.Texts());
}

TEST_F(Wall_On_Slab, CancelAndTheCloseBoxLeaveTheFileAsItWas) {
    std::string before = Read_File_Bytes(file);
    for (bool close_box : {false, true}) {
        Dialog_Kit kit(Open());
        Edit_First_Period(kit);
        if (close_box) kit.Close_Box();
        else kit.Cancel();
        EXPECT_FALSE(kit.Open());
        EXPECT_TRUE(Project_Saved());  // nothing asks to be saved
    }
    EXPECT_TRUE(Read_File_Bytes(file) == before);
}
