#include "compute/heat.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/parallel.h"
#include "base/same_bits.h"
#include "compute/cooling.h"
#include "compute/diffusion.h"
#include "compute/factor_cache.h"
#include "model/database.h"
#include "model/project_state.h"
#include "model/property_function.h"
#include "model/run_state.h"
#include "model/thermal_laws.h"
#include "model/time_function.h"
#include "numerics/skyline_solver.h"

namespace {

constexpr double Penalty_Factor = 1000;  // on the diagonal for prescribed temperatures

constexpr double Heat_Tolerance = 0.01;  // [°C]
constexpr double Radiation_Constant = 5.77e-8;  // [W/m2K4], as the model has always had it
constexpr double Ring_Segment_Factor = 0.2618;   // π / 12: an eighth of the wall, over 3

double Temperature_At(const Project_State& project, int function, double t) {
    return Time_Function_Value(project.Temperature_Functions[function], t);
}

const Thermal_Period* Thermal_Period_In_Force(const Border_Record& border, double mid) {
    return Period_In_Force(border.Thermal_Periods, border.Num_Thermal_Periods, mid);
}

bool Circuit_Active(const Circuit_Record& circuit, double mid) {
    return circuit.Active_From < mid && mid < circuit.Active_Until;
}

bool Condition_Present(double from, double until, double mid) { return from <= mid && mid <= until; }

/// The ring around a pipe section: segment k runs from ring node k to k + 1, the eighth back to the first.
struct Ring_Segment {
    int Node_A = 0, Node_B = 0;
};
Ring_Segment Ring_Segment_Of(const Circuit_Record& circuit, int section, int k) {
    const auto& ring = circuit.Section_Nodes[section];
    return {ring[static_cast<std::size_t>(k)], ring[static_cast<std::size_t>(k == 8 ? 1 : k + 1)]};
}

/// The wall term w·h·L/3 of one ring segment, L an eighth of the circumference.
/// In axisymmetric analysis a section is a ring pipe round the axis, whose wall
/// per radian is r metres long.
double Ring_Segment_Weight(const Project_State& project, const Circuit_Record& circuit, double w,
                           const Ring_Segment& s) {
    double wp = w * circuit.Diameter / 2000 * circuit.Transfer * Ring_Segment_Factor;
    const Out_Of_Plane_Record& plane = project.Out_Of_Plane;
    if (plane.Axisymmetric)
        wp *= (plane.Offset_Radius + (project.Nodes[s.Node_A].X + project.Nodes[s.Node_B].X) / 2) / 1000;
    return wp;
}

bool Heat_Element(const Project_State& project, int e) { return Element_Present(project.Elements[e], run.Mid_Time); }

Diffusion_Coefficients Heat_Coefficients(const Project_State& project, int e) {
    auto t_old = run.Temperatures_Old.All();
    auto t_new = run.Temperatures.All();
    const Material_Record& material = Run_Material(e);
    const Thermal_State& state = run.Thermal_States[e];
    Corner_Equations eq = Element_Equations(project.Elements[e]);
    Diffusion_Coefficients c;
    for (int g = 1; g <= 4; ++g) {
        const Thermal_Point_State& p = state.Point[static_cast<std::size_t>(g)];
        auto q = static_cast<std::size_t>(eq[static_cast<std::size_t>(g)]);
        c.Capacity[g] = Thermal_Capacity(material, p.Moisture_Content_Old, p.Moisture_Content, t_old[q], t_new[q]);
        c.Conductivity[g] = Thermal_Conductivity(material, p.Moisture_Content_Old, p.Moisture_Content);
    }
    return c;
}

/// Capacity and conductivity that follow neither the water content nor a latent peak.
bool Constant_Heat_Coefficients(const Project_State& project, int e) {
    const Material_Record& m = Run_Material(e);
    return !m.Capacity.Water_Dependent && !m.Capacity.Has_Latent_Table && !m.Conductivity_Water_Dependent;
}

const Diffusion_Field heat_field{Heat_Element, Heat_Coefficients, true, Constant_Heat_Coefficients, true};

/// Heat in kJ and conductivities in W: one watt over dt hours is dt × 3.6 kJ.
Theta_Weights Heat_Weights(double dt) { return Half_Step(dt * 3.6); }

void Add_Border_Convection(const Project_State& project, const Profile_Matrix& K, double w) {
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& border = project.Mesh_Borders[s];
        if (!border.Thermal_Active) continue;
        const Thermal_Period* period = Thermal_Period_In_Force(border, run.Mid_Time);
        if (!period) continue;
        int e1 = run.Node_Equation[border.Node_1], e2 = run.Node_Equation[border.Node_2];
        if (!(K.Diagonal(e1) > 0 && K.Diagonal(e2) > 0)) continue;
        if (!period->Has_Convection) continue;
        Edge_Matrix m;
        Edge_Boundary_Matrix(project, s, period->Convection, m);
        K.Add_Edge(e1, e2, m, w);
    }
}

