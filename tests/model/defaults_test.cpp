#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/ui_texts.h"

namespace {

class Defaults : public ::testing::Test {
protected:
    void SetUp() override {
        project = Project_State{};
        editor = Editor_State{};
        results = Results_State{};
        view = View_State{};
        settings = Settings_State{};
    }
};

/// A project in which every part holds something.
void Fill_A_Project() {
    project.Num_Design_Nodes = 3;
    project.Design_Node_X = Numbered({0.0, 1.0, 2.0});
    project.Design_Node_Y = Numbered({0.0, 1.0, 2.0});
    project.Num_Macros = 1;
    project.Macros.Add(Macro_Record{});
    project.Num_Temperature_Functions = 2;
    project.Temperature_Functions.Add(Time_Function{});
    project.Radiation_Functions[1].Is_Periodic = false;
    project.Num_Borders = 1;
    project.Borders.Add(Border_Record{});
    project.Num_Nodes = project.Num_Elements = 4;
    project.Periods[1].Until = 10;
    project.Num_Periods = 2;
    project.End_Time = 5;
    project.Output_File = "run.res";
    project.Num_Variants = 2;
    project.Variant_Materials = Numbered({3, 4});
    run.Replaced_Elements.Resize(4);
    project.Num_Point_Loads = 1;
    project.Num_Design_Rebars = 2;
    project.Design_Rebars[0].Diameter = 25;
    project.Out_Of_Plane.Plane_Stress = false;
    project.Project_File = "/somewhere/a.QIM";
    project.Num_Quad_Items = 1;
    project.Quad_Items.Add(Quad_Record{"quad", {0, 1, 2, 3, 1}});
    project.Variants_Enabled = false;

    editor.Object_Mode = Object_Mode_Kind::Macros;
    editor.Actual_Macro = editor.Actual_Rebar = editor.Actual_Line_Load = 1;
    editor.Border_Edit.Thermal_Periods.Add(Thermal_Period{});
    editor.Border_Edit.Num_Thermal_Periods = 2;
    editor.Support_Template.Angle = 0;
    editor.Support_Template.X = 7;
    editor.Load_Template.Node_1 = 5;
    editor.Load_Template.Value = 1;
    editor.Circuit_Edit.Num_Pipes = 5;
    editor.New_Macro_Properties.Thickness = 300;
    editor.Ratio_Factor = 2;

    results.Num_Storages = 9;
    results.His_Scales[5] = {false, 1, 2, 3, 4};
    results.Ft_Factor = 0.7;
    view.Pick_Tolerance = 8;
    view.Grid_X_Max = 5000;
    settings.SI_Units = false;
    settings.Iteration_Limit = 99;
}

}  // namespace

TEST_F(Defaults, ResetEmptiesTheProjectAndKeepsWhatBelongsToTheProgram) {
    Fill_A_Project();
    Reset_Project_Data();

    EXPECT_EQ(project.Num_Design_Nodes, 0);
    EXPECT_EQ(project.Num_Macros, 0);
    EXPECT_EQ(project.Num_Borders, 0);
    EXPECT_EQ(project.Num_Nodes, 0);
    EXPECT_EQ(project.Num_Elements, 0);
    EXPECT_EQ(project.Num_Point_Loads, 0);
    EXPECT_EQ(project.Num_Design_Rebars, 0);
    EXPECT_EQ(project.Design_Rebars[0].Diameter, 16);
    EXPECT_EQ(project.Output_File, "");
    EXPECT_EQ(project.Project_File, "");
    EXPECT_TRUE(project.Out_Of_Plane.Plane_Stress);
    EXPECT_EQ(project.Num_Variants, 0);  // the variants of the last project do not run again
    EXPECT_TRUE(run.Replaced_Elements.Empty());
    EXPECT_EQ(project.Periods.Count(), 1);
    EXPECT_EQ(project.Periods[1], (Period_Record{0, 72, 1, 0.25}));
    EXPECT_EQ(project.End_Time, 72);
    for (int k = 0; k < Num_Function_Kinds; ++k) {
        auto kind = static_cast<Function_Kind>(k);
        EXPECT_EQ(project.Num_Functions(kind), 1);
        ASSERT_EQ(project.Functions(kind).Count(), 1);
        EXPECT_EQ(project.Functions(kind)[1], Default_Time_Function(kind));
    }
    EXPECT_EQ(project.Num_Quad_Items, 1);
    EXPECT_FALSE(project.Variants_Enabled);

    EXPECT_EQ(editor.Object_Mode, Object_Mode_Kind::Free);
    EXPECT_EQ(editor.Actual_Macro, 0);
    EXPECT_EQ(editor.Actual_Rebar, 0);
    EXPECT_EQ(editor.Actual_Line_Load, 0);
    EXPECT_EQ(editor.Border_Edit, Border_Record{});
    EXPECT_EQ(editor.Support_Template.Angle, -90);
    EXPECT_EQ(editor.Support_Template.X, 7);  // outside the template's own fields
    EXPECT_EQ(editor.Load_Template.Value, 1000);
    EXPECT_EQ(editor.Load_Template.Node_1, 5);
    EXPECT_EQ(editor.Circuit_Edit.Num_Pipes, 2);
    EXPECT_EQ(editor.New_Macro_Properties, Macro_Properties{});
    EXPECT_EQ(editor.Ratio_Factor, 1.2);

    EXPECT_EQ(results.Num_Storages, 0);
    EXPECT_TRUE(results.His_Scales[5].Automatic);
    EXPECT_EQ(results.His_Scales[5].V_Max, 4);  // ranges stay
    EXPECT_EQ(results.Ft_Factor, 0.5);
    EXPECT_EQ(view.Pick_Tolerance, 3);
    EXPECT_EQ(view.Grid_X_Max, 5000);  // the grid belongs to the view defaults
    EXPECT_TRUE(settings.SI_Units);
    EXPECT_EQ(settings.Iteration_Limit, 99);
}

