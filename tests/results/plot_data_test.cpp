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

// The record at t = 0, before any polymer is made, has no Mn, Mw, Mz,
// polydispersity or composition (their fields hold 0 there) and no
// instantaneous average (0: no polymer being made); the production and the
// time are drawn there. Each curve of Mn, Mw, Mz starts at the first record
// that holds polymer.
TEST_F(PlotDataTest, ARecordWithoutPolymerHasNoPolymerProperties)
{
    model_ = MakeCase({.monomers = 2, .initiators = 1});
    header_ = HeaderOf(*model_);
    catalogue_ = ChartCatalog(header_);
    std::vector<Named> ra, rb;
    for (int k = 0; k < 4; ++k) {
        const double made = k == 0 ? 0 : 1.0 * k;
        ra.push_back({{"T", 10.0 * k}, {"PROD", made}});
        rb.push_back({{"T", 10.0 * k}, {"AMN", made * 1e3}, {"AMW", made * 2e3}, {"AMZ", made * 3e3},
                      {"Z", k ? 2.0 : 0.0}, {"CX1", k ? 0.0 : 0.0}, {"CX2", k ? 1.0 : 0.0},
                      {"MNINST", k > 1 ? 5e3 : 0.0}, {"MWINST", k > 1 ? 1e4 : 0.0}});
    }
    const struct {
        const char* variable;
        std::size_t points;
        double firstTime;
    } cases[] = {
        {"Polymer - Mn", 3, 10},
        {"Polymer - Mw", 3, 10},
        {"Polymer - Mz", 3, 10},
        {"Polymer - Polidispersity", 3, 10},
        {"Composition - Fraction of M1", 3, 10},  // 0 in the polymer is a value
        {"Composition - Fraction of M2", 3, 10},
        {"Polymer - Instantaneous Mn", 2, 20},
        {"Polymer - Instantaneous Mw", 2, 20},
        {"Production", 4, 0},
        {"Rate of Polymerization", 0, 0},  // no such field in these records
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        PlotData plot;
        SetPlotNormal(plot, Var("Time"), Var(c.variable), {1}, {Run(ra, rb)});
        const auto points = plot.curves.at(0).Points();
        ASSERT_EQ(points.size(), c.points);
        if (!points.empty()) { EXPECT_EQ(points.front().x, c.firstTime); }
    }
    // Time over Mn: the X values are gated the same way.
    PlotData over;
    SetPlotNormal(over, Var("Polymer - Mn"), Var("Time"), {1}, {Run(ra, rb)});
    EXPECT_EQ(over.curves.at(0).Points().size(), 3u);
    PlotData three;
    ASSERT_TRUE(SetPlotSpecial(three, header_, Var("Time"), Var("Polymer - Mn, Mw, Mz"), 1, Run(ra, rb)).ok());
    ASSERT_EQ(three.curves.size(), 3u);
    for (const Curve& c : three.curves) {
        ASSERT_EQ(c.Points().size(), 3u) << c.name;
        EXPECT_EQ(c.Points().front().x, 10) << c.name;
    }
}

