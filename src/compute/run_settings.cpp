#include "compute/run_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/rounding.h"
#include "model/database.h"
#include "model/project_state.h"
#include "model/run_state.h"
#include "model/settings.h"

namespace {

/// span / interval rounded (halves to even), 1 when that gives 0 or less;
/// 0 for an interval that cannot step.
double Count_Of(double span, double interval) {
    if (!(interval > 0)) return 0;
    double q = span / interval;
    if (std::isnan(q)) return 0;
    if (q >= 1e18) return q;  // already whole
    long long n = Round_To<std::int64_t>(std::max(q, -1e18));
    return n <= 0 ? 1 : static_cast<double>(n);
}

}  // namespace

Step_Totals Count_Time_Steps(const List<Period_Record>& periods, int num_periods, double end_time) {
    Step_Totals totals;
    int n = std::min(num_periods, periods.Count());
    for (int p = 1; p <= n; ++p) {
        const Period_Record& period = periods[p];
        if (!(period.From <= end_time)) continue;
        double span = end_time < period.Until ? end_time - period.From : period.Until - period.From;
        totals.Time_Steps += Count_Of(span, period.Time_Increment);
        totals.Storages += Count_Of(span, period.Storage_Interval);
    }
    return totals;
}

bool Set_End_Time(Project_State& p, double typed) {
    if (!(typed > 0) || !std::isfinite(typed)) return false;
    p.End_Time = typed;
    return true;
}

void Set_Num_Periods(Project_State& p, int& actual_period, double typed) {
    // Anything that does not round to a count the table can hold counts as 0.
    int n = typed >= 0.5 && typed <= Max_Periods + 0.5 ? Round_To_Int(typed) : 0;
    if (n > Max_Periods) n = 0;
    if (n >= 1 && n != p.Num_Periods) {
        int old = std::min(p.Num_Periods, p.Periods.Count());
        p.Periods.Resize(n);
        for (int k = std::max(old, 1) + 1; k <= n; ++k) {
            Period_Record& period = p.Periods[k];
            const Period_Record& before = p.Periods[k - 1];
            period.From = before.Until;
            period.Storage_Interval = before.Storage_Interval;
            period.Time_Increment = before.Time_Increment;
            period.Until = period.From + period.Storage_Interval;
        }
        p.Num_Periods = n;
    }
    actual_period = p.Num_Periods;
}

bool Set_Period_Value(Project_State& p, int a, Period_Field field, double typed) {
    if (a < 1 || a > std::min(p.Num_Periods, p.Periods.Count()) || !std::isfinite(typed)) return false;
    Period_Record& period = p.Periods[a];
    switch (field) {
        case Period_Field::From: return false;
        case Period_Field::Until:
            if (!(typed > period.From)) return false;
            period.Until = typed;
            for (int k = a + 1; k <= p.Num_Periods; ++k) {
                Period_Record& later = p.Periods[k];
                later.From = p.Periods[k - 1].Until;
                if (later.Until <= later.From) later.Until = later.From + 1;
            }
            return true;
        case Period_Field::Storage_Interval:
            if (!(typed > 0)) return false;
            period.Storage_Interval = typed;
            return true;
        case Period_Field::Time_Increment:
            if (!(typed > 0)) return false;
            period.Time_Increment = typed;
            return true;
    }
    return false;
}

void Resolve_Element_Materials(const Project_State& p, Run_State& r, const Material_Database& db) {
    if (r.Element_States.Count() != p.Num_Elements) r.Element_States.Resize(p.Num_Elements);
    for (int e = 1; e <= p.Num_Elements; ++e)
        if (int m = First_Material_Named(db, p.Elements[e].Material)) r.Element_States[e].Material_No = m;
}

void Collect_Used_Materials(const Project_State& p, Run_State& r) {
    r.Used_Materials.Clear();
    for (int e = 1; e <= p.Num_Elements; ++e) {
        int m = r.Element_States[e].Material_No;
        if (std::find(r.Used_Materials.begin(), r.Used_Materials.end(), m) == r.Used_Materials.end())
            r.Used_Materials.Add(m);
    }
    r.Num_Used_Materials = r.Used_Materials.Count();
}

std::string Used_Material_Name(const Project_State& p, const Run_State& r, const Material_Database& db, int used) {
    int m = r.Used_Materials[used];
    if (m >= 1 && m <= db.Num_Materials && m <= db.Materials.Count()) return db.Materials[m].Name;
    for (int e = 1; e <= p.Num_Elements; ++e)
        if (r.Element_States[e].Material_No == m) return p.Elements[e].Material;
    return "";
}

void Choose_Replaced_Material(const Project_State& p, Run_State& r, int used) {
    r.Replaced_Material = used >= 1 && used <= r.Used_Materials.Count() ? r.Used_Materials[used] : 0;
    r.Replaced_Elements.Resize(p.Num_Elements);
    for (int e = 1; e <= p.Num_Elements; ++e)
        r.Replaced_Elements[e] = used >= 1 && r.Element_States[e].Material_No == r.Replaced_Material;
}

void Reset_Variants(Project_State& p, const Material_Database& db) {
    p.Variant_Materials.Reset(db.Num_Materials);
    for (int i = 1; i <= db.Num_Materials; ++i) p.Variant_Materials[i] = i;
    p.Num_Variants = 0;
}

void Set_Variants(Project_State& p, const std::vector<bool>& marks) {
    if (p.Variant_Materials.Count() < static_cast<int>(marks.size()))
        p.Variant_Materials.Resize(static_cast<int>(marks.size()));
    int k = 0;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) p.Variant_Materials[++k] = static_cast<int>(i) + 1;
    p.Num_Variants = k;
}

bool Set_Iteration_Limit(double typed) {
    constexpr double most = std::numeric_limits<std::int32_t>::max();
    if (!(typed >= 0.5) || !(Round_Half_Even(typed) <= most)) return false;
    int limit = Round_To_Int(typed);
    if (limit < 1) return false;  // 0.5 rounds to 0
    settings.Iteration_Limit = limit;
    return true;
}

bool Set_Convergence_Limit(int k, double typed) {
    if (k < 1 || k > Num_Convergence_Limits || !(typed > 0) || !std::isfinite(typed)) return false;
    if (settings.Convergence_Limits.Count() < Num_Convergence_Limits)
        settings.Convergence_Limits.Resize(Num_Convergence_Limits);
    settings.Convergence_Limits[k] = typed;
    return true;
}
