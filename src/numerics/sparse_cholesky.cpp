#include "numerics/sparse_cholesky.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <omp.h>
#include <suitesparse/cholmod.h>

#include "base/parallel.h"
#include "numerics/solver_lanes.h"

extern "C" {
void openblas_set_num_threads(int);
// The dense kernels of the one-thread BLAS and LAPACK, by their Fortran names.
void dsyrk_(const char* uplo, const char* trans, const int* n, const int* k, const double* alpha, const double* a,
            const int* lda, const double* beta, double* c, const int* ldc, std::size_t, std::size_t);
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc, std::size_t, std::size_t);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
            const double* alpha, const double* a, const int* lda, double* b, const int* ldb, std::size_t,
            std::size_t, std::size_t, std::size_t);
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t);
}

namespace {

/// The library's own parallel loops run serially while it works: a step's
/// factorisation comes between the element loops, never on top of them, and
/// its loops are too short to pay for a team.
class Serial_Section {
public:
    Serial_Section() : levels_(omp_get_max_active_levels()) { omp_set_max_active_levels(0); }
    ~Serial_Section() { omp_set_max_active_levels(levels_); }

private:
    int levels_;
};

/// v[i] for an index of the factor's int type.
template <class V> auto& At(V& v, std::int64_t i) { return v[static_cast<std::size_t>(i)]; }

/// The supernodes of a factor as a tree, for solving with its subtrees in
/// parallel. Each supernode writes only its own unknowns and passes what it
/// subtracts from its ancestors up to its parent in a vector of its own; a
/// parent adds its children's in child order, so the result does not depend
/// on the number of threads.
struct Supernode_Tree {
    bool Usable = false;
    std::vector<int> Parent;         // -1 at a root
    std::vector<int> First;          // the first supernode of each subtree: subtrees are consecutive
    std::vector<int> Child_Start;    // children of s: Children[Child_Start[s] .. Child_Start[s + 1])
    std::vector<int> Children;
    std::vector<int> Roots;
    std::vector<double> Work;        // entries of each subtree's factor
    std::vector<std::int64_t> Update_Start;  // per supernode, into Updates and Place
    std::vector<int> Place;          // where each row below a supernode's block lies in its parent's rows
    mutable std::vector<double> Updates;
    mutable std::vector<double> Unknowns;
    double Serial_Work = 0;          // a subtree with less runs on one thread
};

/// True when the factor's supernodes can be solved through the tree: a
/// postordered supernodal LLᵀ factor whose rows below each block lie among its
/// parent's rows.
bool Build_Tree(const cholmod_factor& f, Supernode_Tree& tree) {
    tree = Supernode_Tree{};
    if (!f.is_super || !f.is_ll || f.itype != CHOLMOD_INT) return false;
    if (f.xtype != CHOLMOD_REAL && f.xtype != CHOLMOD_PATTERN) return false;
    const int ns = static_cast<int>(f.nsuper);
    const int* super = static_cast<const int*>(f.super);
    const int* pi = static_cast<const int*>(f.pi);
    const int* ls = static_cast<const int*>(f.s);
    std::vector<int> owner(f.n);
    for (int s = 0; s < ns; ++s)
        for (int k = super[s]; k < super[s + 1]; ++k) At(owner, k) = s;
    tree.Parent.assign(static_cast<std::size_t>(ns), -1);
    tree.Update_Start.assign(static_cast<std::size_t>(ns) + 1, 0);
    for (int s = 0; s < ns; ++s) {
        int columns = super[s + 1] - super[s], rows = pi[s + 1] - pi[s];
        if (rows > columns) {
            int p = owner[static_cast<std::size_t>(ls[pi[s] + columns])];
            if (p <= s) return false;
            At(tree.Parent, s) = p;
        }
        At(tree.Update_Start, s + 1) = At(tree.Update_Start, s) + rows - columns;
    }
    // Children in ascending order, and each subtree's first supernode and work.
    tree.Child_Start.assign(static_cast<std::size_t>(ns) + 1, 0);
    for (int s = 0; s < ns; ++s)
        if (int p = At(tree.Parent, s); p >= 0) At(tree.Child_Start, p + 1) += 1;
    for (int s = 0; s < ns; ++s) At(tree.Child_Start, s + 1) += At(tree.Child_Start, s);
    tree.Children.resize(static_cast<std::size_t>(At(tree.Child_Start, ns)));
    std::vector<int> fill(tree.Child_Start.begin(), tree.Child_Start.end() - 1);
    tree.First.resize(static_cast<std::size_t>(ns));
    for (int s = 0; s < ns; ++s) At(tree.First, s) = s;
    tree.Work.resize(static_cast<std::size_t>(ns));
    std::vector<int> size(static_cast<std::size_t>(ns), 1);
    for (int s = 0; s < ns; ++s) {
        auto u = static_cast<std::size_t>(s);
        tree.Work[u] += double(super[s + 1] - super[s]) * (pi[s + 1] - pi[s]);
        if (tree.First[u] != s - size[u] + 1) return false;  // not postordered
        if (int p = tree.Parent[u]; p >= 0) {
            auto q = static_cast<std::size_t>(p);
            At(tree.Children, fill[q]++) = s;
            tree.Work[q] += tree.Work[u];
            size[q] += size[u];
            tree.First[q] = std::min(tree.First[q], tree.First[u]);
        } else {
            tree.Roots.push_back(s);
        }
    }
    // Where each row below a block lies among its parent's rows: both run in ascending order.
    tree.Place.resize(static_cast<std::size_t>(At(tree.Update_Start, ns)));
    for (int s = 0; s < ns; ++s) {
        int p = At(tree.Parent, s);
        if (p < 0) continue;
        int columns = super[s + 1] - super[s];
        int at = pi[p], end = pi[p + 1];
        std::int64_t out = At(tree.Update_Start, s);
        for (int r = pi[s] + columns; r < pi[s + 1]; ++r) {
            while (at < end && ls[at] < ls[r]) ++at;
            if (at == end || ls[at] != ls[r]) return false;
            At(tree.Place, out++) = at - pi[p];
        }
    }
    tree.Updates.resize(tree.Place.size());
    tree.Unknowns.resize(f.n);
    double total = ns > 0 ? 0 : 1;
    for (int root : tree.Roots) total += At(tree.Work, root);
    tree.Serial_Work = std::max(total / 64, 2e4);
    tree.Usable = true;
    return true;
}

/// Supernode s of a factor: its first column, its rows (its own columns
/// first) and its block of rows × columns, by columns.
struct Supernode {
    int First = 0, Columns = 0, Rows = 0;
    const int* Row = nullptr;
    const double* Block = nullptr;
};

Supernode Supernode_Of(const cholmod_factor& f, int s) {
    const int* super = static_cast<const int*>(f.super);
    const int* pi = static_cast<const int*>(f.pi);
    const int* px = static_cast<const int*>(f.px);
    return {super[s], super[s + 1] - super[s], pi[s + 1] - pi[s], static_cast<const int*>(f.s) + pi[s],
            static_cast<const double*>(f.x) + px[s]};
}

#if defined(SOLVER_LANES)
/// Σ a_c[i]·b[i] for C columns a_c at once, each in eight running sums (i mod
/// 8), which the processor keeps apart: one sum would wait for each addition
/// before the next. Each column's digits are those it has alone.
template <int C> SOLVER_INLINE void Dots(const double* const* a, const double* b, int n, double* out) {
    Lanes lo[C], hi[C];
    for (int c = 0; c < C; ++c) lo[c] = hi[c] = Lanes{0, 0, 0, 0};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes b0 = CONST_LANES(b + i), b1 = CONST_LANES(b + i + 4);
        for (int c = 0; c < C; ++c) {
            lo[c] += CONST_LANES(a[c] + i) * b0;
            hi[c] += CONST_LANES(a[c] + i + 4) * b1;
        }
    }
    for (int c = 0; c < C; ++c) {
        double sum[8] = {lo[c][0], lo[c][1], lo[c][2], lo[c][3], hi[c][0], hi[c][1], hi[c][2], hi[c][3]};
        // The last n mod 8 terms, one to each running sum from the first.
        const double* x = a[c] + i;
        const double* y = b + i;
        switch (n - i) {
            case 7: sum[6] += x[6] * y[6]; [[fallthrough]];
            case 6: sum[5] += x[5] * y[5]; [[fallthrough]];
            case 5: sum[4] += x[4] * y[4]; [[fallthrough]];
            case 4: sum[3] += x[3] * y[3]; [[fallthrough]];
            case 3: sum[2] += x[2] * y[2]; [[fallthrough]];
            case 2: sum[1] += x[1] * y[1]; [[fallthrough]];
            case 1: sum[0] += x[0] * y[0]; [[fallthrough]];
            default: break;
        }
        out[c] = ((sum[0] + sum[1]) + (sum[2] + sum[3])) + ((sum[4] + sum[5]) + (sum[6] + sum[7]));
    }
}

