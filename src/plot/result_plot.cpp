#include "plot/result_plot.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "base/number_text.h"
#include "compute/point_values.h"
#include "compute/result_quantities.h"
#include "model/angle.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "plot/canvas.h"
#include "plot/design_drawing.h"
#include "plot/drawing_font.h"
#include "results/contour_bands.h"
#include "results/line_cut.h"
#include "results/region_outline.h"
#include "results/result_picking.h"
#include "ui/picture.h"
#include "ui/qt_text.h"

namespace {

// ---------------------------------------------------------------- layout [picture units]

constexpr double Margin = 8;
constexpr double Box_Width = 18;
constexpr double Largest_Box = 24;
constexpr double Deformed_Unit = 33.333;  // picture units per Scale_Max(20)
constexpr double Diagram_Height = 36;     // of the largest value of the scale
constexpr double Arrow_Length = 40;

const Color Ink = Rgb(0, 0, 0);
const Color Element_Lines = Rgb(200, 200, 200);
const Color Undeformed = Rgb(160, 160, 160);
const Color Deformed = Rgb(0, 0, 150);
const Color Positive = Rgb(220, 40, 30);
const Color Negative = Rgb(30, 80, 220);
const Color White = Rgb(255, 255, 255);

double Text_Width(const QString& text) { return QFontMetricsF(Drawing_Font()).horizontalAdvance(text); }
double Line_Height() { return QFontMetricsF(Drawing_Font()).height(); }

double Title_Height() { return Line_Height() + 2 * Margin; }
/// Wide enough for a colour box with its limit, and for the lines of the extremes.
double Legend_Width() {
    return Margin + std::max(Box_Width + 6 + Text_Width("-0.000e+00"), Text_Width("Maximum: -0.000e+00")) + Margin;
}

/// The legend's column: left edge and the first free line.
struct Legend_Column {
    double Left;
    double Top;
};

/// Paper white over a rectangle.
void Blank(Canvas& c, double left, double top, double right, double bottom) {
    c.Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, White, White, 1);
}

/// The legend's column, on paper of its own: a zoomed section reaches under it.
Legend_Column Legend_Place(Canvas& c) {
    Blank(c, c.Width() - Legend_Width() + Margin / 2, 0, c.Width(), c.Height());
    return {c.Width() - Legend_Width() + Margin, Title_Height()};
}

/// A text with its left edge at x, centred on the height y.
void Text_Left(Canvas& c, double x, double y, const QString& text, Color colour) {
    c.Centred_Text({x + Text_Width(text) / 2, y}, text, colour);
}

/// The next line of the legend's column.
void Legend_Line(Canvas& c, Legend_Column& column, const QString& text, Color colour = Ink) {
    Text_Left(c, column.Left, column.Top + Line_Height() / 2, text, colour);
    column.Top += Line_Height() + 2;
}

QString Bracketed(const std::string& unit) { return unit.empty() ? QString() : "[" + Q(unit) + "]"; }

void Draw_Title(Canvas& c, const std::string& title) {
    Blank(c, 0, 0, c.Width() - Legend_Width() + Margin / 2, Title_Height() - Margin / 2);
    Text_Left(c, Margin, Margin + Line_Height() / 2, Q(title), Ink);
}

// ---------------------------------------------------------------- the mesh

std::vector<int> Present_Elements(double t) {
    std::vector<int> present;
    for (int e = 1; e <= project.Num_Elements; ++e)
        if (Present_At(e, t)) present.push_back(e);
    return present;
}

Picture_Point Node_Point(const Canvas& c, int n) { return c.At(project.Nodes[n].X, project.Nodes[n].Y); }

std::vector<Picture_Point> Element_Outline(const Canvas& c, int e) {
    std::vector<Picture_Point> outline;
    for (int k = 1; k <= 4; ++k)
        outline.push_back(Node_Point(c, project.Elements[e].Corner[static_cast<std::size_t>(k)]));
    return outline;
}

/// A point on the nearest whole device pixel, which the picture draws through
/// the pixel's middle: a thin line along the edge of a fill then takes one row
/// of pixels, black, rather than two of grey.
Picture_Point On_Pixel(Picture_Point p, double ratio) {
    return {std::round(p.X * ratio) / ratio, std::round(p.Y * ratio) / ratio};
}

