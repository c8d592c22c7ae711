#include "compute/run_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/host.h"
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
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "numerics/skyline_solver.h"
#include "numerics/system_solver.h"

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

/// Factorises the step's matrix unless the kept factors still fit it.
void Factorize_Mechanical_System(Factor_Cache& factors) {
    int column = factors.Try_Factorize(run.System_Matrix.All(), run.Mech_Pattern(), Mechanism_Pivot_Fraction);
    if (column < 0) throw Variant_Failed{};
    if (column == 0) return;
    int dof = 1;
    while (dof < run.Mech_Dof_Map.Count() && run.Mech_Dof_Map[dof] != column) ++dof;
    Msg_Box("The supports leave the structure free to move at node " + std::to_string((dof + 1) / 2) + " in " +
                (dof % 2 == 1 ? "x" : "y") + " direction. Computations have been stopped.",
            Msg_Buttons::OK, Msg_Icon::Critical);
    run.Stop_Run = true;
    throw Variant_Stopped{};
}

std::string Number_Text(double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

enum class Variant_End { Done, Stopped, Failed };

class Variant_Run {
public:
    Variant_Run(Analysis& analysis, int variant, bool mech) : analysis_(analysis), variant_(variant), mech_(mech) {}

    /// Computes the variant from time 0; its files are open. Returns after the
    /// end-of-variant work, which a file failure skips by throwing File_Error.
    /// A variant that is stopped or fails leaves the set before it as it was.
    Variant_End Run() {
        analysis_.Mech_Factors.Forget();  // every variant factorises its first step
        analysis_.Heat.Diffusion.New_Variant();
        analysis_.Moisture.Diffusion.New_Variant();
        analysis_.Moisture.Saturated.Diffusion.New_Variant();
        run.Mech_Iteration.Variant_Scale_Sum = 0;
        run.Mech_Iteration.Variant_Steps = 0;
        Initialise_Computation(variant_);
        Set_Time_Steps();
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
        End_Variant(end);
        return end;
    }

private:
    void Store_Initial_State() {
        results.Num_Storages = 0;
        Write_Step_Results(variant_);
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
        Update_Extremes(1, results.Diag_Times[1], 1);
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
        // The run keeps the analysis it started with, whatever a form did meanwhile.
        project.Mech_Included = mech_;

        step_ = s;
        t_ = run.Step_Times[s];
        double start = s == 1 ? 0 : run.Step_Times[s - 1];
        run.Mid_Time = (start + t_) * 0.5;
        dt_ = t_ - start;

        Solve_Heat(analysis_.Heat, step_, dt_, t_);
        if (run.Moist_Included) Solve_Moisture(analysis_.Moisture, step_, dt_, t_);
        if (mech_) {
            Interpolate_To_Gauss_Points();
            Solve_Mechanical_Step(analysis_, step_, dt_, t_);
        }

        // Without mechanics the points take the step's temperatures in the commit's pass.
        Committed_Points points = Commit_Time_Step(t_, !mech_);
        // What a storage would hold as inf or NaN ends the variant, as a non-finite temperature does.
        if (std::string quantity = Unstorable_Quantity(points.Unstorable_Bits); !quantity.empty())
            Fail_Step(quantity, step_, "are no finite numbers");
        diagnostic_index_ += 1;
        Make_Room_For_Diagnostics(diagnostic_index_);
        results.Diag_Times[diagnostic_index_] = t_;
        bool stored = run.Storage_Step[s];
        if (stored) storage_number_ += 1;
        Update_Extremes(diagnostic_index_, results.Diag_Times[diagnostic_index_], storage_number_, points.Ranges);
        Announce(Run_Diagnostics{diagnostic_index_});

        if (stored) {
            Write_Step_Results(variant_);
            results.Num_Storages += 1;
            results.Storage_Times.Resize(results.Num_Storages);
            results.Storage_Times[results.Num_Storages] = t_;
            results.Actual_Storage = results.Num_Storages;
            Report_Storage(s);
            Do_Events();
        }
    }

    void Report_Storage(int s) {
        std::string line = project.Num_Variants > 1 ? "Variant " + std::to_string(variant_) + ", storage "
                                                    : "Storage ";
        line += std::to_string(results.Num_Storages) + " at " + Number_Text(s == 0 ? 0 : t_) + " h (step " +
                std::to_string(s) + " of " + std::to_string(run.Num_Time_Steps) + ")";
        The_Host().Progress(line);
    }

    void End_Variant(Variant_End end) {
        // Only a variant computed to its end replaces the set before it.
        if (end != Variant_End::Done) {
            Discard_Result_Set(variant_);
            return;
        }
        Clamp_Extreme_Steps();
        Write_Circuit_Results(variant_);
        project.Project_Version = 108;
        // A set whose records did not all reach the disk gets no header, so it
        // reads as unavailable rather than as a shorter result.
        Complete_Channels(variant_);
        Write_Results_Header(variant_);
        if (!Close_Result_Files(variant_) || !Replace_Result_Set(variant_)) throw Quiet_Failure();
    }

    Analysis& analysis_;
    int variant_;
    bool mech_;
    int step_ = 0;
    double t_ = 0, dt_ = 0;
    int diagnostic_index_ = 1;
    int storage_number_ = 1;
};

bool Ask_To_Go_On(int iterations, double t, double e, double d, double balance) {
    run.Iteration_Answer = 1000;
    Iteration_Query query;
    query.Iterations = iterations;
    query.Time = t;
    query.Norms = {e, d, d > 0 ? e / d : 0, balance};
    bool go_on = The_Host().Continue_Iterating(query);
    run.Iteration_Answer = go_on ? 1 : 0;
    return go_on;
}

/// The out-of-balance forces of an iterate against the forces the structure
/// carries. A step's own loads and reactions vanish where a load is taken off,
/// a displacement goes back, a warmed structure is held or a joint opens
/// fully, while what is left out of balance is round-off of the forces the
/// structure carried before: so the reference is the largest of the step's
/// loads, reactions and nodal forces (of one element, joint or bar at one
/// equation), and never less than their mean over the variant's accepted steps.
struct Balance {
    double Largest = 0;     // largest |out-of-balance force| [N]
    int Equation = 0;       // where it is
    double Step_Scale = 0;  // the step's largest load, reaction or nodal force [N]
    double Reference = 0;   // what the out-of-balance is measured against [N]
    double Round_Off = 0;   // forces no larger are rounding [N]

    /// A step whose forces are all rounding is in balance.
    bool Within(double limit) const { return Reference <= Round_Off || Largest <= limit * Reference; }
    double Ratio() const { return Reference > 0 ? Largest / Reference : 0; }
};

// A force that moves the stiffest equation by this much is rounding [mm].
constexpr double Round_Off_Displacement = 1e-9;

/// The fourth limit; a list that predates it has the default.
double Balance_Limit() {
    const List<double>& limit = settings.Convergence_Limits;
    return limit.Count() >= 4 ? limit[4] : 0.001;
}

/// stiffest: the largest diagonal of the step's matrix without its supports [N/mm].
Balance Balance_Of_Iterate(const Mech_Work& mech, const Mech_Iteration_Work& work, double stiffest) {
    Balance b;
    b.Round_Off = Round_Off_Displacement * stiffest;
    std::span<const double> r = run.Mech_Rhs.All();
    std::span<const double> external = run.External_Forces.All();
    std::span<const double> internal = run.Internal_Forces.All();
    for (int i = 1; i <= run.Num_Mech_Equations; ++i) {
        if (!std::isfinite(r[i])) {
            b.Largest = std::numeric_limits<double>::infinity();
            b.Equation = i;
            return b;
        }
        if (std::abs(r[i]) > b.Largest) {
            b.Largest = std::abs(r[i]);
            b.Equation = i;
        }
        double reaction = internal[i] - work.Element_Forces[i];
        b.Step_Scale = std::max({b.Step_Scale, std::abs(external[i]), std::abs(reaction)});
    }
    b.Step_Scale = std::max(b.Step_Scale, Largest_Nodal_Force(mech));
    const Mech_Iteration_Record& record = run.Mech_Iteration;
    double mean = record.Variant_Steps > 0 ? record.Variant_Scale_Sum / record.Variant_Steps : 0;
    b.Reference = std::max(b.Step_Scale, mean);
    return b;
}

/// The largest diagonal of the assembled matrix.
double Stiffest_Equation() {
    std::span<const double> a = run.System_Matrix.All();
    double largest = 0;
    for (int q = 1; q <= run.Num_Mech_Equations; ++q)
        largest = std::max(largest, std::abs(a[static_cast<std::size_t>(run.Mech_Diagonals[q])]));
    return largest;
}

}  // namespace