/// owed[i] += Σ_c a_c[i]·y_c over c = 0 .. C − 1 in that order, as C passes
/// of one column each would add them, with one load and store of owed.
template <int C> SOLVER_INLINE void Add_Columns(double* owed, const double* const* a, const double* y, int n) {
    Lanes yc[C];
    for (int c = 0; c < C; ++c) yc[c] = Lanes{y[c], y[c], y[c], y[c]};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Lanes o = CONST_LANES(owed + i);
        for (int c = 0; c < C; ++c) o += CONST_LANES(a[c] + i) * yc[c];
        LANES(owed + i) = o;
    }
    for (; i < n; ++i) {
        double o = owed[i];
        for (int c = 0; c < C; ++c) o += a[c][i] * y[c];
        owed[i] = o;
    }
}
#else
template <int C> SOLVER_INLINE void Dots(const double* const* a, const double* b, int n, double* out) {
    for (int c = 0; c < C; ++c) {
        std::array<double, 8> sum{};
        int i = 0;
        for (; i + 8 <= n; i += 8)
            for (int k = 0; k < 8; ++k) sum[k] += a[c][i + k] * b[i + k];
        for (int k = 0; i < n; ++i, ++k) sum[k] += a[c][i] * b[i];
        out[c] = ((sum[0] + sum[1]) + (sum[2] + sum[3])) + ((sum[4] + sum[5]) + (sum[6] + sum[7]));
    }
}

template <int C> SOLVER_INLINE void Add_Columns(double* owed, const double* const* a, const double* y, int n) {
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < C; ++c) owed[i] += a[c][i] * y[c];
}
#endif

SOLVER_INLINE double Dot(const double* a, const double* b, int n) {
    if (n <= 0) return 0.0;  // the eight empty sums add up to +0
    double out;
    Dots<1>(&a, b, n, &out);
    return out;
}

