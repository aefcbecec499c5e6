// What a run's computed molecular weight distribution is worth: its Mn and
// Mw against the run's final ones, and its area against the polymer the
// run made. Where one is farther off than kDistributionTolerance, the note
// says why. The run's Mn and Mw count its dead polymer only, while the
// curve holds all the polymer made: where the last record's live chains,
// counted with the dead polymer, bring the run within the tolerance, they
// are the cause (a dead end, whose few live chains outgrow the rest). A gap
// of Mn or Mw within what the records' spacing can move them (each
// interval's polymer lies between the instantaneous distributions of its
// two records) comes from the spacing, and a shorter printing interval
// closes it; a larger one, or a gap of the area, comes from the stored
// values themselves, and no printing interval closes it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "weight_distribution.h"

namespace quarvel {

// Relative gaps: curve over the run's value, minus 1; none where the run
// holds no such value.
struct DistributionGaps {
    std::optional<double> mn, mw;
    double area = 0;  // the curve's polymer over the polymer made, minus 1
    // The largest gap and which it is.
    enum class Which { Mn, Mw, Area };
    double Worst(Which* which = nullptr) const;
};

// `curve` as AveragesOfCurve gives it for the distribution.
DistributionGaps GapsOf(const CurveAverages& curve, std::optional<double> mn, std::optional<double> mw, double mwmon);

// The moments of order 0 to 2, in chain lengths, of a run's dead polymer
// and of its live chains at its last record, each summed over the run's
// moment blocks.
struct FinalMoments {
    std::array<double, 3> dead{}, live{};
};

// The note the chart shows beside the curve: "" when the curve is within
// the tolerance and the run holds its final Mn and Mw; else how far it is
// and why. `sites` and `mwmon` as the curve was computed. `sharedSiteTypes`
// is the number of site types of a run whose file holds one tau and beta
// per record for all of them (written before each site type's were
// stored), else 0. `last` holds the last record's moments where the run
// stores them.
std::string DistributionNote(const SiteRecords& sites, double mwmon, const WeightDistribution& d,
                             std::optional<double> mn, std::optional<double> mw, int sharedSiteTypes = 0,
                             const std::optional<FinalMoments>& last = std::nullopt);
std::string DistributionNote(const std::vector<DistributionRecord>& records, double mwmon,
                             const WeightDistribution& d, std::optional<double> mn, std::optional<double> mw);

}  // namespace quarvel
