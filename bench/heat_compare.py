#!/usr/bin/python3
"""A hydrating block of 50 x 50 elements, 288 heat steps, computed twice: by
build/bench/run_project on the project that bench_sizes writes, and by a plain
sparse direct solve of the same system here (numpy and scipy). Prints both
times, their ratio and the largest temperature difference over the stored
steps.

    bench/heat_compare.py [n]        (BUILD_DIR as for ./check; n = 50)

run_project takes the threads OpenMP gives it (OMP_NUM_THREADS); the solve
here keeps its BLAS to one thread unless OPENBLAS_NUM_THREADS says otherwise.
The times are wall-clock times of one run each.

Not run by ./check: it times, and it needs scipy.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

# Before numpy loads its BLAS; run_project's own threads stay as OpenMP's.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(ROOT, os.environ.get("BUILD_DIR", "build"), "bench")  # an absolute BUILD_DIR stands as it is

f32 = lambda v: float(np.float32(v))

# The block of bench_sizes: 100 mm squares, young concrete, 15 degrees around.
SIDE = 0.1  # [m]
CAPACITY = f32(2500)  # [kJ/m3K]
CONDUCTIVITY = f32(2.4)  # [W/mK]
ACTIVATION = 4000.0  # Q/R [K]
REFERENCE = f32(293)  # [K]
HEAT, TAU, BETA = 120000.0, f32(14), f32(1.1)  # DANI: H exp(-(tau/M)^beta) [kJ/m3]
AMBIENT, CONVECTION = 15.0, 10.0  # [degrees C], [W/m2K]
T0 = 20.0
DT, STEPS, STORE_EVERY = 0.25, 288, 24
TOLERANCE = 0.01


def element_terms():
    """Capacity, conductivity and shape terms of one square, 4 x 4, corners counter-clockwise."""
    g = 1 / np.sqrt(3)
    points = [(-g, -g), (g, -g), (g, g), (-g, g)]  # point k nearest corner k
    xi_c = np.array([-1, 1, 1, -1])
    eta_c = np.array([-1, -1, 1, 1])
    C = np.zeros((4, 4))
    K = np.zeros((4, 4))
    S = np.zeros((4, 4))
    det = (SIDE / 2) ** 2
    for xi, eta in points:
        N = (1 + xi_c * xi) * (1 + eta_c * eta) / 4
        dx = xi_c * (1 + eta_c * eta) / 4 / (SIDE / 2)
        dy = eta_c * (1 + xi_c * xi) / 4 / (SIDE / 2)
        S += np.outer(N, N) * det
        C += np.outer(N, N) * det * CAPACITY
        K += (np.outer(dx, dx) + np.outer(dy, dy)) * det * CONDUCTIVITY
    return C, K, S


def solve_here(n, nodes_xy):
    """Temperatures at every stored step, in the order of the run's nodes."""
    start = time.perf_counter()
    # The run's node of each grid point.
    index = {(round(x / 100), round(y / 100)): k for k, (x, y) in enumerate(nodes_xy)}
    node = np.array([[index[(i, j)] for i in range(n + 1)] for j in range(n + 1)])
    corners = np.array([[node[j, i], node[j, i + 1], node[j + 1, i + 1], node[j + 1, i]]
                        for j in range(n) for i in range(n)])
    count = len(nodes_xy)
    Ce, Ke, Se = element_terms()
    w = DT * 3.6 / 2
    rows = np.repeat(corners, 4, axis=1).ravel()
    cols = np.tile(corners, (1, 4)).ravel()
    ne = len(corners)
    C = sp.csr_matrix((np.tile(Ce.ravel(), ne), (rows, cols)), shape=(count, count))
    K = sp.csr_matrix((np.tile(Ke.ravel(), ne), (rows, cols)), shape=(count, count))
    # Convection on every outer side: h L (1/3, 1/6, 1/3).
    edges = []
    for k in range(n):
        edges += [(node[0, k], node[0, k + 1]), (node[k, n], node[k + 1, n]),
                  (node[n, k + 1], node[n, k]), (node[k + 1, 0], node[k, 0])]
    edges = np.array(edges)
    m1, m2 = SIDE / 3, SIDE / 6
    er = np.concatenate([edges[:, 0], edges[:, 0], edges[:, 1], edges[:, 1]])
    ec = np.concatenate([edges[:, 0], edges[:, 1], edges[:, 0], edges[:, 1]])
    ev = np.concatenate([np.full(len(edges), m1), np.full(len(edges), m2), np.full(len(edges), m2),
                         np.full(len(edges), m1)]) * CONVECTION
    H = sp.csr_matrix((ev, (er, ec)), shape=(count, count))
    A = (C + w * (K + H)).tocsc()
    explicit = (C - w * K).tocsr()
    solve = spla.factorized(A)
    # The ambient's share of both halves: w h (m1 (2 Ta) + m2 (2 Ta)) at each end of a side.
    ambient = np.zeros(count)
    np.add.at(ambient, edges[:, 0], w * CONVECTION * (m1 + m2) * 2 * AMBIENT)
    np.add.at(ambient, edges[:, 1], w * CONVECTION * (m1 + m2) * 2 * AMBIENT)
    Hh = (w * H).tocsr()

    def degree(m):
        out = np.zeros_like(m)
        pos = m > 0
        out[pos] = np.exp(-(TAU / m[pos]) ** BETA)
        return out

    T_old = np.full(count, T0)
    maturity_old = np.zeros((ne, 4))
    stored = [T_old.copy()]
    for s in range(1, STEPS + 1):
        T = T_old.copy()
        base = explicit @ T_old + ambient - Hh @ T_old
        for _ in range(100):
            tm = (T_old[corners] + T[corners]) / 2
            f = np.exp(ACTIVATION * (1 / REFERENCE - 1 / (tm + 273)))
            maturity = maturity_old + f * DT
            q = HEAT * (degree(maturity) - degree(maturity_old))
            rhs = base.copy()
            np.add.at(rhs, corners, q @ Se)
            T_new = solve(rhs)
            done = np.max(np.abs(T_new - T)) <= TOLERANCE
            T = T_new
            if done:
                break
        T_old = T
        maturity_old = maturity
        if s % STORE_EVERY == 0:
            stored.append(T_old.copy())
    return stored, time.perf_counter() - start


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 50
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([os.path.join(BENCH, "bench_sizes"), "--write", "heat", str(n), folder], check=True,
                       stdout=subprocess.DEVNULL)
        start = time.perf_counter()
        subprocess.run([os.path.join(BENCH, "run_project"), os.path.join(folder, "BLOCK.QIM")], check=True,
                       stdout=subprocess.DEVNULL)
        ours = time.perf_counter() - start
        with open(os.path.join(folder, "nodes.txt")) as f:
            nodes_xy = [tuple(map(float, line.split())) for line in f if line.strip()]
        with open(os.path.join(folder, "BLOCK.REA"), "rb") as f:
            data = f.read()
    count = len(nodes_xy)
    records = len(data) // (4 * count)
    run_t = [np.array(struct.unpack_from("<%df" % count, data, 4 * count * r)) for r in range(records)]
    here, theirs = solve_here(n, nodes_xy)
    if len(here) != records:
        sys.exit("stored steps differ: %d here, %d in the run" % (len(here), records))
    worst = max(float(np.max(np.abs(a - b))) for a, b in zip(here, run_t))
    peak = max(float(np.max(t)) for t in run_t)
    print("%d x %d elements, %d steps: run_project %.3f s, numpy + scipy %.3f s, ratio %.2f; "
          "largest difference %.4f degrees over %d stored steps (peak %.2f)"
          % (n, n, STEPS, ours, theirs, ours / theirs, worst, records, peak))
    return 0 if worst <= 0.02 else 1


if __name__ == "__main__":
    sys.exit(main())
