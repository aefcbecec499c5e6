// The non-negative root of W x² + b x = c against the balance itself,
// worked out in long double: no cancellation where W c is small against b²,
// both signs of b, no gain, and coefficients whose squares overflow.
#include <gtest/gtest.h>

#include <cmath>

#include "stable_root.h"

namespace {

TEST(StableRoot, TheRootSatisfiesItsBalanceToTheLastBits)
{
    struct Row {
        const char* name;
        double W, b, c;
    } rows[] = {
        {"pairs and first order alike", 1, 1, 2},
        {"first order dominates (W c / b^2 = 1e-20)", 1e-10, 1, 1e-10},
        {"pairs only", 1e9, 0, 1e-12},
        {"a gain at first order (b < 0)", 2, -3, 5},
        {"near the largest numbers", 1e100, 0, 1e250},
        {"b squared overflows", 1e-10, 1e200, 1e190},
    };
    for (const Row& r : rows) {
        const ostrelle::BalanceRoot got = ostrelle::NonNegativeRoot(r.W, r.b, r.c);
        // The root of the balance in long double (whose range holds the
        // squares), in the form that does not cancel for b > 0.
        const long double W = r.W, b = r.b, c = r.c;
        const long double d = std::sqrt(b * b + 4 * W * c);
        const long double want = b > 0 ? 2 * c / (b + d) : (d - b) / (2 * W);
        EXPECT_GT(got.x, 0) << r.name;
        EXPECT_LE(std::fabs((got.x - want) / want), 4e-16L) << r.name << ": " << got.x << " against " << double(want);
        EXPECT_LE(std::fabs((got.rate - d) / d), 4e-16L) << r.name << ": the rate " << got.rate;
    }
}

TEST(StableRoot, WithoutAGainTheRootIsNoneAndTheRateTheFirstOrderLoss)
{
    for (double c : {0.0, -1.0}) {
        const ostrelle::BalanceRoot r = ostrelle::NonNegativeRoot(1e9, 2.5, c);
        EXPECT_EQ(r.x, 0) << c;
        if (c == 0) {
            EXPECT_EQ(r.rate, 2.5);
        }
    }
    EXPECT_EQ(ostrelle::NonNegativeRoot(1e9, 0, 0).x, 0);
}

}  // namespace