// Mn, Mw and Mz of a run of 40 records: three curves of that run over the
// same times, from the fields AMN, AMW and AMZ.
TEST_F(PlotDataTest, SeveralFieldsOfOneRun)
{
    std::vector<Named> ra, rb;
    for (int k = 0; k < 40; ++k) {
        ra.push_back({{"T", 5.0 * k}, {"PROD", 1.0 + k}});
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

// The instantaneous distribution over chain lengths 1, 2, ... holds
// 1 + tau + beta; divided by it, it holds one unit of polymer.
double Instantaneous(double tau, double beta, double r)
{
    return (tau + beta) * (tau + (beta / 2) * (tau + beta) * (r - 1)) * r * std::pow(1 + tau + beta, -r) /
           (1 + tau + beta);
}

// Termination by disproportionation only (beta = 0) at constant tau: the
// accumulated weight distribution is the most probable one at every point,
// times the polymer made over the final production, on chain lengths from 1
// in equal steps of their logarithm, to 30 number-average chain lengths.
TEST_F(PlotDataTest, DistributionIsTheMostProbableOneAtConstantTau)
{
    const double tau = 2.5e-3, mwmon = 104.15;
    const double rn = (1 + tau) / tau, mn = mwmon * rn, mw = mwmon * (2 + tau) / tau;
    std::vector<Named> ra, rb;
    for (int k = 0; k < 30; ++k) {
        ra.push_back({{"T", 3.0 + 10 * k}, {"PROD", 0.01 * k + 0.1}, {"TAU1INST", tau}, {"TAU2INST", 0}});
        rb.push_back({{"T", 3.0 + 10 * k}, {"AMN", mn}, {"AMW", mw}, {"MWMON", mwmon}});
    }
    const double prod = ra.back()["PROD"], made = prod - ra.front()["PROD"];

    PlotData plot;
    const Outcome o = SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 4, Run(ra, rb));
    ASSERT_TRUE(o.ok()) << o.message();
    ASSERT_EQ(plot.curves.size(), 1u);
    EXPECT_EQ(plot.curves[0].name, "Run 4");
    EXPECT_EQ(plot.xTitle, "Molecular Weight [g/mol]");
    EXPECT_EQ(plot.yTitle, "Weight Fraction per g/mol");
    const auto points = plot.curves[0].Points();
    ASSERT_GE(points.size(), 100u);
    EXPECT_NEAR(points.front().x, mwmon, 1e-9);
    EXPECT_NEAR(points.back().x, 30 * mn, 1e-9 * mn);
    const double ratio = points[1].x / points[0].x;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ChartPoint& p = points[i];
        if (i > 0) {
            EXPECT_NEAR(p.x / points[i - 1].x, ratio, 1e-9) << i;
        }
        const double want = Instantaneous(tau, 0, p.x / mwmon) / mwmon * made / prod;
        EXPECT_NEAR(p.y / want, 1.0, 1e-9) << "point " << i;
    }
    // Per g/mol: the area under the curve drawn over g/mol is the share of
    // the polymer its records made; the polymer made before the first
    // record is not in it, and the note says so and why.
    double area = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        area += (points[i].y + points[i + 1].y) / 2 * (points[i + 1].x - points[i].x);
    EXPECT_NEAR(area, made / prod, 1e-4);
    EXPECT_NE(plot.note.find("holds 74.36 % of the polymer made"), std::string::npos) << plot.note;
    EXPECT_NE(plot.note.find("made before the first record"), std::string::npos) << plot.note;
    // The axis ends where the curve's last 0.1 % of weight lies, 99.9 % of
    // the polymer below it: for the most probable distribution where
    // (1 + x) exp(-x) = 0.001, x = 9.233 Rn.
    ASSERT_TRUE(plot.xAxisEnd.has_value());
    EXPECT_NEAR(*plot.xAxisEnd / (9.233 * mn), 1, 0.01);
}