// Each penalty scales with the diagonal as it stood before any penalty: taken
// from a diagonal already raised, penalties compound until the factors overflow.
void Add_Prescribed_Node_Temperatures(const Project_State& project, const Profile_Matrix& K,
                                      std::span<const double> base, double t, bool matrix) {
    for (int i = 1; i <= run.Num_Node_T; ++i) {
        const Node_T_Record& item = run.Node_T_Items[i];
        if (!Condition_Present(item.Present_From, item.Present_Until, run.Mid_Time)) continue;
        double tp = Temperature_At(project, item.Temperature_Function, t);
        int e = run.Node_Equation[item.Node];
        double d = base[static_cast<std::size_t>(e)];
        if (!(d > 0)) continue;
        run.Prescribed_Heat_Load[e] += Penalty_Factor * d * tp;
        if (matrix) K.Diagonal(e) += Penalty_Factor * d;
    }
}

void Add_Prescribed_Points(const Project_State& project, std::span<const double> base, double t, bool matrix) {
    for (int i = 1; i <= project.Num_Point_T; ++i) {
        const Point_T_Record& item = project.Point_T_Items[i];
        if (!Condition_Present(item.Present_From, item.Present_Until, run.Mid_Time)) continue;
        int element = run.Point_T_Places.Valid(i) ? run.Point_T_Places[i].Element : 0;
        if (element < 1 || element > project.Num_Elements) continue;
        if (!Element_Present(project.Elements[element], run.Mid_Time)) continue;
        Point_Temperature_Penalty(project, i, Temperature_At(project, item.Temperature_Function, t), base, matrix);
    }
}

void Add_Pipe_Walls(const Project_State& project, const Profile_Matrix& K, double w) {
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        if (!Circuit_Active(circuit, run.Mid_Time)) continue;
        for (int j = 1; j <= circuit.Num_Pipes; ++j)
            for (int k = 1; k <= 8; ++k) {
                Ring_Segment s = Ring_Segment_Of(circuit, j, k);
                int ea = run.Node_Equation[s.Node_A], eb = run.Node_Equation[s.Node_B];
                if (!(K.Diagonal(ea) > 0 && K.Diagonal(eb) > 0)) continue;
                double wp = Ring_Segment_Weight(project, circuit, w, s);
                K.Diagonal(ea) += wp;
                K.Diagonal(eb) += wp;
                K(ea, eb) += wp / 2;
            }
    }
}

/// What decides the system besides the elements' terms: the step's length and
/// which borders, prescribed items and circuits act in it.
void Note_System_Inputs(const Project_State& project, Heat_System_Inputs& in, double dt) {
    double mid = run.Mid_Time;
    in.Dt = dt;
    in.Border_Period.assign(static_cast<std::size_t>(project.Num_Mesh_Borders) + 1, nullptr);
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& border = project.Mesh_Borders[s];
        if (border.Thermal_Active) in.Border_Period[static_cast<std::size_t>(s)] = Thermal_Period_In_Force(border, mid);
    }
    in.Present.clear();
    for (int i = 1; i <= run.Num_Node_T; ++i) {
        const Node_T_Record& item = run.Node_T_Items[i];
        in.Present.push_back(Condition_Present(item.Present_From, item.Present_Until, mid));
    }
    for (int i = 1; i <= project.Num_Point_T; ++i) {
        const Point_T_Record& item = project.Point_T_Items[i];
        in.Present.push_back(Condition_Present(item.Present_From, item.Present_Until, mid));
    }
    for (int c = 1; c <= project.Num_Circuits; ++c) in.Present.push_back(Circuit_Active(project.Circuits[c], mid));
}

