#include "objects/forms/frmFunction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "model/defaults.h"
#include "objects/function_editing.h"
#include "model/editor_state.h"
#include "model/numbered.h"
#include "model/project_file.h"
#include "model/settings.h"
#include "support/dialog_kit.h"
#include "support/test_folder.h"
#include "ui/grid.h"
#include "ui/picture.h"

namespace {

struct Function_Editor : ::testing::Test {
    Function_Editor() { Fresh(); }
    ~Function_Editor() override {
        Unload_Form<frmFunction>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fresh();
    }
    static void Fresh() {
        Reset_Project_Data();
        settings = Settings_State{};
        editor = Editor_State{};
    }
    /// Opens the editor as a "Show" button does.
    static frmFunction& Open(Function_Kind kind, int number) {
        editor.Function_Kind = kind == Function_Kind::Temperature   ? "Temperature"
                               : kind == Function_Kind::Radiation   ? "Radiation"
                               : kind == Function_Kind::Spring      ? "Spring"
                               : kind == Function_Kind::Displacement ? "Displacement"
                                                                    : "Load";
        editor.Function_Edit = project.Functions(kind)[number];
        return Open_Function_Editor(number);
    }
    /// Whether the plot shows red within two pixels of the world point.
    static bool Red_Near(frmFunction& form, double t, double v) {
        const Graph_Layout& layout = form.Plot_Layout();
        QImage image = form.Picture1->Image().scaled(form.Picture1->size());
        int x = static_cast<int>(std::lround(layout.To_X(t))), y = static_cast<int>(std::lround(layout.To_Y(v)));
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                QPoint p(std::clamp(x + dx, 0, image.width() - 1), std::clamp(y + dy, 0, image.height() - 1));
                QColor c = image.pixelColor(p);
                if (c.red() > 200 && c.green() < 120 && c.blue() < 120) return true;
            }
        return false;
    }
};

TEST_F(Function_Editor, TwoSinesAndAConstantTypedAndSavedEvaluateAsSpecified) {
    frmFunction& form = Open(Function_Kind::Temperature, 1);
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Find<QLabel>("Label15")->text(), "Temperature function 1");
    EXPECT_EQ(kit.Text("Text1").trimmed(), "20.0");
    kit.Click("Option1_1");
    kit.Enter("Text2", "12");
    kit.Enter("Text4_0", "3");
    kit.Enter("Text4_1", "1");
    kit.Enter("Text4_2", "2");
    kit.Click("Command4_0");  // "Add"
    EXPECT_EQ(kit.Find<Combo_Box>("Combo1")->List_Index(), 1);
    kit.Enter("Text4_0", "1.5");
    kit.Enter("Text4_1", "4");
    kit.Enter("Text4_2", "-1");

    auto expected = [](double t) {
        return 12 + 3 * std::sin(1 * 0.2617994 * (t - 2)) + 1.5 * std::sin(4 * 0.2617994 * (t + 1));
    };
    // The plot passes through the values of the evaluation.
    for (double t : {0.0, 1.3, 5.0, 9.7, 13.0, 18.25, 23.9})
        EXPECT_TRUE(Red_Near(form, t, Time_Function_Value(editor.Function_Edit, t))) << t;
    EXPECT_FALSE(Red_Near(form, 5.0, expected(5.0) + 3));

    kit.Click("Command2");  // "OK"
    EXPECT_FALSE(kit.Open());

    // Saved and read again, the function gives the run these values.
    std::string material_file = "db.dat";
    Current_Items current;
    List<Color> colours;
    Project_Parts parts{project, view, current, material_file, colours};
    std::string text = Project_Head_Text(material_file) + Project_Body_Text(parts);
    Reset_Project_Data();
    Read_Project_Text(text, parts);
    const Time_Function& saved = project.Temperature_Functions[1];
    EXPECT_TRUE(saved.Is_Periodic && !saved.Is_Constant);
    for (double t : {0.0, 6.0, 11.5, 30.0}) EXPECT_NEAR(Time_Function_Value(saved, t), expected(t), 1e-9) << t;
}

TEST_F(Function_Editor, ImperialAmplitudeHasNoOffset) {
    settings.SI_Units = false;
    project.Temperature_Functions[1].Is_Constant = false;
    project.Temperature_Functions[1].Is_Periodic = true;
    project.Temperature_Functions[1].Amplitude[1] = 10;
    frmFunction& form = Open(Function_Kind::Temperature, 1);
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Text("Text4_0").trimmed(), "18.0");
    EXPECT_EQ(kit.Text("Text2").trimmed(), "59.0");   // the average keeps the offset
    EXPECT_EQ(kit.Text("Text5").trimmed(), "-148.0");
    EXPECT_EQ(kit.Find<QLabel>("Label11")->text(), "oF");
    kit.Enter("Text4_0", "36");
    EXPECT_NEAR(editor.Function_Edit.Amplitude[1], 20, 1e-12);
    kit.Click("Command3");  // "Apply"
    kit.Click("Command5");  // "Cancel"
    EXPECT_NEAR(project.Temperature_Functions[1].Amplitude[1], 20, 1e-12);
}

