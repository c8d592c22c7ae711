#include "plot/graph.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "plot/canvas.h"
#include "plot/drawing_font.h"

namespace {
// Where value stands between an axis' limits, 0 to 1. In halves, which are
// exact, so that limits further apart than the largest number still place it.
double Fraction(double value, const Axis_Ticks& ticks) {
    return (value / 2 - ticks.Min / 2) / (ticks.Max / 2 - ticks.Min / 2);
}
double Value_At(double fraction, const Axis_Ticks& ticks) {
    return ticks.Min + 2 * (fraction * (ticks.Max / 2 - ticks.Min / 2));
}
}  // namespace

double Graph_Layout::To_X(double x) const { return Frame.left() + Fraction(x, X.Ticks) * Frame.width(); }
double Graph_Layout::To_Y(double y) const { return Frame.bottom() - Fraction(y, Y.Ticks) * Frame.height(); }
double Graph_Layout::World_X(double pixel_x) const {
    return Value_At((pixel_x - Frame.left()) / Frame.width(), X.Ticks);
}
double Graph_Layout::World_Y(double pixel_y) const {
    return Value_At((Frame.bottom() - pixel_y) / Frame.height(), Y.Ticks);
}

Text_Measure Drawing_Measure() {
    return [metrics = QFontMetricsF(Drawing_Font())](const QString& text) {
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    };
}

namespace {

constexpr double Tick_Length = 4;

/// The data's extent along one axis, for the limits not prescribed.
void Data_Range(const Graph& graph, bool x_axis, double& low, double& high) {
    low = INFINITY, high = -INFINITY;
    for (const Graph_Curve& curve : graph.Curves)
        for (QPointF p : curve.Points) {
            double v = x_axis ? p.x() : p.y();
            if (!std::isfinite(v)) continue;
            low = std::min(low, v), high = std::max(high, v);
        }
    const Graph_Axis& axis = x_axis ? graph.X : graph.Y;
    if (axis.Min) low = *axis.Min;
    if (axis.Max) high = *axis.Max;
    if (low > high && axis.Min && !axis.Max) high = low + 1;
    if (low > high && axis.Max && !axis.Min) low = high - 1;
}

bool Overlap(const QRectF& a, const QRectF& b, double gap) {
    return a.adjusted(-gap, -gap, gap, gap).intersects(b);
}

/// The ticks of an axis of a length [pixels] whose labels need room [pixels] each.
Axis_Ticks Axis_Ticks_For(const Graph& graph, bool x_axis, int max_intervals) {
    const Graph_Axis& axis = x_axis ? graph.X : graph.Y;
    double low, high;
    Data_Range(graph, x_axis, low, high);
    if (axis.Intervals > 0) return Equal_Ticks(low, high, axis.Intervals);
    return Round_Ticks(low, high, max_intervals, axis.Min.has_value() && axis.Max.has_value());
}

QString Label_Text(const Graph_Axis& axis, const Axis_Ticks& ticks, double value) {
    if (axis.Format) return axis.Format(value);
    return Tick_Text(value, ticks.Decimals, std::max(std::abs(ticks.Min), std::abs(ticks.Max)));
}

/// The texts an axis wants to show, in order of precedence: prescribed ones
/// first, then every stride-th tick.
std::vector<Graph_Label> Axis_Texts(const Graph_Axis& axis, const Axis_Ticks& ticks, int stride) {
    std::vector<Graph_Label> texts;
    double tolerance = 2e-9 * std::abs(ticks.Max / 2 - ticks.Min / 2);
    for (const Graph_Label& label : axis.Labels)
        if (!label.Text.isEmpty() && label.At >= ticks.Min - tolerance && label.At <= ticks.Max + tolerance)
            texts.push_back(label);
    if (axis.Labels.empty() && axis.Tick_Labels)
        for (std::size_t i = 0; i < ticks.Values.size(); i += std::max(1, stride))
            texts.push_back({ticks.Values[i], Label_Text(axis, ticks, ticks.Values[i])});
    return texts;
}

/// The labels placed by place(value, text), each kept only where it clears those before it.
template <class Place>
std::vector<Graph_Text> Axis_Labels(const Graph_Axis& axis, const Axis_Ticks& ticks, int stride, double gap,
                                    Place place) {
    std::vector<Graph_Text> kept;
    for (const Graph_Label& text : Axis_Texts(axis, ticks, stride)) {
        Graph_Text label{place(text.At, text.Text), text.Text};
        bool clear = std::none_of(kept.begin(), kept.end(),
                                  [&](const Graph_Text& other) { return Overlap(label.Box, other.Box, gap); });
        if (clear) kept.push_back(label);
    }
    return kept;
}

bool Has_Legend(const Graph& graph) {
    return std::count_if(graph.Curves.begin(), graph.Curves.end(),
                         [](const Graph_Curve& c) { return !c.Name.isEmpty(); }) >= 2;
}

}  // namespace

