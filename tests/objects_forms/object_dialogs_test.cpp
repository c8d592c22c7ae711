#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "base/change_events.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "design/design_items.h"
#include "objects/forms/frmInterface.h"
#include "objects/forms/frmMacroProp.h"
#include "objects/forms/frmNode.h"
#include "objects/forms/frmReinforce.h"
#include "ui/grid.h"
#include "support/dialog_kit.h"

namespace {

Material_Record Material(const char* name, bool interface = false, bool rebar = false) {
    Material_Record m;
    m.Name = name;
    m.Is_Interface = interface;
    m.Is_Rebar = rebar;
    return m;
}

/// Two macros side by side on six nodes (macro 2 shares nodes 2 and 5 of macro 1),
/// three more on the same nodes, and a database of a concrete, an interface
/// layer, a bar steel and a second concrete.
struct Object_Dialogs : ::testing::Test {
    Settings_State saved_settings = settings;
    Material_Database saved_database = database;
    Database_Settings saved_database_settings = database_settings;

    Object_Dialogs() {
        Reset_Project_Data();
        settings.SI_Units = true;
        database.Num_Materials = 4;
        database.Materials = Numbered({Material("C30"), Material("Joint", true), Material("B500", false, true),
                                       Material("C45")});
        database.Material_Colors = Numbered({Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3), Rgb(4, 4, 4)});
        project.Num_Design_Nodes = 6;
        project.Design_Node_X = Numbered({0.0, 1000.0, 1000.0, 0.0, 2000.0, 2000.0});
        project.Design_Node_Y = Numbered({0.0, 0.0, 500.0, 500.0, 0.0, 500.0});
        Macro_Record a;
        a.Corner = {0, 1, 2, 3, 4};
        a.Material = "C30";
        a.Init_Temperature = 15;
        Macro_Record b = a;
        b.Corner = {0, 2, 5, 6, 3};
        b.Material = "C45";
        b.Init_Temperature = 12;
        Macro_Record c = a;
        c.Material = "Joint";  // not a macro material
        project.Macros = Numbered({a, b, c, a, a});
        project.Num_Macros = 5;
    }
    ~Object_Dialogs() override {
        settings = saved_settings;
        database = saved_database;
        database_settings = saved_database_settings;
        Reset_Project_Data();
    }
};

QString Caption(QWidget& form, const char* name) {
    auto* label = form.findChild<QLabel*>(name);
    return label ? label->text() : QString("no label ") + name;
}

}  // namespace

TEST_F(Object_Dialogs, TheMacroDialogEditsOneMacroAndWritesItsMaterialValuesAndCorners) {
    editor.Actual_Macro = 2;
    frmMacroProp& form = Load_Form<frmMacroProp>();
    Dialog_Kit kit(form);
    form.Set_Macro_list();
    EXPECT_EQ(form.List1->List_Count(), 5);
    EXPECT_EQ(form.List1->List_Index(), 1);
    ASSERT_EQ(form.Combo1->List_Count(), 2);  // neither the interface nor the bar material
    EXPECT_EQ(form.Combo1->currentText(), "C45");
    EXPECT_EQ(form.Swatch_Colour(), Rgb(4, 4, 4));
    EXPECT_EQ(database_settings.Current_Material, "C45");  // at once, whatever follows
    EXPECT_EQ(kit.Text("Text1_0"), "12.0");
    EXPECT_EQ(Caption(form, "Label7_1"), "     5");
    EXPECT_EQ(kit.Text("Text1_10"), "2000.0");

    // Edits of a macro left without "Apply" go; typed text without Enter is never stored.
    kit.Enter("Text1_0", "30");
    form.List1->Set_List_Index(0);
    form.List1->Set_List_Index(1);
    EXPECT_EQ(kit.Text("Text1_0"), "12.0");
    kit.Enter("Text1_0", "25");
    kit.Type("Text1_1", "0.5");
    kit.Enter("Text1_8", "1100");  // corner 1 is node 2, which macro 1 shares
    // Enter rewrites all sixteen boxes: the text typed in another box goes.
    EXPECT_NE(kit.Text("Text1_1"), "0.5");
    EXPECT_FALSE(form.findChild<NumberBox*>("Text1_1")->Pending());
    EXPECT_EQ(kit.Focus(), "Text1_9");
    form.Combo1->Set_List_Index(0);
    kit.host.Color_Choices = {Rgb(9, 8, 7)};
    QTest::mouseClick(form.Label3, Qt::LeftButton);
    EXPECT_EQ(kit.host.Color_Presets, std::vector<int>{0});  // black, not the swatch
    int redraws = 0;
    Subscription drawn = Subscribe<Design_Changed>([&](const Design_Changed&) { ++redraws; });
    kit.Apply();
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(kit.Open());
    const Macro_Record& stored = project.Macros[2];
    EXPECT_EQ(stored.Material, "C30");
    EXPECT_EQ(stored.Init_Temperature, 25);
    EXPECT_EQ(stored.Init_Moisture_Potential, project.Macros[1].Init_Moisture_Potential);
    EXPECT_EQ(project.Design_Node_X[2], 1100);  // macro 1 follows through the node it shares
    EXPECT_EQ(database.Material_Colors[1], Rgb(9, 8, 7));
    EXPECT_EQ(database.Material_Colors[4], Rgb(4, 4, 4));
    EXPECT_EQ(editor.New_Macro_Properties.Init_Temperature, 25);

    // A macro of a material the list lacks shows no entry and its own colour, and keeps its material.
    form.List1->Set_List_Index(2);
    EXPECT_EQ(form.Combo1->List_Index(), -1);
    EXPECT_EQ(form.Swatch_Colour(), Rgb(2, 2, 2));
    kit.OK();
    EXPECT_FALSE(kit.Open());
    EXPECT_EQ(project.Macros[3].Material, "Joint");
    EXPECT_EQ(database.Material_Colors[2], Rgb(2, 2, 2));
    EXPECT_EQ(database_settings.Current_Material, "C30");
}

