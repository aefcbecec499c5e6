// Plot data: curves of ordinary variables from each run's own records, the
// curves of several fields of one run, and the molecular weight
// distribution against an independent evaluation and a fixture computed by
// hand, its grid, and the runs it refuses with their reasons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "chart_catalog.h"
#include "plot_data.h"
#include "results_fixture.h"
#include "results_layout.h"
#include "temp_folder.h"
#include <tuple>

using namespace quarvel;
using resultstest::HeaderOf;
using resultstest::MakeCase;

namespace {

using Named = std::map<std::string, double>;

class PlotDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model_ = MakeCase({.initiators = 1, .energyUnit = kCalories});
        header_ = HeaderOf(*model_);
        catalogue_ = ChartCatalog(header_);
    }
    // A run's records given by field name.
    RunValues Run(const std::vector<Named>& ra, const std::vector<Named>& rb) const
    {
        const ResultsShape shape = ShapeForResults(*model_);
        const auto records = [](const std::vector<FieldDef>& fields, const std::vector<Named>& named) {
            std::vector<std::vector<std::optional<double>>> out;
            for (const Named& n : named) {
                auto& rec = out.emplace_back(fields.size());
                for (const auto& [name, v] : n) {
                    const int at = FieldOrdinal(fields, name);
                    EXPECT_GE(at, 0) << name;
                    rec[static_cast<std::size_t>(at)] = v;
                }
            }
            return TableValues(out);
        };
        return {records(RaFields(shape), ra), records(RbFields(shape), rb)};
    }
    const ChartVariable& Var(const std::string& caption) const
    {
        for (const auto& v : catalogue_)
            if (v.caption == caption) return v;
        throw std::runtime_error("no variable " + caption);
    }

    std::unique_ptr<CaseModel> model_;
    ResultsHeader header_;
    std::vector<ChartVariable> catalogue_;
};

// A run of records at times 0, 10, ... with PROD = run * 100 + k.
std::vector<Named> Production(int run, int records)
{
    std::vector<Named> out;
    for (int k = 0; k < records; ++k) out.push_back({{"T", 10.0 * k}, {"PROD", run * 100.0 + k}});
    return out;
}

}  // namespace

// Two runs of Time and Production, of unequal record counts: each curve
// has its own run's points, all of them, and nothing of the other run.
TEST_F(PlotDataTest, EveryCurveHasItsOwnRunsRecords)
{
    PlotData plot;
    SetPlotNormal(plot, Var("Time"), Var("Production"), {3, 1},
                  {Run(Production(3, 5), std::vector<Named>(5)), Run(Production(1, 1200), std::vector<Named>(1200))});
    ASSERT_EQ(plot.curves.size(), 2u);
    EXPECT_EQ(plot.curves[0].run, 3);
    EXPECT_EQ(plot.curves[0].name, "Run 3");
    EXPECT_EQ(plot.curves[1].name, "Run 1");
    EXPECT_EQ(plot.xTitle, "Time [min]");
    EXPECT_EQ(plot.yTitle, "Production [kg]");
    const auto first = plot.curves[0].Points();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[4], (ChartPoint{40, 304}));
    const auto second = plot.curves[1].Points();
    ASSERT_EQ(second.size(), 1200u);  // beyond any fixed table of points
    EXPECT_EQ(second[1199], (ChartPoint{11990, 1299}));

    // The shorter run again, after the longer one: nothing left over.
    SetPlotNormal(plot, Var("Time"), Var("Production"), {3}, {Run(Production(3, 5), std::vector<Named>(5))});
    ASSERT_EQ(plot.curves.size(), 1u);
    EXPECT_EQ(plot.curves[0].Points().size(), 5u);
}

