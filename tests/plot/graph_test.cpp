#include "plot/graph.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

namespace {

// A font of fixed cells, so that the layout's arithmetic is seen whole.
QSizeF Cells(const QString& text) { return QSizeF(7.0 * text.size(), 14); }

bool Round_Number(double step) {
    double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(mantissa - m) < 1e-6) return true;
    return false;
}

std::vector<Graph_Text> All_Texts(const Graph_Layout& layout) {
    std::vector<Graph_Text> texts = layout.Texts;
    texts.insert(texts.end(), layout.X.Labels.begin(), layout.X.Labels.end());
    texts.insert(texts.end(), layout.Y.Labels.begin(), layout.Y.Labels.end());
    for (const auto& entry : layout.Legend) texts.push_back(entry.Name);
    return texts;
}

/// Everything a reader needs of a layout: inside its area, no text over
/// another or over the frame, the frame of some size.
void Expect_Readable(const Graph_Layout& layout, const std::string& what) {
    const QRectF& area = layout.Area;
    EXPECT_TRUE(area.contains(layout.Frame)) << what;
    EXPECT_GT(layout.Frame.width(), area.width() / 3) << what;
    EXPECT_GT(layout.Frame.height(), area.height() / 4) << what;
    std::vector<Graph_Text> texts = All_Texts(layout);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(texts[i].Box))
            << what << " " << texts[i].Text.toStdString() << " at " << texts[i].Box.left() << ", " << texts[i].Box.top()
            << " frame " << layout.Frame.left() << " " << layout.Frame.top() << " " << layout.Frame.width() << " " << layout.Frame.height();
        EXPECT_FALSE(texts[i].Box.intersects(layout.Frame)) << what << " " << texts[i].Text.toStdString();
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(texts[i].Box.intersects(texts[j].Box))
                << what << ": " << texts[i].Text.toStdString() << " over " << texts[j].Text.toStdString();
    }
}

Graph Test_Graph() {
    Graph graph;
    graph.Title = "Temperature at the core";
    graph.X.Caption = "Time [hours]";
    graph.Y.Caption = "Temperature [oC]";
    Graph_Curve a, b;
    b.Colour = Rgb(0, 0, 255);
    for (int i = 0; i <= 200; ++i) {
        double t = 168.0 * i / 200;
        a.Points.emplace_back(t, 20 + 28 * std::exp(-std::pow((t - 30) / 25, 2)));
        b.Points.emplace_back(t, 18 + 9 * std::sin(t / 12));
    }
    a.Name = "core", b.Name = "surface";
    b.Marker = Graph_Marker::Square;
    graph.Curves = {a, b};
    return graph;
}

}  // namespace

TEST(Graph_Ticks, RoundStepsAndTheirTexts) {
    struct Case {
        double span;
        int intervals;
        double step;
    };
    for (Case c : {Case{10, 10, 1}, Case{7, 10, 1}, Case{168, 10, 20}, Case{0.37, 5, 0.1}, Case{2.76, 4, 1},
                   Case{12000, 3, 5000}, Case{1e-5, 2, 5e-6}, Case{100, 1, 100}})
        EXPECT_DOUBLE_EQ(Round_Step(c.span, c.intervals), c.step) << c.span << " in " << c.intervals;

    EXPECT_EQ(Step_Decimals(20), 0);
    EXPECT_EQ(Step_Decimals(0.5), 1);
    EXPECT_EQ(Step_Decimals(0.05), 2);
    EXPECT_EQ(Tick_Text(-1e-17, 1, 10), "0.0");
    EXPECT_EQ(Tick_Text(-2.5, 1, 10), "-2.5");
    EXPECT_EQ(Tick_Text(3e7, 0, 5e7), "3.00e+07");
}

TEST(Graph_Ticks, EndLabelsReadApartAndAsExactlyAsAllowed) {
    struct Case {
        double low, high;
        int most, decimals;
    } cases[] = {
        {0, 168, 6, 0},        // a time axis in whole hours
        {0, 167.5, 6, 1},
        {-0.01, 0, 0, 2},      // a flat maturity: "-0.01" below "0.00", not "-0" below "0"
        {67.982, 68, 0, 2},
        {0, 2, 0, 0},
        {1.0 / 3, 2, 6, 6},    // no end is exact: the most allowed
    };
    for (const Case& c : cases) EXPECT_EQ(End_Decimals(c.low, c.high, c.most), c.decimals) << c.low << " " << c.high;
}