void Solve_Mechanical_Step(Analysis& analysis, int step, double dt, double t) {
    Mech_Iteration_Record& record = run.Mech_Iteration;
    Mech_Work& mech = analysis.Mech;
    Mech_Iteration_Work& work = analysis.Iteration;
    Factor_Cache& factors = analysis.Mech_Factors;
    record.Step_Solves = 0;
    record.Step_Factorisations = 0;
    auto factorize = [&] {
        long made = factors.Made();
        Factorize_Mechanical_System(factors);
        record.Step_Factorisations += static_cast<int>(factors.Made() - made);
    };
    Assemble_Stiffness(mech, dt);
    double stiffest = Stiffest_Equation();
    Assemble_Load_Vector(mech, t);
    Add_Support_Stiffness(mech, t);
    factorize();

    const int n = run.Num_Mech_Equations;
    work.Update.resize(n + 1);
    work.Element_Forces.resize(n + 1);
    work.Mixing.Start(n);
    int iteration_block = 0;
    int block_iteration = 0;
    double last_e = 0, last_d = 0;
    Balance balance;
    Out_Of_Balance_Forces(mech);
    Stress_Iteration iteration(mech);
    for (;;) {
        Do_Events();
        block_iteration += 1;
        Announce(Run_Iteration{static_cast<long long>(iteration_block) * settings.Iteration_Limit + block_iteration});
        if (block_iteration >= settings.Iteration_Limit) {
            if (!Ask_To_Go_On(block_iteration, t, last_e, last_d, balance.Ratio())) {
                run.Stop_Run = true;
                throw Variant_Stopped{};
            }
            iteration_block += 1;
            block_iteration = 3;
        }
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
        double e = 0, d = 0;
        for (int i = 1; i <= n; ++i) {
            run.Displacements[i] += work.Update[i];
            run.Displacement_Increments[i] = run.Displacements[i] - run.Displacements_Old[i];
            e = std::max(e, std::abs(work.Update[i]));
            d = std::max(d, std::abs(run.Displacement_Increments[i]));
        }
        iteration.Update_Stresses(dt);
        std::copy_n(run.Internal_Forces.All().begin() + 1, n, work.Element_Forces.begin() + 1);
        Compute_Support_Reactions(mech, t);
        Out_Of_Balance_Forces(mech);
        balance = Balance_Of_Iterate(mech, work, stiffest);
        last_e = e;
        last_d = d;
        if (run.Stiffness_Changed) {
            // A joint changed its branch: the step has not converged, and the
            // next solve needs the matrix of the present state.
            Rebuild_Stiffness(mech, dt, t);
            factors.Forget();
            factorize();
            work.Mixing.Restart();
            continue;
        }
        if (block_iteration == 1) continue;
        if (!std::isfinite(d)) Fail_Step("displacements", step, "are no finite numbers");
        if (!std::isfinite(balance.Largest)) Fail_Step("out-of-balance forces", step, "are no finite numbers");
        const List<double>& limit = settings.Convergence_Limits;
        bool settled = e <= limit[1] || d <= limit[2] || (d > 0 && e / d <= limit[3]);
        if (settled && balance.Within(Balance_Limit())) break;
    }
    iteration.Accept_Stresses(dt);
    record.Variant_Scale_Sum += balance.Step_Scale;
    record.Variant_Steps += 1;
    record.Step_Out_Of_Balance = balance.Largest;
    record.Step_Reference_Force = balance.Reference;
    record.Steps += 1;
    record.Solves += record.Step_Solves;
    record.Factorisations += record.Step_Factorisations;
    record.Largest_Ratio = std::max(record.Largest_Ratio, balance.Ratio());
}