/// Solves L·y = z for supernode s, in place over its unknowns, and leaves in
/// its update vector what its rows below owe, its children's included.
SOLVER_CLONES void Forward_Node(const cholmod_factor& f, const Supernode_Tree& tree, int s) {
    const Supernode node = Supernode_Of(f, s);
    const int columns = node.Columns, rows = node.Rows;
    double* y = tree.Unknowns.data() + node.First;
    double* owed = tree.Updates.data() + At(tree.Update_Start, s);
    std::fill_n(owed, rows - columns, 0.0);
    for (int c = At(tree.Child_Start, s); c < At(tree.Child_Start, s + 1); ++c) {
        int child = At(tree.Children, c);
        std::int64_t a = At(tree.Update_Start, child), b = At(tree.Update_Start, child + 1);
        const double* from = tree.Updates.data() + a;
        const int* place = tree.Place.data() + a;
        for (std::int64_t i = 0; i < b - a; ++i) {
            int at = place[i];
            if (at < columns) y[at] -= from[i];
            else owed[at - columns] += from[i];
        }
    }
    auto column = [&](int j) { return node.Block + static_cast<std::ptrdiff_t>(j) * rows; };
    for (int j = 0; j < columns; ++j) {
        const double* c = column(j);
        double yj = y[j] / c[j];
        y[j] = yj;
        for (int i = j + 1; i < columns; ++i) y[i] -= c[i] * yj;
    }
    // The rows below take the columns four at a time, each row its terms in column order.
    const int below = rows - columns;
    int j = 0;
    for (; j + 4 <= columns; j += 4) {
        const double* a[4] = {column(j) + columns, column(j + 1) + columns, column(j + 2) + columns,
                              column(j + 3) + columns};
        Add_Columns<4>(owed, a, y + j, below);
    }
    for (; j < columns; ++j) {
        const double* a = column(j) + columns;
        Add_Columns<1>(owed, &a, y + j, below);
    }
}

/// Solves Lᵀ·x = y for supernode s, its ancestors' unknowns being known.
SOLVER_CLONES void Backward_Node(const cholmod_factor& f, const Supernode_Tree& tree, int s) {
    const Supernode node = Supernode_Of(f, s);
    const int columns = node.Columns, rows = node.Rows;
    double* x = tree.Unknowns.data() + node.First;
    thread_local std::vector<double> below, owed;
    below.resize(static_cast<std::size_t>(rows - columns));
    owed.resize(static_cast<std::size_t>(columns));
    for (int i = columns; i < rows; ++i)
        At(below, i - columns) = At(tree.Unknowns, node.Row[i]);
    // The rows below first, two columns at a time in the order the block lies
    // in memory; then the triangle, which must run backwards.
    auto column = [&](int j) { return node.Block + static_cast<std::ptrdiff_t>(j) * rows; };
    int j = 0;
    for (; j + 2 <= columns; j += 2) {
        const double* a[2] = {column(j) + columns, column(j + 1) + columns};
        Dots<2>(a, below.data(), rows - columns, owed.data() + j);
    }
    for (; j < columns; ++j) owed[static_cast<std::size_t>(j)] = Dot(column(j) + columns, below.data(), rows - columns);
    for (j = columns - 1; j >= 0; --j) {
        double t = x[j] - Dot(column(j) + j + 1, x + j + 1, columns - j - 1) - owed[static_cast<std::size_t>(j)];
        x[j] = t / column(j)[j];
    }
}

void Forward_Subtree(const cholmod_factor& f, const Supernode_Tree& tree, int s) {
    auto u = static_cast<std::size_t>(s);
    if (tree.Work[u] < tree.Serial_Work) {
        for (int t = tree.First[u]; t <= s; ++t) Forward_Node(f, tree, t);
        return;
    }
    int a = tree.Child_Start[u], b = tree.Child_Start[u + 1];
    Parallel_Tasks(a, b - 1, [&](int c) { Forward_Subtree(f, tree, At(tree.Children, c)); });
    Forward_Node(f, tree, s);
}

void Backward_Subtree(const cholmod_factor& f, const Supernode_Tree& tree, int s) {
    auto u = static_cast<std::size_t>(s);
    if (tree.Work[u] < tree.Serial_Work) {
        for (int t = s; t >= tree.First[u]; --t) Backward_Node(f, tree, t);
        return;
    }
    Backward_Node(f, tree, s);
    int a = tree.Child_Start[u], b = tree.Child_Start[u + 1];
    Parallel_Tasks(a, b - 1, [&](int c) { Backward_Subtree(f, tree, At(tree.Children, c)); });
}

/// What our own numeric factorisation needs beyond the tree, laid out once per
/// analysis. It is left-looking, as the library's: a supernode takes its
/// matrix entries, subtracts the update of each descendant whose rows reach
/// its columns, in ascending order of the descendants, then factorises its
/// block. A supernode starts once its children's subtrees are done, and so
/// are all its descendants; as the order of its updates is fixed, the factor
/// is the same on any number of threads.
struct Factor_Plan {
    struct Update {
        int From;        // the descendant
        int Begin, End;  // its rows, from its first, that lie among the supernode's columns
    };
    bool Usable = false;
    std::vector<std::int64_t> Update_Start;  // per supernode, into Updates
    std::vector<Update> Updates;
    std::vector<int> Target;                 // per entry of the matrix, from its first: its place in the factor
    std::vector<double> Work;                // floating-point operations of each subtree
    std::vector<char> Split;                 // the supernodes factorised in panels
    double Serial_Work = 0;                  // a subtree with less runs on one thread
};