namespace {

Graph_Layout Layout_Frame(const Graph& graph, QRectF area, const Text_Measure& measure);

constexpr double Note_Column_Gap = 4;  // [pixels] between columns of notes

/// The room right of the frame that the notes at its right edge take, in as
/// many columns as the frame's height makes them.
double Notes_Overhang(const Graph& graph, const Graph_Layout& trial, const Text_Measure& measure) {
    double widest = 0, height = 0;
    for (const Graph_Note& note : graph.Notes) {
        double x = trial.To_X(note.At.x());
        if (!std::isfinite(x) || x < trial.Frame.right() - 1) continue;
        QSizeF size = measure(note.Text);
        widest = std::max(widest, size.width());
        height += size.height();
    }
    if (widest <= 0) return 0;
    double per_column = std::max(1.0, std::floor(trial.Frame.height() / std::max(1.0, measure("0").height())));
    double columns = std::ceil(height / std::max(1.0, measure("0").height()) / per_column);
    return 3 + columns * widest + (columns - 1) * Note_Column_Gap;
}

/// Each note right of its point and centred on it, inside the area and within
/// the frame's height, so that a curve ending at an edge of the raster puts
/// its note over no caption or axis label. Notes that would print over one
/// another stand one under the other, in the order of their points, the stack
/// centred where they would stand.
std::vector<Graph_Text> Place_Notes(const Graph& graph, const Graph_Layout& layout, const Text_Measure& measure) {
    std::vector<Graph_Text> placed(graph.Notes.size());
    std::vector<std::size_t> shown;
    QRectF area = layout.Area;
    area.setLeft(std::max(area.left(), layout.Frame.left()));
    area.setTop(std::max(area.top(), layout.Frame.top()));
    area.setBottom(std::min(area.bottom(), layout.Frame.bottom()));
    for (std::size_t i = 0; i < graph.Notes.size(); ++i) {
        const Graph_Note& note = graph.Notes[i];
        QPointF p(layout.To_X(note.At.x()), layout.To_Y(note.At.y()));
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
        QSizeF size = measure(note.Text);
        QRectF box(p.x() + 3, p.y() - size.height() / 2, size.width(), size.height());
        box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - box.width())));
        box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - box.height())));
        placed[i] = {box, note.Text};
        shown.push_back(i);
    }
    // Notes side by side never meet: each run of notes that share columns is one column of stacks.
    std::stable_sort(shown.begin(), shown.end(),
                     [&](std::size_t a, std::size_t b) { return placed[a].Box.left() < placed[b].Box.left(); });
    for (std::size_t first = 0; first < shown.size();) {
        std::size_t last = first + 1;
        for (double right = placed[shown[first]].Box.right();
             last < shown.size() && placed[shown[last]].Box.left() < right; ++last)
            right = std::max(right, placed[shown[last]].Box.right());
        std::vector<std::size_t> column(shown.begin() + first, shown.begin() + last);
        std::stable_sort(column.begin(), column.end(),
                         [&](std::size_t a, std::size_t b) { return placed[a].Box.top() < placed[b].Box.top(); });
        struct Stack {
            std::size_t Begin, End;  // in column
            double Height, Wanted;   // Wanted: the sum of each member's wish for the stack's top
            double Top;
        };
        std::vector<Stack> stacks;
        for (std::size_t k = 0; k < column.size(); ++k) {
            const QRectF& box = placed[column[k]].Box;
            Stack next{k, k + 1, box.height(), box.top(), box.top()};
            for (;;) {
                double count = double(next.End - next.Begin);
                next.Top = std::clamp(next.Wanted / count, area.top(), std::max(area.top(), area.bottom() - next.Height));
                if (stacks.empty() || stacks.back().Top + stacks.back().Height <= next.Top) break;
                Stack before = stacks.back();
                stacks.pop_back();
                next.Wanted = before.Wanted + next.Wanted - before.Height * count;
                next.Begin = before.Begin;
                next.Height += before.Height;
            }
            stacks.push_back(next);
        }
        for (const Stack& stack : stacks) {
            // A stack taller than the frame goes on in columns beside it, rather
            // than run down over the time axis' labels; each column stands
            // centred where its own notes would stand.
            double shift = 0;
            for (std::size_t begin = stack.Begin; begin < stack.End;) {
                std::size_t end = begin;
                double height = 0, wanted = 0, widest = 0;
                for (; end < stack.End; ++end) {
                    const QRectF& box = placed[column[end]].Box;
                    if (end > begin && height + box.height() > area.height() + 0.5) break;
                    height += box.height(), wanted += box.top(), widest = std::max(widest, box.width());
                }
                double top = end - begin == stack.End - stack.Begin
                                 ? stack.Top
                                 : std::clamp(wanted / double(end - begin), area.top(),
                                              std::max(area.top(), area.bottom() - height));
                for (std::size_t k = begin; k < end; ++k) {
                    QRectF& box = placed[column[k]].Box;
                    box.moveTop(top);
                    box.translate(shift, 0);
                    top += box.height();
                }
                shift += widest + Note_Column_Gap;
                begin = end;
            }
        }
        first = last;
    }
    return placed;
}

}  // namespace

