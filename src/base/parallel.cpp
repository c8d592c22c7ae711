#include "base/parallel.h"

#include <omp.h>

namespace {
int default_threads = 0;  // as the machine gave them at the first call
}

int Parallel_Threads() {
    if (default_threads == 0) default_threads = omp_get_max_threads();
    return omp_get_max_threads();
}

void Set_Parallel_Threads(int threads) {
    if (default_threads == 0) default_threads = omp_get_max_threads();
    omp_set_num_threads(threads > 0 ? threads : default_threads);
}

namespace parallel_detail {

int Threads_For(int n) {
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
