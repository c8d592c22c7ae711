// The concrete elements: stresses at the Gauss points from the displacement
// increments, their internal forces, their stiffness, and the forces of the
// strains that temperature, moisture and transient creep impose.

#include <algorithm>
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
#include "model/project.h"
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

bool Same_Bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

/// The factors depend on nothing else; a value that differs in any bit makes them anew.
bool Same_Values(const Creep_Law& a, const Creep_Law& b) {
    return a.Material == b.Material && Same_Bits(a.Dt, b.Dt) && Same_Bits(a.T1, b.T1) && Same_Bits(a.T2, b.T2) &&
           Same_Bits(a.H1, b.H1) && Same_Bits(a.H2, b.H2) && Same_Bits(a.M1, b.M1) && Same_Bits(a.M2, b.M2);
}

void Size_Point_Memos(Mech_Work& mech) {
    if (mech.Step_Laws.Count() != project.Num_Elements) mech.Step_Laws.Reset(project.Num_Elements);
    if (mech.Chain_Memos.Count() == project.Num_Elements) return;
    int room = 0;
    for (int i = 1; i <= database.Num_Materials; ++i) room = std::max(room, Creep_Units(database.Materials[i]));
    mech.Chain_Room = room;
    mech.Chain_Memos.Reset(project.Num_Elements);
    auto points = static_cast<std::size_t>(project.Num_Elements + 1) * 4;
    mech.Chain_Factors.assign(points * static_cast<std::size_t>(room + 1), Unit_Factors{});
}

Chain_Memo& Memo_Of(Mech_Work& mech, int el, int p) {
    return mech.Chain_Memos.All()[static_cast<std::size_t>(el)][static_cast<std::size_t>(p)];
}

std::span<Unit_Factors> Factors_Of(Mech_Work& mech, int el, int p, int units) {
    std::size_t room = static_cast<std::size_t>(mech.Chain_Room) + 1;
    return {mech.Chain_Factors.data() + (static_cast<std::size_t>(el) * 4 + p - 1) * room,
            static_cast<std::size_t>(units) + 1};
}

/// Whether a point of the material keeps its chain factors.
bool Keeps_Chain(Mech_Work& mech, const Material_Record& m, int units) {
    return units > 0 && units <= mech.Chain_Room && m.Mechanical_Model.Of() == Mechanical_Kind::Maxwell_Chain;
}

/// The chain factors of point p of element el for law, made when the law's values differ from the kept ones.
Chain_Step Chain_Step_Of(Mech_Work& mech, int el, int p, const Creep_Law& law, int units) {
    Chain_Memo& memo = Memo_Of(mech, el, p);
    std::span<Unit_Factors> factors = Factors_Of(mech, el, p, units);
    if (!Same_Values(memo.Law, law)) {
        memo.Poisson_Ratio =
            Chain_Step_Factors(*law.Material, law.Dt, law.T1, law.T2, law.H1, law.H2, law.M1, law.M2, factors);
        memo.Law = law;
        memo.Law.Chain = nullptr;
    }
    return {memo.Poisson_Ratio, factors};
}

/// Asks for a record's cache lines ahead of its use.
template <class T> void Prefetch(const T& record) {
    const char* at = reinterpret_cast<const char*>(&record);
    for (std::size_t b = 0; b < sizeof(T); b += 64) __builtin_prefetch(at + b);
}

/// Entries 0 to last of a point's list, checked once for the loops that take them.
template <class T, class Items> std::span<T> First_Entries(List<T, Items>& list, int last) {
    if (list.Count() < last) throw std::out_of_range("Gauss point list with fewer entries than its model needs");
    return list.All().first(static_cast<std::size_t>(last) + 1);
}
template <class T, class Items> std::span<const T> First_Entries(const List<T, Items>& list, int last) {
    if (list.Count() < last) throw std::out_of_range("Gauss point list with fewer entries than its model needs");
    return list.All().first(static_cast<std::size_t>(last) + 1);
}

/// A point's crack as the last step committed it.
Crack_State Committed_Crack(const Gauss_Point_State& g) {
    Crack_State crack;
    crack.Cos = g.Crack_Cos_Old;
    crack.Sin = g.Crack_Sin_Old;
    std::span<const double> strain = First_Entries(g.Crack_Strain_Old, 3);
    std::span<const double> width = First_Entries(g.Crack_Aux_Old, 3);
    for (std::size_t i = 1; i <= 3; ++i) {
        crack.Strain[i] = strain[i];
        crack.Max_Width[i] = width[i];
    }
    return crack;
}

