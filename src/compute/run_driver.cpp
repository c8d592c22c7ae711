#include "compute/run_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "base/change_events.h"
#include "compute/analysis.h"
#include "compute/commit.h"
#include "compute/cooling.h"
#include "compute/equation_structure.h"
#include "compute/extremes.h"
#include "compute/fixed_point_mixing.h"
#include "compute/heat.h"
#include "compute/moisture.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/run_checks.h"
#include "compute/run_initialisation.h"
#include "mechanics/mechanics.h"
#include "model/project_state.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "numerics/skyline_solver.h"
#include "numerics/system_solver.h"

Iteration_Shortcuts iteration_shortcuts;

namespace {

// Ways a variant ends before its last step.
struct Variant_Stopped {};  // run.Stop_Run is set: the run ends after this variant
struct Variant_Failed {};   // its message is shown; the run goes on with the next variant

constexpr double Displacement_Limit = 10000; // [mm]

/// Ends the variant with a message naming the quantity and the step.
[[noreturn]] void Fail_Step(const std::string& quantity, int step, const std::string& why) {
    Msg_Box("The " + quantity + " of step " + std::to_string(step) + " " + why +
                ". The computations of this variant have been stopped.",
            Msg_Buttons::OK, Msg_Icon::Critical);
    throw Variant_Failed{};
}

// A pivot this small against its diagonal is rounding left of a zero: the
// supports leave a rigid-body motion, and iterating on it only wanders.
constexpr double Mechanism_Pivot_Fraction = 1e-10;

/// The node and direction of a mechanical equation, as a message names them.
std::string Equation_Place(int equation) {
    int dof = 1;
    while (dof < run.Mech_Dof_Map.Count() && run.Mech_Dof_Map[dof] != equation) ++dof;
    if (dof >= run.Mech_Dof_Map.Count() || run.Mech_Dof_Map[dof] != equation) return "the out-of-plane strain";
    return "node " + std::to_string((dof + 1) / 2) + " in " + (dof % 2 == 1 ? "x" : "y") + " direction";
}

/// Factorises the matrix of the step ending at t [h] unless the kept factors still fit it.
void Factorize_Mechanical_System(Factor_Cache& factors, double t) {
    int column = factors.Try_Factorize(run.System_Matrix.All(), run.Mech_Pattern(), Mechanism_Pivot_Fraction);
    if (column < 0) throw Variant_Failed{};
    if (column == 0) return;
    // When: supports that end, or elements that go, leave a mechanism only from some step on.
    Msg_Box("The supports leave the structure free to move at " + Equation_Place(column) +
                " in the step ending at " + Number_Text(t) + " h. Computations have been stopped.",
            Msg_Buttons::OK, Msg_Icon::Critical);
    run.Stop_Run = true;
    throw Variant_Stopped{};
}

enum class Variant_End { Done, Stopped, Failed };

class Variant_Run {
public:
    /// `project` is the run's copy, which the variant's start derives into;
    /// `edited` the project the windows show, which takes what it derived.
    Variant_Run(Analysis& analysis, Project_State& project, Project_State& edited, int variant)
        : analysis_(analysis), project_(project), edited_(edited), variant_(variant), mech_(project.Mech_Included) {}

    /// Computes the variant from time 0; its files are open. Returns after the
    /// end-of-variant work, which a file failure skips by throwing File_Error:
    /// a set that could not be written whole leaves the set before it as it was.
    /// A variant that is stopped or fails keeps the storages it made.
    Variant_End Run() {
        analysis_.Mech_Factors.Forget();  // every variant factorises its first step
        analysis_.Heat.Diffusion.New_Variant();
        analysis_.Moisture.Diffusion.New_Variant();
        analysis_.Moisture.Saturated.Diffusion.New_Variant();
        run.Mech_Iteration.Variant_Scale_Sum = {};
        analysis_.Iteration.Rates = 0;
        run.Mech_Iteration.Variant_Steps = 0;
        Initialise_Computation(project_, variant_);
        Copy_Derived_Records(project_, edited_);
        Set_Time_Steps(project_);
        Store_Initial_State();
        run.Stop_Run = false;
        Do_Events();
        Variant_End end = Variant_End::Done;
        try {
            for (int s = 1; s <= run.Num_Time_Steps; ++s) Compute_Step(s);
        } catch (const Variant_Stopped&) {
            end = Variant_End::Stopped;
        } catch (const Variant_Failed&) {
            end = Variant_End::Failed;
        } catch (const Quiet_Failure&) {
            end = Variant_End::Failed;  // a solver or the stress update has said why
        }
        End_Variant();
        return end;
    }

private:
    void Store_Initial_State() {
        results.Num_Storages = 0;
        Write_Step_Results(project_, variant_);
        results.Num_Storages = results.Actual_Storage = 1;
        results.Diag_Times.Reset(0);
        for (int k = 0; k < Num_Quantity_Slots; ++k) {
            results.Diag_Min[k].Reset(0);
            results.Diag_Max[k].Reset(0);
        }
        Make_Room_For_Diagnostics(1);
        results.Storage_Times.Reset(1);
        results.Storage_Times[1] = 0;
        results.Diag_Times[1] = 0;
        diagnostic_index_ = 1;
        storage_number_ = 1;
        Update_Extremes(project_, 1, results.Diag_Times[1], 1);
        Report_Storage(0);
    }

    // The extremes of every step grow with the steps made, not those to come:
    // a fine increment would otherwise claim its whole memory before step 1.
    static void Make_Room_For_Diagnostics(int index) {
        int count = results.Diag_Times.Count();
        if (index <= count) return;
        int n = std::max(index, std::min(run.Num_Time_Steps + 1, std::max(2 * count, 1024)));
        results.Diag_Times.Resize(n);
        for (int k = 0; k < Num_Quantity_Slots; ++k) {
            results.Diag_Min[k].Resize(n);
            results.Diag_Max[k].Resize(n);
        }
    }

