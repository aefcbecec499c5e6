// The instantaneous distribution's weight-average length, and the chain
// lengths a distribution reaches: as far as the groups of records that carry
// its polymer, or its weight-average length, have chains.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "weight_distribution.h"

using namespace quarvel;

namespace {

// Moment k of the instantaneous weight distribution over chain lengths r,
// w(r) = (tau + beta/2 (tau + beta) r) (tau + beta) r exp(-(tau + beta) r),
// integrated by Simpson's rule in x = (tau + beta) r up to x = 80.
double WeightMoment(double tau, double beta, int k)
{
    const double a = tau + beta;
    const auto integrand = [&](double x) {
        const double r = x / a;
        return std::pow(r, k) * (tau + beta / 2 * a * r) * a * r * std::exp(-x) / a;  // dr = dx / a
    };
    const int n = 20000;
    const double h = 80.0 / n;
    double sum = integrand(0) + integrand(80.0);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * integrand(i * h);
    return sum * h / 3;
}

}  // namespace

TEST(WeightDistribution, WeightAverageLengthIsTheDistributionsOwn)
{
    // Chains ended by disproportionation or transfer alone (beta 0), by
    // combination alone (tau 0), and by both.
    const struct {
        double tau, beta;
    } rows[] = {{1e-3, 0}, {0, 1e-3}, {2e-4, 6e-4}, {3e-2, 1e-2}};
    for (const auto& r : rows) {
        const double expected = WeightMoment(r.tau, r.beta, 1) / WeightMoment(r.tau, r.beta, 0);
        EXPECT_NEAR(WeightAverageLength(r.tau, r.beta), expected, 1e-9 * expected)
            << "tau " << r.tau << ", beta " << r.beta;
    }
}

TEST(WeightDistribution, ReachesTheChainsOfAGroupThatCarriesTheWeightAverageLength)
{
    // One polymer of short chains (tau 1e-2: 99.9 % of its weight below
    // 923, where (1 + x) exp(-x) = 1e-3 with x = tau r) and a small group of
    // long chains (tau 1e-6: 99.9 % below 9.23e6). The long chains carry
    // little polymer, but with 5e-5 of it they hold 100 / (2e4 + 100) of the
    // polymer's weight-average length: the curve reaches over them, and
    // shows them where their own distribution puts them. With 1e-9 of the
    // polymer they hold neither, and the curve ends near the short chains.
    const double shortTau = 1e-2, longTau = 1e-6;
    for (const double longPolymer : {5e-5, 1e-9}) {
        SCOPED_TRACE(longPolymer);
        const std::vector<DistributionRecord> records = {
            {0, shortTau, 0, 0, 0}, {1, shortTau, 0, 0, 0}, {1, longTau, 0, 0, 0}, {1 + longPolymer, longTau, 0, 0, 0}};
        const double finalProd = 1 + longPolymer;
        WeightDistribution d;
        std::string why;
        ASSERT_TRUE(ComputeDistribution(records, 100, finalProd, d, why)) << why;
        ASSERT_FALSE(d.chainLengths.empty());
        const double end = d.chainLengths.back();
        EXPECT_GT(end, 923.0);
        if (longPolymer < 1e-6) {
            EXPECT_LT(end, 1e4);
            continue;
        }
        EXPECT_GT(end, 9.23e6);
        // At the long chains' peak r = 1 / tau the short ones hold nothing.
        std::size_t i = 0;
        while (i + 1 < d.chainLengths.size() && d.chainLengths[i] < 1 / longTau) ++i;
        const double r = d.chainLengths[i];
        const double flory = longPolymer * longTau * longTau * r * std::exp(-longTau * r) / finalProd;
        EXPECT_NEAR(d.weights[i], flory, 1e-4 * flory) << "at r = " << r;
    }
}