// ---------------------------------------------------------------- right-hand side

/// The maturity advance and the hydration of a point of the material from the
/// given start of the step, at equation q's moisture and the temperatures
/// t_old and t_new there.
Shared_Hydration Point_Hydration(const Material_Record& material, double dt, std::size_t q, double t_old,
                                 double t_new, double maturity_old, double c_maturity_old, Hydration_Memory& memory) {
    // The moisture only for a law that reads it: a node's pass finds them far apart.
    bool moisture = material.Has_Moisture_Factor || material.Hydration.Humidity_Dependent;
    Maturity_Advance advance =
        Maturity_Rate(material, dt, t_old, t_new, moisture ? run.Moisture_Old.All()[q] : 0.0,
                      moisture ? run.Moisture.All()[q] : 0.0, maturity_old, c_maturity_old);
    Hydration_Step hydration = Heat_Of_Hydration(material, dt, maturity_old, advance.Maturity, &memory);
    return {&material, 0, maturity_old, c_maturity_old, advance.Maturity, advance.C_Maturity, hydration.Heat,
            hydration.Degree * material.Hydration.Max_Degree};
}

/// The nodes in the order the elements first reach them, each with the Gauss
/// points at its equation, elements ascending: the passes over the elements
/// then find their nodes' records near one another, as the equations' order
/// would not.
void Index_Node_Points(const Project_State& project, Heat_Work& work) {
    auto points = 4 * static_cast<std::size_t>(project.Num_Elements);
    std::vector<int> slot_of(static_cast<std::size_t>(run.Num_Equations) + 1, 0);
    work.Slot_Equation.assign(1, 0);
    work.Point_Slot.assign(points, 0);
    for (int e = 1; e <= project.Num_Elements; ++e) {
        Corner_Equations eq = Element_Equations(project.Elements[e]);
        for (int k = 1; k <= 4; ++k) {
            if (eq[k] < 1 || eq[k] > run.Num_Equations) continue;
            int& slot = slot_of[static_cast<std::size_t>(eq[k])];
            if (slot == 0) {
                slot = static_cast<int>(work.Slot_Equation.size());
                work.Slot_Equation.push_back(eq[k]);
            }
            work.Point_Slot[static_cast<std::size_t>(4 * (e - 1) + k - 1)] = slot;
        }
    }
    std::size_t slots = work.Slot_Equation.size();
    std::vector<int>& start = work.Node_Point_Start;
    start.assign(slots + 1, 0);
    for (int slot : work.Point_Slot)
        if (slot > 0) ++start[static_cast<std::size_t>(slot) + 1];
    for (std::size_t n = 1; n <= slots; ++n) start[n] += start[n - 1];
    work.Node_Points.assign(static_cast<std::size_t>(start[slots]), 0);
    work.Node_Point_Material.assign(work.Node_Points.size(), nullptr);
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t p = 0; p < points; ++p) {
        int slot = work.Point_Slot[p];
        if (slot <= 0) continue;
        auto i = static_cast<std::size_t>(fill[static_cast<std::size_t>(slot)]++);
        work.Node_Points[i] = int(p);
        work.Node_Point_Material[i] = &Run_Material(int(p) / 4 + 1);
    }
    work.Shared.assign(slots, Shared_Hydration{});
    work.Node_Memory.assign(slots, Node_Hydration_Memory{});
    work.Node_Heat.assign(slots, 0.0);
    work.Follows.assign(points, 0);
    work.Follows_Known = work.Follows_Predicted = false;
    work.Node_Checked.assign(slots, 0);
    work.Indexed_Equations = run.Num_Equations;
}

