#include "compute/run_settings.h"

#include <gtest/gtest.h>

#include "model/database.h"
#include "model/project.h"
#include "model/run_state.h"

namespace {

List<Period_Record> Periods(std::initializer_list<Period_Record> periods) { return Numbered(periods); }

struct Counts_Case {
    const char* what;
    List<Period_Record> periods;
    double end_time;
    long long steps, storages;
};

}  // namespace

TEST(Run_Settings, TotalsOfStepsAndStoragesFollowThePeriodsAndTheEndTime) {
    const Counts_Case cases[] = {
        {"defaults", Periods({{0, 72, 1, 0.25}}), 72, 288, 72},
        {"cut at the end time", Periods({{0, 72, 1, 0.25}}), 48, 192, 48},
        {"a period starting at the end time adds one of each",
         Periods({{0, 72, 1, 0.25}, {72, 80, 1, 0.25}}), 72, 289, 73},
        {"a period after the end time adds nothing", Periods({{0, 72, 1, 0.25}, {72.5, 80, 1, 0.25}}), 72, 288, 72},
        {"halves to even, 0 counts 1", Periods({{0, 5, 10, 2}}), 72, 2, 1},
        {"no positive increment counts no steps", Periods({{0, 10, 1, 0}}), 72, 0, 10},
        {"counted in 64 bits", Periods({{0, 1e6, 1e-4, 1e-4}}), 1e6, 10'000'000'000LL, 10'000'000'000LL},
    };
    for (const auto& c : cases) {
        Step_Totals t = Count_Time_Steps(c.periods, c.periods.Count(), c.end_time);
        EXPECT_EQ(t.Time_Steps, c.steps) << c.what;
        EXPECT_EQ(t.Storages, c.storages) << c.what;
    }
}

TEST(Run_Settings, TypedNumberOfPeriodsCutsOrGrowsTheTable) {
    Project_State p;
    int actual = 1;
    Set_Num_Periods(p, actual, 3);
    ASSERT_EQ(p.Num_Periods, 3);
    EXPECT_EQ(actual, 3);
    EXPECT_EQ(p.Periods[2], (Period_Record{72, 73, 1, 0.25}));
    EXPECT_EQ(p.Periods[3], (Period_Record{73, 74, 1, 0.25}));

    Set_Num_Periods(p, actual, 2.5);  // halves to even
    EXPECT_EQ(p.Num_Periods, 2);
    EXPECT_EQ(p.Periods.Count(), 2);
    Set_Num_Periods(p, actual, 3.5);
    EXPECT_EQ(p.Num_Periods, 4);

    // A count that does not round to 1 .. 32767 only shows the last period.
    for (double bad : {0.0, -2.0, 0.3, 32767.5, 1e9}) {
        actual = 1;
        Set_Num_Periods(p, actual, bad);
        EXPECT_EQ(p.Num_Periods, 4) << bad;
        EXPECT_EQ(actual, 4) << bad;
    }
}

TEST(Run_Settings, ANewEndOfPeriodMovesTheLaterPeriodsAlong) {
    Project_State p;
    p.Num_Periods = 3;
    p.Periods = Periods({{0, 72, 1, 0.25}, {72, 73, 1, 0.25}, {73, 74, 1, 0.25}});
    EXPECT_TRUE(Set_Period_Value(p, 1, Period_Field::Until, 80));
    EXPECT_EQ(p.Periods[2].From, 80);
    EXPECT_EQ(p.Periods[2].Until, 81);
    EXPECT_EQ(p.Periods[3].From, 81);
    EXPECT_EQ(p.Periods[3].Until, 82);

    Project_State before = p;
    EXPECT_FALSE(Set_Period_Value(p, 2, Period_Field::Until, 80));  // not after its start
    EXPECT_FALSE(Set_Period_Value(p, 2, Period_Field::From, 10));   // never typed
    EXPECT_FALSE(Set_Period_Value(p, 2, Period_Field::Storage_Interval, 0));
    EXPECT_FALSE(Set_Period_Value(p, 2, Period_Field::Time_Increment, -1));
    EXPECT_FALSE(Set_End_Time(p, 0));
    EXPECT_EQ(p.Periods, before.Periods);
    EXPECT_EQ(p.End_Time, before.End_Time);

    EXPECT_TRUE(Set_Period_Value(p, 2, Period_Field::Time_Increment, 0.5));
    EXPECT_EQ(p.Periods[2].Time_Increment, 0.5);
}

TEST(Run_Settings, ReplacementMaterialsAndVariants) {
    Material_Database db;
    for (const char* name : {"Concrete", "Steel", "Soil"}) {
        Material_Record m;
        m.Name = name;
        db.Materials.Add(m);
    }
    db.Num_Materials = 3;
    Project_State p;
    Run_State r;
    p.Num_Elements = 4;
    r.Element_States.Reset(4);
    const char* names[] = {"Soil", "Concrete", "Soil", "concrete"};  // the last matches none
    for (int e = 1; e <= 4; ++e) {
        p.Elements[e].Material = names[e - 1];
        r.Element_States[e].Material_No = 7;
    }

    Resolve_Element_Materials(p, r, db);
    Collect_Used_Materials(p, r);
    EXPECT_EQ(r.Used_Materials, Numbered({3, 1, 7}));
    EXPECT_EQ(r.Num_Used_Materials, 3);
    EXPECT_EQ(Used_Material_Name(p, r, db, 1), "Soil");
    EXPECT_EQ(Used_Material_Name(p, r, db, 3), "concrete");

    Choose_Replaced_Material(p, r, 1);
    EXPECT_EQ(r.Replaced_Material, 3);
    EXPECT_EQ(r.Replaced_Elements, Numbered<Flag>({true, false, true, false}));

    Reset_Variants(p, db);
    Set_Variants(p, {false, true, true});
    EXPECT_EQ(p.Num_Variants, 2);
    EXPECT_EQ(p.Variant_Materials, Numbered({2, 3, 3}));
    Set_Variants(p, {false, false, false});
    EXPECT_EQ(p.Num_Variants, 0);
    EXPECT_EQ(p.Variant_Materials, Numbered({2, 3, 3}));  // only the count goes
}