TEST_F(Function_Editor, ImperialValuesPastTheLargestNumberAreRefused) {
    // 1e308 inches hold no number of millimetres: the project could not be saved with them.
    settings.SI_Units = false;
    frmFunction& form = Open(Function_Kind::Displacement, 1);
    Dialog_Kit kit(form);
    kit.Click("Option1_0");
    kit.Enter("Text1", "2");
    EXPECT_NEAR(editor.Function_Edit.Constant, 50.8, 1e-12);
    kit.Enter("Text1", "1e308");
    EXPECT_NEAR(editor.Function_Edit.Constant, 50.8, 1e-12);
    EXPECT_EQ(kit.Text("Text1").trimmed(), "2.000");
    EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{Function_Value_Limit_Message});
    kit.Enter("Text1", "1e20");  // a number, but 2.54E21 mm, which the run refuses
    EXPECT_NEAR(editor.Function_Edit.Constant, 50.8, 1e-12);
    EXPECT_EQ(kit.host.Texts().size(), 2u);
    kit.Click("Option1_2");
    Time_Function before = editor.Function_Edit;
    kit.Enter_Cell(1, 1, "1e308");
    EXPECT_EQ(editor.Function_Edit, before);
    EXPECT_EQ(kit.host.Texts().size(), 3u);

    // A file in the units shown: the line whose value overflows once in mm is named, and nothing is taken.
    Test_Folder folder;
    kit.host.File_Choices = {{true, folder.Write("far.txt", "0,1\n24,1e20\n48,2\n")}};
    kit.Click("Command1");
    EXPECT_EQ(kit.host.Messages.back().Text, "Error in file, line 2");
    EXPECT_EQ(editor.Function_Edit, before);
}

TEST_F(Function_Editor, FunctionsWithoutTermsOrPointsOpen) {
    Time_Function& f = project.Temperature_Functions[1];
    f.Is_Constant = false, f.Is_Periodic = true;
    f.Num_Sines = 0, f.Amplitude.Clear(), f.Frequency.Clear(), f.Phase.Clear();
    {
        frmFunction& form = Open(Function_Kind::Temperature, 1);
        Dialog_Kit kit(form);
        EXPECT_FALSE(kit.Find<QWidget>("Combo1")->isEnabled());
        EXPECT_FALSE(kit.Find<QWidget>("Text4_0")->isEnabled());
        EXPECT_EQ(kit.Text("Text4_0"), "");
        kit.Click("Command4_0");  // "Add" gives the first term
        EXPECT_TRUE(kit.Find<QWidget>("Text4_1")->isEnabled());
        kit.Enter("Text4_1", "0");  // a frequency of 0 still plots over a day
        EXPECT_EQ(form.Plot_Layout().X.Labels.size(), 2u);
        ASSERT_EQ(form.Plot_Layout().X.Labels.size(), 2u);
        EXPECT_EQ(form.Plot_Layout().X.Labels[0].Text, "0.0");
        EXPECT_EQ(form.Plot_Layout().X.Labels[1].Text, "24.0");
        kit.Click("Command5");
    }
    Time_Function& t = project.Load_Functions[1];
    t.Is_Constant = false, t.Is_Table = true;
    t.Num_Points = 0, t.Times.Clear(), t.Values.Clear();
    frmFunction& form = Open(Function_Kind::Load, 1);
    Dialog_Kit kit(form);
    EXPECT_EQ(kit.Find<Grid>("FlexA")->Rows(), 2);
    kit.Enter_Cell(1, 0, "5");
    EXPECT_EQ(editor.Function_Edit.Num_Points, 1);
}

TEST_F(Function_Editor, ChosenTermIsShownAndEdited) {
    frmFunction& form = Open(Function_Kind::Temperature, 1);
    Dialog_Kit kit(form);
    kit.Click("Option1_1");
    kit.Click("Command4_0");
    kit.Enter("Text4_0", "7");  // term 2
    auto* combo = kit.Find<Combo_Box>("Combo1");
    combo->Set_List_Index(0);
    EXPECT_EQ(kit.Text("Text4_0").trimmed(), "3.0");
    kit.Click("Command4_1");  // "Delete" removes the term shown
    EXPECT_EQ(editor.Function_Edit.Num_Sines, 1);
    EXPECT_EQ(editor.Function_Edit.Amplitude[1], 7);
    kit.Click("Command4_1");  // the last term stays
    EXPECT_EQ(editor.Function_Edit.Num_Sines, 1);
}

