#include "base/parallel.h"

#include <omp.h>

namespace {

struct Defaults {
    int Threads = 0;
    bool Dynamic = false;
};

// The loops use every core unless OMP_NUM_THREADS or OMP_DYNAMIC say
// otherwise. Going by the load average would make a run right after a long
// one, whose own load the average still holds, take a single core.
const Defaults& Machine_Defaults() {
    static const Defaults defaults = [] {
        Defaults d;
        d.Threads = omp_get_max_threads();
        d.Dynamic = omp_get_dynamic() != 0;
        return d;
    }();
    return defaults;
}

}  // namespace

int Parallel_Threads() {
    Machine_Defaults();
    return omp_get_max_threads();
}

void Set_Parallel_Threads(int threads) {
    const Defaults& d = Machine_Defaults();
    // A number asked for is the number used.
    omp_set_dynamic(threads > 0 ? false : d.Dynamic);
    omp_set_num_threads(threads > 0 ? threads : d.Threads);
}

namespace parallel_detail {

int Threads_For(int n) {
    Machine_Defaults();
    int most = omp_get_max_threads();
    int worth = n / Least_Per_Thread;
    return worth < most ? worth : most;
}

void Failure_Keeper::Keep(int index, std::exception_ptr failure) {
#pragma omp critical(parallel_failure)
    if (!failure_ || index < index_) {
        index_ = index;
        failure_ = failure;
    }
}

}  // namespace parallel_detail
