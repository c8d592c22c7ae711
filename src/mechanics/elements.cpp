// The concrete elements: stresses at the Gauss points from the displacement
// increments, their internal forces, their stiffness, and the forces of the
// strains that temperature, moisture and transient creep impose.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "base/parallel.h"
#include "mechanics/concrete_point.h"
#include "mechanics/crack_softening.h"
#include "mechanics/mech_model.h"
#include "mechanics/mechanics.h"
#include "model/database.h"
#include "model/project_state.h"
#include "numerics/skyline_profile.h"

namespace {

struct Transient_Data {
    double A = 0, B = 0;
};

/// A material's transient creep settings, looked up once per element.
struct Transient_Settings {
    bool On = false;
    double A = 0, B = 0;
    bool By_Humidity = false;
    double B70 = 0, B80 = 0, B90 = 0, B100 = 0;
};

template <class Creep_Data> Transient_Settings Settings_Of(const Creep_Data& x) {
    return {x.Transient_Creep,     x.Transient_A,        x.Transient_B,        x.Transient_B_By_Humidity,
            x.Transient_B_Below_70, x.Transient_B_70_80, x.Transient_B_80_90, x.Transient_B_Above_90};
}

Transient_Settings Transient_Settings_Of(const Material_Record& m) {
    switch (m.Mechanical_Model.Of()) {
        case Mechanical_Kind::Maxwell_Chain: return Settings_Of(m.Maxwell);
        case Mechanical_Kind::Burger_Model: return Settings_Of(m.Burger);
        default: return {};
    }
}

/// Transient creep's a and b at a point; b by the mid-step moisture potential when the data ask.
Transient_Data Transient_Of(const Transient_Settings& x, const Thermal_Point_State& g) {
    if (!x.On) return {};
    double h = (g.Moisture_Start + g.Moisture_End) / 2;
    return {x.A, x.By_Humidity ? Transient_B_For_Humidity(h, x.B70, x.B80, x.B90, x.B100) : x.B};
}

Creep_Law Law_At(const Material_Record& m, const Thermal_Point_State& g, Section section, double dt) {
    Creep_Law law;
    law.Material = &m;
    law.Out_Of_Plane = section;
    law.Dt = dt;
    law.T1 = g.Temperature_Start;
    law.T2 = g.Temperature_End;
    law.H1 = g.Moisture_Start;
    law.H2 = g.Moisture_End;
    law.M1 = Property_Maturity_Start(m, g);
    law.M2 = Property_Maturity_End(m, g);
    return law;
}

/// The chain factors of a point for law, of its units 0 to units, made into
/// factors: kept with the point they would cost more memory than making them
/// again at the acceptance, from the same values.
Chain_Step Chain_Step_Of(const Creep_Law& law, int units, std::span<Unit_Factors> factors) {
    factors = factors.first(static_cast<std::size_t>(units) + 1);
    double nu = Chain_Step_Factors(*law.Material, law.Dt, law.T1, law.T2, law.H1, law.H2, law.M1, law.M2, factors);
    return {nu, factors};
}

// A chain's point without a crack, in a step that ends in an acceptance, has
// no trial values before it: its units' trial slots keep the step's factors
// meanwhile, which the acceptance takes instead of working them out again.

void Keep_Chain_Step(const Point_Record& g, const Chain_Step& chain) {
    for (int u = 1; u <= g.Units(); ++u) {
        Point_Vector& slot = g.Stress(u).Now;
        const Unit_Factors& f = chain.Units[static_cast<std::size_t>(u)];
        slot = {{f.Effective, f.Lambda, u == 1 ? chain.Poisson_Ratio : 0.0, 0.0}};
    }
}

Chain_Step Kept_Chain_Step(const Point_Record& g, std::span<Unit_Factors> factors) {
    int units = g.Units();
    for (int u = 1; u <= units; ++u) {
        const Point_Vector& slot = g.Stress(u).Now;
        factors[static_cast<std::size_t>(u)] = {slot[1], slot[2]};
    }
    return {g.Stress(1).Now[3], factors.first(static_cast<std::size_t>(units) + 1)};
}

/// Asks for a record's cache lines ahead of its use.
void Prefetch(const std::byte* at, int bytes) {
    for (int b = 0; b < bytes; b += 64) __builtin_prefetch(at + b);
}

Components As_Components(const Point_Vector& v) { return {0, v[1], v[2], v[3], v[4], 0}; }
Point_Vector As_Four(const Components& c) { return {{c[1], c[2], c[3], c[4]}}; }

/// A point's crack as the last step committed it.
Crack_State Committed_Crack(const Crack_Record& c) {
    Crack_State crack;
    crack.Cos = c.Cos.Old;
    crack.Sin = c.Sin.Old;
    for (std::size_t i = 1; i <= 3; ++i) {
        crack.Strain[i] = c.Strain_Old[i];
        crack.Max_Width[i] = c.Max_Width_Old[i];
    }
    return crack;
}

/// ft: the point's tensile strength, as the interpolation kept it.
Crack_Softening Crack_Softening_Of(const Table& curve, const Crack_Model* model, double ft, const Element_Kinematics& k,
                                   Section section) {
    double band = model && model->Lch > 0 ? model->Lch : k.Band_Width;
    return {curve, model ? model->Alfa : 0, band, ft, section};
}

void Load_Point(const Point_Record& g, bool cracks, Point_State& old) {
    int units = g.Units();
    old.Creep.Units = units;
    for (int u = 0; u <= g.Kept_Units(); ++u) old.Creep.Stress[static_cast<std::size_t>(u)] = As_Components(g.Stress(u).Old);
    // Units the record does not keep are read by no law.
    for (int u = g.Kept_Units() + 1; u <= units; ++u) old.Creep.Stress[static_cast<std::size_t>(u)] = Components{};
    old.Creep.Kelvin = g.Kelvin() ? As_Components(g.Kelvin()->Old) : Components{};
    const Point_Core& core = g.Core();
    old.Strain = As_Components(core.Strain.Old);
    old.Inelastic_Strain = g.Inelastic_Strain() ? As_Components(g.Inelastic_Strain()->Old) : Components{};
    old.Crack = cracks ? Committed_Crack(*g.Crack()) : Crack_State{};
    old.Max_Principal_Stress = core.Max_Principal_Stress.Old;
}

/// stored_units: the creep units whose stresses are stored besides the total.
void Store_Point(const Point_Update& next, int stored_units, bool cracks, const Point_Record& g) {
    const Creep_State& creep = next.State.Creep;
    for (int u = 0; u <= stored_units; ++u) g.Stress(u).Now = As_Four(creep.Stress[static_cast<std::size_t>(u)]);
    if (Vector_Pair* kelvin = g.Kelvin()) kelvin->Now = As_Four(creep.Kelvin);
    Point_Core& core = g.Core();
    core.Strain.Now = As_Four(next.State.Strain);
    if (Vector_Pair* inelastic = g.Inelastic_Strain()) inelastic->Now = As_Four(next.State.Inelastic_Strain);
    core.Max_Principal_Stress.Now = next.State.Max_Principal_Stress;
    if (!cracks) return;
    Crack_Record& crack = *g.Crack();
    for (std::size_t i = 1; i <= 3; ++i) {
        crack.Strain[i] = next.State.Crack.Strain[i];
        crack.Max_Width[i] = next.State.Crack.Max_Width[i];
        crack.Softening[i] = next.Softening_Factor[i];
    }
    crack.Cos.Now = next.State.Crack.Cos;
    crack.Sin.Now = next.State.Crack.Sin;
    crack.Opening = next.Crack_Opening;
}

/// The point's law for the iterations of the step, from its first update,
/// next: what that update made of the point, start: its law's stress at no
/// strain; a crack's part into its record.
Step_Law Step_Law_Of(const Creep_Law& law, const Point_State& old, const Point_Step& step,
                     const Crack_Softening* crack, const Point_Update& next, const Components& start,
                     unsigned law_step, Crack_Record* crack_record) {
    Step_Law affine;
    Components transient{};
    if (step.Transient_A != 0 || step.Transient_B != 0)
        transient = Transient_Creep_Increment(step.Transient_A, step.Transient_B, step.Temperature_Change,
                                              step.Moisture_Change,
                                              Compliance_Shape(law.Out_Of_Plane, Law_Poisson_Ratio(law)),
                                              old.Creep.Stress[0]);
    if (crack) {
        Components shut{};
        crack_record->Shut = Shut_Crack_Of(*crack, old.Crack, next.State.Crack, next.Tangent, shut);
        crack_record->Hold = {};
        for (std::size_t k = 0; k < 4; ++k) crack_record->Shut_Strain[k] = shut[k + 1];
    }
    affine.Cracks = crack != nullptr;
    for (std::size_t k = 0; k < 4; ++k) {
        affine.Start_Stress[k] = start[k + 1];
        // The free strain dilates: xx, yy and zz.
        double free = k == 2 ? 0 : step.Free_Strain_Increment;
        affine.Imposed_Strain[k] = free + transient[k + 1];
    }
    affine.Step = law_step;
    return affine;
}

/// The stress of the step's law for the strain e it takes.
Components Affine_Stress(const Step_Law& affine, const Packed_Matrix& tangent, const Components& e) {
    Components stress = Packed_Times(tangent, e);
    for (std::size_t k = 0; k < 4; ++k) stress[k + 1] += affine.Start_Stress[k];
    return stress;
}

/// The stress of a point in an iteration of its step, on the step's law; a
/// crack that may open is solved for, but the point's state is left alone.
/// With matrix, also the matrix for the point as it now stands. A crack
/// without history that its hold holds stays shut; onset_width, when given,
/// receives the width it would open to, held or not (left alone where it has
/// a history or stays shut under its strength). softened, when given, is set
/// where the crack opens, and the matrix is then no longer the tangent.
Components Iterated_Stress(const Law_Record& at, const Components& strain_increment, Section section,
                           const Table& curve, const Crack_Model* model, const Element_Kinematics& k,
                           const Const_Point_Record& g, const Thermal_Point_State& t,
                           Packed_Matrix* matrix = nullptr, Crack_Stiffness stiffness = Crack_Stiffness::Positive,
                           double* onset_width = nullptr, bool* softened = nullptr) {
    const Step_Law& affine = at.Law;
    const Packed_Matrix& tangent = at.Tangent;
    if (matrix) *matrix = tangent;
    // The strain the law takes with every crack as it was committed.
    Components e = strain_increment;
    for (std::size_t c = 0; c < 4; ++c) e[c + 1] -= affine.Imposed_Strain[c];
    if (!affine.Cracks) return Affine_Stress(affine, tangent, e);
    const Crack_Record& record = *g.Crack();
    Components shut = e;
    for (std::size_t c = 0; c < 4; ++c) shut[c + 1] -= record.Shut_Strain[c];
    Components stress = Affine_Stress(affine, tangent, shut);
    if (Stays_Shut(record.Shut, section, stress)) return stress;

    Crack_Softening crack = Crack_Softening_Of(curve, model, t.Tensile_Strength_Saved, k, section);
    Crack_State old = Committed_Crack(record);
    Components committed = Crack_Strain_Components(old);
    for (int c = 1; c <= 4; ++c) e[c] += committed[c];
    Components closed = Affine_Stress(affine, tangent, e);
    bool history = record.Shut.Cos != 0 || record.Shut.Sin != 0;
    Crack_Result cracked = history ? Crack_Update_In(record.Shut, crack, old, closed, tangent)
                                   : Crack_Update(crack, old, As_Components(g.Stress(0).Old), closed, tangent,
                                                  record.Opening_Axes);
    if (!history) {
        if (onset_width) *onset_width = cracked.Opening;
        if (record.Hold.Held) return stress;
    }
    if (softened) *softened = true;
    Components relief = Packed_Times(tangent, cracked.Strain);
    for (int c = 1; c <= 4; ++c) closed[c] -= relief[c];
    if (matrix) *matrix = Crack_Tangent(crack, old, cracked.State, tangent, stiffness);
    return closed;
}

// B's rows are zero where the element's kinematics say so: xx at the y
// equations, yy at the x ones, zz at the y ones, and all but zz at the
// out-of-plane terms. Left out of a sum that starts at +0, a zero term changes
// no bit of it, so the loops below skip them and give the full products' numbers.

/// The strain at a Gauss point from values over the element's equations.
Components Strain_Of(const Element_Kinematics& k, const Gauss_Kinematics& gk, const double* values) {
    const auto& b = gk.B;
    Components e{};
    for (int x = 0; x < 8; x += 2) {
        int y = x + 1;
        e[1] += b[1][x] * values[x];
        e[3] += b[3][x] * values[x];
        e[4] += b[4][x] * values[x];
        e[2] += b[2][y] * values[y];
        e[3] += b[3][y] * values[y];
    }
    for (int i = 8; i < k.Count; ++i) e[4] += b[4][i] * values[i];
    return e;
}

/// Runs part(el, k, into) for one element of For_Each_Element.
template <class Part> void Element_Pass(const Project_State& project, Mech_Work& mech, Part& part, int el) {
    Element_Part& into = mech.Parts[static_cast<std::size_t>(el)];
    into.Count = 0;
    if (!Takes_Part(project, el)) return;
    // Made afresh, for kept for the whole mesh they cost more to read back
    // than to make; per thread, so that the steps allocate nothing.
    thread_local Element_Kinematics k;
    Element_Kinematics_Of(project, mech, el, k);
    into.Count = k.Count;
    std::fill_n(into.Forces.begin(), k.Count, 0.0);
    into.Onset = {};
    part(el, k, into);
}

/// Runs part(el, k, into) over the elements first to last (all by default)
/// that take part, in parallel, with their kinematics; the others are marked
/// as taking none.
template <class Part>
void For_Each_Element(const Project_State& project, Mech_Work& mech, Part part, int first = 1, int last = -1) {
    if (last < 0) last = project.Num_Elements;
    mech.Parts.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    Parallel_For(first, last, [&](int el) { Element_Pass(project, mech, part, el); });
}

/// For_Each_Element over all elements, each of which first takes the step's
/// temperatures and moisture potentials to its Gauss points, which are then
/// at hand for its part.
template <class Part> void For_Each_Element_Interpolated(const Project_State& project, Mech_Work& mech, Part part) {
    mech.Parts.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    Parallel_For(1, project.Num_Elements, [&](int el) {
        Interpolate_Element_To_Gauss_Points(project, el);
        Element_Pass(project, mech, part, el);
    });
}

/// forces += the force Bᵀ σ dV of one Gauss point over the element's equations.
void Point_Forces(const Element_Kinematics& k, const Gauss_Kinematics& gk, const Components& stress,
                  std::array<double, Max_Element_Equations>& forces) {
    const auto& b = gk.B;
    for (int x = 0; x < 8; x += 2) {
        int y = x + 1;
        double fx = 0, fy = 0;
        fx += b[1][x] * stress[1];
        fx += b[3][x] * stress[3];
        fx += b[4][x] * stress[4];
        fy += b[2][y] * stress[2];
        fy += b[3][y] * stress[3];
        forces[static_cast<std::size_t>(x)] += fx * gk.Volume;
        forces[static_cast<std::size_t>(y)] += fy * gk.Volume;
    }
    for (int i = 8; i < k.Count; ++i) {
        double f = 0;
        f += b[4][i] * stress[4];
        forces[static_cast<std::size_t>(i)] += f * gk.Volume;
    }
}

/// diagonal += the diagonal of Add_Point_Matrix's Bᵀ D B dV, each entry by
/// the same sums, so that the bits are those of the whole matrix's.
void Add_Point_Diagonal(const Element_Kinematics& k, const Gauss_Kinematics& gk, const Packed_Matrix& d,
                        Element_Diagonal& diagonal) {
    const auto& b = gk.B;
    auto dd = [&](int r, int c) { return d[Packed_Index(r, c)]; };
    for (int i = 0; i < k.Count; ++i) {
        double sum = 0;
        if (i >= 8) {
            double s = 0;
            s += dd(4, 4) * b[4][i];
            sum += b[4][i] * (s * gk.Volume);
        } else if (i % 2 == 0) {
            std::array<double, 5> db{};
            for (int r : {1, 3, 4}) {
                double sx = 0;
                sx += dd(r, 1) * b[1][i];
                sx += dd(r, 3) * b[3][i];
                sx += dd(r, 4) * b[4][i];
                db[static_cast<std::size_t>(r)] = sx * gk.Volume;
            }
            sum += b[1][i] * db[1];
            sum += b[3][i] * db[3];
            sum += b[4][i] * db[4];
        } else {
            std::array<double, 5> db{};
            for (int r : {2, 3}) {
                double sy = 0;
                sy += dd(r, 2) * b[2][i];
                sy += dd(r, 3) * b[3][i];
                db[static_cast<std::size_t>(r)] = sy * gk.Volume;
            }
            sum += b[2][i] * db[2];
            sum += b[3][i] * db[3];
        }
        diagonal[static_cast<std::size_t>(i)] += sum;
    }
}

/// The force slots of each equation, for the numbering in force.
const Equation_Sources& Sources_Of(const Project_State& project, Mech_Work& mech) {
    Equation_Sources& s = mech.Sources;
    if (s.Numbering == mech.Numbering && mech.Numbering != 0) return s;
    int n = run.Num_Mech_Equations;
    s.First.assign(static_cast<std::size_t>(n) + 2, 0);
    std::array<int, Max_Element_Equations> equations{};
    for (int el = 1; el <= project.Num_Elements; ++el) {
        int count = Element_Equations(project, mech, el, equations);
        for (int i = 0; i < count; ++i) s.First[static_cast<std::size_t>(equations[static_cast<std::size_t>(i)]) + 1] += 1;
    }
    s.First[1] = 0;
    for (int q = 1; q <= n; ++q) s.First[static_cast<std::size_t>(q) + 1] += s.First[static_cast<std::size_t>(q)];
    s.Slot.resize(static_cast<std::size_t>(s.First[static_cast<std::size_t>(n) + 1]));
    std::vector<int> next(s.First.begin(), s.First.end());
    for (int el = 1; el <= project.Num_Elements; ++el) {
        int count = Element_Equations(project, mech, el, equations);
        for (int i = 0; i < count; ++i)
            s.Slot[static_cast<std::size_t>(next[static_cast<std::size_t>(equations[static_cast<std::size_t>(i)])]++)] =
                el * Max_Element_Equations + i;
    }
    s.Numbering = mech.Numbering;
    return s;
}

constexpr int Force_Part = 1024;  // equations

/// forces += the elements' forces of one kind, each equation's in element
/// order; the largest force one element puts on one node's equation, and on
/// an out-of-plane one.
std::array<double, 2> Add_Element_Forces(const Project_State& project, Mech_Work& mech, std::span<double> forces,
                                         std::array<double, Max_Element_Equations> Element_Part::*kind =
                                             &Element_Part::Forces) {
    const Equation_Sources& sources = Sources_Of(project, mech);
    const Element_Part* parts = mech.Parts.data();
    // The largest force of equations q to last onto forces[q..last].
    auto add = [&](int q, int last) {
        double most = 0;
        for (; q <= last; ++q) {
            double sum = forces[static_cast<std::size_t>(q)];
            int end = sources.First[static_cast<std::size_t>(q) + 1];
            for (int at = sources.First[static_cast<std::size_t>(q)]; at < end; ++at) {
                int slot = sources.Slot[static_cast<std::size_t>(at)];
                const Element_Part& part = parts[slot / Max_Element_Equations];
                int i = slot % Max_Element_Equations;
                if (i >= part.Count) continue;  // the element takes no part
                double f = (part.*kind)[static_cast<std::size_t>(i)];
                sum += f;
                most = std::max(most, std::abs(f));
            }
            forces[static_cast<std::size_t>(q)] = sum;
        }
        return most;
    };
    // Each out-of-plane equation takes every element: a task of its own, begun first.
    int first_out_of_plane = First_Out_Of_Plane_Equation(mech);
    int out_of_plane = run.Num_Mech_Equations - first_out_of_plane + 1;
    int node_parts = (first_out_of_plane - 2) / Force_Part + 1;
    thread_local std::vector<double> kept;
    std::vector<double>& most = kept;  // the caller's, which the tasks write
    most.assign(static_cast<std::size_t>(out_of_plane + node_parts), 0.0);
    Parallel_Tasks(0, out_of_plane + node_parts - 1, [&](int task) {
        if (task < out_of_plane) {
            int q = first_out_of_plane + task;
            most[static_cast<std::size_t>(task)] = add(q, q);
            return;
        }
        int lo = 1 + (task - out_of_plane) * Force_Part;
        most[static_cast<std::size_t>(task)] = add(lo, std::min(first_out_of_plane - 1, lo + Force_Part - 1));
    });
    std::array<double, 2> largest{};
    for (std::size_t task = 0; task < most.size(); ++task) {
        double& into = largest[task < static_cast<std::size_t>(out_of_plane) ? 1 : 0];
        into = std::max(into, most[task]);
    }
    return largest;
}

/// The strain imposed on a point in the step: the free strain and transient creep.
Components Imposed_Strain(const Material_Record& m, const Transient_Settings& transient_settings,
                          const Thermal_Point_State& t, Section section, double dt, const Point_Vector& stress_old) {
    Components imposed{};
    imposed[1] = imposed[2] = imposed[4] = t.Free_Strain_Increment;
    Transient_Data transient = Transient_Of(transient_settings, t);
    if (transient.A != 0 || transient.B != 0) {
        double nu = Law_Poisson_Ratio(Law_At(m, t, section, dt));
        Components creep = Transient_Creep_Increment(transient.A, transient.B, t.Temperature_End - t.Temperature_Start,
                                                     t.Moisture_End - t.Moisture_Start, Compliance_Shape(section, nu),
                                                     As_Components(stress_old));
        for (int c = 1; c <= 4; ++c) imposed[c] += creep[c];
    }
    return imposed;
}

/// Acceptance: the accepted increments, whole, without forces. Whether some
/// point's crack began to open. Only the points of the elements listed in only
/// where it lists any. With extras, a step's first pass also does what
/// First_Pass_Extras asks.
bool Update_Points(const Project_State& project, Mech_Work& mech, double dt, Point_Pass pass,
                   std::span<const int> only = {}, First_Pass_Extras* extras = nullptr) {
    std::atomic<bool> opened = false;
    std::atomic<bool> misfit = false;
    bool within = extras && extras->Compare;
    std::span<const double> carried = extras ? extras->Carried : std::span<const double>{};
    std::atomic<bool> carried_cracks = false;
    if (within) mech.Diagonals.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    Section section = Model_Section(project);
    bool plane_stress = section == Section::Plane_Stress;
    const Factorised_Tangents& kept = mech.Factorised;
    const double kept_part = kept.Part;
    std::span<const double> increments = run.Displacement_Increments.All();
    bool first = pass == Point_Pass::Step_Start || pass == Point_Pass::Step_Law;
    // The acceptance writes the trial values again, from the increments it accepts.
    bool trial_kept = pass != Point_Pass::Step_Law;
    bool iterating = pass == Point_Pass::Iteration;
    if (first) mech.Law_Step += 1;
    unsigned law_step = mech.Law_Step;
    Point_Store& store = run.Mech_Points;
    auto update = [&](int el, const Element_Kinematics& k, Element_Part& into) {
        const Material_Record& m = Run_Material(el);
        double du[Max_Element_Equations];
        for (int i = 0; i < k.Count; ++i) du[i] = increments[k.Equations[i]];

        bool chain = m.Mechanical_Model.Of() == Mechanical_Kind::Maxwell_Chain && Creep_Units(m) > 0;
        const Crack_Model* model = Crack_Model_Of(m);
        const Table& curve = mech.Crack_Tables[run.Element_States[el].Material_No];
        bool softens = model && model->Softening && !curve.empty();
        Transient_Settings transient_settings = Transient_Settings_Of(m);
        thread_local Point_State old_point;
        thread_local Point_Update new_point;
        const Thermal_State& thermal = run.Thermal_States[el];
        const Point_Store::Place& place = store.Elements[static_cast<std::size_t>(el)];
        const Point_Layout& layout = store.Layouts[static_cast<std::size_t>(place.Layout)];
        std::byte* points = reinterpret_cast<std::byte*>(store.Data.data()) + place.At;
        // The next element's points, or in an iteration their laws, on their
        // way from memory while these are worked out.
        if (el < project.Num_Elements) {
            const Point_Store::Place& next = store.Elements[static_cast<std::size_t>(el) + 1];
            const Point_Layout& next_layout = store.Layouts[static_cast<std::size_t>(next.Layout)];
            Prefetch(reinterpret_cast<const std::byte*>(store.Data.data()) + next.At,
                     iterating ? 4 * next_layout.Law_Size : next_layout.Element_Size());
        }
        if (first) std::fill_n(into.Imposed.begin(), k.Count, 0.0);
        double du_carried[Max_Element_Equations];
        if (first && !carried.empty()) {
            std::fill_n(into.Carried.begin(), k.Count, 0.0);
            for (int i = 0; i < k.Count; ++i) du_carried[i] = carried[static_cast<std::size_t>(k.Equations[i])];
        }
        // Whether every point's matrix at this iterate is its tangent.
        into.Shut = iterating;
        for (int p = 1; p <= 4; ++p) {
            const Gauss_Kinematics& gk = k.Point[p];
            Components strain_increment = Strain_Of(k, gk, du);
            Point_Record g(points, p, layout);
            Law_Record& at = *g.Law();
            if (iterating && at.Law.Step == law_step) {
                double onset = 0;
                bool softened = false;
                Components stress = Iterated_Stress(at, strain_increment, section, curve, model, k,
                                                    Const_Point_Record(g), thermal.Point[p], nullptr,
                                                    Crack_Stiffness::Positive, &onset, &softened);
                if (softened) into.Shut = false;
                if (at.Law.Cracks) g.Crack()->Hold.Width = onset;
                if (onset > 0) {
                    into.Onset.Add(onset);
                    opened.store(true, std::memory_order_relaxed);
                }
                Point_Forces(k, gk, stress, into.Forces);
                continue;
            }
            into.Shut = false;
            const Thermal_Point_State& t = thermal.Point[p];
            bool cracks = softens && g.Crack_Model_Active();
            Point_Step step;
            step.Strain_Increment = strain_increment;
            step.Free_Strain_Increment = t.Free_Strain_Increment;
            Transient_Data transient = Transient_Of(transient_settings, t);
            step.Transient_A = transient.A;
            step.Transient_B = transient.B;
            step.Temperature_Change = t.Temperature_End - t.Temperature_Start;
            step.Moisture_Change = t.Moisture_End - t.Moisture_Start;
            // A crack without history keeps the axes of the step's first update.
            bool axes_found = cracks && g.Crack()->Axes_Step == mech.Steps_Begun;
            if (axes_found) step.Opening_Axes = g.Crack()->Opening_Axes;
            Crack_Softening crack = Crack_Softening_Of(curve, model, t.Tensile_Strength_Saved, k, section);

            Creep_Law law = Law_At(m, t, section, dt);
            Chain_Step chain_step;
            if (chain) {
                thread_local std::array<Unit_Factors, Max_Creep_Units + 1> factors;
                bool kept = at.Law.Factors_Kept && at.Law.Step == law_step && !cracks;
                at.Law.Factors_Kept = false;
                chain_step = kept ? Kept_Chain_Step(g, factors) : Chain_Step_Of(law, g.Units(), factors);
                law.Chain = &chain_step;
            }
            Load_Point(g, cracks, old_point);
            Components no_strain{};
            Concrete_Point_Update(law, cracks ? &crack : nullptr, old_point, step, new_point,
                                  first ? &no_strain : nullptr);
            // An iteration's forces need only the total; the units wait for the acceptance.
            if (trial_kept || cracks) Store_Point(new_point, iterating ? 0 : g.Kept_Units(), cracks, g);
            if (cracks && new_point.Crack_Opening > 0 && !Has_History(old_point.Crack)) {
                into.Onset.Add(new_point.Crack_Opening);
                opened.store(true, std::memory_order_relaxed);
            }
            if (first) {
                at.Tangent = new_point.Tangent;
                at.Law = Step_Law_Of(law, old_point, step, cracks ? &crack : nullptr, new_point, no_strain, law_step,
                                     cracks ? g.Crack() : nullptr);
                if (chain && !trial_kept && !cracks) {
                    Keep_Chain_Step(g, chain_step);
                    at.Law.Factors_Kept = true;
                }
                if (cracks && !axes_found) {
                    Crack_Record& record = *g.Crack();
                    record.Opening_Axes = Has_History(old_point.Crack)
                                              ? Crack_Axes{}
                                              : Crack_Axes{new_point.State.Crack.Cos, new_point.State.Crack.Sin};
                    record.Axes_Step = mech.Steps_Begun;
                }
                if (within && !misfit.load(std::memory_order_relaxed)) {
                    std::optional<Tangent_Spectrum> now = Isotropic_Spectrum(at.Tangent, plane_stress);
                    const std::array<float, 3>& then = kept.Points[static_cast<std::size_t>(4 * (el - 1) + p - 1)];
                    if (at.Law.Cracks || !(gk.Volume > 0) || !now || !Spectrum_Within(*now, then, kept_part))
                        misfit.store(true, std::memory_order_relaxed);
                    // The diagonal the matrix takes then, while the tangent is at hand.
                    Element_Diagonal& diagonal = mech.Diagonals[static_cast<std::size_t>(el)];
                    if (p == 1) diagonal.fill(0.0);
                    Add_Point_Diagonal(k, gk, at.Tangent, diagonal);
                }
                Components imposed = Imposed_Strain(m, transient_settings, t, section, dt, g.Stress(0).Old);
                Point_Forces(k, gk, Packed_Times(at.Tangent, imposed), into.Imposed);
                if (!carried.empty()) {
                    // A crack that may open there takes the iteration's own pass, which follows its holds.
                    if (at.Law.Cracks) carried_cracks.store(true, std::memory_order_relaxed);
                    else
                        Point_Forces(k, gk,
                                     Iterated_Stress(at, Strain_Of(k, gk, du_carried), section, curve, model, k,
                                                     Const_Point_Record(g), t),
                                     into.Carried);
                }
            }
            if (pass != Point_Pass::Acceptance) Point_Forces(k, gk, new_point.State.Creep.Stress[0], into.Forces);
        }
    };
    if (only.size() == 1)
        Element_Pass(project, mech, update, only[0]);
    else if (!only.empty())
        Parallel_For(0, static_cast<int>(only.size()) - 1, [&](int i) { Element_Pass(project, mech, update, only[static_cast<std::size_t>(i)]); });
    else if (pass == Point_Pass::Step_Law)
        For_Each_Element_Interpolated(project, mech, update);
    else
        For_Each_Element(project, mech, update);
    if (only.empty()) mech.Shut_Law_Step = iterating ? law_step : 0;
    if (within) {
        // An element gone since makes a matrix that lacks its part: no point of it is compared.
        int elements = 0;
        for (int el = 1; el <= project.Num_Elements && !misfit.load(); ++el)
            if (mech.Parts[static_cast<std::size_t>(el)].Count > 0) ++elements;
        extras->Within = !misfit.load() && elements == kept.Elements;
    }
    if (extras) extras->Carried_Made = first && !carried.empty() && !carried_cracks.load();
    return opened.load();
}

}  // namespace

