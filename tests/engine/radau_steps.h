// Test helper: steps of the two-stage Radau IIA method (implicit, order 3,
// L-stable) of a system written out in a test, for references of stiff
// systems that an explicit method would need millions of steps for. Each
// step solves its stages by Newton's method with a Jacobian by differences.
#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace enginetest {

// Solves a x = b in place (a is n x n, row-major), partial pivoting.
inline void SolveLinear(std::vector<double>& a, std::vector<double>& b, int n)
{
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::abs(a[r * n + c]) > std::abs(a[p * n + c])) p = r;
        if (a[p * n + c] == 0) throw std::runtime_error("singular Newton matrix");
        if (p != c) {
            for (int k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
            std::swap(b[c], b[p]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            if (f == 0) continue;
            for (int k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        double s = b[c];
        for (int k = c + 1; k < n; ++k) s -= a[c * n + k] * b[k];
        b[c] = s / a[c * n + c];
    }
}

// One step of h from y (n states); derivatives(y, dy) fills dy. `scale`
// holds a typical size of each state: the Newton iteration stops when every
// change is below 1e-12 of |y| + scale.
template <class Derivatives>
void RadauStep(std::vector<double>& y, double h, const std::vector<double>& scale, const Derivatives& derivatives)
{
    const int n = static_cast<int>(y.size());
    constexpr double a[2][2] = {{5.0 / 12, -1.0 / 12}, {3.0 / 4, 1.0 / 4}};
    // Jacobian at y by forward differences.
    std::vector<double> f0(n), f1(n), jac(static_cast<std::size_t>(n) * n), yy = y;
    derivatives(y.data(), f0.data());
    for (int j = 0; j < n; ++j) {
        const double d = 1e-7 * (std::abs(y[j]) + scale[j]);
        yy[j] = y[j] + d;
        derivatives(yy.data(), f1.data());
        yy[j] = y[j];
        for (int i = 0; i < n; ++i) jac[i * n + j] = (f1[i] - f0[i]) / d;
    }
    // Newton matrix of the stage increments Z: I - h (A x J).
    const int m = 2 * n;
    std::vector<double> newton(static_cast<std::size_t>(m) * m, 0.0);
    for (int s = 0; s < 2; ++s)
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    newton[(s * n + i) * m + t * n + j] = (s == t && i == j ? 1.0 : 0.0) - h * a[s][t] * jac[i * n + j];
    std::vector<double> z(m, 0.0), stage(n), fs[2] = {std::vector<double>(n), std::vector<double>(n)};
    for (int iter = 0;; ++iter) {
        if (iter == 50) throw std::runtime_error("Radau stages do not converge");
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < n; ++i) stage[i] = y[i] + z[s * n + i];
            derivatives(stage.data(), fs[s].data());
        }
        std::vector<double> residual(m);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < n; ++i)
                residual[s * n + i] = -(z[s * n + i] - h * (a[s][0] * fs[0][i] + a[s][1] * fs[1][i]));
        std::vector<double> lu = newton;
        SolveLinear(lu, residual, m);
        double change = 0;
        for (int k = 0; k < m; ++k) {
            z[k] += residual[k];
            change = std::max(change, std::abs(residual[k]) / (std::abs(y[k % n]) + scale[k % n]));
        }
        if (change < 1e-12) break;
    }
    for (int i = 0; i < n; ++i) y[i] += z[n + i];  // stiffly accurate: the second stage
}

}  // namespace enginetest
