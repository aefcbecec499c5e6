#include "run_grids.h"

#include "captions.h"
#include "gas_constants.h"
#include "slot_layout.h"
#include "species_classes.h"

namespace quarvel {

namespace {

constexpr int kFirstColumnWidth = 2000;
constexpr int kRunColumnWidth = 900;
constexpr int kCatalystItems = 5;  // quantity, diameter, density, porosity, active sites
// Shares that add up to 1 in decimals may add up to a little more in binary.
constexpr double kShareSlack = 1e-12;

// Header "  " and run captions, widths 2000 and 900.
GridLayout RunColumns(int rows, bool spacedRuns)
{
    GridLayout l;
    l.rows = rows;
    l.cols = kRuns + 1;
    l.colWidths.assign(static_cast<std::size_t>(kRuns + 1), kRunColumnWidth);
    l.colWidths[0] = kFirstColumnWidth;
    l.colCaptions.push_back(QStringLiteral("  "));
    for (int r = 1; r <= kRuns; ++r) l.colCaptions.push_back(RunCaption(r, spacedRuns));
    l.rowCaptions.push_back(QStringLiteral("  "));
    return l;
}

}  // namespace

double GasConstant(const CaseModel& m)
{
    return m.ICHOICE(kEnergyUnitOption) == kCalories ? kGasConstantCalories : kGasConstantJoules;
}

MappedGrid InitialConditionsGrid(CaseModel& m)
{
    const std::vector<SpeciesVisit> walk = SpeciesWalk(m);
    const int n = static_cast<int>(walk.size());
    MappedGrid g{RunColumns(n + 3, false), {}, {}};
    for (const SpeciesVisit& v : walk) {
        g.layout.rowCaptions.push_back(QString::fromStdString(m.CmpNames(v.slot)));
        for (int r = 1; r <= kRuns; ++r) g.cells.push_back({v.compact, r, &m.InitAmount(r, v.slot), ValueLimit::NonNegative});
    }
    g.layout.rowCaptions.push_back(QStringLiteral("Temperature [K]"));
    g.layout.rowCaptions.push_back(QStringLiteral("Pressure [atm]"));
    for (int item = 1; item <= 2; ++item)
        for (int r = 1; r <= kRuns; ++r)
            g.cells.push_back({n + item, r, &m.OpCond(r, item),
                               item == 1 ? ValueLimit::AbsoluteTemperature : ValueLimit::Pressure});
    return g;
}

void StoreGasConstantAndMode(CaseModel& m, bool massMode)
{
    const double gas = GasConstant(m);
    for (int r = 1; r <= kRuns; ++r) m.OpCond(r, 3) = gas;
    m.ReactorData(kAmountModeItem) = massMode ? kAmountMass : kAmountConcentration;
}

CatalystGrid BuildCatalystGrid(CaseModel& m)
{
    CatalystGrid c;
    c.siteTypes = static_cast<int>(m.SpeciesCount(species::kSiteTypes));
    c.rowsPerRun = c.siteTypes + kCatalystItems - 1;
    c.grid.layout = RunColumns(c.rowsPerRun + 1, true);
    const QString quantity = m.ICHOICE(kReactorKindOption) <= kTubularReactor
        ? QStringLiteral("Quantity [g/L]")
        : QStringLiteral("Quantity [g/") + QString::fromStdString(m.Captions(kTimeUnitCaption + m.ICHOICE(kTimeUnitOption))) +
              QLatin1Char(']');
    auto& rows = c.grid.layout.rowCaptions;
    rows.push_back(quantity);
    rows.push_back(QStringLiteral("Diameter [um]"));
    rows.push_back(QStringLiteral("Density [g/L]"));
    rows.push_back(QStringLiteral("Porosity "));
    rows.push_back(QStringLiteral("Active Sites [molSA/gCat]"));
    for (int t = 1; t <= c.siteTypes - 1; ++t) rows.push_back(QStringLiteral("%Site Type ") + QString::number(t));
    for (int r = 1; r <= kRuns; ++r)
        for (int i = 1; i <= c.rowsPerRun; ++i)
            c.grid.cells.push_back({i, r, &m.CatData(r, i), i > kCatalystItems ? ValueLimit::Fraction : ValueLimit::Any});
    return c;
}

CatalystReading CollectCatalyst(FlexGrid& grid, const CatalystGrid& cat, CaseModel& m)
{
    const auto perRun = static_cast<std::ptrdiff_t>(cat.rowsPerRun);
    for (std::ptrdiff_t start = 0; start < static_cast<std::ptrdiff_t>(cat.grid.cells.size()); start += perRun) {
        const CellMap run(cat.grid.cells.begin() + start, cat.grid.cells.begin() + start + perRun);
        if (CollectCells(grid, run)) return CatalystReading::Refused;
        const int r = run.front().col;
        double shares = 0;
        for (int i = kCatalystItems + 1; i <= cat.rowsPerRun; ++i) shares += m.CatData(r, i);
        if (shares > 1 + kShareSlack) {
            grid.SetRow(cat.rowsPerRun);
            grid.SetCol(r);
            return CatalystReading::SharesAboveOne;
        }
        m.CatData(r, cat.rowsPerRun + 1) = 1 - shares;
    }
    return CatalystReading::Read;
}

}  // namespace quarvel
