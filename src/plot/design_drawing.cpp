#include "plot/design_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/host.h"
#include "compute/run_checks.h"
#include "design/design_macros.h"
#include "design/strip_split.h"
#include "model/angle.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "plot/canvas.h"

namespace {

// ---------------------------------------------------------------- colours

struct Design_Colours {
    Color Ink = settings.Color_Background;  // lines, outlines and text
    Color Current = Rgb(255, 0, 0);         // the current item of its kind
    Color Grid = Rgb(150, 150, 150);
    Color Interface = Rgb(140, 0, 140);
    Color Bar = Rgb(25, 25, 170);
    Color Pipe = Rgb(0, 110, 200);
    Color Heating = Rgb(170, 50, 0);        // prescribed temperatures
    Color Support = Rgb(0, 110, 0);
    Color Load = Rgb(0, 0, 220);
    Color White = Rgb(255, 255, 255);
};

// Line widths and symbol sizes [picture units].
constexpr int Thin = 1;
constexpr int Border_Width = 4;
constexpr int Bar_Width = 3;
constexpr double Interface_Gap = 2;      // half the distance between the two lines
constexpr double Symbol_Size = 14;
constexpr double Arrow_Length = 28;
constexpr double Symbol_Spacing = 30;    // along line items
constexpr int Max_Grid_Points = 1000;    // on one axis

// ---------------------------------------------------------------- the model, checked

int Count(int count, int list_count) { return std::clamp(count, 0, list_count); }

/// The picture point of a design node, nothing for a number outside the store.
std::optional<Picture_Point> Design_Node(const Canvas& c, int n) {
    int count = Count(project.Num_Design_Nodes, std::min(project.Design_Node_X.Count(), project.Design_Node_Y.Count()));
    if (n < 1 || n > count) return {};
    return c.At(project.Design_Node_X(n), project.Design_Node_Y(n));
}

std::optional<Picture_Point> Mesh_Node(const Canvas& c, int n) {
    if (n < 1 || n > Count(project.Num_Nodes, project.Nodes.Count())) return {};
    return c.At(project.Nodes(n).X, project.Nodes(n).Y);
}

/// The current item of a kind when it names one of count items, else 0.
int Current(int actual, int count) { return actual >= 1 && actual <= count ? actual : 0; }

using M = Object_Mode_Kind;

QString Number(int n) { return QString::number(n); }

Picture_Point Mid(Picture_Point a, Picture_Point b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

/// The unit vector along a world angle [degrees], in picture directions (y down).
Picture_Point Direction(double degrees) {
    double a = degrees / Degrees_Per_Radian;
    return {std::cos(a), -std::sin(a)};
}

/// The direction angle [degrees] of the world side from a to b.
double Side_Angle(int node_1, int node_2) {
    float dx = static_cast<float>(project.Design_Node_X(node_2) - project.Design_Node_X(node_1));
    float dy = static_cast<float>(project.Design_Node_Y(node_2) - project.Design_Node_Y(node_1));
    return Atan2(dy, dx) * Degrees_Per_Radian;
}

Picture_Point Plus(Picture_Point p, Picture_Point d, double length) {
    return {p.X + d.X * length, p.Y + d.Y * length};
}

/// Points spread along a side, both ends included, about one spacing apart.
std::vector<Picture_Point> Along(Picture_Point a, Picture_Point b) {
    double length = std::hypot(b.X - a.X, b.Y - a.Y);
    int parts = std::clamp(static_cast<int>(length / Symbol_Spacing), 1, 200);
    std::vector<Picture_Point> points;
    for (int k = 0; k <= parts; ++k) {
        double t = static_cast<double>(k) / parts;
        points.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
    }
    return points;
}

/// A label beside the middle of a side, on its right-hand side in the world.
void Side_Label(Canvas& c, Picture_Point a, Picture_Point b, int number, Color colour) {
    double length = std::hypot(b.X - a.X, b.Y - a.Y);
    // The picture's y runs down, so (−dy, dx) is the world's right-hand normal.
    Picture_Point n = length > 0 ? Picture_Point{-(b.Y - a.Y) / length, (b.X - a.X) / length} : Picture_Point{0, -1};
    c.Centred_Text(Plus(Mid(a, b), n, 10), Number(number), colour);
}

// ---------------------------------------------------------------- back to front

void Draw_Rect_Grid(Canvas& c, Color colour) {
    double step_x = view.Grid_X_Step, step_y = view.Grid_Y_Step;
    if (!(step_x > 0) || !(step_y > 0)) return;
    if (!std::isfinite(view.Grid_X_Min + view.Grid_X_Max + view.Grid_Y_Min + view.Grid_Y_Max)) return;
    // The grid's lines run through the origin, whatever its minimum corner.
    double i0 = std::ceil(view.Grid_X_Min / step_x), i1 = std::floor(view.Grid_X_Max / step_x);
    double j0 = std::ceil(view.Grid_Y_Min / step_y), j1 = std::floor(view.Grid_Y_Max / step_y);
    if (i1 < i0 || j1 < j0 || i1 - i0 + 1 > Max_Grid_Points || j1 - j0 + 1 > Max_Grid_Points) return;
    for (double i = i0; i <= i1; ++i)
        for (double j = j0; j <= j1; ++j) {
            Picture_Point p = c.At(i * step_x, j * step_y);
            if (c.Near_Picture(p, 2)) c.Circle(p, 1, colour, colour);
        }
}

void Draw_Polar_Grid(Canvas& c, Color colour) {
    double step = view.Polar_Angle_Step;
    if (!(step > 0)) return;
    double steps = std::round((view.Polar_End_Angle - view.Polar_Start_Angle) / step);
    if (!std::isfinite(steps) || steps < 0 || steps + 1 > Max_Grid_Points) return;
    for (double radius : {view.Polar_Outer_Radius, view.Polar_Inner_Radius})
        for (int i = 0; i <= static_cast<int>(steps); ++i) {
            double a = (view.Polar_Start_Angle + i * step) / Degrees_Per_Radian;
            Picture_Point p = c.At(view.Polar_X_Center + radius * std::cos(a), view.Polar_Y_Center + radius * std::sin(a));
            if (c.Near_Picture(p, 2)) c.Circle(p, 1, colour, colour);
        }
}

void Draw_Frame_And_Axes(Canvas& c, const Design_Colours& colours) {
    if (view.Frame_Shown && view.Grid_X_Max > view.Grid_X_Min && view.Grid_Y_Max > view.Grid_Y_Min) {
        std::vector<Picture_Point> frame{c.At(view.Grid_X_Min, view.Grid_Y_Min), c.At(view.Grid_X_Max, view.Grid_Y_Min),
                                         c.At(view.Grid_X_Max, view.Grid_Y_Max), c.At(view.Grid_X_Min, view.Grid_Y_Max),
                                         c.At(view.Grid_X_Min, view.Grid_Y_Min)};
        c.Polyline(frame, colours.Ink, Thin);
    }
    if (view.Axes_Shown) {
        Picture_Point o = c.At(0, 0);
        c.Line({-1e9, o.Y}, {1e9, o.Y}, colours.Ink, Thin);
        c.Line({o.X, -1e9}, {o.X, 1e9}, colours.Ink, Thin);
        if (o.Y >= 0 && o.Y <= c.Height()) c.Text({c.Width() - 4, o.Y}, -1, -2, "X", colours.Ink);
        if (o.X >= 0 && o.X <= c.Width()) c.Text({o.X, 4}, 4, 1, "Y", colours.Ink);
    }
}

std::optional<std::vector<Picture_Point>> Macro_Outline(const Canvas& c, const Macro_Record& macro) {
    std::vector<Picture_Point> outline;
    for (int k = 1; k <= 4; ++k) {
        auto p = Design_Node(c, macro.Corner[k]);
        if (!p) return {};
        outline.push_back(*p);
    }
    return outline;
}

void Draw_Macros(Canvas& c, const Design_Colours& colours, bool filled) {
    int count = Count(project.Num_Macros, project.Macros.Count());
    for (int m = 1; m <= count; ++m) {
        auto outline = Macro_Outline(c, project.Macros(m));
        if (!outline) continue;
        if (filled) {
            c.Polygon(*outline, Material_Colour(project.Macros(m).Material), colours.Ink, Thin);
        } else {
            outline->push_back(outline->front());
            c.Polyline(*outline, colours.Ink, Thin);
        }
    }
}

/// A line on a fill that stands out from it: lighter on a dark fill, darker on a light one.
Color Line_On(Color fill) {
    int r = Red_Of(fill), g = Green_Of(fill), b = Blue_Of(fill);
    bool dark = 0.299 * r + 0.587 * g + 0.114 * b < 110;
    auto mix = [&](int c) { return dark ? c + (255 - c) / 2 : c * 11 / 20; };
    return Rgb(mix(r), mix(g), mix(b));
}

void Draw_Elements(Canvas& c) {
    int count = Count(project.Num_Elements, project.Elements.Count());
    std::vector<int> unsound = Unsound_Elements(project);
    for (int e = 1; e <= count; ++e) {
        const Element_Record& element = project.Elements(e);
        std::vector<Picture_Point> outline;
        for (int k = 1; k <= 4; ++k)
            if (auto p = Mesh_Node(c, element.Corner[k])) outline.push_back(*p);
        if (outline.size() < 4) continue;
        Color fill = Material_Colour(element.Material);
        // An element a run refuses stands out where it lies.
        if (std::binary_search(unsound.begin(), unsound.end(), e)) c.Polygon(outline, fill, Rgb(255, 0, 0), Bar_Width);
        else c.Polygon(outline, fill, Line_On(fill), Thin);
    }
}

void Draw_Borders(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Borders, project.Borders.Count());
    int current = Current(editor.Actual_Border, count);
    bool numbered = In_Mode(M::BorderT) || In_Mode(M::BorderH);
    // The current border last, so that it stays on top where borders meet.
    auto draw = [&](int b) {
        auto a = Design_Node(c, project.Borders(b).Node_1), e = Design_Node(c, project.Borders(b).Node_2);
        if (!a || !e) return;
        Color colour = b == current ? colours.Current : colours.Ink;
        c.Line(*a, *e, colour, Border_Width);
        if (numbered) Side_Label(c, *a, *e, b, colour);
    };
    for (int b = 1; b <= count; ++b)
        if (b != current) draw(b);
    if (current) draw(current);
}

void Draw_Interfaces(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Design_Interfaces, project.Design_Interfaces.Count());
    int current = In_Mode(M::Interfaces) ? Current(editor.Actual_Interface, count) : 0;
    for (int i = 1; i <= count; ++i) {
        auto a = Design_Node(c, project.Design_Interfaces(i).Node_1);
        auto b = Design_Node(c, project.Design_Interfaces(i).Node_2);
        if (!a || !b) continue;
        double length = std::hypot(b->X - a->X, b->Y - a->Y);
        if (!(length > 0)) continue;
        Picture_Point n{-(b->Y - a->Y) / length * Interface_Gap, (b->X - a->X) / length * Interface_Gap};
        Color colour = i == current ? colours.Current : colours.Interface;
        c.Line({a->X + n.X, a->Y + n.Y}, {b->X + n.X, b->Y + n.Y}, colour, Thin);
        c.Line({a->X - n.X, a->Y - n.Y}, {b->X - n.X, b->Y - n.Y}, colour, Thin);
        if (In_Mode(M::Interfaces)) Side_Label(c, *a, *b, i, colour);
    }
}