// Termination by combination, alone and beside disproportionation, at
// constant tau and beta: every point is the instantaneous distribution with
// its beta term, the chain lengths reach 30 number-average lengths of
// (1 + tau + beta) / (tau + beta / 2), and the curve holds the polymer made.
TEST_F(PlotDataTest, DistributionOfTerminationByCombination)
{
    const double mwmon = 104.15;
    const struct {
        double tau, beta;
    } cases[] = {{0, 2.5e-3}, {1e-3, 2e-3}, {2e-3, 1e-4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tau " << c.tau << ", beta " << c.beta);
        const double rn = (1 + c.tau + c.beta) / (c.tau + c.beta / 2);
        const double rw = (2 * c.tau + 3 * c.beta) / ((c.tau + c.beta) * (c.tau + c.beta));
        std::vector<Named> ra, rb;
        for (int k = 0; k < 30; ++k) {
            ra.push_back({{"T", 3.0 + 10 * k}, {"PROD", 0.01 * k + 0.1}, {"TAU1INST", c.tau}, {"TAU2INST", c.beta}});
            rb.push_back({{"T", 3.0 + 10 * k}, {"AMN", mwmon * rn}, {"AMW", mwmon * rw}, {"MWMON", mwmon}});
        }
        const double prod = ra.back()["PROD"], made = prod - ra.front()["PROD"];
        PlotData plot;
        const Outcome o =
            SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 4, Run(ra, rb));
        ASSERT_TRUE(o.ok()) << o.message();
        ASSERT_EQ(plot.curves.size(), 1u);
        const auto points = plot.curves[0].Points();
        ASSERT_GE(points.size(), 100u);
        EXPECT_NEAR(points.back().x / (30 * mwmon * rn), 1, 1e-9);
        double area = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double want = Instantaneous(c.tau, c.beta, points[i].x / mwmon) / mwmon * made / prod;
            // By combination alone no chain is one unit long.
            if (want == 0)
                EXPECT_EQ(points[i].y, 0) << "point " << i;
            else
                EXPECT_NEAR(points[i].y / want, 1.0, 1e-9) << "point " << i;
            if (i + 1 < points.size())
                area += (points[i].y + points[i + 1].y) / 2 * (points[i + 1].x - points[i].x);
        }
        EXPECT_NEAR(area, made / prod, 1e-3);
    }
}

// Two records of different tau: the interval's polymer is shared between
// them so that its chains are those of the run's final Mn: a quarter to the
// first, three quarters to the second; the first record, at t = 0, made none.
TEST_F(PlotDataTest, IntervalPolymerIsSharedSoItsChainsAreTheRuns)
{
    const double t1 = 1e-3, t2 = 4e-3, mwmon = 100, prod = 4;
    const double chains = prod * (0.25 * t1 / (1 + t1) + 0.75 * t2 / (1 + t2));
    const double mn = prod * mwmon / chains;
    const double mw = mwmon * (0.25 * (2 + t1) / t1 + 0.75 * (2 + t2) / t2);
    const std::vector<Named> ra = {{{"T", 0}, {"PROD", 0}, {"TAU1INST", t1}, {"TAU2INST", 0}},
                                   {{"T", 10}, {"PROD", prod}, {"TAU1INST", t2}, {"TAU2INST", 0}}};
    const std::vector<Named> rb = {{{"T", 0}, {"AMN", 0}, {"AMW", 0}, {"MWMON", mwmon}},
                                   {{"T", 10}, {"AMN", mn}, {"AMW", mw}, {"MWMON", mwmon}}};
    PlotData plot;
    const Outcome o = SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 1, Run(ra, rb));
    ASSERT_TRUE(o.ok()) << o.message();
    for (const ChartPoint& p : plot.curves.at(0).Points()) {
        const double r = p.x / mwmon;
        const double want = (0.25 * Instantaneous(t1, 0, r) + 0.75 * Instantaneous(t2, 0, r)) / mwmon;
        ASSERT_NEAR(p.y / want, 1, 1e-6) << "r " << r;
    }
    EXPECT_EQ(plot.note, "");
}

