// The step's nodal temperatures and moisture potentials at the Gauss points,
// with the imposed strain of the step and the tensile strength that the
// commit keeps for the creep models. Runs with and without mechanics.

#include <array>

#include "base/parallel.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/project_state.h"
#include "model/property_function.h"

namespace {

// Gauss point k from corner k, its two neighbours and the opposite corner.
constexpr double Own_Weight = 0.6222, Side_Weight = 0.16667, Opposite_Weight = 0.04446;

/// A field's values at the element's corners, corner k at [k].
using Corner_Values = std::array<double, 5>;

Corner_Values Corners_Of(const Element_Record& e, const List<double>& field) {
    Corner_Values c{};
    for (int k = 1; k <= 4; ++k) c[static_cast<std::size_t>(k)] = field[run.Node_Equation[e.Corner[k]]];
    return c;
}

double At_Point(const Corner_Values& c, int k) {
    auto corner = [&](int offset) { return c[static_cast<std::size_t>((k - 1 + offset) % 4 + 1)]; };
    return Own_Weight * corner(0) + Side_Weight * corner(1) + Opposite_Weight * corner(2) + Side_Weight * corner(3);
}

}  // namespace

double Kept_Tensile_Strength(const Element_Record& e, int k, Thermal_Point_State& g, const Material_Record& m,
                             double factor) {
    // Without mechanics nothing else reads the point's temperature.
    if (Reads_Temperature(m.Tensile_Strength)) g.Temperature_End = At_Point(Corners_Of(e, run.Temperatures), k);
    return Function_Value(m.Tensile_Strength, g.Temperature_End, Property_Maturity_End(m, g)) * factor;
}

void Interpolate_To_Gauss_Points(const Project_State& project) {
    Parallel_For(1, project.Num_Elements, [&](int el) { Interpolate_Element_To_Gauss_Points(project, el); });
}

void Interpolate_Element_To_Gauss_Points(const Project_State& project, int el) {
    // Without mechanics only the kept tensile strength is read.
    bool mech = project.Mech_Included;
    {
        const Element_Record& e = project.Elements[el];
        const Material_Record* m = Element_Material(el);
        if (!m || !m->Has_Mechanical) return;
        double variation = run.Element_States[el].Strength_Factor;
        double factor = variation < -0.99 ? 1.0 : variation;
        // Each field's corners once for the four points.
        Corner_Values t1{}, t2{}, h1{}, h2{};
        if (mech) {
            t1 = Corners_Of(e, run.Temperatures_Old);
            t2 = Corners_Of(e, run.Temperatures);
            h1 = Corners_Of(e, run.Moisture_Old);
            h2 = Corners_Of(e, run.Moisture);
        }
        for (int k = 1; k <= 4; ++k) {
            Thermal_Point_State& g = run.Thermal_States[el].Point[k];
            if (!mech) {
                g.Tensile_Strength_Saved = Kept_Tensile_Strength(e, k, g, *m, factor);
                continue;
            }
            g.Temperature_Start = At_Point(t1, k);
            g.Temperature_End = At_Point(t2, k);
            g.Moisture_Start = At_Point(h1, k);
            g.Moisture_End = At_Point(h2, k);
            double m1 = Property_Maturity_Start(*m, g), m2 = Property_Maturity_End(*m, g);
            double t_mid = (g.Temperature_Start + g.Temperature_End) / 2, m_mid = (m1 + m2) / 2;
            g.Free_Strain_Increment =
                Function_Value(m->Thermal_Dilatation, t_mid, m_mid) * (g.Temperature_End - g.Temperature_Start) +
                Function_Value(m->Hygral_Dilatation, t_mid, m_mid) * (g.Moisture_End - g.Moisture_Start) +
                Function_Value(m->Autogenous_Dilatation, g.Temperature_End, m2) -
                Function_Value(m->Autogenous_Dilatation, g.Temperature_Start, m1);
            g.Tensile_Strength_Saved = Function_Value(m->Tensile_Strength, g.Temperature_End, m2) * factor;
        }
    }
}
