#include "results/evolution.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "base/number_text.h"
#include "compute/point_values.h"
#include "compute/result_quantities.h"
#include "compute/step_results.h"
#include "model/database.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"

namespace {

/// Pads a printed text up to the start of the next 14-column print zone.
std::string To_Next_Zone(std::string text) {
    std::size_t next = text.size() + 1;  // the column the next character would take
    text.append((next - 1) / 14 * 14 + 14 - text.size(), ' ');
    return text;
}

/// Reads the storage the result panel shows back into the shared arrays, which
/// the read-out, the line cut and every redraw of the panel work on.
void Read_Shown_Storage_Back() {
    int channel = Read_Channel(results.Result_Quantity);
    if (channel != 0 && Is_Stored_Step(results.Actual_Storage) && results.Actual_Variant >= 1)
        Read_Step_Results(project, channel, results.Actual_Storage, results.Actual_Variant);
}

}  // namespace

std::string Set_Material_Name(int set) {
    int material = project.Variant_Materials.Valid(set) ? project.Variant_Materials[set] : 0;
    return database.Materials.Valid(material) ? database.Materials[material].Name : std::string();
}

std::string Curve_Label(int set, int curve, int num_sets) {
    if (num_sets == 1) return Format_Number(curve, 3, 0);
    return std::to_string(curve) + " " + Set_Material_Name(set);
}

const Result_Quantity_Row* Evolution_Row(int code) {
    const Result_Quantity_Row* row = Quantity_Row(code);
    return row && *row->Evolution.Title.SI ? row : nullptr;
}

namespace {

bool Read_Evolution_Steps(int quantity, bool reactions, const std::function<bool()>& go_on) {
    Results_State& r = results;
    History_Plot& h = r.History;
    double previous_max = h.V_Max;
    h = History_Plot{};
    h.V_Max = previous_max;
    if (quantity > 40) return false;
    h.Quantity = quantity;
    h.Reactions = reactions;
    // A stopped run leaves fewer sets than variants.
    h.Num_Variants = std::min(project.Num_Variants, results.Sets_On_Hand);
    h.Sets = std::max(1, h.Num_Variants);
    h.Curves = reactions ? r.History_Supports.Count() : r.History_Points.Count();
    h.Storages = r.Num_Storages;
    h.Values.assign(h.Index(h.Sets, h.Curves, h.Storages) + 1, 0.0);
    h.Ft = h.Values;

    const Result_Quantity_Row* row = Evolution_Row(quantity);
    // The points need their elements' values only, not every element's of every storage.
    std::vector<int> elements;
    if (!reactions)
        for (int p = 1; p <= h.Curves; ++p) elements.push_back(r.History_Points[p].Element);
    bool first = true;
    auto widen = [&](double v) {
        if (first) {
            h.V_Min = h.V_Max = v;
            first = false;
        } else {
            h.V_Min = std::min(h.V_Min, v);
            h.V_Max = std::max(h.V_Max, v);
        }
    };
    for (int m = 1; m <= h.Sets; ++m) {
        for (int s = 1; s <= h.Storages; ++s) {
            if (!go_on()) {
                h.Curves = 0;
                return false;
            }
            if (row && reactions) Read_Step_Results(project, row->Source.Channel, s, m);
            else if (row) Read_Element_Results(project, row->Source.Channel, s, m, elements);
            for (int p = 1; p <= h.Curves; ++p) {
                std::size_t i = h.Index(m, p, s);
                if (reactions) {
                    int support = r.History_Supports[p];
                    h.Values[i] = r.Nodal_Values.Valid(support) ? r.Nodal_Values[support] : 0.0f;
                    widen(h.Values[i]);
                } else {
                    const History_Point& point = r.History_Points[p];
                    float v = 0, f = 0;
                    try {
                        Quantity_At_Point(project, quantity, point.Element, point.Xi, point.Eta, v, f);
                    } catch (const std::out_of_range&) {
                        v = f = 0;  // the step holds no such element: a point of another mesh
                    }
                    h.Values[i] = v;
                    h.Ft[i] = f;
                    bool was_first = first;
                    widen(v);
                    if (!was_first) widen(f);  // the strength counts from the second value on
                }
            }
        }
    }

    h.T_Min = 0;
    h.T_Max = h.Storages >= 1 ? r.Storage_Times[h.Storages] : 0;
    if (h.T_Max <= h.T_Min) h.T_Max = h.T_Min + 1;
    if (h.V_Max <= h.V_Min) h.V_Max = h.V_Min + 1;
    His_Scale& scale = r.His_Scales.at(static_cast<std::size_t>(std::max(0, quantity)));
    if (scale.Automatic) {
        scale.T_Min = h.T_Min, scale.T_Max = h.T_Max, scale.V_Min = h.V_Min, scale.V_Max = h.V_Max;
    } else {
        h.T_Min = scale.T_Min, h.T_Max = scale.T_Max, h.V_Min = scale.V_Min, h.V_Max = scale.V_Max;
        if (h.T_Max <= h.T_Min) h.T_Max = h.T_Min + 1;
        if (h.V_Max <= h.V_Min) h.V_Max = h.V_Min + 1;
    }
    return true;
}

}  // namespace

bool Read_Evolution(int quantity, bool reactions, const std::function<bool()>& go_on) {
    bool read = Read_Evolution_Steps(quantity, reactions, go_on);
    Read_Shown_Storage_Back();  // also after a read that was stopped
    return read;
}

std::vector<std::string> Recording_Lines() {
    const Results_State& r = results;
    const History_Plot& h = r.History;
    std::vector<std::string> lines;
    if (const Result_Quantity_Row* row = Quantity_Row(h.Quantity); row && *row->Record_Head.SI)
        lines.push_back(In_Units(row->Record_Head));
    for (int m = 1; m <= h.Num_Variants; ++m) {
        if (h.Num_Variants > 1) lines.push_back(Set_Material_Name(m));
        for (int p = 1; p <= h.Curves; ++p) {
            lines.push_back("Point " + std::to_string(p));
            for (int s = 1; s <= h.Storages; ++s)
                lines.push_back(To_Next_Zone(Decimal_Point_Text(Format_Number(r.Storage_Times[s], 14, 6))) +
                                Decimal_Point_Text(Format_Number(h.Value(m, p, s), 12, -4)));
        }
    }
    return lines;
}

std::string Record_File_Name(const std::string& collection, int counter) {
    return collection + std::to_string(counter) + ".txt";
}

std::string Collection_Name(std::string chosen) {
    if (chosen.size() >= 4) {
        std::string tail = chosen.substr(chosen.size() - 4);
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
        if (tail == ".TXT") chosen.resize(chosen.size() - 4);
    }
    return chosen;
}
