// The chains the initiators' radicals start at the quasi-steady count of
// live chains, against the balance solved here by bisection in long double.
#include <gtest/gtest.h>

#include <cmath>

#include "chain_starts.h"

namespace {

using ostrelle::PrimaryRadicals;

// W l^2 + V l = S + F kp / (kp + W l + V), bisected to the last bit of a long
// double, and the chains the radicals start there.
long double ReferenceStarts(const PrimaryRadicals& r)
{
    const long double W = r.termination, V = r.firstOrder, S = r.otherStarts, F = r.formed, p = r.propagation;
    auto share = [&](long double l) { return p / (p + W * l + V); };
    auto balance = [&](long double l) { return W * l * l + V * l - S - F * share(l); };
    long double lo = 0, hi = 1;
    while (balance(hi) < 0) hi *= 2;
    while (!(balance(hi / 2) < 0) && hi > 0) hi /= 2;  // from above: the root's binade
    for (int n = 0; n < 200; ++n) {
        const long double mid = (lo + hi) / 2;
        if (mid <= lo || mid >= hi) break;
        (balance(mid) < 0 ? lo : hi) = mid;
    }
    return F * share((lo + hi) / 2);
}

TEST(ChainStarts, StartsAtTheSteadyCountMatchTheBalanceToTheLastBits)
{
    // Rates per time unit: formed F, kp M, first-order loss, kt, other starts.
    struct Row {
        const char* name;
        PrimaryRadicals r;
    } rows[] = {
        {"share near 1 (slow initiator)", {1e-6, 1e4, 0, 1e9, 1e-8}},
        {"share 0.8 (fast initiator)", {6e-5, 1e3, 0, 1e9, 0}},
        {"radicals mostly terminated (F W > kp^2)", {7.2e-4, 10, 0, 1e9, 0}},
        {"first-order loss dominates", {1e-6, 1e4, 1e5, 1e9, 0}},
        {"other starts dominate", {1e-9, 1e4, 0, 1e9, 1e-3}},
        {"rates near the smallest numbers", {1e-280, 1e-5, 0, 1e-10, 0}},
        {"rates near the largest numbers", {1e250, 1e200, 0, 1e100, 1e249}},
    };
    for (const Row& row : rows) {
        const double got = ostrelle::StartsAtSteadyCount(row.r);
        const long double want = ReferenceStarts(row.r);
        ASSERT_GT(want, 0) << row.name;
        EXPECT_LE(std::abs((got - want) / want), 1e-15) << row.name << ": " << got << " against " << double(want);
        EXPECT_LE(got, row.r.formed) << row.name;
    }
}

TEST(ChainStarts, WithoutTerminationOrMonomerTheCountDoesNotEnter)
{
    // No termination: the share at no live chains.
    EXPECT_DOUBLE_EQ(ostrelle::StartsAtSteadyCount({2e-6, 1e3, 1e3, 0, 0}), 1e-6);
    // No monomer to add: no chain starts, whatever the radicals formed.
    EXPECT_EQ(ostrelle::StartsAtSteadyCount({2e-6, 0, 0, 1e9, 0}), 0);
    EXPECT_EQ(ostrelle::StartsAtSteadyCount({0, 1e3, 0, 1e9, 1e-6}), 0);
}

}  // namespace