TEST_F(PlotDataTest, AnEmptyValueLeavesOutItsPointOnly)
{
    std::vector<Named> ra = Production(1, 4);
    ra[2].erase("PROD");
    PlotData plot;
    SetPlotNormal(plot, Var("Time"), Var("Production"), {1}, {Run(ra, std::vector<Named>(4))});
    const auto points = plot.curves[0].Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], (ChartPoint{30, 103}));
    // RB values beyond RA's records are not drawn.
    std::vector<Named> rb;
    for (int k = 0; k < 6; ++k) rb.push_back({{"T", 10.0 * k}, {"AMN", 1000.0 + k}});
    SetPlotNormal(plot, Var("Time"), Var("Polymer - Mn"), {1}, {Run(Production(1, 4), rb)});
    EXPECT_EQ(plot.curves[0].Points().size(), 4u);
}

// Mn, Mw and Mz of a run of 40 records: three curves of that run over the
// same times, from the fields AMN, AMW and AMZ.
TEST_F(PlotDataTest, SeveralFieldsOfOneRun)
{
    std::vector<Named> ra, rb;
    for (int k = 0; k < 40; ++k) {
        ra.push_back({{"T", 5.0 * k}});
        rb.push_back({{"T", 5.0 * k}, {"AMN", 1000.0 + k}, {"AMW", 2000.0 + k}, {"AMZ", 3000.0 + k}});
    }
    PlotData plot;
    ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), Var("Polymer - Mn, Mw, Mz"), 7, Run(ra, rb)).ok());
    ASSERT_EQ(plot.curves.size(), 3u);
    const char* names[] = {"Mn", "Mw", "Mz"};
    for (int j = 0; j < 3; ++j) {
        const Curve& c = plot.curves[static_cast<std::size_t>(j)];
        EXPECT_EQ(c.run, 7);
        EXPECT_EQ(c.name, names[j]);
        const auto points = c.Points();
        ASSERT_EQ(points.size(), 40u);
        EXPECT_EQ(points[39], (ChartPoint{195, 1000.0 * (j + 1) + 39}));
    }
    EXPECT_EQ(plot.yTitle, "Molecular Weight [g/mol]");

    ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), Var("Polymer - Mn, Mw"), 7, Run(ra, rb)).ok());
    EXPECT_EQ(plot.curves.size(), 2u);
}

// Termination by disproportionation only (beta = 0) at constant tau: the
// accumulated weight distribution is the most probable one,
// tau^2 r (1 + tau)^-r, times the polymer made over the final production,
// at every point of a grid of equal steps from 0 to 3 Mw, the step at most
// a twentieth of Mn.
TEST_F(PlotDataTest, DistributionIsTheMostProbableOneAtConstantTau)
{
    const double tau = 2.5e-3, mwmon = 104.15, mn = mwmon / tau, mw = 2 * mn;
    std::vector<Named> ra, rb;
    double made = 0;
    const double dt = 10;
    for (int k = 0; k < 30; ++k) {
        const double rate = 0.02 * std::exp(-0.05 * k);
        if (k > 0) made += rate * dt;
        ra.push_back({{"T", 3.0 + dt * k}, {"PROD", 0.01 * k}, {"TXREAC", rate}, {"TAU1INST", tau}, {"TAU2INST", 0}});
        rb.push_back({{"T", 3.0 + dt * k}, {"AMW", mw}, {"MWMON", mwmon}, {"MNINST", mn}, {"MWINST", mw}});
    }
    made += ra[0]["TXREAC"] * dt;  // every record adds its step, the first too
    const double prod = ra.back()["PROD"];

    PlotData plot;
    ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 4, Run(ra, rb)).ok());
    ASSERT_EQ(plot.curves.size(), 1u);
    EXPECT_EQ(plot.curves[0].name, "Run 4");
    EXPECT_EQ(plot.xTitle, "Molecular Weight [g/mol]");
    EXPECT_EQ(plot.yTitle, "Molecular Weight Distribution");
    const auto points = plot.curves[0].Points();
    ASSERT_GE(points.size(), 100u);
    const double step = points[1].x;
    EXPECT_LE(step, mn / 20 * (1 + 1e-12));
    EXPECT_NEAR(points.back().x, 3 * mw, 1e-9 * mw);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ChartPoint& p = points[i];
        EXPECT_NEAR(p.x, step * static_cast<double>(i), 1e-9 * mw) << i;
        const double r = p.x / mwmon;
        const double want = tau * tau * r * std::pow(1 + tau, -r) * made / prod;
        if (i == 0) {
            EXPECT_EQ(p.y, 0.0);
        } else {
            EXPECT_NEAR(p.y / want, 1.0, 1e-9) << "point " << i;
        }
    }
}

