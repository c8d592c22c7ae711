// Reinforcement-bar pieces: steel along the piece between its two nodes,
// bond along it and dowel action across it at each end against the host
// element at that point. A bar is born free of stress: its strains and slips
// are summed from the increments while it acts, from the values that the
// last step ended with.

#include <algorithm>
#include <array>
#include <cmath>

#include "mechanics/mech_model.h"
#include "model/database.h"
#include "model/project_state.h"
#include "numerics/skyline_profile.h"

namespace {

constexpr double Token_Stiffness = 1e-6;  // over EA/L, across a piece without bond

/// A bar element: what the file stores, and what the run finds for it.
struct Piece {
    const Rebar_Record& Bar;
    Rebar_State& State;
};

Piece Piece_Of(const Project_State& project, int b) { return {project.Rebars[b], run.Rebar_States[b]}; }

bool Present(const Piece& piece) {
    return piece.Bar.Present_From <= run.Mid_Time && run.Mid_Time < piece.Bar.Present_Until;
}

bool Bonded(const Project_State& project, const Piece& piece) {
    return piece.State.Host_Element > 0 && Takes_Part(project, piece.State.Host_Element);
}

bool Acts(const Project_State& project, Mech_Work& mech, int b) {
    Piece piece = Piece_Of(project, b);
    return piece.Bar.Active && mech.Bar_Acting[mech.Bar_Of_Piece[b]] && Present(piece);
}

/// The piece's equations: the host's eight when bonded, then its own four.
struct Piece_Equations {
    std::array<int, 8> Host{};
    std::array<int, 4> Own{};  // x1, y1, x2, y2
    bool Bonded = false;
};

Piece_Equations Equations_Of(const Project_State& project, const Piece& piece) {
    Piece_Equations q;
    q.Bonded = Bonded(project, piece);
    int own = piece.Bar.Dof_Count - 4;
    for (int i = 0; i < 4; ++i) q.Own[i] = Equation_Of(piece.Bar.Dof_List[own + 1 + i]);
    if (q.Bonded)
        for (int i = 0; i < 8; ++i) q.Host[i] = Equation_Of(piece.Bar.Dof_List[1 + i]);
    return q;
}

const std::array<double, 5>& Shape_At_End(const Piece& piece, int end) {
    return end == 1 ? piece.Bar.Shape_End_1 : piece.Bar.Shape_End_2;
}

/// A value over the host's corners at a piece end: Σ N_i v_i along (cx, cy).
double Host_Along(const Piece& piece, const Piece_Equations& q, int end, std::span<const double> v, double cx,
                  double cy) {
    const std::array<double, 5>& n = Shape_At_End(piece, end);
    double sum = 0;
    for (int c = 1; c <= 4; ++c) sum += n[c] * (cx * v[q.Host[2 * c - 2]] + cy * v[q.Host[2 * c - 1]]);
    return sum;
}

double Own_Along(const Piece_Equations& q, int end, std::span<const double> v, double cx, double cy) {
    return cx * v[q.Own[2 * end - 2]] + cy * v[q.Own[2 * end - 1]];
}

/// A force F along (cx, cy) on the piece's end, and −F on the host there.
void Add_End_Force(const Piece& piece, const Piece_Equations& q, int end, double force, double cx, double cy,
                   std::span<double> forces) {
    forces[q.Own[2 * end - 2]] += force * cx;
    forces[q.Own[2 * end - 1]] += force * cy;
    const std::array<double, 5>& n = Shape_At_End(piece, end);
    for (int c = 1; c <= 4; ++c) {
        forces[q.Host[2 * c - 2]] -= n[c] * force * cx;
        forces[q.Host[2 * c - 1]] -= n[c] * force * cy;
    }
}

/// The host's temperature change over the step at the piece's middle.
double Host_Warming(const Project_State& project, const Piece& piece) {
    if (piece.State.Host_Element <= 0) return 0;
    const Element_Record& host = project.Elements[piece.State.Host_Element];
    double change = 0;
    for (int c = 1; c <= 4; ++c) {
        int q = run.Node_Equation[host.Corner[c]];
        double n = (piece.Bar.Shape_End_1[c] + piece.Bar.Shape_End_2[c]) / 2;
        change += n * (run.Temperatures[q] - run.Temperatures_Old[q]);
    }
    return change;
}

const Envelope_Law& Steel_Law(Mech_Work& mech, const Piece& piece) {
    int m = piece.Bar.Material_No;
    if (mech.Steel_Modulus[m] != piece.State.Elastic_Modulus) {
        const Rebar_Data& r = database.Materials[m].Rebar;
        auto n = static_cast<std::size_t>(r.Num_Steel_Points);
        mech.Steel_Laws[m] = Steel_Envelope(r.Steel_Strain.All().subspan(1, n), r.Steel_Stress.All().subspan(1, n),
                                            piece.State.Elastic_Modulus);
        mech.Steel_Modulus[m] = piece.State.Elastic_Modulus;
    }
    return mech.Steel_Laws[m];
}

const Envelope_Law& Bond_Law(Mech_Work& mech, const Piece& piece) {
    int m = piece.Bar.Material_No;
    double k = piece.State.Segment[1].Bond_Stiffness[1];
    if (mech.Bond_Modulus[m] != k) {
        const Rebar_Data& r = database.Materials[m].Rebar;
        auto n = static_cast<std::size_t>(r.Num_Bond_Points);
        mech.Bond_Laws[m] = Bond_Envelope(r.Bond_Slip.All().subspan(1, n), r.Bond_Stress.All().subspan(1, n), k);
        mech.Bond_Modulus[m] = k;
    }
    return mech.Bond_Laws[m];
}

double Axial_Stiffness(const Piece& piece) { return piece.State.Elastic_Modulus * piece.State.Area / piece.Bar.Length; }

double Dowel_Spring(const Piece& piece) {
    const Rebar_Data& r = database.Materials[piece.Bar.Material_No].Rebar;
    return std::max(Dowel_Stiffness(r.Dowel_Stiffness, piece.Bar.Diameter, piece.Bar.Length),
                    Token_Stiffness * Axial_Stiffness(piece));
}

double Thermal_Dilatation(const Piece& piece) {
    const Property_Function& f = database.Materials[piece.Bar.Material_No].Thermal_Dilatation;
    return f.Y_Values.Count() >= 1 ? f.Y_Values[1] : 0.0;
}

}  // namespace

