#include <QTimer>
#include <QLabel>

#include "model/editor_state.h"
#include "model/project.h"
#include "model/view_transform.h"
#include "plot/result_plot.h"
#include "result_case.h"
#include "results/forms/frmHis.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmcut.h"
#include "results/forms/frmStep.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_panels.h"
#include "results/result_picking.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace {

enum { StorePic = 1, Zoomin, Zoomout, Specific = 7, History1 = 10, Linecut = 12, Reset = 14 };

class Result_Mouse : public Result_Case {
protected:
    /// The picture point of a world point [mm].
    QPoint At(double x, double y) {
        Fit_Result_View(*panel->Picture1);
        return {static_cast<int>(std::lround(Picture_X(x))), static_cast<int>(std::lround(Picture_Y(y)))};
    }
    QPoint Element_Point(int element) {
        double x, y;
        Element_Centre(element, x, y);
        return At(x, y);
    }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(panel->Picture1, button, {}, p); }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(panel->Picture1, button, {}, p);
    }
    void Drag(QPoint from, QPoint to) {
        Press(from);
        QMouseEvent move(QEvent::MouseMove, to, panel->Picture1->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel->Picture1, &move);
        Release(to);
    }
    int Young_Element() {
        for (int e = 1; e <= project.Num_Elements; ++e)
            if (project.Elements[e].Material == "Young concrete") return e;
        return 0;
    }
};

}  // namespace

TEST_F(Result_Mouse, TheReadOutSpotStandsOutOnEveryBandColour) {
    QImage spot = panel->Spot->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int b = 1; b <= settings.Band_Colors.Count(); ++b) {
        QColor band = To_QColor(settings.Band_Colors[b]);
        // Pixels of the spot, laid over the band, that differ from it as black from red or more.
        int standing_out = 0;
        for (int y = 0; y < spot.height(); ++y)
            for (int x = 0; x < spot.width(); ++x) {
                QColor c = spot.pixelColor(x, y);
                if (c.alpha() < 250) continue;
                int difference = std::abs(c.red() - band.red()) + std::abs(c.green() - band.green()) +
                                 std::abs(c.blue() - band.blue());
                if (difference > 300) ++standing_out;
            }
        EXPECT_GT(standing_out, spot.width()) << "band " << b;
    }
}

TEST_F(Result_Mouse, TheReadOutShowsTheValueOfTheStoredStepUnderTheMouse) {
    int wall = Young_Element();
    Press(Element_Point(wall));
    EXPECT_TRUE(panel->lblScal->isVisible() && panel->Spot->isVisible());
    EXPECT_EQ(panel->lblScal->text().trimmed(), "20.00 oC");  // the wall is cast at 20 °C
    EXPECT_DOUBLE_EQ(editor.Mouse_X, Snap_Coordinate(editor.Snap_X, view.Snap_Size));
    Release(Element_Point(wall));

    // A later storage reads out its own temperature: the wall has warmed.
    results.Actual_Storage = 7;
    tabs->SSTab1_Click(0);
    Press(Element_Point(wall));
    double value = panel->lblScal->text().split(' ', Qt::SkipEmptyParts)[0].toDouble();
    EXPECT_GT(value, 20);
    EXPECT_LE(value, results.Shown_Max);
    Release(Element_Point(wall));

    Press(At(-1600, 3100));  // beside the section
    EXPECT_FALSE(panel->lblScal->isVisible());
    Release(At(-1600, 3100));

    // On the reactions tab the label gives the nearest support's reaction.
    tabs->SSTab1->Set_Tab(6);
    const Support_Record& support = project.Mesh_Supports[1];
    Press(At(support.X, support.Y + 10));
    EXPECT_TRUE(panel->lblScal->text().endsWith(" [kN]"));
    Release(At(support.X, support.Y + 10));

    // In imperial units the read-out shows °F, ksi and kip.
    settings.SI_Units = false;
    Reread_Result_Header();
    results.Actual_Storage = 1;
    tabs->SSTab1->Set_Tab(0);
    Press(Element_Point(wall));
    EXPECT_EQ(panel->lblScal->text().trimmed(), "68.00 oF");
    Release(Element_Point(wall));
    tabs->SSTab1->Set_Tab(5);
    Press(Element_Point(wall));
    EXPECT_TRUE(panel->lblScal->text().endsWith("] ksi")) << panel->lblScal->text().toStdString();
    Release(Element_Point(wall));
    tabs->SSTab1->Set_Tab(6);
    Press(At(support.X, support.Y + 10));
    EXPECT_TRUE(panel->lblScal->text().endsWith(" [kip]"));
    settings.SI_Units = true;
}

