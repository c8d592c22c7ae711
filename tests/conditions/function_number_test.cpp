#include "conditions/function_number.h"

#include <gtest/gtest.h>

#include "base/scripted_host.h"
#include "model/defaults.h"
#include "model/project.h"

namespace {
struct Function_Number : ::testing::Test {
    Scripted_Host host;
    Host_Scope scope{host};
    Function_Number() {
        Reset_Project_Data();
        Remember_Stored_Project();
    }
    ~Function_Number() override { Reset_Project_Data(); }
};
}  // namespace

TEST_F(Function_Number, NumbersWithinTheCountAreTakenRoundedAndAtLeastOne) {
    int count = project.Num_Temperature_Functions;
    ASSERT_GE(count, 1);
    EXPECT_EQ(Accept_Function_Number(Function_Kind::Temperature, 0, 1), 1);
    EXPECT_EQ(Accept_Function_Number(Function_Kind::Temperature, -4, 1), 1);
    EXPECT_EQ(Accept_Function_Number(Function_Kind::Temperature, count + 0.4, 1), count);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(Project_Saved());
}

TEST_F(Function_Number, ANumberAboveTheCountAsksAndYesAddsACopyOfTheLast) {
    int count = project.Num_Spring_Functions;
    project.Spring_Functions[count].Constant = 7.5;
    host.Answers = {Msg_Answer::No, Msg_Answer::Yes};

    EXPECT_EQ(Accept_Function_Number(Function_Kind::Spring, count + 3, 1), 1);  // No keeps the stored number
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "The actual number of spring functions is " + std::to_string(count) + " !  Do you want to add a function ?");
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Question);
    EXPECT_EQ(project.Num_Spring_Functions, count);

    EXPECT_EQ(Accept_Function_Number(Function_Kind::Spring, 1e9, 1), count + 1);  // far out of range only asks
    EXPECT_EQ(project.Num_Spring_Functions, count + 1);
    EXPECT_EQ(project.Spring_Functions[count + 1], project.Spring_Functions[count]);
    EXPECT_EQ(project.Spring_Functions[count + 1].Constant, 7.5);
    EXPECT_FALSE(Project_Saved());
}

TEST_F(Function_Number, EachKindAsksInItsOwnWords) {
    EXPECT_EQ(Function_Count_Question(Function_Kind::Moisture, 2),
              "The actual number of Moisture functions is 2 !  Do you want to add a function ?");
    EXPECT_EQ(Function_Count_Question(Function_Kind::Water_Pressure, 1).substr(0, 49),
              "The actual number of water pressure functions is ");
    EXPECT_STREQ(Function_Kind_Word(Function_Kind::Moisture), "Moisture Potential");
    EXPECT_STREQ(Function_Kind_Word(Function_Kind::Water_Pressure), "Water Pressure");
}