Graph_Layout Layout_Graph(const Graph& graph, QRectF area, const Text_Measure& measure) {
    Graph_Layout layout = Layout_Frame(graph, area, measure);
    layout.Notes = Place_Notes(graph, layout, measure);
    return layout;
}

namespace {

Graph_Layout Layout_Frame(const Graph& graph, QRectF area, const Text_Measure& measure) {
    Graph_Layout layout;
    layout.Area = area;
    const double line = measure("0").height(), em = measure("0").width();
    const double pad = std::max(2.0, std::round(line * 0.25));
    const double left_edge = area.left() + pad, right_edge = area.right() - pad;

    // The top rows: the title centred, the value axis' caption at the left; two
    // rows when they would meet.
    double top = area.top() + pad;
    QSizeF title = graph.Title.isEmpty() ? QSizeF() : measure(graph.Title);
    QSizeF y_caption = graph.Y.Caption.isEmpty() ? QSizeF() : measure(graph.Y.Caption);
    QRectF title_box(area.center().x() - title.width() / 2, top, title.width(), line);
    title_box.moveLeft(std::clamp(title_box.left(), left_edge, std::max(left_edge, right_edge - title.width())));
    QRectF caption_box(left_edge, top, y_caption.width(), line);
    double rows_end = top;
    if (!graph.Title.isEmpty()) {
        layout.Texts.push_back({title_box, graph.Title});
        rows_end = title_box.bottom();
    }
    if (!graph.Y.Caption.isEmpty()) {
        if (!graph.Title.isEmpty() && Overlap(caption_box, title_box, em)) caption_box.moveTop(title_box.bottom());
        layout.Texts.push_back({caption_box, graph.Y.Caption});
        rows_end = caption_box.bottom();
    }
    top = rows_end;

    // The legend at the bottom, in as many rows as it needs.
    std::vector<Graph_Layout::Legend_Entry> legend;
    double legend_height = 0;
    if (Has_Legend(graph)) {
        double x = left_edge, row = 0, sample = 2.5 * em;
        for (int c = 0; c < static_cast<int>(graph.Curves.size()); ++c) {
            const QString& name = graph.Curves[c].Name;
            if (name.isEmpty()) continue;
            double width = sample + em / 2 + measure(name).width();
            if (x > left_edge && x + width > right_edge) x = left_edge, row += 1;
            legend.push_back({QRectF(x, row * line, sample, line),
                              {QRectF(x + sample + em / 2, row * line, measure(name).width(), line), name}, c});
            x += width + 1.5 * em;
        }
        legend_height = (row + 1) * line + pad;
    }

    bool x_labelled = !graph.X.Labels.empty() || graph.X.Tick_Labels;
    bool y_labelled = !graph.Y.Labels.empty() || graph.Y.Tick_Labels;
    QSizeF x_caption = graph.X.Caption.isEmpty() ? QSizeF() : measure(graph.X.Caption);
    double below_gap = std::max(Tick_Length + 2, line / 2 + 1);
    double frame_top = std::round(top + (y_labelled ? line / 2 : pad) + 1);

    // Twice round: the caption of the time axis may fit between prescribed end
    // labels, and the last label's overhang sets the right margin.
    double right_margin = pad + em;
    bool caption_inline = false;
    for (int pass = 0; pass < 3; ++pass) {
        Graph_Layout trial = layout;
        double bottom_rows = (x_labelled ? below_gap + line : pad) +
                             (graph.X.Caption.isEmpty() || caption_inline ? 0 : line) + legend_height;
        double frame_bottom = std::round(area.bottom() - pad - bottom_rows);
        double frame_height = std::max(1.0, frame_bottom - frame_top);

        int y_intervals = std::clamp(static_cast<int>(frame_height / (line * 1.8)), 1, 10);
        trial.Y.Ticks = Axis_Ticks_For(graph, false, y_intervals);
        double y_spacing = frame_height / std::max<std::size_t>(1, trial.Y.Ticks.Values.size() - 1);
        int y_stride = graph.Y.Intervals > 0 ? static_cast<int>(std::ceil(line * 1.3 / y_spacing)) : 1;
        double label_width = 0;
        for (const Graph_Label& label : Axis_Texts(graph.Y, trial.Y.Ticks, y_stride))
            label_width = std::max(label_width, measure(label.Text).width());
        double frame_left = std::round(left_edge + (label_width > 0 ? label_width + Tick_Length + 3 : 0));
        double frame_right = std::round(std::max(frame_left + 1, area.right() - right_margin));
        trial.Frame = QRectF(frame_left, frame_top, frame_right - frame_left, frame_height);

        trial.Y.Labels = Axis_Labels(graph.Y, trial.Y.Ticks, y_stride, 1, [&](double v, const QString& text) {
            double w = measure(text).width();
            return QRectF(frame_left - Tick_Length - 3 - w, trial.To_Y(v) - line / 2, w, line);
        });

        // As many round intervals as labels fit side by side.
        double x_top = frame_bottom + below_gap;
        auto place_x = [&](double v, const QString& text) {
            double w = measure(text).width();
            double left = std::clamp(trial.To_X(v) - w / 2, left_edge, std::max(left_edge, right_edge - w));
            return QRectF(left, x_top, w, line);
        };
        int x_intervals = std::clamp(static_cast<int>(trial.Frame.width() / (em * 5)), 1, 10);
        for (;; --x_intervals) {
            trial.X.Ticks = Axis_Ticks_For(graph, true, x_intervals);
            int stride = 1;
            if (graph.X.Intervals > 0 && graph.X.Labels.empty() && graph.X.Tick_Labels) {
                double widest = 0;
                for (const Graph_Label& label : Axis_Texts(graph.X, trial.X.Ticks, 1))
                    widest = std::max(widest, measure(label.Text).width());
                double spacing = trial.Frame.width() / std::max(1, graph.X.Intervals);
                stride = static_cast<int>(std::ceil((widest + em) / spacing));
            }
            trial.X.Labels = Axis_Labels(graph.X, trial.X.Ticks, stride, em / 2, place_x);
            bool all = graph.X.Intervals > 0 || !graph.X.Labels.empty() || !graph.X.Tick_Labels ||
                       trial.X.Labels.size() == trial.X.Ticks.Values.size();
            if (all || x_intervals <= 1) break;
        }

        double overhang = 0;
        for (const Graph_Text& label : trial.X.Labels)
            overhang = std::max(overhang, label.Box.right() - frame_right);
        // A note beside a curve's last point stands right of the frame, clear of it.
        overhang = std::max(overhang, Notes_Overhang(graph, trial, measure));
        double wanted_margin = pad + std::max(em, overhang + 1);

        QRectF caption(trial.Frame.center().x() - x_caption.width() / 2, x_top, x_caption.width(), line);
        bool fits_inline = !graph.X.Caption.isEmpty() && !graph.X.Labels.empty();
        for (const Graph_Text& label : trial.X.Labels) fits_inline = fits_inline && !Overlap(caption, label.Box, em);
        if (!caption_inline && !graph.X.Caption.isEmpty() && !fits_inline) caption.translate(0, x_labelled ? line : 0);
        if (!graph.X.Caption.isEmpty()) trial.Texts.push_back({caption, graph.X.Caption});

        double legend_top = area.bottom() - legend_height;
        for (Graph_Layout::Legend_Entry entry : legend) {
            entry.Sample.translate(0, legend_top);
            entry.Name.Box.translate(0, legend_top);
            trial.Legend.push_back(entry);
        }
        bool settled = std::abs(wanted_margin - right_margin) < 0.5 && fits_inline == caption_inline;
        if (settled || pass == 2) return trial;
        right_margin = std::max(right_margin, wanted_margin);
        caption_inline = fits_inline;
    }
    return layout;
}

}  // namespace