/// Evaluates the laws once per node, for the first point there that the
/// step holds; the others of its material and start take the result. The
/// point is chosen at the step's first iteration.
void Share_Node_Hydration(const Project_State& project, Heat_Work& work, double dt) {
    if (work.Indexed_Equations != run.Num_Equations ||
        work.Point_Slot.size() != 4 * static_cast<std::size_t>(project.Num_Elements))
        Index_Node_Points(project, work);
    bool chosen = work.Shared_Refresh != 0 && work.Shared_Refresh == work.Diffusion.Refreshes;
    work.Shared_Refresh = work.Diffusion.Refreshes;
    if (!chosen) work.Follows_Known = false;
    bool predicted = work.Follows_Predicted;
    // The elements the step holds, as its system's refresh found them.
    const std::vector<char>& held = work.Diffusion.Assembled;
    // The nodes' temperatures in the nodes' order, gathered apart from the
    // laws so that their reads from the equations' order overlap.
    int nodes = static_cast<int>(work.Slot_Equation.size()) - 1;
    auto t_old = run.Temperatures_Old.All();
    auto t_new = run.Temperatures.All();
    work.Node_Temperature_Old.resize(work.Slot_Equation.size());
    work.Node_Temperature.resize(work.Slot_Equation.size());
    Parallel_For(1, nodes, [&work, t_old, t_new](int n) {
        auto q = static_cast<std::size_t>(work.Slot_Equation[static_cast<std::size_t>(n)]);
        work.Node_Temperature_Old[static_cast<std::size_t>(n)] = t_old[q];
        work.Node_Temperature[static_cast<std::size_t>(n)] = t_new[q];
    });
    Parallel_For(1, nodes, [&work, &held, dt, chosen, predicted](int n) {
        auto q = static_cast<std::size_t>(n);
        Shared_Hydration& shared = work.Shared[q];
        if (!chosen) {
            // The commit's record of who follows holds where the point chosen now
            // starts from where the node's values of the last step ended.
            // The node's own records are read in the node's order; the points'
            // records, elsewhere in memory for each node, only where the
            // commit has not found the point to start as the node ended.
            const Shared_Hydration last = shared;
            work.Node_Checked[q] = 0;
            shared.Material = nullptr;
            for (int i = work.Node_Point_Start[q]; i < work.Node_Point_Start[q + 1]; ++i) {
                int point = work.Node_Points[static_cast<std::size_t>(i)];
                int e = point / 4 + 1;
                if (!held[static_cast<std::size_t>(e)]) continue;
                shared.Material = work.Node_Point_Material[static_cast<std::size_t>(i)];
                shared.Point = point;
                if (predicted && work.Follows[static_cast<std::size_t>(point)] && last.Material == shared.Material) {
                    shared.Maturity_Old = last.Maturity;
                    shared.C_Maturity_Old = last.C_Maturity;
                    work.Node_Checked[q] = 1;
                    break;
                }
                const Thermal_Point_State& p = run.Thermal_States[e].Point[static_cast<std::size_t>(point % 4 + 1)];
                shared.Maturity_Old = p.Maturity_Old;
                shared.C_Maturity_Old = p.C_Maturity_Old;
                work.Node_Checked[q] = predicted && last.Material == shared.Material &&
                                       Same_Bits(last.Maturity, p.Maturity_Old) &&
                                       Same_Bits(last.C_Maturity, p.C_Maturity_Old);
                break;
            }
        }
        if (!shared.Material) return;
        Node_Hydration_Memory& memory = work.Node_Memory[q];
        if (memory.Material != shared.Material) memory = {shared.Material, Hydration_Memory{}};
        auto equation = static_cast<std::size_t>(work.Slot_Equation[q]);
        Shared_Hydration made =
            Point_Hydration(*shared.Material, dt, equation, work.Node_Temperature_Old[q], work.Node_Temperature[q],
                            shared.Maturity_Old, shared.C_Maturity_Old, memory.Values);
        made.Point = shared.Point;
        shared = made;
        work.Node_Heat[q] = made.Heat;
    });
}