TEST(Graph_Ticks, LimitsWidenToRoundTicksOrStayWherePrescribed) {
    Axis_Ticks free = Round_Ticks(0.3, 9.7, 5, false);
    EXPECT_DOUBLE_EQ(free.Min, 0);
    EXPECT_DOUBLE_EQ(free.Max, 10);
    EXPECT_EQ(free.Values, (std::vector<double>{0, 2, 4, 6, 8, 10}));

    // Widening can add an interval: a coarser step keeps within the count.
    Axis_Ticks wide = Round_Ticks(-0.1, 9.1, 5, false);
    EXPECT_LE(wide.Values.size(), 6u);
    EXPECT_LE(wide.Min, -0.1);
    EXPECT_GE(wide.Max, 9.1);

    Axis_Ticks fixed = Round_Ticks(-3.3, 12.76, 4, true);
    EXPECT_DOUBLE_EQ(fixed.Min, -3.3);
    EXPECT_DOUBLE_EQ(fixed.Max, 12.76);
    EXPECT_EQ(fixed.Values, (std::vector<double>{0, 5, 10}));

    // Limits between two round ticks of the step asked for still carry two.
    Axis_Ticks narrow = Round_Ticks(0.31, 0.48, 2, true);
    EXPECT_EQ(narrow.Values.size(), 3u);  // 0.35 to 0.45 by 0.05, where a step of 0.1 gave one
    EXPECT_NEAR(narrow.Values.front(), 0.35, 1e-12);

    Axis_Ticks crossing = Round_Ticks(-0.3, 0.3, 6, false);
    EXPECT_EQ(std::count(crossing.Values.begin(), crossing.Values.end(), 0.0), 1);  // zero exactly

    Axis_Ticks flat = Round_Ticks(20, 20, 5, false);  // a constant curve stands in the middle
    EXPECT_LT(flat.Min, 20);
    EXPECT_GT(flat.Max, 20);
    Axis_Ticks broken = Round_Ticks(NAN, INFINITY, 5, false);
    EXPECT_DOUBLE_EQ(broken.Min, 0);
    EXPECT_DOUBLE_EQ(broken.Max, 1);

    Axis_Ticks equal = Equal_Ticks(19.99, 20, 10);
    ASSERT_EQ(equal.Values.size(), 11u);
    EXPECT_DOUBLE_EQ(equal.Values.back(), 20);
    EXPECT_EQ(equal.Decimals, 4);  // neighbours 0.001 apart read apart
}

TEST(Graph_Layout, ReadableFromASmallDialogToALargeWindow) {
    struct Data {
        const char* what;
        double low, high;
    };
    for (Data data : {Data{"temperatures", 18, 48}, Data{"small stresses", -0.0123, 0.0456},
                      Data{"large forces", -25000, 180000}, Data{"flat", 5, 5},
                      Data{"a span beyond the largest number", -1e308, 1.5e308}})
        for (QSizeF size : {QSizeF(240, 160), QSizeF(420, 280), QSizeF(1400, 900)}) {
            Graph graph = Test_Graph();
            graph.Curves[1].Points = {{0, data.low}, {168, data.high}};
            graph.Curves[0].Points = {{0, data.high}, {168, data.low}};
            Graph_Layout layout = Layout_Graph(graph, QRectF(QPointF(0, 0), size), Cells);
            std::string what = std::string(data.what) + " at " + std::to_string(int(size.width()));
            Expect_Readable(layout, what);
            for (const Graph_Scale* scale : {&layout.X, &layout.Y}) {
                const std::vector<double>& v = scale->Ticks.Values;
                ASSERT_GE(v.size(), 2u) << what;
                EXPECT_TRUE(Round_Number(v[1] - v[0])) << what << " step " << v[1] - v[0];
                EXPECT_GE(scale->Labels.size(), 2u) << what;
            }
            EXPECT_LE(layout.X.Ticks.Min, 0);
            EXPECT_GE(layout.Y.Ticks.Max, data.high);
            EXPECT_EQ(layout.Legend.size(), 2u) << what;
            if (size.width() > 1000) {
                EXPECT_GE(layout.X.Labels.size(), 6u) << what;  // room gives more ticks
            }
        }
}