    void Compute_Step(int s) {
        Announce(Run_Step{s, run.Num_Time_Steps, results.Num_Storages});
        Do_Events();
        if (run.Stop_Run) throw Variant_Stopped{};

        step_ = s;
        t_ = run.Step_Times[s];
        double start = s == 1 ? 0 : run.Step_Times[s - 1];
        run.Mid_Time = (start + t_) * 0.5;
        dt_ = t_ - start;

        // Without mechanics or moisture the commit's pass is the next to read the points' hydration.
        bool points_to_commit = !mech_ && !run.Moist_Included;
        Solve_Heat(project_, analysis_.Heat, step_, dt_, t_, points_to_commit);
        if (run.Moist_Included) Solve_Moisture(project_, analysis_.Moisture, step_, dt_, t_);
        // The points take the accepted increments in the commit's pass.
        Pending_Acceptance acceptance{&analysis_.Mech, dt_};
        bool accepting = false;
        if (mech_) {
            // A step that takes the step's laws has its first pass over the elements do it.
            if (!iteration_shortcuts.Affine_Law) Interpolate_To_Gauss_Points(project_);
            accepting = Solve_Mechanical_Step(analysis_, step_, dt_, t_, false, &acceptance.Dt);
        }

        // Without mechanics the points take the step's temperatures in the commit's pass.
        Committed_Points points = Commit_Time_Step(project_, t_, !mech_, points_to_commit ? &analysis_.Heat : nullptr,
                                                   accepting ? &acceptance : nullptr);
        // What a storage would hold as inf or NaN ends the variant, as a non-finite temperature does.
        if (std::string quantity = Unstorable_Quantity(project_, points.Unstorable_Bits); !quantity.empty())
            Fail_Step(quantity, step_, "are no finite numbers");
        diagnostic_index_ += 1;
        Make_Room_For_Diagnostics(diagnostic_index_);
        results.Diag_Times[diagnostic_index_] = t_;
        bool stored = run.Storage_Step[s];
        if (stored) storage_number_ += 1;
        Update_Extremes(project_, diagnostic_index_, results.Diag_Times[diagnostic_index_], storage_number_,
                        points.Ranges);
        Announce(Run_Diagnostics{diagnostic_index_});

        if (stored) {
            Write_Step_Results(project_, variant_);
            results.Num_Storages += 1;
            results.Storage_Times.Resize(results.Num_Storages);
            results.Storage_Times[results.Num_Storages] = t_;
            results.Actual_Storage = results.Num_Storages;
            Report_Storage(s);
            Do_Events();
        }
    }

    void Report_Storage(int s) {
        std::string line = project_.Num_Variants > 1 ? "Variant " + std::to_string(variant_) + ", storage "
                                                    : "Storage ";
        line += std::to_string(results.Num_Storages) + " at " + Number_Text(s == 0 ? 0 : t_) + " h (step " +
                std::to_string(s) + " of " + std::to_string(run.Num_Time_Steps) + ")";
        The_Host().Progress(line);
    }

    void End_Variant() {
        Clamp_Extreme_Steps();
        Write_Circuit_Results(project_, variant_);
        // Its results are written as this version writes them.
        project_.Project_Version = edited_.Project_Version = 108;
        // A set whose records did not all reach the disk gets no header, so it
        // reads as unavailable rather than as a shorter result.
        Complete_Channels(variant_);
        Write_Results_Header(variant_);
        if (!Close_Result_Files(variant_) || !Replace_Result_Set(variant_)) throw Quiet_Failure();
    }

    Analysis& analysis_;
    Project_State& project_;
    Project_State& edited_;
    int variant_;
    bool mech_;
    int step_ = 0;
    double t_ = 0, dt_ = 0;
    int diagnostic_index_ = 1;
    int storage_number_ = 1;
};

/// The out-of-balance forces of an iterate against the forces the structure
/// carries. A step's own loads and reactions vanish where a load is taken off,
/// a displacement goes back, a warmed structure is held or a joint opens
/// fully, while what is left out of balance is round-off of the forces the
/// structure carried before: so the reference is the largest of the step's
/// loads, reactions and nodal forces (of one element, joint or bar at one
/// equation), and never less than their mean over the variant's accepted steps.
/// The out-of-plane equations of generalised plane strain each carry the whole
/// section, forces of another scale: they are measured against their own.
struct Balance_Part {
    double Largest = 0;     // largest |out-of-balance force| [N]
    int Equation = 0;       // where it is
    double Step_Scale = 0;  // the step's largest load, reaction or nodal force [N]
    double Reference = 0;   // what the out-of-balance is measured against [N]
    double Round_Off = 0;   // forces no larger are rounding [N]

    /// A step whose forces are all rounding is in balance.
    bool Within(double limit) const { return Reference <= Round_Off || Largest <= limit * Reference; }
    double Ratio() const {
        if (!std::isfinite(Largest)) return Largest;
        return Reference > Round_Off ? Largest / Reference : 0;
    }
};

struct Balance {
    std::array<Balance_Part, 2> Parts;  // the nodes', the section's
    // Of the part farther from balance:
    double Largest = 0;
    int Equation = 0;
    double Reference = 0;
    double Round_Off = 0;