void Draw_Bars(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Design_Rebars, project.Design_Rebars.Count());
    bool mode = In_Mode(M::Reinforcement);
    int current = mode ? Current(editor.Actual_Rebar, count) : 0;
    for (int r = 1; r <= count; ++r) {
        const Rebar_Record& bar = project.Design_Rebars(r);
        Picture_Point a = c.At(bar.X[1], bar.Y[1]), b = c.At(bar.X[2], bar.Y[2]);
        Color colour = r == current ? colours.Current : colours.Bar;
        // A pale edge, so that the bar shows on a fill of its own colour too.
        c.Line(a, b, colours.White, Bar_Width + 4);
        c.Line(a, b, colour, Bar_Width);
        if (mode) Side_Label(c, a, b, r, colour);
    }
}

void Draw_Circuits(Canvas& c, const Design_Colours& colours) {
    if (!view.Circuits_Shown) return;
    int count = Count(project.Num_Circuits, project.Circuits.Count());
    int current = Current(editor.Actual_Circuit, count);
    for (int k = 1; k <= count; ++k) {
        const Circuit_Record& circuit = project.Circuits(k);
        Color colour = k == current ? colours.Current : colours.Pipe;
        double radius = std::max(circuit.Diameter / 2 * view.View_Scale_X, 2.0);
        std::vector<Picture_Point> pipes;
        int pipe_count = Count(circuit.Num_Pipes, circuit.Pipe_Nodes.Count());
        for (int p = 1; p <= pipe_count; ++p)
            if (auto at = Design_Node(c, circuit.Pipe_Nodes(p))) pipes.push_back(*at);
        c.Polyline(pipes, colour, Thin);
        for (const Picture_Point& p : pipes) c.Circle(p, radius, colour, colours.White, 2);
        if (In_Mode(M::Cooling) && !pipes.empty()) c.Text(pipes.front(), radius + 2, -radius - 2, Number(k), colour);
    }
}

