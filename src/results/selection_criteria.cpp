#include "results/selection_criteria.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/number_text.h"
#include "model/database.h"
#include "model/project.h"
#include "model/results_state.h"

namespace {

std::string Material_Of_Set(int set) {
    int material = project.Variant_Materials.Valid(set) ? project.Variant_Materials[set] : 0;
    return database.Materials.Valid(material) ? database.Materials[material].Name : std::string();
}

/// The first curve of every result set of the last draw; none without a curve.
template <class Find>
std::vector<Mix_Result> Per_Set(Find find) {
    const History_Plot& h = results.History;
    std::vector<Mix_Result> found;
    if (h.Curves < 1) return found;
    for (int m = 1; m <= h.Num_Variants && m <= h.Sets; ++m) {
        double value;
        if (find(m, value)) found.push_back({Material_Of_Set(m), value});
    }
    return found;
}

std::string With_Decimal_Sign(std::string text) {
    if (number_text.Decimal_Comma)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

}  // namespace

std::vector<Mix_Result> Times_At_Level(double level) {
    const History_Plot& h = results.History;
    const List<double>& t = results.Storage_Times;
    return Per_Set([&](int m, double& time) {
        for (int s = 1; s <= h.Storages; ++s) {
            double v = h.Value(m, 1, s);
            if (!(v >= level)) continue;
            if (s == 1) {
                time = t[1];
            } else {
                double below = h.Value(m, 1, s - 1);
                time = v == below ? t[s] : t[s - 1] + (t[s] - t[s - 1]) * (level - below) / (v - below);
            }
            return true;
        }
        return false;
    });
}

std::vector<Mix_Result> Values_At_Time(double time) {
    const History_Plot& h = results.History;
    const List<double>& t = results.Storage_Times;
    return Per_Set([&](int m, double& value) {
        for (int s = 1; s < h.Storages; ++s) {
            if (!(t[s] <= time && time <= t[s + 1])) continue;
            double a = h.Value(m, 1, s), b = h.Value(m, 1, s + 1);
            // Two storages at one time: the value there, not 0 / 0.
            value = t[s + 1] == t[s] ? a : a + (b - a) * (time - t[s]) / (t[s + 1] - t[s]);
            return true;
        }
        return false;
    });
}

std::vector<std::pair<std::string, std::string>> Sorted_Grid_Rows(const std::vector<Mix_Result>& found) {
    std::vector<std::pair<double, std::string>> rows;
    for (const Mix_Result& r : found) {
        std::optional<double> shown = Typed_Number(Number_Text(r.Value, 2));
        rows.emplace_back(shown.value_or(0), r.Name);
    }
    std::vector<bool> taken(rows.size(), false);
    std::vector<std::pair<std::string, std::string>> sorted;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The first untaken row of the smallest number: equal numbers keep their order.
        std::size_t best = rows.size();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!taken[i] && (best == rows.size() || rows[i].first < rows[best].first)) best = i;
        taken[best] = true;
        sorted.emplace_back(rows[best].second, Shortest_Number_Text(rows[best].first));
    }
    return sorted;
}

std::string Shortest_Number_Text(double value) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[40];
    double magnitude = std::abs(value);
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        std::snprintf(buffer, sizeof buffer, "%.14E", value);
        std::string text = buffer;
        std::size_t e = text.find('E');
        std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
        if (mantissa.find('.') != std::string::npos) {
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        int power = std::stoi(exponent);
        std::snprintf(buffer, sizeof buffer, "E%c%02d", power < 0 ? '-' : '+', std::abs(power));
        return With_Decimal_Sign(mantissa + buffer);
    }
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, end);
    // Keep 15 significant digits, as a plain print does.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string fifteen = buffer;
    if (fifteen.find('E') == std::string::npos && fifteen.size() < text.size()) text = fifteen;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return With_Decimal_Sign(text);
}

std::string Print_Number(double value) {
    return (value < 0 ? "" : " ") + Shortest_Number_Text(value) + " ";
}

std::vector<std::string> Mix_File_Lines(double position, const std::vector<Mix_Result>& found) {
    std::vector<std::string> lines{project.Project_File};
    for (int i = 1; i <= 4; ++i) lines.push_back(project.Project_Description[i]);
    lines.push_back(Print_Number(position));
    lines.push_back(Print_Number(static_cast<double>(found.size())));
    for (const Mix_Result& r : found) {
        lines.push_back(r.Name);
        lines.push_back(Print_Number(r.Value));
    }
    return lines;
}