    bool Within(double limit) const { return Parts[0].Within(limit) && Parts[1].Within(limit); }
    double Ratio() const { return std::max(Parts[0].Ratio(), Parts[1].Ratio()); }
};

// A force that moves the stiffest equation by this much is rounding [mm].
constexpr double Round_Off_Displacement = 1e-9;

// The matrix of the step is made afresh from the present state when the
// balance ratio has grown past this many times the least since the last
// factorisation (the iterate has run off, as where a crack snaps back), or
// when an iteration has not brought it below this part of what it was before
// (it falls too slowly for the factors it has).
constexpr double Growth = 2;
constexpr double Falling_Part = 0.7;

// The line search: a point along the update is good enough where the slope of
// the energy along it is within this part of the slope at its start; it takes
// at most this many further stress updates, and goes at most this far along.
constexpr double Slope_Part = 0.8;
constexpr int Most_Searches = 4;
constexpr double Most_Step = 8;

// Where the cracks that open in a step from no history open nearly alike, at
// least Even_Onset of the widest on the mean, as along a tie evenly
// stressed, the state with all of them open is the unstable one of a uniform
// onset: the stable one opens the widest and lets the others unload. For the
// step's first iterations only those within Onset_Part of the widest open.
constexpr double Even_Onset = 0.6;
constexpr double Onset_Part = 0.9;
constexpr int Onset_Iterations = 3;

// A crack that opens from no history in the step, and after a solve opens
// less than this part of what it did at the iterate before, has begun to hand
// its load to a neighbour: it is held shut, in the law and the matrix, so that
// the next solve takes its strain back at once, where on its falling branch it
// would keep the strain it made itself. Held where its law would open it, it
// goes back, and stays open for the rest of the step.
constexpr double Fall_Part = 0.5;

// After a solve that leaves cracks opening, the zone of the elements whose
// cracks open or that hold an equation out of balance, and of this many rings
// of elements around them, is solved again on its own, the rest held, up to
// this many times, until it is in balance: the many changes of branch along
// the crack front are settled there at the cost of the zone's equations, and
// the global solves are left with the elastic spreading of what it sheds.
constexpr int Zone_Rings = 4;
constexpr int Zone_Passes = 10;
// A pass whose correction would raise the zone's out-of-balance takes half of
// it instead, down to this many halvings: on its falling branches a crack's
// matrix overshoots.
constexpr int Zone_Halvings = 6;

// A step that its iteration does not bring into balance within the
// iteration limit is taken again from its start in halves, each of which is
// committed before the next, and a half that does not settle is halved
// again, down to this many halvings; the finest parts ask at the limit.
constexpr int Most_Step_Halvings = 4;
struct Part_Unsettled {};

bool Even_Onset_Of(const Crack_Onset& onset) {
    return onset.Count > 1 && onset.Widest > 0 && onset.Sum >= Even_Onset * onset.Widest * onset.Count;
}

/// The question at the iteration limit, with how far the step is from balance.
bool Ask_To_Go_On(int iterations, double t, double e, double d, const Balance& balance, double limit) {
    run.Iteration_Answer = 1000;
    Iteration_Query query;
    query.Iterations = iterations;
    query.Time = t;
    query.Norms = {e, d, d > 0 ? e / d : 0, balance.Ratio()};
    query.Out_Of_Balance = balance.Largest;
    query.Allowed = balance.Reference > balance.Round_Off ? limit * balance.Reference : 0;
    if (balance.Equation > 0) query.Where = Equation_Place(balance.Equation);
    bool go_on = The_Host().Continue_Iterating(query);
    run.Iteration_Answer = go_on ? 1 : 0;
    return go_on;
}

// A step that has not brought its least out-of-balance below this part of
// what it was that many questions before comes no closer. Where cracks have
// opened at many points together and only some of them go on, the iterates
// wander for some blocks before they settle.
constexpr double Closer_Part = 0.9;
constexpr int Patience = 8;

/// Whether the update e and the step's increment d [mm] meet the three displacement limits.
bool Settled(double e, double d) {
    const List<double>& limit = settings.Convergence_Limits;
    return e <= limit[1] || d <= limit[2] || (d > 0 && e / d <= limit[3]);
}

/// The fourth limit; a list that predates it has the default.
double Balance_Limit() {
    const List<double>& limit = settings.Convergence_Limits;
    return limit.Count() >= 4 ? limit[4] : 0.001;
}


/// stiffest: the largest diagonals of the step's matrix without its supports
/// [N/mm], of the nodes' equations and of the out-of-plane ones.
Balance Balance_Of_Iterate(const Mech_Work& mech, const Mech_Iteration_Work& work, const std::array<double, 2>& stiffest) {
    Balance b;
    std::span<const double> r = run.Mech_Rhs.All();
    std::span<const double> external = run.External_Forces.All();
    std::span<const double> internal = run.Internal_Forces.All();
    int first_out_of_plane = First_Out_Of_Plane_Equation(mech);
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) {
        Balance_Part& part = b.Parts[i >= first_out_of_plane ? 1 : 0];
        if (!std::isfinite(r[i])) {
            part.Largest = std::numeric_limits<double>::infinity();
            part.Equation = i;
            break;
        }
        if (std::abs(r[i]) > part.Largest) {
            part.Largest = std::abs(r[i]);
            part.Equation = i;
        }
        double reaction = internal[i] - work.Element_Forces[i];
        part.Step_Scale = std::max({part.Step_Scale, std::abs(external[i]), std::abs(reaction)});
    }
    const Mech_Iteration_Record& record = run.Mech_Iteration;
    std::array<double, 2> element = {Largest_Nodal_Force(mech), Largest_Out_Of_Plane_Force(mech)};
    for (std::size_t k = 0; k < 2; ++k) {
        Balance_Part& part = b.Parts[k];
        part.Round_Off = Round_Off_Displacement * stiffest[k];
        part.Step_Scale = std::max(part.Step_Scale, element[k]);
        double mean = record.Variant_Steps > 0 ? record.Variant_Scale_Sum[k] / record.Variant_Steps : 0;
        part.Reference = std::max(part.Step_Scale, mean);
    }
    const Balance_Part& worse = b.Parts[1].Ratio() > b.Parts[0].Ratio() ? b.Parts[1] : b.Parts[0];
    b.Largest = worse.Largest;
    b.Equation = worse.Equation;
    b.Reference = worse.Reference;
    b.Round_Off = worse.Round_Off;
    return b;
}

/// The largest diagonals of the assembled matrix: of the nodes' equations and of the out-of-plane ones.
std::array<double, 2> Stiffest_Equations(const Mech_Work& mech) {
    std::span<const double> a = run.System_Matrix.All();
    std::array<double, 2> largest{};
    int first_out_of_plane = First_Out_Of_Plane_Equation(mech);
    for (int q = 1; q <= run.Num_Mech_Equations; ++q) {
        double& into = largest[q >= first_out_of_plane ? 1 : 0];
        into = std::max(into, std::abs(a[static_cast<std::size_t>(run.Mech_Diagonals[q])]));
    }
    return largest;
}

