#pragma once
// A Gauss point's mechanical record: only the parts its material's law uses
// (the units of its chain, a crack, the step's law for a model with a
// stiffness), each history value with its committed and trial copy side by
// side. The records lie in run.Mech_Points, element by element.

#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "mechanics/crack_softening.h"
#include "model/creep_curve.h"
#include "model/material.h"
#include "model/run_state.h"

struct Project_State;

/// Components 1 xx, 2 yy, 3 xy (engineering shear for strains), 4 zz, kept as four.
struct Point_Vector {
    std::array<double, 4> At{};

    double& operator[](std::size_t c) { return At[c - 1]; }
    double operator[](std::size_t c) const { return At[c - 1]; }
    bool operator==(const Point_Vector&) const = default;
};

struct Vector_Pair {
    Point_Vector Old, Now;  // committed, trial
};

struct Value_Pair {
    double Old = 0, Now = 0;
};

/// What every mechanical point keeps.
struct Point_Core {
    Vector_Pair Strain;            // total strain less the imposed dilatation
    Value_Pair Max_Principal_Stress;
};

/// A crack without history in the iteration of its step: open to its own
/// law, or held shut in the law and the matrix; the widths its law gives it.
struct Crack_Hold {
    double Width = 0;         // by the last update, held or not; 0 where it stays shut [mm]
    double Width_Before = 0;  // at the iterate before [mm]
    bool Held = false;
    bool Let_Go = false;      // the step has let it go: it stays open to its law
};

/// An active crack model's state; directions 1 and 2 in plane, 3 zz.
struct Crack_Record {
    std::array<double, 4> Strain_Old{}, Strain{};              // entries 1 to 3
    std::array<double, 4> Max_Width_Old{}, Max_Width{};        // [mm], Crack_Aux 1 to 3
    std::array<double, 4> Softening_Old{0, 1, 1, 1}, Softening{0, 1, 1, 1};  // 1 while uncracked
    Value_Pair Cos{1, 1}, Sin;     // the crack's direction 1
    double Opening = 0;            // the widest present width [mm]
    // The crack's part of the step's law (Step_Law), for a crack that softens.
    std::array<double, 4> Shut_Strain{};  // the crack strain's change to the closed widths, xx, yy, xy, zz
    Shut_Crack Shut;                      // while it holds, the crack stays at its closed widths
    Crack_Axes Opening_Axes;              // a crack without history opens in these in the step
    unsigned Axes_Step = 0;               // the Steps_Begun they were found in
    Crack_Hold Hold;                      // made afresh with the step's law
};

/// A concrete point's law within a step is affine in its strain: the stress
/// is Start_Stress + the tangent × the strain it takes, the strain less
/// Imposed_Strain and the change of crack strain (Crack_Record's Shut_Strain).
/// Made by the step's first update and read by every iteration.
struct Step_Law {
    std::array<double, 4> Start_Stress{};    // xx, yy, xy, zz at no strain [MPa]
    std::array<double, 4> Imposed_Strain{};  // free and transient strain
    bool Cracks = false;                     // the point has a crack that softens
    bool Factors_Kept = false;               // its chain's step factors wait for the acceptance
    unsigned Step = 0;                       // the Law_Step that made it
};

/// The step's law and the matrix's D, for a point of a model with a stiffness.
struct Law_Record {
    Packed_Matrix Tangent{};
    Step_Law Law;
};

/// The layout of a material's points; a material without mechanical data keeps strains and a total stress.
Point_Layout Point_Layout_Of(const Material_Record& material);

/// Sizes run.Mech_Points for the elements' materials (run.Element_States),
/// every part at its start values.
void Make_Point_Records(const Project_State& project);

/// One point's record through its layout.
template <class Byte> class Point_Record_Of {
public:
    /// Point k (1 to 4) of the element whose block starts at element.
    Point_Record_Of(Byte* element, int k, const Point_Layout& layout)
        : law_(element + (k - 1) * layout.Law_Size), at_(element + 4 * layout.Law_Size + (k - 1) * layout.Size),
          layout_(&layout) {}
    /// A record read only.
    template <class Other>
        requires(std::is_const_v<Byte> && !std::is_const_v<Other>)
    Point_Record_Of(const Point_Record_Of<Other>& g) : law_(g.Law_Start()), at_(g.Start()), layout_(&g.Layout()) {}

    Byte* Start() const { return at_; }
    Byte* Law_Start() const { return law_; }
    const Point_Layout& Layout() const { return *layout_; }
    int Units() const { return layout_->Units; }
    int Kept_Units() const { return layout_->Kept_Units; }

    auto& Core() const { return *Part<Point_Core>(at_, layout_->Core_At); }
    /// Unit u of the kept ones, 0 the total.
    auto& Stress(int u) const { return Part<Vector_Pair>(at_, layout_->Stress_At)[u]; }
    /// Crack strain plus transient creep strain; null for a law with neither, where it stays 0.
    auto* Inelastic_Strain() const { return Part<Vector_Pair>(at_, layout_->Inelastic_At); }
    auto* Kelvin() const { return Part<Vector_Pair>(at_, layout_->Kelvin_At); }
    auto* Crack() const { return Part<Crack_Record>(at_, layout_->Crack_At); }
    auto* Law() const { return Part<Law_Record>(law_, layout_->Law_Size > 0 ? 0 : -1); }
    bool Crack_Model_Active() const { return layout_->Crack_At >= 0; }
    /// The widest present crack width; 0 without a crack model [mm].
    double Crack_Opening() const { return Crack() ? Crack()->Opening : 0.0; }

private:
    template <class T> static auto* Part(Byte* base, int offset) {
        using Kept = std::conditional_t<std::is_const_v<Byte>, const T, T>;
        return offset < 0 ? nullptr : std::launder(reinterpret_cast<Kept*>(base + offset));
    }

    Byte* law_;
    Byte* at_;
    const Point_Layout* layout_;
};

using Point_Record = Point_Record_Of<std::byte>;
using Const_Point_Record = Point_Record_Of<const std::byte>;

/// Point k (1 to 4) of an element.
Point_Record Mech_Point(Point_Store& store, int element, int k);
Const_Point_Record Mech_Point(const Point_Store& store, int element, int k);
inline Point_Record Mech_Point(int element, int k) { return Mech_Point(run.Mech_Points, element, k); }
inline Const_Point_Record Committed_Point(int element, int k) {
    return Mech_Point(static_cast<const Point_Store&>(run.Mech_Points), element, k);
}

/// The points' committed total stress, as four.
inline Point_Vector Committed_Stress(const Const_Point_Record& g) { return g.Stress(0).Old; }
