#include "results/line_cut.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "base/number_text.h"
#include "compute/point_values.h"
#include "compute/result_quantities.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "results/result_picking.h"

namespace {

struct World {
    double X, Y;
};

World To_World(double x, double y) {
    const View_State& v = view;
    return {x / v.View_Scale_X + v.View_X0, (v.View_Height_Pixels - y) / v.View_Scale_Y + v.View_Y0};
}

/// The value and strength at the corners 1 to 4 of an element, by the cut's rules.
void Corner_Values(const Result_Quantity_Row& row, int element, std::array<double, 5>& value,
                   std::array<double, 5>& strength) {
    std::array<float, 4> q = Corner_Quantity_Values(project, row.Code, element);
    std::array<float, 4> ft{};
    if (row.Strength_Lines || row.Ratio_To_Ft) ft = Corner_Tensile_Strength(element);
    for (int k = 1; k <= 4; ++k) {
        std::size_t i = static_cast<std::size_t>(k - 1);
        value[static_cast<std::size_t>(k)] = row.Ratio_To_Ft ? Ratio_To_Ft<double>(q[i], ft[i]) : q[i];
        strength[static_cast<std::size_t>(k)] = ft[i];
    }
}

}  // namespace

void Hold_Cut_In_World() {
    Results_State& r = results;
    for (std::size_t k = 1; k <= 2; ++k) {
        World w = To_World(r.Cut_X[k], r.Cut_Y[k]);
        r.Cut_World_X[k] = w.X;
        r.Cut_World_Y[k] = w.Y;
    }
    r.Cut_Held_X = r.Cut_X;
    r.Cut_Held_Y = r.Cut_Y;
    r.Cut_Held = true;
}

void Follow_Cut_To_View() {
    Results_State& r = results;
    if (!r.Cut_Held || !r.Line_Cut_Shown || r.Line_Cut_Mode) return;
    if (r.Cut_X != r.Cut_Held_X || r.Cut_Y != r.Cut_Held_Y) {
        r.Cut_Held = false;  // another cut was set since
        return;
    }
    for (std::size_t k = 1; k <= 2; ++k) {
        r.Cut_X[k] = Picture_X(r.Cut_World_X[k]);
        r.Cut_Y[k] = Picture_Y(r.Cut_World_Y[k]);
    }
    r.Cut_Held_X = r.Cut_X;
    r.Cut_Held_Y = r.Cut_Y;
}

void Determine_Intersections() {
    Results_State& r = results;
    r.Num_Linecut_Pieces = 0;
    r.Linecut_Pieces.Clear();
    r.Linecut_Ft_Pieces.Clear();

    World p0 = To_World(r.Cut_X[1], r.Cut_Y[1]);
    World p1 = To_World(r.Cut_X[2], r.Cut_Y[2]);
    double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
    r.Linecut_Length = std::sqrt(dx * dx + dy * dy);

    const Result_Quantity_Row* row = Quantity_Row(r.Result_Quantity);
    if (!row || !row->Cut || r.Actual_Storage < 1 || r.Actual_Storage > r.Storage_Times.Count()) return;
    double t = r.Storage_Times[r.Actual_Storage];

    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (!Present_At(e, t)) continue;
        const Element_Record& element = project.Elements[e];
        // Where the cut crosses the sides: the values are taken only of an element it crosses.
        struct Crossing {
            std::size_t A, B;
            double X, Y, S, Along;
        };
        std::array<Crossing, 2> at{};
        int crossings = 0;
        for (int k = 1; k <= 4 && crossings < 2; ++k) {
            int next = k % 4 + 1;
            const Node_Record& a = project.Nodes[element.Corner[k]];
            const Node_Record& b = project.Nodes[element.Corner[next]];
            double ex = b.X - a.X, ey = b.Y - a.Y;
            double det = -ex * dy + ey * dx;
            if (det == 0) continue;
            double s = ((p0.Y - a.Y) * ex - (p0.X - a.X) * ey) / det;
            if (!(s >= 0 && s < 1)) continue;
            double along = (-(p0.X - a.X) * dy + (p0.Y - a.Y) * dx) / det;
            if (!(along >= 0 && along < 1)) continue;
            at[static_cast<std::size_t>(crossings++)] = {static_cast<std::size_t>(k), static_cast<std::size_t>(next),
                                                         a.X + along * ex, a.Y + along * ey, s, along};
        }
        // A cut that begins or ends inside the element crosses one side only.
        if (crossings < 2) continue;
        std::array<double, 5> value{}, strength{};
        try {
            Corner_Values(*row, e, value, strength);
        } catch (const std::out_of_range&) {
            continue;  // the step holds no values of this element
        }
        Linecut_Piece piece, ft_piece;
        for (std::size_t i = 1; i <= 2; ++i) {
            const Crossing& c = at[i - 1];
            piece.X[i] = ft_piece.X[i] = c.X;
            piece.Y[i] = ft_piece.Y[i] = c.Y;
            piece.Position[i] = ft_piece.Position[i] = c.S;
            piece.Value[i] = (1 - c.Along) * value[c.A] + c.Along * value[c.B];
            ft_piece.Value[i] = (1 - c.Along) * strength[c.A] + c.Along * strength[c.B];
        }
        r.Linecut_Pieces.Add(piece);
        r.Num_Linecut_Pieces = r.Linecut_Ft_Pieces.Add(ft_piece);
    }
}