TEST_F(Object_Dialogs, TheMacroDialogShowsAndTakesImperialUnits) {
    settings.SI_Units = false;
    editor.Actual_Macro = 1;
    project.Macros[1].Thickness = 254;
    project.Macros[1].Present_From = 2;
    frmMacroProp& form = Load_Form<frmMacroProp>();
    Dialog_Kit kit(form);
    form.Set_Macro_list();
    EXPECT_EQ(kit.Text("Text1_0"), "59.0");
    EXPECT_EQ(kit.Text("Text1_4"), "10.00");
    EXPECT_EQ(kit.Text("Text1_5"), "2.000000");
    EXPECT_EQ(Caption(form, "Label6"), "Point no        X  [in]          Y  [in]");
    EXPECT_TRUE(Caption(form, "Label5_0").endsWith("[oF]"));
    kit.Enter("Text1_0", "68");
    kit.Enter("Text1_10", "10");
    kit.OK();
    EXPECT_NEAR(project.Macros[1].Init_Temperature, 20, 1e-4);
    EXPECT_NEAR(project.Design_Node_X[2], 254, 1e-9);
}

TEST_F(Object_Dialogs, TheBarDialogRecomputesLengthAndDirectionFromTheEnds) {
    Rebar_Record bar;
    bar.Material = "B500";
    bar.Diameter = 16;
    Rebar_Record foreign = bar;
    foreign.Material = "C30";  // not a bar material
    project.Design_Rebars = Numbered({bar, foreign});
    project.Num_Design_Rebars = 2;
    editor.Actual_Rebar = 1;
    frmReinforce& form = Load_Form<frmReinforce>();
    Dialog_Kit kit(form);
    form.Set_Reinforce();
    EXPECT_EQ(form.List2->List_Count(), 2);
    EXPECT_EQ(form.Combo19->currentText(), "B500");
    EXPECT_EQ(kit.Text("Text13_4"), "    16.0");  // right-aligned in its width

    struct Case {
        const char *X1, *Y1, *X2, *Y2;
        double Length, Cos, Sin;
    };
    for (const Case& c : {Case{"100", "200", "400", "600", 500, 0.6, 0.8}, Case{"50", "50", "50", "50", 100, 1, 0},
                          Case{"0", "0", "-300", "0", 300, -1, 0}}) {
        kit.Enter("Text13_0", c.X1);
        kit.Enter("Text13_1", c.Y1);
        kit.Enter("Text13_2", c.X2);
        kit.Enter("Text13_3", c.Y2);
        EXPECT_NEAR(form.Rebar_Edit.Length, c.Length, 1e-9) << c.X2;
        EXPECT_NEAR(form.Rebar_Edit.Cos, c.Cos, 1e-12) << c.X2;
        EXPECT_NEAR(form.Rebar_Edit.Sin, c.Sin, 1e-12) << c.X2;
    }
    kit.Enter("Text13_7", "48");
    EXPECT_EQ(kit.Focus(), "Text13_0");  // "Until" goes back to the first end
    kit.Apply();
    EXPECT_EQ(project.Design_Rebars[1].Length, 300);
    EXPECT_EQ(project.Design_Rebars[1].Present_Until, 48);

    // Another bar shows at once and is highlighted; a material the list lacks shows no entry.
    int redraws = 0;
    Subscription drawn = Subscribe<Design_Changed>([&](const Design_Changed&) { ++redraws; });
    form.List2->Set_List_Index(1);
    EXPECT_EQ(editor.Actual_Rebar, 2);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(form.Combo19->List_Index(), -1);
    settings.SI_Units = false;
    form.Set_Text13();
    kit.Enter("Text13_4", "1");
    EXPECT_EQ(kit.Text("Text13_4"), "    1.00");
    kit.OK();
    EXPECT_NEAR(project.Design_Rebars[2].Diameter, 25.4, 1e-9);
    EXPECT_EQ(project.Design_Rebars[2].Material, "C30");
}