void Draw_Nodes(Canvas& c, const Design_Colours& colours) {
    if (!view.Nodes_Shown) return;
    int count = Count(project.Num_Design_Nodes, std::min(project.Design_Node_X.Count(), project.Design_Node_Y.Count()));
    bool mode = In_Mode(M::Nodes);
    int current = mode ? Current(editor.Actual_Node, count) : 0;
    Color node = settings.Color_Node;
    for (int n = 1; n <= count; ++n) {
        Picture_Point p = *Design_Node(c, n);
        Color colour = n == current ? colours.Current : node;
        c.Circle(p, 2, colour, colour);
        if (mode) c.Text(p, 3, -3, Number(n), n == current ? colours.Current : colours.Ink);
    }
}

void Draw_Macro_Numbers(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Macros, project.Macros.Count());
    int current = Current(editor.Actual_Macro, count);
    for (int m = 1; m <= count; ++m) {
        auto outline = Macro_Outline(c, project.Macros(m));
        if (!outline) continue;
        Quad corners;
        for (int k = 1; k <= 4; ++k) corners.X[k] = (*outline)[k - 1].X, corners.Y[k] = (*outline)[k - 1].Y;
        // Inside the macro also when it is concave, so that no number stands in a neighbour.
        auto [x, y] = Label_Point(corners);
        Picture_Point centre{x, y};
        Color colour = m == current ? colours.Current : colours.Ink;
        if (m == current) {
            std::vector<Picture_Point> ring = *outline;
            ring.push_back(ring.front());
            c.Polyline(ring, colours.Current, 2);
        }
        c.Centred_Text(centre, Number(m), colour);
    }
}