std::optional<Tangent_Spectrum> Isotropic_Spectrum(const Packed_Matrix& d, bool plane_stress) {
    // The normal strains do not couple to the shear, and the normal block is
    // the same in every direction: its eigenvectors are then fixed, and its
    // eigenvalues these sums.
    if (d[3] != 0 || d[6] != 0 || d[9] != 0 || d[5] != d[1]) return std::nullopt;
    if (plane_stress) {
        if (d[4] != 0 || d[7] != 0 || d[10] != 0) return std::nullopt;
        return Tangent_Spectrum{d[1] + d[2], d[1] - d[2], d[8]};
    }
    if (d[10] != d[1] || d[4] != d[2] || d[7] != d[2]) return std::nullopt;
    return Tangent_Spectrum{d[1] + 2 * d[2], d[1] - d[2], d[8]};
}

bool Spectrum_Within(const Tangent_Spectrum& now, const Tangent_Spectrum& kept, double part) {
    // A margin far above the rounding of the sums the matrices are made of,
    // and of a kept value in single precision (a part in 10⁷ at most).
    double bound = part * (1 - 1e-4);
    for (std::size_t k = 0; k < now.size(); ++k)
        if (!(std::abs(now[k] - kept[k]) <= bound * kept[k])) return false;  // also NaN
    return true;
}

