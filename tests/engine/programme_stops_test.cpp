// Reactor steps and temperature cycles that switch between two records: the
// integration stops at every switch, and each side of it sees only its own
// programme, so a ramp and a feed follow their closed forms to round-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine_case.h"

using namespace enginetest;

namespace {

constexpr int kLines1 = 4;   // T, X, monomer, solvent
constexpr int kLines2 = 12;  // reactor temperature at 5, volume at 7

// Time spent in the window [from, to) up to t.
double Inside(double t, double from, double to) { return std::max(0.0, std::min(t, to) - from); }

}  // namespace

TEST(ProgrammeStops, RampsSwitchedBetweenRecordsFollowTheirClosedForm)
{
    TempFolder dir;
    // Two cycles inside output intervals of 2: up 0.5 K per unit from 1.3 to
    // 4.1, down 0.25 K per unit from 6.7 to 9.9; 350 K otherwise held.
    EngineCase c;
    c.option(4, 1).cycle(cycle::kCountRow, cycle::kCountColumn, 2);
    c.cycle(1, cycle::kStart, 1.3).cycle(1, cycle::kEnd, 4.1).cycle(1, cycle::kRamp, 0.5);
    c.cycle(2, cycle::kStart, 6.7).cycle(2, cycle::kEnd, 9.9).cycle(2, cycle::kRamp, -0.25);
    c.times(0, 12, 2);
    ASSERT_EQ(c.run(), 0);
    const Records d2 = ReadRecords(2, kLines2);
    ASSERT_EQ(d2.size(), 7u);
    for (const auto& r : d2) {
        const double t = r[0];
        const double T = 350 + 0.5 * Inside(t, 1.3, 4.1) - 0.25 * Inside(t, 6.7, 9.9);
        EXPECT_NEAR(r[5], T, 1e-9 * T) << "t " << t;
    }
}

TEST(ProgrammeStops, FeedSwitchedOnAndOffBetweenRecordsFollowsItsClosedForm)
{
    TempFolder dir;
    // A solvent at 4 mol/L fed at 0.05 L per unit with as much taken out, so
    // the litre of reaction volume stays: from 0.7 to 5.3 the solvent rises
    // to the feed's and the monomer washes out, both exponentially.
    const int sol = EngineCase::Slot(2, 1);
    const double from = 0.7, to = 5.3, rate = 0.05;
    EngineCase c;
    c.count(2, 1).prop(sol, 4, 50.0);
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, from).step(1, step::kEnd, to)
        .step(1, step::kInflow, rate).step(1, step::kOutflow, rate).step(1, sol, 4.0);
    c.times(0, 8, 2);
    ASSERT_EQ(c.run(), 0);
    const Records d1 = ReadRecords(1, kLines1), d2 = ReadRecords(2, kLines2);
    ASSERT_EQ(d1.size(), 5u);
    for (std::size_t i = 0; i < d1.size(); ++i) {
        const double t = d1[i][0];
        const double washed = std::exp(-rate * Inside(t, from, to));
        EXPECT_NEAR(d1[i][2], 5.0 * washed, 1e-9 * 5.0) << "monomer, t " << t;
        EXPECT_NEAR(d1[i][3], 4.0 * (1 - washed), 1e-9 * 4.0) << "solvent, t " << t;
        EXPECT_NEAR(d2[i][7], 1.0, 1e-12) << "volume, t " << t;
    }
}
