#include "compute/mesh_terms.h"

#include <algorithm>
#include <cmath>

#include "model/material.h"
#include "model/project_state.h"
#include "model/run_state.h"

bool Element_Present(const Element_Record& element, double mid_time) {
    float mid = Single_Of(mid_time);
    return element.Present_From <= mid && mid < element.Present_Until;
}

Corner_Equations Element_Equations(const Element_Record& element) {
    const auto& equation = run.Node_Equation;
    return {0, equation[element.Corner[1]], equation[element.Corner[2]], equation[element.Corner[3]],
            equation[element.Corner[4]]};
}

double Integrate_Element(const Project_State& project, int element, const Vector4& c, const Vector4& lambda,
                         Packed_Matrix& capacity,
                         Packed_Matrix& conductivity, Packed_Matrix* shape) {
    const Element_Record& e = project.Elements[element];
    Quad quad;
    for (int i = 1; i <= 4; ++i) {
        const Node_Record& node = project.Nodes[e.Corner[i]];
        quad.X[i] = node.X * 0.001;
        quad.Y[i] = node.Y * 0.001;
    }
    capacity.fill(0);
    conductivity.fill(0);
    if (shape) shape->fill(0);

    const Out_Of_Plane_Record& plane = project.Out_Of_Plane;
    double volume = 0;
    for (int k = 1; k <= 4; ++k) {
        Quad_Point p = Evaluate_At_Gauss_Point(quad, k);
        // Axisymmetric integrals are per radian: the radius is the only difference.
        double r = plane.Axisymmetric ? p.X + plane.Offset_Radius / 1000 : 1.0;
        double dv = p.Det_J * r;
        volume += dv;
        if (shape) Add_Outer_Product(*shape, p.N, dv);
        Add_Outer_Product(capacity, p.N, dv * c[k]);
        Add_Gradient_Product(conductivity, p.dN_dX, p.dN_dY, dv * lambda[k]);
    }
    return volume;
}

void Edge_Boundary_Matrix(const Project_State& project, int segment, double coefficient, Edge_Matrix& m) {
    const Border_Record& border = project.Mesh_Borders[segment];
    const Node_Record& a = project.Nodes[border.Node_1];
    const Node_Record& b = project.Nodes[border.Node_2];
    double x1 = a.X * 0.001, y1 = a.Y * 0.001, x2 = b.X * 0.001, y2 = b.Y * 0.001;
    double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const Out_Of_Plane_Record& plane = project.Out_Of_Plane;
    if (plane.Axisymmetric) {
        double offset = plane.Offset_Radius / 1000;
        m = Edge_Terms(length, coefficient, x1 + offset, x2 + offset);
    } else {
        m = Edge_Terms(length, coefficient);
    }
}

void Profile_Matrix::Add_Edge(int e1, int e2, const Edge_Matrix& m, double weight) const {
    Diagonal(e1) += weight * m[1];
    (*this)(e1, e2) += weight * m[2];
    Diagonal(e2) += weight * m[3];
}

void Profile_Matrix::Clear(int length) const {
    std::fill(A.begin(), A.begin() + length + 1, 0.0);
}

Profile_Matrix Heat_Profile() { return {run.System_Matrix.All(), run.Heat_Pattern()}; }

