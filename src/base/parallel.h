#pragma once
// Element loops over the machine's cores. Each index is handled by one thread
// and writes only what belongs to that index; whatever several indexes add to
// is summed afterwards in index order, so results do not depend on the number
// of threads. The loops run on the threads of a work-stealing library, and
// the caller takes its share: it waits only for the work others have taken.

#include <algorithm>
#include <exception>
#include <vector>

/// The threads a parallel loop may use.
int Parallel_Threads();

/// Sets the threads of later loops, exactly; 0 restores the default: every
/// core, unless OMP_NUM_THREADS says otherwise (the solver's library reads it too).
void Set_Parallel_Threads(int threads);

namespace parallel_detail {
/// The threads worth waking for n indexes.
int Threads_For(int n);
/// Runs body(i) for first ≤ i ≤ last over at most `threads` threads; the
/// failure of the lowest failing index is rethrown on the calling thread.
template <class Body> void For(int first, int last, Body& body, int threads, int grain);
/// Indexes to one part of a reduction: fixed, so that the parts do not depend
/// on the number of threads.
inline constexpr int Reduction_Part = 32;
/// For the thread count of a loop: one task per slice in the loop it is
/// nested in, or over every thread when it is nested in none.
inline constexpr int Nested_Tasks = -1;

/// Each thread takes at least this many indexes: a thread woken for fewer costs more than it saves.
inline constexpr int Least_Per_Thread = 32;
}  // namespace parallel_detail

template <class Body> void Parallel_For(int first, int last, Body&& body) {
    parallel_detail::For(first, last, body, parallel_detail::Threads_For(last - first + 1),
                         parallel_detail::Least_Per_Thread);
}

/// Runs body(i) for first ≤ i ≤ last, each index a task of its own: for a
/// few indexes of much work each. Calls may nest.
template <class Body> void Parallel_Tasks(int first, int last, Body&& body) {
    parallel_detail::For(first, last, body, parallel_detail::Nested_Tasks, 1);
}

/// Folds the indexes first ≤ i ≤ last into parts of consecutive indexes with
/// body(part, i), the parts in parallel, each from Part{}; then merges them in
/// index order on the calling thread with merge(earlier, later), so that the
/// result is that of one pass in order whenever the merge is exact. A part
/// holds `part_size` indexes, fixed whatever the threads; a large part suits
/// a large Part, whose merges would otherwise each fetch it from memory.
template <class Part, class Body, class Merge>
Part Parallel_Reduce(int first, int last, Body&& body, Merge&& merge, int part_size = parallel_detail::Reduction_Part) {
    const int size = std::max(part_size, 1);
    int n = last - first + 1;
    if (n <= 0) return Part{};
    int count = (n - 1) / size + 1;
    // The parts of the last reduction on this thread lend their storage, so
    // that an iteration's reductions allocate nothing; one nested in another
    // finds none to borrow and makes its own.
    thread_local std::vector<Part> spare;
    std::vector<Part> parts = std::move(spare);
    spare.clear();
    parts.assign(static_cast<std::size_t>(count), Part{});
    auto fold = [&](int p) {
        int lo = first + p * size, hi = std::min(last, lo + size - 1);
        Part& part = parts[static_cast<std::size_t>(p)];
        for (int i = lo; i <= hi; ++i) body(part, i);
    };
    // A part is already a thread's least share: slices of parts, not of indexes.
    parallel_detail::For(0, count - 1, fold, parallel_detail::Threads_For(n), 1);
    for (std::size_t p = 1; p < parts.size(); ++p) merge(parts[0], parts[p]);
    Part result = std::move(parts[0]);
    spare = std::move(parts);
    return result;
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

/// Runs indexes lo ≤ i ≤ hi of a loop, keeping their failures.
using Slice_Runner = void (*)(void* loop, int lo, int hi);

/// Runs first ≤ i ≤ last in slices of at least `grain` indexes over at most
/// `threads` threads, the calling one among them.
void Run_In_Slices(int first, int last, int threads, int grain, void* loop, Slice_Runner run);

template <class Body> void For(int first, int last, Body& body, int threads, int grain) {
    if (threads != Nested_Tasks) threads = std::min(threads, last - first + 1);
    if (last <= first || (threads != Nested_Tasks && threads <= 1) || Parallel_Threads() == 1) {
        for (int i = first; i <= last; ++i) body(i);
        return;
    }
    Failure_Keeper keeper;
    struct Loop {
        Body* body;
        Failure_Keeper* keeper;
    } loop{&body, &keeper};
    auto run = [](void* p, int lo, int hi) {
        Loop& l = *static_cast<Loop*>(p);
        for (int i = lo; i <= hi; ++i) {
            try {
                (*l.body)(i);
            } catch (...) {
                l.keeper->Keep(i, std::current_exception());
            }
        }
    };
    Run_In_Slices(first, last, threads, grain, &loop, run);
    keeper.Rethrow();
}

}  // namespace parallel_detail
