#include "mechanics/mech_model.h"

#include <cmath>
#include <cstring>

#include "model/database.h"
#include "model/project_state.h"

Section Model_Section(const Project_State& project) {
    const Out_Of_Plane_Record& o = project.Out_Of_Plane;
    if (o.Axisymmetric) return Section::Axisymmetric;
    return o.Plane_Stress ? Section::Plane_Stress : Section::Plane_Strain;
}

bool Present_At_Mid_Time(const Element_Record& element) {
    float mid = static_cast<float>(run.Mid_Time);
    return element.Present_From <= mid && mid < element.Present_Until;
}

const Material_Record* Element_Material(int element) {
    int m = run.Element_States[element].Material_No;
    if (m < 1 || m > database.Num_Materials) return nullptr;
    return &database.Materials[m];
}

bool Has_Stiffness(const Material_Record& material) {
    return material.Has_Mechanical && material.Mechanical_Model.Of() != Mechanical_Kind::Other;
}

bool Takes_Part(const Project_State& project, int element) {
    const Element_Record& e = project.Elements[element];
    if (!Present_At_Mid_Time(e)) return false;
    const Material_Record* m = Element_Material(element);
    return m && Has_Stiffness(*m);
}

namespace {

bool C_Method(const Material_Record& m) { return m.Has_Maturity && m.Has_C_Method; }

}  // namespace

double Property_Maturity_Start(const Material_Record& material, const Thermal_Point_State& point) {
    return C_Method(material) ? point.C_Maturity_Old : point.Maturity_Old;
}

double Property_Maturity_End(const Material_Record& material, const Thermal_Point_State& point) {
    return C_Method(material) ? point.C_Maturity : point.Maturity;
}

Quad Element_Quad(const Project_State& project, const Element_Record& element) {
    Quad quad;
    for (int c = 1; c <= 4; ++c) {
        const Node_Record& n = project.Nodes[element.Corner[c]];
        quad.X[c] = n.X;
        quad.Y[c] = n.Y;
    }
    return quad;
}

int Corner_Mech_Node(const Element_Record& element, int corner) { return element.Dof_Nodes[2 * corner] / 2; }

int Element_Equations(const Project_State& project, const Mech_Work& mech, int element,
                      std::array<int, Max_Element_Equations>& equations) {
    const Element_Record& e = project.Elements[element];
    int count = 0;
    for (int i = 1; i <= 8; ++i) equations[count++] = Equation_Of(e.Dof_Nodes[i]);
    // εzz = (a + b·x/1000 + c·y/1000) / 1000 over the free terms.
    if (Model_Section(project) == Section::Plane_Strain)
        for (int j = 1; j <= 3; ++j)
            if (int q = mech.Out_Of_Plane_Equation[j]) equations[count++] = q;
    return count;
}

void Element_Kinematics_Of(const Project_State& project, const Mech_Work& mech, int element, Element_Kinematics& k) {
    const Element_Record& e = project.Elements[element];
    Quad quad = Element_Quad(project, e);
    Section section = Model_Section(project);
    const Out_Of_Plane_Record& o = project.Out_Of_Plane;

    k.Count = Element_Equations(project, mech, element, k.Equations);
    // The free out-of-plane terms follow the corners, in their order.
    std::array<int, 4> column{};
    if (section == Section::Plane_Strain)
        for (int j = 1, c = 8; j <= 3; ++j)
            if (mech.Out_Of_Plane_Equation[j]) column[j] = c++;
    // On a regular mesh nearly every element has the shape of the one before.
    const Vector4& x = quad.X;
    const Vector4& y = quad.Y;
    std::array<double, 11> shape = {x[2] - x[1], x[3] - x[4], x[4] - x[1], x[3] - x[2],
                                    y[2] - y[1], y[3] - y[4], y[4] - y[1], y[3] - y[2],
                                    e.Thickness, project.Element_Type ? 1.0 : 0.0, static_cast<double>(k.Count)};
    // Bit for bit, so that a signed zero or a NaN makes them afresh.
    if (section != Section::Axisymmetric && k.Has_Shape && std::memcmp(shape.data(), k.Shape.data(), sizeof shape) == 0) {
        for (int g = 1; g <= 4; ++g) {
            auto& b = k.Point[g].B;
            for (int i = 8; i < k.Count; ++i) b[4][i] = 0;
            if (column[1]) b[4][column[1]] = 1e-3;
            if (column[2] || column[3]) {
                // As the quadrilateral's own evaluation sums them.
                Vector4 n = Shape_Functions(Gauss_Xi[g], Gauss_Eta[g]);
                double px = 0, py = 0;
                for (int i = 1; i <= 4; ++i) {
                    px += n[i] * x[i];
                    py += n[i] * y[i];
                }
                if (column[2]) b[4][column[2]] = px * 1e-6;
                if (column[3]) b[4][column[3]] = py * 1e-6;
            }
        }
        return;
    }
    k.Shape = shape;
    k.Has_Shape = section != Section::Axisymmetric;

    k.Area = 0;
    double volume = 0;
    std::array<double, Max_Element_Equations> mean_shear{};
    for (int g = 1; g <= 4; ++g) {
        Gauss_Kinematics& gk = k.Point[g];
        Quad_Point p = Evaluate_At_Gauss_Point(quad, g);
        // Every entry the rows take is written, the zeros too: clearing the
        // rows whole first costs more than the rest of the element.
        auto& b = gk.B;
        double r = section == Section::Axisymmetric ? o.Offset_Radius + p.X : 0;
        for (int c = 1; c <= 4; ++c) {
            int x = 2 * c - 2, y = x + 1;
            b[1][x] = p.dN_dX[c];
            b[1][y] = 0;
            b[2][x] = 0;
            b[2][y] = p.dN_dY[c];
            b[3][x] = p.dN_dY[c];
            b[3][y] = p.dN_dX[c];
            b[4][x] = r > 0 ? p.N[c] / r : 0;
            b[4][y] = 0;
        }
        for (int i = 8; i < k.Count; ++i) b[1][i] = b[2][i] = b[3][i] = b[4][i] = 0;
        if (section == Section::Axisymmetric) {
            gk.Volume = p.Det_J * r;
        } else {
            gk.Volume = p.Det_J * e.Thickness;
            if (column[1]) b[4][column[1]] = 1e-3;
            if (column[2]) b[4][column[2]] = p.X * 1e-6;
            if (column[3]) b[4][column[3]] = p.Y * 1e-6;
        }
        k.Area += p.Det_J;
        volume += gk.Volume;
        for (int i = 0; i < k.Count; ++i) mean_shear[i] += b[3][i] * gk.Volume;
    }
    k.Band_Width = std::sqrt(k.Area);
    // Constant shear: the shear row is its mean over the element.
    if (project.Element_Type && volume != 0)
        for (int g = 1; g <= 4; ++g)
            for (int i = 0; i < k.Count; ++i) k.Point[g].B[3][i] = mean_shear[i] / volume;
}
