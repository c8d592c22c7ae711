#pragma once
// What the mechanical procedures of a run share beyond the records: the extra
// out-of-plane equations, the elements' strain matrices, the tangents the
// matrix is built with, and the laws and step values of joints, bars and
// supports. The run's analysis owns it; the numbering sizes it once per run,
// so that nothing is allocated while the time steps run.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "base/list.h"
#include "mechanics/crack_softening.h"
#include "mechanics/creep_step.h"
#include "mechanics/interface_law.h"
#include "mechanics/law_types.h"
#include "mechanics/piecewise_linear.h"
#include "mechanics/point_record.h"
#include "mechanics/rebar_laws.h"
#include "model/material.h"
#include "model/numbered.h"
#include "model/records.h"
#include "model/project_state.h"
#include "model/run_state.h"
#include "numerics/matrix_pattern.h"
#include "numerics/quadrilateral.h"

/// Room for an element's equations: its corners' x and y, then the free out-of-plane terms.
constexpr int Max_Element_Equations = 11;

/// One Gauss point: the strain matrix B over the element's equations, rows 1 xx,
/// 2 yy, 3 xy (engineering), 4 zz, and the volume it stands for.
struct Gauss_Kinematics {
    std::array<std::array<double, Max_Element_Equations>, 5> B;
    double Volume = 0;  // det J × thickness, or × r per radian
};

struct Element_Kinematics {
    std::array<int, Max_Element_Equations> Equations{};  // 0 to Count − 1
    int Count = 0;
    std::array<Gauss_Kinematics, 5> Point;  // 1 to 4
    double Area = 0;                        // [mm²]
    double Band_Width = 0;                  // √Area [mm], a crack's band when its point has none

    // What the strain matrices were made of besides the element's place: its
    // corners relative to each other, as the Jacobian takes them, its
    // thickness and the element type. An element of the same shape elsewhere
    // has the same matrices but for the out-of-plane terms, which follow x, y.
    std::array<double, 11> Shape{};
    bool Has_Shape = false;
};

/// The cracks that open in a step where none had opened before, as a stress
/// update finds them: how many, their widths summed, the widest [mm].
struct Crack_Onset {
    int Count = 0;
    double Sum = 0;
    double Widest = 0;

    void Add(double width) {
        Count += 1;
        Sum += width;
        Widest = std::max(Widest, width);
    }
    void Add(const Crack_Onset& other) {
        Count += other.Count;
        Sum += other.Sum;
        Widest = std::max(Widest, other.Widest);
    }
};

/// What one element adds to the force vectors and the matrix, computed on any
/// thread and added in element order afterwards.
struct Element_Part {
    int Count = 0;  // 0: the element takes no part in this step
    bool Shut = false;  // by the last iteration: every point's matrix is its tangent
    std::array<double, Max_Element_Equations> Forces{};  // its points' together, point by point
    std::array<double, Max_Element_Equations> Imposed{};  // of the imposed strains, by the step's first update
    std::array<double, Max_Element_Equations> Carried{};  // at the step's carried iterate, by its first update
    Crack_Onset Onset;  // of its points
};

/// For each equation, the element force slots that add to it, element by
/// element: so that the equations' sums run in parallel, each in element order.
struct Equation_Sources {
    std::vector<int> First;  // per equation 1 to N + 1: where its slots begin
    std::vector<int> Slot;   // element × Max_Element_Equations + the equation's place in it
    unsigned Numbering = 0;  // the mech.Numbering they were found for
};

/// Where an element's matrix entries go in the system, found on the element's
/// thread and kept while the equations hold.
constexpr std::size_t Max_Element_Entries = Max_Element_Equations * (Max_Element_Equations + 1) / 2;
struct Element_Entries {
    std::array<int, Max_Element_Entries> At;
    unsigned Numbering = 0;  // the mech.Numbering At was found for
};

/// An element's matrix, upper triangle by rows.
using Element_Matrix = std::array<double, Max_Element_Entries>;
using Element_Diagonal = std::array<double, Max_Element_Equations>;

/// The elements' matrices of their points' tangents alone, as the step's
/// assemblies made them: a matrix made afresh within the step takes them for
/// the elements whose points all still take their tangents. Kept only for a
/// run that assembles within its steps.
struct Element_Tangent_Matrices {
    std::vector<Element_Matrix> Matrix;  // per element
    std::vector<unsigned> Law_Step;      // the step's law it holds; 0 none
    std::vector<char> Cracks;            // some point of it has a crack that may open
};

