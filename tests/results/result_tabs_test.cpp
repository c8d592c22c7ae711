#include <filesystem>

#include "base/number_text.h"
#include "model/project.h"
#include "result_case.h"
#include "results/forms/frmCool.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_panels.h"
#include "compute/result_files.h"
#include "compute/result_quantities.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace {

using Result_Tabs = Result_Case;

struct Tab_Case {
    int Main_Tab;
    int Sub_Tab;  // -1: the page stands on its main tab
    int Code;
    const char* Unit;  // S.I., as the lines end
    int Max_Line;      // Label1 index
};

// Every quantity of the case, mechanical ones included.
constexpr Tab_Case Tab_Cases[] = {
    {0, 0, 1, " oC", 0},      {0, 1, 4, " [-]", 3},     {0, 2, 5, " kg/m3", 4},   {1, 0, 2, " hours", 1},
    {1, 1, 3, " oChours", 2}, {3, 0, 9, " MPa", 5},     {3, 1, 10, " MPa", 6},    {4, 0, 11, " mm", 7},
    {4, 1, 12, " mm", 8},     {5, 0, 13, " [MPa]", 9},  {5, 1, 14, " [MPa]", 10}, {5, 2, 15, " [MPa]", 11},
    {5, 4, 16, " [MPa]", 13}, {5, 5, 17, " [MPa]", 14}, {5, 6, 18, " [MPa]", 15}, {5, 7, 19, "", 16},
    {6, -1, 21, " [kN]", 18}, {7, -1, 22, " [mm]", 19}, {10, -1, 40, "", 26},
};

Tabs* Sub_Tabs(frmresB& tabs, int main_tab) {
    switch (main_tab) {
        case 0: return tabs.SSTab2;
        case 1: return tabs.SSTab3;
        case 3: return tabs.SSTab4;
        case 4: return tabs.SSTab5;
        case 5: return tabs.SSTab6;
        default: return nullptr;
    }
}

}  // namespace

TEST_F(Result_Tabs, EveryTabShowsItsQuantityWithItsUnitExtremesAndScales) {
    results.Actual_Storage = 10;
    for (const Tab_Case& t : Tab_Cases) {
        QImage before = panel->Picture1->Image().copy();
        if (tabs->SSTab1->Tab() == t.Main_Tab) tabs->SSTab1_Click(t.Main_Tab);  // as the "Results" command does
        tabs->SSTab1->Set_Tab(t.Main_Tab);
        if (t.Sub_Tab > 0) Sub_Tabs(*tabs, t.Main_Tab)->Set_Tab(t.Sub_Tab);
        SCOPED_TRACE("quantity " + std::to_string(t.Code));
        EXPECT_EQ(results.Result_Quantity, t.Code);
        EXPECT_EQ(results.Actual_Storage, 10);
        const Result_Quantity_Row& row = *Quantity_Row(t.Code);
        auto shown = [&](double v) { return Format_Number(v, row.Shown.Width, row.Shown.Decimals); };
        EXPECT_EQ(tabs->Label1.at(t.Max_Line)->text().toStdString(),
                  "Maximum: " + shown(results.Extreme_Max[row.Slot]) + t.Unit);
        EXPECT_EQ(tabs->Text1.at(t.Max_Line)->text().toStdString(),
                  Number_Text(results.Scale_Max[row.Slot], row.Shown.Decimals));
        EXPECT_NE(panel->Picture1->Image(), before);  // drawn in the panel at once
    }
    // Choosing a category again starts at its first page.
    tabs->SSTab1->Set_Tab(0);
    tabs->SSTab2->Set_Tab(1);
    tabs->SSTab1->Set_Tab(5);
    tabs->SSTab1->Set_Tab(0);
    EXPECT_EQ(tabs->SSTab2->Tab(), 0);
    EXPECT_EQ(results.Result_Quantity, 1);
}

