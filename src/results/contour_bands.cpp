#include "results/contour_bands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "base/number_text.h"
#include "base/rounding.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

struct Vertex {
    Band_Point P;
    double V;
};

bool Before(const Band_Point& a, const Band_Point& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }

/// Where the field reaches the level on the side a-b, computed from the side's
/// lower end so that both triangles along the side find the same point.
Band_Point Level_Point(const Vertex& a, const Vertex& b, double level) {
    const Vertex& p = Before(a.P, b.P) ? a : b;
    const Vertex& q = Before(a.P, b.P) ? b : a;
    double t = (level - p.V) / (q.V - p.V);
    return {p.P.X + t * (q.P.X - p.P.X), p.P.Y + t * (q.P.Y - p.P.Y)};
}

double Twice_Area(const std::vector<Band_Point>& points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Band_Point& a = points[i];
        const Band_Point& b = points[(i + 1) % points.size()];
        sum += a.X * b.Y - b.X * a.Y;
    }
    return sum;
}

/// The part of the triangle where from ≤ v ≤ to, into points: walking round
/// the triangle, its corners inside the band and the points where a side
/// crosses a limit. The field is linear, so these are the corners of the
/// convex band polygon.
void Band_Part(const std::array<Vertex, 3>& t, double from, double to, std::vector<Band_Point>& points) {
    points.clear();
    for (int i = 0; i < 3; ++i) {
        const Vertex& p = t[static_cast<std::size_t>(i)];
        const Vertex& q = t[static_cast<std::size_t>((i + 1) % 3)];
        if (p.V >= from && p.V <= to) points.push_back(p.P);
        double lower = std::min(p.V, q.V), upper = std::max(p.V, q.V);
        auto crosses = [&](double level) { return std::isfinite(level) && lower < level && level < upper; };
        // Along the side from p to q the limits come in the order the field passes them.
        double first = p.V < q.V ? from : to, second = p.V < q.V ? to : from;
        if (crosses(first)) points.push_back(Level_Point(p, q, first));
        if (crosses(second)) points.push_back(Level_Point(p, q, second));
    }
}

/// Band polygons laid one after another into storage kept from element to
/// element: the first Count entries are this element's.
struct Band_Store {
    std::vector<Band_Polygon>& Items;
    std::size_t Count = 0;

    Band_Polygon& Next() {
        if (Count == Items.size()) Items.emplace_back();
        return Items[Count];
    }
};

void Add_Triangle_Bands(const std::array<Band_Point, 3>& corners, const std::array<double, 3>& values,
                        double scale_min, double scale_max, Band_Store& store) {
    std::array<Vertex, 3> t{};
    bool numbers = true;
    for (std::size_t i = 0; i < 3; ++i) {
        t[i] = {corners[i], values[i]};
        numbers = numbers && std::isfinite(values[i]);
    }
    if (!Scale_Spreads(scale_min, scale_max) || !numbers) {
        Band_Polygon& whole = store.Next();
        whole.Band = 1;
        whole.Points.assign(corners.begin(), corners.end());
        ++store.Count;
        return;
    }
    std::array<double, Num_Contour_Bands + 1> limits = Band_Limits(scale_min, scale_max);
    limits.front() = -Infinity;  // values beyond the scale take the end bands
    limits.back() = Infinity;
    auto [low, high] = std::minmax({values[0], values[1], values[2]});
    // One band either side of those found, in case a limit and the value meet in the last digit.
    int first = std::max(1, Band_Of(low, scale_min, scale_max) - 1);
    int last = std::min(Num_Contour_Bands, Band_Of(high, scale_min, scale_max) + 1);
    for (int b = first; b <= last; ++b) {
        Band_Polygon& band = store.Next();
        Band_Part(t, limits[static_cast<std::size_t>(b - 1)], limits[static_cast<std::size_t>(b)], band.Points);
        if (band.Points.size() >= 3 && Twice_Area(band.Points) != 0) {
            band.Band = b;
            ++store.Count;
        }
    }
}