/// The zone of the opening cracks (Find_Crack_Zone, out of balance beyond
/// `enough` [N]) solved on its own, each pass with the matrix of its present
/// state and the set of held cracks updated after it, until its largest
/// out-of-balance is within `enough` or no longer falls; a pass that would
/// raise it takes a part of its correction, and is undone where no part lowers
/// it. Whether it moved.
bool Relax_Crack_Zone(Analysis& analysis, double dt, double enough) {
    const Project_State& project = analysis.Project;
    Mech_Work& mech = analysis.Mech;
    Mech_Iteration_Work& work = analysis.Iteration;
    Element_Zone& zone = work.Zone;
    if (!Find_Crack_Zone(project, mech, enough, Zone_Rings, zone)) return false;
    const int size = static_cast<int>(zone.Equations.size());
    // A zone of the same elements and free equations has the pattern last analysed.
    if (zone.Elements != work.Zone_Analysed.Elements || zone.Equations != work.Zone_Analysed.Equations) {
        work.Zone_Factors.Analyse(zone.Pattern.View());
        work.Zone_Analysed.Elements = zone.Elements;
        work.Zone_Analysed.Equations = zone.Equations;
    }
    // The opening cracks with their least positive stiffness: with their own
    // falling slopes the zone's matrix is hardly ever positive definite.
    const Crack_Stiffness kept = mech.Crack_Matrix;
    mech.Crack_Matrix = Crack_Stiffness::Positive;
    auto factorize = [&] {
        Assemble_Zone(project, mech, zone);
        return work.Zone_Factors.Factorize(zone.Matrix, Mechanism_Pivot_Fraction);
    };
    auto largest = [&] {
        double most = 0;
        for (int q : zone.Equations) most = std::max(most, std::abs(run.Mech_Rhs[q]));
        return most;
    };
    auto place = [&](std::span<const double> at) {
        for (int a = 1; a <= size; ++a) {
            int q = zone.Equations[static_cast<std::size_t>(a - 1)];
            run.Displacements[q] = at[static_cast<std::size_t>(a)];
            run.Displacement_Increments[q] = run.Displacements[q] - run.Displacements_Old[q];
        }
    };
    work.Zone_Update.resize(static_cast<std::size_t>(size) + 1);
    work.Zone_Start.resize(static_cast<std::size_t>(size) + 1);
    work.Zone_Trial.resize(static_cast<std::size_t>(size) + 1);
    bool moved = false;
    double most = largest();
    for (int pass = 0; pass < Zone_Passes && most > enough && factorize(); ++pass) {
        for (int a = 1; a <= size; ++a) {
            int q = zone.Equations[static_cast<std::size_t>(a - 1)];
            work.Zone_Start[static_cast<std::size_t>(a)] = run.Displacements[q];
            work.Zone_Update[static_cast<std::size_t>(a)] = run.Mech_Rhs[q];
        }
        work.Zone_Factors.Solve(work.Zone_Update);
        run.Mech_Iteration.Step_Zone_Passes += 1;
        // The whole correction, or a part of it (Zone_Halvings).
        double now = most;
        double part = 1;
        for (int halving = 0; halving <= Zone_Halvings && !(now < most); ++halving, part /= 2) {
            for (int a = 1; a <= size; ++a)
                work.Zone_Trial[static_cast<std::size_t>(a)] =
                    work.Zone_Start[static_cast<std::size_t>(a)] + part * work.Zone_Update[static_cast<std::size_t>(a)];
            place(work.Zone_Trial);
            now = Update_Zone(project, mech, dt, zone);
        }
        if (!(now < most)) {
            place(work.Zone_Start);
            Update_Zone(project, mech, dt, zone);
            break;
        }
        moved = true;
        most = now;
        // Only the zone's cracks have moved since the last update of all.
        if (Update_Open_Set(project, mech, Open_Set_Choice::Rule, Fall_Part, zone.Elements).Changed())
            most = Update_Zone(project, mech, dt, zone);
    }
    mech.Crack_Matrix = kept;
    return moved;
}

