#include "compute/fixed_point_mixing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/parallel.h"

namespace {

/// Σ a[i]·b[i] over 1 ≤ i ≤ n, in parts that do not depend on the threads.
double Dot(std::span<const double> a, std::span<const double> b, int n) {
    return Parallel_Reduce<double>(
        1, n, [&](double& sum, int i) { sum += a[i] * b[i]; }, [](double& sum, double later) { sum += later; });
}

}  // namespace

void Fixed_Point_Mixing::Start(int n) {
    depth_ = std::clamp(depth_, 1, Most_Depth);
    n_ = n;
    dx_.resize(depth_);
    df_.resize(depth_);
    // A column's storage comes with its first use: a step that settles in a
    // few updates keeps only those it used.
    for (int k = 0; k < depth_; ++k)
        if (!dx_[k].empty()) {
            dx_[k].resize(n + 1);
            df_[k].resize(n + 1);
        }
    x_last_.resize(n + 1);
    f_last_.resize(n + 1);
    mixed_ = fallbacks_ = 0;
    Restart();
}

void Fixed_Point_Mixing::Restart() {
    columns_ = 0;
    have_last_ = false;
    last_mixed_ = false;
}

double Fixed_Point_Mixing::Norm2(std::span<const double> v) const { return std::sqrt(Dot(v, v, n_)); }

void Fixed_Point_Mixing::Drop_Oldest() {
    // Swapping keeps every column's storage: a column allocates only once.
    for (int k = 1; k < columns_; ++k) {
        dx_[k - 1].swap(dx_[k]);
        df_[k - 1].swap(df_[k]);
        for (int j = 1; j <= k; ++j) gram_[k - 1][j - 1] = gram_[k][j];
    }
    columns_ -= 1;
}

bool Fixed_Point_Mixing::Update(std::span<const double> x, std::span<const double> f, std::span<double> update,
                                double bound) {
    const int n = n_;
    double norm = Norm2(f);
    // A mixed update that made the correction grow is followed by a plain one;
    // what it taught stays in the history.
    bool fell_back = have_last_ && last_mixed_ && !(norm <= last_norm_);
    if (fell_back) fallbacks_ += 1;
    if (have_last_) {
        if (columns_ == depth_) Drop_Oldest();
        std::vector<double>& a = dx_[columns_];
        std::vector<double>& b = df_[columns_];
        a.resize(n + 1);
        b.resize(n + 1);
        Parallel_For(1, n, [&](int i) {
            a[i] = x[i] - x_last_[i];
            b[i] = f[i] - f_last_[i];
        });
        // The new column's products with the kept ones; the others are kept.
        for (int k = 0; k <= columns_; ++k) gram_[columns_][k] = Dot(b, df_[k], n);
        columns_ += 1;
    }
    std::copy_n(x.begin() + 1, n, x_last_.begin() + 1);
    std::copy_n(f.begin() + 1, n, f_last_.begin() + 1);
    have_last_ = true;
    last_norm_ = norm;

    bool mixed = false;
    while (!fell_back && columns_ > 0 && !mixed) {
        // Least squares: the combination of correction differences nearest to f,
        // by the normal equations; a column that adds nothing new is dropped.
        const int m = columns_;
        Gram g = gram_;
        std::array<double, Most_Depth> gamma{};
        for (int j = 0; j < m; ++j) gamma[j] = Dot(df_[j], f, n);
        bool singular = false;
        for (int j = 0; j < m && !singular; ++j) {  // Cholesky, lower triangle
            double scale = g[j][j];
            for (int k = 0; k < j; ++k) g[j][j] -= g[j][k] * g[j][k];
            if (!(g[j][j] > 1e-12 * scale) || !std::isfinite(g[j][j])) {
                singular = true;
                break;
            }
            g[j][j] = std::sqrt(g[j][j]);
            for (int r = j + 1; r < m; ++r) {
                for (int k = 0; k < j; ++k) g[r][j] -= g[r][k] * g[j][k];
                g[r][j] /= g[j][j];
            }
        }
        if (singular) {
            Drop_Oldest();
            continue;
        }
        for (int j = 0; j < m; ++j) {
            for (int k = 0; k < j; ++k) gamma[j] -= g[j][k] * gamma[k];
            gamma[j] /= g[j][j];
        }
        for (int j = m - 1; j >= 0; --j) {
            for (int k = j + 1; k < m; ++k) gamma[j] -= g[k][j] * gamma[k];
            gamma[j] /= g[j][j];
        }
        struct Bounded {
            bool Out = false;
        };
        Bounded bounded = Parallel_Reduce<Bounded>(
            1, n,
            [&](Bounded& b, int i) {
                double u = f[i];
                for (int j = 0; j < m; ++j) u -= gamma[j] * (dx_[j][i] + df_[j][i]);
                update[i] = u;
                if (!(std::abs(u) <= bound)) b.Out = true;  // also NaN
            },
            [](Bounded& b, const Bounded& later) { b.Out = b.Out || later.Out; });
        bool usable = !bounded.Out;
        if (!usable) break;
        mixed = true;
    }
    if (!mixed) std::copy_n(f.begin() + 1, n, update.begin() + 1);
    if (mixed) mixed_ += 1;
    last_mixed_ = mixed;
    return mixed;
}
