#include "conditions/period_list.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace {
// A list tagged through a condition field, so that a test sees where each period went.
struct Periods {
    int count = 0;
    List<Thermal_Period> list;
    Period_List<Thermal_Period> edit{count, list};

    Periods(double first_start, std::vector<double> ends) {
        count = int(ends.size());
        list.Resize(count);
        double from = first_start;
        for (int i = 1; i <= count; ++i) {
            list[i].From = from;
            list[i].Until = from = ends[i - 1];
            list[i].Temperature_Function = i;
        }
    }
    /// From, Until and tag of each period.
    std::vector<std::tuple<double, double, int>> Shown() const {
        std::vector<std::tuple<double, double, int>> shown;
        EXPECT_EQ(list.Count(), count);  // the array is exactly as long as the list
        for (int i = 1; i <= count; ++i) shown.emplace_back(list[i].From, list[i].Until, list[i].Temperature_Function);
        return shown;
    }
};
using Shown = std::vector<std::tuple<double, double, int>>;
}  // namespace

TEST(Period_List, ANewEndTakesItsPlaceAsACopyOfTheLastPeriod) {
    Periods one(0, {72});
    one.list[1].Convection = 5;
    Period_Entry entry = one.edit.Add_End(24);
    EXPECT_TRUE(entry.Changed);
    EXPECT_EQ(entry.Row, 1);
    EXPECT_EQ(one.Shown(), (Shown{{0, 24, 1}, {24, 72, 1}}));
    EXPECT_EQ(one.list[1].Convection, 5);  // the conditions of the old period

    Periods two(0, {72, 168});
    entry = two.edit.Add_End(500);
    EXPECT_EQ(entry.Row, 3);
    EXPECT_EQ(two.Shown(), (Shown{{0, 72, 1}, {72, 168, 2}, {168, 500, 2}}));
}

TEST(Period_List, AChangedEndMovesItsPeriodWholeAndKeepsTheListUnbroken) {
    Periods p(0, {72, 168});
    Period_Entry entry = p.edit.Change_End(2, 24);
    EXPECT_TRUE(entry.Changed);
    EXPECT_EQ(entry.Row, 1);
    EXPECT_EQ(p.Shown(), (Shown{{0, 24, 2}, {24, 72, 1}}));

    Periods single(0, {72});
    entry = single.edit.Change_End(1, 100);
    EXPECT_EQ(entry.Row, 1);
    EXPECT_EQ(single.Shown(), (Shown{{0, 100, 1}}));
}

TEST(Period_List, EndsAtOrBelowTheFirstStartOrOnAnotherEndChangeNothing) {
    struct Case {
        const char* what;
        bool add;      // in the new-period row, else the end of row
        int row;
        double x;
        int target;    // the row the editor goes to
    };
    const Case cases[] = {
        {"new end at the first start", true, 0, 10, 3},
        {"new end below the first start", true, 0, -5, 3},
        {"new end on an existing end", true, 0, 72, 2},
        {"changed end at the first start", false, 2, 10, 2},
        {"changed end on another end", false, 3, 24, 1},
        {"changed end on its own end", false, 2, 72, 2},
    };
    for (const Case& c : cases) {
        Periods p(10, {24, 72, 168});
        Shown before = p.Shown();
        Period_Entry entry = c.add ? p.edit.Add_End(c.x) : p.edit.Change_End(c.row, c.x);
        EXPECT_FALSE(entry.Changed) << c.what;
        EXPECT_EQ(entry.Row, c.target) << c.what;
        EXPECT_EQ(p.Shown(), before) << c.what;
    }
}

TEST(Period_List, TheFirstStartStaysBelowTheFirstEnd) {
    Periods p(0, {72, 168});
    EXPECT_TRUE(p.edit.Set_First_Start(-10));
    EXPECT_EQ(p.list[1].From, -10);
    EXPECT_FALSE(p.edit.Set_First_Start(72));
    EXPECT_FALSE(p.edit.Set_First_Start(100));
    EXPECT_EQ(p.list[1].From, -10);
}

TEST(Period_List, DeletingJoinsTheNeighboursAndOnePeriodAlwaysStays) {
    Periods three(0, {24, 72, 168});
    EXPECT_TRUE(three.edit.Remove(2));
    EXPECT_EQ(three.Shown(), (Shown{{0, 24, 1}, {24, 168, 3}}));

    Periods first(0, {24, 72});
    first.edit.Remove(1);
    EXPECT_EQ(first.Shown(), (Shown{{24, 72, 2}}));  // the first start moves up

    Periods past(0, {24, 72});
    past.edit.Remove(3);  // the new-period row: the last period goes
    EXPECT_EQ(past.Shown(), (Shown{{0, 24, 1}}));
    EXPECT_FALSE(past.edit.Remove(1));
    EXPECT_EQ(past.Shown(), (Shown{{0, 24, 1}}));

    Periods all(0, {24, 72, 168});
    EXPECT_TRUE(all.edit.Keep_First());
    EXPECT_EQ(all.Shown(), (Shown{{0, 24, 1}}));
    EXPECT_FALSE(all.edit.Keep_First());
}

TEST(Period_List, AListWithoutPeriodsGetsItsFirstFromZero) {
    Periods none(0, {});
    EXPECT_FALSE(none.edit.Set_First_Start(5));
    EXPECT_FALSE(none.edit.Add_End(-1).Changed);
    EXPECT_TRUE(none.edit.Add_End(48).Changed);
    EXPECT_EQ(none.count, 1);
    EXPECT_EQ(none.list[1].From, 0);
    EXPECT_EQ(none.list[1].Until, 48);
}
