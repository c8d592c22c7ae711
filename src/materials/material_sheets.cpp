// The sheets of interface and reinforcement materials, and the dead weight of the others.

#include <functional>

#include "base/number_text.h"
#include "base/rounding.h"
#include "materials/material_views.h"
#include "model/settings.h"
#include "model/units.h"

namespace {
struct Property_Row {
    int Index;  // into Interface_Props
    const char* Label;
    int Width, Decimals;
    const char* SI_Unit;
    int Category;  // 0: shown as stored
    const char* Imperial_Unit;
};

/// A line whose value cannot be had is left out; the sheet goes on.
void Line(Material_View& view, const std::function<Sheet_Line()>& make) {
    try {
        view.Lines.push_back(make());
    } catch (const std::exception&) {
    }
}

Sheet_Line Property_Line(const std::string& label, const std::string& equals, double value, const Property_Row& row,
                         int a, int b) {
    double shown = SI_Shown() || row.Category == 0 ? value : UnitConv(true, row.Category, value);
    return {label, equals + FN(shown, row.Width, row.Decimals), SI_Shown() ? row.SI_Unit : row.Imperial_Unit, a, b};
}

void Interface_Lines(Material_View& view, const Material_Record& m, std::initializer_list<Property_Row> rows) {
    for (const Property_Row& row : rows)
        Line(view, [&] {
            // "w1" stands one column further right, as it always has.
            std::string equals = std::string(row.Label) == "w1" ? " = " : "= ";
            return Property_Line(row.Label, equals, m.Interface_Props.at(row.Index), row, 20, 35);
        });
}

void Interface_Sheet(Material_View& view, const Material_Record& m) {
    view.Text_Height = 1800;
    switch (m.Interface_Type) {
    case 1:
        view.Lines.push_back(Text_Line("Properties of interface type A"));
        Interface_Lines(view, m,
                        {{1, "Ft", 10, 3, "[MPa]", 12, "[ksi]"},
                         {2, "Factor for s1", 10, 3, "[-]", 0, "[-]"},
                         {3, "w1", 10, 4, "[mm]", 1, "[in]"},
                         {4, "w2", 10, 4, "[mm]", 1, "[in]"},
                         {5, "Friction angle", 8, 4, "[Degr.]", 0, "[deg]"},
                         {6, "Maximum slip", 8, 4, "[mm]", 1, "[in]"},
                         {7, "Normal stiffness", 10, 0, "[N/mm3]", 19, "[ksi/in]"},
                         {8, "Shear stiffness", 10, 0, "[N/mm3]", 19, "[ksi/in]"}});
        break;
    case 2:
        view.Lines.push_back(Text_Line("Properties of interface type B"));
        Interface_Lines(view, m,
                        {{21, "Normal stiffness", 10, 0, "[N/mm3]", 19, "[ksi/in]"},
                         {22, "Shear stiffness", 10, 0, "[N/mm3]", 19, "[ksi/in]"},
                         {23, "Coulomb friction", 10, 3, "[-]", 0, "[-]"}});
        break;
    case 3: {
        view.Lines.push_back(Text_Line("Properties of interface type C"));
        double pairs = m.Interface_Props[40];
        try {
            view.Text_Height = 200 * Round_To_Int(pairs - 3) + 1800;
        } catch (const std::exception&) {
        }
        Interface_Lines(view, m,
                        {{31, "Friction angle", 8, 4, "[Degr.]", 0, "[Degr.]"},
                         {32, "Maximum slip", 8, 4, "[mm]", 1, "[in]"},
                         {33, "Normal stiffness", 10, 0, "[N/mm3]", 19, "[ksi/in]"},
                         {34, "Shear stiffness", 10, 0, "[N/mm3]", 19, "[ksi/in]"}});
        view.Lines.push_back(Text_Line(SI_Shown() ? "Point  Width [mm]  Stress [MPa]" : "Point  Width [in]  Stress [ksi]"));
        int count = 0;
        try {
            count = Round_To_Int(pairs);
        } catch (const std::exception&) {
        }
        for (int i = 1; i <= count && 2 * i + 40 <= 100; ++i)
            Line(view, [&] {
                double width = m.Interface_Props.at(2 * i + 39), stress = m.Interface_Props.at(2 * i + 40);
                if (!SI_Shown()) {
                    width = UnitConv(true, 1, width);
                    stress = UnitConv(true, 12, stress);
                }
                return Sheet_Line{FN(i, 3, 0), FN(width, 9, 4), FN(stress, 8, 3), 7, 21};
            });
        break;
    }
    default:
        break;
    }
}

void Rebar_Sheet(Material_View& view, const Material_Record& m) {
    const Rebar_Data& r = m.Rebar;
    view.Text_Height = 200 * (r.Num_Steel_Points + r.Num_Bond_Points) + 1600;
    double stress_factor = SI_Shown() ? 1 : UnitConv(true, 12, 1);
    view.Lines.push_back(Text_Line("Strain stress relation for steel"));
    view.Lines.push_back(Text_Line(SI_Shown() ? "  point strain [o/oo]  stress [MPa]" : "  point strain [o/oo]  stress [ksi]"));
    for (int i = 1; i <= r.Num_Steel_Points; ++i)
        Line(view, [&] {
            return Sheet_Line{FN(i, 5, 0), FN(r.Steel_Strain[i] * 1000, 8, 3),
                              FN(r.Steel_Stress[i] * stress_factor, 8, 3), 8, 22};
        });
    view.Lines.push_back(Text_Line("Slip shear stress relation for the interface"));
    view.Lines.push_back(Text_Line(SI_Shown() ? "  point   slip [mm]  stress [MPa]" : "  point   slip [in]  stress [ksi]"));
    for (int j = 1; j <= r.Num_Bond_Points; ++j)
        Line(view, [&] {
            double slip = SI_Shown() ? r.Bond_Slip[j] : UnitConv(true, 1, r.Bond_Slip[j]);
            return Sheet_Line{FN(j, 5, 0), FN(slip, 8, 3), FN(r.Bond_Stress[j] * stress_factor, 8, 3), 8, 22};
        });
    Line(view, [&] {
        return Property_Line("Dowel stiffness", "= ", r.Dowel_Stiffness,
                             {0, "", 8, 2, "[N/mm3]", 19, "[ksi/in]"}, 22, 36);
    });
    Line(view, [&] {
        return Property_Line("Unloading factor", "= ", r.Unloading_Factor, {0, "", 8, 4, "[-]", 0, "[-]"}, 22, 36);
    });
    Line(view, [&] {
        return Property_Line("Thermal dilatancy", "= ", m.Thermal_Dilatation.Y_Values[1],
                             {0, "", 9, 6, "[m/m oC]", 20, "[1/oF]"}, 22, 36);
    });
}
}  // namespace

Material_View General_View(const Material_Record& m) {
    Material_View view;
    if (m.Is_Interface || m.Is_Rebar) {
        view.Shown = Shown_Picture::Text;
        if (m.Is_Interface) Interface_Sheet(view, m);
        else Rebar_Sheet(view, m);
        return view;
    }
    Write_Lines(view,
                SI_Shown() ? "Dead weight = " + FN(m.Dead_Weight, 5, 0) + " [kg/m3]"
                     : "Dead weight = " + FN(UnitConv(true, 10, m.Dead_Weight), 5, 0) + " [lb/yd3]",
                "");
    return view;
}
