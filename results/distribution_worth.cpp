#include "distribution_worth.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace quarvel {

namespace {

std::string Significant(double v)
{
    std::ostringstream out;
    out << std::setprecision(4) << v;
    return out.str();
}

std::string Percent(double gap)
{
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%", 100 * gap);
    return text;
}

// How far the spacing of the records can move the curve's Mn and Mw at
// most, relative to the curve's own: the polymer of each interval is
// shared between its two records, so its chains and its weight moment lie
// between those of the two records' instantaneous distributions. An
// interval beside a record without a distribution (the run's start) has
// all its polymer given the other record's; what it really holds is known
// only from the run's accumulated averages at its two ends, and a shorter
// interval moves the curve by as much as the two differ.
struct SpacingBounds {
    double mn = 0, mw = 0;
};

// The chains and the weight moment, in chain lengths, that a record's
// accumulated averages count in the polymer made up to it.
struct Counted {
    bool known = false;
    double chains = 0, moment = 0;
};

Counted CountedUpTo(const DistributionRecord& r, double mwmon)
{
    if (!(r.prod > 0)) return {true, 0, 0};
    if (!(r.mn > 0) || !(r.mw > 0) || !std::isfinite(r.mn + r.mw)) return {};
    return {true, r.prod * mwmon / r.mn, r.prod * r.mw / mwmon};
}

SpacingBounds SpacingBoundsOf(const SiteRecords& sites, double mwmon, const CurveAverages& own)
{
    double chains = 0, moment = 0, polymer = 0;
    for (const std::vector<DistributionRecord>& records : sites) {
        ForEachInterval(records, [&](const RecordInterval& i) {
            const DistributionRecord& a = i.before;
            const DistributionRecord& b = i.after;
            const double made = i.made;
            polymer += made;
            const bool first = i.beforeCarries, second = i.afterCarries;
            if (first && second) {
                chains += made * std::abs(ChainsPerPolymer(a.tau, a.beta) - ChainsPerPolymer(b.tau, b.beta));
                moment += made * std::abs(WeightAverageLength(a.tau, a.beta) - WeightAverageLength(b.tau, b.beta));
            } else if (first || second) {
                const DistributionRecord& given = first ? a : b;
                const Counted before = CountedUpTo(a, mwmon), after = CountedUpTo(b, mwmon);
                if (!before.known || !after.known) return;
                chains += std::abs(after.chains - before.chains - made * ChainsPerPolymer(given.tau, given.beta));
                moment += std::abs(after.moment - before.moment - made * WeightAverageLength(given.tau, given.beta));
            }
        });
    }
    if (!(polymer > 0)) return {};
    return {chains / polymer * own.rn, moment / polymer / own.rw};
}

// Whether the spacing explains a gap: the curve moved as far as the
// spacing can move it is within the tolerance. Gaps are ratios, so a gap
// of several times the run's value is set against the bound as one.
bool SpacingExplains(double gap, double bound)
{
    const double ratio = gap >= 0 ? 1 + gap : 1 / (1 + gap);
    return ratio <= (1 + bound) * (1 + kDistributionTolerance);
}

// The last record's dead moments give the run's Mn and Mw within this, so
// they count the same polymer (a file stored through number masks keeps
// four digits).
constexpr double kSameAverages = 1e-2;

// The run's final averages with its live chains counted beside its dead
// polymer, and the live chains' share of the polymer and of its second
// moment.
struct WithLiveChains {
    double mn = 0, mw = 0;
    double polymerShare = 0, secondMomentShare = 0;
};

// The averages with the live chains, where the last record's dead moments
// are those of the run's Mn and Mw; none otherwise.
std::optional<WithLiveChains> WithLiveChainsOf(const FinalMoments& last, double mwmon, double mn, double mw)
{
    const auto& dead = last.dead;
    const auto& live = last.live;
    for (int i = 0; i < 3; ++i)
        if (!(dead[i] > 0) || !(live[i] >= 0) || !std::isfinite(dead[i] + live[i])) return std::nullopt;
    const auto same = [](double a, double b) { return std::abs(a / b - 1) <= kSameAverages; };
    if (!same(mwmon * dead[1] / dead[0], mn) || !same(mwmon * dead[2] / dead[1], mw)) return std::nullopt;
    const double all[3] = {dead[0] + live[0], dead[1] + live[1], dead[2] + live[2]};
    return WithLiveChains{mwmon * all[1] / all[0], mwmon * all[2] / all[1], live[1] / all[1], live[2] / all[2]};
}

double GapOf(const DistributionGaps& g, DistributionGaps::Which which)
{
    switch (which) {
    case DistributionGaps::Which::Mn: return g.mn.value_or(0);
    case DistributionGaps::Which::Mw: return g.mw.value_or(0);
    case DistributionGaps::Which::Area: return g.area;
    }
    return 0;
}

}  // namespace

