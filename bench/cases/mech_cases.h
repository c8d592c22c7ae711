#pragma once
// Small mechanical projects with answers known beforehand, written as the
// program saves them, so that a run of the saved file (run_project, or a
// test that opens it) meets them as a user's project:
//
//   strip_load   an elastic strip of 4 elements, 400 × 100 mm, held at its
//                left end, its right end loaded by a line load put on over
//                3 h and taken off over the next 3, run for 12 h
//   strip_pull   the same strip, its right end pulled by 0.15 mm and let back
//   block        a free block of 12 × 6 elements on three point supports,
//                warmed unevenly over an hour and then held
//   joint        two elements with a joint between them, pulled past the
//                joint's last crack width and held
//   bar          five elements in series, the middle one thinner, pulled until
//                its crack is wider than the last width of its softening law
//   bar_steep    the same with a softening branch twice as steep
//   tie          a reinforced tie of cracking concrete, 30 × 3 elements of
//                1200 × 90 mm, its 10 mm bar pulled 0.8 mm over 16 h
#include <filesystem>
#include <string>
#include <vector>

#include "base/change_events.h"
#include "base/host.h"

namespace mech_cases {

/// The names above, in that order.
std::vector<std::string> Names();

/// Writes the case into the folder as NAME.QIM beside its database, and
/// returns the project's path; empty for a name that is none of them.
std::filesystem::path Write_Case(const std::string& name, const std::filesystem::path& folder);

/// The mechanical iteration of a run, step by step, as the run reports it.
struct Iteration_Figures {
    std::vector<int> Solves;           // per accepted mechanical step
    std::vector<int> Factorisations;
    std::vector<int> Questions;        // iteration-limit questions per step
    double Largest_Ratio = 0;          // of out-of-balance to reference force at acceptance

    struct Spread {
        double Mean = 0;
        int Median = 0;
        int Most = 0;
    };
    static Spread Of(std::vector<int> values);
};

/// Collects the figures of every run while it lives; questions: the host's
/// list of iteration questions, whose growth it counts per step.
class Iteration_Counter {
public:
    explicit Iteration_Counter(const std::vector<Iteration_Query>& questions);
    Iteration_Counter(const Iteration_Counter&) = delete;
    Iteration_Counter& operator=(const Iteration_Counter&) = delete;
    const Iteration_Figures& Figures() const { return figures_; }

private:
    Iteration_Figures figures_;
    std::size_t questions_before_ = 0;
    Subscription steps_;
};

// What the cases are made of, for the checks of their answers.
constexpr double Strip_E = 30000;       // [MPa]
constexpr double Strip_Length = 400;    // [mm]
constexpr double Strip_Pull = 0.15;     // [mm]
constexpr double Strip_Load = 2;        // [N/mm²] on the end at its peak, at 3 h
constexpr double Bar_Height = 100;      // [mm]
constexpr double Bar_Ft = 3;            // [MPa]
constexpr double Bar_Thin = 900;        // [mm] thickness of the middle element; the others 1000
constexpr double Joint_Width = 0.2;     // [mm] the joint's last crack width
constexpr double Tie_Pull = 0.8;        // [mm]

}  // namespace mech_cases
