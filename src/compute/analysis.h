#pragma once
// One run as one object: what a run keeps from step to step besides run's
// arrays (the systems' element work, their solvers and factor caches, the
// iteration's vectors), made when the run starts and dropped when it ends, so
// that nothing of one run reaches the next.

#include <vector>

#include "compute/factor_cache.h"
#include "compute/fixed_point_mixing.h"
#include "compute/heat.h"
#include "compute/moisture.h"
#include "mechanics/mech_model.h"
#include "model/project_state.h"
#include "numerics/sparse_cholesky.h"

// A step whose matrix differs from the one last factorised by no more than
// this part of their diagonals keeps the factors it has. The iteration drives
// the step's own out-of-balance forces to zero whatever the factors, and
// factors some per cent off cost a solve now and then, where a factorisation
// of a large mesh costs ten: at a tenth, a creeping block keeps its two solves
// a step with half the factorisations of 2 %, and a cracking one is as before.
inline constexpr double Mech_Factor_Reuse_Part = 0.1;

/// What the mechanical iteration reuses from step to step, so that an iteration allocates nothing.
struct Mech_Iteration_Work {
    Fixed_Point_Mixing Mixing;
    std::vector<double> Update;          // what is added to the displacements
    std::vector<double> Element_Forces;  // the internal forces before the supports' share
    std::vector<double> Residual;        // the out-of-balance forces the update is solved from
    std::vector<double> Start;           // the displacements the update starts from
    // The displacement rates of the variant's last two accepted steps [mm/h],
    // from which a step's first iterate is carried on.
    std::vector<double> Last_Rate, Rate_Before;
    std::vector<double> Carried;  // the increments carried on into the step
    int Rates = 0;     // how many of them hold
    int Rate_Step = 0; // the step of Last_Rate
    // The zone of the opening cracks, solved again on its own after a solve.
    Element_Zone Zone;
    Sparse_Cholesky Zone_Factors{false, Sparse_Cholesky::Ordering::Minimum_Degree};
    struct {
        std::vector<int> Elements, Equations;
    } Zone_Analysed;  // the zone whose pattern Zone_Factors has analysed
    std::vector<double> Zone_Update, Zone_Start, Zone_Trial;
};

struct Analysis {
    explicit Analysis(const Project_State& project) : Project(project) {}

    const Project_State& Project;  // what the run computes: a copy, taken as it starts
    Heat_Work Heat;
    Moisture_Work Moisture;
    Factor_Cache Mech_Factors{Mech_Factor_Reuse_Part};  // within a variant only
    Mech_Iteration_Work Iteration;
    Mech_Work Mech;
};
