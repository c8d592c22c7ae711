#include "plot/result_plot.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/project.h"
#include "model/run_state.h"
#include "model/view_transform.h"
#include "plot/canvas.h"
#include "result_case.h"
#include "results/contour_bands.h"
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

/// The printed texts lie on the picture, apart, and each stands whole in it:
/// every pixel of its glyphs drawn alone holds its colour, nothing printed over them.
void Expect_Printed_Whole(Picture& picture, const std::vector<Shown_Label>& labels,
                          const std::function<Color(const Shown_Label&)>& colour_of) {
    QImage shown = picture.Image().convertToFormat(QImage::Format_RGB32);
    QRectF paper(0, 0, picture.width(), picture.height());
    Picture lone(nullptr, "lone");
    lone.Set_Scale_Units(picture.Units());
    lone.resize(picture.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Shown_Label& l = labels[i];
        EXPECT_TRUE(paper.contains(l.Place)) << l.Text.toStdString();
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(l.Place.intersects(labels[j].Place)) << l.Text.toStdString() << " over "
                                                              << labels[j].Text.toStdString();
        Color colour = colour_of(l);
        {
            Canvas c(lone);
            c.Clear();
            c.Text_In(l.Place, l.Text, colour);
        }
        QImage alone = lone.Image().convertToFormat(QImage::Format_RGB32);
        QRgb ink = qRgb(Red_Of(colour), Green_Of(colour), Blue_Of(colour));
        auto near = [](QRgb a, QRgb b, int by) {
            return std::abs(qRed(a) - qRed(b)) <= by && std::abs(qGreen(a) - qGreen(b)) <= by &&
                   std::abs(qBlue(a) - qBlue(b)) <= by;
        };
        int glyph = 0, whole = 0;  // the glyphs' inner pixels, smoothed edges aside
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (near(alone.pixel(x, y), ink, 60)) ++glyph, whole += near(shown.pixel(x, y), alone.pixel(x, y), 30);
        EXPECT_GT(glyph, 5) << l.Text.toStdString();
        EXPECT_EQ(whole, glyph) << l.Text.toStdString();
    }
}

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