TEST(Graph_Layout, PrescribedRasterLimitsAndLabelsStandWhereGiven) {
    Graph graph;
    graph.Title = "Temperature [oC]";
    graph.X.Caption = "Time [ hours]";
    graph.X.Min = 0, graph.X.Max = 168, graph.X.Intervals = 10;
    graph.X.Labels = {{0, "0"}, {168, "168.0"}};
    graph.Y.Min = 12.76, graph.Y.Max = 48.2, graph.Y.Intervals = 10;
    graph.Y.Labels = {{48.2, "48.20"}, {12.76, "12.76"}};
    for (QSizeF size : {QSizeF(260, 160), QSizeF(380, 230), QSizeF(900, 540)}) {
        Graph_Layout layout = Layout_Graph(graph, QRectF(QPointF(0, 0), size), Cells);
        Expect_Readable(layout, "diagnostics");
        EXPECT_EQ(layout.X.Ticks.Values.size(), 11u);
        EXPECT_DOUBLE_EQ(layout.Y.Ticks.Min, 12.76);
        EXPECT_DOUBLE_EQ(layout.Y.Ticks.Max, 48.2);
        ASSERT_EQ(layout.X.Labels.size(), 2u);
        EXPECT_EQ(layout.X.Labels[1].Text, "168.0");
        ASSERT_EQ(layout.Y.Labels.size(), 2u);
        EXPECT_NEAR(layout.Y.Labels[0].Box.center().y(), layout.Frame.top(), 1);
        // The caption shares the row of the time labels when it fits between them.
        EXPECT_DOUBLE_EQ(layout.Texts.back().Box.top(), layout.X.Labels[0].Box.top());
        EXPECT_TRUE(layout.Legend.empty());  // unnamed curves
    }
    // Labelled ticks of a prescribed raster thin out rather than overlap.
    graph.X.Labels.clear();
    graph.X.Max = 123456;
    Graph_Layout small = Layout_Graph(graph, QRectF(0, 0, 200, 140), Cells);
    Expect_Readable(small, "thinned");
    EXPECT_LT(small.X.Labels.size(), 11u);
    EXPECT_GE(small.X.Labels.size(), 2u);
}

TEST(Graph_Layout, NotesAtOnePointStandOneUnderTheOther) {
    // Curves that end at one value, one near the bottom edge, and one apart.
    Graph graph = Test_Graph();
    graph.X.Min = 0, graph.X.Max = 168;
    graph.Y.Min = 0, graph.Y.Max = 50;
    for (const char* text : {"  1", "  2", "  3"}) graph.Notes.push_back({{168, 20}, text});
    graph.Notes.push_back({{168, -1000}, "bottom"});  // held at the bottom edge
    graph.Notes.push_back({{168, -1000}, "last"});
    graph.Notes.push_back({{80, 45}, "apart"});
    // Curves that end at the raster's top-left corner or beyond it, as typed ranges leave them.
    graph.Notes.push_back({{0, 50}, "corner"});
    graph.Notes.push_back({{-50, 80}, "beyond"});
    Graph_Layout layout = Layout_Graph(graph, QRectF(0, 0, 420, 280), Cells);
    ASSERT_EQ(layout.Notes.size(), graph.Notes.size());
    double right = layout.To_X(168) + 3;
    std::vector<Graph_Text> texts = All_Texts(layout);
    for (std::size_t i = 0; i < layout.Notes.size(); ++i) {
        const QRectF& box = layout.Notes[i].Box;
        EXPECT_TRUE(layout.Area.contains(box)) << i;
        for (const Graph_Text& text : texts)
            EXPECT_FALSE(box.intersects(text.Box)) << layout.Notes[i].Text.toStdString() << " over "
                                                   << text.Text.toStdString();
        if (i < 5) {
            EXPECT_DOUBLE_EQ(box.left(), right) << i;  // beside the curves' ends
        }
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(box.intersects(layout.Notes[j].Box)) << i << " over " << j;
        }
    }
    // The stack stands centred on the point, in the order of the notes.
    EXPECT_DOUBLE_EQ(layout.Notes[1].Box.center().y(), layout.To_Y(20));
    EXPECT_LT(layout.Notes[0].Box.top(), layout.Notes[1].Box.top());
    EXPECT_LT(layout.Notes[1].Box.top(), layout.Notes[2].Box.top());
    EXPECT_DOUBLE_EQ(layout.Notes[5].Box.center().y(), layout.To_Y(45));
}