/// Hydration over the step, from the start-of-step maturity of each point, as
/// sources at the Gauss points; advances the points' maturities and degrees,
/// those that take their equation's Shared later when they are deferred.
Vector4 Hydration_Source(Heat_Work& work, int e, const Corner_Equations& eq, double dt) {
    char* follows = work.Follows.data() + 4 * static_cast<std::size_t>(e - 1);
    const int* slot = work.Point_Slot.data() + 4 * static_cast<std::size_t>(e - 1);
    const Material_Record* material = nullptr;  // looked up only for a point that evaluates or compares
    Vector4 q{}, g;
    for (int k = 1; k <= 4; ++k) {
        auto ek = static_cast<std::size_t>(eq[k]);
        auto node = static_cast<std::size_t>(slot[k - 1]);
        // After the step's first iteration, or as the commit found it, a follower needs no more than the heat.
        bool known = work.Follows_Known || (work.Follows_Predicted && work.Node_Checked[node]);
        if (known && work.Points_Deferred && follows[k - 1]) {
            q[k] = work.Node_Heat[node];
            continue;
        }
        if (!material) material = &Run_Material(e);
        Thermal_Point_State& p = run.Thermal_States[e].Point[static_cast<std::size_t>(k)];
        const Shared_Hydration* shared = &work.Shared[node];
        Shared_Hydration own;
        bool follower = shared->Material == material && Same_Bits(shared->Maturity_Old, p.Maturity_Old) &&
                        Same_Bits(shared->C_Maturity_Old, p.C_Maturity_Old);
        follows[k - 1] = follower;
        if (!follower) {
            own = Point_Hydration(*material, dt, ek, work.Node_Temperature_Old[node], work.Node_Temperature[node],
                                  p.Maturity_Old, p.C_Maturity_Old,
                                  work.Hydration[static_cast<std::size_t>(4 * (e - 1) + k - 1)]);
            shared = &own;
        }
        q[k] = shared->Heat;
        if (follower && work.Points_Deferred) continue;
        p.Maturity = shared->Maturity;
        p.C_Maturity = shared->C_Maturity;
        p.Hydration_Degree = shared->Degree;
    }
    Matrix_Times_Vector4(g, work.Diffusion.Shape_Of(e), q);
    return g;
}

/// Element e's points that follow their node take its maturities and degree of the last iteration.
void Write_Followers(Heat_Work& work, int e) {
    const Diffusion_Work& diffusion = work.Diffusion;
    auto i = static_cast<std::size_t>(e);
    if (i >= diffusion.Held.size() || 4 * i > work.Follows.size() || !diffusion.Held[i]) return;
    const char* follows = work.Follows.data() + 4 * (i - 1);
    const int* slot = work.Point_Slot.data() + 4 * (i - 1);
    Thermal_State& state = run.Thermal_States[e];
    for (int k = 1; k <= 4; ++k) {
        if (!follows[k - 1]) continue;
        const Shared_Hydration& shared = work.Shared[static_cast<std::size_t>(slot[k - 1])];
        Thermal_Point_State& p = state.Point[static_cast<std::size_t>(k)];
        p.Maturity = shared.Maturity;
        p.C_Maturity = shared.C_Maturity;
        p.Hydration_Degree = shared.Degree;
    }
}

void Write_All_Followers(Heat_Work& work) {
    if (!work.Follows_Known) return;
    Parallel_For(1, static_cast<int>(work.Diffusion.Held.size()) - 1, [&work](int e) { Write_Followers(work, e); });
}

double Long_Wave_Flux(const Thermal_Period& period, double ambient, double surface) {
    double ta = Kelvin(ambient), ts = Kelvin(surface);
    return Radiation_Constant * (period.Ea * (ta * ta) * (ta * ta) - period.Es * (ts * ts) * (ts * ts));
}

void Add_Border_Loads(const Project_State& project, std::span<double> rhs, double w) {
    double mid = run.Mid_Time;
    auto t_old = run.Temperatures_Old.All();
    auto t_new = run.Temperatures.All();
    for (int s = 1; s <= project.Num_Mesh_Borders; ++s) {
        const Border_Record& border = project.Mesh_Borders[s];
        if (!border.Thermal_Active) continue;
        const Thermal_Period* period = Thermal_Period_In_Force(border, mid);
        if (!period) continue;
        int e1 = run.Node_Equation[border.Node_1], e2 = run.Node_Equation[border.Node_2];
        if (!run.Equation_Active[e1] || !run.Equation_Active[e2]) continue;
        auto i1 = static_cast<std::size_t>(e1), i2 = static_cast<std::size_t>(e2);
        Edge_Matrix m;
        Edge_Boundary_Matrix(project, s, 1.0, m);
        if (period->Has_Convection) {
            // The explicit half of the exchange and the ambient of both halves, taken at mid-step.
            double ta = Temperature_At(project, period->Temperature_Function, mid);
            double d1 = 2 * ta - t_old[i1], d2 = 2 * ta - t_old[i2];
            rhs[i1] += w * period->Convection * (m[1] * d1 + m[2] * d2);
            rhs[i2] += w * period->Convection * (m[2] * d1 + m[3] * d2);
        }
        if (period->Has_Radiation) {
            // Explicit in the last iterate over the whole step; the iteration settles it.
            double ta = Temperature_At(project, period->Temperature_Function, mid);
            double q1 = Long_Wave_Flux(*period, ta, t_new[i1]);
            double q2 = Long_Wave_Flux(*period, ta, t_new[i2]);
            rhs[i1] += 2 * w * (m[1] * q1 + m[2] * q2);
            rhs[i2] += 2 * w * (m[2] * q1 + m[3] * q2);
            if (period->Radiation_Function > 0) {
                double r = Time_Function_Value(project.Radiation_Functions[period->Radiation_Function], mid);
                rhs[i1] += 2 * w * period->Er * r * (m[1] + m[2]);
                rhs[i2] += 2 * w * period->Er * r * (m[2] + m[3]);
            }
        }
    }
}

