#include "base/parallel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(Parallel_For, VisitsEveryIndexOnceAndRethrowsTheLowestFailure) {
    Set_Parallel_Threads(4);
    std::vector<int> visits(2001, 0);
    Parallel_For(1, 2000, [&](int i) { visits[static_cast<std::size_t>(i)] += 1; });
    for (int i = 1; i <= 2000; ++i) ASSERT_EQ(visits[static_cast<std::size_t>(i)], 1) << i;
    EXPECT_EQ(visits[0], 0);

    try {
        Parallel_For(1, 2000, [](int i) {
            if (i == 1700 || i == 900) throw std::runtime_error(std::to_string(i));
        });
        FAIL() << "no failure came out of the loop";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "900");
    }
    Set_Parallel_Threads(0);
}
