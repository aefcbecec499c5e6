// The non-negative root of a quadratic balance W x² + b x = c: a count
// (chains) that is lost at first order b and in pairs W and gained at c.
#pragma once

#include <cmath>

namespace ostrelle {

struct BalanceRoot {
    double x;     // the root, 0 for c <= 0
    double rate;  // √(b² + 4 W c): the rate at which the count relaxes to it
};

// With b > 0 in the form that does not cancel when W c is small against b²,
// 2c / (b + √(b² + 4 W c)); with b <= 0 as (√(b² + 4 W c) - b) / (2 W),
// which needs W > 0. Where b² or 4 W c overflow, the rate is taken without
// squaring them.
inline BalanceRoot NonNegativeRoot(double W, double b, double c)
{
    double rate = std::sqrt(b * b + 4 * W * c);
    if (std::isinf(rate) && W >= 0 && c >= 0) rate = std::hypot(b, 2 * std::sqrt(W) * std::sqrt(c));
    if (!(c > 0)) return {0, rate};
    return {b > 0 ? 2 * c / (b + rate) : (rate - b) / (2 * W), rate};
}

}  // namespace ostrelle