void Add_Element_Bands(const std::array<Band_Point, 4>& corners, const std::array<double, 4>& values,
                       double scale_min, double scale_max, Band_Store& store) {
    Band_Point centre{(corners[0].X + corners[1].X + corners[2].X + corners[3].X) / 4,
                      (corners[0].Y + corners[1].Y + corners[2].Y + corners[3].Y) / 4};
    double centre_value = (values[0] + values[1] + values[2] + values[3]) / 4;
    for (std::size_t k = 0; k < 4; ++k) {
        std::size_t next = (k + 1) % 4;
        Add_Triangle_Bands({corners[k], corners[next], centre}, {values[k], values[next], centre_value}, scale_min,
                           scale_max, store);
    }
}

double Fraction_Digits_Error(double value, const std::string& text) {
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), ',', '.');
    double read = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), read);
    return std::abs(read - value);
}

/// Whether a text keeps a value to three significant digits at least.
bool Three_Digits(double value, const std::string& text) {
    if (value == 0 || !std::isfinite(value)) return true;
    double half_unit = 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(value))) - 2);
    return Fraction_Digits_Error(value, text) <= half_unit * (1 + 1e-9);
}

/// A band's share of the scale, taken in parts: the span of a scale from near
/// the most negative to near the largest double is itself past the largest.
double Band_Step(double scale_min, double scale_max) {
    return scale_max / Num_Contour_Bands - scale_min / Num_Contour_Bands;
}

/// The limit nearest nought is nought when it lies within rounding of it.
double Snapped(double value, double step) { return std::abs(value) < step * 1e-6 ? 0.0 : value; }

/// Decimals for the legend's numbers: the fewest that keep the eleven limits
/// apart, each within a tenth of a band of its value and to three significant
/// digits. Negative: scientific.
int Legend_Decimals(double scale_min, double scale_max) {
    if (!Scale_Spreads(scale_min, scale_max)) {
        double m = std::isfinite(scale_min) ? std::abs(scale_min) : 0;
        return m != 0 && (m >= 1e7 || m < 1e-3) ? -2 : 2;
    }
    std::array<double, Num_Contour_Bands + 1> limits = Band_Limits(scale_min, scale_max);
    double step = Band_Step(scale_min, scale_max);
    double largest = std::max(std::abs(scale_min), std::abs(scale_max));
    bool scientific = largest >= 1e7 || largest < 1e-3;
    int first = scientific ? 1 : 0, last = scientific ? 5 : 10;
    for (int d = first; d <= last; ++d) {
        int decimals = scientific ? -d : d;
        std::set<std::string> texts;
        bool close = true;
        for (double limit : limits) {
            double v = Snapped(limit, step);
            std::string text = Number_Text(v, decimals);
            texts.insert(text);
            close = close && Fraction_Digits_Error(v, text) <= 0.1 * step && Three_Digits(v, text);
        }
        if (close && texts.size() == limits.size()) return decimals;
    }
    return scientific ? -last : last;
}

/// The limits' texts with that many decimals (negative: scientific).
std::array<std::string, Num_Contour_Bands + 1> Limit_Texts_With(double scale_min, double scale_max, int decimals) {
    std::array<double, Num_Contour_Bands + 1> limits = Band_Limits(scale_min, scale_max);
    double step = Band_Step(scale_min, scale_max);
    std::array<std::string, Num_Contour_Bands + 1> texts;
    for (std::size_t k = 0; k < texts.size(); ++k)
        texts[k] = Number_Text(Scale_Spreads(scale_min, scale_max) ? Snapped(limits[k], step) : limits[k], decimals);
    return texts;
}

}  // namespace

bool Scale_Spreads(double scale_min, double scale_max) {
    // A field whose ends do not read apart takes one colour.
    return std::isfinite(scale_min) && std::isfinite(scale_max) && Reads_Apart(scale_min, scale_max);
}

std::array<double, Num_Contour_Bands + 1> Band_Limits(double scale_min, double scale_max) {
    std::array<double, Num_Contour_Bands + 1> limits{};
    // The step first: k times the whole span would overflow near the largest doubles.
    double step = Band_Step(scale_min, scale_max);
    for (int k = 0; k <= Num_Contour_Bands; ++k) {
        double limit = scale_min + k * step;
        // Near the largest doubles k steps overflow where the limit does not.
        if (!std::isfinite(limit) && std::isfinite(step))
            limit = scale_min * (1 - k / double(Num_Contour_Bands)) + scale_max * (k / double(Num_Contour_Bands));
        limits[static_cast<std::size_t>(k)] = limit;
    }
    limits[Num_Contour_Bands] = scale_max;
    return limits;
}