double DistributionGaps::Worst(Which* which) const
{
    Which w = Which::Area;
    double worst = std::abs(area);
    if (mn && std::abs(*mn) > worst) {
        w = Which::Mn;
        worst = std::abs(*mn);
    }
    if (mw && std::abs(*mw) > worst) {
        w = Which::Mw;
        worst = std::abs(*mw);
    }
    if (which) *which = w;
    return worst;
}

DistributionGaps GapsOf(const CurveAverages& own, std::optional<double> mn, std::optional<double> mw, double mwmon)
{
    DistributionGaps g;
    if (mn) g.mn = own.rn * mwmon / *mn - 1;
    if (mw) g.mw = own.rw * mwmon / *mw - 1;
    g.area = own.area - 1;
    return g;
}

std::string DistributionNote(const std::vector<DistributionRecord>& records, double mwmon,
                             const WeightDistribution& d, std::optional<double> mn, std::optional<double> mw)
{
    return DistributionNote(SiteRecords{records}, mwmon, d, mn, mw);
}

std::string DistributionNote(const SiteRecords& sites, double mwmon, const WeightDistribution& d,
                             std::optional<double> mn, std::optional<double> mw, int sharedSiteTypes,
                             const std::optional<FinalMoments>& last)
{
    const CurveAverages own = AveragesOfCurve(d.chainLengths, d.weights);
    const DistributionGaps gaps = GapsOf(own, mn, mw, mwmon);
    DistributionGaps::Which worst = DistributionGaps::Which::Area;
    const bool off = !(gaps.Worst(&worst) <= kDistributionTolerance);
    if (!off && mn && mw) return {};

    std::string note = "This curve has Mn " + Significant(own.rn * mwmon) + " and Mw " +
                       Significant(own.rw * mwmon) + " g/mol and holds " +
                       Significant(100 * (1 + gaps.area)) + " % of the polymer made; ";
    if (mn && mw)
        note += "the run ends with Mn " + Significant(*mn) + " and Mw " + Significant(*mw) + " g/mol (curve " +
                Percent(*gaps.mn) + " and " + Percent(*gaps.mw) + ").";
    else
        note += std::string("the run's last record holds no final ") + (mn ? "Mw" : mw ? "Mn" : "Mn or Mw") +
                " to compare it with.";
    if (!off) return note;

    // The run's Mn and Mw count its dead polymer only; the curve holds all
    // of the polymer made, its live chains too.
    if (const auto live = last && mn && mw ? WithLiveChainsOf(*last, mwmon, *mn, *mw) : std::nullopt) {
        const DistributionGaps withLive = GapsOf(own, live->mn, live->mw, mwmon);
        if (withLive.Worst() <= kDistributionTolerance)
            return note + " The run's Mn and Mw count its dead polymer only, the curve all of the polymer made: " +
                   "its live chains, still growing at the last record, are " +
                   Significant(100 * live->polymerShare) + " % of it but hold " +
                   Significant(100 * live->secondMomentShare) + " % of its second moment. With them the run has Mn " +
                   Significant(live->mn) + " and Mw " + Significant(live->mw) + " g/mol (curve " +
                   Percent(*withLive.mn) + " and " + Percent(*withLive.mw) +
                   "); a shorter printing interval does not change that.";
    }
    if (sharedSiteTypes > 1 && worst != DistributionGaps::Which::Area)
        return note + " The file holds one instantaneous distribution (TAU1INST, TAU2INST) per record for all " +
               std::to_string(sharedSiteTypes) +
               " site types: it was written before each site type's own were stored, and one distribution "
               "cannot describe the polymer of several site types. Calculating the run again stores them and "
               "gives the curve of each site type's polymer.";
    // The spacing explains a gap of Mn or Mw within what it can move them.
    if (worst == DistributionGaps::Which::Area)
        return note + " A shorter printing interval does not change that: part of the polymer made is not "
                      "described by the records' instantaneous distributions (it was made before the first "
                      "record, or where a record holds none).";
    const SpacingBounds bounds = SpacingBoundsOf(sites, mwmon, own);
    const double bound = worst == DistributionGaps::Which::Mn ? bounds.mn : bounds.mw;
    if (SpacingExplains(GapOf(gaps, worst), bound))
        return note + " Its records are too far apart for a closer curve: calculating the run again with a "
                      "shorter printing interval gives one.";
    return note + " The records lie close enough that their spacing moves the curve by at most " +
           Percent(bound).substr(1) + ", so a shorter printing interval does not close the gap: the run's "
           "stored Mn and Mw do not count the chains that its stored instantaneous distributions (TAU1INST, "
           "TAU2INST) describe.";
}

}  // namespace quarvel