TEST_F(Result_Plot, CrowdedReactionsPrintNoValueOverAnotherAndKeepTheLargest) {
    // The base held every few millimetres both ways, as a fine mesh is: far more
    // values than the base has room for.
    std::vector<Support_Record> saved_supports;
    for (int s = 1; s <= project.Mesh_Supports.Count(); ++s) saved_supports.push_back(project.Mesh_Supports[s]);
    int saved_count = project.Num_Mesh_Supports;
    List<float> saved_values = results.Nodal_Values;
    double saved_max = results.Scale_Max[21], saved_min = results.Scale_Min[21];

    double left = project.Nodes[1].X, right = left, base = project.Nodes[1].Y, top = base;
    for (int n = 1; n <= project.Num_Nodes; ++n)
        left = std::min(left, project.Nodes[n].X), right = std::max(right, project.Nodes[n].X),
        base = std::min(base, project.Nodes[n].Y), top = std::max(top, project.Nodes[n].Y);
    // Zoomed onto the section: it fills the picture.
    view.Zoom_Active = true;
    view.Zoom_X1 = left, view.Zoom_X2 = right, view.Zoom_Y1 = base, view.Zoom_Y2 = top;
    const int count = 300;
    project.Mesh_Supports.Reset(count);
    results.Nodal_Values.Reset(count);
    for (int s = 1; s <= count; ++s) {
        Support_Record& support = project.Mesh_Supports[s];
        support.X = left + (right - left) * ((s - 1) / 2) / (count / 2 - 1), support.Y = base;
        support.Angle = s % 2 ? 0 : 90;
        results.Nodal_Values[s] = static_cast<float>(100 * std::sin(0.37 * s) + 0.2 * s);
    }
    results.Nodal_Values[77] = 250, results.Nodal_Values[140] = -300;  // one of each direction
    project.Num_Mesh_Supports = count;
    results.Scale_Max[21] = 250, results.Scale_Min[21] = -300;
    results.Result_Quantity = 21;
    Picture& picture = *panel->Picture1;
    Plot_Result(picture, 21);

    const std::vector<Shown_Label>& labels = Labels_Shown();
    ASSERT_GE(labels.size(), 10u);
    EXPECT_EQ(labels[0].Text, "-300.000");
    EXPECT_EQ(labels[1].Text, "250.000");
    Expect_Printed_Whole(picture, labels,
                         [](const Shown_Label& l) { return l.Text.startsWith('-') ? Rgb(30, 80, 220) : Rgb(220, 40, 30); });
    QImage shown;
    double ratio = picture.Image().devicePixelRatio();
    // An arrow set off below the base stands whole in the picture, up to its tail.
    project.Num_Mesh_Supports = 1;
    project.Mesh_Supports[1].Angle = 90, project.Mesh_Supports[1].X = (left + right) / 2;
    // Zoomed onto a part taller than the picture: the base lies on the picture's lower edge.
    view.Zoom_X1 = (left + right) / 2 - (top - base) / 4, view.Zoom_X2 = (left + right) / 2 + (top - base) / 4;
    results.Nodal_Values[1] = 250;
    Plot_Result(picture, 21);
    shown = picture.Image().convertToFormat(QImage::Format_RGB32);
    QPointF at(Picture_X(project.Mesh_Supports[1].X), Picture_Y(base));
    for (double along : {8.0, 20.0, 30.0}) {
        int x = static_cast<int>(at.x() * ratio), y = static_cast<int>((at.y() + along) * ratio);
        bool inked = false;  // the shaft is two pixels wide, somewhere across a pixel
        for (int dx = -1; dx <= 1; ++dx) inked = inked || shown.pixel(x + dx, y) == qRgb(220, 40, 30);
        EXPECT_TRUE(inked) << along;
    }

    project.Mesh_Supports.Reset(static_cast<int>(saved_supports.size()));
    for (std::size_t s = 0; s < saved_supports.size(); ++s)
        project.Mesh_Supports[static_cast<int>(s) + 1] = saved_supports[s];
    project.Num_Mesh_Supports = saved_count;
    results.Nodal_Values = saved_values;
    results.Scale_Max[21] = saved_max, results.Scale_Min[21] = saved_min;
    view.Zoom_Active = false;
}

TEST_F(Result_Plot, EvolutionPointsPickedCloseTogetherKeepTheirNumbersApart) {
    // A dozen points picked within a few millimetres of each other in the wall.
    double x, y;
    Element_Centre(project.Num_Elements, x, y);
    results.History_Points.Reset(12);
    for (int p = 1; p <= 12; ++p) results.History_Points[p] = {project.Num_Elements, 0.5, 0.5, x + 2 * (p % 4), y + 2 * (p / 4)};
    results.Result_Quantity = 1;
    Picture& picture = *panel->Picture1;
    Plot_Result(picture, 1, {false, false, true});
    const std::vector<Shown_Label>& labels = Labels_Shown();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const Shown_Label& l) { return l.Text == "1"; }));
    EXPECT_GE(labels.size(), 11u + 2);  // the legend's limits and more than one number
    Expect_Printed_Whole(picture, labels, [](const Shown_Label&) { return Rgb(0, 0, 0); });
}

TEST_F(Result_Plot, AShortPictureKeepsTheEndLimitsOfItsLegendAndPrintsNoneOverAnother) {
    Picture& picture = *panel->Picture1;
    results.Result_Quantity = 1;
    for (int height : {600, 200}) {
        picture.resize(picture.width(), height);
        Plot_Result(picture, 1);
        Legend_Texts numbers = Legend_Numbers(results.Scale_Min[1], results.Scale_Max[1], 0, 0);
        const std::vector<Shown_Label>& labels = Labels_Shown();
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[0].Text.toStdString(), numbers.Limits[10]);
        EXPECT_EQ(labels[1].Text.toStdString(), numbers.Limits[0]);
        if (height == 600) {
            EXPECT_EQ(labels.size(), 11u);  // room for every limit
        }
        Expect_Printed_Whole(picture, labels, [](const Shown_Label&) { return Rgb(0, 0, 0); });
    }
}