// Supports act along (cos a, sin a); the symbol stands on that side of the point.
void Support_Symbol(Canvas& c, Picture_Point p, double degrees, bool fixed, Color colour) {
    Picture_Point d = Direction(degrees), n{-d.Y, d.X};
    if (fixed) {
        Picture_Point base = Plus(p, d, Symbol_Size);
        c.Polygon({p, Plus(base, n, Symbol_Size / 2), Plus(base, n, -Symbol_Size / 2)}, colour, colour, Thin);
        return;
    }
    std::vector<Picture_Point> spring{p};
    for (int k = 1; k <= 5; ++k) spring.push_back(Plus(Plus(p, d, k * 2.6), n, k % 2 ? 4.5 : -4.5));
    Picture_Point end = Plus(p, d, Symbol_Size + 2);
    spring.push_back(end);
    c.Polyline(spring, colour, Thin);
    c.Line(Plus(end, n, Symbol_Size / 2), Plus(end, n, -Symbol_Size / 2), colour, 2);
}

// A load points in its direction, its head at the point it acts on.
void Arrow(Canvas& c, Picture_Point head, double degrees, Color colour) {
    Picture_Point d = Direction(degrees), n{-d.Y, d.X};
    c.Line(Plus(head, d, -Arrow_Length), Plus(head, d, -6), colour, 2);
    Picture_Point back = Plus(head, d, -8);
    c.Polygon({head, Plus(back, n, 3.5), Plus(back, n, -3.5)}, colour, colour, Thin);
}

void Draw_Point_Supports(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Point_Supports, project.Point_Supports.Count());
    int current = Current(editor.Actual_Point_Support, count);
    for (int s = 1; s <= count; ++s) {
        const Support_Record& support = project.Point_Supports(s);
        Picture_Point p = c.At(support.X, support.Y);
        Color colour = s == current ? colours.Current : colours.Support;
        // A point support acts in the global direction whatever Global holds.
        Support_Symbol(c, p, support.Angle, support.Is_Fixed, colour);
        Picture_Point d = Direction(support.Angle);
        c.Text(Plus(p, d, -6), d.X <= 0 ? 4 : -4, d.Y >= 0 ? -2 : 2, Number(s), colour);
    }
}

