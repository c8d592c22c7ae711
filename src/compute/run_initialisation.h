#pragma once
// The state of a computation variant at time 0, and its table of time steps.

#include "base/list.h"
#include "mechanics/creep_step.h"
#include "model/numbered.h"
#include "model/records.h"

struct Project_State;

/// Materials of the elements (with the variant's replacement), start values of
/// nodes and Gauss points, random strength variation, cooling circuits,
/// supports, and with mechanics the displacements, interfaces and bars.
void Initialise_Computation(Project_State& project, int variant);

/// What the run's numbering and a variant's start derive into the records of
/// the project they compute, which the file stores and the result windows
/// read: the equations of elements and supports, the bar elements, which
/// interfaces and bars act, and the directions of interfaces and point loads.
/// `edited` takes them from `computed`, item by item as far as both hold it.
void Copy_Derived_Records(const Project_State& computed, Project_State& edited);

/// What Copy_Derived_Records takes from a run, derived anew from this
/// project as its run's numbering and start derive it, so that its results
/// are read against the run's records: a project saved before its run holds
/// none of them. A support within bar_end_tolerance [mm] of a bar end holds
/// that end, as in the run. The run's equation structure is made anew.
void Take_Records_Of_Numbering(Project_State& project, double bar_end_tolerance);

struct Rebar_Data;

/// The unloading modulus of a steel table: the slope of the segment that
/// starts at its zero-strain point, or ends there when that is the last point.
/// 0 when the table has no zero point or the slope is no positive number.
double Steel_Unloading_Modulus(const Rebar_Data& steel);

/// The run's uniform random numbers in [0, 1), from run.Random_Variation.
double Next_Random();

/// The random sequence from its start, as every run begins, so that one
/// project gives the same results every time.
void Restart_Random_Variation();

struct Time_Step_Table {
    int Num_Time_Steps = 0;
    List<double> Step_Times;   // end of each step [h]; entry 0 is 0
    List<Flag> Storage_Step;   // the steps whose results are stored
};

/// The steps and storage marks of the run periods up to the end time.
Time_Step_Table Make_Time_Steps(const List<Period_Record>& periods, int num_periods, double end_time);

/// The Num_Time_Steps of Make_Time_Steps, counted without making the table.
long long Table_Step_Count(const List<Period_Record>& periods, int num_periods, double end_time);

/// Make_Time_Steps of the project's run settings into run.Num_Time_Steps,
/// run.Step_Times and run.Storage_Step.
void Set_Time_Steps(const Project_State& project);