/// ft: the point's tensile strength, as the interpolation kept it.
Crack_Softening Crack_Softening_Of(const Table& curve, const Crack_Model* model, const Gauss_Point_State& g,
                                   double ft, const Element_Kinematics& k, Section section) {
    return {curve, model ? model->Alfa : 0, g.Crack_Band_Width > 0 ? g.Crack_Band_Width : k.Band_Width, ft, section};
}

void Load_Point(const Gauss_Point_State& g, int units, bool cracks, Point_State& old) {
    old.Creep.Units = units;
    std::span<const Stress_Vector> stress = First_Entries(g.Stress_Old, units);
    std::copy(stress.begin(), stress.end(), old.Creep.Stress.begin());
    old.Creep.Kelvin = units >= 1 && g.Strain_Old.Count() >= 1 ? g.Strain_Old.All()[1] : Components{};
    old.Strain = g.Strain_Old[0];
    old.Inelastic_Strain = g.Inelastic_Strain_Old;
    if (cracks) {
        old.Crack = Committed_Crack(g);
    } else {
        old.Crack = Crack_State{};
        old.Crack.Cos = g.Crack_Cos_Old;
        old.Crack.Sin = g.Crack_Sin_Old;
    }
    old.Max_Principal_Stress = g.Max_Principal_Stress_Old;
}

/// units: the creep units whose stresses are stored besides the total.
void Store_Point(const Point_Update& next, int units, bool burger, bool cracks, Gauss_Point_State& g) {
    const Creep_State& creep = next.State.Creep;
    std::span<Stress_Vector> stress = First_Entries(g.Stress, units);
    std::copy_n(creep.Stress.begin(), stress.size(), stress.begin());
    if (burger) g.Strain[1] = creep.Kelvin;
    g.Strain[0] = next.State.Strain;
    g.Inelastic_Strain = next.State.Inelastic_Strain;
    g.Max_Principal_Stress = next.State.Max_Principal_Stress;
    if (!cracks) return;
    std::span<double> strain = First_Entries(g.Crack_Strain, 3);
    std::span<double> width = First_Entries(g.Crack_Aux, 4);
    std::span<double> softening = First_Entries(g.Softening_Factor, 3);
    for (std::size_t i = 1; i <= 3; ++i) {
        strain[i] = next.State.Crack.Strain[i];
        width[i] = next.State.Crack.Max_Width[i];
        softening[i] = next.Softening_Factor[i];
    }
    width[4] = 0;
    g.Crack_Aux2 = 0;
    g.Crack_Cos = next.State.Crack.Cos;
    g.Crack_Sin = next.State.Crack.Sin;
    g.Crack_Opening = next.Crack_Opening;
}