/// Below this many operations an update or a block is done by our own loops:
/// each BLAS call takes a lock for its buffers, for which threads then wait,
/// and most updates are small.
constexpr double Small_Work = 2e4;

/// A supernode with more operations of its own than this, and more columns
/// than a panel, is factorised in panels (Factor_In_Panels).
constexpr double Split_Work = 4e6;
constexpr int Panel_Width = 64;

/// The operations of a descendant's update: width columns, into × below.
double Update_Work(double width, double into, double below) { return width * into * (2 * below - into); }
/// The operations of a block's own factorisation.
double Block_Work(double columns, double rows) {
    return columns * columns * columns / 3 + (rows - columns) * columns * columns;
}

/// Lays out the factorisation of the analysed factor f over the upper
/// triangle of the pattern (columns: each column's end; rows: from 0).
void Build_Plan(const cholmod_factor& f, const Supernode_Tree& tree, const std::vector<int>& columns,
                const std::vector<int>& rows, Factor_Plan& plan) {
    plan = Factor_Plan{};
    const int ns = static_cast<int>(f.nsuper), n = static_cast<int>(f.n);
    const int* super = static_cast<const int*>(f.super);
    const int* pi = static_cast<const int*>(f.pi);
    const int* ls = static_cast<const int*>(f.s);
    const int* perm = static_cast<const int*>(f.Perm);
    std::vector<int> owner(static_cast<std::size_t>(n)), position(static_cast<std::size_t>(n));
    for (int s = 0; s < ns; ++s)
        for (int k = super[s]; k < super[s + 1]; ++k) At(owner, k) = s;
    for (int k = 0; k < n; ++k) At(position, perm[k]) = k;

    // The descendants' updates: the rows below a supernode's block fall into
    // its ancestors' columns in runs, one run an ancestor.
    auto runs = [&](auto&& take) {
        for (int d = 0; d < ns; ++d) {
            int columns_d = super[d + 1] - super[d], rows_d = pi[d + 1] - pi[d];
            for (int r = columns_d; r < rows_d;) {
                int s = At(owner, ls[pi[d] + r]), end = r + 1;
                while (end < rows_d && ls[pi[d] + end] < super[s + 1]) ++end;
                take(s, Factor_Plan::Update{d, r, end});
                r = end;
            }
        }
    };
    plan.Update_Start.assign(static_cast<std::size_t>(ns) + 1, 0);
    runs([&](int s, const Factor_Plan::Update&) { At(plan.Update_Start, s + 1) += 1; });
    for (int s = 0; s < ns; ++s) At(plan.Update_Start, s + 1) += At(plan.Update_Start, s);
    plan.Updates.resize(static_cast<std::size_t>(At(plan.Update_Start, ns)));
    std::vector<std::int64_t> fill(plan.Update_Start.begin(), plan.Update_Start.end() - 1);
    runs([&](int s, const Factor_Plan::Update& u) { At(plan.Updates, At(fill, s)++) = u; });

    // Each entry of the upper triangle goes to the lower triangle of the
    // permuted matrix, into the block of the supernode of its column there,
    // among whose rows (ascending) its row is found.
    const int* px = static_cast<const int*>(f.px);
    plan.Target.resize(rows.size());
    for (int c = 0; c < n; ++c)
        for (int a = At(columns, c); a < At(columns, c + 1); ++a) {
            int i = At(position, At(rows, a)), j = At(position, c);
            int column = std::min(i, j), row = std::max(i, j), s = At(owner, column);
            const int* own = ls + pi[s];
            int local = static_cast<int>(std::lower_bound(own, ls + pi[s + 1], row) - own);
            At(plan.Target, a) = px[s] + (column - super[s]) * (pi[s + 1] - pi[s]) + local;
        }

    // The work of each supernode, its updates' and its block's, summed over subtrees.
    plan.Work.assign(static_cast<std::size_t>(ns), 0.0);
    double total = 0;
    for (int s = 0; s < ns; ++s) {
        double columns_s = super[s + 1] - super[s], rows_s = pi[s + 1] - pi[s];
        double work = Block_Work(columns_s, rows_s);
        for (std::int64_t u = At(plan.Update_Start, s); u < At(plan.Update_Start, s + 1); ++u) {
            const Factor_Plan::Update& up = At(plan.Updates, u);
            double width = super[up.From + 1] - super[up.From], into = up.End - up.Begin,
                   below = pi[up.From + 1] - pi[up.From] - up.Begin;
            work += Update_Work(width, into, below);
        }
        At(plan.Work, s) += work;
        plan.Split.push_back(work > Split_Work && super[s + 1] - super[s] > Panel_Width);
        if (int p = At(tree.Parent, s); p >= 0) At(plan.Work, p) += At(plan.Work, s);
        else total += At(plan.Work, s);
    }
    plan.Serial_Work = std::max(total / 256, 2e5);
    plan.Usable = true;
}

/// What a thread keeps for a descendant's update: where each of its rows lies
/// among the supernode's rows, and a slice of the update itself.
struct Update_Workspace {
    std::vector<int> Local;
    std::vector<double> Slice;
};

