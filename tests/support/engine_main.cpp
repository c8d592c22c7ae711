// The main of engine tests: every suite of tests starts from the state of a
// program just started; a suite's fixture keeps its tests apart.
#include <gtest/gtest.h>

#include "shell/program_state.h"

namespace {
struct Clean_Start : ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Reset_Program_State(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Clean_Start);
    return RUN_ALL_TESTS();
}