void Mark_Bar_Equations(const Project_State& project, std::vector<char>& marks) {
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        const Rebar_Record& piece = project.Rebars[b];
        for (int d = 1; d <= piece.Dof_Count; ++d) {
            int q = piece.Dof_List[static_cast<std::size_t>(d)] > 0 ? Equation_Of(piece.Dof_List[static_cast<std::size_t>(d)]) : 0;
            if (q >= 1 && q < static_cast<int>(marks.size())) marks[static_cast<std::size_t>(q)] = 1;
        }
    }
}

void Begin_Bar_Step(const Project_State& project, Mech_Work& mech, bool new_variant, bool again) {
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        Piece piece = Piece_Of(project, b);
        // Every step starts from the committed history.
        piece.State.Plastic_Strain = piece.State.Plastic_Strain_Old;
        piece.State.Axial_Aux = piece.State.Axial_Aux_Old;
        piece.State.Hardening = piece.State.Hardening_Old;
        piece.State.Axial_Aux2 = piece.State.Axial_Aux2_Old;
        for (int end = 1; end <= 2; ++end) {
            Rebar_Segment& s = piece.State.Segment[end];
            s.Plastic_Slip = s.Plastic_Slip_Old;
            s.Bond_Aux = s.Bond_Aux_Old;
            s.Max_Slip = s.Max_Slip_Old;
        }
        if (new_variant) {
            // The run's start has cleared the bars; only what is kept here is left.
            mech.Axial_Strain_Start[b] = 0;
            mech.Slip_Start[b] = {};
            mech.Lateral_Start[b] = mech.Lateral[b] = {};
            continue;
        }
        // Taken again, the step keeps the start it had: the bar has since moved on with the iterates.
        if (again) {
            mech.Lateral[b] = mech.Lateral_Start[b];
            continue;
        }
        mech.Axial_Strain_Start[b] = piece.State.Axial_Strain;
        mech.Slip_Start[b] = {0, piece.State.Segment[1].Slip, piece.State.Segment[2].Slip};
        mech.Lateral_Start[b] = mech.Lateral[b];
    }
    // A bar acts only where some piece is bonded: else nothing would hold it.
    for (int d = 1; d <= project.Num_Design_Rebars; ++d) mech.Bar_Acting[d] = false;
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        Piece piece = Piece_Of(project, b);
        if (piece.Bar.Active && Present(piece) && Bonded(project, piece)) mech.Bar_Acting[mech.Bar_Of_Piece[b]] = true;
    }
}