namespace {

/// The equation structure and the arrays, made once for every variant.
void Prepare_Run(Mech_Work& mech) {
    Restart_Random_Variation();
    run.Mech_Iteration = Mech_Iteration_Record{};
    run.Heat_Factorisations = Factor_Counts{};
    run.Num_Equations = project.Num_Nodes;
    Set_Matrix_Structure();
    if (project.Mech_Included) {
        Number_Mechanical_Dofs(mech);
        std::string warning = Uncomputed_Options_Warning();
        if (!warning.empty()) Msg_Box(warning, Msg_Buttons::OK, Msg_Icon::Exclamation);
    }
    Dimension_Run_Arrays();
    Link_Supports_To_Rebars(mech);
}

bool Result_Names_Ready() {
    if (project.Num_Variants >= 1 && results.Result_File_Names.Count() == project.Num_Variants) return true;
    try {
        Set_Result_File_Names();
        return true;
    } catch (const Result_Name_Error&) {
        Msg_Box("Error in filename, try an other name");
        return false;
    }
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

Run_End Run_Computation() {
    if (Model_Held()) return Run_End::Not_Started;
    if (!Check_Run_Can_Start() || !Result_Names_Ready()) return Run_End::Not_Started;
    Run_End end = Run_End::Completed;
    {
        Run_Scope scope;
        Announce(Run_Started{});
        bool mech = project.Mech_Included;
        auto analysis = std::make_unique<Analysis>();
        try {
            Prepare_Run(analysis->Mech);
            int variants = project.Num_Variants;
            for (int v = 1; v <= variants; ++v) {
                if (!Open_Result_Files(v, Open_Mode::Run)) {
                    end = Run_End::Failed;
                    break;
                }
                // A failed variant does not end the run; a stop request does.
                if (Variant_Run(*analysis, v, mech).Run() == Variant_End::Failed) end = Run_End::Failed;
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
    }
    Do_Events();
    return end;
}
