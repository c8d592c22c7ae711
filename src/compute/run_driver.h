#pragma once
// The whole computation of a run: the equation structure once, then every
// computation variant through its time steps, each step solving heat, moisture
// and mechanics, committing, recording extremes and storing results.
//
// The run yields to the user's events only at the start of every step, after
// every storage, once per mechanical iteration, while the iteration question
// waits, per column of every factorisation, per node while the equations are
// numbered, when a variant's files are closed, before every variant's time
// loop and at the end. A stop request (run.Stop_Run) is honoured at the start
// of the next step, so the step in progress is completed and stored.

struct Analysis;
struct Project_State;

/// How a run ended, for a caller without windows.
enum class Run_End {
    Not_Started,  // refused before anything was computed or written
    Completed,    // every variant to its last step
    Stopped,      // the user stopped it, or the displacements ran away
    Failed,       // a variant ended early on a solver or file failure
};

/// Runs every variant of `project`, the project the windows edit. The run
/// computes from a copy taken as it starts, which the numbering and each
/// variant's start derive into; the edited project takes what they derive at
/// each variant's start (Copy_Derived_Records) and, at a variant's end, the
/// version its results are written in. Nothing else of it changes.
Run_End Run_Computation(Project_State& project);

/// The mechanical iteration of step `step`, of length dt ending at t [h], as
/// the run makes it: the matrix of the step's start state, factorised unless
/// the kept factors fit it, then solves with those factors, each correction
/// mixed with those before and searched along for the least energy, until the
/// displacements settle and the out-of-balance forces are small against the
/// forces the structure carries. The matrix of the present state is made
/// afresh when a joint changes branch and when the out-of-balance runs off or
/// stops falling. Its figures go to run.Mech_Iteration. A stop or a failure
/// ends the variant by an exception, after its message. Without accept the
/// points' acceptance is left to the commit: whether it waits there.
/// A step that its iteration does not bring into balance within the
/// iteration limit is taken again from its start in parts, each in balance
/// and committed before the next; the finest ask. accepted_dt: the length of
/// the last part, whose acceptance is left to the commit.
bool Solve_Mechanical_Step(Analysis& analysis, int step, double dt, double t, bool accept = true,
                           double* accepted_dt = nullptr);

/// The shortcuts of the mechanical iteration, on unless a comparison turns
/// them off: the points' affine law within a step (mechanics.h,
/// Stress_Iteration), factors kept from an earlier step, a step whose
/// tangents those factors serve assembled only on its diagonal
/// (Factorised_Tangents), the elements' matrices of tangents alone kept
/// within a step that assembles again (Keep_Element_Matrices), and the
/// carried iterate's forces made by the step's first pass (First_Pass_Extras).
struct Iteration_Shortcuts {
    bool Affine_Law = true;
    bool Reuse_Factors = true;
    bool Diagonal_Steps = true;
    bool Element_Matrices = true;
    bool Carried_In_First_Pass = true;
};
extern Iteration_Shortcuts iteration_shortcuts;

/// True while a run is in progress: no second run may start.
bool Run_In_Progress();