void Add_Pipe_Loads(const Project_State& project, std::span<double> rhs, double w) {
    auto t_old = run.Temperatures_Old.All();
    for (int c = 1; c <= project.Num_Circuits; ++c) {
        const Circuit_Record& circuit = project.Circuits[c];
        const Circuit_State& state = run.Circuit_States[c];
        if (!Circuit_Active(circuit, run.Mid_Time)) continue;
        for (int j = 1; j <= circuit.Num_Pipes; ++j) {
            // Twice the water's mid-step temperature, as the explicit half needs it.
            double sum = double(state.Water_Temp[j + 1]) + double(state.Water_Temp_Old[j + 1]);
            for (int k = 1; k <= 8; ++k) {
                Ring_Segment s = Ring_Segment_Of(circuit, j, k);
                int ea = run.Node_Equation[s.Node_A], eb = run.Node_Equation[s.Node_B];
                // As in the matrix: a segment with an end outside the concrete exchanges nothing.
                if (!run.Equation_Active[ea] || !run.Equation_Active[eb]) continue;
                double wp = Ring_Segment_Weight(project, circuit, w, s);
                double da = sum - t_old[static_cast<std::size_t>(ea)];
                double db = sum - t_old[static_cast<std::size_t>(eb)];
                rhs[static_cast<std::size_t>(ea)] += wp * da + wp * db / 2;
                rhs[static_cast<std::size_t>(eb)] += wp * da / 2 + wp * db;
            }
        }
    }
}

// ---------------------------------------------------------------- iteration

[[noreturn]] void End_Variant(const std::string& text) {
    Msg_Box(text, Msg_Buttons::OK, Msg_Icon::Critical);
    throw Solver_Failure();
}

/// Takes the solution as the new iterate; true when no temperature changed by more than the tolerance.
bool Take_Temperatures(int step) {
    int n = run.Num_Equations;
    auto solution = run.Heat_Rhs.All();
    auto t = run.Temperatures.All();
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(solution[static_cast<std::size_t>(i)]))
            End_Variant("The temperatures of step " + std::to_string(step) +
                        " are no finite numbers. The computations of this variant have been stopped.");
    bool converged = true;
    for (int i = 1; i <= n; ++i) {
        auto q = static_cast<std::size_t>(i);
        if (std::abs(solution[q] - t[q]) > Heat_Tolerance) converged = false;
        t[q] = solution[q];
    }
    return converged;
}

}  // namespace

void Element_Heat_Matrices(const Project_State& project, int element, const Vector4& c, const Vector4& lambda,
                           Packed_Matrix& capacity_terms,
                           Packed_Matrix& conductivity_terms, Packed_Matrix& shape_terms) {
    Integrate_Element(project, element, c, lambda, capacity_terms, conductivity_terms, &shape_terms);
}

