// The example's results as Compare Runs and the distribution chart show
// them: every run of the example goes on to its end without the
// polymerization stopping, so the comparison shows each run's final
// averages; the distribution computed from the records has the run's final
// Mn and Mw, also for a hot run whose late chains are far longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "database.h"
#include "chart_catalog.h"
#include "example_results.h"
#include "plot_data.h"
#include "result_tables.h"
#include "user_numbers.h"

using namespace quarvel;

namespace {

// The records of a run table, each by field name.
std::vector<std::map<std::string, double>> Records(const std::string& path, const std::string& table)
{
    Database db = Database::OpenReadOnly(path);
    RecordReader r(db, table);
    std::vector<std::map<std::string, double>> out;
    while (r.Next()) {
        auto& record = out.emplace_back();
        for (int i = 0; i < r.FieldCount(); ++i) record[r.fields()[static_cast<std::size_t>(i)].name] = r.Number(i);
    }
    return out;
}

// Mn and Mw of a distribution curve, by the trapezoid rule over its points:
// Mw = ∫ M w dM / ∫ w dM, Mn = ∫ w dM / ∫ (w / M) dM. w / M at M = 0 is
// extrapolated from the first two points after it.
struct CurveAverages {
    double mn = 0, mw = 0;
};

CurveAverages AveragesOf(const std::vector<ChartPoint>& points)
{
    double mass = 0, moment = 0, chains = 0;
    const auto perChain = [&](std::size_t i) {
        if (points[i].x > 0) return points[i].y / points[i].x;
        return 2 * points[1].y / points[1].x - points[2].y / points[2].x;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double dx = points[i + 1].x - points[i].x;
        mass += (points[i].y + points[i + 1].y) / 2 * dx;
        moment += (points[i].x * points[i].y + points[i + 1].x * points[i + 1].y) / 2 * dx;
        chains += (perChain(i) + perChain(i + 1)) / 2 * dx;
    }
    return {mass / chains, moment / mass};
}

}  // namespace

TEST(ExampleResults, CompareRunsShowsTheAveragesOfEveryRunsLastRecord)
{
    const resultstest::ExampleResults example;
    ASSERT_EQ(example.runs(), 4);
    ResultsHeader h;
    ASSERT_TRUE(ReadResultsHeader(example.path(), h).ok());
    GroupFlags polymer;
    polymer(3) = 1;
    const std::vector<TableColumn> columns = TableCatalog(h, polymer);
    TableMatrix t;
    ASSERT_TRUE(FillCompareTable(h, example.path(), polymer, t).ok());
    ASSERT_EQ(t.rows, 3 + 4);

    int checked = 0;
    for (int run = 1; run <= 4; ++run) {
        const auto ra = Records(example.path(), "RA" + std::to_string(run)).back();
        const auto rb = Records(example.path(), "RB" + std::to_string(run)).back();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TableColumn& col = columns[c];
            if (col.code != kAtStopTime) continue;
            const auto& last = col.table == kTableRB ? rb : ra;
            ASSERT_TRUE(last.count(col.field)) << col.field;
            EXPECT_EQ(t.At(2 + run, 1 + static_cast<int>(c)), ShowUserNumber(last.at(col.field)))
                << "run " << run << " " << col.field;
            ++checked;
        }
        EXPECT_EQ(t.At(2 + run, 1), "600") << "the time column, run " << run;
    }
    // Time, Mn, Mw, Mz, the polydispersity and the three chain lengths.
    EXPECT_GE(checked, 4 * 8);
    for (const char* field : {"AMN", "AMW", "Z"}) {
        bool shown = false;
        for (const TableColumn& col : columns) shown = shown || (col.field == field && col.code == kAtStopTime);
        EXPECT_TRUE(shown) << field;
    }
}

// The distribution of each run of the example and of a hot run, whose
// initiator is spent within minutes and whose later chains are far longer:
// the grid reaches 3 times the largest instantaneous Mw, and the curve's own
// Mn and Mw are the run's final Mn and Mw within 5 %.
TEST(ExampleResults, DistributionHasTheRunsFinalMnAndMw)
{
    const resultstest::ExampleResults example({resultstest::kHotRun});
    ASSERT_EQ(example.runs(), 5);
    ResultsHeader h;
    ASSERT_TRUE(ReadResultsHeader(example.path(), h).ok());
    const std::vector<ChartVariable> catalogue = ChartCatalog(h);
    int mwd = -1;
    for (std::size_t r = 0; r < catalogue.size(); ++r)
        if (catalogue[r].caption == "Molecular Weight Distribution") mwd = static_cast<int>(r);
    ASSERT_GE(mwd, 0);

    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PlotData plot;
        const Outcome made = BuildPlot(h, example.path(), catalogue, mwd, RowOfXPosition(catalogue, 0), {run}, plot);
        ASSERT_TRUE(made.ok()) << made.message();
        const std::vector<ChartPoint> points = plot.curves.at(0).Points();
        ASSERT_GE(points.size(), 100u);
        const auto rb = Records(example.path(), "RB" + std::to_string(run));
        double longest = rb.back().at("AMW");
        for (const auto& r : rb) longest = std::max(longest, r.at("MWINST"));
        EXPECT_EQ(points.front().x, 0);
        EXPECT_NEAR(points.back().x / (3 * longest), 1, 1e-12);

        const CurveAverages curve = AveragesOf(points);
        const double mn = rb.back().at("AMN"), mw = rb.back().at("AMW");
        std::cout << "run " << run << ": " << points.size() << " points to " << points.back().x << " g/mol; Mn "
                  << curve.mn << " against " << mn << ", Mw " << curve.mw << " against " << mw << "\n";
        EXPECT_NEAR(curve.mn / mn, 1, 0.05) << curve.mn << " against " << mn;
        EXPECT_NEAR(curve.mw / mw, 1, 0.05) << curve.mw << " against " << mw;
    }
}
