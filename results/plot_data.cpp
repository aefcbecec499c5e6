#include "plot_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalog_rows.h"
#include "database.h"
#include "messages.h"
#include "stored_runs.h"

namespace quarvel {

namespace {

std::vector<std::optional<double>> Column(const RunValues& run, int table, int ordinal, int records)
{
    std::vector<std::optional<double>> out(static_cast<std::size_t>(records));
    const TableValues& t = run.Table(table);
    for (int r = 0; r < records; ++r) out[static_cast<std::size_t>(r)] = t.At(r, ordinal);
    return out;
}

// Records a curve of these two tables has: RB only as far as RA goes.
int CurveRecords(const RunValues& run, int xTable, int yTable)
{
    int n = run.ra.Records();
    if (xTable == kTableRB || yTable == kTableRB) n = std::min(n, run.rb.Records());
    return n;
}

// A record's value, or the last one read when the record has none.
double Carry(const TableValues& t, int record, int ordinal, double& last)
{
    if (const auto v = t.At(record, ordinal)) last = *v;
    return last;
}

Outcome NoDistribution(const char* reason)
{
    return Outcome::Failed(std::string(msg::kNoDistribution) + " " + reason);
}

// The chain-length grid of the distribution: its step and its points.
struct DistributionGrid {
    double step = 0;
    int points = 0;
};

DistributionGrid GridOf(const CatalogRows& rows, const RunValues& values, int records, double mw, double mwmon)
{
    const int rateField = rows.Ordinal(kTableRA, "TXREAC");
    const int mnField = rows.Ordinal(kTableRB, "MNINST");
    const int mwField = rows.Ordinal(kTableRB, "MWINST");
    double longest = mw;
    double shortest = std::numeric_limits<double>::infinity();
    for (int k = 0; k < records; ++k) {
        if (const auto v = values.rb.At(k, mwField); v && std::isfinite(*v)) longest = std::max(longest, *v);
        const auto rate = values.ra.At(k, rateField);
        const auto mn = values.rb.At(k, mnField);
        if (rate && *rate > 0 && mn && *mn > 0) shortest = std::min(shortest, *mn);
    }
    const double reach = kDistributionReach * longest / mwmon;
    if (!std::isfinite(reach)) return {};
    double step = reach / (kLeastDistributionPoints - 1);
    if (std::isfinite(shortest)) step = std::min(step, shortest / mwmon / kStepsPerShortestChain);
    const double wanted = std::ceil(reach / step) + 1;
    const int points = wanted >= kMostDistributionPoints ? kMostDistributionPoints
                                                          : std::max(kLeastDistributionPoints, static_cast<int>(wanted));
    return {reach / (points - 1), points};
}

}  // namespace

std::vector<ChartPoint> Curve::Points() const
{
    std::vector<ChartPoint> out;
    for (std::size_t k = 0; k < std::min(xs.size(), ys.size()); ++k)
        if (xs[k] && ys[k]) out.push_back({*xs[k], *ys[k]});
    return out;
}

std::string RunName(int run) { return "Run " + std::to_string(run); }

void SetPlotNormal(PlotData& plot, const ChartVariable& x, const ChartVariable& y, const std::vector<int>& runs,
                   const std::vector<RunValues>& values)
{
    plot.curves.clear();
    plot.xTitle = x.axisTitle;
    plot.yTitle = y.axisTitle;
    for (std::size_t j = 0; j < runs.size() && j < values.size(); ++j) {
        const int records = CurveRecords(values[j], x.table, y.table);
        Curve& c = plot.curves.emplace_back();
        c.run = runs[j];
        c.name = RunName(runs[j]);
        c.xs = Column(values[j], x.table, x.ordinal, records);
        c.ys = Column(values[j], y.table, y.ordinal, records);
    }
}

void SetPlotSpecial_X(PlotData& plot, const ChartVariable& x, int code, int run, const RunValues& values)
{
    plot.curves.assign(static_cast<std::size_t>(code), Curve{});
    plot.xTitle = x.axisTitle;
    for (Curve& c : plot.curves) {
        c.run = run;
        c.name = RunName(run);
        c.xs = Column(values, x.table, x.ordinal, values.Table(x.table).Records());
    }
}

void SetPlotSpecial_Gen(PlotData& plot, const ChartVariable& y, const RunValues& values)
{
    plot.yTitle = y.axisTitle;
    for (std::size_t j = 0; j < plot.curves.size(); ++j) {
        Curve& c = plot.curves[j];
        if (j < y.curveNames.size()) c.name = y.curveNames[j];
        const int ordinal = y.ordinal < 0 ? -1 : y.ordinal + static_cast<int>(j);
        c.ys = Column(values, y.table, ordinal, values.Table(y.table).Records());
        // A point needs both values of its record.
        const std::size_t n = std::min(c.xs.size(), c.ys.size());
        c.xs.resize(n);
        c.ys.resize(n);
    }
}

Outcome SetPlotSpecial_MWD(PlotData& plot, const ResultsHeader& h, int run, const RunValues& values)
{
    const CatalogRows rows(h);
    const TableValues& ra = values.ra;
    const TableValues& rb = values.rb;
    const int records = CurveRecords(values, kTableRA, kTableRB);
    if (records < 2) return NoDistribution("The run has fewer than two records.");
    // The final averages.
    const auto mw = rb.At(records - 1, rows.Ordinal(kTableRB, "AMW"));
    const auto mwmon = rb.At(records - 1, rows.Ordinal(kTableRB, "MWMON"));
    if (!mw || !(*mw > 0)) return NoDistribution("Its last record holds no final Mw.");
    if (!mwmon || !(*mwmon > 0))
        return NoDistribution("Its last record holds no molecular weight of the monomer units.");
    const int time = rows.Ordinal(kTableRA, "T");
    const auto t1 = ra.At(0, time);
    const auto t2 = ra.At(1, time);
    if (!t1 || !t2) return NoDistribution("Its first two records hold no times.");
    const Outcome infinite = NoDistribution("Its stored values give no finite distribution.");
    const double dt = *t2 - *t1;
    if (!std::isfinite(dt)) return infinite;
    const DistributionGrid grid = GridOf(rows, values, records, *mw, *mwmon);
    if (grid.points == 0) return infinite;
    const double dr = grid.step;

    const int prodField = rows.Ordinal(kTableRA, "PROD");
    const int rateField = rows.Ordinal(kTableRA, "TXREAC");
    const int tauField = rows.Ordinal(kTableRA, "TAU1INST");
    const int betaField = rows.Ordinal(kTableRA, "TAU2INST");
    std::vector<double> w(static_cast<std::size_t>(grid.points) + 1, 0.0);
    double prod = 0, rate = 0, tau = 0, beta = 0;
    for (int k = 0; k < records; ++k) {
        Carry(ra, k, prodField, prod);
        Carry(ra, k, rateField, rate);
        Carry(ra, k, tauField, tau);
        Carry(ra, k, betaField, beta);
        // A record that makes no polymer adds nothing.
        if (rate == 0) continue;
        for (int i = 1; i <= grid.points; ++i) {
            const double r = dr * (i - 1);
            // The polymer made in the step times the instantaneous weight
            // chain-length distribution at r, in this order of evaluation.
            double term = rate * dt;
            term *= tau + beta;
            term *= tau + (beta / 2) * (tau + beta) * (r - 1);
            term *= r;
            term /= std::pow(1 + tau + beta, r);
            if (std::isfinite(term)) w[static_cast<std::size_t>(i)] += term;
        }
    }

    Curve c;
    c.run = run;
    c.name = RunName(run);
    for (int i = 1; i <= grid.points; ++i) {
        const double x = *mwmon * dr * (i - 1);
        const double y = prod == 0 ? 0.0 : w[static_cast<std::size_t>(i)] / prod;
        // Extreme stored values may give points no chart can show.
        if (!std::isfinite(x) || !std::isfinite(y)) return infinite;
        c.xs.push_back(x);
        c.ys.push_back(y);
    }
    plot.curves.assign(1, std::move(c));
    plot.xTitle = "Molecular Weight [g/mol]";
    return Outcome::Ok();
}

Outcome SetPlotSpecial(PlotData& plot, const ResultsHeader& h, const ChartVariable& x, const ChartVariable& y,
                       int run, const RunValues& values)
{
    if (y.special >= 1 && y.special <= kMostFieldCurves) {
        SetPlotSpecial_X(plot, x, y.special, run, values);
        SetPlotSpecial_Gen(plot, y, values);
        return Outcome::Ok();
    }
    if (y.special == kDistribution) {
        plot.yTitle = y.axisTitle;
        return SetPlotSpecial_MWD(plot, h, run, values);
    }
    return Outcome::Ok();
}

int RowOfXPosition(const std::vector<ChartVariable>& catalogue, int position)
{
    if (position < 0) return -1;
    for (std::size_t r = 0; r < catalogue.size(); ++r)
        if (catalogue[r].xPosition == position) return static_cast<int>(r);
    return -1;
}

Outcome BuildPlot(const ResultsHeader& h, const std::string& path, const std::vector<ChartVariable>& catalogue,
                  int yRow, int xRow, const std::vector<int>& runs, PlotData& plot)
{
    const int rows = static_cast<int>(catalogue.size());
    if (yRow < 0 || yRow >= rows || xRow < 0 || xRow >= rows || runs.empty()) return Outcome::Ok();
    const ChartVariable& x = catalogue[static_cast<std::size_t>(xRow)];
    const ChartVariable& y = catalogue[static_cast<std::size_t>(yRow)];
    PlotData made;
    try {
        Database db = Database::OpenReadOnly(path);
        if (y.special != kOrdinary) {
            const Outcome special = SetPlotSpecial(made, h, x, y, runs.front(), RunValues::Read(db, runs.front()));
            if (!special) return special;
        } else {
            // Each run's two fields only.
            std::vector<int> ra, rb;
            for (const ChartVariable* v : {&x, &y}) (v->table == kTableRB ? rb : ra).push_back(v->ordinal);
            std::vector<RunValues> values;
            for (int run : runs)
                values.push_back({TableValues::Read(db, RunTableName(kTableRA, run), ra),
                                  TableValues::Read(db, RunTableName(kTableRB, run), rb)});
            SetPlotNormal(made, x, y, runs, values);
        }
    } catch (const DbError& e) {
        return Outcome::Failed(std::string(msg::kResultsNotRead) + e.what());
    }
    plot = std::move(made);
    return Outcome::Ok();
}

}  // namespace quarvel