/// A descendant's update is made and subtracted this many of its columns at
/// a time, so that a thread keeps no more than that slice of it.
constexpr int Update_Slice = 64;

/// The thread's workspace: an update is made and subtracted without a wait
/// between, so that nothing else the thread takes up meanwhile shares it.
Update_Workspace& Thread_Workspace() {
    thread_local Update_Workspace work;
    return work;
}

/// C = L(0:below, :)·L(0:into, :)ᵀ by columns, each from its diagonal down,
/// for L of `width` columns a `stride` apart; as the BLAS would, within rounding.
SOLVER_CLONES void Small_Update(const double* l, int stride, int width, int into, int below, double* c) {
    thread_local std::vector<double> row;
    row.resize(static_cast<std::size_t>(width));
    for (int j = 0; j < into; ++j) {
        double* cj = c + static_cast<std::ptrdiff_t>(j) * below + j;
        std::fill_n(cj, below - j, 0.0);
        auto column = [&](int k) { return l + static_cast<std::ptrdiff_t>(k) * stride + j; };
        for (int k = 0; k < width; ++k) At(row, k) = *column(k);
        int k = 0;
        for (; k + 4 <= width; k += 4) {
            const double* a[4] = {column(k), column(k + 1), column(k + 2), column(k + 3)};
            Add_Columns<4>(cj, a, row.data() + k, below - j);
        }
        for (; k < width; ++k) {
            const double* a = column(k);
            Add_Columns<1>(cj, &a, row.data() + k, below - j);
        }
    }
}

/// The Cholesky factorisation of a small supernode's block, columns × rows,
/// its diagonal block and the rows below at once: 0, or the column from 1
/// whose pivot is not positive.
SOLVER_CLONES int Small_Factor(double* block, int columns, int rows) {
    for (int j = 0; j < columns; ++j) {
        double* cj = block + static_cast<std::ptrdiff_t>(j) * rows + j;
        for (int k = 0; k < j; ++k) {
            const double* a = block + static_cast<std::ptrdiff_t>(k) * rows + j;
            double y = -a[0];
            Add_Columns<1>(cj, &a, &y, rows - j);
        }
        double pivot = cj[0];
        if (!(pivot > 0)) return j + 1;
        double root = std::sqrt(pivot);
        cj[0] = root;
        for (int i = 1; i < rows - j; ++i) cj[i] /= root;
    }
    return 0;
}

/// Supernode s of a factor being factorised.
struct Node_At {
    const cholmod_factor& F;
    int S;
    const int* Super() const { return static_cast<const int*>(F.super); }
    const int* Pi() const { return static_cast<const int*>(F.pi); }
    const int* Row() const { return static_cast<const int*>(F.s); }
    double* Values(int t) const { return static_cast<double*>(F.x) + static_cast<const int*>(F.px)[t]; }
    int Columns() const { return Super()[S + 1] - Super()[S]; }
    int Rows() const { return Pi()[S + 1] - Pi()[S]; }
};

/// Where each row of a descendant's update lies among the supernode's rows.
/// Both run in ascending order, the supernode's own columns first, and every
/// row of the update is one of the supernode's.
void Place_Rows(const Node_At& node, const int* row, int below, std::vector<int>& local) {
    local.resize(static_cast<std::size_t>(below));
    const int first = node.Super()[node.S], columns = node.Columns();
    const int* own = node.Row() + node.Pi()[node.S];
    int p = columns;
    for (int i = 0; i < below; ++i) {
        if (row[i] < first + columns) {
            local[static_cast<std::size_t>(i)] = row[i] - first;
            continue;
        }
        while (own[p] < row[i]) ++p;
        local[static_cast<std::size_t>(i)] = p;
    }
}

/// Subtracts from the supernode the update of a descendant, whose rows
/// Begin ≤ r < End lie among its columns: C = L_d(Begin:, :)·L_d(Begin:End, :)ᵀ,
/// its upper triangle left out, made a slice of columns at a time.
void Subtract_Update(const Node_At& node, const Factor_Plan::Update& up, Update_Workspace& work) {
    const int* super = node.Super();
    const int* pi = node.Pi();
    const int d = up.From, width = super[d + 1] - super[d], rows_d = pi[d + 1] - pi[d];
    const int into = up.End - up.Begin, below = rows_d - up.Begin;
    const double* from = node.Values(d) + up.Begin;
    const int* row = node.Row() + pi[d] + up.Begin;
    Place_Rows(node, row, below, work.Local);
    const int* local = work.Local.data();
    double* block = node.Values(node.S);
    const int rows = node.Rows();
    for (int j0 = 0; j0 < into; j0 += Update_Slice) {
        const int slice = std::min(Update_Slice, into - j0), height = below - j0;
        work.Slice.resize(static_cast<std::size_t>(slice) * static_cast<std::size_t>(height));
        double* c = work.Slice.data();
        const double* l = from + j0;
        if (Update_Work(width, slice, height) < Small_Work) {
            Small_Update(l, rows_d, width, slice, height, c);
        } else {
            const char lower = 'L', no = 'N', yes = 'T';
            const double one = 1, zero = 0;
            dsyrk_(&lower, &no, &slice, &width, &one, l, &rows_d, &zero, c, &height, 1, 1);
            if (int rest = height - slice; rest > 0)
                dgemm_(&no, &yes, &rest, &slice, &width, &one, l + slice, &rows_d, l, &rows_d, &zero, c + slice,
                       &height, 1, 1);
        }
        for (int j = 0; j < slice; ++j) {
            double* target = block + static_cast<std::ptrdiff_t>(local[j0 + j]) * rows;
            const double* cj = c + static_cast<std::ptrdiff_t>(j) * height;
            for (int i = j; i < height; ++i) target[local[j0 + i]] -= cj[i];
        }
    }
}