std::pair<std::string, std::string> Range_Texts(const Graph_Title& title, double v_min, double v_max) {
    std::pair<std::string, std::string> texts;
    // Texts that read as one number are alike, as "0.000" and "-0.000" of ends either side of nought.
    auto alike = [](const std::string& a, const std::string& b) {
        std::optional<double> x = Typed_Number(a), y = Typed_Number(b);
        return a == b || (x && y && *x == *y);
    };
    // Each end within a hundredth of the span, a tenth of a division of the raster, so that a crack
    // of 0.002 mm does not read as 0.00 at the foot of the axis.
    double span = v_max - v_min;
    auto close = [span](const std::string& text, double v) {
        std::optional<double> read = Typed_Number(text);
        return !(span > 0) || !std::isfinite(span) || (read && std::abs(*read - v) <= 0.01 * span);
    };
    for (int more = 0; more <= 4; ++more) {
        texts = {Unpadded_Number(v_max, title.Width + more, title.Decimals + more),
                 Unpadded_Number(v_min, title.Width + more, title.Decimals + more)};
        if (!alike(texts.first, texts.second) && close(texts.first, v_max) && close(texts.second, v_min)) break;
    }
    // Ends too large for the title's width, or too close for its decimals, read in exponent form.
    if (texts.first == "*" || texts.second == "*" || (alike(texts.first, texts.second) && v_min != v_max)) {
        auto exponent = [](double v) { return v == 0 ? std::string("0") : Number_Text(v, -2); };
        texts = {exponent(v_max), exponent(v_min)};
    }
    return texts;
}

std::vector<std::string> Linecut_Data_Lines() {
    const Results_State& r = results;
    std::vector<std::string> lines;
    if (const Result_Quantity_Row* row = Quantity_Row(r.Result_Quantity); row && *row->Cut_File.SI)
        lines.push_back("Variable is " + In_Units(row->Cut_File));
    lines.emplace_back("Piece   X-start   Y-start   X-end  Y-end    V-start    V-end");
    for (int i = 1; i <= r.Num_Linecut_Pieces; ++i) {
        const Linecut_Piece& p = r.Linecut_Pieces[i];
        std::size_t a = 1, b = 2;
        if (p.X[1] > p.X[2]) std::swap(a, b);
        lines.push_back(Format_Number(i, 3, 0) + ' ' + Format_Number(p.X[a], 10, 1) + ' ' +
                        Format_Number(p.Y[a], 10, 1) + ' ' + Format_Number(p.X[b], 10, 1) + ' ' +
                        Format_Number(p.Y[b], 10, 1) + ' ' + Format_Number(p.Value[a], 10, 3) + ' ' +
                        Format_Number(p.Value[b], 10, 3));
    }
    return lines;
}