TEST_F(Result_Mouse, ACutThatCrossesNoElementShowsNoLengthAndNoRange) {
    QTimer::singleShot(0, [] {
        if (frmcut* direction = Loaded_Form<frmcut>()) direction->Command1->click();
    });
    Click(panel->Toolbar1, Linecut);
    Drag(At(-1600, 3100), At(-1100, 3100));  // beside the section
    ASSERT_TRUE(results.Line_Cut_Shown);
    ASSERT_EQ(results.Num_Linecut_Pieces, 0);
    ASSERT_GT(results.Linecut_Length, 400);
    frmLineCut* cut = Loaded_Form<frmLineCut>();
    ASSERT_TRUE(cut && cut->isVisible());
    auto texts = [](const Graph_Scale& scale) {
        std::vector<std::string> all;
        for (const Graph_Text& t : scale.Labels) all.push_back(t.Text.toStdString());
        return all;
    };
    const Graph_Layout& graph = cut->Plot_Layout();
    EXPECT_EQ(texts(graph.X), (std::vector<std::string>{"0", "0.000"}));
    EXPECT_EQ(texts(graph.Y), (std::vector<std::string>{"0.00", "0.00"}));
    // No curve: nothing red inside the frame.
    QImage image = cut->Picture1->Image().convertToFormat(QImage::Format_RGB32);
    double ratio = image.devicePixelRatio();
    QRect frame = graph.Frame.adjusted(1, 1, -1, -1).toRect();
    int red = 0;
    for (int py = frame.top(); py <= frame.bottom(); ++py)
        for (int px = frame.left(); px <= frame.right(); ++px) {
            QRgb c = image.pixel(static_cast<int>(px * ratio), static_cast<int>(py * ratio));
            if (qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100) ++red;
        }
    EXPECT_EQ(red, 0);
}

TEST_F(Result_Mouse, WithTheEvolutionPlotOpenTheReadOutGivesTheShownStorage) {
    results.Actual_Storage = 5;
    tabs->SSTab1_Click(0);
    QPoint wall = Element_Point(Young_Element());
    auto read_out = [&] {
        Press(wall);
        QString text = panel->lblScal->text().trimmed();
        Release(wall);
        return text;
    };
    QString fifth = read_out();

    Click(panel->Toolbar1, History1);
    Press(wall);
    Release(wall);
    Click(panel->Toolbar2, 1);
    frmHis* plot = Loaded_Form<frmHis>();
    ASSERT_TRUE(plot && plot->isVisible());
    const History_Plot& h = results.History;
    ASSERT_EQ(h.Curves, 1);
    ASSERT_GT(std::abs(h.Value(1, 1, h.Storages) - h.Value(1, 1, 5)), 0.1);  // the last storage reads otherwise

    // The plot read every storage; the panel still works on its own.
    EXPECT_EQ(results.Actual_Storage, 5);
    EXPECT_EQ(read_out(), fifth);
    EXPECT_NEAR(fifth.split(' ', Qt::SkipEmptyParts)[0].toDouble(), h.Value(1, 1, 5), 0.005);
    plot->Plot_Raster();  // and so after every draw
    EXPECT_EQ(read_out(), fifth);
    // At a node the read-out is the temperature of the case's own answer at 16 h, the fifth storage.
    ASSERT_DOUBLE_EQ(results.Storage_Times[5], 16);
    const Node_Record& node = project.Nodes[133];
    wall = At(node.X, node.Y);
    EXPECT_NEAR(read_out().split(' ', Qt::SkipEmptyParts)[0].toDouble(), 44.178, 0.011);
}