/// The eigenvalues of an isotropic point tangent in its fixed modes: the
/// normal strains' mean and difference, and the shear.
using Tangent_Spectrum = std::array<double, 3>;

/// What the last factorised matrix of the points' tangents alone was made of.
/// A step whose every tangent and support spring lies within a part p of
/// these, as symmetric matrices (−p·old ≤ new − old ≤ p·old), makes a matrix
/// that differs from the factorised one by at most p·√(di·dj) in every entry:
/// the factors' own reuse rule then keeps them, and the step need not be
/// assembled beyond its diagonal.
struct Factorised_Tangents {
    long Factorisation = -1;  // the factors' count of factorisations when kept; -1 none
    double Part = 0;          // the factors' reuse part
    int Elements = 0;         // that took part
    // Per element and point, (el − 1)·4 + p − 1, in single precision, which
    // the margin of Spectrum_Within covers; 0 where none.
    std::vector<std::array<float, 3>> Points;
    std::vector<double> Supports;          // per mesh support, its spring
};

struct Mech_Work {
    int Num_Mech_Nodes = 0;
    /// Generalised plane strain: 1 the dilatation, 2 the rotation about Y, 3 about X; 0 when fixed.
    std::array<int, 4> Out_Of_Plane_Equation{};

    // per equation
    List<Flag> Stiffened;         // some present element or bar holds it in this step
    List<double> Imposed_Forces;  // of the step's imposed strains

    unsigned Law_Step = 0;  // counts the updates that begin a step: the points' step laws name theirs
    unsigned Steps_Begun = 0;  // counts the steps: what one step's updates share
    Crack_Stiffness Crack_Matrix = Crack_Stiffness::Positive;  // how the matrix takes an opening crack

    // laws, made once per run from the database
    List<Table> Crack_Tables;                    // per material: the softening curve, when it has one
    List<Interface_Law> Interface_Laws;          // per mesh interface
    List<std::array<double, 3>> Normal_Tangent;  // per interface point: the branch's stiffness
    List<std::array<double, 3>> Shear_Tangent;
    List<std::array<int, 3>> Normal_Branch_Found;  // per interface point, by the last update
    List<std::array<int, 3>> Shear_Branch_Found;
    List<Envelope_Law> Steel_Laws;  // per material, for the modulus in Steel_Modulus
    List<double> Steel_Modulus;
    List<Envelope_Law> Bond_Laws;  // per material, for the stiffness in Bond_Modulus
    List<double> Bond_Modulus;

    // bar pieces; the starts are the committed values, taken when a step begins
    List<int> Bar_Of_Piece;  // the design bar of each piece
    List<Flag> Bar_Acting;   // per design bar, in this step
    List<double> Axial_Strain_Start;
    List<std::array<double, 3>> Slip_Start;     // ends 1 and 2
    List<std::array<double, 3>> Lateral_Start;  // 0 across the piece, 1 and 2 at its ends
    List<std::array<double, 3>> Lateral;

    List<std::array<int, 5>> Line_Load_Dofs;  // per mesh line load: node-dofs of its two nodes
    List<double> Support_Stiffness;           // per mesh support, of the step

    /// The largest force that one element, joint point or bar end put on one
    /// equation in the last update [N]: the scale of what the structure carries,
    /// which does not cancel where the assembled forces do.
    double Largest_Nodal_Force = 0;
    double Largest_Out_Of_Plane_Force = 0;  // of one element on an out-of-plane equation

    /// The cracks that the last update opened from no history, the widths of
    /// those held shut included.
    Crack_Onset Onset;

    // per element; sized once per mesh, so that the steps allocate nothing
    std::vector<Element_Part> Parts;
    Equation_Sources Sources;
    std::vector<Element_Entries> Entries;
    std::vector<Element_Matrix> Matrix_Block;  // the matrices of two blocks of elements: one made while the other is added
    std::vector<Element_Diagonal> Diagonals;   // their diagonals, by a step's first pass that compares its tangents
    // The forces of the step's carried iterate, by its first pass (First_Pass_Extras), and their largest.
    std::vector<double> Carried_Forces;
    std::array<double, 2> Carried_Largest{};
    bool Carried_Ready = false;
    Element_Tangent_Matrices Tangent_Matrices;
    unsigned Shut_Law_Step = 0;  // the Law_Step of the iteration that found Element_Part::Shut; 0 none since