// Three records one time unit apart from t = 5, rates 1, 2, 3, tau = beta
// = 0.5, final production 6, Mw 990, monomer 100 g/mol: 100 points to 3 Mw,
// dr = 0.3, and each record adds Rp (0.5 + 0.25 (r - 1)) r / 2^r.
TEST_F(PlotDataTest, DistributionOfAThreeRecordRunByHand)
{
    std::vector<Named> ra, rb;
    for (int k = 0; k < 3; ++k) {
        ra.push_back({{"T", 5.0 + k}, {"PROD", 2.0 * k + 2}, {"TXREAC", k + 1.0}, {"TAU1INST", 0.5}, {"TAU2INST", 0.5}});
        rb.push_back({{"T", 5.0 + k}, {"AMW", 990}, {"MWMON", 100}});
    }
    PlotData plot;
    ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 1, Run(ra, rb)).ok());
    const auto p = plot.curves[0].Points();
    ASSERT_EQ(p.size(), 100u);
    EXPECT_EQ(p[0], (ChartPoint{0, 0}));
    // r = 0.3: 6 * 0.325 * 0.3 / 2^0.3 / 6.
    EXPECT_NEAR(p[1].x, 30, 1e-12);
    EXPECT_NEAR(p[1].y, 0.07919460864473296, 1e-14);
    // r = 1.2: 0.55 * 1.2 / 2^1.2.
    EXPECT_NEAR(p[4].x, 120, 1e-12);
    EXPECT_NEAR(p[4].y, 0.287281685887721, 1e-14);
    // r = 3: 1.0 * 3 / 8.
    EXPECT_NEAR(p[10].x, 300, 1e-12);
    EXPECT_NEAR(p[10].y, 0.375, 1e-14);
    EXPECT_NEAR(p[99].x, 2970, 1e-9);
}

// Where the grid ends and how fine it is: 3 times the longest chains of
// any record, equal steps of at most a twentieth of the shortest chains of
// a record that makes polymer, 100 points at least and 20000 at most.
TEST_F(PlotDataTest, DistributionGridReachesTheLongestChains)
{
    const struct {
        const char* what;
        std::vector<double> mwinst, mninst, rates;
        double end;      // the last X
        double maxStep;  // 0: the 100 points of the final Mw alone
        int points = 0;  // 0: as the step gives
    } cases[] = {
        {"final Mw only", {}, {}, {1, 1, 1}, 3000, 0, 100},
        {"a late record makes chains 10 times longer", {1000, 1000, 10000}, {}, {1, 1, 1}, 30000, 0, 100},
        {"the instantaneous Mw never exceeds the final one", {500, 600, 700}, {}, {1, 1, 1}, 3000, 0, 100},
        {"short chains early: steps of Mn / 20", {1000, 2000, 20000}, {100, 1000, 10000}, {1, 1, 1}, 60000, 5},
        {"chains of a record that makes no polymer do not count", {1000, 2000, 20000}, {1, 1000, 10000},
         {0, 1, 1}, 60000, 50},
        {"at most 20000 points", {1000, 1000, 1000}, {1e-3, 1000, 1000}, {1, 1, 1}, 3000, 0, 20000},
    };
    for (const auto& c : cases) {
        std::vector<Named> ra, rb;
        for (int k = 0; k < 3; ++k) {
            ra.push_back({{"T", 1.0 * k}, {"PROD", 6}, {"TXREAC", c.rates[k]}, {"TAU1INST", 1e-3}, {"TAU2INST", 0}});
            rb.push_back({{"T", 1.0 * k}, {"AMW", 1000}, {"MWMON", 100}});
            if (!c.mwinst.empty()) rb.back()["MWINST"] = c.mwinst[k];
            if (!c.mninst.empty()) rb.back()["MNINST"] = c.mninst[k];
        }
        PlotData plot;
        ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 1, Run(ra, rb)).ok())
            << c.what;
        const auto points = plot.curves[0].Points();
        ASSERT_GE(points.size(), 100u) << c.what;
        EXPECT_EQ(points.front().x, 0) << c.what;
        EXPECT_NEAR(points.back().x, c.end, 1e-9 * c.end) << c.what;
        if (c.points) {
            EXPECT_EQ(points.size(), static_cast<std::size_t>(c.points)) << c.what;
        }
        if (c.maxStep) {
            EXPECT_LE(points[1].x, c.maxStep * (1 + 1e-12)) << c.what;
            EXPECT_GT(points[1].x, c.maxStep * 0.99) << c.what;
        }
    }
}