/// The point's law for the iterations of the step, from its first update,
/// next: what that update made of the point.
Step_Law Step_Law_Of(const Creep_Law& law, const Point_State& old, const Point_Step& step,
                     const Crack_Softening* crack, const Point_Update& next, unsigned law_step) {
    Step_Law affine;
    thread_local Creep_State start;
    Creep_Law_Update(law, old.Creep, Components{}, start);
    Components transient{};
    if (step.Transient_A != 0 || step.Transient_B != 0)
        transient = Transient_Creep_Increment(step.Transient_A, step.Transient_B, step.Temperature_Change,
                                              step.Moisture_Change,
                                              Compliance_Shape(law.Out_Of_Plane, Law_Poisson_Ratio(law)),
                                              old.Creep.Stress[0]);
    Components shut{};
    if (crack) affine.Crack = Shut_Crack_Of(*crack, old.Crack, next.State.Crack, next.Tangent, shut);
    affine.Cracks = crack != nullptr;
    for (std::size_t k = 0; k < 4; ++k) {
        affine.Start_Stress[k] = start.Stress[0][k + 1];
        // The free strain dilates: xx, yy and zz.
        double free = k == 2 ? 0 : step.Free_Strain_Increment;
        affine.Imposed_Strain[k] = free + transient[k + 1];
        affine.Shut_Strain[k] = shut[k + 1];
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
/// With secant, also the matrix for the point as it now stands.
Components Iterated_Stress(const Step_Law& affine, const Packed_Matrix& tangent, const Components& strain_increment,
                           Section section, const Table& curve, const Crack_Model* model, const Element_Kinematics& k,
                           const Gauss_Point_State& g, const Thermal_Point_State& t, Packed_Matrix* secant = nullptr) {
    if (secant) *secant = tangent;
    // The strain the law takes with every crack as it was committed.
    Components e = strain_increment;
    for (std::size_t c = 0; c < 4; ++c) e[c + 1] -= affine.Imposed_Strain[c];
    Components shut = e;
    for (std::size_t c = 0; c < 4; ++c) shut[c + 1] -= affine.Shut_Strain[c];
    Components stress = Affine_Stress(affine, tangent, shut);
    if (!affine.Cracks || Stays_Shut(affine.Crack, section, stress)) return stress;

    Crack_Softening crack = Crack_Softening_Of(curve, model, g, t.Tensile_Strength_Saved, k, section);
    Crack_State old = Committed_Crack(g);
    Components committed = Crack_Strain_Components(old);
    for (int c = 1; c <= 4; ++c) e[c] += committed[c];
    Components closed = Affine_Stress(affine, tangent, e);
    bool history = affine.Crack.Cos != 0 || affine.Crack.Sin != 0;
    Crack_Result cracked = history ? Crack_Update_In(affine.Crack, crack, old, closed, tangent)
                                   : Crack_Update(crack, old, g.Stress_Old[0], closed, tangent);
    Components relief = Packed_Times(tangent, cracked.Strain);
    for (int c = 1; c <= 4; ++c) closed[c] -= relief[c];
    if (secant) *secant = Crack_Secant(crack, old, cracked.State, closed, tangent);
    return closed;
}

/// The strain at a Gauss point from values over the element's equations.
Components Strain_Of(const Element_Kinematics& k, const Gauss_Kinematics& gk, const double* values) {
    // Equations outside, so that the four sums run side by side.
    Components e{};
    for (int i = 0; i < k.Count; ++i)
        for (int c = 1; c <= 4; ++c) e[c] += gk.B[c][i] * values[i];
    return e;
}

/// Runs part(el, k, into) over the elements that take part, in parallel, with
/// their kinematics; the others are marked as taking none.
template <class Part> void For_Each_Element(Mech_Work& mech, Part part) {
    mech.Parts.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    Parallel_For(1, project.Num_Elements, [&](int el) {
        Element_Part& into = mech.Parts[static_cast<std::size_t>(el)];
        into.Count = 0;
        if (!Takes_Part(el)) return;
        // Made afresh, for kept for the whole mesh they cost more to read back
        // than to make; per thread, so that the steps allocate nothing.
        thread_local Element_Kinematics k;
        Element_Kinematics_Of(mech, el, k);
        into.Equations = k.Equations;
        into.Count = k.Count;
        std::fill_n(into.Forces.begin(), k.Count, 0.0);
        part(el, k, into);
    });
}

/// forces += the force Bᵀ σ dV of one Gauss point over the element's equations.
void Point_Forces(const Element_Kinematics& k, const Gauss_Kinematics& gk, const Components& stress,
                  std::array<double, Max_Element_Equations>& forces) {
    for (int i = 0; i < k.Count; ++i) {
        double f = 0;
        for (int c = 1; c <= 4; ++c) f += gk.B[c][i] * stress[c];
        forces[static_cast<std::size_t>(i)] += f * gk.Volume;
    }
}

/// forces += the elements' forces, in element order; the largest force one
/// element puts on one node's equation, and on an out-of-plane one.
std::array<double, 2> Add_Element_Forces(Mech_Work& mech, std::span<double> forces) {
    std::array<double, 2> largest{};
    int first_out_of_plane = First_Out_Of_Plane_Equation(mech);
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Part& part = mech.Parts[static_cast<std::size_t>(el)];
        for (int i = 0; i < part.Count; ++i) {
            double f = part.Forces[static_cast<std::size_t>(i)];
            int q = part.Equations[static_cast<std::size_t>(i)];
            forces[q] += f;
            double& into = largest[q >= first_out_of_plane ? 1 : 0];
            into = std::max(into, std::abs(f));
        }
    }
    return largest;
}

/// Acceptance: the accepted increments, whole, without forces.
void Update_Points(Mech_Work& mech, double dt, Point_Pass pass) {
    Section section = Model_Section();
    std::span<const double> increments = run.Displacement_Increments.All();
    Size_Point_Memos(mech);
    bool first = pass == Point_Pass::Step_Start;
    bool iterating = pass == Point_Pass::Iteration;
    if (first) mech.Law_Step += 1;
    unsigned law_step = mech.Law_Step;
    For_Each_Element(mech, [&](int el, const Element_Kinematics& k, Element_Part& into) {
        const Material_Record& m = Run_Material(el);
        double du[Max_Element_Equations];
        for (int i = 0; i < k.Count; ++i) du[i] = increments[k.Equations[i]];

        int units = Creep_Units(m);
        bool burger = m.Mechanical_Model.Of() == Mechanical_Kind::Burger_Model;
        bool chain = Keeps_Chain(mech, m, units);
        int stored_units = chain && iterating ? 0 : units;
        const Crack_Model* model = Crack_Model_Of(m);
        const Table& curve = mech.Crack_Tables[run.Element_States[el].Material_No];
        bool softens = model && model->Softening && !curve.empty();
        Transient_Settings transient_settings = Transient_Settings_Of(m);
        thread_local Point_State old_point;
        thread_local Point_Update new_point;
        std::span<Gauss_State> states = run.Gauss_States.All();
        const Thermal_State& thermal = run.Thermal_States[el];
        Element_Points<Step_Law>& step_laws = mech.Step_Laws[el];
        for (int p = 1; p <= 4; ++p) {
            const Gauss_Kinematics& gk = k.Point[p];
            Components strain_increment = Strain_Of(k, gk, du);
            auto e = static_cast<std::size_t>(el);
            if (iterating && step_laws[p].Step == law_step) {
                Components stress = Iterated_Stress(step_laws[p], mech.Tangent[el][p], strain_increment, section,
                                                    curve, model, k, states[e].Point[p], thermal.Point[p]);
                Point_Forces(k, gk, stress, into.Forces);
                continue;
            }
            Gauss_Point_State& g = states[e].Point[p];
            const Thermal_Point_State& t = thermal.Point[p];
            // Where every point takes this way, the point after this one, on
            // its way from memory while this one is worked out.
            if (!iterating) {
                if (p < 4) Prefetch(states[e].Point[p + 1]);
                else if (e + 1 < states.size()) Prefetch(states[e + 1].Point[1]);
            }
            bool cracks = softens && g.Crack_Model_Active;
            Point_Step step;
            step.Strain_Increment = strain_increment;
            step.Free_Strain_Increment = t.Free_Strain_Increment;
            Transient_Data transient = Transient_Of(transient_settings, t);
            step.Transient_A = transient.A;
            step.Transient_B = transient.B;
            step.Temperature_Change = t.Temperature_End - t.Temperature_Start;
            step.Moisture_Change = t.Moisture_End - t.Moisture_Start;
            Crack_Softening crack = Crack_Softening_Of(curve, model, g, t.Tensile_Strength_Saved, k, section);

            Creep_Law law = Law_At(m, t, section, dt);
            Chain_Step chain_step;
            if (chain) {
                chain_step = Chain_Step_Of(mech, el, p, law, units);
                law.Chain = &chain_step;
            }
            Load_Point(g, units, cracks, old_point);
            Concrete_Point_Update(law, cracks ? &crack : nullptr, old_point, step, new_point);
            Store_Point(new_point, stored_units, burger, cracks, g);
            if (first) {
                mech.Tangent[el][p] = new_point.Tangent;
                step_laws[p] = Step_Law_Of(law, old_point, step, cracks ? &crack : nullptr, new_point, law_step);
            }
            Point_Forces(k, gk, g.Stress[0], into.Forces);
        }
    });
}

}  // namespace

