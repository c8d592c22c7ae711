#include <QTest>

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/text_file.h"
#include "compute/point_values.h"
#include "compute/result_quantities.h"
#include "compute/step_results.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/view_transform.h"
#include "plot/result_plot.h"
#include "ui/picture.h"
#include "result_case.h"
#include "results/evolution.h"
#include "results/evolution_import.h"
#include "model/run_state.h"
#include "results/forms/frmCool.h"
#include "results/forms/frmHis.h"
#include "results/forms/frmScales.h"
#include "results/forms/frmcut.h"
#include "support/dialog_kit.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmMix.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmresB.h"
#include "results/line_cut.h"
#include "results/result_exports.h"
#include "results/result_picking.h"
#include "results/selection_criteria.h"
#include "ui/grid.h"
#include "ui/toolbar.h"

namespace {

constexpr int History1 = 10;

/// The wall's extent [mm]: the elements of the young concrete.
void Wall_Box(double& x0, double& x1, double& y0, double& y1) {
    x0 = y0 = 1e30, x1 = y1 = -1e30;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (project.Elements[e].Material != "Young concrete") continue;
        for (int k = 1; k <= 4; ++k) {
            const Node_Record& n = project.Nodes[project.Elements[e].Corner[static_cast<std::size_t>(k)]];
            x0 = std::min(x0, n.X), x1 = std::max(x1, n.X), y0 = std::min(y0, n.Y), y1 = std::max(y1, n.Y);
        }
    }
}

int Storage_At(double hours) {
    for (int s = 1; s <= results.Num_Storages; ++s)
        if (std::abs(results.Storage_Times[s] - hours) < 1e-6) return s;
    return 0;
}

/// The shown quantity at a point as the read-out gives it.
double Point_Value(double x, double y) {
    Element_Point found = Locate_Element(x, y, x, y, results.Storage_Times[results.Actual_Storage]);
    float value = 0, ft = 0;
    Value_At_Point(project, found.Element, found.Xi, found.Eta, value, ft);
    return value;
}

class Result_Tools : public Result_Case {
protected:
    /// A horizontal cut across the wall at 24 h, at the height given as a fraction of the wall's.
    void Cut_Across_The_Wall(double height) {
        int storage = Storage_At(24);
        ASSERT_GT(storage, 0);
        panel->Show_Storage(storage);
        double x0, x1, y0, y1;
        Wall_Box(x0, x1, y0, y1);
        double y = y0 + (y1 - y0) * height + 1;  // off the element rows' lines
        Fit_Result_View(*panel->Picture1);
        results.Cut_X = {0, double(To_Pixel_X(x0 - 50)), double(To_Pixel_X(x1 + 50))};
        results.Cut_Y = {0, double(To_Pixel_Y(y)), double(To_Pixel_Y(y))};
        results.Line_Cut_Shown = true;
        panel->Cut_The_Mesh();
    }
    /// Three points up the middle of the wall.
    void Pick_Three_Points() {
        double x0, x1, y0, y1;
        Wall_Box(x0, x1, y0, y1);
        std::vector<Imported_Entry> entries;
        for (int i = 1; i <= 3; ++i) entries.push_back({i, (x0 + x1) / 2, y0 + (y1 - y0) * i / 4, 0});
        ASSERT_TRUE(Add_Imported_Points(entries).empty());
        Note_Picks_Mesh();
    }
};

class Result_Tools_Two_Sets : public Result_Tools {
protected:
    static void SetUpTestSuite() { Run_Case(true); }
};

}  // namespace

TEST_F(Result_Tools, AHorizontalCutThroughTheWallMeetsThePointValuesAtTheSides) {
    ASSERT_NO_FATAL_FAILURE(Cut_Across_The_Wall(0.5));
    ASSERT_GE(results.Num_Linecut_Pieces, 2);
    for (int i = 1; i <= results.Num_Linecut_Pieces; ++i) {
        const Linecut_Piece& p = results.Linecut_Pieces[i];
        for (std::size_t k : {1u, 2u})
            EXPECT_NEAR(p.Value[k], Point_Value(p.X[k], p.Y[k]), 1e-4) << "piece " << i << " at x " << p.X[k];
    }
    frmLineCut* cut = Loaded_Form<frmLineCut>();
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->Frame2->isVisibleTo(cut));  // temperatures show no strength factor

    host->File_Choices.push_back({true, *folder / "cut.txt", 1});
    Store_Linecut_Data();
    std::vector<std::string> lines = Read_Text_Lines(*folder / "cut.txt");
    EXPECT_EQ(lines.size(), 2u + static_cast<std::size_t>(results.Num_Linecut_Pieces));
    EXPECT_EQ(lines[0], "Variable is Temperature [oC]");
}