void Draw_Material_Outline(Picture& picture, Canvas& c, double t) {
    double ratio = picture.devicePixelRatioF();
    for (const Outline_Segment& s : Material_Outline(t))
        c.Line(On_Pixel(c.At(s.From.X, s.From.Y), ratio), On_Pixel(c.At(s.To.X, s.To.Y), ratio), Ink, 1);
}

/// The present elements on white with their sides, under a diagram or arrows.
void Draw_Plain_Mesh(Picture& picture, Canvas& c, double t) {
    for (int e : Present_Elements(t)) c.Polygon(Element_Outline(c, e), White, Element_Lines, 1);
    Draw_Material_Outline(picture, c, t);
}

// ---------------------------------------------------------------- contours

std::vector<Shown_Label> shown_labels;  // as the last result picture printed them

/// Whether a place would touch one taken already: side by side, numbers need a
/// space between them to read as two.
bool Crowds(const QRectF& place, double apart = 4) {
    QRectF wider = place.adjusted(-apart, -1, apart, 1);
    return std::any_of(shown_labels.begin(), shown_labels.end(),
                       [&](const Shown_Label& l) { return wider.intersects(l.Place); });
}

void Contour_Legend(Canvas& c, const Result_Quantity_Row& row, double scale_min, double scale_max, double shown_min,
                    double shown_max) {
    Legend_Column column = Legend_Place(c);
    Legend_Line(c, column, Bracketed(Legend_Unit(row)));
    column.Top += 4;
    bool spreads = Scale_Spreads(scale_min, scale_max);
    int boxes = spreads ? Num_Contour_Bands : 1;
    double room = c.Height() - Margin - column.Top - 3 * (Line_Height() + 2) - Line_Height();
    double box = std::clamp(room / boxes, 6.0, Largest_Box);
    double x_text = column.Left + Box_Width + 6;
    Legend_Texts numbers = Legend_Numbers(scale_min, scale_max, shown_min, shown_max);
    double top = column.Top + Line_Height() / 2;  // the highest limit's text stands clear of the unit
    for (int b = boxes; b >= 1; --b) {
        double y = top + (boxes - b) * box;
        Color colour = settings.Band_Colors[b];
        c.Polygon({{column.Left, y},
                   {column.Left + Box_Width, y},
                   {column.Left + Box_Width, y + box},
                   {column.Left, y + box}},
                  colour, Ink, 1);
    }
    if (spreads) {
        // In a short picture the boxes are lower than a line: the two end limits
        // first, then those that have room between them.
        std::vector<int> order{Num_Contour_Bands, 0};
        for (int k = Num_Contour_Bands - 1; k >= 1; --k) order.push_back(k);
        for (int k : order) {
            QString text = Q(numbers.Limits[static_cast<std::size_t>(k)]);
            QRectF place = c.Text_Place({x_text, top + (Num_Contour_Bands - k) * box - Line_Height() / 2}, 0, 1e-9, text);
            if (place.isEmpty() || Crowds(place, 0)) continue;
            c.Text_In(place, text, Ink);
            shown_labels.push_back({place, text});
        }
    } else
        Text_Left(c, x_text, top + box / 2, Q(numbers.Limits[0]), Ink);
    column.Top = top + boxes * box + Line_Height();
    Legend_Line(c, column, "Maximum: " + Q(numbers.Maximum));
    Legend_Line(c, column, "Minimum: " + Q(numbers.Minimum));
}

/// The quantity over the tensile strength at each corner.
std::array<float, 4> Corner_Ratios(const Result_Quantity_Row& row, int e) {
    std::array<float, 4> szz = Corner_Quantity_Values(project, row.Code, e), ft = Corner_Tensile_Strength(e);
    std::array<float, 4> ratio{};
    for (std::size_t k = 0; k < 4; ++k) ratio[k] = Ratio_To_Ft(szz[k], ft[k]);
    return ratio;
}

struct Range {
    double Min = 0, Max = 0;
    bool Seen = false;
    void Take(double v) {
        if (!Seen) Min = Max = v, Seen = true;
        Min = std::min(Min, v), Max = std::max(Max, v);
    }
};