bool Spectrum_Within(const Tangent_Spectrum& now, const std::array<float, 3>& kept, double part) {
    return Spectrum_Within(now, Tangent_Spectrum{kept[0], kept[1], kept[2]}, part);
}

void Keep_Element_Tangents(const Project_State& project, Mech_Work& mech) {
    Factorised_Tangents& kept = mech.Factorised;
    kept.Points.assign(4 * static_cast<std::size_t>(project.Num_Elements), std::array<float, 3>{});
    bool plane_stress = Model_Section(project) == Section::Plane_Stress;
    std::atomic<bool> other = false;
    Parallel_For(1, project.Num_Elements, [&](int el) {
        if (mech.Parts[static_cast<std::size_t>(el)].Count == 0) return;
        for (int p = 1; p <= 4; ++p) {
            std::optional<Tangent_Spectrum> spectrum = Isotropic_Spectrum(Committed_Point(el, p).Law()->Tangent, plane_stress);
            if (!spectrum) other.store(true, std::memory_order_relaxed);
            else {
                std::array<float, 3>& into = kept.Points[static_cast<std::size_t>(4 * (el - 1) + p - 1)];
                for (std::size_t k = 0; k < into.size(); ++k) into[k] = static_cast<float>((*spectrum)[k]);
            }
        }
    });
    kept.Elements = 0;
    for (int el = 1; el <= project.Num_Elements; ++el)
        if (mech.Parts[static_cast<std::size_t>(el)].Count > 0) ++kept.Elements;
    if (other.load()) kept.Factorisation = -1;
}

