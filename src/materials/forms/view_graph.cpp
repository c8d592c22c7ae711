#include "materials/forms/view_graph.h"

#include "model/settings.h"
#include "plot/graph.h"

QRectF Draw_View_Graph(Picture& picture, const Material_View& view) {
    const Property_Plot& p = view.Plot;
    Graph graph;
    graph.X.Caption = QString::fromStdString(p.X_Title).trimmed();
    graph.Y.Caption = QString::fromStdString(p.Y_Title).trimmed();
    // The view prescribes its ranges; the frame puts round ticks inside them.
    graph.X.Min = p.X_Min;
    graph.X.Max = p.X_Max;
    graph.Y.Min = p.Y_Min;
    graph.Y.Max = p.Y_Max;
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
    return Draw_Graph(picture, graph).Frame;
}