int Band_Of(double value, double scale_min, double scale_max) {
    if (!Scale_Spreads(scale_min, scale_max) || std::isnan(value)) return 1;
    // In bands from the scale's start, the difference taken in tenths so that it cannot overflow.
    double position = (value / Num_Contour_Bands - scale_min / Num_Contour_Bands) / Band_Step(scale_min, scale_max) *
                      Num_Contour_Bands;
    if (position < 1) return 1;
    if (position >= Num_Contour_Bands - 1) return Num_Contour_Bands;
    return static_cast<int>(std::floor(position)) + 1;
}

std::vector<Band_Polygon> Triangle_Bands(const std::array<Band_Point, 3>& corners, const std::array<double, 3>& values,
                                         double scale_min, double scale_max) {
    std::vector<Band_Polygon> bands;
    Band_Store store{bands};
    Add_Triangle_Bands(corners, values, scale_min, scale_max, store);
    bands.resize(store.Count);
    return bands;
}

std::vector<Band_Polygon> Element_Bands(const std::array<Band_Point, 4>& corners, const std::array<double, 4>& values,
                                        double scale_min, double scale_max) {
    std::vector<Band_Polygon> bands;
    Band_Store store{bands};
    Add_Element_Bands(corners, values, scale_min, scale_max, store);
    bands.resize(store.Count);
    return bands;
}

std::span<const Band_Polygon> Element_Band_Cutter::Cut(const std::array<Band_Point, 4>& corners,
                                                       const std::array<double, 4>& values, double scale_min,
                                                       double scale_max) {
    Band_Store store{bands_};
    Add_Element_Bands(corners, values, scale_min, scale_max, store);
    return std::span<const Band_Polygon>(bands_.data(), store.Count);
}

std::array<std::string, Num_Contour_Bands + 1> Limit_Texts(double scale_min, double scale_max) {
    return Limit_Texts_With(scale_min, scale_max, Legend_Decimals(scale_min, scale_max));
}

Legend_Texts Legend_Numbers(double scale_min, double scale_max, double shown_min, double shown_max) {
    Legend_Texts t;
    t.Maximum = Legend_Number(shown_max, scale_min, scale_max);
    t.Minimum = Legend_Number(shown_min, scale_min, scale_max);
    int decimals = Legend_Decimals(scale_min, scale_max);
    // Scientific texts, and "-" for a value that is no number, keep their own form.
    auto fixed = [](const std::string& text) { return text != "-" && text.find_first_of("eE") == std::string::npos; };
    if (decimals >= 0) {
        // One column of numbers: the limits and the extremes in fixed notation share their decimals.
        // They follow from the scale alone, which every storage of the quantity shares, so that the
        // legend does not change its digits from one storage to the next: three significant digits
        // of a band.
        double step = Band_Step(scale_min, scale_max);
        if (Scale_Spreads(scale_min, scale_max) && step > 0)
            decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(step))), decimals, 10);
        if (fixed(t.Maximum)) t.Maximum = Number_Text(shown_max, decimals);
        if (fixed(t.Minimum)) t.Minimum = Number_Text(shown_min, decimals);
    }
    t.Limits = Limit_Texts_With(scale_min, scale_max, decimals);
    if (!Scale_Spreads(scale_min, scale_max)) t.Limits[0] = Legend_Number(scale_min, scale_min, scale_max);
    return t;
}

std::string Legend_Number(double value, double scale_min, double scale_max) {
    if (!std::isfinite(value)) return "-";
    // At least the limits' decimals, and three significant digits of the value's own.
    int decimals = Legend_Decimals(scale_min, scale_max);
    double magnitude = std::abs(value);
    if (magnitude == 0) return Number_Text(0, std::max(decimals, 0));
    if (magnitude >= 1e7 || magnitude < 1e-3) return Number_Text(value, std::min(decimals, -2));
    for (int d = std::max(decimals, 0); d < 10; ++d) {
        std::string text = Number_Text(value, d);
        if (Three_Digits(value, text)) return text;
    }
    return Number_Text(value, 10);
}
