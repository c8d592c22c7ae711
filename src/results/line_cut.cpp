#include "results/line_cut.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/number_text.h"
#include "compute/point_values.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "results/result_picking.h"

namespace {

/// Whether a code has values along a cut at all.
bool Has_Cut_Values(int code) {
    switch (code) {
        case 1: case 2: case 3: case 4: case 5: case 9: case 10: case 11: case 12:
        case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 22: case 40:
            return true;
        default:
            return false;
    }
}

struct World {
    double X, Y;
};

World To_World(double x, double y) {
    const View_State& v = view;
    return {x / v.View_Scale_X + v.View_X0, (v.View_Height_Pixels - y) / v.View_Scale_Y + v.View_Y0};
}

/// The value and strength at the corners 1 to 4 of an element, by the cut's rules.
void Corner_Values(int code, int element, std::array<double, 5>& value, std::array<double, 5>& strength) {
    std::array<float, 4> q = Corner_Quantity_Values(code, element);
    std::array<float, 4> ft{};
    if (code >= 13 && code <= 19) ft = Corner_Tensile_Strength(element);
    for (int k = 1; k <= 4; ++k) {
        std::size_t i = static_cast<std::size_t>(k - 1);
        double v = q[i];
        if (code == 19) v = ft[i] > 0 && q[i] > 0 ? double(q[i]) / double(ft[i]) : 0.0;
        value[static_cast<std::size_t>(k)] = v;
        strength[static_cast<std::size_t>(k)] = ft[i];
    }
}

struct Title_Row {
    int Code;
    const char* SI;
    const char* Imperial;  // null: as in S.I.
    int Width, Decimals;
    const char* File_SI;  // the data file's title
    const char* File_Imperial;
};

constexpr Title_Row Titles[] = {
    {1, "Temperature [oC]", "Temperature [oF]", 6, 2, "Temperature [oC]", "Temperature [oF]"},
    {2, "Maturity [hours]", nullptr, 8, 1, "Maturity [hours]", nullptr},
    {3, "C-Maturity [oChours]", nullptr, 9, 1, "C-Maturity [oChours]", nullptr},
    {4, "Moisture Potential [-]", nullptr, 6, 3, "Moisture Potential [-]", nullptr},
    {5, "Moisture Content [kg/m3]", "Moisture Content [lb/yd3]", 8, 1, "Moisture Content [kg/m3]",
     "Moisture Content [lb/yd3]"},
    {9, "Tensile strength [MPa]", "Tensile strength [ksi]", 8, 2, "Tensile strength [MPa]", "Tensile strength [ksi]"},
    {10, "Compressive strength [MPa]", "Compressive strength [ksi]", 8, 2, "Compressive strength [MPa]",
     "Compressive strength [ksi]"},
    {11, "Displacements Ux [mm]", "Displacements Ux [in]", 8, 2, "Displacements Ux [mm]", "Displacements Ux [in]"},
    {12, "Displacements Uy [mm]", "Displacements Uy [in]", 8, 2, "Displacements Uy [mm]", "Displacements Uy [in]"},
    {13, "Major stresses [MPa]", "Major stresses [ksi]", 8, 2, "Major principle stresses [MPa]",
     "Major principle stresses [ksi]"},
    {14, "Minor stresses [MPa]", "Minor stresses [ksi]", 8, 2, "Minor principle stresses [MPa]",
     "Minor principle stresses [ksi]"},
    {15, "Stresses Szz [MPa]", "Stresses Szz [ksi]", 8, 2, "Stresses Szz [MPa]", "Stresses Szz [ksi]"},
    {16, "Stresses Sxx [MPa]", "Stresses Sxx [ksi]", 8, 2, "Stresses Sxx [MPa]", "Stresses Sxx [ksi]"},
    {17, "Stresses Syy [MPa]", "Stresses Syy [ksi]", 8, 2, "Stresses Syy [MPa]", "Stresses Syy [ksi]"},
    {18, "Stresses Sxy [MPa]", "Stresses Sxy [ksi]", 8, 2, "Stresses Sxy [MPa]", "Stresses Sxy [ksi]"},
    {19, "Ratio Szz/ft", nullptr, 8, 2, "Ratio  Szz/ft", nullptr},
    {20, "Total displacements [mm]", "Total displacements [in]", 8, 2, "Total displacements [mm]",
     "Total displacements [in]"},
    {22, "Crack opening [mm]", "Crack opening [in]", 8, 2, "Crack opening [mm]", "Crack opening [in]"},
    {40, "D.o.h. [-]", nullptr, 6, 3, "D.o.h [-]", nullptr},
};

const Title_Row* Title_Of(int code) {
    for (const Title_Row& row : Titles)
        if (row.Code == code) return &row;
    return nullptr;
}

const char* In_Units(const char* si, const char* imperial) {
    return settings.SI_Units || !imperial ? si : imperial;
}

}  // namespace