// The chain lengths reach 30 number-average lengths of the longest chains
// of a record that carries polymer (a share of 1e-4 or more of the polymer
// or of its weight-average length); the chains of a record that made next
// to none do not stretch them, nor do those of a record that made none.
TEST_F(PlotDataTest, DistributionReachesTheLongestChainsThatCarryPolymer)
{
    const double mwmon = 100;
    const struct {
        const char* what;
        double lateTau;     // the third record's
        double latePolymer; // the polymer of the last interval
        double reachTau;    // the tau whose chains end the grid
    } cases[] = {
        {"no late polymer", 1e-5, 0, 1e-3},
        {"next to none", 1e-5, 1e-12, 1e-3},
        {"a share that counts", 1e-4, 0.01, 1e-4},
        {"chains shorter late", 1e-2, 0.01, 1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> taus = {1e-3, 1e-3, c.lateTau};
        const std::vector<double> prods = {0, 1, 1 + c.latePolymer};
        // The chains the records give, for the final Mn.
        double chains = 0, moment = 0;
        for (int k = 1; k < 3; ++k) {
            const double made = prods[k] - prods[k - 1];
            chains += made * taus[k] / (1 + taus[k]);
            moment += made * (2 + taus[k]) / taus[k];
        }
        std::vector<Named> ra, rb;
        for (int k = 0; k < 3; ++k) {
            ra.push_back({{"T", 1.0 * k}, {"PROD", prods[k]}, {"TAU1INST", taus[k]}, {"TAU2INST", 0}});
            rb.push_back({{"T", 1.0 * k}, {"AMN", prods[2] * mwmon / chains}, {"AMW", mwmon * moment / prods[2]},
                          {"MWMON", mwmon}});
        }
        PlotData plot;
        const Outcome o =
            SetPlotSpecial(plot, header_, Var("Time"), Var("Molecular Weight Distribution"), 1, Run(ra, rb));
        ASSERT_TRUE(o.ok()) << o.message();
        EXPECT_NEAR(plot.curves.at(0).Points().back().x, 30 * mwmon * (1 + c.reachTau) / c.reachTau, 1e-6);
    }
}

TEST_F(PlotDataTest, DistributionEdgeCases)
{
    const auto run = [&](int records, double prod, double tau, double mn, double mw, double mwmon) {
        std::vector<Named> ra, rb;
        for (int k = 0; k < records; ++k) {
            ra.push_back({{"T", 1.0 * k}, {"PROD", prod * k}, {"TAU1INST", tau}, {"TAU2INST", 0}});
            rb.push_back({{"T", 1.0 * k}, {"AMN", mn}, {"AMW", mw}, {"MWMON", mwmon}});
        }
        return Run(ra, rb);
    };
    const ChartVariable& mwd = Var("Molecular Weight Distribution");
    // tau = 1e-3 gives Mn 100100 and Mw 200100 with monomer units of 100 g/mol.
    PlotData plot;
    ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), mwd, 1, run(3, 5, 1e-3, 100100, 200100, 100)).ok());

    EXPECT_EQ(plot.note, "");

    // Refused, each with its reason, where nothing can be drawn.
    const char* const fewer = "The run has fewer than two records.";
    const char* const noMonomer = "Its last record holds no molecular weight of the monomer units.";
    const char* const noPolymer = "The run makes no polymer.";
    const struct {
        const char* what;
        RunValues values;
        std::string reason;
    } refused[] = {
        {"one record", run(1, 5, 1e-3, 100100, 200100, 100), fewer},
        {"no records", run(0, 5, 1e-3, 100100, 200100, 100), fewer},
        {"no RB", Run({{{"T", 0}}, {{"T", 1}}}, {}), fewer},
        {"no polymer field", Run({{{"T", 0}}, {{"T", 1}}}, {{{"MWMON", 100}}, {{"MWMON", 100}}}), noPolymer},
        {"monomer weight 0", run(3, 5, 1e-3, 100100, 200100, 0), noMonomer},
        {"no polymer made", run(3, 0, 1e-3, 100100, 200100, 100), noPolymer},
        {"tau = beta = 0", run(3, 5, 0, 100100, 200100, 100), noPolymer},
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

    // Drawn, with a note of what the curve is worth.
    const std::string curve = "This curve has Mn 1.001e+05 and Mw 2.001e+05 g/mol and holds 100 % of the polymer "
                              "made; ";
    const std::string stays = " The records lie close enough that their spacing moves the curve by at most 0.0 %, "
                              "so a shorter printing interval does not close the gap: the run's stored Mn and Mw "
                              "do not count the chains that its stored instantaneous distributions (TAU1INST, "
                              "TAU2INST) describe.";
    const struct {
        const char* what;
        RunValues values;
        std::string note;
    } noted[] = {
        {"Mw 0", run(3, 5, 1e-3, 100100, 0, 100), curve + "the run's last record holds no final Mw to compare it with."},
        {"negative Mw", run(3, 5, 1e-3, 100100, -5, 100),
         curve + "the run's last record holds no final Mw to compare it with."},
        {"Mn 0", run(3, 5, 1e-3, 0, 200100, 100), curve + "the run's last record holds no final Mn to compare it with."},
        {"half the chains of the curve", run(3, 5, 1e-3, 50000, 200100, 100),
         curve + "the run ends with Mn 5e+04 and Mw 2.001e+05 g/mol (curve +100.3 % and +0.0 %)." + stays},
        {"Mw 49 % above the curve's", run(6, 5, 1e-3, 100100, 1.49 * 200100, 100),
         curve + "the run ends with Mn 1.001e+05 and Mw 2.981e+05 g/mol (curve +0.0 % and -32.9 %)." + stays},
    };
    for (const auto& n : noted) {
        PlotData drawn;
        const Outcome o = SetPlotSpecial(drawn, header_, Var("Time"), mwd, 1, n.values);
        ASSERT_TRUE(o.ok()) << n.what << ": " << o.message();
        EXPECT_EQ(drawn.curves.size(), 1u) << n.what;
        EXPECT_EQ(drawn.note, n.note) << n.what;
    }
}