/// The Cholesky factorisation of a block of columns × rows by columns, its
/// triangle and the rows below: 0, or the column from 1 whose
/// pivot is not positive.
int Factor_Block(double* block, int columns, int rows) {
    if (Block_Work(columns, rows) < Small_Work) return Small_Factor(block, columns, rows);
    const char lower = 'L', yes = 'T', no = 'N', right = 'R';
    const double one = 1;
    int info = 0;
    dpotrf_(&lower, &columns, block, &rows, &info, 1);
    if (info != 0) return info > 0 ? info : 1;
    if (int rest = rows - columns; rest > 0)
        dtrsm_(&right, &lower, &yes, &no, &rest, &columns, &one, block, &rows, block + columns, &rows, 1, 1, 1, 1);
    return 0;
}

/// Factorises supernode s of f, the matrix laid into it and its descendants
/// being done: 0, or the column from 1 within the supernode whose pivot is not positive.
int Factor_Node(const cholmod_factor& f, const Factor_Plan& plan, int s) {
    Node_At node{f, s};
    Update_Workspace& work = Thread_Workspace();
    for (std::int64_t u = At(plan.Update_Start, s); u < At(plan.Update_Start, s + 1); ++u)
        Subtract_Update(node, At(plan.Updates, u), work);
    return Factor_Block(node.Values(s), node.Columns(), node.Rows());
}

/// A large supernode, in panels of Panel_Width columns, fixed whatever the
/// threads: each panel takes the descendants' updates into its columns, the
/// panels in parallel; then the block is factorised panel by panel, the rows
/// below a panel and the panels after it in parallel.
int Factor_In_Panels(const cholmod_factor& f, const Factor_Plan& plan, int s) {
    Node_At node{f, s};
    const int* super = node.Super();
    const int* pi = node.Pi();
    const int columns = node.Columns(), rows = node.Rows();

    const int panels = (columns + Panel_Width - 1) / Panel_Width;
    Parallel_Tasks(0, panels - 1, [&](int k) {
        // The part of each update that falls in the panel's columns.
        const int first = super[s] + k * Panel_Width, last = std::min(first + Panel_Width, super[s + 1]);
        Update_Workspace& work = Thread_Workspace();
        for (std::int64_t u = At(plan.Update_Start, s); u < At(plan.Update_Start, s + 1); ++u) {
            Factor_Plan::Update up = At(plan.Updates, u);
            const int* from = node.Row() + pi[up.From];
            while (up.Begin < up.End && from[up.Begin] < first) ++up.Begin;
            int end = up.Begin;
            while (end < up.End && from[end] < last) ++end;
            up.End = end;
            if (up.Begin < up.End) Subtract_Update(node, up, work);
        }
    });

    double* block = node.Values(s);
    const char lower = 'L', no = 'N', yes = 'T', right = 'R';
    const double one = 1, minus = -1;
    for (int k = 0; k < panels; ++k) {
        const int k0 = k * Panel_Width, width = std::min(Panel_Width, columns - k0);
        double* panel = block + static_cast<std::ptrdiff_t>(k0) * rows + k0;
        int info = 0;
        dpotrf_(&lower, &width, panel, &rows, &info, 1);
        if (info != 0) return k0 + (info > 0 ? info : 1);
        // The rows below the panel's triangle, in slices of fixed height.
        const int below = rows - k0 - width, slices = (below + Panel_Width - 1) / Panel_Width;
        Parallel_Tasks(0, slices - 1, [&](int r) {
            int r0 = k0 + width + r * Panel_Width, height = std::min(Panel_Width, rows - r0);
            dtrsm_(&right, &lower, &yes, &no, &height, &width, &one, panel, &rows,
                   block + static_cast<std::ptrdiff_t>(k0) * rows + r0, &rows, 1, 1, 1, 1);
        });
        // Each later panel less this one's part: its triangle and the rows below.
        Parallel_Tasks(k + 1, panels - 1, [&](int m) {
            const int m0 = m * Panel_Width, mw = std::min(Panel_Width, columns - m0);
            const double* l = block + static_cast<std::ptrdiff_t>(k0) * rows + m0;
            double* target = block + static_cast<std::ptrdiff_t>(m0) * rows + m0;
            dsyrk_(&lower, &no, &mw, &width, &minus, l, &rows, &one, target, &rows, 1, 1);
            if (int rest = rows - m0 - mw; rest > 0)
                dgemm_(&no, &yes, &rest, &mw, &width, &minus, l + mw, &rows, l, &rows, &one, target + mw, &rows, 1,
                       1);
        });
    }
    return 0;
}

/// Factorises the subtrees of a factor, each supernode once its children are
/// done. A supernode past one that failed is left: the first failure, in
/// the supernodes' order, is the one a serial factorisation would meet.
struct Factor_Run {
    const cholmod_factor& F;
    const Supernode_Tree& Tree;
    const Factor_Plan& Plan;
    std::atomic<int> First_Failed;
    std::mutex Lock;
    int Failed_Column = -1;  // of the first failed supernode, from 0

