#pragma once
// Sends every system of at least `equations` equations to the sparse Cholesky
// while it lives, so that a small case runs on either solver.
#include "numerics/system_solver.h"

class Solver_Switch_Scope {
public:
    explicit Solver_Switch_Scope(int equations) : saved_(Sparse_From) { Sparse_From = {equations, equations}; }
    ~Solver_Switch_Scope() { Sparse_From = saved_; }
    Solver_Switch_Scope(const Solver_Switch_Scope&) = delete;
    Solver_Switch_Scope& operator=(const Solver_Switch_Scope&) = delete;

private:
    Solver_Switch saved_;
};