bool Assemble_Heat_System(const Project_State& project, Heat_Work& work, double dt, double t) {
    Profile_Matrix K = Heat_Profile();
    auto load = run.Prescribed_Heat_Load.All();
    std::fill(load.begin(), load.end(), 0.0);
    Theta_Weights theta = Heat_Weights(dt);
    double w = theta.Implicit;

    // Equal inputs make an equal system: then only the prescribed loads,
    // which follow their functions in time, are made again.
    Note_System_Inputs(project, work.Next, dt);
    bool terms_changed = Refresh_Diffusion_Terms(project, work.Diffusion, heat_field, theta);
    bool same = !terms_changed && work.Next == work.Inputs && work.Factors.Holds_Factors() &&
                work.Base.size() == static_cast<std::size_t>(run.Num_Equations) + 1;
    std::swap(work.Inputs, work.Next);
    if (same) {
        Add_Prescribed_Node_Temperatures(project, K, work.Base, t, false);
        Add_Prescribed_Points(project, work.Base, t, false);
        ++work.Rebuilds_Skipped;
        return false;
    }
    K.Clear(run.Heat_Skyline_Length);
    Add_Diffusion_Terms(project, work.Diffusion, K);
    Add_Border_Convection(project, K, w);
    std::vector<double>& base = work.Base;
    base.assign(static_cast<std::size_t>(run.Num_Equations) + 1, 0.0);
    for (int e = 1; e <= run.Num_Equations; ++e) base[static_cast<std::size_t>(e)] = K.Diagonal(e);
    Add_Prescribed_Node_Temperatures(project, K, base, t, true);
    Add_Prescribed_Points(project, base, t, true);
    Add_Pipe_Walls(project, K, w);
    Mark_Active_Equations(K, run.Num_Equations, run.Equation_Active);
    return true;
}

void Assemble_Heat_Load(const Project_State& project, Heat_Work& work, double dt, double t) {
    int n = run.Num_Equations;
    auto rhs = run.Heat_Rhs.All();
    auto load = run.Prescribed_Heat_Load.All();
    std::copy(load.begin(), load.begin() + n + 1, rhs.begin());
    Theta_Weights theta = Heat_Weights(dt);
    double w = theta.Explicit;

    Share_Node_Hydration(project, work, dt);
    Add_Diffusion_Loads(project, work.Diffusion, rhs, run.Temperatures_Old.All(), heat_field, theta,
                        [&work, dt](int e, const Corner_Equations& eq) { return Hydration_Source(work, e, eq, dt); });
    work.Follows_Known = true;
    work.Follows_Predicted = false;
    Add_Border_Loads(project, rhs, w);
    Add_Pipe_Loads(project, rhs, w);

    auto t_old = run.Temperatures_Old.All();
    for (int e = 1; e <= n; ++e)
        if (!run.Equation_Active[e]) rhs[static_cast<std::size_t>(e)] = t_old[static_cast<std::size_t>(e)];
}

void Point_Temperature_Penalty(const Project_State& project, int item, double tp, std::span<const double> base,
                               bool matrix) {
    const Mesh_Place& point = run.Point_T_Places[item];
    Corner_Equations eq = Element_Equations(project.Elements[point.Element]);
    Profile_Matrix K = Heat_Profile();
    double dmax = base[static_cast<std::size_t>(eq[1])];
    for (int i = 2; i <= 4; ++i) dmax = std::max(dmax, base[static_cast<std::size_t>(eq[i])]);
    if (!(dmax > 0)) return;
    Vector4 b = Corner_Weights(point.Xi, point.Eta);
    double p = Penalty_Factor * dmax;
    for (int i = 1; i <= 4; ++i) {
        run.Prescribed_Heat_Load[eq[i]] += p * b[i] * tp;
        if (matrix)
            for (int j = i; j <= 4; ++j) K(eq[i], eq[j]) += p * b[i] * b[j];
    }
}

void Write_Pending_Points(Heat_Work& work, int e) {
    if (!work.Points_Pending) return;
    // The commit makes each Maturity the next step's Maturity_Old: a point
    // whose values are its node's starts the next step as the node's values
    // of this one end, a follower among them. Of an element not held, none
    // is taken to follow.
    const Diffusion_Work& diffusion = work.Diffusion;
    auto i = static_cast<std::size_t>(e);
    if (4 * i > work.Follows.size()) return;
    char* follows = work.Follows.data() + 4 * (i - 1);
    if (i >= diffusion.Held.size() || !diffusion.Held[i]) {
        std::fill(follows, follows + 4, 0);
        return;
    }
    const int* slot = work.Point_Slot.data() + 4 * (i - 1);
    const Material_Record* material = nullptr;  // looked up only for a point that compares
    Thermal_State& state = run.Thermal_States[e];
    for (int k = 1; k <= 4; ++k) {
        const Shared_Hydration& shared = work.Shared[static_cast<std::size_t>(slot[k - 1])];
        Thermal_Point_State& p = state.Point[static_cast<std::size_t>(k)];
        if (follows[k - 1]) {
            p.Maturity = shared.Maturity;
            p.C_Maturity = shared.C_Maturity;
            p.Hydration_Degree = shared.Degree;
            continue;
        }
        if (!material) material = &Run_Material(e);
        follows[k - 1] = shared.Material == material && Same_Bits(shared.Maturity, p.Maturity) &&
                         Same_Bits(shared.C_Maturity, p.C_Maturity);
    }
}

