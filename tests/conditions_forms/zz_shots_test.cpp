// scratch: pictures of the dialogs, not committed
#include <QApplication>
#include <QDir>
#include <QTest>
#include <filesystem>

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
#include "objects/forms/frmInterface.h"
#include "objects/forms/frmMacroProp.h"
#include "objects/forms/frmNode.h"
#include "objects/forms/frmReinforce.h"
#include "shell/project_io.h"
#include "base/scripted_host.h"
#include "model/work_dir.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

struct Shots : Condition_Forms_Test {
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    void SetUp() override {
        if (!getenv("SHOTS_DIR")) GTEST_SKIP();
        for (const char* name : {"wall_on_slab.QIM", "wall_on_slab.txt"}) fs::copy_file(Test_Data(name), folder / name);
        Init_Program();
        ASSERT_TRUE(Load_Project(folder / "wall_on_slab.QIM"));
        project.Borders[1].Thermal_Active = project.Borders[1].Hygral_Active = 1;
        project.Num_Point_Supports = project.Point_Supports.Add(Support_Record{});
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
        project.Num_Design_Rebars = project.Design_Rebars.Add(bar);
        Interface_Record in; in.Node_1 = 1; in.Node_2 = 2;
        project.Num_Design_Interfaces = project.Design_Interfaces.Add(in);
        project.Num_Design_Interfaces = project.Design_Interfaces.Add(in);
        for (int* actual : {&editor.Actual_Border, &editor.Actual_Point_Support, &editor.Actual_Line_Support,
                            &editor.Actual_Point_Load, &editor.Actual_Line_Load, &editor.Actual_Point_T,
                            &editor.Actual_Line_T, &editor.Actual_Area_T, &editor.Actual_Circuit, &editor.Actual_Macro,
                            &editor.Actual_Node, &editor.Actual_Rebar, &editor.Actual_Interface})
            *actual = 1;
        Set_Function_Wizard([](Function_Kind, int) {});
    }
    void Shot(QWidget& w) {
        w.show();
        QApplication::processEvents();
        QTest::qWait(50);
        QApplication::processEvents();
        w.grab().save(QString(getenv("SHOTS_DIR")) + "/" + w.objectName() + ".png");
        w.hide();
    }
};

TEST_F(Shots, All) {
    { auto& f = Load_Form<frmBorT>(); f.Set_Border(); Shot(f); }
    { auto& f = Load_Form<frmBorH>(); f.Set_Border(); Shot(f); }
    { auto& f = Load_Form<frmPointT>(); f.Set_point(); Shot(f); }
    { auto& f = Load_Form<frmLineT>(); f.Set_Line(); Shot(f); }
    { auto& f = Load_Form<frmAreaT>(); f.Set_Area(); Shot(f); }
    { auto& f = Load_Form<frmOutofPlane>(); f.Set_OutofPlane(); Shot(f); }
    { auto& f = Load_Form<frmSupportP>(); f.Set_Support(); Shot(f); }
    { auto& f = Load_Form<frmSupportL>(); f.Set_Support(); Shot(f); }
    { auto& f = Load_Form<frmLoadP>(); f.Set_Load(); Shot(f); }
    { auto& f = Load_Form<frmLoadL>(); f.Set_Load(); Shot(f); }
    { auto& f = Load_Form<frmCircuit>(); f.Set_Circuit(); Shot(f); }
    { auto& f = Load_Form<frmConvection>(); Shot(f); }
    { auto& f = Load_Form<frmMacroProp>(); f.Set_Macro_list(); Shot(f); }
    { auto& f = Load_Form<frmNode>(); f.Set_Node_List(); Shot(f); }
    { auto& f = Load_Form<frmReinforce>(); f.Set_Reinforce(); Shot(f); }
    { auto& f = Load_Form<frmInterface>(); f.Set_Interface(); Shot(f); }
    editor.Function_Kind = "Temperature";
    editor.Function_Edit = project.Temperature_Functions[1];
    { frmFunction& f = Open_Function_Editor(1); Shot(f); }
}