// A run whose chains lengthen a hundredfold: the file's final Mn and Mw
// are integrated here over its rate, apart from the code under test. With
// records close together the curve is the run's polymer and has no note;
// with few records it is still drawn, and the note gives its gaps and puts
// them down to the spacing, which the records of a shorter printing
// interval close. Close records and a final Mw 49 % above what they give:
// the note names the stored values, not the spacing.
TEST_F(PlotDataTest, ACoarseRunIsDrawnWithWhatItsCurveIsWorth)
{
    const double mwmon = 100, end = 100;
    const auto tauAt = [&](double t) { return 1e-2 * std::pow(1e-2, t / end); };
    // PROD = t: chains and weight moment of the polymer made, by Simpson's rule.
    double chains = 0, moment = 0;
    const int steps = 200000;
    for (int i = 0; i <= steps; ++i) {
        const double t = end * i / steps, tau = tauAt(t);
        const double weight = (i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2);
        chains += weight * tau / (1 + tau);
        moment += weight * (2 + tau) / tau;
    }
    chains *= end / steps / 3;
    moment *= end / steps / 3;
    const double mn = mwmon * end / chains, mw = mwmon * moment / end;
    const auto runOf = [&](int records, double mwFactor = 1) {
        std::vector<Named> ra, rb;
        for (int k = 0; k < records; ++k) {
            const double t = end * k / (records - 1);
            ra.push_back({{"T", t}, {"PROD", t}, {"TAU1INST", tauAt(t)}, {"TAU2INST", 0}});
            rb.push_back({{"T", t}, {"AMN", mn}, {"AMW", mwFactor * mw}, {"MWMON", mwmon}});
        }
        return Run(ra, rb);
    };
    const ChartVariable& mwd = Var("Molecular Weight Distribution");
    PlotData fine, coarse, biased;
    ASSERT_TRUE(SetPlotSpecial(fine, header_, Var("Time"), mwd, 1, runOf(201)).ok());
    EXPECT_EQ(fine.note, "");
    ASSERT_TRUE(SetPlotSpecial(coarse, header_, Var("Time"), mwd, 1, runOf(5)).ok());
    ASSERT_EQ(coarse.curves.size(), 1u);
    EXPECT_GE(coarse.curves[0].Points().size(), 100u);
    EXPECT_NE(coarse.note.find("the run ends with Mn " ), std::string::npos) << coarse.note;
    EXPECT_NE(coarse.note.find("Its records are too far apart for a closer curve: calculating the run again with a "
                               "shorter printing interval gives one."),
              std::string::npos)
        << coarse.note;
    ASSERT_TRUE(SetPlotSpecial(biased, header_, Var("Time"), mwd, 1, runOf(201, 1.49)).ok());
    EXPECT_NE(biased.note.find("Mw 6.408e+05 g/mol (curve +1.4 % and -32.2 %)"), std::string::npos) << biased.note;
    EXPECT_NE(biased.note.find("so a shorter printing interval does not close the gap: the run's stored Mn and Mw "
                               "do not count the chains"),
              std::string::npos)
        << biased.note;
}