void Draw_Line_Supports(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Line_Supports, project.Line_Supports.Count());
    int current = Current(editor.Actual_Line_Support, count);
    for (int s = 1; s <= count; ++s) {
        const Support_Record& support = project.Line_Supports(s);
        auto a = Design_Node(c, support.Node_1), b = Design_Node(c, support.Node_2);
        if (!a || !b) continue;
        Color colour = s == current ? colours.Current : colours.Support;
        double angle = support.Global ? support.Angle : support.Angle + Side_Angle(support.Node_1, support.Node_2);
        c.Line(*a, *b, colour, 2);
        for (const Picture_Point& p : Along(*a, *b)) Support_Symbol(c, p, angle, support.Is_Fixed, colour);
        c.Centred_Text(Plus(Mid(*a, *b), Direction(angle), Symbol_Size + 14), Number(s), colour);
    }
}

void Draw_Point_Loads(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Point_Loads, project.Point_Loads.Count());
    int current = Current(editor.Actual_Point_Load, count);
    for (int l = 1; l <= count; ++l) {
        const Load_Record& load = project.Point_Loads(l);
        Picture_Point p = c.At(load.X, load.Y);
        Color colour = l == current ? colours.Current : colours.Load;
        Arrow(c, p, load.Angle, colour);
        Picture_Point tail = Plus(p, Direction(load.Angle), -Arrow_Length);
        c.Text(tail, 3, -3, Number(l), colour);
    }
}

void Draw_Line_Loads(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Line_Loads, project.Line_Loads.Count());
    int current = Current(editor.Actual_Line_Load, count);
    for (int l = 1; l <= count; ++l) {
        const Load_Record& load = project.Line_Loads(l);
        auto a = Design_Node(c, load.Node_1), b = Design_Node(c, load.Node_2);
        if (!a || !b) continue;
        Color colour = l == current ? colours.Current : colours.Load;
        double side = Side_Angle(load.Node_1, load.Node_2);
        // Water pressure acts normal to the side, towards its left.
        bool hydrostatic = !load.Use_Function && load.Use_Level;
        double angle = hydrostatic ? side + 90 : load.Global ? load.Angle : load.Angle + side;
        std::vector<Picture_Point> tails;
        for (const Picture_Point& p : Along(*a, *b)) {
            Arrow(c, p, angle, colour);
            tails.push_back(Plus(p, Direction(angle), -Arrow_Length));
        }
        c.Polyline(tails, colour, Thin);
        Picture_Point d = Direction(angle);
        Picture_Point m = Plus(Mid(*a, *b), d, -Arrow_Length - 4);
        c.Text(m, d.X <= 0 ? 2 : -2, d.Y >= 0 ? -2 : 2, Number(l), colour);
    }
}

void Draw_Point_T(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Point_T, project.Point_T_Items.Count());
    int current = Current(editor.Actual_Point_T, count);
    for (int k = 1; k <= count; ++k) {
        Picture_Point p = c.At(project.Point_T_Items(k).X, project.Point_T_Items(k).Y);
        Color colour = k == current ? colours.Current : colours.Heating;
        c.Circle(p, 5, colour, -1, 2);
        c.Line({p.X - 5, p.Y}, {p.X + 5, p.Y}, colour, Thin);
        c.Line({p.X, p.Y - 5}, {p.X, p.Y + 5}, colour, Thin);
        c.Text(p, 6, -5, Number(k), colour);
    }
}

void Draw_Line_T(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Line_T, project.Line_T_Items.Count());
    int current = Current(editor.Actual_Line_T, count);
    for (int k = 1; k <= count; ++k) {
        auto a = Design_Node(c, project.Line_T_Items(k).Node_1), b = Design_Node(c, project.Line_T_Items(k).Node_2);
        if (!a || !b) continue;
        Color colour = k == current ? colours.Current : colours.Heating;
        c.Line(*a, *b, colour, 3);
        double length = std::hypot(b->X - a->X, b->Y - a->Y);
        if (length > 0) {
            // Short marks across the side tell a heating mat from a border.
            Picture_Point n{-(b->Y - a->Y) / length, (b->X - a->X) / length};
            for (const Picture_Point& p : Along(*a, *b)) c.Line(Plus(p, n, -5), Plus(p, n, 5), colour, 2);
        }
        Side_Label(c, *a, *b, k, colour);
    }
}

