#include "base/parallel.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct Defaults {
    int Threads = 1;
};

// The loops use every core unless OMP_NUM_THREADS says otherwise. Going by the
// load average would make a run right after a long one, whose own load the
// average still holds, take a single core.
const Defaults& Machine_Defaults() {
    static const Defaults defaults = [] {
        Defaults d;
        d.Threads = tbb::this_task_arena::max_concurrency();
        if (const char* given = std::getenv("OMP_NUM_THREADS")) {
            int threads = std::atoi(given);
            if (threads > 0) d.Threads = threads;
        }
        d.Threads = std::max(d.Threads, 1);
        return d;
    }();
    return defaults;
}

/// One arena for each thread count asked for, made when first asked: the
/// library's threads take the slices of a loop as they come, and the caller
/// takes its share, so that a thread which the machine's load keeps off its
/// core delays no loop. Never destroyed, as the library's threads may still
/// be about when the program ends.
tbb::task_arena& Arena(int threads) {
    static std::mutex lock;
    static auto* arenas = new std::map<int, std::unique_ptr<tbb::task_arena>>;
    std::lock_guard<std::mutex> hold(lock);
    std::unique_ptr<tbb::task_arena>& arena = (*arenas)[threads];
    if (!arena) arena = std::make_unique<tbb::task_arena>(threads);
    return *arena;
}

std::atomic<int> chosen_threads{0};  // 0: the default

std::mutex failure_mutex;

thread_local bool in_slice = false;  // the thread runs a slice of a loop

}  // namespace

int Parallel_Threads() {
    int threads = chosen_threads.load(std::memory_order_relaxed);
    return threads > 0 ? threads : Machine_Defaults().Threads;
}

void Set_Parallel_Threads(int threads) { chosen_threads.store(std::max(threads, 0), std::memory_order_relaxed); }

namespace parallel_detail {

int Threads_For(int n) { return std::min(n / Least_Per_Thread, Parallel_Threads()); }

void Run_In_Slices(int first, int last, int threads, int grain, void* loop, Slice_Runner run) {
    auto slices = [&] {
        tbb::parallel_for(tbb::blocked_range<int>(first, last + 1, grain), [&](const tbb::blocked_range<int>& r) {
            bool outer = in_slice;
            in_slice = true;
            run(loop, r.begin(), r.end() - 1);
            in_slice = outer;
        });
    };
    // Tasks within tasks stay in their arena: entering another, whose slots
    // the outer tasks may hold, could wait for ever.
    if (threads == Nested_Tasks && in_slice)
        slices();
    else
        Arena(threads == Nested_Tasks ? Parallel_Threads() : threads).execute(slices);
}

void Failure_Keeper::Keep(int index, std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(failure_mutex);
    if (!failure_ || index < index_) {
        index_ = index;
        failure_ = failure;
    }
}

}  // namespace parallel_detail