    void Node(int s) {
        if (s > First_Failed.load(std::memory_order_relaxed)) return;
        int info = At(Plan.Split, s) ? Factor_In_Panels(F, Plan, s) : Factor_Node(F, Plan, s);
        if (info == 0) return;
        std::lock_guard<std::mutex> hold(Lock);
        if (s <= First_Failed.load(std::memory_order_relaxed)) {
            First_Failed.store(s, std::memory_order_relaxed);
            Failed_Column = static_cast<const int*>(F.super)[s] + info - 1;
        }
    }

    void Subtree(int s) {
        auto u = static_cast<std::size_t>(s);
        if (Plan.Work[u] < Plan.Serial_Work) {
            for (int t = Tree.First[u]; t <= s; ++t) Node(t);
            return;
        }
        int a = Tree.Child_Start[u], b = Tree.Child_Start[u + 1];
        Parallel_Tasks(a, b - 1, [&](int c) { Subtree(At(Tree.Children, c)); });
        Node(s);
    }
};

}  // namespace

struct Sparse_Cholesky::Library {
    cholmod_common common{};
    cholmod_factor* factor = nullptr;
    cholmod_dense *x = nullptr, *y = nullptr, *e = nullptr;
    std::vector<int> columns;  // the pattern's diagonals, which are its column ends
    std::vector<int> rows;     // from 0; kept only for the library's factorisation
    std::size_t length = 0;    // of the pattern
    int n = 0;
    Supernode_Tree tree;       // made with the analysis
    Factor_Plan plan;          // our own factorisation, when the tree is usable
    int refused = 0;           // the equation of the first pivot that was not positive

    bool trim = true;          // the heap after an analysis

    Library(bool many_solves, Sparse_Cholesky::Ordering ordering) {
        openblas_set_num_threads(1);
        cholmod_start(&common);
        common.print = 0;
        common.supernodal = CHOLMOD_SUPERNODAL;
        common.quick_return_if_not_posdef = true;
        // One ordering, always the same, so that a run gives the same digits
        // every time. Nested dissection: on a plane mesh its factors are
        // smaller than minimum degree's, and their tree is balanced, so that
        // its subtrees solve in parallel.
        common.nmethods = 1;
        common.method[0].ordering = ordering == Sparse_Cholesky::Ordering::Minimum_Degree ? CHOLMOD_AMD : CHOLMOD_NESDIS;
        trim = ordering == Sparse_Cholesky::Ordering::Nested_Dissection;
        common.postorder = true;
        // A supernode may take rows of zeros to grow, which speeds the
        // factorisation; a system solved many times for each factorisation
        // keeps the factor free of them, which the solves then need not read.
        if (many_solves) common.zrelax[0] = common.zrelax[1] = common.zrelax[2] = 0;
    }
    ~Library() {
        Free();
        cholmod_finish(&common);
    }
    void Free() {
        tree = Supernode_Tree{};
        plan = Factor_Plan{};
        if (factor) cholmod_free_factor(&factor, &common);
        for (cholmod_dense** d : {&x, &y, &e})
            if (*d) cholmod_free_dense(d, &common);
    }

    /// A view of A over the pattern, in the library's terms (from 0).
    cholmod_sparse Matrix(const double* values) {
        cholmod_sparse a{};
        a.nrow = a.ncol = static_cast<std::size_t>(n);
        a.nzmax = rows.size();
        a.p = columns.data();
        a.i = rows.data();
        a.x = const_cast<double*>(values);
        a.stype = 1;  // the upper triangle
        a.itype = CHOLMOD_INT;
        a.xtype = CHOLMOD_REAL;
        a.dtype = CHOLMOD_DOUBLE;
        a.sorted = true;
        a.packed = true;
        return a;
    }
};

Sparse_Cholesky::Sparse_Cholesky(bool many_solves, Ordering ordering)
    : lib_(std::make_unique<Library>(many_solves, ordering)) {}
Sparse_Cholesky::~Sparse_Cholesky() = default;

bool Sparse_Cholesky::Analysed() const { return lib_->factor != nullptr; }

void Sparse_Cholesky::Analyse(const Pattern_View& pattern) {
    if (!pattern.Sparse()) throw std::invalid_argument("Sparse_Cholesky: not a sparse pattern");
    Library& l = *lib_;
    l.Free();
    l.n = pattern.Size();
    l.columns.assign(pattern.Diagonals.begin(), pattern.Diagonals.end());
    l.rows.resize(static_cast<std::size_t>(pattern.Length()));
    for (std::size_t a = 0; a < l.rows.size(); ++a) l.rows[a] = pattern.Rows[a + 1] - 1;
    cholmod_sparse a = l.Matrix(nullptr);
    a.xtype = CHOLMOD_PATTERN;
    Serial_Section serial;
    l.factor = cholmod_analyze(&a, &l.common);
    // The ordering's workspace, freed, would otherwise stay in memory beneath
    // the factor's values, which come next.
    cholmod_free_work(&l.common);
#if defined(__GLIBC__)
    if (l.trim) malloc_trim(0);
#endif
    if (!l.factor) throw std::bad_alloc();
    // Our own factorisation writes the values into the library's factor,
    // whose tree must then be usable; else the library factorises.
    if (Build_Tree(*l.factor, l.tree)) Build_Plan(*l.factor, l.tree, l.columns, l.rows, l.plan);
    l.length = l.rows.size();
    // The plan holds where every entry goes; only the library's factorisation reads the rows.
    if (l.plan.Usable) std::vector<int>().swap(l.rows);
}