TEST(Graph_Layout, MoreNotesThanTheFrameIsHighStandInColumnsBesideIt) {
    Graph graph = Test_Graph();
    graph.X.Min = 0, graph.X.Max = 168;
    graph.Y.Min = 0, graph.Y.Max = 50;
    for (int i = 1; i <= 30; ++i) graph.Notes.push_back({{168, 20}, QString::number(i).rightJustified(3)});
    Graph_Layout layout = Layout_Graph(graph, QRectF(0, 0, 420, 280), Cells);
    ASSERT_EQ(layout.Notes.size(), graph.Notes.size());
    std::vector<Graph_Text> texts = All_Texts(layout);
    for (std::size_t i = 0; i < layout.Notes.size(); ++i) {
        const QRectF& box = layout.Notes[i].Box;
        EXPECT_TRUE(layout.Area.contains(box)) << i;
        EXPECT_GE(box.left(), layout.Frame.right()) << i;
        EXPECT_LE(box.bottom(), layout.Frame.bottom() + 0.5) << i;  // none down among the time labels
        for (const Graph_Text& text : texts) EXPECT_FALSE(box.intersects(text.Box)) << i << " over " << text.Text.toStdString();
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(box.intersects(layout.Notes[j].Box)) << i << " over " << j;
    }
    // Read down each column and on to the next, in the order of the notes.
    EXPECT_GT(layout.Notes.back().Box.left(), layout.Notes.front().Box.left());
    EXPECT_LT(layout.Notes[1].Box.top(), layout.Notes[2].Box.top());

    // A full column of notes up high, and one more low down: that one keeps beside its own point.
    int fit = static_cast<int>(layout.Frame.height() / 14);
    graph.Notes.clear();
    for (int i = 1; i <= fit; ++i) graph.Notes.push_back({{168, 48}, QString::number(i).rightJustified(3)});
    graph.Notes.push_back({{168, 0}, "in"});
    Graph_Layout two = Layout_Graph(graph, QRectF(0, 0, 420, 280), Cells);
    ASSERT_EQ(two.Frame.height(), layout.Frame.height());
    const QRectF& low = two.Notes.back().Box;
    EXPECT_GT(low.left(), two.Notes.front().Box.right());
    EXPECT_NEAR(low.bottom(), two.Frame.bottom(), 0.5);
}

TEST(Graph_Layout, ThinnedPolylineKeepsEachColumnsEnvelope) {
    std::vector<QPointF> dense;
    for (int i = 0; i < 10000; ++i) dense.emplace_back(i / 100.0, std::sin(i * 0.37) * 50 + i * 0.001);
    std::vector<QPointF> thin = Thin_Polyline(dense);
    EXPECT_LE(thin.size(), 400u);
    EXPECT_EQ(thin.front(), dense.front());
    EXPECT_EQ(thin.back(), dense.back());
    for (int column = 0; column < 100; ++column) {
        double low = INFINITY, high = -INFINITY, thin_low = INFINITY, thin_high = -INFINITY;
        for (QPointF p : dense)
            if (std::floor(p.x()) == column) low = std::min(low, p.y()), high = std::max(high, p.y());
        for (QPointF p : thin)
            if (std::floor(p.x()) == column) thin_low = std::min(thin_low, p.y()), thin_high = std::max(thin_high, p.y());
        EXPECT_EQ(low, thin_low);
        EXPECT_EQ(high, thin_high);
    }
}

TEST(Graph_Drawing, CurvesStayInsideTheFrameAndTheLegendShowsThem) {
    QWidget form;
    Picture* picture = new Picture(&form, "Picture1");
    picture->Set_Scale_Units(Scale_Units::Pixels);
    for (QSize size : {QSize(220, 150), QSize(480, 320), QSize(1000, 700)}) {
        picture->resize(size);
        Graph graph = Test_Graph();
        graph.Y.Min = 22, graph.Y.Max = 40;  // the curves pass beyond both limits
        graph.Curves[0].Colour = Rgb(255, 0, 255);
        graph.Curves[1].Marker = Graph_Marker::None;
        Graph_Layout layout = Draw_Graph(*picture, graph);
        QImage image = picture->Image();
        double ratio = image.devicePixelRatio();
        QRectF frame = layout.Frame.adjusted(-2, -2, 2, 2);
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QColor c = image.pixelColor(x, y);
                if (!(c.red() > 200 && c.blue() > 200 && c.green() < 60)) continue;
                QPointF at(x / ratio, y / ratio);
                bool in_legend = false;
                for (const auto& entry : layout.Legend)
                    in_legend = in_legend || entry.Sample.adjusted(-3, -3, 3, 3).contains(at);
                if (frame.contains(at)) ++inside;
                else if (!in_legend) ++outside;
            }
        EXPECT_GT(inside, 50) << size.width();
        EXPECT_EQ(outside, 0) << size.width();
        QPointF sample = layout.Legend.at(0).Sample.center();
        QColor mid = image.pixelColor(qRound(sample.x() * ratio), qRound(sample.y() * ratio));
        EXPECT_GT(mid.red(), 200);
        EXPECT_LT(mid.green(), 60);
        // The mapping reads a pixel back as world units.
        EXPECT_NEAR(layout.World_X(layout.To_X(100)), 100, 1e-9);
        EXPECT_NEAR(layout.World_Y(layout.Frame.top()), 40, 1e-9);
    }
}