TEST_F(Object_Dialogs, TheNodeTableMovesEveryNodeAndWhatNamesItFollows) {
    Rebar_Record bar;
    bar.X = {0, 1000, 2000};
    project.Design_Rebars = Numbered({bar});
    project.Num_Design_Rebars = 1;
    editor.Actual_Node = 4;
    frmNode& form = Load_Form<frmNode>();
    Dialog_Kit kit(form);
    form.Set_Node_List();
    EXPECT_EQ(form.FlexA->Rows(), 7);
    EXPECT_EQ(kit.Cell(0, 1), "X  [mm]");
    EXPECT_EQ(kit.Current(), std::pair(4, 1));
    EXPECT_EQ(kit.Text("Text6"), "0.0");
    EXPECT_TRUE(kit.Accepted("Text6"));

    kit.Enter("Text6", "10");  // X, then Y of the same row, then X of the next
    EXPECT_EQ(kit.Current(), std::pair(4, 2));
    kit.Enter("Text6", "20");
    EXPECT_EQ(kit.Current(), std::pair(5, 1));
    kit.Type("Text6", "999");  // left by an arrow: dropped
    kit.Key("Text6", Qt::Key_Up);
    EXPECT_EQ(kit.Current(), std::pair(4, 1));
    EXPECT_EQ(kit.Cell(5, 1), "2000.0");
    kit.Enter_Cell(2, 1, "1100");
    kit.Enter_Cell(6, 2, "600");
    EXPECT_EQ(kit.Focus(), "Command1_0");  // the last cell goes on to "OK"
    EXPECT_EQ(project.Design_Node_X[2], 1000);  // nothing before "Apply"

    kit.Apply();
    kit.Cancel();
    EXPECT_EQ(project.Design_Node_X[4], 10);
    EXPECT_EQ(project.Design_Node_Y[4], 20);
    EXPECT_EQ(project.Design_Node_X[2], 1100);  // both macros on node 2 follow by its number
    EXPECT_EQ(project.Design_Node_Y[6], 600);
    EXPECT_EQ(project.Design_Rebars[1].X[1], 1000);  // a bar holds its own ends

    settings.SI_Units = false;
    frmNode& imperial = Load_Form<frmNode>();
    Dialog_Kit again(imperial);
    imperial.Set_Node_List();
    EXPECT_EQ(again.Cell(0, 2), "Y  [in]");
    again.Enter("Text6", "10");
    EXPECT_EQ(again.Cell(4, 1), "10.00");
    again.OK();
    EXPECT_NEAR(project.Design_Node_X[4], 254, 1e-9);
}