void Update_Bars(const Project_State& project, Mech_Work& mech) {
    std::span<double> forces = run.Internal_Forces.All();
    std::span<const double> du = run.Displacement_Increments.All();
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        if (!Acts(project, mech, b)) continue;
        Piece piece = Piece_Of(project, b);
        Piece_Equations q = Equations_Of(project, piece);
        double tx = piece.Bar.Cos, ty = piece.Bar.Sin, nx = -piece.Bar.Sin, ny = piece.Bar.Cos;

        // Steel, whose thermal strain follows the host's temperature.
        double stretch = Own_Along(q, 2, du, tx, ty) - Own_Along(q, 1, du, tx, ty);
        piece.State.Axial_Strain = mech.Axial_Strain_Start[b] + stretch / piece.Bar.Length -
                                   Thermal_Dilatation(piece) * Host_Warming(project, piece);
        Envelope_Update steel = Envelope_Stress(Steel_Law(mech, piece), piece.State.Plastic_Strain_Old, piece.State.Axial_Strain);
        piece.State.Axial_Stress = steel.Stress;
        piece.State.Plastic_Strain = steel.Plastic;
        piece.State.Tangent_Modulus = steel.Tangent;
        double axial = steel.Stress * piece.State.Area;
        mech.Largest_Nodal_Force = std::max(mech.Largest_Nodal_Force, std::abs(axial));
        forces[q.Own[0]] -= axial * tx;
        forces[q.Own[1]] -= axial * ty;
        forces[q.Own[2]] += axial * tx;
        forces[q.Own[3]] += axial * ty;

        if (!q.Bonded) {
            double k = Token_Stiffness * Axial_Stiffness(piece);
            mech.Lateral[b][0] = mech.Lateral_Start[b][0] + Own_Along(q, 2, du, nx, ny) - Own_Along(q, 1, du, nx, ny);
            double across = k * mech.Lateral[b][0];
            forces[q.Own[0]] -= across * nx;
            forces[q.Own[1]] -= across * ny;
            forces[q.Own[2]] += across * nx;
            forces[q.Own[3]] += across * ny;
            continue;
        }
        const Envelope_Law& bond = Bond_Law(mech, piece);
        double dowel = Dowel_Spring(piece);
        for (int end = 1; end <= 2; ++end) {
            Rebar_Segment& s = piece.State.Segment[end];
            s.Slip = mech.Slip_Start[b][end] + Own_Along(q, end, du, tx, ty) - Host_Along(piece, q, end, du, tx, ty);
            Bond_Update r =
                Bond_Slip_Update(bond, {s.Plastic_Slip_Old, s.Max_Slip_Old}, s.Slip, piece.State.Perimeter, piece.Bar.Length);
            s.Bond_Stress = r.Bond_Stress;
            s.Plastic_Slip = r.State.Plastic_Slip;
            s.Max_Slip = r.State.Max_Slip;
            Add_End_Force(piece, q, end, r.Force, tx, ty, forces);
            mech.Largest_Nodal_Force = std::max(mech.Largest_Nodal_Force, std::abs(r.Force));

            mech.Lateral[b][end] =
                mech.Lateral_Start[b][end] + Own_Along(q, end, du, nx, ny) - Host_Along(piece, q, end, du, nx, ny);
            Add_End_Force(piece, q, end, dowel * mech.Lateral[b][end], nx, ny, forces);
        }
    }
}

