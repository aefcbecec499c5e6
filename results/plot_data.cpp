#include "plot_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalog_rows.h"
#include "distribution_worth.h"
#include "database.h"
#include "messages.h"
#include "stored_runs.h"
#include "weight_distribution.h"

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
    // The final averages, where the run holds them; the monomer units'
    // weight, without which no molecular weight can be drawn.
    const auto positive = [](std::optional<double> v) { return v && *v > 0 ? v : std::nullopt; };
    const auto mn = positive(rb.At(records - 1, rows.Ordinal(kTableRB, "AMN")));
    const auto mw = positive(rb.At(records - 1, rows.Ordinal(kTableRB, "AMW")));
    const auto mwmon = positive(rb.At(records - 1, rows.Ordinal(kTableRB, "MWMON")));

    const int prodField = rows.Ordinal(kTableRA, "PROD");
    const int tauField = rows.Ordinal(kTableRA, "TAU1INST");
    const int betaField = rows.Ordinal(kTableRA, "TAU2INST");
    const int mnField = rows.Ordinal(kTableRB, "AMN");
    const int mwField = rows.Ordinal(kTableRB, "AMW");
    std::vector<DistributionRecord> stored(static_cast<std::size_t>(records));
    double prod = 0, tau = 0, beta = 0, accumulatedMn = 0, accumulatedMw = 0;
    for (int k = 0; k < records; ++k) {
        // A field that cannot be read keeps the previous record's value.
        stored[static_cast<std::size_t>(k)] = {Carry(ra, k, prodField, prod), Carry(ra, k, tauField, tau),
                                               Carry(ra, k, betaField, beta), Carry(rb, k, mnField, accumulatedMn),
                                               Carry(rb, k, mwField, accumulatedMw)};
    }
    const char* const noPolymer = "The run makes no polymer.";
    if (!(stored.back().prod > stored.front().prod)) return NoDistribution(noPolymer);
    if (!mwmon) return NoDistribution("Its last record holds no molecular weight of the monomer units.");
    WeightDistribution d;
    std::string why;
    if (!ComputeDistribution(stored, *mwmon, prod, d, why)) return NoDistribution(why.c_str());

    // Weights per unit chain length become weights per g/mol, so the area
    // under the curve is the share of the polymer it holds.
    Curve c;
    c.run = run;
    c.name = RunName(run);
    for (std::size_t i = 0; i < d.chainLengths.size(); ++i) {
        const double x = *mwmon * d.chainLengths[i];
        // Extreme stored values may give points no chart can show.
        if (!std::isfinite(x)) return NoDistribution("Its stored values give no finite distribution.");
        c.xs.push_back(x);
        c.ys.push_back(d.weights[i] / *mwmon);
    }
    plot.note = DistributionNote(stored, *mwmon, d, mn, mw);
    plot.curves.assign(1, std::move(c));
    plot.xTitle = "Molecular Weight [g/mol]";
    plot.yTitle = "Weight Fraction per g/mol";
    plot.xAxisEnd = *mwmon * d.axisChainLength;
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
            // The distribution reads only the fields it is computed from.
            RunValues values;
            if (y.special == kDistribution) {
                const CatalogRows fields(h);
                std::vector<int> ra, rb;
                for (const char* f : {"T", "PROD", "TAU1INST", "TAU2INST"}) ra.push_back(fields.Ordinal(kTableRA, f));
                for (const char* f : {"AMN", "AMW", "MWMON"}) rb.push_back(fields.Ordinal(kTableRB, f));
                values = {TableValues::Read(db, RunTableName(kTableRA, runs.front()), ra),
                          TableValues::Read(db, RunTableName(kTableRB, runs.front()), rb)};
            } else {
                values = RunValues::Read(db, runs.front());
            }
            const Outcome special = SetPlotSpecial(made, h, x, y, runs.front(), values);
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
