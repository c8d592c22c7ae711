// A mistyped number in any box of any property dialog stores nothing: the
// message shows, the box shows its stored value again, and "OK" leaves the
// project as its file holds it.

#include <QApplication>
#include <filesystem>

#include "base/number_text.h"
#include "condition_forms_fixture.h"
#include "conditions/forms/frmBorH.h"
#include "conditions/forms/frmBorT.h"
#include "conditions/forms/frmCircuit.h"
#include "conditions/forms/frmConvection.h"
#include "conditions/forms/frmOutofPlane.h"
#include "conditions/forms/frmPrescribedT.h"
#include "conditions/forms/load_dialog.h"
#include "conditions/forms/support_dialog.h"
#include "objects/forms/frmFunction.h"
#include "objects/forms/frmMacroProp.h"
#include "objects/forms/frmNode.h"
#include "objects/forms/frmReinforce.h"
#include "shell/project_io.h"
#include "support/dialog_kit.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct Mistyped_Numbers : Condition_Forms_Test {
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;

    void SetUp() override {
        for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"})
            fs::copy_file(Test_Data(name), folder / name);
        Init_Program();
        ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM")) << testing::PrintToString(host.Texts());
        // One item of every kind, as the file holds it.
        project.Borders[1].Thermal_Active = project.Borders[1].Hygral_Active = 1;
        project.Num_Point_Supports = project.Point_Supports.Add(Support_Record{});
        project.Num_Line_Supports = project.Line_Supports.Add(Support_Record{});
        project.Num_Point_Loads = project.Point_Loads.Add(Load_Record{});
        project.Num_Line_Loads = project.Line_Loads.Add(Load_Record{});
        project.Num_Point_T = project.Point_T_Items.Add(Point_T_Record{});
        project.Num_Line_T = project.Line_T_Items.Add(Line_T_Record{});
        project.Num_Area_T = project.Area_T_Items.Add(Area_T_Record{});
        Circuit_Record circuit;
        circuit.Pipe_Nodes = Numbered({1, 2});
        project.Num_Circuits = project.Circuits.Add(circuit);
        Rebar_Record bar;
        bar.X = {0, 0, 500}, bar.Y = {0, 100, 100}, bar.Length = 500, bar.Cos = 1;
        project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
        Remember_Stored_Project();
        for (int* actual : {&editor.Actual_Border, &editor.Actual_Point_Support, &editor.Actual_Line_Support,
                            &editor.Actual_Point_Load, &editor.Actual_Line_Load, &editor.Actual_Point_T,
                            &editor.Actual_Line_T, &editor.Actual_Area_T, &editor.Actual_Circuit, &editor.Actual_Macro,
                            &editor.Actual_Node, &editor.Actual_Rebar})
            *actual = 1;
        Set_Function_Wizard([](Function_Kind, int) {});
    }

    /// Types a non-number into every box the dialog shows, as it shows them; then "OK" unless told otherwise.
    void Mistype_Everywhere(Property_Dialog& dialog, bool ok = true) {
        SCOPED_TRACE(dialog.objectName().toStdString());
        Dialog_Kit kit(dialog);
        int boxes = 0;
        for (NumberBox* box : dialog.findChildren<NumberBox*>()) {
            if (!box->isVisibleTo(&dialog) || !box->isEnabled()) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            QString before = box->text();
            double value = box->Value();
            kit.host.Clear();
            kit.Enter(box->objectName(), "1x");
            EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{Not_A_Number_Message});
            EXPECT_EQ(box->text(), before);
            EXPECT_EQ(box->Value(), value);
            EXPECT_TRUE(kit.Accepted(box->objectName()));
            ++boxes;
        }
        EXPECT_GT(boxes, 0);
        if (ok) kit.OK();
        EXPECT_TRUE(Project_Saved());
    }

    /// Types numbers at the ends of the range into every box the dialog shows: each is taken or refused with a
    /// message, never failing in the box.
    void Extremes_Everywhere(Property_Dialog& dialog) {
        SCOPED_TRACE(dialog.objectName().toStdString());
        Dialog_Kit kit(dialog);
        for (NumberBox* box : dialog.findChildren<NumberBox*>()) {
            for (const char* typed : {"1e308", "-1e308", "1e-308", "0", "3e9"}) {
                if (!box->isVisibleTo(&dialog) || !box->isEnabled()) continue;
                SCOPED_TRACE(box->objectName().toStdString() + " " + typed);
                kit.host.Clear();
                kit.Enter(box->objectName(), typed);
                for (const std::string& text : kit.host.Texts())
                    EXPECT_EQ(text.find("unforeseen"), std::string::npos) << text;
            }
        }
    }

    /// Opens every property dialog in turn, as the user would, in both unit systems, and hands it to
    /// act(dialog, ok): ok where "OK" may close it with the values it shows.
    template <class Act> void Every_Dialog(Act act) {
        for (bool si : {true, false}) {
            settings.SI_Units = si;
            SCOPED_TRACE(si ? "S.I." : "imperial");
            { auto& f = Load_Form<frmBorT>(); f.Set_Border(); act(f, true); }
            { auto& f = Load_Form<frmBorH>(); f.Set_Border(); act(f, true); }
            { auto& f = Load_Form<frmPointT>(); f.Set_point(); act(f, true); }
            { auto& f = Load_Form<frmLineT>(); f.Set_Line(); act(f, true); }
            { auto& f = Load_Form<frmAreaT>(); f.Set_Area(); act(f, true); }
            { auto& f = Load_Form<frmOutofPlane>(); f.Set_OutofPlane(); f.Option5->Set_Value(2); act(f, false); }
            { auto& f = Load_Form<frmSupportP>(); f.Set_Support(); act(f, true); }
            { auto& f = Load_Form<frmSupportL>(); f.Set_Support(); act(f, true); }
            { auto& f = Load_Form<frmLoadP>(); f.Set_Load(); act(f, true); }
            { auto& f = Load_Form<frmLoadL>(); f.Set_Load(); act(f, true); }
            { auto& f = Load_Form<frmCircuit>(); f.Set_Circuit(); act(f, true); }
            { auto& f = Load_Form<frmConvection>(); f.Option1->Option(1)->click(); act(f, false); }
            { auto& f = Load_Form<frmMacroProp>(); f.Set_Macro_list(); act(f, true); }
            { auto& f = Load_Form<frmNode>(); f.Set_Node_List(); act(f, true); }
            { auto& f = Load_Form<frmReinforce>(); f.Set_Reinforce(); act(f, true); }
            for (int form : {0, 1, 2}) {
                editor.Function_Kind = "Temperature";
                editor.Function_Edit = project.Temperature_Functions[1];
                frmFunction& f = Open_Function_Editor(1);
                f.Option1->Set_Value(form);
                act(f, false);
            }
        }
    }
};

}  // namespace