void Update_Elements(Mech_Work& mech, double dt, Point_Pass pass) {
    Update_Points(mech, dt, pass);
    std::array<double, 2> largest = Add_Element_Forces(mech, run.Internal_Forces.All());
    mech.Largest_Nodal_Force = largest[0];
    mech.Largest_Out_Of_Plane_Force = largest[1];
}

void Accept_Elements(Mech_Work& mech, double dt) { Update_Points(mech, dt, Point_Pass::Acceptance); }

void Compute_Imposed_Forces(Mech_Work& mech, double dt) {
    Section section = Model_Section();
    std::span<double> forces = mech.Imposed_Forces.All();
    std::fill(forces.begin(), forces.end(), 0.0);
    For_Each_Element(mech, [&](int el, const Element_Kinematics& k, Element_Part& into) {
        const Material_Record& m = Run_Material(el);
        Transient_Settings transient_settings = Transient_Settings_Of(m);
        for (int p = 1; p <= 4; ++p) {
            const Gauss_Point_State& g = run.Gauss_States[el].Point[p];
            const Thermal_Point_State& t = run.Thermal_States[el].Point[p];
            Components imposed{};
            imposed[1] = imposed[2] = imposed[4] = t.Free_Strain_Increment;
            Transient_Data transient = Transient_Of(transient_settings, t);
            if (transient.A != 0 || transient.B != 0) {
                double nu = Law_Poisson_Ratio(Law_At(m, t, section, dt));
                Components creep = Transient_Creep_Increment(
                    transient.A, transient.B, t.Temperature_End - t.Temperature_Start,
                    t.Moisture_End - t.Moisture_Start, Compliance_Shape(section, nu), g.Stress_Old[0]);
                for (int c = 1; c <= 4; ++c) imposed[c] += creep[c];
            }
            Point_Forces(k, k.Point[p], Packed_Times(mech.Tangent[el][p], imposed), into.Forces);
        }
    });
    Add_Element_Forces(mech, forces);
}