void Determine_Intersections() {
    Results_State& r = results;
    r.Num_Linecut_Pieces = 0;
    r.Linecut_Pieces.Clear();
    r.Linecut_Ft_Pieces.Clear();

    World p0 = To_World(r.Cut_X[1], r.Cut_Y[1]);
    World p1 = To_World(r.Cut_X[2], r.Cut_Y[2]);
    double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
    r.Linecut_Length = std::sqrt(dx * dx + dy * dy);

    int code = r.Result_Quantity;
    if (!Has_Cut_Values(code) || r.Actual_Storage < 1 || r.Actual_Storage > r.Storage_Times.Count()) return;
    double t = r.Storage_Times[r.Actual_Storage];

    for (int e = 1; e <= project.Num_Elements; ++e) {
        if (!Present_At(e, t)) continue;
        const Element_Record& element = project.Elements[e];
        std::array<double, 5> value{}, strength{};
        try {
            Corner_Values(code, e, value, strength);
        } catch (const std::out_of_range&) {
            continue;  // the step holds no values of this element
        }
        Linecut_Piece piece, ft_piece;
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
            std::size_t i = static_cast<std::size_t>(++crossings);
            std::size_t ka = static_cast<std::size_t>(k), kb = static_cast<std::size_t>(next);
            piece.X[i] = ft_piece.X[i] = a.X + along * ex;
            piece.Y[i] = ft_piece.Y[i] = a.Y + along * ey;
            piece.Position[i] = ft_piece.Position[i] = s;
            piece.Value[i] = (1 - along) * value[ka] + along * value[kb];
            ft_piece.Value[i] = (1 - along) * strength[ka] + along * strength[kb];
        }
        // A cut that begins or ends inside the element crosses one side only.
        if (crossings == 2) {
            r.Linecut_Pieces.Add(piece);
            r.Num_Linecut_Pieces = r.Linecut_Ft_Pieces.Add(ft_piece);
        }
    }
}

bool Linecut_Graph_Title(int code, Cut_Title& title) {
    const Title_Row* row = Title_Of(code);
    if (!row) return false;
    title = {In_Units(row->SI, row->Imperial), row->Width, row->Decimals};
    return true;
}

std::pair<std::string, std::string> Range_Texts(const Cut_Title& title, double v_min, double v_max) {
    auto text = [](double v, int width, int decimals) {
        std::string t = Format_Number(v, width, decimals);
        return t.substr(std::min(t.find_first_not_of(' '), t.size()));
    };
    std::pair<std::string, std::string> texts;
    for (int more = 0; more <= 4; ++more) {
        texts = {text(v_max, title.Width + more, title.Decimals + more),
                 text(v_min, title.Width + more, title.Decimals + more)};
        if (texts.first != texts.second) break;
    }
    return texts;
}

std::vector<std::string> Linecut_Data_Lines() {
    const Results_State& r = results;
    std::vector<std::string> lines;
    if (const Title_Row* row = Title_Of(r.Result_Quantity))
        lines.push_back(std::string("Variable is ") + In_Units(row->File_SI, row->File_Imperial));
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