TEST_F(PlotDataTest, DistributionEdgeCases)
{
    const auto run = [&](int records, double prod, double tau, double rate, double mw, double mwmon) {
        std::vector<Named> ra, rb;
        for (int k = 0; k < records; ++k) {
            ra.push_back({{"T", 1.0 * k}, {"PROD", prod}, {"TXREAC", rate}, {"TAU1INST", tau}, {"TAU2INST", tau}});
            rb.push_back({{"T", 1.0 * k}, {"AMW", mw}, {"MWMON", mwmon}});
        }
        return Run(ra, rb);
    };
    const ChartVariable& mwd = Var("Molecular Weight Distribution");
    const auto ys = [&](const RunValues& values) {
        PlotData plot;
        EXPECT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), mwd, 1, values).ok());
        std::vector<double> out;
        for (const auto& p : plot.curves.at(0).Points()) out.push_back(p.y);
        return out;
    };
    // No production at the end: Y = 0; tau = beta = 0: Y = 0, X still spans
    // 0..3 Mw.
    for (double y : ys(run(3, 0, 0.5, 1, 1000, 100))) EXPECT_EQ(y, 0.0);
    for (double y : ys(run(3, 5, 0, 1, 1000, 100))) EXPECT_EQ(y, 0.0);
    PlotData plot;
    ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), mwd, 1, run(3, 5, 0, 1, 1000, 100)).ok());
    EXPECT_NEAR(plot.curves[0].Points().back().x, 3 * 1000, 1e-9);

    // A term that overflows is skipped: a record with an enormous rate adds
    // nothing.
    std::vector<Named> ra, rb;
    for (int k = 0; k < 3; ++k) {
        ra.push_back({{"T", 1.0 * k}, {"PROD", 6}, {"TXREAC", k == 1 ? 1e308 : 1.0}, {"TAU1INST", 0.5}, {"TAU2INST", 0.5}});
        rb.push_back({{"T", 1.0 * k}, {"AMW", 990}, {"MWMON", 100}});
    }
    const auto skipped = ys(Run(ra, rb));
    EXPECT_NEAR(skipped[10], 2 * 1.0 * 3 / 8 / 6, 1e-14);

    // Refused, each with its reason.
    const char* const fewer = "The run has fewer than two records.";
    const char* const noMw = "Its last record holds no final Mw.";
    const char* const noMonomer = "Its last record holds no molecular weight of the monomer units.";
    const char* const infinite = "Its stored values give no finite distribution.";
    std::vector<Named> timeless = {{{"PROD", 5}}, {{"PROD", 5}}};
    const struct {
        const char* what;
        RunValues values;
        const char* reason;
    } refused[] = {
        {"one record", run(1, 5, 0.5, 1, 1000, 100), fewer},
        {"no records", run(0, 5, 0.5, 1, 1000, 100), fewer},
        {"Mw 0", run(3, 5, 0.5, 1, 0, 100), noMw},
        {"negative Mw", run(3, 5, 0.5, 1, -5, 100), noMw},
        {"no RB", Run({{{"T", 0}}, {{"T", 1}}}, {}), fewer},
        {"no Mw in the last record", Run({{{"T", 0}}, {{"T", 1}}}, {{{"MWMON", 100}}, {{"MWMON", 100}}}), noMw},
        {"monomer weight 0", run(3, 5, 0.5, 1, 1000, 0), noMonomer},
        {"no times", Run(timeless, {{{"AMW", 1000}, {"MWMON", 100}}, {{"AMW", 1000}, {"MWMON", 100}}}),
         "Its first two records hold no times."},
        {"a final Mw beyond any grid", run(3, 5, 0.5, 1, 1e308, 100), infinite},
        {"a production of 1e-320 against polymer made", run(3, 1e-320, 0.5, 1, 1000, 100), infinite},
        {"a time step beyond the doubles", Run({{{"T", -1e308}}, {{"T", 1e308}}},
                                               {{{"AMW", 1000}, {"MWMON", 100}}, {{"AMW", 1000}, {"MWMON", 100}}}),
         infinite},
    };
    for (const auto& r : refused) {
        PlotData before;
        before.curves.resize(2);
        const Outcome o = SetPlotSpecial(before, header_, Var("Time"), mwd, 1, r.values);
        EXPECT_FALSE(o.ok()) << r.what;
        EXPECT_EQ(o.message(), std::string("The molecular weight distribution cannot be computed for this run. ") +
                                   r.reason)
            << r.what;
        EXPECT_EQ(before.curves.size(), 2u) << r.what;
    }
}