TEST_F(Defaults, DefaultRadiationFunctionFollowsTheSunAndIsCutOffAtNight) {
    Reset_Project_Data();
    const Time_Function& sun = project.Radiation_Functions[1];
    EXPECT_NEAR(Time_Function_Value(sun, 6), 650, 1e-4);
    EXPECT_NEAR(Time_Function_Value(sun, 12), 250, 1e-3);
    EXPECT_EQ(Time_Function_Value(sun, 18), 0);
    EXPECT_EQ(Time_Function_Value(project.Spring_Functions[1], -0.5), -0.5);
    EXPECT_EQ(Time_Function_Value(project.Temperature_Functions[1], 30), 20);
}

TEST_F(Defaults, DialogsGoBesideTheMainWindowCentre) {
    settings.Main_Left = 100;
    settings.Main_Width = 9001;  // centre line at 4600.5: halves go to even
    settings.Main_Top = 50;
    settings.Form_Positions[12] = {-3, 7};
    Reset_Project_Data();
    for (int form : {1, 12, 50}) EXPECT_EQ(settings.Form_Positions[form], (Form_Position{3600, 550})) << form;

    settings.Main_Left = 60000;  // far right on a wide desktop
    Default_Form_Positions();
    EXPECT_EQ(settings.Form_Positions[1].Left, 63500);
}

TEST_F(Defaults, InitProgramSetsProgramSettingsTextsAndView) {
    settings.Iteration_Limit = 3;
    settings.Convergence_Limits[2] = 1;
    settings.Color_Accepted = 0;
    view.Zoom_Active = true;
    view.View_Scale_X = 0.25;
    texts.Menu_Texts(1, 1) = "";
    Set_Grid_Label_Units(false);
    results.Mix_Option = 4;

    Init_Program();

    EXPECT_EQ(settings.Iteration_Limit, 10);
    EXPECT_EQ(settings.Convergence_Limits, Numbered({0.001, 0.001, 0.001, 0.001}));
    EXPECT_TRUE(project.Variants_Enabled);
    EXPECT_EQ(project.Project_Version, 108);
    EXPECT_EQ(results.Mix_Option, 1);
    EXPECT_EQ(settings.Color_Accepted, Rgb(0, 0, 255));
    EXPECT_EQ(settings.Color_Node, settings.Color_Background);
    EXPECT_EQ(settings.Band_Colors[1], Rgb(0, 0, 128));
    EXPECT_EQ(settings.Band_Colors[10], Rgb(255, 0, 0));
    EXPECT_FALSE(view.Zoom_Active);
    EXPECT_EQ(view.View_Scale_X, 0.25);  // the transform is the pictures' own
    EXPECT_EQ(texts.Menu_Texts(1, 1), "&Project");
    EXPECT_EQ(texts.Form_Texts(5, 1), "X-min [mm]:");
}