/// The smallest and largest ratio over every element, as the reader finds those of the stored values.
Range Ratio_Range(const Result_Quantity_Row& row) {
    Range range;
    for (int e = 1; e <= project.Num_Elements; ++e) {
        try {
            for (float r : Corner_Ratios(row, e)) range.Take(r);
        } catch (const std::out_of_range&) {
            break;  // the step holds no stresses for the rest
        }
    }
    return range;
}

/// Whether an element's band polygons are its four whole triangles in one band.
bool One_Band(std::span<const Band_Polygon> bands) {
    if (bands.size() != 4) return false;
    for (const Band_Polygon& b : bands)
        if (b.Band != bands[0].Band || b.Points.size() != 3) return false;
    return true;
}

/// Whether the corners turn one way all round, so that the triangles about their mean tile the quadrilateral.
bool Convex(const std::array<Band_Point, 4>& q) {
    int sign = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const Band_Point &a = q[k], &b = q[(k + 1) % 4], &c = q[(k + 2) % 4];
        double turn = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
        int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign)) return false;
        sign = s;
    }
    return true;
}

void Draw_Contours(Picture& picture, Canvas& c, const Result_Quantity_Row& row, double t) {
    double lo = results.Scale_Min[static_cast<std::size_t>(row.Slot)];
    double hi = results.Scale_Max[static_cast<std::size_t>(row.Slot)];
    // Fills drawn without smoothing tile the section exactly: each pixel belongs
    // to one polygon, so no hairline shows between the fills of neighbours.
    picture.Smooth = false;
    Element_Band_Cutter cutter;
    std::vector<Picture_Point> points;
    for (int e : Present_Elements(t)) {
        std::array<float, 4> q;
        try {
            q = row.Ratio_To_Ft ? Corner_Ratios(row, e) : Corner_Quantity_Values(project, row.Code, e);
        } catch (const std::out_of_range&) {
            continue;  // no value of this element in the step
        }
        std::array<Band_Point, 4> corners;
        std::array<double, 4> values;
        for (std::size_t k = 0; k < 4; ++k) {
            Picture_Point corner = Node_Point(c, project.Elements[e].Corner[k + 1]);
            corners[k] = {corner.X, corner.Y}, values[k] = q[k];
        }
        std::span<const Band_Polygon> bands = cutter.Cut(corners, values, lo, hi);
        if (One_Band(bands) && Convex(corners)) {
            // Its four triangles tile the element: one fill draws the same pixels.
            points.clear();
            for (const Band_Point& p : corners) points.push_back({p.X, p.Y});
            c.Polygon(points, settings.Band_Colors[bands[0].Band]);
            continue;
        }
        for (const Band_Polygon& band : bands) {
            points.clear();
            for (const Band_Point& p : band.Points) points.push_back({p.X, p.Y});
            c.Polygon(points, settings.Band_Colors[band.Band]);
        }
    }
    picture.Smooth = true;
    Draw_Material_Outline(picture, c, t);
    double shown_min = results.Shown_Min, shown_max = results.Shown_Max;
    if (row.Ratio_To_Ft) {
        Range ratio = Ratio_Range(row);
        shown_min = ratio.Min, shown_max = ratio.Max;
    }
    Contour_Legend(c, row, lo, hi, shown_min, shown_max);
}

// ---------------------------------------------------------------- diagrams

/// A diagram over the line a-b with the values at its ends, set off to the
/// line's left; positive and negative parts in their own colours.
void Diagram(Canvas& c, Picture_Point a, Picture_Point b, double va, double vb, double scale) {
    double length = std::hypot(b.X - a.X, b.Y - a.Y);
    if (!(length > 0) || !std::isfinite(va) || !std::isfinite(vb)) return;
    Picture_Point n{(b.Y - a.Y) / length, -(b.X - a.X) / length};
    auto off = [&](Picture_Point p, double v) {
        double h = Diagram_Height * v / scale;
        return Picture_Point{p.X + n.X * h, p.Y + n.Y * h};
    };
    auto part = [&](Picture_Point p, double vp, Picture_Point q, double vq) {
        double v = std::abs(vp) > std::abs(vq) ? vp : vq;
        if (v == 0) return;
        c.Polygon({p, q, off(q, vq), off(p, vp)}, v > 0 ? Positive : Negative, v > 0 ? Positive : Negative, 1);
    };
    if ((va > 0 && vb < 0) || (va < 0 && vb > 0)) {
        double s = va / (va - vb);
        Picture_Point m{a.X + s * (b.X - a.X), a.Y + s * (b.Y - a.Y)};
        part(a, va, m, 0);
        part(m, 0, b, vb);
    } else {
        part(a, va, b, vb);
    }
    c.Line(a, b, Ink, 2);
}

