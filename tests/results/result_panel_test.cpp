#include <QLabel>

#include "compute/point_values.h"
#include "compute/step_results.h"
#include "model/project.h"
#include "model/view_transform.h"
#include "result_case.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmStep.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_panels.h"
#include "results/forms/result_place.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace {

enum {
    StorePic = 1,
    Zoomin,
    Zoomout,
    Backward,
    Forward,
    Movie,
    Specific,
    Minimum,
    Maximum,
    History1,
    History2,
    Linecut,
    Select,
    Reset
};

int First_Element_Of(const std::string& material) {
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (project.Elements[e].Material == material) return e;
    return 0;
}

using Result_Panel = Result_Case;

}  // namespace

TEST_F(Result_Panel, OpeningShowsTheTemperatureOfTheFirstStorage) {
    EXPECT_EQ(panel->windowTitle(), "Result Panel");
    EXPECT_TRUE(panel->isVisible() && tabs->isVisible());
    EXPECT_EQ(results.Result_Quantity, 1);
    EXPECT_EQ(results.Actual_Storage, 1);
    EXPECT_EQ(tabs->SSTab1->Tab(), 0);
    EXPECT_EQ(tabs->SSTab2->Tab(), 0);
    EXPECT_EQ(tabs->Label1.at(0)->text(), "Maximum:  48.90 oC");
    EXPECT_EQ(tabs->Text1.at(0)->text(), "48.90");
    EXPECT_FALSE(panel->Toolbar2->isVisible());

    // The young wall at 20 °C and the old slab at 10 °C, each in its band.
    for (auto [material, temperature] : {std::pair{"Young concrete", 20.0}, std::pair{"Old concrete", 10.0}}) {
        double x, y;
        Element_Centre(First_Element_Of(material), x, y);
        EXPECT_EQ(Colour_At(x, y), Band_Colour(temperature, 1)) << material;
    }
}

TEST_F(Result_Panel, ForwardAndBackwardStepThroughEveryStorage) {
    QImage first = panel->Picture1->Image().copy();
    for (int s = 2; s <= results.Num_Storages; ++s) {
        Click(panel->Toolbar1, Forward);
        EXPECT_EQ(results.Actual_Storage, s);
        EXPECT_FALSE(panel->Toolbar1->Pressed(Forward));
    }
    EXPECT_NE(panel->Picture1->Image(), first);
    Click(panel->Toolbar1, Forward);  // at the last storage nothing changes
    EXPECT_EQ(results.Actual_Storage, results.Num_Storages);
    for (int s = results.Num_Storages - 1; s >= 1; --s) {
        Click(panel->Toolbar1, Backward);
        EXPECT_EQ(results.Actual_Storage, s);
    }
    Click(panel->Toolbar1, Backward);
    EXPECT_EQ(results.Actual_Storage, 1);
    EXPECT_FALSE(panel->Toolbar1->Pressed(Backward));
    EXPECT_EQ(panel->Picture1->Image(), first);
}

TEST_F(Result_Panel, MinimumAndMaximumJumpToTheStorageOfTheExtreme) {
    Click(panel->Toolbar1, Maximum);
    EXPECT_EQ(results.Actual_Storage, results.Extreme_Max_Storage[1]);
    EXPECT_GT(results.Actual_Storage, 1);
    // A maximum between two storages belongs to the storage before it.
    EXPECT_LE(results.Shown_Max, results.Extreme_Max[1] + 1e-4);
    EXPECT_TRUE(panel->Toolbar1->Pressed(Maximum));

    Click(panel->Toolbar1, Minimum);
    EXPECT_EQ(results.Actual_Storage, results.Extreme_Min_Storage[1]);
    EXPECT_GE(results.Shown_Min, results.Extreme_Min[1] - 1e-4);
    EXPECT_TRUE(panel->Toolbar1->Pressed(Minimum));
    EXPECT_FALSE(panel->Toolbar1->Pressed(Maximum));

    // A storage the header does not hold changes nothing.
    results.Extreme_Max_Storage[1] = 0;
    Click(panel->Toolbar1, Maximum);
    EXPECT_EQ(results.Actual_Storage, results.Extreme_Min_Storage[1]);
}

TEST_F(Result_Panel, TheMoviePlaysEveryStorageAndAnotherCommandStopsIt) {
    std::vector<int> shown;
    host->On_Events = [&] { shown.push_back(results.Actual_Storage); };
    Click(panel->Toolbar1, Movie);
    ASSERT_EQ(static_cast<int>(shown.size()), results.Num_Storages);
    for (int s = 1; s <= results.Num_Storages; ++s) EXPECT_EQ(shown[static_cast<std::size_t>(s - 1)], s);
    EXPECT_FALSE(panel->Toolbar1->Pressed(Movie));

    // "Forward" in the middle of a movie shows the next storage once; the movie stays there.
    shown.clear();
    host->On_Events = [&] {
        shown.push_back(results.Actual_Storage);
        if (shown.size() == 3) Click(panel->Toolbar1, Forward);
    };
    Click(panel->Toolbar1, Movie);
    EXPECT_EQ(results.Actual_Storage, 4);
    EXPECT_EQ(shown.back(), 4);

    // Results read again end the movie at once.
    shown.clear();
    host->On_Events = [&] {
        shown.push_back(results.Actual_Storage);
        if (shown.size() == 2) Results_Loaded();
    };
    Click(panel->Toolbar1, Movie);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(panel->Toolbar1->Pressed(Movie));

    // So does hiding the panel.
    shown.clear();
    host->On_Events = [&] {
        shown.push_back(results.Actual_Storage);
        if (shown.size() == 2) panel->hide();
    };
    Click(panel->Toolbar1, Movie);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(panel->Toolbar1->Pressed(Movie));
    host->On_Events = nullptr;
}

TEST_F(Result_Panel, AfterTheEvolutionPlotTheShownStorageIsReadBackAndDrawn) {
    for (int s = 2; s <= 5; ++s) Click(panel->Toolbar1, Forward);
    QImage fifth = panel->Picture1->Image().copy();
    float wall = results.Nodal_Values[1];
    // The evolution plot reads every storage; the last one stays in the shared arrays.
    Read_Step_Results(project, 2, results.Num_Storages, results.Actual_Variant);
    ASSERT_NE(results.Nodal_Values[1], wall);
    panel->Plot_Actual_State();
    EXPECT_EQ(results.Actual_Storage, 5);
    EXPECT_EQ(results.Nodal_Values[1], wall);
    EXPECT_EQ(panel->Picture1->Image(), fifth);
}