void Update_Elements(const Project_State& project, Mech_Work& mech, double dt, Point_Pass pass,
                     First_Pass_Extras* extras) {
    bool opened = Update_Points(project, mech, dt, pass, {}, extras);
    std::array<double, 2> largest = Add_Element_Forces(project, mech, run.Internal_Forces.All());
    mech.Largest_Nodal_Force = largest[0];
    mech.Largest_Out_Of_Plane_Force = largest[1];
    if (extras && extras->Carried_Made) {
        mech.Carried_Forces.assign(static_cast<std::size_t>(run.Num_Mech_Equations) + 1, 0.0);
        mech.Carried_Largest = Add_Element_Forces(project, mech, mech.Carried_Forces, &Element_Part::Carried);
    }
    // In element order, so that the sum is the same for any number of threads.
    mech.Onset = {};
    for (int el = 1; opened && el <= project.Num_Elements; ++el) {
        const Element_Part& part = mech.Parts[static_cast<std::size_t>(el)];
        if (part.Count > 0) mech.Onset.Add(part.Onset);
    }
}

Open_Set_Change Update_Open_Set(const Project_State& project, Mech_Work& mech, Open_Set_Choice choice,
                                double part, std::span<const int> only) {
    std::atomic<int> shut = 0, let_go = 0, held = 0;
    Point_Store& store = run.Mech_Points;
    unsigned law_step = mech.Law_Step;
    mech.Shut_Law_Step = 0;  // the holds change the matrices of the points they hold or let go
    double widest = mech.Onset.Widest;
    auto change = [&](int el) {
        const Point_Store::Place& place = store.Elements[static_cast<std::size_t>(el)];
        const Point_Layout& layout = store.Layouts[static_cast<std::size_t>(place.Layout)];
        if (layout.Crack_At < 0 || layout.Law_Size == 0) return;
        std::byte* points = reinterpret_cast<std::byte*>(store.Data.data()) + place.At;
        int shut_here = 0, let_go_here = 0, held_here = 0;
        for (int p = 1; p <= 4; ++p) {
            Point_Record g(points, p, layout);
            const Law_Record& at = *g.Law();
            if (!at.Law.Cracks || at.Law.Step != law_step) continue;
            Crack_Record& record = *g.Crack();
            if (record.Shut.Cos != 0 || record.Shut.Sin != 0) continue;  // a history of its own
            Crack_Hold& hold = record.Hold;
            double width = hold.Width;
            switch (choice) {
                case Open_Set_Choice::Release_All:
                    if (hold.Held) ++let_go_here;
                    hold.Held = false;
                    break;
                case Open_Set_Choice::Widest_Only:
                    hold.Held = width > 0 && width < part * widest;
                    if (hold.Held) ++shut_here;
                    break;
                case Open_Set_Choice::Rule:
                case Open_Set_Choice::Let_Go_Only:
                    if (hold.Held) {
                        // Held where its own law would open it: the hold is no state of the law.
                        if (width > 0) {
                            hold.Held = false;
                            hold.Let_Go = true;
                            ++let_go_here;
                        }
                    } else if (choice == Open_Set_Choice::Rule && width > 0 && !hold.Let_Go &&
                               width < part * hold.Width_Before) {
                        hold.Held = true;
                        ++shut_here;
                    }
                    break;
            }
            if (hold.Held) ++held_here;
            hold.Width_Before = width;
        }
        if (shut_here) shut += shut_here;
        if (let_go_here) let_go += let_go_here;
        if (held_here) held += held_here;
    };
    if (only.empty()) Parallel_For(1, project.Num_Elements, change);
    else Parallel_For(0, static_cast<int>(only.size()) - 1, [&](int i) { change(only[static_cast<std::size_t>(i)]); });
    return {shut.load(), let_go.load(), held.load()};
}