TEST_F(Result_Mouse, AZoomRectangleShowsItsPartAndZoomOutTheWhole) {
    Click(panel->Toolbar1, Zoomin);
    EXPECT_TRUE(panel->Toolbar1->Pressed(Zoomin));
    QPoint a = At(-500, 0), b = At(500, 1000);
    Drag(a, a);  // without width: still armed
    EXPECT_FALSE(view.Zoom_Active);
    EXPECT_TRUE(panel->Toolbar1->Pressed(Zoomin));
    Drag(a, b);
    EXPECT_TRUE(view.Zoom_Active);
    EXPECT_FALSE(panel->Toolbar1->Pressed(Zoomin));
    EXPECT_NEAR(view.Zoom_X1, -500, 10);
    EXPECT_NEAR(view.Zoom_Y2, 1000, 10);
    // The section's wall now fills the picture's height.
    Fit_Result_View(*panel->Picture1);
    EXPECT_GT(Picture_Y(0) - Picture_Y(1000), 0.8 * panel->Picture1->height() - 60);
    // The wall above the rectangle and the slab beside it stay out of the title's and the legend's paper.
    const QImage& image = panel->Picture1->Image();
    double ratio = image.devicePixelRatio();
    EXPECT_EQ(image.pixel(static_cast<int>(Picture_X(0) * ratio), static_cast<int>(4 * ratio)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 3, static_cast<int>(Picture_Y(300) * ratio)), qRgb(255, 255, 255));

    Click(panel->Toolbar1, Zoomout);
    EXPECT_FALSE(view.Zoom_Active);
    EXPECT_FALSE(panel->Toolbar1->Pressed(Zoomout));
}

TEST_F(Result_Mouse, PickedPointsAndTheCutLineStayUntilResetRemovesThem) {
    Click(panel->Toolbar1, History1);
    EXPECT_TRUE(results.History_Point_Mode);
    EXPECT_TRUE(panel->Command1->isVisible());
    EXPECT_TRUE(panel->Command1->toolTip().startsWith("import coordinates from a file"));
    EXPECT_FALSE(panel->Toolbar2->isVisible());  // no point yet

    Press(Element_Point(Young_Element()));
    Release(Element_Point(Young_Element()));
    Press(At(-1600, 3100));
    Release(At(-1600, 3100));  // outside every element: nothing is added
    ASSERT_EQ(results.History_Points.Count(), 1);
    EXPECT_EQ(results.History_Points[1].Element, Young_Element());
    EXPECT_TRUE(panel->Toolbar2->isVisible());

    // The cut direction dialog is modal: "Apply" as soon as it shows.
    QTimer::singleShot(0, [] {
        if (frmcut* direction = Loaded_Form<frmcut>()) direction->Command1->click();
    });
    Click(panel->Toolbar1, Linecut);
    EXPECT_TRUE(results.Line_Cut_Mode);
    EXPECT_FALSE(panel->Toolbar2->isVisible());
    Drag(At(-1000, 100), At(1000, 300));
    EXPECT_TRUE(results.Line_Cut_Shown);
    EXPECT_FALSE(results.Line_Cut_Mode);
    EXPECT_EQ(results.Cut_Y[1], results.Cut_Y[2]);  // a horizontal cut follows the mouse's height
    EXPECT_FALSE(panel->Toolbar1->Pressed(Linecut));

    host->Answers = {Msg_Answer::No, Msg_Answer::Yes};
    Click(panel->Toolbar1, Reset);
    EXPECT_EQ(host->Texts(), (std::vector<std::string>{"Must actual line cut be elimitated ?",
                                                       "Must selected points for history plots be elimitated ?"}));
    EXPECT_TRUE(results.Line_Cut_Shown);  // answered No
    EXPECT_EQ(results.History_Points.Count(), 0);
    EXPECT_FALSE(results.History_Point_Mode || results.Line_Cut_Mode);
    for (int i = 1; i <= 14; ++i) EXPECT_FALSE(panel->Toolbar1->Pressed(i)) << i;
}