TEST_F(Defaults, TextTablesHoldTheirEntries) {
    Fill_Form_Texts();
    Fill_Menu_Texts();
    Fill_Message_Texts();
    Fill_Tooltip_Texts();
    EXPECT_EQ(texts.Form_Texts(2, 2), "Store data");
    EXPECT_EQ(texts.Form_Texts(4, 9), "Axes");
    EXPECT_EQ(texts.Form_Texts(6, 6), "Increment [deg.]:");
    EXPECT_EQ(texts.Menu_Texts(2, 5), "Save &as ...");
    EXPECT_EQ(texts.Menu_Texts(2, 6), "-");
    EXPECT_EQ(Error_In_Data_Text(), "Error in data !");
    ASSERT_EQ(texts.Tooltip_Counts[1], 8);
    EXPECT_EQ(texts.Tooltip_Texts(1, 8), "Visualize computed distributions");

    Set_Grid_Label_Units(false);
    EXPECT_EQ(texts.Form_Texts(5, 1), "X-min [in]:");
    EXPECT_EQ(texts.Form_Texts(6, 3), "Outer Radius [in]:");
    EXPECT_EQ(texts.Form_Texts(6, 4), "Start angle [deg.]:");
    Set_Grid_Label_Units(true);
    EXPECT_EQ(texts.Form_Texts(5, 6), "Y-increment [mm]:");
    EXPECT_THROW(texts.Form_Texts(18, 1), std::out_of_range);
}

TEST_F(Defaults, ViewDefaultsKeepTheTransformAndReset) {
    view.Grid_X_Step = 3;
    view.Polar_Grid_On = true;
    view.Snap_On_Grid = 0;
    view.View_X0 = 42;
    Default_View_Settings();
    EXPECT_EQ(view.Grid_X_Step, 100);
    EXPECT_FALSE(view.Polar_Grid_On);
    EXPECT_EQ(view.Snap_On_Grid, 1);
    EXPECT_EQ(view.View_X0, 42);
}

TEST_F(Defaults, MeshBordersTakeTheConditionsOfTheirDesignBorder) {
    Project_State& p = project;
    p.Num_Design_Nodes = 2;
    p.Design_Node_X = Numbered({0.0, 1000.0});
    p.Design_Node_Y = Numbered({0.0, 0.0});
    Border_Record design;
    design.Node_1 = 1;
    design.Node_2 = 2;
    design.Hygral_Periods[1].Transfer = 5e-8;
    design.Hygral_Periods.Add(Hygral_Period{});
    design.Num_Hygral_Periods = 2;
    design.Thermal_Active = -1;
    design.Thermal_Periods[1].Convection = 12.5;  // edited after the mesh was made
    p.Borders = Numbered({design});
    p.Num_Borders = 1;
    Node_Record a, b, off;
    a.X = 500;
    b.X = 1000.005;  // a split piece, its end within the tolerance
    off.X = 500;
    off.Y = 1;
    p.Nodes = Numbered({a, b, off});
    p.Num_Nodes = 3;
    Border_Record piece, elsewhere;
    piece.Node_1 = 1;
    piece.Node_2 = 2;
    elsewhere.Node_1 = 1;
    elsewhere.Node_2 = 3;
    piece.Num_Hygral_Periods = elsewhere.Num_Hygral_Periods = 0;
    piece.Hygral_Periods.Clear();
    elsewhere.Hygral_Periods.Clear();
    p.Mesh_Borders = Numbered({piece, elsewhere});
    p.Num_Mesh_Borders = 2;

    Restore_Mesh_Border_Conditions(p);
    EXPECT_EQ(p.Mesh_Borders[1].Num_Hygral_Periods, 2);
    EXPECT_EQ(p.Mesh_Borders[1].Hygral_Periods, design.Hygral_Periods);
    EXPECT_EQ(p.Mesh_Borders[1].Thermal_Active, -1);
    EXPECT_EQ(p.Mesh_Borders[1].Thermal_Periods, design.Thermal_Periods);
    EXPECT_EQ(p.Mesh_Borders[1].Node_1, 1);
    EXPECT_EQ(p.Mesh_Borders[1].Node_2, 2);
    EXPECT_EQ(p.Mesh_Borders[2].Num_Hygral_Periods, 0);
}