void Accept_Elements(const Project_State& project, Mech_Work& mech, double dt) {
    Update_Points(project, mech, dt, Point_Pass::Acceptance);
}

void Accept_Element(const Project_State& project, Mech_Work& mech, double dt, int element) {
    Update_Points(project, mech, dt, Point_Pass::Acceptance, std::span<const int>(&element, 1));
}

void Sum_Imposed_Forces(const Project_State& project, Mech_Work& mech) {
    std::span<double> forces = mech.Imposed_Forces.All();
    std::fill(forces.begin(), forces.end(), 0.0);
    Add_Element_Forces(project, mech, forces, &Element_Part::Imposed);
}

// The elements' matrices are made in parallel a block at a time and added in
// element order, one block while the next is made, so that only two blocks of
// them are ever kept.
constexpr int Matrix_Block_Elements = 1024;

/// upper += Bᵀ D B dV of one Gauss point, B's zeros left out as in Strain_Of.
void Add_Point_Matrix(const Element_Kinematics& k, const Gauss_Kinematics& gk, const Packed_Matrix& d,
                      Element_Matrix& upper) {
    const auto& b = gk.B;
    auto dd = [&](int r, int c) { return d[Packed_Index(r, c)]; };
    // D·B column by column.
    std::array<std::array<double, Max_Element_Equations>, 5> db;
    for (int r = 1; r <= 4; ++r) {
        for (int x = 0; x < 8; x += 2) {
            int y = x + 1;
            double sx = 0, sy = 0;
            sx += dd(r, 1) * b[1][x];
            sx += dd(r, 3) * b[3][x];
            sx += dd(r, 4) * b[4][x];
            sy += dd(r, 2) * b[2][y];
            sy += dd(r, 3) * b[3][y];
            db[r][x] = sx * gk.Volume;
            db[r][y] = sy * gk.Volume;
        }
        for (int i = 8; i < k.Count; ++i) {
            double s = 0;
            s += dd(r, 4) * b[4][i];
            db[r][i] = s * gk.Volume;
        }
    }
    // Then Bᵀ of it, row by row of the upper triangle.
    std::size_t n = 0;
    for (int i = 0; i < k.Count; ++i) {
        if (i >= 8) {
            for (int j = i; j < k.Count; ++j) {
                double sum = 0;
                sum += b[4][i] * db[4][j];
                upper[n++] += sum;
            }
        } else if (i % 2 == 0) {
            for (int j = i; j < k.Count; ++j) {
                double sum = 0;
                sum += b[1][i] * db[1][j];
                sum += b[3][i] * db[3][j];
                sum += b[4][i] * db[4][j];
                upper[n++] += sum;
            }
        } else {
            for (int j = i; j < k.Count; ++j) {
                double sum = 0;
                sum += b[2][i] * db[2][j];
                sum += b[3][i] * db[3][j];
                upper[n++] += sum;
            }
        }
    }
}
constexpr int Matrix_Slice_Elements = 64;  // a task's share of a block

