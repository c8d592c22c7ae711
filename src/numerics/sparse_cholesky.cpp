#include "numerics/sparse_cholesky.h"

#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include <omp.h>
#include <suitesparse/cholmod.h>

extern "C" void openblas_set_num_threads(int);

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

}  // namespace

struct Sparse_Cholesky::Library {
    cholmod_common common{};
    cholmod_factor* factor = nullptr;
    cholmod_dense *x = nullptr, *y = nullptr, *e = nullptr;
    std::vector<int> columns;  // the pattern's diagonals, which are its column ends
    std::vector<int> rows;     // from 0
    int n = 0;

    Library() {
        openblas_set_num_threads(1);
        cholmod_start(&common);
        common.print = 0;
        common.supernodal = CHOLMOD_SUPERNODAL;
        common.quick_return_if_not_posdef = true;
        // One ordering, always the same, so that a run gives the same digits every time.
        common.nmethods = 1;
        common.method[0].ordering = CHOLMOD_AMD;
        common.postorder = true;
    }
    ~Library() {
        Free();
        cholmod_finish(&common);
    }
    void Free() {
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

Sparse_Cholesky::Sparse_Cholesky() : lib_(std::make_unique<Library>()) {}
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
    if (!l.factor) throw std::bad_alloc();
}

bool Sparse_Cholesky::Factorize(std::span<const double> A, double fraction) {
    Library& l = *lib_;
    if (!l.factor) throw std::logic_error("Sparse_Cholesky: factorised before the analysis");
    if (A.size() < l.rows.size() + 1) throw std::out_of_range("Sparse_Cholesky: matrix shorter than its pattern");
    cholmod_sparse a = l.Matrix(A.data() + 1);
    {
        Serial_Section serial;
        if (!cholmod_factorize(&a, l.factor, &l.common)) return false;
    }
    if (l.common.status != CHOLMOD_OK || l.factor->minor < static_cast<std::size_t>(l.n)) return false;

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

double Sparse_Cholesky::Factor_Entries() const { return lib_->common.lnz; }
double Sparse_Cholesky::Factor_Flops() const { return lib_->common.fl; }