void Assemble_Elements(Mech_Work& mech) {
    mech.Stiffness_Parts.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    std::span<double> matrix = run.System_Matrix.All();
    Pattern_View pattern = run.Mech_Pattern();
    Section section = Model_Section();
    std::span<const double> increments = run.Displacement_Increments.All();
    For_Each_Element(mech, [&](int el, const Element_Kinematics& k, Element_Part&) {
        Element_Stiffness& part = mech.Stiffness_Parts[static_cast<std::size_t>(el)];
        auto& upper = part.Upper;
        std::size_t size = static_cast<std::size_t>(k.Count * (k.Count + 1) / 2);
        std::fill_n(upper.begin(), size, 0.0);
        const Element_Points<Step_Law>& step_laws = mech.Step_Laws[el];
        for (int p = 1; p <= 4; ++p) {
            const Gauss_Kinematics& gk = k.Point[p];
            Packed_Matrix secant;
            const Packed_Matrix* law = &mech.Tangent[el][p];
            if (step_laws[p].Cracks && step_laws[p].Step == mech.Law_Step) {
                // A crack that opens softens the point: the matrix takes it as it now stands.
                const Material_Record& m = Run_Material(el);
                const Crack_Model* model = Crack_Model_Of(m);
                const Table& curve = mech.Crack_Tables[run.Element_States[el].Material_No];
                double du[Max_Element_Equations];
                for (int i = 0; i < k.Count; ++i) du[i] = increments[k.Equations[i]];
                Iterated_Stress(step_laws[p], *law, Strain_Of(k, gk, du), section, curve, model, k,
                                run.Gauss_States[el].Point[p], run.Thermal_States[el].Point[p], &secant);
                law = &secant;
            }
            const Packed_Matrix& d = *law;
            // D·B column by column, then Bᵀ of it.
            std::array<std::array<double, Max_Element_Equations>, 5> db{};
            for (int r = 1; r <= 4; ++r)
                for (int i = 0; i < k.Count; ++i) {
                    double sum = 0;
                    for (int c = 1; c <= 4; ++c) sum += d[Packed_Index(r, c)] * gk.B[c][i];
                    db[r][i] = sum * gk.Volume;
                }
            std::size_t n = 0;
            for (int i = 0; i < k.Count; ++i)
                for (int j = i; j < k.Count; ++j) {
                    double sum = 0;
                    for (int r = 1; r <= 4; ++r) sum += gk.B[r][i] * db[r][j];
                    upper[n++] += sum;
                }
        }
        if (part.Numbering != mech.Numbering || mech.Numbering == 0) {
            Symmetric_Entry_Addresses(matrix.size(), pattern,
                                      std::span<const int>(k.Equations.data(), static_cast<std::size_t>(k.Count)),
                                      std::span<int>(part.At.data(), size));
            part.Numbering = mech.Numbering;
        }
    });
    for (int el = 1; el <= project.Num_Elements; ++el) {
        const Element_Part& element = mech.Parts[static_cast<std::size_t>(el)];
        const Element_Stiffness& part = mech.Stiffness_Parts[static_cast<std::size_t>(el)];
        auto size = static_cast<std::size_t>(element.Count * (element.Count + 1) / 2);
        for (std::size_t k = 0; k < size; ++k) matrix[static_cast<std::size_t>(part.At[k])] += part.Upper[k];
    }
}
