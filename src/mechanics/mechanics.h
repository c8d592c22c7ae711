#pragma once
// The mechanical analysis as the run calls it: once per run, in every step,
// and at every storage. Step length dt and end time t in hours; presence is
// tested at run.Mid_Time. Displacements in mm, stresses in MPa.

#include <span>
#include <string>
#include <vector>

#include "mechanics/point_record.h"
#include "mechanics/principal_stress.h"

struct Element_Record;
struct Material_Record;
struct Mech_Work;
struct Project_State;
struct Thermal_Point_State;

// ---------------------------------------------------------------- once per run

/// Numbers the mechanical equations (two per FE node, then the extra nodes of
/// interfaces and bars) and builds their profile: run.Num_Mech_Equations,
/// run.Mech_Dof_Map, run.Mech_Diagonals, run.Mech_Skyline_Length, and every
/// element's Dof_Nodes. Prepares the mesh interfaces and makes the bar elements.
void Number_Mechanical_Dofs(Project_State& project, Mech_Work& mech);

/// What the model holds but the analysis does not compute, naming material and
/// option; empty when there is nothing to say. Shown once after the numbering.
std::string Uncomputed_Options_Warning(const Project_State& project);

/// Ties every mesh support that lies within tolerance [mm] of a bar end to that bar end.
void Link_Supports_To_Rebars(Project_State& project, Mech_Work& mech, double tolerance);

// ---------------------------------------------------------------- every step, in this order

/// The step's temperatures and moisture potentials at the Gauss points, with
/// the imposed strain increment and the tensile strength the commit keeps.
/// Runs also without mechanics.
void Interpolate_To_Gauss_Points(const Project_State& project);
/// The same for one element's points.
void Interpolate_Element_To_Gauss_Points(const Project_State& project, int element);

/// Without mechanics: the tensile strength kept for point k of element e at
/// the step's end, with its strength factor; the point takes the step's
/// temperature only for a strength that reads it.
double Kept_Tensile_Strength(const Element_Record& e, int k, Thermal_Point_State& g, const Material_Record& m,
                             double factor);

/// The stiffness of the step into run.System_Matrix and the imposed strains'
/// forces into run.External_Forces; starts the step from a zero increment.
/// Every matrix of a step holds the state it is made at: each point whose
/// crack opens in series with its crack's own stiffness (an open crack has
/// softened the point, and the law's own tangent would be far stiffer than the
/// structure), taken as Mech_Work::Crack_Matrix says, each bond with the secant
/// of its slip, each joint on its branch.
void Assemble_Stiffness(const Project_State& project, Mech_Work& mech, double dt);

/// Adds the loads active in the step, at time t, to run.External_Forces.
void Assemble_Load_Vector(const Project_State& project, Mech_Work& mech, double t);

/// Adds the supports active in the step as springs to run.System_Matrix.
void Add_Support_Stiffness(const Project_State& project, Mech_Work& mech, double t);

/// run.Mech_Rhs = External_Forces - Internal_Forces; once per iteration, before the solve.
void Out_Of_Balance_Forces(Mech_Work& mech);

/// Strains, stresses, cracks, interfaces and bars from the present
/// displacements; rebuilds run.Internal_Forces. Sets run.Stiffness_Changed when
/// the matrix no longer fits the state.
void Update_Stresses(const Project_State& project, Mech_Work& mech, double dt);

/// The updates of a step's iteration, after its first: the tangents stay as
/// that one made them, and the points' states are made only as far as the
/// forces need until Accept_Stresses. Ends with the scope, accepted or not.
class Stress_Iteration {
public:
    Stress_Iteration(const Project_State& project, Mech_Work& mech) : project_(project), mech_(mech) {}
    Stress_Iteration(const Stress_Iteration&) = delete;
    Stress_Iteration& operator=(const Stress_Iteration&) = delete;
    /// Assemble_Stiffness for a step whose iterations this takes, whose first
    /// pass over the elements also takes the step's temperatures to their
    /// Gauss points: Interpolate_To_Gauss_Points is not called before it.
    void Assemble_Stiffness(double dt, std::span<const double> carried = {});
    /// The internal forces of the carried increments that Assemble_Stiffness
    /// was given, as Update_Stresses would make them there, bit for bit; false,
    /// and nothing done, where its pass could not make them (a crack that may
    /// open, a joint or a bar). Once for each Assemble_Stiffness.
    bool Take_Carried_Forces(double dt);
    /// Update_Stresses within the iteration.
    void Update_Stresses(double dt);
    /// The accepted state whole: what the updates left out is made.
    void Accept_Stresses(double dt);

private:
    const Project_State& project_;
    Mech_Work& mech_;
};

/// The acceptance of a step's iteration left to the commit: each element's
/// points take the accepted increments whole just before they are committed,
/// so that both are one pass over the points.
struct Pending_Acceptance {
    Mech_Work* Mech = nullptr;
    double Dt = 0;  // [h]
};
/// One element's points, as Stress_Iteration::Accept_Stresses makes them.
void Accept_Element(const Project_State& project, const Pending_Acceptance& acceptance, int element);

/// The largest force that one element, joint point or bar end put on one
/// node's equation in the last Update_Stresses [N], and that one element put
/// on one of the out-of-plane equations of generalised plane strain.
double Largest_Nodal_Force(const Mech_Work& mech);
double Largest_Out_Of_Plane_Force(const Mech_Work& mech);

/// The out-of-plane equations are numbered last, from this one on; beyond
/// Num_Mech_Equations when there are none. Each carries the whole section.
int First_Out_Of_Plane_Equation(const Mech_Work& mech);

/// The reaction of every mesh support into run.Support_Values.
void Compute_Support_Reactions(const Project_State& project, Mech_Work& mech, double t);

/// From now on the matrices of the elements whose points take their tangents
/// alone are kept within each step (Element_Tangent_Matrices), for a run whose
/// steps assemble again for their cracks, joints or bars. 13 MB for 25 000 elements.
void Keep_Element_Matrices(const Project_State& project, Mech_Work& mech);

/// Whether the factors made as the count of factorisations came to
/// `factorisations` serve a step whose matrix is assembled only on its
/// diagonal (Factorised_Tangents), its supports added; if not, Rebuild_Stiffness
/// makes it whole for its factorisation.
bool Kept_Factors_Serve(const Project_State& project, const Mech_Work& mech, long factorisations);
/// After a factorisation: what its matrix was made of, when the points' tangents
/// alone made it; `factorisations` the count it brought, part the factors' reuse part.
void Keep_Factorised_Tangents(const Project_State& project, Mech_Work& mech, long factorisations, double part);

/// The stiffness of the present iterate assembled afresh, leaving the force
/// vectors and the increments alone: after run.Stiffness_Changed, or when the
/// out-of-balance has stopped falling. The driver factorises it again.
void Rebuild_Stiffness(const Project_State& project, Mech_Work& mech, double dt, double t);

// ---------------------------------------------------------------- storage and results

/// The stresses a storage writes, per element (0 spare) and Gauss point: each
/// point's committed one, or smoothed over the nodes when the run settings ask for it.
std::vector<Element_Points<Point_Vector>> Reset_Results(const Project_State& project);