TEST_F(PlotDataTest, XPositionsLeadToTheirRows)
{
    for (std::size_t r = 0; r < catalogue_.size(); ++r) {
        if (catalogue_[r].xPosition >= 0) {
            EXPECT_EQ(RowOfXPosition(catalogue_, catalogue_[r].xPosition), static_cast<int>(r));
        }
    }
    EXPECT_EQ(RowOfXPosition(catalogue_, -1), -1);
    EXPECT_EQ(RowOfXPosition(catalogue_, 500), -1);
}

// Draw on the results file: nothing without a selection or a run; the
// listed runs as curves; a refused distribution gives its message.
TEST_F(PlotDataTest, PlotOfTheResultsFile)
{
    test::TempFolder folder;
    const std::string path = folder.file("r.qvr");
    resultstest::WriteHeader(path, *model_);
    const ResultsShape shape = ShapeForResults(*model_);
    const int raFields = static_cast<int>(RaFields(shape).size()), rbFields = static_cast<int>(RbFields(shape).size());
    resultstest::AddRun(path, *model_, 1, resultstest::DistinctRecords(1, 1, 4, raFields),
                        resultstest::DistinctRecords(1, 2, 4, rbFields));
    resultstest::AddRun(path, *model_, 2, resultstest::DistinctRecords(2, 1, 1, raFields),
                        resultstest::DistinctRecords(2, 2, 1, rbFields));
    const int time = RowOfXPosition(catalogue_, 0);
    const int production = static_cast<int>(&Var("Production") - catalogue_.data());
    const int mwd = static_cast<int>(&Var("Molecular Weight Distribution") - catalogue_.data());

    PlotData plot;
    for (auto [y, x, runs] : {std::tuple{-1, time, std::vector<int>{1}}, std::tuple{production, -1, std::vector<int>{1}},
                              std::tuple{production, time, std::vector<int>{}}}) {
        ASSERT_TRUE(BuildPlot(header_, path, catalogue_, y, x, runs, plot).ok());
        EXPECT_TRUE(plot.curves.empty());
    }
    ASSERT_TRUE(BuildPlot(header_, path, catalogue_, production, time, {2, 1}, plot).ok());
    ASSERT_EQ(plot.curves.size(), 2u);
    EXPECT_EQ(plot.curves[0].Points().size(), 1u);
    EXPECT_EQ(plot.curves[1].Points().size(), 4u);
    EXPECT_EQ(plot.curves[1].Points()[3].x, 30);

    // Run 2 has one record: no distribution; the plot stays as it was.
    const Outcome refused = BuildPlot(header_, path, catalogue_, mwd, time, {2}, plot);
    EXPECT_EQ(refused.message(),
              "The molecular weight distribution cannot be computed for this run. The run has fewer than two records.");
    EXPECT_EQ(plot.curves.size(), 2u);
}