void Draw_Area_T(Canvas& c, const Design_Colours& colours) {
    int count = Count(project.Num_Area_T, project.Area_T_Items.Count());
    int current = Current(editor.Actual_Area_T, count);
    for (int k = 1; k <= count; ++k) {
        const Area_T_Record& area = project.Area_T_Items(k);
        Color colour = k == current ? colours.Current : colours.Heating;
        std::vector<Picture_Point> box{c.At(area.X1, area.Y1), c.At(area.X2, area.Y1), c.At(area.X2, area.Y2),
                                       c.At(area.X1, area.Y2)};
        c.Hatched_Polygon(box, colour, 2);
        Picture_Point top_left = c.At(std::min(area.X1, area.X2), std::max(area.Y1, area.Y2));
        c.Text(top_left, 2, -2, Number(k), colour);
    }
}

void Draw_Mode_Items(Canvas& c, const Design_Colours& colours) {
    if (In_Mode(M::Macros)) Draw_Macro_Numbers(c, colours);
    else if (In_Mode(M::Support_P)) Draw_Point_Supports(c, colours);
    else if (In_Mode(M::Support_L)) Draw_Line_Supports(c, colours);
    else if (In_Mode(M::Load_P)) Draw_Point_Loads(c, colours);
    else if (In_Mode(M::Load_L)) Draw_Line_Loads(c, colours);
    else if (In_Mode(M::Point_T)) Draw_Point_T(c, colours);
    else if (In_Mode(M::Line_T)) Draw_Line_T(c, colours);
    else if (In_Mode(M::Area_T)) Draw_Area_T(c, colours);
}

/// The outline clicked so far; the rubber band to the mouse is the panel's,
/// drawn over the picture as the mouse moves.
void Draw_Figure(Canvas& c, const Design_Colours& colours) {
    if (!editor.Polygon_Active) return;
    int count = Count(editor.Num_Polygon_Nodes, editor.Polygon_Nodes.Count());
    std::vector<Picture_Point> figure;
    for (int k = 1; k <= count; ++k)
        if (auto p = Design_Node(c, editor.Polygon_Nodes(k))) figure.push_back(*p);
    c.Polyline(figure, colours.Ink, 2);
}

}  // namespace

void Redraw_Design(Picture& picture, Design_Stage stage) {
    Design_Colours colours;
    Canvas c(picture);
    c.Clear();
    if (view.Rect_Grid_Shown) Draw_Rect_Grid(c, colours.Grid);
    if (view.Polar_Grid_Shown) Draw_Polar_Grid(c, colours.Grid);
    Draw_Frame_And_Axes(c, colours);
    if (stage == Design_Stage::Mesh && project.Num_Elements > 0) {
        Draw_Elements(c);
        if (view.Macros_Shown) Draw_Macros(c, colours, false);
    } else if (view.Macros_Shown) {
        Draw_Macros(c, colours, true);
    }
    if (view.Borders_Shown) Draw_Borders(c, colours);
    Draw_Interfaces(c, colours);
    Draw_Bars(c, colours);
    Draw_Circuits(c, colours);
    Draw_Nodes(c, colours);
    if (stage == Design_Stage::Design) {
        Draw_Mode_Items(c, colours);
        Draw_Figure(c, colours);
    }
    Do_Events();
}

Color Material_Colour(const std::string& name) {
    int count = Count(database.Num_Materials, std::min(database.Materials.Count(), database.Material_Colors.Count()));
    for (int i = 1; i <= count; ++i)
        if (database.Materials(i).Name == name) return database.Material_Colors(i);
    return Rgb(255, 255, 255);
}

void Plot_Points(Picture& picture) {
    int count = Count(project.Num_Design_Nodes, std::min(project.Design_Node_X.Count(), project.Design_Node_Y.Count()));
    for (int n = 1; n <= count; ++n) Plot_Dot(picture, project.Design_Node_X(n), project.Design_Node_Y(n), settings.Color_Node);
}
