#include "weight_distribution.h"

#include <algorithm>
#include <cmath>

namespace quarvel {

namespace {

// Records whose tau and beta differ by less than this share one evaluation.
constexpr double kSameParameters = 1e-3;
// A record sets the reach of the chain lengths when it carries at least
// this share of the polymer or of its weight-average chain length.
constexpr double kCarrierShare = 1e-4;
// Chains beyond this many number-average lengths of a record hold no
// polymer worth showing (below 1e-9 of its weight).
constexpr double kTailLengths = 30;
// exp(-745) lies below the smallest double: chains whose weight decays by
// more than this exponent hold none.
constexpr double kVanishingDecay = 745;
// Chain counts of two records closer than this share tell no split apart:
// the interval's polymer is halved.
constexpr double kSameChains = 1e-12;

// The trapezoid rule over one interval: y0 at x0 and y1 at x1.
double Strip(double x0, double x1, double y0, double y1) { return (y0 + y1) / 2 * (x1 - x0); }

// The instantaneous distribution holds 1 + tau + beta over chain lengths
// 1, 2, ...: a record's distribution is scaled by its inverse to hold the
// record's polymer.
double Holding(double tau, double beta) { return 1 + tau + beta; }

struct Group {
    double polymer = 0;
    double tau = 0, beta = 0;  // polymer-weighted
};

// The polymer of each interval shared between its two records: as much to
// the earlier one as makes the chains counted so far those of the run's
// accumulated Mn at the interval's end, within the interval's polymer.
std::vector<double> PolymerOfRecords(const std::vector<DistributionRecord>& rec, double mwmon)
{
    const std::size_t n = rec.size();
    std::vector<double> polymer(n, 0.0);
    double chains = 0;
    ForEachInterval(rec, [&](const RecordInterval& i) {
        const DistributionRecord& a = i.before;
        const DistributionRecord& b = i.after;
        const double made = i.made;
        const bool first = i.beforeCarries, second = i.afterCarries;
        if (!first && !second) return;
        double share = first ? 1.0 : 0.0;  // of the earlier record
        if (first && second) {
            share = 0.5;
            const double x0 = made * ChainsPerPolymer(a.tau, a.beta);
            const double x1 = made * ChainsPerPolymer(b.tau, b.beta);
            if (b.mn > 0 && std::abs(x0 - x1) > kSameChains * std::max(x0, x1)) {
                const double wanted = b.prod * mwmon / b.mn - chains;
                share = std::clamp((wanted - x1) / (x0 - x1), 0.0, 1.0);
            }
        }
        polymer[i.index - 1] += made * share;
        polymer[i.index] += made * (1 - share);
        if (first) chains += made * share * ChainsPerPolymer(a.tau, a.beta);
        if (second) chains += made * (1 - share) * ChainsPerPolymer(b.tau, b.beta);
    });
    return polymer;
}

// Consecutive records of nearly the same parameters as one.
std::vector<Group> GroupsOf(const std::vector<DistributionRecord>& rec, const std::vector<double>& polymer)
{
    std::vector<Group> groups;
    double firstTau = 0, firstBeta = 0;
    for (std::size_t k = 0; k < rec.size(); ++k) {
        const double m = polymer[k];
        if (!(m > 0) || !CarriesDistribution(rec[k].tau, rec[k].beta)) continue;
        const double tau = rec[k].tau, beta = rec[k].beta;
        const auto near = [](double x, double y) { return std::abs(x - y) <= kSameParameters * std::max(x, y); };
        if (groups.empty() || !near(tau, firstTau) || !near(beta, firstBeta)) {
            groups.push_back({});
            firstTau = tau;
            firstBeta = beta;
        }
        Group& g = groups.back();
        g.tau = (g.tau * g.polymer + tau * m) / (g.polymer + m);
        g.beta = (g.beta * g.polymer + beta * m) / (g.polymer + m);
        g.polymer += m;
    }
    return groups;
}

}  // namespace

bool CarriesDistribution(double tau, double beta)
{
    return tau >= 0 && beta >= 0 && tau + beta > 0 && std::isfinite(tau + beta);
}

double ChainsPerPolymer(double tau, double beta) { return (tau + beta / 2) / Holding(tau, beta); }

double WeightAverageLength(double tau, double beta) { return (2 * tau + 3 * beta) / ((tau + beta) * (tau + beta)); }

CurveAverages AveragesOfCurve(const std::vector<double>& r, const std::vector<double>& w)
{
    double mass = 0, moment = 0, chains = 0;
    for (std::size_t i = 0; i + 1 < r.size() && i + 1 < w.size(); ++i) {
        mass += Strip(r[i], r[i + 1], w[i], w[i + 1]);
        moment += Strip(r[i], r[i + 1], r[i] * w[i], r[i + 1] * w[i + 1]);
        chains += Strip(r[i], r[i + 1], w[i] / r[i], w[i + 1] / r[i + 1]);
    }
    return {mass / chains, moment / mass, mass};
}

bool ComputeDistribution(const std::vector<DistributionRecord>& records, double mwmon, double finalProd,
                         WeightDistribution& out, std::string& why)
{
    return ComputeDistribution(SiteRecords{records}, mwmon, finalProd, out, why);
}

bool ComputeDistribution(const SiteRecords& sites, double mwmon, double finalProd, WeightDistribution& out,
                         std::string& why)
{
    // The distribution is linear in the polymer of the groups: those of
    // every site type together give the sum of the site types' curves.
    std::vector<Group> groups;
    for (const std::vector<DistributionRecord>& records : sites) {
        const std::vector<Group> own = GroupsOf(records, PolymerOfRecords(records, mwmon));
        groups.insert(groups.end(), own.begin(), own.end());
    }
    double polymer = 0, lengthMoment = 0;
    for (const Group& g : groups) {
        polymer += g.polymer;
        lengthMoment += g.polymer * WeightAverageLength(g.tau, g.beta);
    }
    if (!(polymer > 0)) {
        why = "The run makes no polymer.";
        return false;
    }
    // The reach: the longest chains of the records that carry polymer.
    double reach = 0;
    for (const Group& g : groups) {
        const bool carrier = g.polymer >= kCarrierShare * polymer ||
                             g.polymer * WeightAverageLength(g.tau, g.beta) >= kCarrierShare * lengthMoment;
        if (carrier) reach = std::max(reach, kTailLengths / ChainsPerPolymer(g.tau, g.beta));
    }
    if (!std::isfinite(reach)) {
        why = "Its stored values give no finite distribution.";
        return false;
    }
    const double decades = std::log10(reach);
    const int points = std::clamp(static_cast<int>(std::ceil(decades * kDistributionPointsPerDecade)) + 1,
                                  kLeastDistributionPoints, kMostDistributionPoints);
    WeightDistribution d;
    d.chainLengths.resize(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        d.chainLengths[static_cast<std::size_t>(i)] = std::pow(reach, static_cast<double>(i) / (points - 1));
    d.chainLengths.front() = 1;
    d.chainLengths.back() = reach;
    d.weights.assign(d.chainLengths.size(), 0.0);
    for (const Group& g : groups) {
        const double tau = g.tau, beta = g.beta;
        const double decay = std::log1p(tau + beta);
        for (std::size_t i = 0; i < d.chainLengths.size(); ++i) {
            const double r = d.chainLengths[i];
            // Nothing is left of the record's chains this long.
            if (r * decay > kVanishingDecay) break;
            // The polymer times the instantaneous weight chain-length
            // distribution at r, in this order of evaluation.
            double term = g.polymer / Holding(tau, beta);
            term *= tau + beta;
            term *= tau + (beta / 2) * (tau + beta) * (r - 1);
            term *= r;
            term /= std::pow(1 + tau + beta, r);
            if (std::isfinite(term)) d.weights[i] += term;
        }
    }
    for (double& w : d.weights) {
        w /= finalProd;
        if (!std::isfinite(w)) {
            why = "Its stored values give no finite distribution.";
            return false;
        }
    }
    // The axis: where nearly all of the polymer lies below.
    const std::vector<double>& r = d.chainLengths;
    const std::vector<double>& w = d.weights;
    const double total = AveragesOfCurve(r, w).area;
    double below = 0;
    d.axisChainLength = reach;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        below += Strip(r[i], r[i + 1], w[i], w[i + 1]);
        if (below >= kShownPolymer * total) {
            d.axisChainLength = d.chainLengths[i + 1];
            break;
        }
    }
    out = std::move(d);
    return true;
}

}  // namespace quarvel