TEST_F(Object_Dialogs, TheNodeTableRefusesACoordinateTheRunWouldRefuseAndKeepsTheRest) {
    editor.Actual_Node = 4;
    frmNode& form = Load_Form<frmNode>();
    Dialog_Kit kit(form);
    form.Set_Node_List();
    kit.Enter("Text6", "10");
    kit.Enter("Text6", "1e308");  // Y of node 4
    ASSERT_EQ(kit.host.Texts().size(), 1u);
    EXPECT_EQ(kit.host.Texts()[0], "Node 4 would lie beyond 1000 km of the origin: its Y keeps the value it had.");
    EXPECT_EQ(kit.Current(), std::pair(4, 2));
    EXPECT_EQ(kit.Text("Text6"), "500.0");
    EXPECT_EQ(kit.Cell(4, 2), "500.0");
    kit.Enter("Text6", "-1e9");  // 1000 km itself is taken, and shown whole
    EXPECT_EQ(kit.Cell(4, 2), "-1000000000.0");
    EXPECT_GT(form.FlexA->columnWidth(1), QFontMetrics(form.FlexA->font()).horizontalAdvance(kit.Cell(4, 2)));
    kit.Enter_Cell(5, 1, "1000000001");
    EXPECT_EQ(kit.host.Texts().size(), 2u);
    kit.OK();
    EXPECT_EQ(project.Design_Node_X[4], 10);
    EXPECT_EQ(project.Design_Node_Y[4], -1e9);
    EXPECT_EQ(project.Design_Node_X[5], 2000);

    // 1e8 inches is a number, but 2540 km.
    settings.SI_Units = false;
    frmNode& imperial = Load_Form<frmNode>();
    Dialog_Kit again(imperial);
    imperial.Set_Node_List();
    again.Enter_Cell(1, 1, "1e8");
    EXPECT_EQ(again.host.Texts().size(), 1u);
    EXPECT_EQ(again.Cell(1, 1), "0.00");
    again.Enter_Cell(1, 1, "3.9e7");
    again.OK();
    EXPECT_NEAR(project.Design_Node_X[1], 3.9e7 * 25.4, 1);
}

TEST_F(Object_Dialogs, TheInterfaceDialogWritesOnlyTheLayerTypeOfItsOwnInterface) {
    database.Materials[4] = Material("Glue", true);
    Interface_Record joint;
    joint.Layer_Type = "Joint";
    Interface_Record other = joint;
    other.Layer_Type = "Steel";  // not an interface material
    project.Design_Interfaces = Numbered({joint, joint, other});
    for (int i = 1; i <= 3; ++i) project.Design_Interfaces[i].Node_1 = i;
    project.Num_Design_Interfaces = 3;
    editor.Actual_Interface = 2;
    frmInterface& form = Load_Form<frmInterface>();
    Dialog_Kit kit(form);
    form.Set_Interface();
    EXPECT_EQ(form.List1->List_Count(), 3);
    EXPECT_EQ(form.List1->List_Index(), 1);
    EXPECT_EQ(form.Combo18->currentText(), "Joint");

    form.Combo18->Set_List_Index(1);  // "Glue", then another interface: interface 2 keeps its type
    form.List1->Set_List_Index(2);
    EXPECT_EQ(editor.Actual_Interface, 3);
    EXPECT_EQ(form.Combo18->List_Index(), -1);
    EXPECT_EQ(project.Design_Interfaces[2].Layer_Type, "Joint");
    form.Combo18->Set_List_Index(1);
    project.Design_Interfaces[3].Active = true;  // the panel works on while the dialog is open
    editor.Actual_Interface = 1;
    kit.Apply();
    EXPECT_EQ(project.Design_Interfaces[3].Layer_Type, "Glue");
    EXPECT_TRUE(project.Design_Interfaces[3].Active);
    EXPECT_EQ(project.Design_Interfaces[1].Layer_Type, "Joint");

    // Deleting an interface in the panel renumbers the rest: the dialog goes, and writes nothing.
    editor.Actual_Interface = 1;
    Delete_Interface();
    Announce(Design_Changed{});
    EXPECT_FALSE(kit.Open());
    ASSERT_EQ(project.Num_Design_Interfaces, 2);
    EXPECT_EQ(project.Design_Interfaces[1].Layer_Type, "Joint");
    EXPECT_EQ(project.Design_Interfaces[2].Layer_Type, "Glue");
    EXPECT_EQ(project.Design_Interfaces[2].Node_1, 3);
}
