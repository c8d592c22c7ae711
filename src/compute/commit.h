#pragma once
// The end of a computed step: its current values become the old values of the
// next step, strengths follow the new temperatures and maturities, and every
// active cooling circuit gains an output record.

#include "compute/extremes.h"

struct Project_State;

/// What the commit's pass over the Gauss points finds for the checks that
/// follow it, so that they need no pass of their own.
struct Committed_Points {
    unsigned Unstorable_Bits = 0;  // as Unstorable_Bits gives them, of every element
    Gauss_Ranges Ranges;           // for Update_Extremes
};

struct Heat_Work;
struct Pending_Acceptance;

/// t is the time at the end of the step [h]. With interpolate, each element's
/// points take the step's temperatures first, as Interpolate_To_Gauss_Points
/// gives them: a run without mechanics needs no pass of its own for it. With
/// heat, before that, the hydration values its step left to this pass. With
/// acceptance, each element's points take the accepted increments first.
Committed_Points Commit_Time_Step(const Project_State& project, double t, bool interpolate = false,
                                  Heat_Work* heat = nullptr, const Pending_Acceptance* acceptance = nullptr);

/// The end of a part of a mechanical step: the displacements, the points'
/// mechanical history, the joints and the bars become the old values of the
/// next part, after the points take the accepted increments where acceptance
/// is given. Temperatures, moisture, maturities and strengths stay the step's.
void Commit_Mechanical_Part(const Project_State& project, const Pending_Acceptance* acceptance);
