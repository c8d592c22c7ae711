#include <gtest/gtest.h>

#include <vector>

#include "compute/run_initialisation.h"

namespace {

struct Step_Case {
    const char* Name;
    std::vector<Period_Record> Periods;  // From, Until, Storage_Interval, Time_Increment
    double End_Time;
    std::vector<double> Steps;
    std::vector<double> Stored;          // times of the marked steps
};

const Step_Case Cases[] = {
    {"rounded increment", {{0, 24, 12, 2.5}}, 24,
     {2.4, 4.8, 7.2, 9.6, 12, 14.4, 16.8, 19.2, 21.6, 24}, {12, 24}},
    {"half rounds to even", {{0, 5, 5, 2}}, 5, {2.5, 5}, {5}},
    {"increment beyond the period", {{0, 3, 3, 7}}, 3, {3}, {3}},
    {"end time inside a step", {{0, 24, 8, 4}}, 10, {4, 8, 12}, {8, 12}},
    {"storage halfway marks the earlier step", {{0, 10, 5, 2}}, 10, {2, 4, 6, 8, 10}, {4, 10}},
    {"end time on a step", {{0, 24, 24, 4}}, 8, {4, 8}, {8}},
    {"end time before the first step", {{0, 24, 24, 4}}, 1, {4}, {4}},
    {"second period after the end", {{0, 24, 24, 4}, {24, 48, 24, 4}}, 12, {4, 8, 12}, {12}},
    {"second period starting at the end", {{0, 24, 24, 4}, {24, 48, 24, 4}}, 24,
     {4, 8, 12, 16, 20, 24, 28}, {24, 28}},
};

class Time_Steps : public ::testing::TestWithParam<Step_Case> {};

TEST_P(Time_Steps, StepsAndStorageMarks) {
    const Step_Case& c = GetParam();
    List<Period_Record> periods;
    for (const auto& p : c.Periods) periods.Add(p);
    Time_Step_Table t = Make_Time_Steps(periods, periods.Count(), c.End_Time);
    ASSERT_EQ(t.Num_Time_Steps, static_cast<int>(c.Steps.size()));
    EXPECT_EQ(Table_Step_Count(periods, periods.Count(), c.End_Time), t.Num_Time_Steps);
    std::vector<double> stored;
    for (int s = 1; s <= t.Num_Time_Steps; ++s) {
        EXPECT_NEAR(t.Step_Times[s], c.Steps[static_cast<std::size_t>(s - 1)], 1e-12) << "step " << s;
        if (t.Storage_Step[s]) stored.push_back(t.Step_Times[s]);
    }
    EXPECT_EQ(stored.size(), c.Stored.size());
    for (std::size_t i = 0; i < stored.size() && i < c.Stored.size(); ++i) EXPECT_NEAR(stored[i], c.Stored[i], 1e-12);
    EXPECT_EQ(t.Step_Times[0], 0);
    EXPECT_FALSE(t.Storage_Step[0]);
}

INSTANTIATE_TEST_SUITE_P(Periods, Time_Steps, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Time_Steps_Default, SeventyTwoHoursByAQuarterStoringEveryHour) {
    Time_Step_Table t = Make_Time_Steps(Numbered({Period_Record{}}), 1, 72);
    ASSERT_EQ(t.Num_Time_Steps, 288);
    int stored = 0;
    for (int s = 1; s <= 288; ++s) stored += t.Storage_Step[s] ? 1 : 0;
    EXPECT_EQ(stored, 72);
    EXPECT_TRUE(t.Storage_Step[4]);
    EXPECT_TRUE(t.Storage_Step[288]);
    EXPECT_FALSE(t.Storage_Step[5]);
}

TEST(Time_Steps_Default, NoPeriodGivesNoSteps) {
    EXPECT_EQ(Make_Time_Steps(List<Period_Record>{}, 0, 72).Num_Time_Steps, 0);
}

}  // namespace