/// Solve_Mechanical_Step over the part of a step of length dt ending at t;
/// unless it may ask, a part that reaches the iteration limit is given up
/// (Part_Unsettled).
bool Iterate_Mechanical_Part(Analysis& analysis, int step, double dt, double t, bool accept, bool may_ask) {
    const Project_State& project = analysis.Project;
    Mech_Iteration_Record& record = run.Mech_Iteration;
    Mech_Work& mech = analysis.Mech;
    Mech_Iteration_Work& work = analysis.Iteration;
    Factor_Cache& factors = analysis.Mech_Factors;
    // What a factorisation was made of, for the steps after it.
    auto note = [&](long made) {
        if (factors.Made() == made) return;
        record.Step_Factorisations += static_cast<int>(factors.Made() - made);
        double part = factors.Reuse_Part(run.Mech_Pattern());
        if (factors.Holds_Factors() && part > 0 && iteration_shortcuts.Diagonal_Steps)
            Keep_Factorised_Tangents(project, mech, factors.Made(), part);
        else
            mech.Factorised.Factorisation = -1;
    };
    auto factorize = [&] {
        long made = factors.Made();
        Factorize_Mechanical_System(factors, t);
        note(made);
    };
    // The matrix of the present state takes each opening crack with its own
    // slope, a falling one too, for the Newton step that slope gives; where
    // the falling slopes leave it not positive definite, or once the iterate
    // has run off in the step, with their least positive stiffness.
    bool slopes = true;
    auto factorize_present = [&](bool rebuild) {
        if (!mech.Matrix_Whole) {
            if (factors.Holds_Factors() && Kept_Factors_Serve(project, mech, factors.Made())) {
                record.Diagonal_Steps += 1;
                factors.Reuse();
                return;
            }
            rebuild = true;
        }
        if (slopes) {
            mech.Crack_Matrix = Crack_Stiffness::Slope;
            if (rebuild) Rebuild_Stiffness(project, mech, dt, t);
            long made = factors.Made();
            int verdict = factors.Try_Factorize(run.System_Matrix.All(), run.Mech_Pattern(), Mechanism_Pivot_Fraction,
                                                Pivots::Positive);
            note(made);
            if (verdict < 0) throw Variant_Failed{};
            if (verdict == 0) return;
            rebuild = true;
        }
        mech.Crack_Matrix = Crack_Stiffness::Positive;
        if (rebuild) Rebuild_Stiffness(project, mech, dt, t);
        factorize();
    };
    // The matrix of the present state, made afresh: its factors too.
    auto refactorize = [&] {
        factors.Forget();
        factorize_present(true);
        work.Mixing.Restart();
    };
    const int n = run.Num_Mech_Equations;
    work.Update.resize(n + 1);
    work.Element_Forces.resize(n + 1);
    work.Residual.resize(n + 1);
    work.Start.resize(n + 1);
    std::optional<Stress_Iteration> iteration;
    if (iteration_shortcuts.Affine_Law) iteration.emplace(project, mech);
    // The stresses and out-of-balance forces of the present displacements.
    auto evaluate = [&] {
        if (iteration) iteration->Update_Stresses(dt);
        else Update_Stresses(project, mech, dt);  // the full law, as at the step's start
        std::copy_n(run.Internal_Forces.All().begin() + 1, n, work.Element_Forces.begin() + 1);
        Compute_Support_Reactions(project, mech, t);
        Out_Of_Balance_Forces(mech);
    };

    // The displacements carried on at the rates of the steps before: the
    // first pass makes their forces too, for the first iterate below.
    bool rates = work.Rates > 0 && work.Rate_Step == step - 1;
    auto carried_increment = [&](int i) {
        double rate = work.Rates > 1 ? 2 * work.Last_Rate[i] - work.Rate_Before[i] : work.Last_Rate[i];
        return rate * dt;
    };
    std::span<const double> carried_increments;
    if (rates && iteration && iteration_shortcuts.Carried_In_First_Pass) {
        work.Carried.resize(n + 1);
        for (int i = 1; i <= n; ++i) work.Carried[i] = carried_increment(i);
        carried_increments = work.Carried;
    }
    mech.Crack_Matrix = Crack_Stiffness::Slope;
    if (iteration) iteration->Assemble_Stiffness(dt, carried_increments);
    else Assemble_Stiffness(project, mech, dt);
    std::copy_n(run.Internal_Forces.All().begin() + 1, n, work.Element_Forces.begin() + 1);
    // A matrix that follows the iterate is made again within the step.
    if (mech.Matrix_Of_Tangents == 0 && iteration && iteration_shortcuts.Element_Matrices)
        Keep_Element_Matrices(project, mech);
    std::array<double, 2> stiffest = Stiffest_Equations(mech);
    Assemble_Load_Vector(project, mech, t);
    Add_Support_Stiffness(project, mech, t);
    if (!iteration_shortcuts.Reuse_Factors) factors.Forget();
    Out_Of_Balance_Forces(mech);
    // The first iterate carries the displacements on at the rates of the
    // steps before, where no increment is out of balance and the carried one
    // is nearer balance; the matrix is then made there.
    bool carried = false;
    Balance from_zero = Balance_Of_Iterate(mech, work, stiffest);
    if (rates && !from_zero.Within(Balance_Limit())) {
        // An equation that no element holds has no part in the elements' forces.
        bool made_there = true;
        for (int i = 1; i <= n; ++i) {
            run.Displacement_Increments[i] = mech.Stiffened[i] ? carried_increment(i) : 0;
            run.Displacements[i] = run.Displacements_Old[i] + run.Displacement_Increments[i];
            if (!mech.Stiffened[i] && carried_increment(i) != 0) made_there = false;
        }
        if (made_there && iteration && iteration->Take_Carried_Forces(dt)) {
            std::copy_n(run.Internal_Forces.All().begin() + 1, n, work.Element_Forces.begin() + 1);
            Compute_Support_Reactions(project, mech, t);
            Out_Of_Balance_Forces(mech);
        } else {
            evaluate();
        }
        carried = Balance_Of_Iterate(mech, work, stiffest).Ratio() < from_zero.Ratio();
        if (!carried) {
            for (int i = 1; i <= n; ++i) {
                run.Displacements[i] = run.Displacements_Old[i];
                run.Displacement_Increments[i] = 0;
            }
            evaluate();
        }
    }
    // At a uniform onset the narrower cracks stay shut, in the law and the matrix.
    bool holding = iteration && Even_Onset_Of(mech.Onset);
    if (holding) {
        Update_Open_Set(project, mech, Open_Set_Choice::Widest_Only, Onset_Part);
        evaluate();
    }
    factorize_present(carried || holding);

    work.Mixing.Start(n);
    int iteration_block = 0;
    int block_iteration = 0;
    double last_e = 0, last_d = 0;
    Balance balance;
    double last_ratio = std::numeric_limits<double>::infinity();
    double least_since_factors = std::numeric_limits<double>::infinity();
    double least_in_step = least_since_factors;  // the least balance ratio of the step so far
    std::vector<double> least_at_questions;  // least_in_step at each question
    Balance nearest;  // the iterate of the step nearest to balance
    // The zone of the opening cracks settled on its own, and the balance of all after it.
    auto relax_zone = [&] {
        if (!iteration || mech.Onset.Count == 0 || balance.Within(Balance_Limit()) ||
            !Relax_Crack_Zone(analysis, dt, balance.Reference * Balance_Limit()))
            return false;
        evaluate();
        balance = Balance_Of_Iterate(mech, work, stiffest);
        if (balance.Ratio() < least_in_step) {
            least_in_step = balance.Ratio();
            nearest = balance;
        }
        return true;
    };
    for (;;) {
        Do_Events();
        block_iteration += 1;
        Announce(Run_Iteration{static_cast<long long>(iteration_block) * settings.Iteration_Limit + block_iteration});
        if (block_iteration >= settings.Iteration_Limit) {
            // Where cracks open, a part of the step's change opens fewer of them at once.
            if (!may_ask && mech.Onset.Count > 0) throw Part_Unsettled{};
            double limit = Balance_Limit();
            // Out of balance, and no nearer than some questions before: going
            // on would only ask again.
            int questions = static_cast<int>(least_at_questions.size());
            if (questions >= Patience && !balance.Within(limit) &&
                !(least_in_step < Closer_Part * least_at_questions[static_cast<std::size_t>(questions - Patience)])) {
                Msg_Box("The mechanical iterations of step " + std::to_string(step) + ", ending at " +
                            Number_Text(t) + " h, come no closer to balance: the largest out-of-balance force does not fall below " +
                            Significant_Text(nearest.Largest) + " N, " + Significant_Text(nearest.Ratio() / limit) +
                            " times the limit, at " + Equation_Place(nearest.Equation) +
                            ". The computations of this variant have been stopped.",
                        Msg_Buttons::OK, Msg_Icon::Critical);
                throw Variant_Failed{};
            }
            if (!Ask_To_Go_On(block_iteration, t, last_e, last_d, balance, limit)) {
                run.Stop_Run = true;
                throw Variant_Stopped{};
            }
            least_at_questions.push_back(least_in_step);
            iteration_block += 1;
            block_iteration = 3;
            // What can still bring it closer: fresh factors of the present
            // state, and a mixing that starts from them.
            if (!balance.Within(limit)) {
                refactorize();
                least_since_factors = balance.Ratio();
            }
        }
        std::copy_n(run.Mech_Rhs.All().begin() + 1, n, work.Residual.begin() + 1);
        factors.Solve(run.Mech_Rhs.All());
        record.Step_Solves += 1;
        std::span<const double> du = run.Mech_Rhs.All();
        for (int i = 1; i <= n; ++i) {
            if (!std::isfinite(du[i])) Fail_Step("displacements", step, "are no finite numbers");
            if (std::abs(du[i]) > Displacement_Limit) {
                Msg_Box("Displacements > 10000 mm. Computations have been stopped.", Msg_Buttons::OK,
                        Msg_Icon::Critical);
                run.Stop_Run = true;
                throw Variant_Stopped{};
            }
        }
        // The solve's correction, or a mixing of it with those before.
        work.Mixing.Update(run.Displacements.All(), du, work.Update, Displacement_Limit);
        std::copy_n(run.Displacements.All().begin() + 1, n, work.Start.begin() + 1);
        double e = 0, d = 0;
        // The iterate a part eta along the update, and the out-of-balance
        // there along the update: the slope of the energy, 0 at its least.
        auto move = [&](double eta) {
            e = d = 0;
            for (int i = 1; i <= n; ++i) {
                run.Displacements[i] = work.Start[i] + eta * work.Update[i];
                run.Displacement_Increments[i] = run.Displacements[i] - run.Displacements_Old[i];
                e = std::max(e, std::abs(eta * work.Update[i]));
                d = std::max(d, std::abs(run.Displacement_Increments[i]));
            }
            evaluate();
            double slope = 0;
            for (int i = 1; i <= n; ++i) slope += work.Update[i] * run.Mech_Rhs[i];
            return slope;
        };
        double slope_0 = 0;
        for (int i = 1; i <= n; ++i) slope_0 += work.Update[i] * work.Residual[i];
        double slope = move(1);
        double a = 0, slope_a = slope_0, b = 1, slope_b = slope;
        int searches = 0;
        if (slope_0 > 0 && slope > Slope_Part * slope_0) {
            // The energy falls along the update nearly as steeply as where it
            // started: further along, until the slope turns or grows no less.
            a = 1;
            slope_a = slope;
            while (searches < Most_Searches && slope_a > Slope_Part * slope_0 && a < Most_Step) {
                double eta = slope_a < slope_0 ? a * slope_0 / (slope_0 - slope_a) : 4 * a;
                eta = std::clamp(eta, 1.5 * a, std::min(4 * a, Most_Step));
                double s_eta = move(eta);
                ++searches;
                if (s_eta < 0) {
                    b = eta;
                    slope_b = s_eta;
                    break;
                }
                a = eta;
                slope_a = s_eta;
            }
            if (slope_b >= 0) {
                b = a;
                slope_b = slope_a;
            }
            slope = slope_b;
        }
        if (slope_0 > 0 && slope < -Slope_Part * slope_0) {
            // Past the least energy along the update: back to where the slope
            // is nearly nil, by false position between the ends that bracket it.
            for (int k = searches; k < Most_Searches; ++k) {
                double eta = std::clamp(a + (b - a) * slope_a / (slope_a - slope_b), a + 0.05 * (b - a), b - 0.05 * (b - a));
                double s_eta = move(eta);
                if (std::abs(s_eta) <= Slope_Part * slope_0) break;
                if (s_eta < 0) {
                    b = eta;
                    slope_b = s_eta;
                } else {
                    a = eta;
                    slope_a = s_eta;
                }
            }
        }
        balance = Balance_Of_Iterate(mech, work, stiffest);
        if (!holding && relax_zone()) {
            last_e = e;
            last_d = d;
            if (block_iteration > 1 && Settled(e, d) && balance.Within(Balance_Limit())) {
                // In balance, as below: only the holds that are no state of their law go, and then the step goes on.
                if (!Update_Open_Set(project, mech, Open_Set_Choice::Let_Go_Only).Changed()) break;
                evaluate();
                balance = Balance_Of_Iterate(mech, work, stiffest);
            }
            // The zone's cracks have moved on: the matrix of where they now
            // stand. After the step's first solve the step's own factors
            // serve, on which most steps then converge; and after a zone that
            // ends in balance the factors kept serve the little that is left,
            // which fresh ones of a softening state would only magnify.
            if (block_iteration > 1 && !balance.Within(Balance_Limit())) refactorize();
            else work.Mixing.Restart();  // its updates led elsewhere
            least_since_factors = last_ratio = balance.Ratio();
            continue;
        }
        if (holding) {
            // The widest open on; after the first iterations, or once in
            // balance, every crack takes its own law again.
            holding = block_iteration < Onset_Iterations && !balance.Within(Balance_Limit());
            Update_Open_Set(project, mech, holding ? Open_Set_Choice::Widest_Only : Open_Set_Choice::Release_All,
                            Onset_Part);
            evaluate();
            balance = Balance_Of_Iterate(mech, work, stiffest);
            refactorize();
            least_since_factors = last_ratio = balance.Ratio();
            continue;
        }
        // Run off: a Newton step on falling slopes has left the branches it
        // started on, and the rest of the step takes the positive matrix.
        double ratio_before = last_ratio;
        if (!(balance.Ratio() <= Growth * ratio_before)) slopes = false;
        last_ratio = balance.Ratio();
        if (balance.Ratio() < least_in_step) {
            least_in_step = balance.Ratio();
            nearest = balance;
        }
        last_e = e;
        last_d = d;
        bool settled = Settled(e, d);
        if (iteration && mech.Onset.Count > 0) {
            // Near balance only the holds that are no state of their law go.
            bool near = block_iteration > 1 && settled && balance.Within(Balance_Limit());
            Open_Set_Change change =
                Update_Open_Set(project, mech, near ? Open_Set_Choice::Let_Go_Only : Open_Set_Choice::Rule, Fall_Part);
            if (change.Changed()) {
                // The set's own matrix, with the falling slopes again: the held cracks stiffen it.
                evaluate();
                balance = Balance_Of_Iterate(mech, work, stiffest);
                slopes = true;
                refactorize();
                least_since_factors = last_ratio = balance.Ratio();
                continue;
            }
        }
        // A joint that changed its branch: the step has not converged, and the
        // next solve needs the matrix of the present state; unless the update
        // was rounding, which can flip a joint at the end of its branch back
        // and forth for ever.
        if (run.Stiffness_Changed && !(e <= Round_Off_Displacement)) {
            refactorize();
            least_since_factors = balance.Ratio();
            continue;
        }
        if (block_iteration == 1) {
            least_since_factors = balance.Ratio();
            continue;
        }
        if (!std::isfinite(d)) Fail_Step("displacements", step, "are no finite numbers");
        if (!std::isfinite(balance.Largest)) Fail_Step("out-of-balance forces", step, "are no finite numbers");
        if (settled && balance.Within(Balance_Limit())) break;
        bool grew = !(balance.Ratio() <= Growth * least_since_factors);
        bool stalled = !(balance.Ratio() <= Falling_Part * ratio_before);
        least_since_factors = std::min(least_since_factors, balance.Ratio());
        if (grew || stalled) {
            // The out-of-balance does not fall as it should: the matrix no
            // longer stands for the structure, whose cracks and bonds have
            // opened or slipped on. Their present branches take its place.
            refactorize();
            least_since_factors = balance.Ratio();
        }
    }
    if (iteration && accept) iteration->Accept_Stresses(dt);
    std::swap(work.Rate_Before, work.Last_Rate);
    work.Last_Rate.resize(n + 1);
    for (int i = 1; i <= n; ++i) work.Last_Rate[i] = dt > 0 ? run.Displacement_Increments[i] / dt : 0;
    work.Rates = std::min(work.Rates + 1, 2);
    work.Rate_Step = step;
    for (std::size_t k = 0; k < 2; ++k) record.Variant_Scale_Sum[k] += balance.Parts[k].Step_Scale;
    record.Variant_Steps += 1;
    record.Step_Out_Of_Balance = balance.Largest;
    record.Step_Reference_Force = balance.Reference;
    record.Largest_Ratio = std::max(record.Largest_Ratio, balance.Ratio());
    return iteration && !accept;
}

