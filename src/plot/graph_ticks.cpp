#include "plot/graph_ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

double Round_Step(double span, int max_intervals) {
    max_intervals = std::max(1, max_intervals);
    if (!(span > 0) || !std::isfinite(span)) return 1;
    double raw = span / max_intervals;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

double Span(double low, double high) {
    double span = high - low;
    return std::isfinite(span) ? span : std::numeric_limits<double>::max();
}

int Step_Decimals(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 12);
}

int End_Decimals(double low, double high, int most) {
    int decimals = Step_Decimals(std::abs(high - low));
    for (double v : {low, high}) {
        int k = 0;
        for (double scale = 1; k < most; ++k, scale *= 10)
            if (std::abs(std::round(v * scale) / scale - v) <= 1e-9 * std::max(1.0, std::abs(v))) break;
        decimals = std::max(decimals, k);
    }
    return decimals;
}

QString Tick_Text(double value, int decimals, double magnitude) {
    if (magnitude >= 1e6 || (magnitude > 0 && magnitude < 1e-4)) {
        // Three significant digits are enough once the exponent tells the size.
        QString text = QString::number(value, 'e', 2);
        return value == 0 ? "0" : text;
    }
    QString text = QString::number(value, 'f', decimals);
    // A tick a rounding error below zero is zero, not "-0.0".
    bool zero = text.count(QChar('0')) + text.count(QChar('.')) + text.count(QChar('-')) == text.size();
    if (zero) text = QString::number(0.0, 'f', decimals);
    return text;
}

void Widen_Range(double& low, double& high) {
    if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
    if (low > high) std::swap(low, high);
    if (high - low <= 1e-12 * std::max(std::abs(low), std::abs(high))) {
        // A flat curve stands in the middle of a range of its own size.
        double half = low == 0 ? 1 : std::abs(low) * 0.1;
        double largest = std::numeric_limits<double>::max();
        low = std::max(low - half, -largest);
        high = std::min(high + half, largest);
    }
}

namespace {
void Fill_Ticks(Axis_Ticks& ticks, double step) {
    ticks.Values.clear();
    double tolerance = step * 1e-6;
    double first = std::ceil((ticks.Min - tolerance) / step);
    for (double k = first;; k += 1) {
        double value = k * step;
        if (value > ticks.Max + tolerance || ticks.Values.size() > 1000) break;
        ticks.Values.push_back(std::abs(value) < tolerance ? 0.0 : value);
    }
    ticks.Decimals = Step_Decimals(step);
}
}  // namespace

Axis_Ticks Round_Ticks(double low, double high, int max_intervals, bool fixed_limits) {
    Widen_Range(low, high);
    max_intervals = std::max(1, max_intervals);
    Axis_Ticks ticks;
    double step = Round_Step(Span(low, high), max_intervals);
    if (fixed_limits) {
        ticks.Min = low, ticks.Max = high;
    } else {
        // Round limits around data that crosses a tick need two intervals at least.
        max_intervals = std::max(2, max_intervals);
        step = Round_Step(Span(low, high), max_intervals);
        // Widening to whole steps can add an interval at each end: a coarser step then.
        // Quotients by the step, not differences, so that a range over half the
        // largest number is counted too.
        for (int tries = 0; tries < 4; ++tries) {
            ticks.Min = std::floor(low / step + 1e-9) * step;
            ticks.Max = std::ceil(high / step - 1e-9) * step;
            if (ticks.Max / step - ticks.Min / step <= max_intervals + 1e-9) break;
            step = Round_Step(std::min(step * max_intervals * 1.000001, std::numeric_limits<double>::max()),
                              max_intervals);
        }
        // A whole step beyond the largest number is none: the data's end stands there.
        if (!std::isfinite(ticks.Min)) ticks.Min = low;
        if (!std::isfinite(ticks.Max)) ticks.Max = high;
    }
    Fill_Ticks(ticks, step);
    // Prescribed limits that one round step would overreach still get two ticks.
    for (int finer = 0; fixed_limits && ticks.Values.size() < 2 && finer < 3; ++finer) {
        double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        double mantissa = std::round(step / power);
        step = mantissa == 5 ? 2 * power : mantissa == 2 ? power : power / 2;
        Fill_Ticks(ticks, step);
    }
    return ticks;
}

Axis_Ticks Equal_Ticks(double low, double high, int intervals) {
    Widen_Range(low, high);
    intervals = std::max(1, intervals);
    Axis_Ticks ticks;
    ticks.Min = low, ticks.Max = high;
    double step = high / intervals - low / intervals;
    for (int i = 0; i <= intervals; ++i) ticks.Values.push_back(i == intervals ? high : low + i * step);
    // Enough decimals that neighbours read differently.
    ticks.Decimals = Step_Decimals(Round_Step(step, 1) / 2);
    return ticks;
}
