// The softening diagram of a crack model and its damage parameters.

#include <cmath>
#include <stdexcept>

#include "base/number_text.h"
#include "materials/material_views.h"
#include "mechanics/crack_softening.h"
#include "model/settings.h"
#include "model/units.h"

namespace {
double Length(double mm) { return SI_Shown() ? mm : UnitConv(true, 1, mm); }

void Add_Guide(Material_View& view, double x1, double y1, double x2, double y2, int width, bool dotted) {
    for (double v : {x1, y1, x2, y2})
        if (!std::isfinite(v)) return;
    view.Guides.push_back({x1, y1, x2, y2, width, dotted});
}

/// The lines from the curve down to its foot by alfa (and alfa vol), in the plot's units.
void Alfa_Construction(Material_View& view, const Crack_Model& crack) {
    const Property_Plot& p = view.Plot;
    if (p.X.size() < 2) return;
    double b1 = p.X[0], b2 = p.Y[0], b3 = p.X[1], b4 = p.Y[1], b6 = p.Y_Min;
    double m1x = (b1 + b3) / 2, m1y = (b2 + b4) / 2;
    if (crack.Lvol_Option != 1) {
        Add_Guide(view, m1x, m1y, b1 + (m1x - b1) * crack.Alfa, b6, 2, false);
        return;
    }
    Add_Guide(view, m1x, m1y, b1 + (m1x - b1) * crack.Alfa_Vol, b6, 2, false);
    // Lines 2 and 3 start where the curve first falls; without a fall this plot has neither.
    if (!p.Downward_Turn) return;
    auto [b7, b8] = *p.Downward_Turn;
    std::size_t n = p.X.size();
    double b9 = (p.X[n - 2] + p.X[n - 1]) / 2, b10 = (p.Y[n - 2] + p.Y[n - 1]) / 2;
    double xb = b1 + (b7 - b1) * crack.Alfa_Vol;
    Add_Guide(view, b7, b8, xb, b6, 1, true);
    if (b8 == b6) return;
    double xf = b9 - (b10 - b6) * (b7 - xb) / (b8 - b6);
    double xc = xb + (xf - xb) * crack.Alfa;
    Add_Guide(view, b9, b10, xc, b6, 2, false);
}

std::string Length_Text(const std::string& label, double mm, int width, int decimals) {
    return label + FN(Length(mm), width, decimals) + (SI_Shown() ? " [mm]" : " [in]");
}
}  // namespace

Material_View Softening_View(const Crack_Model& crack) {
    Material_View view;
    if (!crack.Softening) {
        Write_Lines(view, "No softening behaviour.", "");
        return view;
    }
    bool multi = crack.Num_Points != 0;
    // The run's own softening law, point for point.
    if (multi && (crack.Num_Points < 0 || crack.Num_Points > crack.Crack_Widths.Count() || crack.Num_Points > crack.Stress_Factors.Count()))
        throw std::out_of_range("Softening table shorter than its count");
    Table law = multi ? Isom_Softening(crack.Crack_Widths.All().subspan(1, crack.Num_Points),
                                       crack.Stress_Factors.All().subspan(1, crack.Num_Points))
                      : Isot_Softening(crack.S1_Factor, crack.W1, crack.W2);
    Property_Plot plot;
    plot.Y_Title = "Tensile strength factor";
    plot.X_Title = SI_Shown() ? "Crack width [mm] " : "Crack width [in] ";
    for (const Table_Point& point : law) {
        plot.X.push_back(Length(point.X));
        plot.Y.push_back(point.Y);
    }
    Range_From_Points(plot);
    Finish_Curve(view, std::move(plot));
    Alfa_Construction(view, crack);

    view.Parameters_Shown = true;
    auto& p = view.Parameters;
    int lch_decimals = SI_Shown() ? 0 : 2;
    if (!multi) {
        p[0] = " s1 = ft * " + FN(crack.S1_Factor, 6, 3) + (SI_Shown() ? " [MPa]" : " [ksi]");
        p[1] = Length_Text(" w1 = ", crack.W1, 6, 3);
        p[2] = Length_Text(" w2 = ", crack.W2, 6, 3);
        p[3] = " alfa = " + FN(crack.Alfa, 6, 3);
        p[4] = Length_Text(" Lch  = ", crack.Lch, 8, lch_decimals);
        return view;
    }
    bool lvol = crack.Lvol_Option == 1;
    p[0] = " alfa = " + FN(crack.Alfa, 6, 3);
    p[1] = Length_Text(" Lch  = ", crack.Lch, 8, lch_decimals);
    if (lvol) p[2] = Length_Text(" Lvol  = ", crack.Lvol, 8, lch_decimals);
    p[3] = "Variation Ft   = " + FN(100 * crack.Variation_Ft, 6, 1) + " %";
    if (lvol) {
        p[4] = "Variation Lvol = " + FN(100 * crack.Variation_Lvol, 6, 1) + " %";
        p[5] = "alfa vol = " + FN(crack.Alfa_Vol, 6, 3);
    }
    return view;
}

Material_View EPFL_View(const Crack_Model& crack, bool creep_formats) {
    Material_View view;
    if (!crack.EPFL) {
        Write_Lines(view, "EPFL model is not activated.", "");
        return view;
    }
    struct Row {
        const char* Text;
        double Value;
        int Width, Decimals;
        bool Length;
    };
    std::vector<Row> rows =
        creep_formats
            ? std::vector<Row>{{"Ct      = ", crack.Ct, 8, 4, false},     {"Acr     = ", crack.Acr, 8, 4, false},
                               {"Bcr     = ", crack.Bcr, 8, 1, false},    {"w1     = ", crack.EPFL_W1, 8, 4, true},
                               {"w2     = ", crack.EPFL_W2, 8, 4, true},  {"aft     = ", crack.Aft, 8, 4, false},
                               {"Beta   = ", crack.Beta, 8, 4, false},    {"Ccr     = ", crack.Ccr, 8, 4, false}}
            : std::vector<Row>{{"Ct      = ", crack.Ct, 10, -4, false},   {"Acr      = ", crack.Acr, 10, -4, false},
                               {"Bcr      = ", crack.Bcr, 10, -4, false}, {"w1     = ", crack.EPFL_W1, 10, -4, true},
                               {"w2     = ", crack.EPFL_W2, 8, 4, true},  {"aft   = ", crack.Aft, 8, 4, false},
                               {"Beta   = ", crack.Beta, 10, -4, false},  {"Ccr   = ", crack.Ccr, 10, -4, false}};
    view.Shown = Shown_Picture::Text;
    view.Text_Height = 1800;
    view.Lines.push_back(Text_Line("Damage parameters (EPFL model)"));
    for (const Row& r : rows) {
        std::string line = std::string(r.Text) + FN(r.Length ? Length(r.Value) : r.Value, r.Width, r.Decimals);
        if (r.Length) line += SI_Shown() ? " [mm]" : " [in]";
        view.Lines.push_back(Text_Line(line));
    }
    return view;
}
