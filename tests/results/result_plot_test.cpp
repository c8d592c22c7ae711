#include "plot/result_plot.h"

#include "model/project.h"
#include "model/run_state.h"
#include "result_case.h"
#include "results/forms/frmResA.h"
#include "ui/picture.h"

namespace {

using Result_Plot = Result_Case;

/// Pixels of a colour in the section, left of the legend.
int Pixels_Of(Picture& picture, QRgb colour) {
    const QImage& image = picture.Image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() - 170; ++x) count += image.pixel(x, y) == colour;
    return count;
}

const QRgb Positive = qRgb(220, 40, 30), Negative = qRgb(30, 80, 220);

}  // namespace

TEST_F(Result_Plot, DiagramsAlongInterfacesAndBarsShowBothSigns) {
    // An interface across the slab and a bar through the wall, as a run would leave them.
    project.Num_Interfaces = 1;
    Interface_Record& f = project.Interfaces[1];
    f.Node_1 = f.Node_2 = 1;
    for (int n = 1; n <= project.Num_Nodes; ++n) {
        if (project.Nodes[n].X < project.Nodes[f.Node_1].X) f.Node_1 = n;
        if (project.Nodes[n].X > project.Nodes[f.Node_2].X) f.Node_2 = n;
    }
    run.Interface_States.Reset(1);
    run.Interface_States[1].Normal_Stress = {0, 2.0, -1.0};
    run.Interface_States[1].Shear_Stress = {0, 0.5, 0.5};
    results.Scale_Max[23] = 2, results.Scale_Min[23] = -1;
    results.Scale_Max[24] = 0.5, results.Scale_Min[24] = 0;
    results.Result_Quantity = 30;
    Plot_Interface_Stresses(*panel->Picture1);
    EXPECT_GT(Pixels_Of(*panel->Picture1, Positive), 20);
    EXPECT_GT(Pixels_Of(*panel->Picture1, Negative), 20);
    results.Result_Quantity = 31;
    Plot_Interface_Stresses(*panel->Picture1);
    EXPECT_GT(Pixels_Of(*panel->Picture1, Positive), 20);
    EXPECT_EQ(Pixels_Of(*panel->Picture1, Negative), 0);

    project.Num_Rebars = 1;
    project.Rebars.Reset(1);
    Rebar_Record& bar = project.Rebars[1];
    bar.X = {0, -100, -100}, bar.Y = {0, 500, 2500};
    bar.Present_From = 0, bar.Present_Until = 1000;
    run.Rebar_States.Reset(1);
    run.Rebar_States[1].Segment[1].Slip = -0.2, run.Rebar_States[1].Segment[2].Slip = -0.1;
    results.Scale_Max[27] = 0, results.Scale_Min[27] = -0.2;
    results.Result_Quantity = 34;
    Plot_Rebar_Results(*panel->Picture1);
    EXPECT_EQ(Pixels_Of(*panel->Picture1, Positive), 0);
    EXPECT_GT(Pixels_Of(*panel->Picture1, Negative), 100);

    project.Num_Interfaces = project.Num_Rebars = 0;
}

TEST_F(Result_Plot, AQuantityOutsideTheTableDrawsNothing) {
    QImage shown = panel->Picture1->Image().copy();
    for (int code : {0, 6, 23, 35}) Plot_Result(*panel->Picture1, code);
    EXPECT_EQ(panel->Picture1->Image(), shown);
}

TEST(Result_Plot_Texts, AScaleBarReadsItsLengthWhateverItsSize) {
    // A deformed-mesh scale of 12 m or one typed as 1e308 once read "*".
    for (auto [length, text] : {std::pair{0.646, "0.646"}, {12000.0, "12000.000"}, {1e308, "1.00e+308"},
                                {0.001, "1.00e-03"}, {0.0, "0.000"}})
        EXPECT_EQ(Scale_Bar_Text(length), text) << length;
}