/// The values of the row's quantity at the two ends of an interface or a bar.
template <class State>
std::pair<double, double> Item_Ends(const Result_Quantity_Row& row, const State& state) {
    Place_Values values{};
    for (int k = 1; k < static_cast<int>(values.size()); ++k) values[static_cast<std::size_t>(k)] = Item_Component(state, k);
    return {Source_Value(row.Source, values, 1), Source_Value(row.Source, values, 2)};
}

double Diagram_Scale(int slot) {
    double s = std::max(std::abs(results.Scale_Max[static_cast<std::size_t>(slot)]),
                        std::abs(results.Scale_Min[static_cast<std::size_t>(slot)]));
    return s > 0 && std::isfinite(s) ? s : 1;
}

/// The legend of a diagram or of arrows: the extremes of the step, the colours and the scale.
void Draw_Diagram_Legend(Canvas& c, const Result_Quantity_Row& row, double scale, double unit_length) {
    Legend_Column column = Legend_Place(c);
    QString unit = Q(Legend_Unit(row));
    Legend_Line(c, column, Bracketed(Legend_Unit(row)));
    Legend_Line(c, column, "Maximum: " + Q(Number_Text(results.Shown_Max, 3)));
    Legend_Line(c, column, "Minimum: " + Q(Number_Text(results.Shown_Min, 3)));
    column.Top += Line_Height() / 2;
    for (auto [colour, text] : {std::pair{Positive, "positive"}, std::pair{Negative, "negative"}}) {
        double middle = column.Top + Line_Height() / 2;
        c.Polygon({{column.Left, middle - 5},
                   {column.Left + Box_Width, middle - 5},
                   {column.Left + Box_Width, middle + 5},
                   {column.Left, middle + 5}},
                  colour, colour, 1);
        Text_Left(c, column.Left + Box_Width + 6, middle, text, Ink);
        column.Top += Line_Height() + 2;
    }
    column.Top += Line_Height() / 2;
    double middle = column.Top + Line_Height() / 2;
    c.Line({column.Left, middle}, {column.Left + unit_length, middle}, Ink, 2);
    c.Line({column.Left, middle - 4}, {column.Left, middle + 4}, Ink, 1);
    c.Line({column.Left + unit_length, middle - 4}, {column.Left + unit_length, middle + 4}, Ink, 1);
    column.Top += Line_Height() / 2 + 4;
    Legend_Line(c, column, "= " + Q(Scale_Bar_Text(scale)) + " " + unit);
}

void Draw_Interfaces(Picture& picture, Canvas& c, const Result_Quantity_Row& row, double t) {
    Draw_Plain_Mesh(picture, c, t);
    double scale = Diagram_Scale(row.Slot);
    for (int j = 1; j <= std::min(project.Num_Interfaces, project.Interfaces.Count()); ++j) {
        const Interface_Record& f = project.Interfaces[j];
        if (!run.Interface_States.Valid(j)) continue;  // no values read
        const Interface_State& s = run.Interface_States[j];
        if (s.Element_1 >= 1 && s.Element_1 <= project.Num_Elements && !Present_At(s.Element_1, t)) continue;
        if (f.Node_1 < 1 || f.Node_1 > project.Num_Nodes || f.Node_2 < 1 || f.Node_2 > project.Num_Nodes) continue;
        auto [v1, v2] = Item_Ends(row, s);
        Diagram(c, Node_Point(c, f.Node_1), Node_Point(c, f.Node_2), v1, v2, scale);
    }
    Draw_Diagram_Legend(c, row, scale, Diagram_Height);
}