namespace {

/// Whether every point of an element's matrix took its tangent, and whether
/// some point's crack opens in the step.
struct Made_Matrix {
    bool Tangents = true;
    bool Cracks = false;
};

/// The upper triangle of an element's matrix at the present iterate: each
/// point whose crack opens in the step in series with its crack's own
/// stiffness, as Crack_Matrix has it, the others with their step's tangents.
Made_Matrix Make_Element_Matrix(const Mech_Work& mech, int el, const Element_Kinematics& k, Section section,
                                std::span<const double> increments, Element_Matrix& upper) {
    Made_Matrix made;
    std::fill_n(upper.begin(), static_cast<std::size_t>(k.Count * (k.Count + 1) / 2), 0.0);
    for (int p = 1; p <= 4; ++p) {
        const Gauss_Kinematics& gk = k.Point[p];
        Packed_Matrix crack_matrix;
        Const_Point_Record g = Committed_Point(el, p);
        const Law_Record& at = *g.Law();
        const Packed_Matrix* law = &at.Tangent;
        if (at.Law.Cracks && at.Law.Step == mech.Law_Step) {
            // A crack that opens softens the point: the matrix takes it as it now stands.
            const Material_Record& m = Run_Material(el);
            const Crack_Model* model = Crack_Model_Of(m);
            const Table& curve = mech.Crack_Tables[run.Element_States[el].Material_No];
            double du[Max_Element_Equations];
            for (int i = 0; i < k.Count; ++i) du[i] = increments[k.Equations[i]];
            bool softened = false;
            Iterated_Stress(at, Strain_Of(k, gk, du), section, curve, model, k, g, run.Thermal_States[el].Point[p],
                            &crack_matrix, mech.Crack_Matrix, nullptr, &softened);
            law = &crack_matrix;
            if (softened) made.Tangents = false;
            made.Cracks = true;
        }
        Add_Point_Matrix(k, gk, *law, upper);
    }
    return made;
}

}  // namespace

// An element's entries fall into groups that no entry of another group shares
// in the system, whatever the elements: of two x equations, of two y, of an x
// and a y, and of each out-of-plane column. A block is added group by group
// in parallel, each group's entries in element order, so every entry's sum is
// the one an addition element by element would make.
constexpr int Entry_Groups = 6;