/// The change of a step from its start to its end: the nodes' temperatures
/// and moisture potentials, and the points' maturities.
struct Step_Change {
    std::vector<double> Temperatures_Start, Temperatures_End, Moisture_Start, Moisture_End;
    struct Maturities {
        double Start = 0, End = 0, C_Start = 0, C_End = 0;
    };
    std::vector<std::array<Maturities, 4>> Points;  // of each element, from 1
};

Step_Change Change_Of_Step(const Project_State& project) {
    Step_Change change;
    auto all = [](const List<double>& values) { return std::vector<double>(values.All().begin(), values.All().end()); };
    change.Temperatures_Start = all(run.Temperatures_Old);
    change.Temperatures_End = all(run.Temperatures);
    change.Moisture_Start = all(run.Moisture_Old);
    change.Moisture_End = all(run.Moisture);
    change.Points.resize(static_cast<std::size_t>(project.Num_Elements) + 1);
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) {
            const Thermal_Point_State& p = run.Thermal_States[e].Point[k];
            change.Points[static_cast<std::size_t>(e)][static_cast<std::size_t>(k - 1)] = {p.Maturity_Old, p.Maturity,
                                                                                           p.C_Maturity_Old, p.C_Maturity};
        }
    return change;
}

/// Puts the step's own fields back as it leaves, however it leaves; the points
/// keep the last part's start maturities for their acceptance, which the
/// commit then moves on.
class Step_Fields_Kept {
public:
    explicit Step_Fields_Kept(const Step_Change& change) : change_(change) {}
    Step_Fields_Kept(const Step_Fields_Kept&) = delete;
    Step_Fields_Kept& operator=(const Step_Fields_Kept&) = delete;
    ~Step_Fields_Kept() {
        auto put = [](const std::vector<double>& values, List<double>& into) {
            std::copy(values.begin(), values.end(), into.All().begin());
        };
        put(change_.Temperatures_Start, run.Temperatures_Old);
        put(change_.Temperatures_End, run.Temperatures);
        put(change_.Moisture_Start, run.Moisture_Old);
        put(change_.Moisture_End, run.Moisture);
        run.Mid_Time = mid_;
    }

private:
    const Step_Change& change_;
    double mid_ = run.Mid_Time;
};