void Draw_Rebars(Picture& picture, Canvas& c, const Result_Quantity_Row& row, double t) {
    Draw_Plain_Mesh(picture, c, t);
    double scale = Diagram_Scale(row.Slot);
    for (int b = 1; b <= std::min(project.Num_Rebars, project.Rebars.Count()); ++b) {
        const Rebar_Record& r = project.Rebars[b];
        if (!(r.Present_From <= t && t <= r.Present_Until) || !run.Rebar_States.Valid(b)) continue;
        const Rebar_State& s = run.Rebar_States[b];
        auto [v1, v2] = Item_Ends(row, s);
        Diagram(c, c.At(r.X[1], r.Y[1]), c.At(r.X[2], r.Y[2]), v1, v2, scale);
    }
    Draw_Diagram_Legend(c, row, scale, Diagram_Height);
}

// ---------------------------------------------------------------- reactions

void Draw_Arrow(Canvas& c, Picture_Point tail, Picture_Point head, Color colour) {
    double length = std::hypot(head.X - tail.X, head.Y - tail.Y);
    if (!(length > 0)) return;
    Picture_Point d{(head.X - tail.X) / length, (head.Y - tail.Y) / length};
    c.Line(tail, head, colour, 2);
    double barb = std::min(8.0, length / 2);
    for (double side : {1.0, -1.0})
        c.Line(head, {head.X - barb * d.X + side * barb / 2 * d.Y, head.Y - barb * d.Y - side * barb / 2 * d.X}, colour,
               2);
}

/// Prints a text beside a point at the first place, of the offsets tried in
/// turn, that stays in the section and covers no text printed before; where
/// none does, the text is left out, as a crowded chart leaves out a label.
void Print_Free(Canvas& c, Picture_Point at, std::initializer_list<std::pair<double, double>> offsets,
                const QString& text, Color colour) {
    if (!c.Near_Picture(at, 0)) return;  // moved inside, it would stand beside another item
    double legend_left = c.Width() - Legend_Width() + Margin / 2;
    for (auto [dx, dy] : offsets) {
        QRectF place = c.Text_Place(at, dx, dy, text);
        if (place.isEmpty() || place.right() > legend_left || place.top() < Title_Height() - Margin / 2 ||
            Crowds(place))
            continue;
        c.Text_In(place, text, colour);
        shown_labels.push_back({place, text});
        return;
    }
}

void Draw_Reactions(Picture& picture, Canvas& c, const Result_Quantity_Row& row, double t) {
    Draw_Plain_Mesh(picture, c, t);
    // Reactions that print as nought are rounding noise: they draw no arrow of full length.
    constexpr double Shown_Nought = 0.0005;
    double scale = std::max(Diagram_Scale(row.Slot), 2 * Shown_Nought);
    struct Mark {
        Picture_Point At, Tail;
        double Reaction, Side;
        Color Colour;
    };
    std::vector<Mark> marks;
    for (int s = 1; s <= std::min(project.Num_Mesh_Supports, project.Mesh_Supports.Count()); ++s) {
        const Support_Record& support = project.Mesh_Supports[s];
        if (!(support.Present_From <= t && t < support.Present_Until) || !results.Nodal_Values.Valid(s)) continue;
        double reaction = results.Nodal_Values[s];
        double a = support.Angle / Degrees_Per_Radian;
        Picture_Point d{std::cos(a), -std::sin(a)};  // the support's direction on the picture
        double length = Arrow_Length * std::min(1.0, std::abs(reaction) / scale);
        Picture_Point at = c.At(support.X, support.Y);
        // The arrow ends at the support and points along its direction when the reaction is positive.
        double sign = reaction < 0 ? -1 : 1;
        Picture_Point tail{at.X - sign * d.X * length, at.Y - sign * d.Y * length};
        Color colour = reaction < 0 ? Negative : Positive;
        if (std::abs(reaction) < Shown_Nought)
            colour = Ink, c.Circle(at, 3, Ink);
        else
            Draw_Arrow(c, tail, at, colour);
        marks.push_back({at, tail, reaction, d.X * sign > 0 ? -4.0 : 4.0, colour});
    }
    // Along a crowded support the values would print over each other: the largest
    // take their places first (the read-out under the mouse gives any left out).
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark& a, const Mark& b) { return std::abs(a.Reaction) > std::abs(b.Reaction); });
    for (const Mark& m : marks) {
        if (!c.Near_Picture(m.At, 0)) continue;
        // Beside the arrow's tail, above it; else on its other side, or below.
        Print_Free(c, m.Tail, {{m.Side, 0.0}, {-m.Side, 0.0}, {m.Side, 1.0}, {-m.Side, 1.0}},
                   Q(Number_Text(m.Reaction, 3)), m.Colour);
    }
    Draw_Diagram_Legend(c, row, scale, Arrow_Length);
}

