#include "base/parallel.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Defaults {
    int Threads = 0;
    bool Passive = false;  // OMP_WAIT_POLICY=passive: idle threads sleep at once
};

// The loops use every core unless OMP_NUM_THREADS says otherwise. Going by the
// load average would make a run right after a long one, whose own load the
// average still holds, take a single core.
const Defaults& Machine_Defaults() {
    static const Defaults defaults = [] {
        Defaults d;
        d.Threads = omp_get_max_threads();
        const char* policy = std::getenv("OMP_WAIT_POLICY");
        if (policy) {
            std::string p = policy;
            for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            d.Passive = p == "passive";
        }
        return d;
    }();
    return defaults;
}

using Clock = std::chrono::steady_clock;

/// How long an idle thread keeps looking for the next loop before it sleeps:
/// the serial work between a step's loops is shorter, and waking a sleeper
/// costs more than it.
constexpr auto Watch_Time = std::chrono::microseconds(300);

thread_local bool inside_loop = false;  // a thread of the pool, or the caller while it runs slices

// The threads of the loops. The caller publishes a loop and runs slices of it
// itself; the pool's threads take the slices left as they come. The caller
// waits for the slices taken, never for a thread to arrive, so that a thread
// which the machine's load keeps off its core delays no loop; and an idle
// thread yields its core while it watches, so that it does not keep the
// caller from its own.
class Pool {
public:
    bool Run(int first, int last, int threads, void* loop, parallel_detail::Slice_Runner run) {
        if (inside_loop) return false;
        std::unique_lock<std::mutex> lock(busy_, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        while (static_cast<int>(workers_.size()) < threads - 1) {
            int id = static_cast<int>(workers_.size());
            workers_.emplace_back([this, id] { Work(id); });
            workers_.back().detach();
        }
        int n = last - first + 1;
        int slices = std::min({n, 4 * threads, Max_Slices});
        int size = (n - 1) / slices + 1;
        slices = (n - 1) / size + 1;

        loop_.store(loop, std::memory_order_relaxed);
        run_.store(run, std::memory_order_relaxed);
        first_.store(first, std::memory_order_relaxed);
        last_.store(last, std::memory_order_relaxed);
        size_.store(size, std::memory_order_relaxed);
        helpers_.store(threads - 1, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
        std::uint32_t g = generation_.load(std::memory_order_relaxed) + 1;
        state_.store(std::uint64_t(g) << 32 | std::uint64_t(slices) << 16, std::memory_order_release);
        generation_.store(g, std::memory_order_release);
        generation_.notify_all();

        inside_loop = true;
        Take_Slices(g);
        inside_loop = false;
        for (int spins = 0; done_.load(std::memory_order_acquire) < slices; ++spins)
            if (spins > 64) std::this_thread::yield();
        return true;
    }

private:
    static constexpr int Max_Slices = 0xffff;

    /// Runs slices of loop g while it has any left.
    void Take_Slices(std::uint32_t g) {
        std::uint64_t s = state_.load(std::memory_order_acquire);
        for (;;) {
            if (std::uint32_t(s >> 32) != g) return;
            int next = int(s & 0xffff), slices = int(s >> 16 & 0xffff);
            if (next >= slices) return;
            if (!state_.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel, std::memory_order_acquire))
                continue;
            // The slice is taken: loop g stands until it is done.
            int first = first_.load(std::memory_order_relaxed), last = last_.load(std::memory_order_relaxed);
            int size = size_.load(std::memory_order_relaxed);
            int lo = first + next * size, hi = std::min(last, lo + size - 1);
            run_.load(std::memory_order_relaxed)(loop_.load(std::memory_order_relaxed), lo, hi);
            done_.fetch_add(1, std::memory_order_release);
            s = state_.load(std::memory_order_acquire);
        }
    }

    [[noreturn]] void Work(int id) {
        inside_loop = true;
        bool passive = Machine_Defaults().Passive;
        std::uint32_t seen = 0;
        for (;;) {
            std::uint32_t g = generation_.load(std::memory_order_acquire);
            if (g == seen) {
                auto start = Clock::now();
                while (!passive && (g = generation_.load(std::memory_order_acquire)) == seen &&
                       Clock::now() - start < Watch_Time)
                    std::this_thread::yield();
                while ((g = generation_.load(std::memory_order_acquire)) == seen)
                    generation_.wait(seen, std::memory_order_acquire);
            }
            seen = g;
            if (id < helpers_.load(std::memory_order_relaxed)) Take_Slices(g);
        }
    }

    std::mutex busy_;  // one loop at a time
    std::vector<std::thread> workers_;
    std::atomic<std::uint32_t> generation_{0};  // of the loop last published
    std::atomic<std::uint64_t> state_{0};       // its generation << 32 | slices << 16 | next slice
    std::atomic<int> done_{0};                  // its slices run
    std::atomic<void*> loop_{nullptr};
    std::atomic<parallel_detail::Slice_Runner> run_{nullptr};
    std::atomic<int> first_{0}, last_{0}, size_{1};
    std::atomic<int> helpers_{0};  // pool threads 0 to helpers − 1 take part
};

// Never destroyed: its threads may still watch while the program ends.
Pool& The_Pool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::mutex failure_mutex;

}  // namespace

int Parallel_Threads() {
    Machine_Defaults();
    return omp_get_max_threads();
}

void Set_Parallel_Threads(int threads) {
    const Defaults& d = Machine_Defaults();
    omp_set_num_threads(threads > 0 ? threads : d.Threads);
}

namespace parallel_detail {

int Threads_For(int n) {
    Machine_Defaults();
    int most = omp_get_max_threads();
    int worth = n / Least_Per_Thread;
    return worth < most ? worth : most;
}

bool Run_On_Pool(int first, int last, int threads, void* loop, Slice_Runner run) {
    return The_Pool().Run(first, last, threads, loop, run);
}

void Failure_Keeper::Keep(int index, std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(failure_mutex);
    if (!failure_ || index < index_) {
        index_ = index;
        failure_ = failure;
    }
}

}  // namespace parallel_detail
