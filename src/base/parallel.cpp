#include "base/parallel.h"

#include <omp.h>

#include <cstdlib>

namespace {

struct Defaults {
    int Threads = 0;
    bool Dynamic = false;
};

// Unless told otherwise, the loops take the cores the other programs leave
// free: a thread that waits at a loop's end for a core busy elsewhere costs
// more than the loop gains.
const Defaults& Machine_Defaults() {
    static const Defaults defaults = [] {
        Defaults d;
        d.Threads = omp_get_max_threads();
        d.Dynamic = !std::getenv("OMP_DYNAMIC") && !std::getenv("OMP_NUM_THREADS") ? true : omp_get_dynamic() != 0;
        omp_set_dynamic(d.Dynamic);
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
