#pragma once
// What the solvers' inner loops share: wider vector code chosen when the
// program starts, and four doubles read and written as one. Every clone sums
// in the same order and none contracts a product into an addition, so every
// machine gives the same digits.

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && defined(__ELF__)
#define SOLVER_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SOLVER_CLONES
#endif

#if defined(__GNUC__)
#define SOLVER_INLINE inline __attribute__((always_inline))
#else
#define SOLVER_INLINE inline
#endif

#if defined(__GNUC__)
#define SOLVER_LANES 1
// Four doubles at any address, read and written in place of the array's own.
typedef double Lanes __attribute__((vector_size(32), aligned(8), may_alias));

#define LANES(p) (*reinterpret_cast<Lanes*>(p))
#define CONST_LANES(p) (*reinterpret_cast<const Lanes*>(p))
#endif