/// The step's state a part `a` of the way through it, 0 to 1: its start and end themselves at 0 and 1.
double Part_Way(double start, double end, double a) {
    if (a >= 1) return end;
    return start + a * (end - start);
}

/// The part of the step from a to b as the step the mechanics computes: the
/// fields at its ends, from which the points take their strains, laws and strengths.
void Take_Part_Of_Step(const Project_State& project, const Step_Change& change, double a, double b) {
    std::span<double> t_old = run.Temperatures_Old.All(), t_new = run.Temperatures.All();
    std::span<double> h_old = run.Moisture_Old.All(), h_new = run.Moisture.All();
    for (std::size_t i = 1; i < change.Temperatures_Start.size(); ++i) {
        t_old[i] = Part_Way(change.Temperatures_Start[i], change.Temperatures_End[i], a);
        t_new[i] = Part_Way(change.Temperatures_Start[i], change.Temperatures_End[i], b);
    }
    for (std::size_t i = 1; i < change.Moisture_Start.size(); ++i) {
        h_old[i] = Part_Way(change.Moisture_Start[i], change.Moisture_End[i], a);
        h_new[i] = Part_Way(change.Moisture_Start[i], change.Moisture_End[i], b);
    }
    for (int e = 1; e <= project.Num_Elements; ++e)
        for (int k = 1; k <= 4; ++k) {
            Thermal_Point_State& p = run.Thermal_States[e].Point[k];
            const Step_Change::Maturities& m = change.Points[static_cast<std::size_t>(e)][static_cast<std::size_t>(k - 1)];
            p.Maturity_Old = Part_Way(m.Start, m.End, a);
            p.Maturity = Part_Way(m.Start, m.End, b);
            p.C_Maturity_Old = Part_Way(m.C_Start, m.C_End, a);
            p.C_Maturity = Part_Way(m.C_Start, m.C_End, b);
        }
}

}  // namespace