TEST_F(Result_Tools, TheCutsFixedAxisKeepsARangeWhenTheLimitsMeetItsValuesAcrossUnitsAndNoneForAnotherUnit) {
    ASSERT_NO_FATAL_FAILURE(Cut_Across_The_Wall(0));
    frmLineCut* cut = Loaded_Form<frmLineCut>();
    ASSERT_TRUE(cut);
    cut->Check1->Set_Value(1);
    auto enter = [](NumberBox* box, const char* text) {
        box->setText(text);
        box->Commit();
    };
    enter(cut->Text1[0], "40");
    QString behind_message;
    host->On_Message = [&](const std::string&) { behind_message = cut->Text1[1]->text(); };
    enter(cut->Text1[1], "40");  // a minimum equal to the maximum goes one below it
    host->On_Message = nullptr;
    EXPECT_EQ(cut->Text1[1]->Value(), 39);
    EXPECT_EQ(behind_message, cut->Text1[1]->text());  // already while its message stands
    enter(cut->Text1[0], "1e308");
    host->Clear();
    enter(cut->Text1[1], "1e308");  // one below 1e308 is 1e308 again: the minimum stays
    EXPECT_EQ(host->Texts(), std::vector<std::string>{"Maximum < Minimum"});
    EXPECT_EQ(cut->Text1[1]->Value(), 39);
    EXPECT_EQ(cut->Text1[0]->Value(), 1e308);

    // Limits fixed in one unit system hold the same temperatures in the other.
    enter(cut->Text1[0], "40");
    enter(cut->Text1[1], "10");
    settings.SI_Units = false;
    Announce(Units_Changed{});
    EXPECT_NEAR(cut->Text1[0]->Value(), 104, 1e-9);
    EXPECT_NEAR(cut->Text1[1]->Value(), 50, 1e-9);
    settings.SI_Units = true;
    Announce(Units_Changed{});
    EXPECT_NEAR(cut->Text1[0]->Value(), 40, 1e-9);
    EXPECT_NEAR(cut->Text1[1]->Value(), 10, 1e-9);

    // Degrees are no megapascals: the stresses' axis follows their own values again.
    tabs->SSTab1->Set_Tab(5);
    ASSERT_EQ(results.Result_Quantity, 13);
    ASSERT_GE(results.Num_Linecut_Pieces, 1);
    EXPECT_EQ(cut->Check1->Value(), 0);
    double highest = -1e300;
    for (const List<Linecut_Piece>* pieces : {&results.Linecut_Pieces, &results.Linecut_Ft_Pieces})
        for (int i = 1; i <= pieces->Count(); ++i)
            for (std::size_t k : {1u, 2u}) highest = std::max(highest, double((*pieces)[i].Value[k]));
    EXPECT_NEAR(cut->Text1[0]->Value(), highest, 1e-3);
    // Held again, they stay for another stress.
    cut->Check1->Set_Value(1);
    enter(cut->Text1[0], "5");
    tabs->SSTab6->Set_Tab(1);
    ASSERT_EQ(results.Result_Quantity, 14);
    EXPECT_EQ(cut->Check1->Value(), 1);
    EXPECT_EQ(cut->Text1[0]->Value(), 5);
    tabs->SSTab1->Set_Tab(0);
}