    /// The step whose first update the assembled matrix was made after, with
    /// its points' tangents alone and no joint or bar: the iterate cannot change it.
    unsigned Matrix_Of_Tangents = 0;  // a Law_Step; 0 when it follows the iterate
    /// False while only the diagonal is assembled, for a step whose tangents
    /// the kept factors serve (Factorised_Tangents); Rebuild_Stiffness makes the rest.
    bool Matrix_Whole = true;
    Factorised_Tangents Factorised;

    unsigned Numbering = 0;    // 0 until numbered; an equation stands for one thing while it holds
    double Last_Mid_Time = 0;  // a step that does not come later begins a variant
    bool Stepped = false;
    // The next Begin_Step takes the step's start again, after an iteration
    // that was given up: the bars start where they started then.
    bool Start_Again = false;
};

// ---------------------------------------------------------------- shared by the parts

Section Model_Section(const Project_State& project);

/// Present at run.Mid_Time, compared in single precision as the fields are.
bool Present_At_Mid_Time(const Element_Record& element);

/// The material of an element, null when its number names none.
const Material_Record* Element_Material(int element);

/// "Linear Elastic", "Maxwell Chain" or "Burger Model" with mechanical data.
bool Has_Stiffness(const Material_Record& material);

/// Present, and of a model with a stiffness.
bool Takes_Part(const Project_State& project, int element);

/// The maturity that a material's properties take: C-maturity for a C-method material.
double Property_Maturity_Start(const Material_Record& material, const Thermal_Point_State& point);
double Property_Maturity_End(const Material_Record& material, const Thermal_Point_State& point);

/// Element corners as a quadrilateral [mm].
Quad Element_Quad(const Project_State& project, const Element_Record& element);

/// The equations of an element, in the order of its strain matrices' columns; their count.
int Element_Equations(const Project_State& project, const Mech_Work& mech, int element,
                      std::array<int, Max_Element_Equations>& equations);

/// Equations, strain matrices and volumes of an element's four Gauss points.
void Element_Kinematics_Of(const Project_State& project, const Mech_Work& mech, int element, Element_Kinematics& k);

/// The equation of a node-dof number.
inline int Equation_Of(int node_dof) { return run.Mech_Dof_Map[node_dof]; }

/// The mechanical node of corner c of an element (interfaces give corners nodes of their own).
int Corner_Mech_Node(const Element_Record& element, int corner);

// ---------------------------------------------------------------- the parts of a step

/// What an update of the points is for.
enum class Point_Pass {
    Step_Start,  // the step's first, at a zero increment: makes the step's laws and tangents
    Step_Law,    // the same, for a step that ends in an acceptance, which alone writes
                 // the trial values of a point without a crack; each element first
                 // takes the step's temperatures to its points (Interpolate_To_Gauss_Points)
    Iteration,   // the step's iterations: the tangents stay as the first made them, and a
                 // point takes its stress from its step's law, solving only for a crack that
                 // may open, and leaves its state alone, for only the forces take part
    Acceptance,  // the accepted increments: the points' states whole, without forces
};

/// What a step's first pass does besides making the step's laws, while it has
/// them at hand: it compares the tangents with the kept factorisation's, and
/// makes the forces of the iterate carried on from the steps before, as an
/// iteration would make them there.
struct First_Pass_Extras {
    bool Compare = false;             // the tangents against Mech_Work::Factorised
    std::span<const double> Carried;  // the carried increments, by equation; empty for none
    bool Within = false;              // out: the kept factorisation serves the step's tangents
    bool Carried_Made = false;        // out: Mech_Work::Carried_Forces hold them; not where a crack may open
};

void Update_Elements(const Project_State& project, Mech_Work& mech, double dt, Point_Pass pass,
                     First_Pass_Extras* extras = nullptr);
/// Update_Stresses for the given pass.
void Update_All(const Project_State& project, Mech_Work& mech, double dt, Point_Pass pass,
                First_Pass_Extras* extras = nullptr);