TEST_F(Result_Mouse, APickedPointsNumberStandsBelowItWhereTheReadOutLabelDoesNotHideIt) {
    Click(panel->Toolbar1, History1);
    QPoint p = Element_Point(Young_Element());
    Press(p);
    Release(p);
    ASSERT_EQ(results.History_Points.Count(), 1);
    ASSERT_TRUE(panel->lblScal->isVisible());
    // The read-out stands above and right of the point; the number's ink lies below it, on the wall's one band.
    const QImage& image = panel->Picture1->Image();
    double ratio = image.devicePixelRatio();
    QRgb band = image.pixel(static_cast<int>((p.x() + 12) * ratio), static_cast<int>((p.y() - 12) * ratio));
    auto ink = [&](int top, int bottom) {
        int marked = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = p.x() + 4; x <= p.x() + 12; ++x)
                if (image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) != band) ++marked;
        return marked;
    };
    EXPECT_GT(ink(p.y() + 3, p.y() + 12), 5);
    EXPECT_EQ(ink(p.y() - 12, p.y() - 3), 0);
    EXPECT_LE(panel->lblScal->geometry().bottom(), p.y());
}

TEST_F(Result_Mouse, ThePickButtonsGoWithThePickModeWhicheverWayItIsLeft) {
    auto pick_a_point = [&] {
        Click(panel->Toolbar1, History1);
        Press(Element_Point(Young_Element()));
        Release(Element_Point(Young_Element()));
        ASSERT_TRUE(panel->Command1->isVisible() && panel->Toolbar2->isVisible());
    };
    // Another tab leaves the mode: no "file" or evolution button stays behind that does nothing.
    pick_a_point();
    tabs->SSTab1->Set_Tab(5);
    EXPECT_FALSE(results.History_Point_Mode || panel->Toolbar1->Pressed(History1));
    EXPECT_FALSE(panel->Command1->isVisible());
    EXPECT_FALSE(panel->Toolbar2->isVisible());
    // And so does the evolution plot, which ends the mode too.
    pick_a_point();
    Click(panel->Toolbar2, 1);
    ASSERT_NE(Loaded_Form<frmHis>(), nullptr);
    EXPECT_FALSE(results.History_Point_Mode);
    EXPECT_FALSE(panel->Command1->isVisible());
    EXPECT_FALSE(panel->Toolbar2->isVisible());
    Unload_Form<frmHis>();
    // And so does showing the results again, as after the design and back.
    pick_a_point();
    ASSERT_EQ(Show_Result_Panels(), Results_Outcome::Shown);
    EXPECT_FALSE(results.History_Point_Mode);
    EXPECT_FALSE(panel->Command1->isVisible());
    EXPECT_FALSE(panel->Toolbar2->isVisible());
}

TEST_F(Result_Mouse, ResultsShownAgainDrawNoCutLineOfTheOnesBefore) {
    // Dark pixels on the cut's height, left of the wall where the picture is blank.
    auto dark_on_cut = [&] {
        Fit_Result_View(*panel->Picture1);
        const QImage& image = panel->Picture1->Image();
        double ratio = image.devicePixelRatio();
        int row = static_cast<int>(Picture_Y(2000) * ratio), dark = 0;
        for (int x = static_cast<int>(Picture_X(-1200) * ratio); x <= static_cast<int>(Picture_X(-500) * ratio); ++x)
            if (qGray(image.pixel(x, row)) < 128) ++dark;
        return dark;
    };
    QTimer::singleShot(0, [] {
        if (frmcut* direction = Loaded_Form<frmcut>()) direction->Command1->click();
    });
    Click(panel->Toolbar1, Linecut);
    Drag(At(-1400, 2000), At(1400, 2000));
    ASSERT_TRUE(results.Line_Cut_Shown);
    ASSERT_GT(dark_on_cut(), 0);

    ASSERT_EQ(Show_Result_Panels(), Results_Outcome::Shown);
    EXPECT_FALSE(results.Line_Cut_Shown);
    EXPECT_EQ(dark_on_cut(), 0);
    frmLineCut* cut = Loaded_Form<frmLineCut>();
    EXPECT_FALSE(cut && cut->isVisible());
}