TEST_F(Result_Tools, AnElementsReadGivesItsPlacesTheValuesOfTheWholeStepsRead) {
    ASSERT_TRUE(project.Mech_Included);
    std::vector<int> elements = {1, project.Num_Elements / 2, project.Num_Elements};
    // The first n components at the elements' corners: a read sets those of its channel only.
    auto blocks = [&](const List<Corner_Block>& list, int n) {
        std::vector<float> of;
        for (int e : elements)
            for (int k = 1; k <= 4; ++k)
                for (int c = 1; c <= n; ++c) of.push_back(list.Valid(e) ? list[e](c, k) : -1.0f);
        return of;
    };
    // The nodes, and the degrees of freedom, of the elements' corners.
    auto places = [&](bool dofs) {
        std::vector<float> of;
        for (int e : elements)
            for (int k = 1; k <= (dofs ? 8 : 4); ++k) {
                int i = dofs ? project.Elements[e].Dof_Nodes[k] : project.Elements[e].Corner[k];
                of.push_back(results.Nodal_Values.Valid(i) ? results.Nodal_Values[i] : -1.0f);
            }
        return of;
    };
    auto poison = [](auto& list) {
        for (int i = 1; i <= list.Count(); ++i) list[i] = {};
    };
    for (bool si : {true, false}) {
        settings.SI_Units = si;
        for (int channel : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16})
            for (int storage : {1, results.Num_Storages}) {
                int n = Channel_Of(channel)->Components;
                Read_Step_Results(project, channel, storage, 1);
                std::vector<float> values = blocks(results.Corner_Values, n), ft = blocks(results.Corner_Ft, 1);
                std::vector<float> nodes = places(channel == 9);
                poison(results.Corner_Values), poison(results.Corner_Ft), poison(results.Nodal_Values);
                Read_Element_Results(project, channel, storage, 1, elements);
                EXPECT_EQ(blocks(results.Corner_Ft, 1), ft) << channel << " " << storage;
                if (channel == 2 || channel == 3 || channel == 9)
                    EXPECT_EQ(places(channel == 9), nodes) << channel << " " << storage;
                else
                    EXPECT_EQ(blocks(results.Corner_Values, n), values) << channel << " " << storage;
            }
    }
    settings.SI_Units = true;
}

TEST_F(Result_Tools, EvolutionCurvesAreTheStoredStepsReadOneByOne) {
    Pick_Three_Points();
    ASSERT_TRUE(Read_Evolution(1, false, [] { return true; }));
    const History_Plot h = results.History;
    ASSERT_EQ(h.Curves, 3);
    ASSERT_EQ(h.Storages, results.Num_Storages);
    for (int s = 1; s <= results.Num_Storages; s += 7) {
        Read_Step_Results(project, 2, s, 1);
        for (int p = 1; p <= 3; ++p) {
            const History_Point& point = results.History_Points[p];
            EXPECT_NEAR(h.Value(1, p, s), Point_Value(point.X, point.Y), 1e-4) << "point " << p << " storage " << s;
        }
    }

    // The window: pick mode, then the evolution button draws one curve a point.
    Click(panel->Toolbar1, History1);
    ASSERT_TRUE(panel->Toolbar2->isVisible());
    QTest::mouseClick(panel->Toolbar2->Button_Widget(1), Qt::LeftButton);
    frmHis* plot = Loaded_Form<frmHis>();
    ASSERT_TRUE(plot && plot->isVisible());
    EXPECT_EQ(results.History.Curves, 3);
    EXPECT_EQ(plot->Combo1->List_Count(), 3);
    EXPECT_FALSE(plot->Command2->isEnabled());  // one result set: no criteria

    // A switch of units draws the open plot anew in the units shown.
    auto texts = [&] {
        std::vector<QString> all;
        for (const Graph_Text& t : plot->Plot_Layout().Texts) all.push_back(t.Text);
        for (const Graph_Text& t : plot->Plot_Layout().Y.Labels) all.push_back(t.Text);
        return all;
    };
    auto shows = [&](const QString& text) { return std::ranges::count(texts(), text) == 1; };
    double top = results.History.V_Max;
    EXPECT_TRUE(shows("Temperature [oC]"));
    settings.SI_Units = false;
    Announce(Units_Changed{});
    EXPECT_TRUE(shows("Temperature [oF]"));
    EXPECT_NEAR(results.History.V_Max, UnitConv(true, 3, top), 0.01);
    EXPECT_TRUE(shows(QString::fromStdString(Unpadded_Number(results.History.V_Max, 6, 2))));
    settings.SI_Units = true;
    Announce(Units_Changed{});
    EXPECT_TRUE(shows("Temperature [oC]"));

    // Ranges typed far beyond the format still label both ends of each axis.
    results.His_Scales[results.History.Quantity] = {false, 0, 1e308, 0, 1e-9};
    plot->Plot_Raster();
    EXPECT_TRUE(shows("1.00e-09"));
    ASSERT_EQ(plot->Plot_Layout().X.Labels.size(), 2u);
    EXPECT_EQ(plot->Plot_Layout().X.Labels[1].Text, "1.00e+308");
    results.His_Scales[results.History.Quantity].Automatic = true;
    plot->Plot_Raster();

    // "Record" writes what was drawn, whatever tab the result tabs show since.
    results.History_Supports.Add(1);
    tabs->SSTab1->Set_Tab(6);
    host->File_Choices.push_back({true, *folder / "run.txt", 2});
    QTest::mouseClick(plot->Toolbar1->Button_Widget(3), Qt::LeftButton);
    std::vector<std::string> lines = Read_Text_Lines(*folder / "run1.txt");
    EXPECT_EQ(lines.at(0), "Time [hours]  Temperature [oC]");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Point 1")), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Point ", 0) == 0; }),
              3);
    plot->Unload();
}

