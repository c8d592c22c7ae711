#pragma once
// Anderson mixing of a fixed-point iteration x <- x + f(x), where f is the
// correction that one solve with fixed factors gives. The last few iterates
// and corrections span a subspace in which the next correction is made as
// small as a least-squares fit can; for a problem linear in that subspace this
// is the secant step, which also settles modes that the plain update would
// drive away. When a mixed update leaves a larger correction than the one
// before, the next update is the plain one; the history is kept, for the
// pair it adds tells where the mixing went wrong.
//
// All sums run in one fixed order, so the result does not depend on threads.

#include <array>
#include <span>
#include <vector>

class Fixed_Point_Mixing {
public:
    /// Depth: how many earlier iterates take part at most.
    explicit Fixed_Point_Mixing(int depth = 5) : depth_(depth) {}

    /// A new fixed-point problem of n unknowns (indexes 1 to n of the spans below).
    void Start(int n);
    /// The map has changed (new factors): earlier iterates no longer tell anything.
    void Restart();

    /// The update to add to x, from the iterate x and its plain correction f
    /// (entry 0 of both spans is spare). The update is written into `update`.
    /// It is f itself after a start or restart, when the correction grew after
    /// a mixed update, or when the mixed one is not finite or larger than `bound`.
    /// Returns true when the update is mixed.
    bool Update(std::span<const double> x, std::span<const double> f, std::span<double> update, double bound);

    /// Updates since the last start that were mixed and that fell back.
    int Mixed() const { return mixed_; }
    int Fallbacks() const { return fallbacks_; }

private:
    double Norm2(std::span<const double> v) const;
    void Drop_Oldest();

    static constexpr int Most_Depth = 8;
    using Gram = std::array<std::array<double, Most_Depth>, Most_Depth>;

    int depth_;
    int n_ = 0;
    std::vector<std::vector<double>> dx_, df_;  // column pairs, oldest first
    Gram gram_{};                               // products of the df_ columns, lower triangle
    int columns_ = 0;
    std::vector<double> x_last_, f_last_;
    bool have_last_ = false;
    bool last_mixed_ = false;
    double last_norm_ = 0;
    int mixed_ = 0, fallbacks_ = 0;
};