std::vector<QPointF> Thin_Polyline(const std::vector<QPointF>& pixels) {
    std::vector<QPointF> kept;
    kept.reserve(std::min<std::size_t>(pixels.size(), 4096));
    std::size_t i = 0;
    while (i < pixels.size()) {
        double column = std::floor(pixels[i].x());
        std::size_t first = i, lowest = i, highest = i;
        for (; i < pixels.size() && std::floor(pixels[i].x()) == column; ++i) {
            if (pixels[i].y() < pixels[lowest].y()) lowest = i;
            if (pixels[i].y() > pixels[highest].y()) highest = i;
        }
        std::size_t last = i - 1;
        std::size_t order[4] = {first, std::min(lowest, highest), std::max(lowest, highest), last};
        for (int k = 0; k < 4; ++k)
            if (k == 0 || order[k] != order[k - 1]) kept.push_back(pixels[order[k]]);
    }
    return kept;
}

namespace {

void Print_At(Picture& picture, const Graph_Text& text, Color colour) {
    double k = picture.Units_Per_Pixel();
    picture.Current_X = text.Box.left() * k;
    picture.Current_Y = text.Box.top() * k;
    picture.Fore_Color = colour;
    picture.Print(text.Text, false);
}

void Draw_Marker(Canvas& canvas, Graph_Marker marker, QPointF p, Color colour, int width) {
    double r = 2.5 + width / 2.0;
    switch (marker) {
        case Graph_Marker::None: return;
        case Graph_Marker::Dot: canvas.Circle({p.x(), p.y()}, r, colour, colour); return;
        case Graph_Marker::Square:
            canvas.Polygon({{p.x() - r, p.y() - r}, {p.x() + r, p.y() - r}, {p.x() + r, p.y() + r}, {p.x() - r, p.y() + r}},
                           colour, colour);
            return;
        case Graph_Marker::Cross:
            canvas.Line({p.x() - r, p.y() - r}, {p.x() + r, p.y() + r}, colour, std::max(1, width / 2));
            canvas.Line({p.x() - r, p.y() + r}, {p.x() + r, p.y() - r}, colour, std::max(1, width / 2));
            return;
        case Graph_Marker::Triangle:
            canvas.Polygon({{p.x(), p.y() - r}, {p.x() + r, p.y() + r}, {p.x() - r, p.y() + r}}, colour, colour);
            return;
    }
}

/// A curve in pixels, cut to the frame into runs that are drawn as polylines.
void Draw_Curve(Canvas& canvas, const Graph_Layout& layout, const Graph_Curve& curve) {
    std::vector<QPointF> pixels;
    pixels.reserve(curve.Points.size());
    bool ascending = true;
    for (QPointF p : curve.Points) {
        QPointF q(layout.To_X(p.x()), layout.To_Y(p.y()));
        if (!pixels.empty() && q.x() < pixels.back().x()) ascending = false;
        pixels.push_back(q);
    }
    if (curve.Joined) {
        // A long run of points in few pixel columns draws as its envelope.
        std::vector<QPointF> drawn =
            ascending && pixels.size() > 4 * layout.Frame.width() ? Thin_Polyline(pixels) : pixels;
        std::vector<Picture_Point> run;
        auto flush = [&] {
            if (run.size() >= 2) canvas.Polyline(run, curve.Colour, curve.Width, curve.Style);
            run.clear();
        };
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            QPointF a = drawn[i - 1], b = drawn[i];
            if (!Clip_Segment(a, b, layout.Frame)) {
                flush();
                continue;
            }
            bool joins = !run.empty() && run.back().X == a.x() && run.back().Y == a.y();
            if (!joins) {
                flush();
                run.push_back({a.x(), a.y()});
            }
            run.push_back({b.x(), b.y()});
            if (b != drawn[i]) flush();
        }
        flush();
    }
    if (curve.Marker != Graph_Marker::None)
        for (QPointF p : pixels)
            if (layout.Frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p))
                Draw_Marker(canvas, curve.Marker, p, curve.Colour, curve.Width);
}

}  // namespace