TEST_F(Result_Tools, PicksOfAnotherMeshAreForgotten) {
    Pick_Three_Points();
    Keep_Picks_Of_This_Mesh();
    EXPECT_EQ(results.History_Points.Count(), 3);
    project.Nodes[1].X += 10;  // a macro corner moved and meshed again
    Keep_Picks_Of_This_Mesh();
    EXPECT_EQ(results.History_Points.Count(), 0);
    EXPECT_EQ(results.Num_History_Points, 0);
    project.Nodes[1].X -= 10;
}

TEST_F(Result_Tools_Two_Sets, TheCriteriaFindWhenEachMixReachesALevel) {
    Pick_Three_Points();
    ASSERT_TRUE(Read_Evolution(1, false, [] { return true; }));
    const History_Plot& h = results.History;
    ASSERT_EQ(h.Sets, 2);
    // Each curve names its point beside its set, as the differences count the curves.
    EXPECT_EQ(Curve_Label(2, 3, h.Sets), "3 Old concrete");
    EXPECT_EQ(Curve_Label(1, 3, 1), "  3");
    // Between the young wall's peak and the old concrete's: only the hydrating mix reaches it.
    double level = 30;
    std::vector<Mix_Result> found = Times_At_Level(level);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name, "Young concrete");
    // Worked out from the curve: the value at that time is the level, and no storage before reached it.
    std::vector<Mix_Result> there = Values_At_Time(found[0].Value);
    ASSERT_EQ(there.size(), 2u);
    EXPECT_NEAR(there[0].Value, level, 1e-9);
    for (int s = 1; s <= h.Storages && results.Storage_Times[s] < found[0].Value; ++s) EXPECT_LT(h.Value(1, 1, s), level);

    // The window lists and draws it.
    results.Mix_Position = level;
    frmHis& plot = Load_Form<frmHis>();
    plot.Plot_Raster();
    EXPECT_TRUE(plot.Command2->isEnabled());
    QTest::mouseClick(plot.Command2, Qt::LeftButton);
    frmMix* mix = Loaded_Form<frmMix>();
    ASSERT_TRUE(mix);
    EXPECT_EQ(mix->flg3->Text_Matrix(0, 0).toStdString(), "Young concrete");
    EXPECT_EQ(mix->Label3->text(), "Time");
    // The position box shows its shortest text, accepted, on opening and after Enter.
    EXPECT_EQ(mix->Text1->text(), "30");
    EXPECT_FALSE(mix->Text1->Pending());
    Type(mix->Text1, "35,5");
    EXPECT_EQ(results.Mix_Position, 35.5);
    EXPECT_EQ(mix->Text1->text(), "35.5");
    EXPECT_FALSE(mix->Text1->Pending());
    QTest::mouseClick(plot.Toolbar1->Button_Widget(2), Qt::LeftButton);  // "Scale"
    ASSERT_TRUE(Loaded_Form<frmScales>());
    plot.Unload();
    // The plot's own dialogs go with it, rather than stay open on a plot that is gone.
    EXPECT_FALSE(Loaded_Form<frmMix>());
    EXPECT_FALSE(Loaded_Form<frmScales>());
    EXPECT_FALSE(Loaded_Form<frmHis>());
}