struct Entry_Group_Lists {
    std::array<std::array<int, Max_Element_Entries>, Entry_Groups> At{};  // places in the upper triangle
    std::array<int, Entry_Groups> Size{};
};

/// The groups of the entries of an element with count equations.
const Entry_Group_Lists& Entry_Groups_Of(int count) {
    static const std::array<Entry_Group_Lists, Max_Element_Equations + 1> lists = [] {
        std::array<Entry_Group_Lists, Max_Element_Equations + 1> all{};
        for (int c = 0; c <= Max_Element_Equations; ++c) {
            Entry_Group_Lists& l = all[static_cast<std::size_t>(c)];
            int n = 0;
            for (int i = 0; i < c; ++i)
                for (int j = i; j < c; ++j, ++n) {
                    int group = j >= 8 ? 3 + std::min(j - 8, 2) : i % 2 != j % 2 ? 2 : i % 2;
                    auto g = static_cast<std::size_t>(group);
                    l.At[g][static_cast<std::size_t>(l.Size[g]++)] = n;
                }
        }
        return all;
    }();
    return lists[static_cast<std::size_t>(std::clamp(count, 0, Max_Element_Equations))];
}

void Add_Element_Diagonals(const Project_State& project, Mech_Work& mech) {
    std::span<double> matrix = run.System_Matrix.All();
    for (int q = 1; q <= run.Num_Mech_Equations; ++q) matrix[static_cast<std::size_t>(run.Mech_Diagonals[q])] = 0;
    // The x, the y and each out-of-plane equation's diagonals side by side,
    // every one summed in element order.
    Parallel_Tasks(0, Entry_Groups - 2, [&](int group) {
        for (int el = 1; el <= project.Num_Elements; ++el) {
            int count = mech.Parts[static_cast<std::size_t>(el)].Count;
            const Element_Entries& part = mech.Entries[static_cast<std::size_t>(el)];
            const Element_Diagonal& diagonal = mech.Diagonals[static_cast<std::size_t>(el)];
            auto add = [&](int i) {
                std::size_t at = static_cast<std::size_t>(i * count - i * (i - 1) / 2);  // (i, i) in the upper triangle
                matrix[static_cast<std::size_t>(part.At[at])] += diagonal[static_cast<std::size_t>(i)];
            };
            if (group < 2)
                for (int i = group; i < std::min(count, 8); i += 2) add(i);
            else if (count > 8 + group - 2)
                add(8 + group - 2);
        }
    });
}

bool Assemble_Elements(const Project_State& project, Mech_Work& mech) {
    std::atomic<bool> cracked = false;
    const int elements = project.Num_Elements;
    mech.Entries.resize(static_cast<std::size_t>(elements) + 1);
    mech.Parts.resize(static_cast<std::size_t>(elements) + 1);
    const int block_size = std::min(elements, Matrix_Block_Elements);
    mech.Matrix_Block.resize(2 * static_cast<std::size_t>(block_size));
    std::span<double> matrix = run.System_Matrix.All();
    Pattern_View pattern = run.Mech_Pattern();
    Section section = Model_Section(project);
    std::span<const double> increments = run.Displacement_Increments.All();
    auto first_of = [](int block) { return 1 + block * Matrix_Block_Elements; };
    auto last_of = [elements](int block) { return std::min(elements, (block + 1) * Matrix_Block_Elements); };
    auto upper_of = [&](int el) -> Element_Matrix& {
        int block = (el - 1) / Matrix_Block_Elements;
        return mech.Matrix_Block[static_cast<std::size_t>((block % 2) * block_size + el - first_of(block))];
    };
    // An element whose points all take their tangents at this iterate has the
    // matrix it had with them earlier in the step, bit for bit: it is added
    // from there, and not made again.
    Element_Tangent_Matrices& kept = mech.Tangent_Matrices;
    const bool keep = !kept.Matrix.empty();
    const bool shut_known = mech.Shut_Law_Step == mech.Law_Step;
    auto kept_holds = [&](int el) { return keep && kept.Law_Step[static_cast<std::size_t>(el)] == mech.Law_Step; };
    auto make = [&](int el, const Element_Kinematics& k, Element_Part&) {
        Element_Entries& part = mech.Entries[static_cast<std::size_t>(el)];
        Element_Matrix& upper = upper_of(el);
        std::size_t size = static_cast<std::size_t>(k.Count * (k.Count + 1) / 2);
        auto at_el = static_cast<std::size_t>(el);
        auto [tangents, cracks] = Make_Element_Matrix(mech, el, k, section, increments, upper);
        if (cracks) cracked.store(true, std::memory_order_relaxed);
        if (keep) {
            kept.Law_Step[at_el] = tangents ? mech.Law_Step : 0;
            kept.Cracks[at_el] = cracks;
            if (tangents) std::copy_n(upper.begin(), size, kept.Matrix[at_el].begin());
        }
        if (part.Numbering != mech.Numbering || mech.Numbering == 0) {
            Symmetric_Entry_Addresses(matrix.size(), pattern,
                                      std::span<const int>(k.Equations.data(), static_cast<std::size_t>(k.Count)),
                                      std::span<int>(part.At.data(), size));
            part.Numbering = mech.Numbering;
        }
    };
    auto add = [&](int block, int group) {
        for (int el = first_of(block); el <= last_of(block); ++el) {
            const Element_Part& element = mech.Parts[static_cast<std::size_t>(el)];
            const Element_Entries& part = mech.Entries[static_cast<std::size_t>(el)];
            const Element_Matrix& upper = kept_holds(el) ? kept.Matrix[static_cast<std::size_t>(el)] : upper_of(el);
            const Entry_Group_Lists& lists = Entry_Groups_Of(element.Count);
            const auto& at = lists.At[static_cast<std::size_t>(group)];
            int size = lists.Size[static_cast<std::size_t>(group)];
            for (int n = 0; n < size; ++n) {
                auto k = static_cast<std::size_t>(at[static_cast<std::size_t>(n)]);
                matrix[static_cast<std::size_t>(part.At[k])] += upper[k];
            }
        }
    };
    int blocks = elements > 0 ? (elements - 1) / Matrix_Block_Elements + 1 : 0;
    for (int block = 0; block <= blocks; ++block) {
        // The tasks before the slices add the block before.
        int before = block > 0 ? Entry_Groups : 0;
        int slices = block < blocks ? (last_of(block) - first_of(block)) / Matrix_Slice_Elements + 1 : 0;
        Parallel_Tasks(0, before + slices - 1, [&](int task) {
            if (task < before) {
                add(block - 1, task);
                return;
            }
            int first = first_of(block) + (task - before) * Matrix_Slice_Elements;
            int last = std::min(last_of(block), first + Matrix_Slice_Elements - 1);
            for (int el = first; el <= last; ++el) {
                auto at_el = static_cast<std::size_t>(el);
                if (shut_known && mech.Parts[at_el].Count > 0 && mech.Parts[at_el].Shut && kept_holds(el)) {
                    if (kept.Cracks[at_el]) cracked.store(true, std::memory_order_relaxed);
                    continue;
                }
                Element_Pass(project, mech, make, el);
            }
        });
    }
    return cracked.load();
}

