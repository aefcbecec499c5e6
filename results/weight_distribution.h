// The molecular weight distribution of the polymer a run made, from the
// instantaneous distribution parameters tau and beta of its records. Each
// record stands for the polymer made about its time: the polymer each
// interval between two records made is shared between its two records so
// that the chains made so far are those the run's accumulated Mn counts.
// The distribution is evaluated on chain lengths from 1 to where the
// longest chains of the records that carry polymer end, in equal steps of
// their logarithm, so short and long chains are both resolved.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace quarvel {

// What one record holds for the distribution.
struct DistributionRecord {
    double prod = 0;  // polymer made up to the record (PROD)
    double tau = 0, beta = 0;
    double mn = 0;    // accumulated number-average molecular weight (AMN)
    double mw = 0;    // accumulated weight-average molecular weight (AMW)
};

inline constexpr int kLeastDistributionPoints = 100;
inline constexpr int kMostDistributionPoints = 4000;
inline constexpr int kDistributionPointsPerDecade = 400;
// A curve whose Mw or area is farther than this from the run's final Mw
// or polymer (or whose Mn from its final Mn) is drawn with a note of how far.
inline constexpr double kDistributionTolerance = 0.03;
// The X axis ends where the curve's last 0.1 % of weight lies: at the chain
// length below which 99.9 % of the polymer under the curve lies, so that
// all but a thousandth of what the curve holds is in view.
inline constexpr double kShownPolymer = 0.999;

struct WeightDistribution {
    std::vector<double> chainLengths;  // increasing, from 1
    std::vector<double> weights;       // polymer per unit chain length over the final production
    double axisChainLength = 0;        // the axis ends here
};

// The instantaneous distribution of parameters tau and beta: whether it
// holds chains, its chains per unit of polymer in chain lengths (1 / Rn),
// and its weight-average chain length.
bool CarriesDistribution(double tau, double beta);
double ChainsPerPolymer(double tau, double beta);
double WeightAverageLength(double tau, double beta);

// One interval between consecutive records `before` and `after` (index
// `index` of the latter) in which polymer was made, and which of the two
// carry a distribution.
struct RecordInterval {
    std::size_t index;
    const DistributionRecord& before;
    const DistributionRecord& after;
    double made;  // after.prod - before.prod, finite and above 0
    bool beforeCarries, afterCarries;
};

// Calls `visit` with every interval of `records` in which polymer was made,
// in their order.
template <class Visit>
void ForEachInterval(const std::vector<DistributionRecord>& records, Visit visit)
{
    for (std::size_t k = 1; k < records.size(); ++k) {
        const DistributionRecord& a = records[k - 1];
        const DistributionRecord& b = records[k];
        const double made = b.prod - a.prod;
        if (!(made > 0) || !std::isfinite(made)) continue;
        visit(RecordInterval{k, a, b, made, CarriesDistribution(a.tau, a.beta), CarriesDistribution(b.tau, b.beta)});
    }
}

// The records of each site type, each with the polymer made at that site
// type, its own tau and beta and the averages of its own polymer; or the
// run's records as one.
using SiteRecords = std::vector<std::vector<DistributionRecord>>;

// True with the distribution in `out`, or false with the reason in `why`.
// `finalProd` is the divisor of the weights. The distribution of several
// site types is the sum of theirs, each from its own records.
bool ComputeDistribution(const SiteRecords& sites, double mwmon, double finalProd, WeightDistribution& out,
                         std::string& why);
bool ComputeDistribution(const std::vector<DistributionRecord>& records, double mwmon, double finalProd,
                         WeightDistribution& out, std::string& why);

// Number- and weight-average chain lengths of a curve of weights per unit
// chain length, and the area under it, by the trapezoid rule over its
// points.
struct CurveAverages {
    double rn = 0, rw = 0;
    double area = 0;
};
CurveAverages AveragesOfCurve(const std::vector<double>& r, const std::vector<double>& w);

}  // namespace quarvel