// The index behind the restore finds what a look at every design border finds,
// among borders long and short, crossing and overlapping.
TEST(Restore_Mesh_Borders, FindsTheFirstHoldingBorderAsAFullSearchDoes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-5000, 5000), along(0, 1);
    Project_State p;
    int designs = 300;
    p.Num_Design_Nodes = 2 * designs;
    p.Design_Node_X.Reset(p.Num_Design_Nodes);
    p.Design_Node_Y.Reset(p.Num_Design_Nodes);
    for (int b = 1; b <= designs; ++b) {
        double x = place(random), y = place(random), scale = b % 10 == 0 ? 1 : 0.01;  // a few long ones
        p.Design_Node_X[2 * b - 1] = x;
        p.Design_Node_Y[2 * b - 1] = y;
        p.Design_Node_X[2 * b] = b % 7 == 0 ? x : x + scale * place(random);  // and some upright
        p.Design_Node_Y[2 * b] = b % 5 == 0 ? y : y + scale * place(random);
        Border_Record border;
        border.Node_1 = 2 * b - 1;
        border.Node_2 = 2 * b;
        border.Thermal_Periods[1].Convection = b;
        p.Borders.Add(border);
    }
    p.Num_Borders = designs;
    // Mesh borders on pieces of the design borders, one in three repeated on a later copy of its line.
    for (int m = 0; m < 2000; ++m) {
        int b = 1 + m % designs;
        double ax = p.Design_Node_X[2 * b - 1], ay = p.Design_Node_Y[2 * b - 1];
        double dx = p.Design_Node_X[2 * b] - ax, dy = p.Design_Node_Y[2 * b] - ay;
        for (double t : {along(random), along(random)}) p.Nodes.Add(Node_Record{ax + t * dx, ay + t * dy + 0.004});
        if (m % 3 == 0) {
            p.Design_Node_X.Add(ax);
            p.Design_Node_Y.Add(ay);
            p.Design_Node_X.Add(ax + dx);
            p.Design_Node_Y.Add(ay + dy);
            Border_Record copy = p.Borders[b];
            copy.Node_1 = p.Design_Node_X.Count() - 1;
            copy.Node_2 = p.Design_Node_X.Count();
            copy.Thermal_Periods[1].Convection = -b;
            p.Borders.Add(copy);
        }
        Border_Record piece;
        piece.Node_1 = p.Nodes.Count() - 1;
        piece.Node_2 = p.Nodes.Count();
        p.Mesh_Borders.Add(piece);
    }
    p.Nodes.Add(Node_Record{1e300, 0});  // far off: on no border
    Border_Record far;
    far.Node_1 = 1;
    far.Node_2 = p.Nodes.Count();
    p.Mesh_Borders.Add(far);
    p.Num_Design_Nodes = p.Design_Node_X.Count();
    p.Num_Nodes = p.Nodes.Count();
    p.Num_Borders = p.Borders.Count();
    p.Num_Mesh_Borders = p.Mesh_Borders.Count();

    auto on = [](double x, double y, double ax, double ay, double bx, double by) {
        double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
        if (!(length >= Node_Tolerance)) return Same_Point(x, y, ax, ay);
        double s = ((x - ax) * dx + (y - ay) * dy) / length, c = ((x - ax) * dy - (y - ay) * dx) / length;
        return std::abs(c) < Node_Tolerance && s > -Node_Tolerance && s < length + Node_Tolerance;
    };
    std::vector<double> expected;
    for (const Border_Record& m : p.Mesh_Borders) {
        const Node_Record &n1 = p.Nodes[m.Node_1], &n2 = p.Nodes[m.Node_2];
        double found = 21;  // the default: no design border holds it
        for (const Border_Record& b : p.Borders) {
            double ax = p.Design_Node_X[b.Node_1], ay = p.Design_Node_Y[b.Node_1];
            double bx = p.Design_Node_X[b.Node_2], by = p.Design_Node_Y[b.Node_2];
            if (on(n1.X, n1.Y, ax, ay, bx, by) && on(n2.X, n2.Y, ax, ay, bx, by)) {
                found = b.Thermal_Periods[1].Convection;
                break;
            }
        }
        expected.push_back(found);
    }
    Restore_Mesh_Border_Conditions(p);
    int differing = 0;
    for (int m = 1; m <= p.Num_Mesh_Borders; ++m)
        differing += p.Mesh_Borders[m].Thermal_Periods[1].Convection != expected[static_cast<std::size_t>(m - 1)];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(p.Mesh_Borders[p.Num_Mesh_Borders].Thermal_Periods[1].Convection, 21);
}