bool Find_Crack_Zone(const Project_State& project, Mech_Work& mech, double enough, int rings, Element_Zone& zone) {
    const int n = run.Num_Mech_Equations;
    const int first_out_of_plane = First_Out_Of_Plane_Equation(mech);
    const Equation_Sources& sources = Sources_Of(project, mech);
    auto present = [&](int el) { return mech.Parts[static_cast<std::size_t>(el)].Count > 0; };
    auto each_element_of = [&](int q, auto&& body) {
        for (int at = sources.First[static_cast<std::size_t>(q)]; at < sources.First[static_cast<std::size_t>(q) + 1]; ++at) {
            int el = sources.Slot[static_cast<std::size_t>(at)] / Max_Element_Equations;
            if (present(el)) body(el);
        }
    };
    std::array<int, Max_Element_Equations> equations{};
    std::vector<char> in(static_cast<std::size_t>(project.Num_Elements) + 1, 0);
    // The opening elements and those out of balance, then rings of the
    // elements that share a node with them.
    for (int el = 1; el <= project.Num_Elements; ++el) {
        if (!present(el)) continue;
        bool core = mech.Parts[static_cast<std::size_t>(el)].Onset.Count > 0;
        int count = core ? 0 : Element_Equations(project, mech, el, equations);
        for (int i = 0; i < count && !core; ++i) {
            int q = equations[static_cast<std::size_t>(i)];
            core = q < first_out_of_plane && std::abs(run.Mech_Rhs[q]) > enough;
        }
        if (core) in[static_cast<std::size_t>(el)] = 1;
    }
    for (int ring = 1; ring <= rings; ++ring)
        for (int el = 1; el <= project.Num_Elements; ++el) {
            if (in[static_cast<std::size_t>(el)] != ring) continue;
            int count = Element_Equations(project, mech, el, equations);
            for (int i = 0; i < count; ++i)
                if (equations[static_cast<std::size_t>(i)] < first_out_of_plane)
                    each_element_of(equations[static_cast<std::size_t>(i)], [&](int e) {
                        if (!in[static_cast<std::size_t>(e)]) in[static_cast<std::size_t>(e)] = static_cast<char>(ring + 1);
                    });
        }
    zone.Elements.clear();
    for (int el = 1; el <= project.Num_Elements; ++el)
        if (in[static_cast<std::size_t>(el)]) zone.Elements.push_back(el);
    // Free: an equation of the zone's elements alone, that no support, bar or joint acts on.
    std::vector<char>& held = zone.Supported;
    if (zone.Supported_Numbering != mech.Numbering || mech.Numbering == 0) {
        held.assign(static_cast<std::size_t>(n) + 1, 0);
        Mark_Supported_Equations(project, held);
        Mark_Bar_Equations(project, held);
        Mark_Joint_Equations(project, held);
        zone.Supported_Numbering = mech.Numbering;
    }
    zone.Local.assign(static_cast<std::size_t>(n) + 1, 0);
    zone.Equations.clear();
    for (int el : zone.Elements) {
        int count = Element_Equations(project, mech, el, equations);
        for (int i = 0; i < count; ++i) {
            int q = equations[static_cast<std::size_t>(i)];
            if (q >= first_out_of_plane || held[static_cast<std::size_t>(q)] || !mech.Stiffened[q] ||
                zone.Local[static_cast<std::size_t>(q)] != 0)
                continue;
            bool inside = true;
            each_element_of(q, [&](int e) { inside = inside && in[static_cast<std::size_t>(e)]; });
            zone.Local[static_cast<std::size_t>(q)] = inside ? 1 : -1;
        }
    }
    for (int q = 1; q <= n; ++q) {
        int& local = zone.Local[static_cast<std::size_t>(q)];
        if (local == 1) {
            zone.Equations.push_back(q);
            local = static_cast<int>(zone.Equations.size());
        } else {
            local = 0;
        }
    }
    if (zone.Equations.empty()) return false;
    Node_Groups groups;
    std::vector<int> group;
    for (int el : zone.Elements) {
        int count = Element_Equations(project, mech, el, equations);
        group.clear();
        for (int i = 0; i < count; ++i)
            if (int local = zone.Local[static_cast<std::size_t>(equations[static_cast<std::size_t>(i)])]; local > 0)
                group.push_back(local);
        if (!group.empty()) groups.Add(group);
    }
    zone.Pattern = Pattern_Of_Groups(static_cast<int>(zone.Equations.size()), groups);
    return true;
}

void Assemble_Zone(const Project_State& project, Mech_Work& mech, Element_Zone& zone) {
    Pattern_View pattern = zone.Pattern.View();
    zone.Matrix.assign(static_cast<std::size_t>(pattern.Length()) + 1, 0.0);
    Section section = Model_Section(project);
    std::span<const double> increments = run.Displacement_Increments.All();
    thread_local std::vector<Element_Matrix> matrices;
    std::vector<Element_Matrix>& made = matrices;  // the caller's, which the tasks write
    made.resize(zone.Elements.size());
    Parallel_For(0, static_cast<int>(zone.Elements.size()) - 1, [&](int i) {
        thread_local Element_Kinematics k;
        int el = zone.Elements[static_cast<std::size_t>(i)];
        Element_Kinematics_Of(project, mech, el, k);
        Make_Element_Matrix(mech, el, k, section, increments, made[static_cast<std::size_t>(i)]);
    });
    // In element order, so that the sums are the same for any number of threads.
    std::array<int, Max_Element_Equations> equations{};
    for (std::size_t e = 0; e < zone.Elements.size(); ++e) {
        int count = Element_Equations(project, mech, zone.Elements[e], equations);
        std::size_t at = 0;
        for (int i = 0; i < count; ++i)
            for (int j = i; j < count; ++j, ++at) {
                int a = zone.Local[static_cast<std::size_t>(equations[static_cast<std::size_t>(i)])];
                int b = zone.Local[static_cast<std::size_t>(equations[static_cast<std::size_t>(j)])];
                if (a > 0 && b > 0) zone.Matrix[static_cast<std::size_t>(Entry_Address(pattern, a, b))] += made[e][at];
            }
    }
}

double Update_Zone(const Project_State& project, Mech_Work& mech, double dt, const Element_Zone& zone) {
    Update_Points(project, mech, dt, Point_Pass::Iteration, zone.Elements);
    const Equation_Sources& sources = Sources_Of(project, mech);
    double largest = 0;
    for (int q : zone.Equations) {
        // As Add_Element_Forces and Update_All sum them.
        double sum = 0;
        for (int at = sources.First[static_cast<std::size_t>(q)]; at < sources.First[static_cast<std::size_t>(q) + 1]; ++at) {
            int slot = sources.Slot[static_cast<std::size_t>(at)];
            const Element_Part& part = mech.Parts[static_cast<std::size_t>(slot / Max_Element_Equations)];
            int i = slot % Max_Element_Equations;
            if (i < part.Count) sum += part.Forces[static_cast<std::size_t>(i)];
        }
        run.Internal_Forces[q] = sum + mech.Imposed_Forces[q];
        run.Mech_Rhs[q] = run.External_Forces[q] - run.Internal_Forces[q];
        largest = std::max(largest, std::abs(run.Mech_Rhs[q]));
    }
    return largest;
}
