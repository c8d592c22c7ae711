#pragma once
// The end of a computed step: its current values become the old values of the
// next step, strengths follow the new temperatures and maturities, and every
// active cooling circuit gains an output record.

/// t is the time at the end of the step [h].
void Commit_Time_Step(double t);
