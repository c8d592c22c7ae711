#include "materials/forms/view_graph.h"

#include <cmath>

#include "base/number_text.h"
#include "model/settings.h"

namespace {

/// The decimals of a range end: the x ends in three decimals up to 1000; the y
/// ends in three between 1 and 1000, in exponent form up to 1 (a zero lower end
/// as a whole number), and whole beyond 1000.
int Range_Decimals(double v, bool x_axis, bool lower) {
    double a = std::abs(v);
    if (x_axis) return a <= 1000 ? 3 : 0;
    if (a > 1000) return 0;
    if (a > 1) return 3;
    return lower && v == 0 ? 0 : -4;
}

QString Range_Text(double v, bool x_axis, bool lower) {
    return QString::fromStdString(Format_Number(v, 12, Range_Decimals(v, x_axis, lower))).trimmed();
}

}  // namespace

Graph View_Graph(const Material_View& view) {
    const Property_Plot& p = view.Plot;
    Graph graph;
    graph.X.Caption = QString::fromStdString(p.X_Title).trimmed();
    graph.Y.Caption = QString::fromStdString(p.Y_Title).trimmed();
    graph.X.Min = p.X_Min;
    graph.X.Max = p.X_Max;
    graph.Y.Min = p.Y_Min;
    graph.Y.Max = p.Y_Max;
    graph.X.Intervals = graph.Y.Intervals = 10;
    graph.X.Labels = {{p.X_Min, Range_Text(p.X_Min, true, true)}, {p.X_Max, Range_Text(p.X_Max, true, false)}};
    graph.Y.Labels = {{p.Y_Min, Range_Text(p.Y_Min, false, true)}, {p.Y_Max, Range_Text(p.Y_Max, false, false)}};
    graph.Raster = Rgb(199, 199, 199);
    Graph_Curve curve;
    for (std::size_t i = 0; i < p.X.size(); ++i) curve.Points.emplace_back(p.X[i], p.Y[i]);
    curve.Colour = settings.Color_Curve;
    curve.Width = 2;
    graph.Curves.push_back(std::move(curve));
    for (const Plot_Guide& g : view.Guides) {
        Graph_Curve mark;
        mark.Points = {{g.X1, g.Y1}, {g.X2, g.Y2}};
        mark.Colour = settings.Color_Accepted;
        mark.Width = g.Width;
        mark.Style = g.Dotted ? Draw_Style::Dot : Draw_Style::Solid;
        graph.Curves.push_back(std::move(mark));
    }
    return graph;
}

Graph_Layout Draw_View_Graph(Picture& picture, const Material_View& view) {
    return Draw_Graph(picture, View_Graph(view));
}