TEST_F(Result_Tabs, TheTabsFollowWhatTheRunComputed) {
    EXPECT_FALSE(tabs->SSTab6->Tab_Visible(3));  // "Principals" holds no quantity
    EXPECT_FALSE(tabs->SSTab1->Tab_Visible(2));  // no cooling circuits
    for (int t : {4, 5, 6, 7}) EXPECT_TRUE(tabs->SSTab1->Tab_Visible(t)) << t;
    EXPECT_FALSE(tabs->SSTab1->Tab_Visible(8));  // neither interfaces
    EXPECT_FALSE(tabs->SSTab1->Tab_Visible(9));  // nor bars in the mesh
    EXPECT_EQ(tabs->SSTab6->Caption(2), " Szz");
}

TEST_F(Result_Tabs, ASetWithoutMechanicsShowsNoStressesThoughTheBoxIsTickedSince) {
    // The set as a run without mechanics leaves it: no displacements, stresses, reactions or cracks.
    std::vector<std::filesystem::path> moved;
    for (int channel : {9, 10, 11, 13}) {
        std::filesystem::path file = Channel_Path(1, channel);
        std::filesystem::rename(file, file.string() + ".aside");
        moved.push_back(file);
    }
    Results_Outcome outcome = Show_Result_Panels();
    for (const auto& file : moved) std::filesystem::rename(file.string() + ".aside", file);
    ASSERT_EQ(outcome, Results_Outcome::Shown);
    ASSERT_TRUE(project.Mech_Included);
    for (int t : {4, 5, 6, 7}) EXPECT_FALSE(tabs->SSTab1->Tab_Visible(t)) << t;
    EXPECT_TRUE(tabs->SSTab1->Tab_Visible(0));
}

TEST_F(Result_Tabs, ImperialUnitsShowInTheLinesTheBoxesAndTheReadOut) {
    double maximum = results.Extreme_Max[1];
    settings.SI_Units = false;
    Reread_Result_Header();
    EXPECT_NEAR(results.Extreme_Max[1], maximum * 1.8 + 32, 1e-9);
    EXPECT_EQ(tabs->Label1.at(0)->text().toStdString(), "Maximum: " + Format_Number(maximum * 1.8 + 32, 6, 2) + " oF");
    tabs->SSTab1->Set_Tab(4);
    EXPECT_TRUE(tabs->Label1.at(7)->text().endsWith(" in"));
    tabs->SSTab1->Set_Tab(5);
    EXPECT_TRUE(tabs->Label1.at(9)->text().endsWith(" [ksi]"));
    tabs->SSTab1->Set_Tab(6);
    EXPECT_TRUE(tabs->Label2.at(17)->text().endsWith(" [kip]"));
    // Back in S.I., the page chosen stays: Szz, not the stresses' first page.
    tabs->SSTab1->Set_Tab(5);
    tabs->SSTab6->Set_Tab(2);
    ASSERT_EQ(results.Result_Quantity, 15);
    settings.SI_Units = true;
    Reread_Result_Header();
    EXPECT_EQ(tabs->SSTab6->Tab(), 2);
    EXPECT_EQ(results.Result_Quantity, 15);
    EXPECT_TRUE(tabs->Label1.at(11)->text().endsWith(" [MPa]"));
}