Graph_Layout Draw_Graph(Picture& picture, const Graph& graph) {
    return Draw_Graph(picture, graph, QRectF(0, 0, picture.width(), picture.height()));
}

Graph_Layout Draw_Graph(Picture& picture, const Graph& graph, QRectF area) {
    Canvas canvas(picture);
    Graph_Layout layout = Layout_Graph(graph, area, Drawing_Measure());
    if (area.contains(QRectF(0, 0, picture.width(), picture.height()))) {
        canvas.Clear();
    } else {
        const QRectF& a = area;
        canvas.Polygon({{a.left(), a.top()}, {a.right(), a.top()}, {a.right(), a.bottom()}, {a.left(), a.bottom()}},
                       Rgb(255, 255, 255));
    }
    const QRectF& f = layout.Frame;
    if (graph.Raster >= 0) {
        for (double v : layout.X.Ticks.Values) {
            double x = std::round(layout.To_X(v));
            canvas.Line({x, f.top()}, {x, f.bottom()}, graph.Raster);
        }
        for (double v : layout.Y.Ticks.Values) {
            double y = std::round(layout.To_Y(v));
            canvas.Line({f.left(), y}, {f.right(), y}, graph.Raster);
        }
    }
    if (graph.Y.Zero_Line && layout.Y.Ticks.Min < 0 && layout.Y.Ticks.Max > 0) {
        double y = std::round(layout.To_Y(0));
        canvas.Line({f.left(), y}, {f.right(), y}, graph.Ink);
    }
    // Curves go over the frame, so that one along a limit stays in sight.
    canvas.Polyline({{f.left(), f.top()}, {f.right(), f.top()}, {f.right(), f.bottom()}, {f.left(), f.bottom()},
                     {f.left(), f.top()}},
                    graph.Ink);
    for (const Graph_Curve& curve : graph.Curves) Draw_Curve(canvas, layout, curve);

    for (const Graph_Text& label : layout.X.Labels) Print_At(picture, label, graph.Ink);
    for (double v : layout.X.Ticks.Values) {
        double x = std::round(layout.To_X(v));
        canvas.Line({x, f.bottom()}, {x, f.bottom() + Tick_Length}, graph.Ink);
    }
    for (double v : layout.Y.Ticks.Values) {
        double y = std::round(layout.To_Y(v));
        canvas.Line({f.left() - Tick_Length, y}, {f.left(), y}, graph.Ink);
    }
    for (const Graph_Text& label : layout.Y.Labels) Print_At(picture, label, graph.Ink);
    for (const Graph_Text& text : layout.Texts) Print_At(picture, text, graph.Ink);
    for (const Graph_Layout::Legend_Entry& entry : layout.Legend) {
        const Graph_Curve& curve = graph.Curves[entry.Curve];
        QRectF s = entry.Sample;
        if (curve.Joined)
            canvas.Line({s.left(), s.center().y()}, {s.right(), s.center().y()}, curve.Colour, curve.Width);
        Draw_Marker(canvas, curve.Marker, s.center(), curve.Colour, curve.Width);
        Print_At(picture, entry.Name, graph.Ink);
    }
    for (std::size_t i = 0; i < graph.Notes.size() && i < layout.Notes.size(); ++i)
        if (!layout.Notes[i].Box.isEmpty()) Print_At(picture, layout.Notes[i], graph.Notes[i].Colour);
    picture.update();
    return layout;
}