// ---------------------------------------------------------------- deformed mesh

void Draw_Deformed(Canvas& c, const Result_Marks& marks, double t) {
    double factor = Deformed_Unit / results.Scale_Max[20];
    std::vector<int> present = Present_Elements(t);
    if (marks.Undeformed_Mesh)
        for (int e : present) {
            std::vector<Picture_Point> ring = Element_Outline(c, e);
            ring.push_back(ring.front());
            c.Polyline(ring, Undeformed, 1);
        }
    for (int e : present) {
        std::vector<Picture_Point> ring;
        try {
            // Each corner moves with its element's own node: the two sides of a joint part.
            const Element_Record& element = project.Elements[e];
            for (std::size_t k = 1; k <= 4; ++k) {
                Picture_Point p = Node_Point(c, element.Corner[k]);
                ring.push_back({p.X + results.Nodal_Values[element.Dof_Nodes[2 * k - 1]] * factor,
                                p.Y - results.Nodal_Values[element.Dof_Nodes[2 * k]] * factor});
            }
        } catch (const std::out_of_range&) {
            continue;  // no displacements in the step
        }
        ring.push_back(ring.front());
        c.Polyline(ring, Deformed, 1);
    }

    const Result_Quantity_Row& row = *Quantity_Row(20);
    Legend_Column column = Legend_Place(c);
    QString unit = Q(Legend_Unit(row));
    Legend_Line(c, column, "Maximum: " + Q(Number_Text(results.Shown_Max, 3)) + " " + unit);
    column.Top += Line_Height() / 2;
    Legend_Line(c, column, "Scale:");
    double middle = column.Top + 4;
    c.Line({column.Left, middle}, {column.Left + Deformed_Unit, middle}, Deformed, 2);
    c.Line({column.Left, middle - 4}, {column.Left, middle + 4}, Deformed, 1);
    c.Line({column.Left + Deformed_Unit, middle - 4}, {column.Left + Deformed_Unit, middle + 4}, Deformed, 1);
    column.Top += 10;
    Legend_Line(c, column,
                "= " + Q(Scale_Bar_Text(results.Scale_Max[20])) + " " + unit);
    if (marks.Undeformed_Mesh) {
        column.Top += Line_Height() / 2;
        Legend_Line(c, column, "undeformed", Undeformed);
        Legend_Line(c, column, "deformed", Deformed);
    }
}

// ---------------------------------------------------------------- what the panel shows over it

void Draw_Marks(Picture& picture, Canvas& c, const Result_Marks& marks) {
    if (marks.Cut_Line) {
        // A cut dragged past the section stops at the title and the legend rather than cross their texts.
        QPointF a(results.Cut_X[1], results.Cut_Y[1]), b(results.Cut_X[2], results.Cut_Y[2]);
        QRectF section(0, Title_Height() - Margin / 2, c.Width() - Legend_Width(), c.Height());
        picture.Style = Draw_Style::Dot;
        if (Clip_Segment(a, b, section)) c.Line({a.x(), a.y()}, {b.x(), b.y()}, Ink, 1);
        picture.Style = Draw_Style::Solid;
    }
    if (marks.History_Points)
        for (int p = 1; p <= results.History_Points.Count(); ++p) {
            Picture_Point at = c.At(results.History_Points[p].X, results.History_Points[p].Y);
            c.Circle(at, 2, Ink);
            Print_Free(c, at, {{3, -1}, {-3, -1}, {3, 1}, {-3, 1}}, QString::number(p), Ink);
        }
}