TEST_F(Mistyped_Numbers, EveryDialogTakesOrRefusesNumbersAtTheEndsOfTheRange) {
    Every_Dialog([this](Property_Dialog& dialog, bool) { Extremes_Everywhere(dialog); });
}

TEST_F(Mistyped_Numbers, EveryDialogKeepsTheStoredValue) {
    Every_Dialog([this](Property_Dialog& dialog, bool ok) { Mistype_Everywhere(dialog, ok); });
}

TEST_F(Mistyped_Numbers, EveryCoordinateBoxRefusesAPointTheRunWouldRefuse) {
    // 2e9 mm, or 1e8 inches, lies beyond 1000 km of the origin; 1000 km itself is taken.
    auto check = [this](Property_Dialog& dialog, std::vector<const char*> boxes) {
        SCOPED_TRACE(dialog.objectName().toStdString());
        Dialog_Kit kit(dialog);
        for (const char* name : boxes) {
            SCOPED_TRACE(name);
            auto* box = kit.Find<NumberBox>(name);
            double value = box->Value();
            QString shown = box->text(), behind_message;
            kit.host.Clear();
            kit.host.On_Message = [&](const std::string&) { behind_message = box->text(); };
            kit.Enter(name, settings.SI_Units ? "2e9" : "1e8");
            kit.host.On_Message = nullptr;
            EXPECT_EQ(behind_message.trimmed(), shown.trimmed());  // not the refused value as if taken
            EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{
                                            "The point would lie beyond 1000 km of the origin: the coordinate keeps "
                                            "the value it had."});
            EXPECT_EQ(box->Value(), value);
            kit.Enter(name, settings.SI_Units ? "-1e9" : "-3.9e7");
            EXPECT_EQ(kit.host.Texts().size(), 1u);
            EXPECT_NE(box->Value(), value);
        }
        kit.Cancel();
    };
    for (bool si : {true, false}) {
        settings.SI_Units = si;
        { auto& f = Load_Form<frmPointT>(); f.Set_point(); check(f, {"Text1_2", "Text1_3"}); }
        { auto& f = Load_Form<frmSupportP>(); f.Set_Support(); check(f, {"Text1_0", "Text1_1"}); }
        { auto& f = Load_Form<frmLoadP>(); f.Set_Load(); check(f, {"Text1_0", "Text1_1"}); }
        { auto& f = Load_Form<frmMacroProp>(); f.Set_Macro_list(); check(f, {"Text1_8", "Text1_15"}); }
        { auto& f = Load_Form<frmReinforce>(); f.Set_Reinforce(); check(f, {"Text13_0", "Text13_3"}); }
    }
    EXPECT_TRUE(Project_Saved());
}
