#include "base/parallel.h"

#include <gtest/gtest.h>

#include <functional>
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

TEST(Parallel_For, ALoopInsideALoopRunsOnItsOwnThread) {
    Set_Parallel_Threads(4);
    std::vector<int> visits(200 * 100, 0);
    Parallel_For(0, 199, [&](int i) {
        Parallel_For(0, 99, [&](int j) { visits[static_cast<std::size_t>(100 * i + j)] += 1; });
    });
    for (std::size_t k = 0; k < visits.size(); ++k) ASSERT_EQ(visits[k], 1) << k;
    Set_Parallel_Threads(0);
}

TEST(Parallel_Reduce, MergesThePartsInIndexOrderForAnyNumberOfThreads) {
    for (int threads : {1, 4}) {
        Set_Parallel_Threads(threads);
        auto order = Parallel_Reduce<std::vector<int>>(
            3, 1000, [](std::vector<int>& part, int i) { part.push_back(i); },
            [](std::vector<int>& earlier, const std::vector<int>& later) {
                earlier.insert(earlier.end(), later.begin(), later.end());
            });
        ASSERT_EQ(order.size(), 998u) << threads;
        for (std::size_t k = 0; k < order.size(); ++k) ASSERT_EQ(order[k], static_cast<int>(k) + 3) << threads;
    }
    EXPECT_TRUE((Parallel_Reduce<std::vector<int>>(5, 4, [](std::vector<int>&, int) {}, [](auto&, const auto&) {}))
                    .empty());
    Set_Parallel_Threads(0);
}

TEST(Parallel_Tasks, TasksNestedAsDeepAsATreeAllRun) {
    // Each task of a binary tree of depth 12 starts its two children as tasks.
    for (int threads : {1, 3}) {
        Set_Parallel_Threads(threads);
        std::vector<int> visits(1 << 13, 0);
        std::function<void(int)> visit = [&](int node) {
            visits[static_cast<std::size_t>(node)] += 1;
            if (node < (1 << 12)) Parallel_Tasks(0, 1, [&](int c) { visit(2 * node + c); });
        };
        visit(1);
        for (std::size_t k = 1; k < visits.size(); ++k) ASSERT_EQ(visits[k], 1) << k << ", " << threads;
    }
    Set_Parallel_Threads(0);
}
