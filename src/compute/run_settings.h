#pragma once
// What the run settings dialog decides: the totals of steps and storages that
// the periods give, the typed changes of the period table, and the material
// replacements of the computation variants. The dialog only reads its boxes,
// calls these and shows the model again.

#include <string>
#include <vector>

#include "base/list.h"
#include "model/records.h"

struct Project_State;
struct Material_Database;
struct Run_State;

/// The totals the dialog shows; the run builds its own table of steps. Whole
/// numbers, held as doubles so that a count past 64 bits keeps its size.
struct Step_Totals {
    double Time_Steps = 0;
    double Storages = 0;
};

/// Steps and storages of every period that starts at or before the end time,
/// each period cut at the end time. A period without a positive increment
/// (or storage interval) counts no steps (or storages): the run refuses it.
Step_Totals Count_Time_Steps(const List<Period_Record>& periods, int num_periods, double end_time);

/// The largest number of periods the table holds.
constexpr int Max_Periods = 32767;

/// The end time typed; false, with nothing changed, when it is not above 0.
bool Set_End_Time(Project_State& p, double typed);

/// A typed number of periods cuts the table or grows it (each new period one
/// storage interval long, with the intervals of the one before). A count that
/// does not round to 1 to Max_Periods only shows the last period.
/// actual_period becomes the last period.
void Set_Num_Periods(Project_State& p, int& actual_period, double typed);

/// Which box of the shown period is typed.
enum class Period_Field { From = 0, Until = 1, Storage_Interval = 2, Time_Increment = 3 };

/// A typed value of period a. From follows from the period before and is never
/// typed; an end not after the start, and an interval not above 0, are ignored.
/// A new end moves the start of every later period along, and a later period
/// that would end at or before its new start ends 1 h after it.
/// False when nothing was stored.
bool Set_Period_Value(Project_State& p, int a, Period_Field field, double typed);

/// Material_No of every element's run state: the first database material of
/// its name, exactly as written; an element whose name matches none keeps its number.
void Resolve_Element_Materials(const Project_State& p, Run_State& r, const Material_Database& db);

/// Used_Materials: the distinct material numbers of the mesh in order of first
/// use by element number. Empty without a mesh.
void Collect_Used_Materials(const Project_State& p, Run_State& r);

/// The name shown for a used material: the database's, or for a number the
/// database does not hold, the name its first element asks for.
std::string Used_Material_Name(const Project_State& p, const Run_State& r, const Material_Database& db, int used);

/// The material to be replaced is used material `used` (from 1): Replaced_Elements
/// marks every element of it. 0 chooses none.
void Choose_Replaced_Material(const Project_State& p, Run_State& r, int used);

/// A fresh variant list for the database: nothing marked, Variant_Materials(i) = i.
void Reset_Variants(Project_State& p, const Material_Database& db);

/// The marked materials (marks[i - 1] for material i) become the variants, in
/// ascending order; entries beyond them keep their values.
void Set_Variants(Project_State& p, const std::vector<bool>& marks);

/// A typed iteration limit: stored, rounded halves to even, only when it rounds
/// to 1 or more and fits; false otherwise.
bool Set_Iteration_Limit(double typed);

constexpr int Num_Convergence_Limits = 4;

/// A typed convergence limit k (1 improvement, 2 increment, 3 their ratio, 4
/// the out-of-balance force against the loads and reactions): stored only when above 0.
bool Set_Convergence_Limit(int k, double typed);