TEST_F(Result_Mouse, ACutKeepsItsLineOfTheSectionWhenTheViewChanges) {
    QTimer::singleShot(0, [] {
        if (frmcut* direction = Loaded_Form<frmcut>()) direction->Command1->click();
    });
    Click(panel->Toolbar1, Linecut);
    Drag(At(-1400, 2000), At(1400, 2000));
    ASSERT_TRUE(results.Line_Cut_Shown);
    int pieces = results.Num_Linecut_Pieces;
    double length = results.Linecut_Length;
    ASSERT_GT(pieces, 0);
    // Zoomed to the wall's foot, and back: the cut still runs across the wall at its height.
    Click(panel->Toolbar1, Zoomin);
    Drag(At(-500, 0), At(500, 1000));
    ASSERT_TRUE(view.Zoom_Active);
    EXPECT_NEAR(results.Linecut_Length, length, 1e-6 * length);
    EXPECT_EQ(results.Num_Linecut_Pieces, pieces);
    EXPECT_NEAR(results.Linecut_Pieces[1].Y[1], 2000, 20);
    Click(panel->Toolbar1, Zoomout);
    EXPECT_NEAR(results.Linecut_Length, length, 1e-6 * length);
    EXPECT_EQ(results.Num_Linecut_Pieces, pieces);
}

TEST_F(Result_Mouse, TheTimeListChoosesTheStorageAndCloses) {
    results.Actual_Storage = 3;
    tabs->SSTab1_Click(0);
    QImage shown = panel->Picture1->Image().copy();
    Click(panel->Toolbar1, Specific);
    frmStep* list = Loaded_Form<frmStep>();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(list->windowTitle(), "Time selection");
    ASSERT_EQ(list->List1->List_Count(), results.Num_Storages);
    EXPECT_EQ(list->List1->List(1).toStdString(), "      4.000000");
    EXPECT_EQ(list->List1->List_Index(), 2);
    EXPECT_EQ(panel->Picture1->Image(), shown);  // preselecting draws nothing
    EXPECT_FALSE(panel->Toolbar1->Pressed(Specific));

    list->List1->Set_List_Index(4);
    EXPECT_EQ(results.Actual_Storage, 5);
    EXPECT_NE(panel->Picture1->Image(), shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Loaded_Form<frmStep>(), nullptr);
}

TEST_F(Result_Mouse, AStoredPictureHoldsTheBandsTheLegendAndTheTitle) {
    results.Actual_Storage = 7;
    tabs->SSTab1_Click(0);
    host->File_Choices.push_back({true, folder->Path() / "temperature.bmp", 1});
    Click(panel->Toolbar1, StorePic);
    ASSERT_TRUE(host->Messages.empty()) << host->Messages[0].Text;
    EXPECT_FALSE(panel->Toolbar1->Pressed(StorePic));
    EXPECT_EQ(host->File_Requests.back().Title, "Store Picture");
    QImage stored(QString::fromStdString((folder->Path() / "temperature.bmp").string()));
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.size(), panel->Picture1->size() * panel->Picture1->devicePixelRatioF());

    // Every band colour in the legend, text in the title's strip, and the section's own bands.
    int legend_left = stored.width() - 170;
    for (int b = 1; b <= 10; ++b) {
        Color c = settings.Band_Colors[b];
        bool found = false;
        for (int y = 0; y < stored.height() && !found; ++y)
            for (int x = legend_left; x < stored.width() && !found; ++x)
                found = stored.pixel(x, y) == qRgb(Red_Of(c), Green_Of(c), Blue_Of(c));
        EXPECT_TRUE(found) << "band " << b;
    }
    int dark = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < legend_left; ++x) dark += qGray(stored.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
    double x, y;
    Element_Centre(Young_Element(), x, y);
    QPoint p = At(x, y);
    EXPECT_EQ(stored.pixel(p), panel->Picture1->Image().pixel(p));
    EXPECT_NE(stored.pixel(p), qRgb(255, 255, 255));
}
