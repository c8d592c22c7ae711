#pragma once
// Element loops over the machine's cores. Each index is handled by one thread
// and writes only what belongs to that index; whatever several indexes add to
// is summed afterwards in index order, so results do not depend on the number
// of threads.

#include <exception>

/// The threads a parallel loop may use.
int Parallel_Threads();

/// Sets the threads of later loops, exactly; 0 restores the default: the
/// cores that the load of the machine leaves free, unless OMP_NUM_THREADS or
/// OMP_DYNAMIC say otherwise.
void Set_Parallel_Threads(int threads);

namespace parallel_detail {
/// Runs body(i) for first ≤ i ≤ last over the threads; the failure of the
/// lowest failing index is rethrown on the calling thread.
template <class Body> void For(int first, int last, Body& body);
}  // namespace parallel_detail

template <class Body> void Parallel_For(int first, int last, Body&& body) {
    parallel_detail::For(first, last, body);
}

// ---------------------------------------------------------------- implementation

namespace parallel_detail {

/// Keeps the failure of the lowest index; an exception never leaves a thread of the loop.
class Failure_Keeper {
public:
    void Keep(int index, std::exception_ptr failure);
    void Rethrow() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    int index_ = 0;
    std::exception_ptr failure_;
};

/// Each thread takes at least this many indexes: a thread woken for fewer costs more than it saves.
inline constexpr int Least_Per_Thread = 32;

/// The threads worth waking for n indexes.
int Threads_For(int n);

template <class Body> void For(int first, int last, Body& body) {
    int threads = Threads_For(last - first + 1);
    if (threads <= 1) {
        for (int i = first; i <= last; ++i) body(i);
        return;
    }
    Failure_Keeper keeper;
#pragma omp parallel for schedule(static) num_threads(threads)
    for (int i = first; i <= last; ++i) {
        try {
            body(i);
        } catch (...) {
            keeper.Keep(i, std::current_exception());
        }
    }
    keeper.Rethrow();
}

}  // namespace parallel_detail