/// Room around the section for what is drawn beyond it: a reaction's arrow
/// with its value stands outside a support on the section's edge, and a node
/// moved by the deformed mesh's scale length leaves the section.
double Room_Around(const Result_Quantity_Row* row) {
    if (!row) return 0;
    if (row->Drawing == Quantity_Drawing::Reactions) return Arrow_Length + Line_Height() + 4;
    return row->Drawing == Quantity_Drawing::Deformed ? Deformed_Unit + 2 : 0;
}

void Fit_Result_View(Picture& picture, const Result_Quantity_Row* row) {
    double width = picture.width(), height = picture.height();
    int w = std::max(1, static_cast<int>(width - Legend_Width() - Margin));
    int h = std::max(1, static_cast<int>(height - Title_Height() - Margin));
    Fit_View(Fit_Region(), w, h, static_cast<int>(std::lround(Room_Around(row))));
    view.View_X0 -= Margin / view.View_Scale_X;
    view.View_Height_Pixels = static_cast<int>(std::lround(height - Margin));
    Follow_Cut_To_View();
}

/// Fits, clears, draws the quantity's own picture, and then the title and the marks.
template <class Draw>
void Result_Picture(Picture& picture, const Result_Quantity_Row& row, const Result_Marks& marks, Draw draw) {
    Fit_Result_View(picture, &row);
    Canvas c(picture);
    c.Clear();
    shown_labels.clear();
    double t = Shown_Time();
    draw(c, t);
    Draw_Title(c, Result_Title(row, t));
    Draw_Marks(picture, c, marks);
}

}  // namespace

void Fit_Result_View(Picture& picture) { Fit_Result_View(picture, Quantity_Row(results.Result_Quantity)); }

void Draw_Legend(Picture& picture, const Result_Quantity_Row& row, double scale_min, double scale_max, double shown_min,
                 double shown_max) {
    Canvas c(picture);
    // A legend drawn again on its own crowds none of its own earlier limits out.
    shown_labels.clear();
    Contour_Legend(c, row, scale_min, scale_max, shown_min, shown_max);
}

void Plot_Result(Picture& picture, int kind, const Result_Marks& marks) {
    const Result_Quantity_Row* row = Quantity_Row(kind);
    if (!row) return;
    switch (row->Drawing) {
        case Quantity_Drawing::Contours:
            Result_Picture(picture, *row, marks,
                           [&](Canvas& c, double t) { Draw_Contours(picture, c, *row, t); });
            break;
        case Quantity_Drawing::Deformed: Plot_Deformed_Mesh(picture, marks); break;
        case Quantity_Drawing::Reactions:
            Result_Picture(picture, *row, marks, [&](Canvas& c, double t) { Draw_Reactions(picture, c, *row, t); });
            break;
        case Quantity_Drawing::Interfaces: Plot_Interface_Stresses(picture, marks); break;
        case Quantity_Drawing::Rebars: Plot_Rebar_Results(picture, marks); break;
    }
}

const std::vector<Shown_Label>& Labels_Shown() { return shown_labels; }

std::string Scale_Bar_Text(double length) {
    double size = std::abs(length);
    return Number_Text(length, size != 0 && (size < 0.01 || size >= 1e7) ? -2 : 3);
}

void Plot_Deformed_Mesh(Picture& picture, const Result_Marks& marks) {
    Result_Picture(picture, *Quantity_Row(20), marks, [&](Canvas& c, double t) { Draw_Deformed(c, marks, t); });
}

/// The shown quantity's row when it is drawn that way, else the row of the fallback code.
static const Result_Quantity_Row& Shown_Row(Quantity_Drawing drawing, int fallback) {
    const Result_Quantity_Row* row = Quantity_Row(results.Result_Quantity);
    return row && row->Drawing == drawing ? *row : *Quantity_Row(fallback);
}

void Plot_Interface_Stresses(Picture& picture, const Result_Marks& marks) {
    const Result_Quantity_Row& row = Shown_Row(Quantity_Drawing::Interfaces, 31);
    Result_Picture(picture, row, marks, [&](Canvas& c, double t) { Draw_Interfaces(picture, c, row, t); });
}

void Plot_Rebar_Results(Picture& picture, const Result_Marks& marks) {
    const Result_Quantity_Row& row = Shown_Row(Quantity_Drawing::Rebars, 32);
    Result_Picture(picture, row, marks, [&](Canvas& c, double t) { Draw_Rebars(picture, c, row, t); });
}
