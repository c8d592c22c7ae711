// Creep under a held stress after the Maxwell chain or the Burger model, and
// the grids of the two models' parameters.

#include <cmath>
#include <stdexcept>

#include "base/number_text.h"
#include "materials/material_views.h"
#include "model/creep_curve.h"
#include "model/property_function.h"
#include "model/settings.h"
#include "model/units.h"

namespace {
/// The factor from hours at 20 °C to the maturity a material's tables hold.
double Table_Maturity_Factor(const Material_Record& m) { return m.Has_C_Method ? C_Rate_20(m.C_Value) : 1; }

bool Over_Temperature(const Property_Function& f) { return !f.Is_Constant && !f.Maturity_Based && f.Temperature_Based; }

/// The chain's coefficients at a table maturity, indexed from 1. A table over
/// temperature is read at the view's 20 °C.
std::vector<double> Chain_Coefficients(const Material_Record& m, double maturity) {
    const Property_Function& e = m.E_Modulus;
    const Maxwell_Record& x = m.Maxwell;
    std::vector<double> c(x.Num_Units + 1, 0.0);
    int column_lo = 1, column_hi = 1;
    double f = 0;
    if (!e.Is_Constant) {
        double at = Over_Temperature(e) ? 20 : maturity;
        float atf = Single_Of(at);
        int n = e.Num_Points;
        if (atf <= e.X_Values[1]) {
        } else if (atf >= e.X_Values[n]) {
            column_lo = column_hi = n;
        } else {
            for (int j = 2; j <= n; ++j)
                if (e.X_Values[j - 1] <= atf && atf <= e.X_Values[j]) {
                    column_lo = j - 1;
                    column_hi = j;
                    f = (at - e.X_Values[j - 1]) / (static_cast<double>(e.X_Values[j]) - e.X_Values[j - 1]);
                }
        }
    }
    for (int i = 1; i <= x.Num_Units; ++i)
        c[i] = (1 - f) * x.Coefficients(i, column_lo) + f * x.Coefficients(i, column_hi);
    return c;
}

Material_View Maxwell_View(const Material_Record& m, const Viewer_Inputs& inputs) {
    const Maxwell_Record& x = m.Maxwell;
    int units = x.Num_Units;
    double r = Table_Maturity_Factor(m);
    double loading = inputs.Maxwell_Loading_Maturity * r, sigma = inputs.Creep_Stress;
    std::vector<double> e(units + 1), lambda(units + 1), s(units + 1);
    for (int i = 1; i <= units; ++i) {
        double tau = x.Retardation_Times[i];
        e[i] = std::exp(-1 / tau);
        lambda[i] = (1 - e[i]) * tau;
    }
    double e0 = Function_Value(m.E_Modulus, 20, loading);
    std::vector<double> c = Chain_Coefficients(m, loading);
    for (int i = 1; i <= units; ++i) s[i] = c[i] * sigma;
    Property_Plot plot;
    plot.X = {0, 0};
    plot.Y = {0, sigma / e0};
    for (int k = 3; k <= 674; ++k) {
        double age = loading + (k - 2) * r;
        double modulus = Function_Value(m.E_Modulus, 20, age);
        c = Chain_Coefficients(m, age);
        double a = 0, b = 0;
        for (int i = 1; i <= units; ++i) {
            a += s[i] * e[i];
            b += lambda[i] * c[i] * modulus;
        }
        double step = b > 0 ? (sigma - a) / b : 0;
        for (int i = 1; i <= units; ++i) s[i] = s[i] * e[i] + lambda[i] * c[i] * modulus * step;
        plot.X.push_back(plot.X.back() + 1);
        plot.Y.push_back(plot.Y.back() + step);
    }
    plot.X_Min = 0;
    plot.X_Max = 672;
    plot.Y_Min = 0;
    plot.Y_Max = plot.Y.back();
    plot.Y_Title = "Total strain (elastic + creep)";
    plot.X_Title = "Duration [h]";
    Material_View view;
    Finish_Curve(view, std::move(plot));
    return view;
}

Material_View Burger_View(const Material_Record& m, const Viewer_Inputs& inputs) {
    double r = Table_Maturity_Factor(m);
    double loading = inputs.Burger_Loading_Maturity * r, sigma = inputs.Creep_Stress;
    double e1 = Function_Value(m.E_Modulus, 20, r), nu1 = Function_Value(m.Poisson_Ratio, 20, r);
    double eb_old = Function_Value(m.Burger.E_Mod_B, 20, r), tau_old = Function_Value(m.Burger.Tau_B, 20, r);
    Vector4 strain{0, sigma / e1, -nu1 * sigma / e1, 0, 0};
    Vector4 stress_old{}, stress_new{}, kelvin_old{}, kelvin_new{};
    Packed_Matrix tangent{};
    Property_Plot plot;
    plot.X = {0, 0};
    plot.Y = {0, 0};
    plot.Y_Min = plot.Y_Max = 0;
    for (int k = 3; k <= 674; ++k) {
        double target = k < 400 ? sigma : 0;
        double eb_new = 0, tau_new = 0;
        bool accepted = false;
        // Corrections of the strain until the stress is the target; a step that does not settle ends the view.
        for (int correction = 0; correction <= Burger_Corrections && !accepted; ++correction) {
            Creep_Curve(m, true, 1, 20, 20, 1, 1, loading + (k - 3) * r, loading + (k - 2) * r, stress_old,
                        stress_new, strain, 0, tangent, {}, {}, eb_old, eb_new, tau_old, tau_new, kelvin_old,
                        kelvin_new);
            double d1 = tangent[1], d2 = tangent[2];
            double det = d1 * d1 - d2 * d2;
            double g11 = d1 / det, g12 = -d2 / det;
            double r1 = target - stress_new[1], r2 = -stress_new[2];
            if (std::fabs(r1) > 1e-6) {
                strain[1] += r1 * g11 + r2 * g12;
                strain[2] += r1 * g12 + r2 * g11;
            } else {
                accepted = true;
            }
        }
        if (!accepted) throw std::runtime_error("The Burger curve does not settle");
        kelvin_old = kelvin_new;
        stress_old = stress_new;
        eb_old = eb_new;
        tau_old = tau_new;
        plot.X.push_back(plot.X.back() + 1);
        plot.Y.push_back(plot.Y.back() + strain[1]);
        plot.Y_Max = std::max(plot.Y_Max, plot.Y.back());
        plot.Y_Min = std::min(plot.Y_Min, plot.Y.back());
    }
    plot.X_Min = 0;
    plot.X_Max = 672;
    plot.Y_Title = "Total strain (elastic + creep)";
    plot.X_Title = "Duration [h]";
    Material_View view;
    Finish_Curve(view, std::move(plot));
    return view;
}

struct Creep_Parameters {
    bool T_Influence, H_Influence;
    float QR, Ah;
    bool Transient_Creep;
    double Transient_A, Transient_B;
};

void Show_Parameters(Material_View& view, const Creep_Parameters& p, double loading_maturity,
                     const Viewer_Inputs& inputs) {
    view.Parameters_Shown = true;
    auto& l = view.Parameters;
    // QR scales an activation in kelvin, whichever units are shown.
    l[0] = p.T_Influence ? "Influence T : QR = " + FN(p.QR, 5, 0) + " [K]" : "No T influence";
    l[1] = p.H_Influence ? "Influence H : Ah =" + FN(p.Ah, 5, 3) : "No H influence";
    if (p.Transient_Creep) {
        l[2] = SI_Shown() ? "Tr.Cr. a = " + FN(p.Transient_A, 10, -4) + " [1/MPaK]"
                    : "Tr.Cr. a = " + FN(UnitConv(true, 23, p.Transient_A), 10, -4) + " [1/oFksi]";
        l[3] = SI_Shown() ? "Tr.Cr. b = " + FN(p.Transient_B, 10, -4) + " [1/MPa]"
                    : "Tr.Cr. b = " + FN(UnitConv(false, 12, p.Transient_B), 10, -4) + " [1/ksi]";
    } else {
        l[2] = "No transient creep";
        l[3] = "";
    }
    view.Inputs_Shown = true;
    Use_Input(view, 0, SI_Shown() ? "Stress [N/mm2]" : "Stress [ksi]", FN(Shown(12, inputs.Creep_Stress), 6, 1),
              settings.Color_Accepted);
    Use_Input(view, 1, "Maturity at loading [hours]", FN(loading_maturity, 6, 0), settings.Color_Accepted);
}

/// The grid keeps what was filled before a cell lacked its value; the window then stays away.
template <class Fill>
std::optional<Creep_Grid> Try_Grid(Fill fill, const Material_Record& m) {
    try {
        return fill(m);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Column 0 of a grid: the E-modulus table's arguments.
void Argument_Column(Creep_Grid& g, const Material_Record& m) {
    const Property_Function& e = m.E_Modulus;
    bool maturity = !e.Is_Constant && e.Maturity_Based;
    bool temperature = Over_Temperature(e);
    if (maturity) {
        g.Set(0, 0, "Maturity");
        g.Set(1, 0, "[hours]");
    } else if (temperature) {
        g.Set(0, 0, "Temperature");
        g.Set(1, 0, SI_Shown() ? "[oC]" : "[oF]");
    }
    if (!maturity && !temperature) return;
    double r = Table_Maturity_Factor(m);
    for (int j = 1; j <= e.Num_Points; ++j) {
        double x = e.X_Values[j];
        g.Set(j + 1, 0, FN(maturity ? x / r : Shown(3, x), 8, 0));
    }
}

bool Table_Layout(const Property_Function& e) { return !e.Is_Constant && (e.Maturity_Based || e.Temperature_Based); }
}  // namespace

Creep_Grid Maxwell_Grid(const Material_Record& m) {
    const Property_Function& e = m.E_Modulus;
    const Maxwell_Record& x = m.Maxwell;
    int units = x.Num_Units, n = e.Num_Points;
    Creep_Grid g;
    g.Caption = "Maxwell Chain Data   Retardation times with distribution coefficients";
    g.Cols = units + 2;
    g.Rows = Table_Layout(e) ? n + 2 : 3;
    g.Window_Width = g.Cols * 800 + 300;
    g.Grid_Width = g.Window_Width - 50;
    g.Set(0, 1, "E-modulus");
    g.Set(1, 1, SI_Shown() ? "   [Mpa]" : "   [ksi]");
    for (int i = 1; i <= units; ++i) {
        g.Set(0, i + 1, FN(x.Retardation_Times[i], 8, 1));
        g.Set(1, i + 1, "[hours]");
    }
    if (!Table_Layout(e)) {
        g.Grid_Height = 750;
        g.Window_Height = 1000;
        g.Set(2, 1, FN(Shown(12, e.Y_Values[1]), 8, 0));
        for (int i = 1; i <= units; ++i) g.Set(2, i + 1, FN(x.Coefficients(i, 1), 6, 3));
        return g;
    }
    g.Grid_Height = n * 250 + 500;
    g.Window_Height = n * 250 + 750;
    Argument_Column(g, m);
    for (int j = 1; j <= n; ++j) {
        g.Set(j + 1, 1, FN(Shown(12, e.Y_Values[j]), 8, 0));
        for (int i = 1; i <= units; ++i) g.Set(j + 1, i + 1, FN(x.Coefficients(i, j), 7, 4));
    }
    return g;
}

Creep_Grid Burger_Grid(const Material_Record& m) {
    const Property_Function& e = m.E_Modulus;
    const Burger_Record& b = m.Burger;
    int n = e.Num_Points;
    Creep_Grid g;
    g.Caption = "Burger's Chain Data ";
    g.Cols = 5;
    g.Rows = Table_Layout(e) ? n + 2 : 3;
    g.Window_Width = 4300;
    g.Grid_Width = 4250;
    const char* modulus_unit = SI_Shown() ? "   [Mpa]" : "   [ksi]";
    const char* headings[] = {"E-mod A", "Tau A", "E-mod B", "Tau B"};
    const char* units[] = {modulus_unit, " [hours]", modulus_unit, " [hours]"};
    for (int c = 1; c <= 4; ++c) {
        g.Set(0, c, headings[c - 1]);
        g.Set(1, c, units[c - 1]);
    }
    auto row = [&](int grid_row, int j) {
        g.Set(grid_row, 1, FN(Shown(12, e.Y_Values[j]), 8, 0));
        g.Set(grid_row, 2, FN(b.Tau_A.Y_Values[j], 8, 0));
        g.Set(grid_row, 3, FN(Shown(12, b.E_Mod_B.Y_Values[j]), 8, 0));
        g.Set(grid_row, 4, FN(b.Tau_B.Y_Values[j], 8, 0));
    };
    if (!Table_Layout(e)) {
        g.Grid_Height = 800;
        g.Window_Height = 1050;
        row(2, 1);
        return g;
    }
    g.Grid_Height = n * 250 + 500;
    g.Window_Height = n * 250 + 750;
    Argument_Column(g, m);
    for (int j = 1; j <= n; ++j) row(j + 1, j);
    return g;
}

namespace {
/// A creep curve with its parameters, its input boxes and its grid.
template <class Record>
Material_View Creep_Model_View(const Material_Record& m, const Viewer_Inputs& inputs, const Record& r,
                               Material_View (*curve)(const Material_Record&, const Viewer_Inputs&),
                               Creep_Grid (*fill)(const Material_Record&), double loading_maturity, Input_Mode mode) {
    std::optional<Creep_Grid> grid = Try_Grid(fill, m);
    // A stress or loading maturity the laws cannot take from draws no curve;
    // its boxes, the parameters and the grid stay, so that it can be corrected.
    Material_View view;
    try {
        view = curve(m, inputs);
    } catch (const std::exception&) {
        view.Shown = Shown_Picture::None;
    }
    view.Grid = std::move(grid);
    Show_Parameters(view, {r.T_Influence, r.H_Influence, r.QR, r.Ah, r.Transient_Creep, r.Transient_A, r.Transient_B},
                    loading_maturity, inputs);
    view.Mode = mode;
    return view;
}
}  // namespace

Material_View Creep_View(const Material_Record& m, int tab, const Viewer_Inputs& inputs) {
    switch (tab) {
    case 0:
        return Creep_Model_View(m, inputs, m.Maxwell, Maxwell_View, Maxwell_Grid, inputs.Maxwell_Loading_Maturity,
                                Input_Mode::Maxwell);
    case 1:
        // Only a Burger body settles under this iteration; any other model shows nothing.
        if (m.Mechanical_Model != "Burger Model") return {};
        return Creep_Model_View(m, inputs, m.Burger, Burger_View, Burger_Grid, inputs.Burger_Loading_Maturity,
                                Input_Mode::Burger);
    case 2:
        return Softening_View(m.Burger.Crack.Softening ? m.Burger.Crack : m.Maxwell.Crack);
    case 3:
        return EPFL_View(m.Burger.Crack.EPFL ? m.Burger.Crack : m.Maxwell.Crack, true);
    default:
        return {};
    }
}