TEST(Result_Tool_Dialogs, TheCutAngleAndTheEvolutionRangesKeepTheirRules) {
    results.Cut_Option = 0;
    results.Cut_Angle = 45;
    {
        Dialog_Kit kit(Load_Form<frmcut>());
        kit.Enter("Text1", "30");
        EXPECT_EQ(kit.Text("Text1"), "  30.0");
        EXPECT_EQ(results.Cut_Option, 3);
        kit.Enter("Text1", "0");  // 0 keeps the angle there was
        EXPECT_DOUBLE_EQ(results.Cut_Angle, 30);
        for (const char* far : {"1e308", "-360.5"}) {
            kit.Enter("Text1", far);  // more than a turn is refused, with a word
            EXPECT_DOUBLE_EQ(results.Cut_Angle, 30);
            EXPECT_EQ(kit.Text("Text1"), "  30.0");
        }
        EXPECT_EQ(kit.host.Texts(), std::vector<std::string>(2, Cut_Angle_Message));
        kit.Enter("Text1", "-360");
        EXPECT_DOUBLE_EQ(results.Cut_Angle, -360);
        kit.Click("Command1");
        EXPECT_FALSE(kit.Open());
    }
    results.Result_Quantity = 1;
    results.His_Scales[1] = {true, 0, 168, 0, 50};
    Dialog_Kit kit(Load_Form<frmScales>());
    Load_Form<frmScales>().Set_His_Scales();
    QString kept = kit.Text("Text1_3"), behind_message;
    kit.host.On_Message = [&](const std::string&) { behind_message = kit.Text("Text1_3"); };
    kit.Enter("Text1_3", "0");  // a maximum equal to the minimum is refused
    kit.host.On_Message = nullptr;
    EXPECT_EQ(kit.host.Texts(), std::vector<std::string>{"minimum >= maximum"});
    EXPECT_EQ(behind_message, kept);  // not the refused value as if taken
    EXPECT_TRUE(results.His_Scales[1].Automatic);
    kit.Enter("Text1_3", "60");
    EXPECT_FALSE(results.His_Scales[1].Automatic);
    EXPECT_DOUBLE_EQ(results.His_Scales[1].V_Max, 60);
    // A range of tiny values shows its digits, not 0.000 to 0.000.
    results.His_Scales[1] = {true, 0, 168, 1e-5, 4e-4};
    Load_Form<frmScales>().Set_His_Scales();
    EXPECT_EQ(kit.Text("Text1_2"), QString::fromStdString(Significant_Text(1e-5)));
    EXPECT_EQ(kit.Text("Text1_3"), QString::fromStdString(Significant_Text(4e-4)));
    EXPECT_EQ(kit.Text("Text1_0"), "0.00");
    kit.Click("Command1");  // "Reset automatical scaling"
    EXPECT_TRUE(results.His_Scales[1].Automatic);
    EXPECT_FALSE(kit.Open());
}

TEST(Result_Tool_Dialogs, ACircuitWithoutRecordsDrawsItsFirstFrameAndStops) {
    One_Circuit circuit(2);
    results.Cool_Circuit = 1;
    frmCool& window = Load_Form<frmCool>();
    window.resize(440, 480);
    window.Show();
    // Dark pixels between the first frame and the circuit's label.
    auto ink_below_first_frame = [&] {
        window.Plot_Circuit_Data();
        QImage image = window.Picture1->Image().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = image.height() * 2 / 5; y < image.height() * 4 / 5; ++y)
            for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128;
        return count;
    };
    EXPECT_EQ(ink_below_first_frame(), 0);

    circuit.Add_Records(2, 10);
    EXPECT_GT(ink_below_first_frame(), 100);  // the flow and capacity graphs
    window.Unload();
}