void Share_Node_Strengths(Heat_Work& work) {
    if (!work.Points_Pending) return;
    work.Node_Strengths.resize(work.Shared.size());
    Parallel_For(1, static_cast<int>(work.Shared.size()) - 1, [&work](int n) {
        const Shared_Hydration& shared = work.Shared[static_cast<std::size_t>(n)];
        Node_Strength& strength = work.Node_Strengths[static_cast<std::size_t>(n)];
        const Material_Record* m = shared.Material;
        strength.Held = m && m->Has_Mechanical && !Reads_Temperature(m->Tensile_Strength) &&
                        !Reads_Temperature(m->Compressive_Strength);
        if (!strength.Held) return;
        // The maturity a strength takes, as the commit and the kept strength take it.
        double maturity = m->Has_Maturity && m->Has_C_Method ? shared.C_Maturity : shared.Maturity;
        strength.Tensile = Function_Value(m->Tensile_Strength, 0, maturity);
        strength.Compressive = Function_Value(m->Compressive_Strength, 0, maturity);
    });
}

const Node_Strength* Pending_Point_Strength(const Heat_Work& work, int e, int k) {
    // A point that starts the next step as its node ends this one has its node's material and maturities.
    auto point = static_cast<std::size_t>(4 * (e - 1) + k - 1);
    if (!work.Points_Pending || point >= work.Follows.size() || !work.Follows[point]) return nullptr;
    const Node_Strength& strength = work.Node_Strengths[static_cast<std::size_t>(work.Point_Slot[point])];
    return strength.Held ? &strength : nullptr;
}

void Pending_Points_Written(Heat_Work& work) {
    if (!work.Points_Pending) return;
    work.Points_Pending = false;
    work.Follows_Known = false;
    work.Follows_Predicted = true;
}

void Solve_Heat(const Project_State& project, Heat_Work& work, int step, double dt, double t, bool points_to_commit) {
    auto points = static_cast<std::size_t>(4 * project.Num_Elements);
    if (step == 1 || work.Hydration.size() != points) {
        work.Hydration.assign(points, Hydration_Memory{});
        Index_Node_Points(project, work);
    }
    if (work.Points_Pending) {
        Write_All_Followers(work);
        work.Points_Pending = false;
    }
    // The points that take their node's values are written once, as the last
    // iteration left them: here, or by the commit's pass when it is asked to.
    struct Deferred_Points {
        Heat_Work& work;
        bool leave = false;
        explicit Deferred_Points(Heat_Work& w) : work(w) { work.Points_Deferred = true; }
        ~Deferred_Points() {
            work.Points_Deferred = false;
            if (leave && work.Follows_Known) work.Points_Pending = true;
            else Write_All_Followers(work);
        }
    } deferred(work);
    Factor_Cache& factors = work.Factors;
    if (Assemble_Heat_System(project, work, dt, t)) factors.Factorize(run.System_Matrix.All(), run.Heat_Pattern());
    else factors.Reuse();
    for (int iteration = 1;; ++iteration) {
        Assemble_Heat_Load(project, work, dt, t);
        factors.Solve(run.Heat_Rhs.All());
        run.Converged = Take_Temperatures(step);
        Cooling_Water_Temperature(project, t);
        run.Heat_Factorisations = {factors.Made(), factors.Saved(), factors.Solves()};
        if (run.Converged) {
            deferred.leave = points_to_commit;
            return;
        }
        if (iteration >= Max_Heat_Iterations)
            End_Variant("The temperatures of step " + std::to_string(step) + " have not converged in " +
                        std::to_string(Max_Heat_Iterations) +
                        " iterations. The computations of this variant have been stopped.");
    }
}