/// The elements' points at the accepted increments, whole: what the updates
/// of the iteration left out is made. Leaves the forces alone.
void Accept_Elements(const Project_State& project, Mech_Work& mech, double dt);
/// The same for one element, on any thread, after a step's passes over all of them.
void Accept_Element(const Project_State& project, Mech_Work& mech, double dt, int element);
/// Each point whose crack opens in the step in series with its crack's own
/// stiffness, as Crack_Matrix has it, not the law's tangent alone. Whether
/// some point did: else the matrix is its step's tangents alone.
bool Assemble_Elements(const Project_State& project, Mech_Work& mech);
/// The diagonal entries alone, from the elements' Mech_Work::Diagonals: each
/// the sum it has in the whole matrix, bit for bit. The other entries are left
/// as they were.
void Add_Element_Diagonals(const Project_State& project, Mech_Work& mech);
/// The spectrum of an isotropic tangent, of the form plane stress or strain
/// gives it; nothing for any other.
std::optional<Tangent_Spectrum> Isotropic_Spectrum(const Packed_Matrix& d, bool plane_stress);
/// Whether every mode of now lies within part of the kept one, as Factorised_Tangents has it.
bool Spectrum_Within(const Tangent_Spectrum& now, const Tangent_Spectrum& kept, double part);
bool Spectrum_Within(const Tangent_Spectrum& now, const std::array<float, 3>& kept, double part);
/// Mech_Work::Factorised: the points' tangents as they stand.
void Keep_Element_Tangents(const Project_State& project, Mech_Work& mech);
/// How an iteration changes its set of open cracks without history (Crack_Hold).
enum class Open_Set_Choice {
    Rule,         // a held crack that its law would open goes, for good; an open one
                  // that opens less than part of its width at the iterate before is held
    Let_Go_Only,  // only held cracks that their law would open go
    Widest_Only,  // only the cracks within part of the widest (mech.Onset) open
    Release_All,  // every crack opens to its own law
};
struct Open_Set_Change {
    int Shut = 0;    // cracks held now
    int Let_Go = 0;  // cracks let go now
    int Held = 0;    // cracks held after the change
    bool Changed() const { return Shut > 0 || Let_Go > 0; }
};
/// The set after an iterate's update, from the widths that update found, of
/// the elements listed in only, or of all where it lists none. Every later
/// update and matrix of the step takes it.
Open_Set_Change Update_Open_Set(const Project_State& project, Mech_Work& mech, Open_Set_Choice choice,
                                double part = 0, std::span<const int> only = {});

/// A patch of the mesh whose equations an iteration solves again on their own,
/// every other equation held: its plane elements, and its free equations,
/// those that its elements alone hold (no support, joint, bar or out-of-plane
/// equation), with the pattern of their matrix.
struct Element_Zone {
    std::vector<int> Elements;   // increasing
    std::vector<int> Equations;  // the free ones, increasing
    std::vector<int> Local;      // by equation: its place in Equations from 1, 0 for a held one
    Sparse_Pattern Pattern;      // of the free equations, in their order
    std::vector<double> Matrix;  // at the pattern's addresses
    std::vector<char> Supported;  // by equation: some support, bar or joint acts on it
    unsigned Supported_Numbering = 0;
};
/// The zone of the elements whose cracks open in the step (Element_Part::Onset)
/// or that hold an equation whose out-of-balance (Mech_Rhs) is beyond enough
/// [N], and of `rings` rings of the elements next to them. False when it frees
/// no equation.
bool Find_Crack_Zone(const Project_State& project, Mech_Work& mech, double enough, int rings, Element_Zone& zone);
/// The zone's matrix at the present iterate, its elements' as Assemble_Elements makes them.
void Assemble_Zone(const Project_State& project, Mech_Work& mech, Element_Zone& zone);
/// An iteration's update of the zone's elements alone, with the internal and
/// out-of-balance forces (Mech_Rhs) of its free equations, bit for bit those
/// of an update of all elements; the largest of the latter.
double Update_Zone(const Project_State& project, Mech_Work& mech, double dt, const Element_Zone& zone);
/// marks[q] = 1 for every equation q that a mesh support, a bar or a joint
/// acts on, at any time.
void Mark_Supported_Equations(const Project_State& project, std::vector<char>& marks);
void Mark_Bar_Equations(const Project_State& project, std::vector<char>& marks);
void Mark_Joint_Equations(const Project_State& project, std::vector<char>& marks);

/// Imposed_Forces: the forces of the strains imposed in the step, as its first update found them.
void Sum_Imposed_Forces(const Project_State& project, Mech_Work& mech);

void Refresh_Interface_Laws(const Project_State& project, Mech_Work& mech);
void Update_Interfaces(const Project_State& project, Mech_Work& mech);
void Assemble_Interfaces(const Project_State& project, Mech_Work& mech);

void Begin_Bar_Step(const Project_State& project, Mech_Work& mech, bool new_variant, bool again);
void Update_Bars(const Project_State& project, Mech_Work& mech);
/// Each bond with the secant of its present slip.
void Assemble_Bars(const Project_State& project, Mech_Work& mech);

void Add_Support_Springs(const Project_State& project, Mech_Work& mech);