void Assemble_Bars(const Project_State& project, Mech_Work& mech) {
    std::span<double> matrix = run.System_Matrix.All();
    Pattern_View diagonals = run.Mech_Pattern();
    std::array<double, 78> upper;
    std::array<double, 12> g;
    std::array<int, 12> equations;
    for (int b = 1; b <= project.Num_Rebars; ++b) {
        if (!Acts(project, mech, b)) continue;
        Piece piece = Piece_Of(project, b);
        Piece_Equations q = Equations_Of(project, piece);
        // Equations: the host's eight when bonded, then the piece's own four.
        int host = q.Bonded ? 8 : 0, count = host + 4;
        for (int i = 0; i < host; ++i) equations[i] = q.Host[i];
        for (int i = 0; i < 4; ++i) equations[host + i] = q.Own[i];
        std::size_t size = static_cast<std::size_t>(count * (count + 1) / 2);
        std::fill_n(upper.begin(), size, 0.0);
        // k·g·gᵀ for a spring whose stretch is g·u.
        auto spring = [&](double k) {
            std::size_t n = 0;
            for (int i = 0; i < count; ++i)
                for (int j = i; j < count; ++j) upper[n++] += k * g[i] * g[j];
        };
        auto between_own = [&](double cx, double cy) {
            g.fill(0);
            g[host + 0] = -cx, g[host + 1] = -cy, g[host + 2] = cx, g[host + 3] = cy;
        };
        auto own_against_host = [&](int end, double cx, double cy) {
            g.fill(0);
            g[host + 2 * end - 2] = cx, g[host + 2 * end - 1] = cy;
            const std::array<double, 5>& n = Shape_At_End(piece, end);
            for (int c = 1; c <= 4; ++c) g[2 * c - 2] = -n[c] * cx, g[2 * c - 1] = -n[c] * cy;
        };
        double tx = piece.Bar.Cos, ty = piece.Bar.Sin, nx = -piece.Bar.Sin, ny = piece.Bar.Cos;
        between_own(tx, ty);
        spring(Axial_Stiffness(piece));
        if (!q.Bonded) {
            between_own(nx, ny);
            spring(Token_Stiffness * Axial_Stiffness(piece));
        } else {
            const Envelope_Law& law = Bond_Law(mech, piece);
            double elastic = law.Elastic_Stiffness;
            double surface = piece.State.Perimeter * piece.Bar.Length / 2;
            double dowel = Dowel_Spring(piece);
            for (int end = 1; end <= 2; ++end) {
                // A bond that has slipped along its envelope is taken as it now stands: the slope of
                // its branch there, for the Newton step it gives, kept positive as a crack's is.
                double bond = elastic;
                const Rebar_Segment& s = piece.State.Segment[end];
                if (s.Slip != 0)
                    bond = std::clamp(Envelope_Stress(law, s.Plastic_Slip_Old, s.Slip).Tangent, 1e-3 * elastic,
                                      elastic);
                own_against_host(end, tx, ty);
                spring(bond * surface);
                own_against_host(end, nx, ny);
                spring(dowel);
            }
        }
        Scatter_Symmetric(matrix, diagonals, std::span<const int>(equations.data(), static_cast<std::size_t>(count)),
                          std::span<const double>(upper.data(), size));
    }
}