bool Solve_Mechanical_Step(Analysis& analysis, int step, double dt, double t, bool accept, double* accepted_dt) {
    const Project_State& project = analysis.Project;
    Mech_Iteration_Record& record = run.Mech_Iteration;
    Mech_Work& mech = analysis.Mech;
    Mech_Iteration_Work& work = analysis.Iteration;
    record.Step_Solves = 0;
    record.Step_Factorisations = 0;
    record.Step_Zone_Passes = 0;
    record.Step_Parts = 1;
    if (accepted_dt) *accepted_dt = dt;
    bool accepting = false;
    try {
        accepting = Iterate_Mechanical_Part(analysis, step, dt, t, accept, false);
    } catch (const Part_Unsettled&) {
        // The step again from its start, in halves, each halved again where
        // it does not settle, down to the finest parts, which ask.
        const Step_Change change = Change_Of_Step(project);
        Step_Fields_Kept kept(change);
        const double start = t - dt;
        std::vector<double> ends = {0.5, 1.0};
        double done = 0;
        mech.Start_Again = true;
        record.Step_Parts = 0;
        while (!ends.empty()) {
            double a = done, b = ends.front();
            double part_dt = (b - a) * dt;
            Take_Part_Of_Step(project, change, a, b);
            run.Mid_Time = start + (a + b) / 2 * dt;
            if (!iteration_shortcuts.Affine_Law) Interpolate_To_Gauss_Points(project);
            bool last = b >= 1;
            bool finest = b - a <= std::ldexp(1.0, -Most_Step_Halvings);
            try {
                accepting = Iterate_Mechanical_Part(analysis, step, part_dt, start + b * dt, last && accept, finest);
            } catch (const Part_Unsettled&) {
                ends.insert(ends.begin(), (a + b) / 2);
                mech.Start_Again = true;
                continue;
            }
            record.Step_Parts += 1;
            ends.erase(ends.begin());
            done = b;
            if (last) {
                if (accepted_dt) *accepted_dt = part_dt;
                break;
            }
            Pending_Acceptance acceptance{&mech, part_dt};
            Commit_Mechanical_Part(project, accepting ? &acceptance : nullptr);
            // The next part is carried on at this part's rates.
            work.Rates = 1;
            work.Rate_Step = step - 1;
        }
    }
    record.Steps += 1;
    record.Solves += record.Step_Solves;
    record.Factorisations += record.Step_Factorisations;
    record.Zone_Passes += record.Step_Zone_Passes;
    if (record.Step_Parts > 1) record.Steps_In_Parts += 1;
    return accepting;
}

namespace {

/// The equation structure and the arrays, made once for every variant.
/// A support within bar_end_tolerance [mm] of a bar end holds that end.
void Prepare_Run(Project_State& project, Mech_Work& mech, double bar_end_tolerance) {
    Restart_Random_Variation();
    run.Mech_Iteration = Mech_Iteration_Record{};
    run.Heat_Factorisations = Factor_Counts{};
    run.Num_Equations = project.Num_Nodes;
    Set_Matrix_Structure(project);
    if (project.Mech_Included) {
        Number_Mechanical_Dofs(project, mech);
        std::string warning = Uncomputed_Options_Warning(project);
        if (!warning.empty()) Msg_Box(warning, Msg_Buttons::OK, Msg_Icon::Exclamation);
    }
    Dimension_Run_Arrays(project);
    Link_Supports_To_Rebars(project, mech, bar_end_tolerance);
}

bool Result_Names_Ready(Project_State& project) {
    if (project.Num_Variants >= 1 && results.Result_File_Names.Count() == project.Num_Variants) return true;
    try {
        Set_Result_File_Names(project);
        return true;
    } catch (const Result_Name_Error&) {
        Msg_Box("Error in filename, try an other name");
        return false;
    }
}

/// Once a run has put a set in place, the sets it did not write are those of
/// an earlier run, of other steps or another model: shown beside this run's
/// they would pass for its own. A run that wrote none leaves them whole.
void Remove_Sets_Of_Earlier_Runs(const std::vector<bool>& written) {
    if (std::find(written.begin(), written.end(), true) == written.end()) return;
    for (std::size_t v = 1; v < written.size(); ++v)
        if (!written[v]) Remove_Result_Set(static_cast<int>(v));
}

/// The run's hold on the program: one run at a time, and the toolbar off meanwhile.
class Run_Scope {
public:
    Run_Scope() { Hold_Model(true); }
    ~Run_Scope() {
        Hold_Model(false);
        Announce(Run_Finished{});
    }
};

}  // namespace

bool Run_In_Progress() { return Model_Held(); }

Run_End Run_Computation(Project_State& project) {
    if (Model_Held()) return Run_End::Not_Started;
    if (!Check_Run_Can_Start(project) || !Result_Names_Ready(project)) return Run_End::Not_Started;
    Run_End end = Run_End::Completed;
    {
        Run_Scope scope;
        Announce(Run_Started{});
        // The run computes from its own copy: what a form does meanwhile
        // changes nothing that a variant uses.
        Project_State computed = project;
        auto analysis = std::make_unique<Analysis>(computed);
        std::vector<bool> written(static_cast<std::size_t>(std::max(0, computed.Num_Variants)) + 1, false);
        try {
            Prepare_Run(computed, analysis->Mech, view.Pick_Tolerance);  // the pick's reach, taken as mm
            int variants = computed.Num_Variants;
            for (int v = 1; v <= variants; ++v) {
                if (!Open_Result_Files(computed, v, Open_Mode::Run)) {
                    end = Run_End::Failed;
                    break;
                }
                // A failed variant does not end the run; a stop request does.
                Variant_End variant_end = Variant_Run(*analysis, computed, project, v).Run();
                written[static_cast<std::size_t>(v)] = true;
                if (variant_end == Variant_End::Failed) end = Run_End::Failed;
                if (run.Stop_Run) {
                    if (end == Run_End::Completed) end = Run_End::Stopped;
                    break;
                }
            }
        } catch (const File_Error& e) {
            Abandon_Result_Files();
            Msg_Box(std::string(e.what()) + ". The computations have been stopped.", Msg_Buttons::OK,
                    Msg_Icon::Critical);
            end = Run_End::Failed;
        } catch (const Quiet_Failure&) {
            Abandon_Result_Files();
            end = Run_End::Failed;
        } catch (const std::exception& e) {
            Abandon_Result_Files();
            Msg_Box(std::string("The computations have been stopped: ") + e.what(), Msg_Buttons::OK,
                    Msg_Icon::Critical);
            end = Run_End::Failed;
        }
        Remove_Sets_Of_Earlier_Runs(written);
    }
    Do_Events();
    return end;
}