TEST_F(Result_Tabs, TypedScaleLimitsAreCheckedStoredAndRedrawnAtOnce) {
    results.Actual_Storage = 7;
    tabs->SSTab1_Click(0);
    QImage before = panel->Picture1->Image().copy();
    NumberBox* maximum = tabs->Text1.at(0);
    NumberBox* minimum = tabs->Text2.at(0);

    Type(maximum, "30");
    EXPECT_EQ(results.Scale_Max[1], 30);
    EXPECT_EQ(maximum->text(), "30.00");
    EXPECT_NE(panel->Picture1->Image(), before);
    Type(minimum, "12,5");  // either decimal sign
    EXPECT_EQ(results.Scale_Min[1], 12.5);
    EXPECT_TRUE(host->Messages.empty());

    // A bound that crosses the other is refused, and the box shows the stored value again,
    // already while the message stands, not the refused one as if taken.
    std::vector<QString> behind_message;
    NumberBox* typed = nullptr;
    host->On_Message = [&](const std::string&) { behind_message.push_back(typed->text()); };
    Type(typed = maximum, "12.5");
    Type(typed = minimum, "31");
    EXPECT_EQ(behind_message, (std::vector<QString>{"30.00", "12.50"}));
    EXPECT_EQ(host->Texts(), (std::vector<std::string>{"Max =< Min", "Min >= Max"}));
    EXPECT_EQ(host->Messages[0].Icon, Msg_Icon::Critical);
    EXPECT_EQ(results.Scale_Max[1], 30);
    EXPECT_EQ(results.Scale_Min[1], 12.5);
    EXPECT_EQ(maximum->text(), "30.00");
    EXPECT_EQ(minimum->text(), "12.50");
    host->Clear();

    // The deformed mesh: a scale not above 0 is refused, one of 1e-5 or less becomes 10.
    tabs->SSTab1->Set_Tab(4);
    tabs->SSTab5->Set_Tab(2);
    NumberBox* deformation = tabs->Text1.at(17);
    QString kept = deformation->text();
    Type(typed = deformation, "0");
    EXPECT_EQ(host->Texts(), std::vector<std::string>{"Scale value =< 0"});
    EXPECT_EQ(behind_message.back(), kept);
    host->On_Message = nullptr;
    Type(deformation, "0.000001");
    EXPECT_EQ(results.Scale_Max[20], 10);
    EXPECT_EQ(deformation->text(), "10.000");

    // The ft factor takes any number.
    tabs->SSTab1->Set_Tab(3);
    Type(tabs->Text3, "0.75");
    EXPECT_EQ(results.Ft_Factor, 0.75);
    EXPECT_EQ(tabs->Text3->text(), "0.750");
    // The line-cut window's box shows it too, the window made but not shown.
    frmLineCut* cut = Loaded_Form<frmLineCut>();
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->isVisible());
    EXPECT_EQ(cut->Text2->text(), "0.750");
    EXPECT_FALSE(cut->Text2->Pending());

    // Reading the header again brings back the run's scales.
    Show_Result_Panels();
    EXPECT_EQ(results.Scale_Max[1], results.Extreme_Max[1]);
}

TEST_F(Result_Tabs, TheDeformedMeshShowsTheUndeformedOneWhenTicked) {
    results.Actual_Storage = 10;
    tabs->SSTab1->Set_Tab(4);
    tabs->SSTab5->Set_Tab(2);
    EXPECT_EQ(results.Result_Quantity, 20);
    // Grey lines in the section, left of the legend and below the title.
    auto grey_pixels = [&] {
        const QImage& image = panel->Picture1->Image();
        int count = 0;
        for (int y = 30; y < image.height(); ++y)
            for (int x = 0; x < image.width() - 170; ++x) {
                QRgb p = image.pixel(x, y);
                count += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 100 && qRed(p) < 240;
            }
        return count;
    };
    EXPECT_EQ(grey_pixels(), 0);
    tabs->Check1->Set_Value(1);
    EXPECT_GT(grey_pixels(), 100);
    tabs->Check1->Set_Value(0);
    EXPECT_EQ(grey_pixels(), 0);
}

TEST_F(Result_Tabs, TheChosenCircuitClickedAgainBringsBackItsClosedDataWindow) {
    One_Circuit circuit(1);
    circuit.Add_Records(2, 1);
    tabs->SSTab1->Set_Tab_Visible(2, true);
    tabs->SSTab1->Set_Tab(2);
    frmCool* data = Loaded_Form<frmCool>();
    ASSERT_TRUE(data && data->isVisible());
    data->close();
    ASSERT_FALSE(data->isVisible());

    // The only circuit is already chosen: a click changes no choice, yet opens its data.
    QListWidget* list = tabs->List1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    data = Loaded_Form<frmCool>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isVisible());
    EXPECT_EQ(results.Cool_Circuit, 1);

    Unload_Form<frmCool>();
    tabs->SSTab1->Set_Tab(0);
}