// A run as the engine writes one: its first record, at the start, holds no
// instantaneous distribution, and most of the polymer is made early while
// the chains are short. Each record's Mn and Mw are those of the polymer
// made up to it, integrated here over the run's rate. With records far
// apart the curve gives that early polymer the long chains of the first
// record after it, so its Mn is many times the run's: the note puts that
// down to the spacing, which the accumulated averages at that record show.
// Close records: no note; a final Mw 49 % above what they give: the stored
// values.
TEST_F(PlotDataTest, PolymerMadeBeforeTheFirstDistributionIsPutDownToTheSpacing)
{
    const double mwmon = 100, end = 100;
    const auto tauAt = [&](double t) { return 1e-2 * std::pow(1e-3, t / end); };
    const auto rateAt = [](double t) { return std::exp(-t / 5); };
    const int steps = 200000;  // a multiple of every record spacing below
    // Polymer, chains and weight moment made up to each step, by the
    // trapezoid rule.
    std::vector<double> prod(steps + 1, 0.0), chains(steps + 1, 0.0), moment(steps + 1, 0.0);
    for (int i = 1; i <= steps; ++i) {
        const double t0 = end * (i - 1) / steps, t1 = end * i / steps, dt = t1 - t0;
        const auto at = [&](double t, int what) {
            const double tau = tauAt(t);
            return rateAt(t) * (what == 0 ? 1 : what == 1 ? tau / (1 + tau) : (2 + tau) / tau);
        };
        prod[i] = prod[i - 1] + (at(t0, 0) + at(t1, 0)) / 2 * dt;
        chains[i] = chains[i - 1] + (at(t0, 1) + at(t1, 1)) / 2 * dt;
        moment[i] = moment[i - 1] + (at(t0, 2) + at(t1, 2)) / 2 * dt;
    }
    const auto runOf = [&](int records, double lastMwFactor = 1) {
        std::vector<Named> ra, rb;
        for (int k = 0; k < records; ++k) {
            const int i = steps / (records - 1) * k;
            const double t = end * i / steps;
            const bool start = k == 0;
            const double mwFactor = k == records - 1 ? lastMwFactor : 1;
            ra.push_back({{"T", t}, {"PROD", prod[i]}, {"TAU1INST", start ? 0 : tauAt(t)}, {"TAU2INST", 0}});
            rb.push_back({{"T", t},
                          {"AMN", start ? 0 : mwmon * prod[i] / chains[i]},
                          {"AMW", start ? 0 : mwFactor * mwmon * moment[i] / prod[i]},
                          {"MWMON", mwmon}});
        }
        return Run(ra, rb);
    };
    const std::string spacing = "Its records are too far apart for a closer curve: calculating the run again with a "
                                "shorter printing interval gives one.";
    const std::string stored = "so a shorter printing interval does not close the gap: the run's stored Mn and Mw "
                               "do not count the chains";
    const struct {
        const char* what;
        int records;
        double lastMwFactor;
        std::string note;  // "" : none
    } cases[] = {
        {"records close together", 401, 1, ""},
        {"a record every fifth of the run", 6, 1, spacing},
        {"two records", 2, 1, spacing},
        {"records close together, final Mw 49 % above theirs", 401, 1.49, stored},
    };
    const ChartVariable& mwd = Var("Molecular Weight Distribution");
    for (const auto& c : cases) {
        PlotData plot;
        ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), mwd, 1, runOf(c.records, c.lastMwFactor)).ok())
            << c.what;
        ASSERT_EQ(plot.curves.size(), 1u) << c.what;
        if (c.note.empty())
            EXPECT_EQ(plot.note, "") << c.what;
        else
            EXPECT_NE(plot.note.find(c.note), std::string::npos) << c.what << ": " << plot.note;
    }
}