bool Sparse_Cholesky::Factorize(std::span<const double> A, double fraction) {
    Library& l = *lib_;
    if (!l.factor) throw std::logic_error("Sparse_Cholesky: factorised before the analysis");
    if (A.size() < l.length + 1) throw std::out_of_range("Sparse_Cholesky: matrix shorter than its pattern");
    l.refused = 0;
    if (l.plan.Usable) {
        // The factor's values are laid out at its first factorisation, as the library's own would be.
        if (l.factor->xtype == CHOLMOD_PATTERN &&
            !cholmod_change_factor(CHOLMOD_REAL, true, true, true, true, l.factor, &l.common))
            throw std::bad_alloc();
        // Each pivot is a dpotrf's; the first that is not positive sets the minor, as the library's would.
        int ns = static_cast<int>(l.factor->nsuper);
        // The matrix laid into the factor's blocks, zero elsewhere.
        double* x = static_cast<double*>(l.factor->x);
        const int* px = static_cast<const int*>(l.factor->px);
        Parallel_For(0, ns - 1, [&](int s) { std::fill(x + px[s], x + px[s + 1], 0.0); });
        const std::vector<int>& target = l.plan.Target;
        Parallel_For(0, static_cast<int>(target.size()) - 1, [&](int a) { x[At(target, a)] = A[static_cast<std::size_t>(a) + 1]; });
        Factor_Run run{*l.factor, l.tree, l.plan, {ns}, {}, -1};
        auto roots = static_cast<int>(l.tree.Roots.size());
        Parallel_Tasks(0, roots - 1, [&](int r) { run.Subtree(At(l.tree.Roots, r)); });
        l.factor->minor = run.Failed_Column >= 0 ? static_cast<std::size_t>(run.Failed_Column)
                                                 : static_cast<std::size_t>(l.n);
    } else {
        cholmod_sparse a = l.Matrix(A.data() + 1);
        Serial_Section serial;
        if (!cholmod_factorize(&a, l.factor, &l.common)) return false;
        if (l.common.status != CHOLMOD_OK && l.common.status != CHOLMOD_NOT_POSDEF) return false;
    }
    if (l.factor->minor < static_cast<std::size_t>(l.n)) {
        l.refused = static_cast<const int*>(l.factor->Perm)[l.factor->minor] + 1;
        return false;
    }

    // The pivots are L(k, k)²; each is set against its equation's own diagonal.
    const int* perm = static_cast<const int*>(l.factor->Perm);
    const int* super = static_cast<const int*>(l.factor->super);
    const int* pi = static_cast<const int*>(l.factor->pi);
    const int* px = static_cast<const int*>(l.factor->px);
    const double* x = static_cast<const double*>(l.factor->x);
    for (std::size_t s = 0; s < l.factor->nsuper; ++s) {
        int rows = pi[s + 1] - pi[s];
        for (int k = super[s]; k < super[s + 1]; ++k) {
            int c = k - super[s];
            double root = x[px[s] + static_cast<std::ptrdiff_t>(c) * rows + c];
            double pivot = root * root;
            int q = perm[k] + 1;
            double own = A[static_cast<std::size_t>(l.columns[static_cast<std::size_t>(q)])];
            if (!std::isfinite(pivot) || !(pivot > fraction * std::abs(own))) return false;
        }
    }
    return true;
}

void Sparse_Cholesky::Solve(std::span<double> V) const {
    Library& l = *lib_;
    if (V.size() < static_cast<std::size_t>(l.n) + 1) throw std::out_of_range("Sparse_Cholesky: right-hand side");
    if (l.tree.Usable) {
        // x = Pᵀ L⁻ᵀ L⁻¹ P b, the subtrees in parallel.
        const cholmod_factor& f = *l.factor;
        const int* perm = static_cast<const int*>(f.Perm);
        std::vector<double>& z = l.tree.Unknowns;
        for (int k = 0; k < l.n; ++k) At(z, k) = At(V, perm[k] + 1);
        const Supernode_Tree& tree = l.tree;
        auto roots = static_cast<int>(tree.Roots.size());
        Parallel_Tasks(0, roots - 1, [&](int r) { Forward_Subtree(f, tree, At(tree.Roots, r)); });
        Parallel_Tasks(0, roots - 1, [&](int r) { Backward_Subtree(f, tree, At(tree.Roots, r)); });
        for (int k = 0; k < l.n; ++k) At(V, perm[k] + 1) = At(z, k);
        return;
    }
    cholmod_dense b{};
    b.nrow = b.d = b.nzmax = static_cast<std::size_t>(l.n);
    b.ncol = 1;
    b.x = V.data() + 1;
    b.xtype = CHOLMOD_REAL;
    b.dtype = CHOLMOD_DOUBLE;
    Serial_Section serial;
    if (!cholmod_solve2(CHOLMOD_A, l.factor, &b, nullptr, &l.x, nullptr, &l.y, &l.e, &l.common))
        throw std::bad_alloc();
    std::memcpy(V.data() + 1, l.x->x, static_cast<std::size_t>(l.n) * sizeof(double));
}

int Sparse_Cholesky::Refused_Equation() const { return lib_->refused; }

double Sparse_Cholesky::Factor_Entries() const { return lib_->common.lnz; }
double Sparse_Cholesky::Factor_Flops() const { return lib_->common.fl; }
