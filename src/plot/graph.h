#pragma once
// The one graph frame of every graph in the program: a title, two axes in
// world units with their captions, a raster at the ticks, curves and markers
// clipped to the frame, notes and a legend. A graph is a value (settings and
// curves); Layout_Graph places it in a rectangle without any widget, and
// Draw_Graph draws it into a picture, laid out from the picture's size.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "model/color.h"
#include "plot/graph_ticks.h"
#include "ui/picture.h"

struct Graph_Label {
    double At = 0;  // world value on the axis
    QString Text;
};

struct Graph_Axis {
    QString Caption;                 // with its unit: "Time [hours]"
    std::optional<double> Min, Max;  // prescribed limits; else the data's, widened to round ticks
    int Intervals = 0;               // a prescribed raster of equal intervals; 0: round steps
    /// Prescribed labels, such as a range's two ends; empty: the ticks are labelled.
    std::vector<Graph_Label> Labels;
    bool Tick_Labels = true;         // false: no tick is labelled (the prescribed labels still are)
    std::function<QString(double)> Format;  // a prescribed label format for the ticks
    bool Zero_Line = false;          // a line across the frame at 0 when the range spans it
};

enum class Graph_Marker { None, Dot, Square, Cross, Triangle };

struct Graph_Curve {
    std::vector<QPointF> Points;  // world units
    Color Colour = Rgb(255, 0, 0);
    int Width = 2;                // [pixels]
    Draw_Style Style = Draw_Style::Solid;
    bool Joined = true;           // false: markers only
    Graph_Marker Marker = Graph_Marker::None;
    QString Name;                 // in the legend, which shows when two or more curves have names
};

/// A text at a world point, to the right of it and centred on it vertically.
struct Graph_Note {
    QPointF At;
    QString Text;
    Color Colour = Rgb(0, 0, 0);
};

struct Graph {
    QString Title;
    Graph_Axis X, Y;
    std::vector<Graph_Curve> Curves;
    std::vector<Graph_Note> Notes;
    Color Raster = Rgb(200, 200, 200);  // negative: no raster
    Color Ink = Rgb(0, 0, 0);           // frame, ticks and texts
};

/// One placed text, its rectangle in picture pixels.
struct Graph_Text {
    QRectF Box;
    QString Text;
};

struct Graph_Scale {
    Axis_Ticks Ticks;          // limits and raster positions
    std::vector<Graph_Text> Labels;
};

/// Where everything of a graph goes, in picture pixels, and the mapping of world units.
struct Graph_Layout {
    QRectF Area;               // the rectangle given
    QRectF Frame;              // the plot frame
    Graph_Scale X, Y;
    std::vector<Graph_Text> Texts;  // title and captions
    struct Legend_Entry {
        QRectF Sample;         // where the curve's line and marker stand
        Graph_Text Name;
        int Curve;
    };
    std::vector<Legend_Entry> Legend;
    std::vector<Graph_Text> Notes;  // one a note, in its order; an empty box: not drawn

    double To_X(double x) const;
    double To_Y(double y) const;
    double World_X(double pixel_x) const;
    double World_Y(double pixel_y) const;
};

/// The size of a text in pixels.
using Text_Measure = std::function<QSizeF(const QString&)>;
/// The measure of the drawing font.
Text_Measure Drawing_Measure();

/// Lays a graph out in area: tick counts from the room, labels that never
/// overlap one another or the captions.
Graph_Layout Layout_Graph(const Graph& graph, QRectF area, const Text_Measure& measure);

/// Clears the picture to white and draws the graph over all of it.
Graph_Layout Draw_Graph(Picture& picture, const Graph& graph);
/// Draws the graph into a part of the picture [pixels], which is cleared first.
Graph_Layout Draw_Graph(Picture& picture, const Graph& graph, QRectF area);

/// The points of a polyline that matter at the frame's resolution: of a run of
/// points in one pixel column, the first, the lowest, the highest and the last.
/// Points must be in pixels, x not decreasing.
std::vector<QPointF> Thin_Polyline(const std::vector<QPointF>& pixels);