// A run whose Mn and Mw count its dead polymer only, with live chains at
// its last record: the curve of its records (tau = 1e-3, Mn 100100 and Mw
// 200100) holds all the polymer made. Where the live chains counted beside
// the dead polymer bring the run within the tolerance of the curve, the
// note names them as the cause; where they do not, where the dead moments
// are not those of the run's Mn and Mw, or where none are stored, it names
// what it named before.
TEST_F(PlotDataTest, LiveChainsAreNamedWhereTheyCloseTheGap)
{
    const double mwmon = 100, rn = 1001, rw = 2001, deadRw = 0.7 * rw;
    // Live chains a ten-thousandth of the polymer whose second moment makes
    // the weight average with them the curve's.
    const double live1 = 0.1;
    const auto closing = [&](double deadRwFactor) { return rw * (rn + live1) - rn * deadRwFactor * deadRw; };
    const auto runOf = [&](std::optional<double> live2, double dead2Factor = 1) {
        std::vector<Named> ra, rb;
        for (int k = 0; k < 3; ++k) {
            ra.push_back({{"T", 1.0 * k}, {"PROD", 5.0 * k}, {"TAU1INST", 1e-3}, {"TAU2INST", 0}});
            rb.push_back({{"T", 1.0 * k}, {"AMN", mwmon * rn}, {"AMW", mwmon * deadRw}, {"MWMON", mwmon}});
        }
        if (live2) {
            const std::map<int, double> moments = {{1, 1}, {2, rn}, {3, dead2Factor * rn * deadRw},
                                                   {5, 1e-9}, {6, live1}, {7, *live2}};
            for (const auto& [i, v] : moments) ra.back()[MomentField(ShapeForResults(*model_), 1, i)] = v;
        }
        return Run(ra, rb);
    };
    const std::string named = "The run's Mn and Mw count its dead polymer only, the curve all of the polymer made: "
                              "its live chains, still growing at the last record, are 0.009989 % of it but hold "
                              "30.01 % of its second moment. With them the run has Mn 1.001e+05 and Mw 2.001e+05 "
                              "g/mol (curve ";
    const std::string stored = "the run's stored Mn and Mw do not count the chains";
    const struct {
        const char* what;
        RunValues values;
        std::string note;
    } cases[] = {
        {"the live chains close the gap", runOf(closing(1)), named},
        {"live chains too short to close it", runOf(closing(1) / 10), stored},
        // They would close it, but they and the dead moments are not the
        // polymer whose Mw the run holds.
        {"dead moments not those of the run's Mw", runOf(closing(1.2), 1.2), stored},
        {"no moments stored", runOf(std::nullopt), stored},
    };
    const ChartVariable& mwd = Var("Molecular Weight Distribution");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlotData plot;
        ASSERT_TRUE(SetPlotSpecial(plot, header_, Var("Time"), mwd, 1, c.values).ok());
        EXPECT_NE(plot.note.find("the run ends with Mn 1.001e+05 and Mw 1.401e+05 g/mol (curve +0.0 % and +42.9 %)."),
                  std::string::npos)
            << plot.note;
        EXPECT_NE(plot.note.find(c.note), std::string::npos) << plot.note;
        if (c.note != named) {
            EXPECT_EQ(plot.note.find("dead polymer only"), std::string::npos) << plot.note;
        }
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