TEST_F(Function_Editor, PointsAreTypedInTimeOrder) {
    frmFunction& form = Open(Function_Kind::Temperature, 1);
    Dialog_Kit kit(form);
    kit.Click("Option1_2");
    EXPECT_EQ(kit.Current(), std::make_pair(1, 0));
    kit.Enter_Cell(3, 0, "36");
    EXPECT_EQ(editor.Function_Edit.Times, Numbered({0.0, 36.0, 72.0}));
    EXPECT_EQ(kit.Cell(2, 0), "36.000000");
    EXPECT_EQ(kit.Current(), std::make_pair(2, 1));  // the value of the point entered, not of the 72 h below it
    kit.Enter_Cell(2, 1, "25");
    EXPECT_EQ(editor.Function_Edit.Values[2], 25);
    kit.Enter_Cell(1, 0, "50");  // an edited time too: its point moves, and the editor with it
    EXPECT_EQ(editor.Function_Edit.Times, Numbered({36.0, 50.0, 72.0}));
    EXPECT_EQ(kit.Current(), std::make_pair(2, 1));
    kit.Enter_Cell(4, 0, "72");  // a time already there: the editor goes to it
    EXPECT_EQ(editor.Function_Edit.Num_Points, 3);
    EXPECT_EQ(kit.Current(), std::make_pair(3, 0));
    kit.Enter_Cell(4, 1, "9");  // a value in the empty row stores nothing
    EXPECT_EQ(editor.Function_Edit.Num_Points, 3);

    kit.Click("Command6_1");
    EXPECT_EQ(editor.Function_Edit.Num_Points, 2);
    kit.Click("Command6_0");
    EXPECT_EQ(kit.host.Messages.back().Text, "At least 2 points must be present in the function");
}

TEST_F(Function_Editor, AFileThatDoesNotReadChangesNothing) {
    Test_Folder folder;
    frmFunction& form = Open(Function_Kind::Temperature, 1);
    Dialog_Kit kit(form);
    kit.Click("Option1_2");
    Time_Function before = editor.Function_Edit;

    kit.host.File_Choices = {{true, folder.Write("bad.txt", "0,10\n24\n")}};
    kit.Click("Command1");
    ASSERT_FALSE(kit.host.Messages.empty());
    EXPECT_EQ(kit.host.Messages.back().Text, "Error in file, line 2");
    EXPECT_EQ(editor.Function_Edit, before);

    // Points read are ordered by time, in the units shown.
    settings.SI_Units = false;
    kit.host.File_Choices = {{true, folder.Write("good.txt", "0,50\n48,68\n24,32\n")}};
    kit.Click("Command1");
    EXPECT_EQ(editor.Function_Edit.Times, Numbered({0.0, 24.0, 48.0}));
    EXPECT_NEAR(editor.Function_Edit.Values[1], 10, 1e-12);
    EXPECT_NEAR(editor.Function_Edit.Values[2], 0, 1e-12);
    EXPECT_NEAR(editor.Function_Edit.Values[3], 20, 1e-12);
    EXPECT_EQ(kit.Current(), std::make_pair(1, 0));
}

TEST_F(Function_Editor, SpringFunctionHasNoPeriodicForm) {
    editor.Object_Mode = Object_Mode_Kind::Support_P;
    settings.SI_Units = false;
    frmFunction& form = Open(Function_Kind::Spring, 1);
    Dialog_Kit kit(form);
    EXPECT_FALSE(kit.Find<QWidget>("Option1_1")->isEnabled());
    EXPECT_EQ(kit.Cell(0, 0), "Displ. [in]");
    EXPECT_EQ(kit.Cell(0, 1), "[lbf/in] or [ksi]");
    // The default table runs from -1 mm: its end reads in inches, not as "-0.0".
    ASSERT_EQ(form.Plot_Layout().X.Labels.size(), 2u);
    EXPECT_EQ(form.Plot_Layout().X.Labels[0].Text, "-0.0394");
    EXPECT_EQ(form.Plot_Layout().X.Labels[1].Text, "0.0000");
    kit.Click("Command5");
    frmFunction& again = Open(Function_Kind::Load, 1);
    Dialog_Kit other(again);
    EXPECT_TRUE(other.Find<QWidget>("Option1_1")->isEnabled());
}

}  // namespace