TEST_F(Result_Plot, TheDeformedMeshLiftedByItsScaleLengthStaysInThePicture) {
    double left = project.Nodes[1].X, right = left, base = project.Nodes[1].Y, top = base;
    for (int n = 1; n <= project.Num_Nodes; ++n)
        left = std::min(left, project.Nodes[n].X), right = std::max(right, project.Nodes[n].X),
        base = std::min(base, project.Nodes[n].Y), top = std::max(top, project.Nodes[n].Y);
    double wall_left = right, wall_right = left;
    for (int n = 1; n <= project.Num_Nodes; ++n)
        if (project.Nodes[n].Y == top)
            wall_left = std::min(wall_left, project.Nodes[n].X), wall_right = std::max(wall_right, project.Nodes[n].X);
    view.Zoom_Active = true;  // onto the wall, taller than the picture: its top at the picture's upper edge
    view.Zoom_X1 = wall_left, view.Zoom_X2 = wall_right, view.Zoom_Y1 = base, view.Zoom_Y2 = top;
    List<float> saved = results.Nodal_Values;
    double saved_scale = results.Scale_Max[20];
    results.Scale_Max[20] = 2;
    results.Nodal_Values.Reset(2 * project.Num_Nodes);
    for (int n = 1; n <= project.Num_Nodes; ++n) results.Nodal_Values[2 * n] = 2;  // every node up by the scale length
    results.Result_Quantity = 20;
    Picture& picture = *panel->Picture1;
    Plot_Result(picture, 20);
    QImage shown = picture.Image().convertToFormat(QImage::Format_RGB32);
    double ratio = shown.devicePixelRatio();
    // The wall's top, lifted 33.333 picture units, in the deformed mesh's colour.
    int px = static_cast<int>(Picture_X((wall_left + wall_right) / 2 + 1) * ratio), py = static_cast<int>((Picture_Y(top) - 33.333) * ratio);
    auto deformed_ink = [](QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 120; };  // smoothed
    bool inked = false;  // the line is one pixel wide, somewhere across a row
    for (int dy = -1; dy <= 1; ++dy) inked = inked || deformed_ink(shown.pixel(px, py + dy));
    EXPECT_TRUE(inked);
    results.Nodal_Values = saved;
    results.Scale_Max[20] = saved_scale;
    view.Zoom_Active = false;
}

TEST_F(Result_Plot, ACutDraggedPastTheSectionLeavesTitleAndLegendAsTheyWere) {
    Picture& picture = *panel->Picture1;
    results.Result_Quantity = 1;
    Plot_Result(picture, 1);
    QImage plain = picture.Image().convertToFormat(QImage::Format_RGB32);
    double w = picture.width(), h = picture.height();
    results.Cut_X = {0, 0.1 * w, w - 5}, results.Cut_Y = {0, 0.6 * h, 5};
    Plot_Result(picture, 1, {false, true, false});
    QImage cut = picture.Image().convertToFormat(QImage::Format_RGB32);
    double ratio = cut.devicePixelRatio();
    int legend = static_cast<int>((w - 140) * ratio), title = static_cast<int>(20 * ratio);  // where their texts begin
    int changed_outside = 0, changed_inside = 0;
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x)
            if (cut.pixel(x, y) != plain.pixel(x, y)) ++(x >= legend || y < title ? changed_outside : changed_inside);
    EXPECT_EQ(changed_outside, 0);
    EXPECT_GT(changed_inside, 50);  // the dotted line across the section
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
