#include "kinetic_layouts.h"

#include <QStringList>

namespace quarvel::kinetics {
namespace {

constexpr int kCaptionWidth = 3000;
constexpr int kValueWidth = 1500;
constexpr int kSpacerWidth = 500;
const QString kBlank = QStringLiteral(" ");

// Captions, k and Ea: FormGrid, DesorpGrid, DesatGrid, ReativGrid.
GridLayout SingleBlock(std::vector<QString> rowCaptions)
{
    GridLayout l;
    l.rows = static_cast<int>(rowCaptions.size());
    l.cols = 3;
    l.colWidths = {kCaptionWidth, kValueWidth, kValueWidth};
    l.colCaptions = {kBlank, QStringLiteral(" k"), QStringLiteral(" Ea")};
    l.rowCaptions = std::move(rowCaptions);
    return l;
}

// Captions, the k block over the species, a spacer, the Ea block over the
// same species; row 1 names the species of each column. Data captions are
// the rows from 2 on.
GridLayout TwoBlock(const QStringList& species, const char* legend, const std::vector<QString>& dataCaptions)
{
    const int n = static_cast<int>(species.size());
    GridLayout l;
    l.rows = 2 + static_cast<int>(dataCaptions.size());
    l.cols = 2 * n + 2;
    l.fixedRows = 2;
    l.colWidths.assign(static_cast<std::size_t>(l.cols), kValueWidth);
    l.colWidths[0] = kCaptionWidth;
    l.colWidths[static_cast<std::size_t>(n + 1)] = kSpacerWidth;
    l.spacerCols = {n + 1};
    l.colCaptions.assign(static_cast<std::size_t>(l.cols), QStringLiteral(" k"));
    l.colCaptions[0] = kBlank;
    l.colCaptions[static_cast<std::size_t>(n + 1)] = kBlank;
    for (int j = n + 2; j < l.cols; ++j) l.colCaptions[static_cast<std::size_t>(j)] = QStringLiteral(" Ea");
    l.rowCaptions = {kBlank, QString::fromLatin1(legend)};
    l.rowCaptions.insert(l.rowCaptions.end(), dataCaptions.begin(), dataCaptions.end());
    l.cells.push_back({1, n + 1, kBlank});
    for (int j = 1; j <= n; ++j) {
        l.cells.push_back({1, j, species[j - 1]});
        l.cells.push_back({1, n + 1 + j, species[j - 1]});
    }
    return l;
}

QStringList Names(const CaseModel& m, int cls)
{
    QStringList names;
    for (int i = 1; i <= Count(m, cls); ++i) names << Name(m, cls, i);
    return names;
}

// Each name of a class between two fixed texts.
void AddEach(std::vector<QString>& rows, const CaseModel& m, int cls, const QString& before,
             const QString& after = QString())
{
    for (int i = 1; i <= Count(m, cls); ++i) rows.push_back(before + Name(m, cls, i) + after);
}

}  // namespace

int Count(const CaseModel& m, int cls) { return static_cast<int>(m.SpeciesCount(cls)); }

QString Name(const CaseModel& m, int cls, int i)
{
    return QString::fromStdString(m.CmpNames(m.SlotOffset(cls) + i).str());
}

bool IsFreeRadical(const CaseModel& m) { return m.ICHOICE(kPolymerizationOption) == kFreeRadical; }
bool IsCoordination(const CaseModel& m) { return m.ICHOICE(kPolymerizationOption) == kCoordination; }

GridLayout FormGridLayout(const CaseModel& m)
{
    std::vector<QString> rows = {kBlank};
    if (IsCoordination(m)) {
        rows.push_back(QStringLiteral("Formation of Active Sites"));
        AddEach(rows, m, species::kMonomer, QStringLiteral("Initiation of A.Sites with "));
    } else {
        AddEach(rows, m, species::kInitiator, QStringLiteral("Decomposition of "));
        for (int i = 1; i <= Count(m, species::kInitiator); ++i)
            AddEach(rows, m, species::kMonomer, QStringLiteral("Reaction ") + Name(m, species::kInitiator, i) + QStringLiteral(" - "));
    }
    AddEach(rows, m, species::kMonomer, QStringLiteral("Combination of "));
    AddEach(rows, m, species::kMonomer, QStringLiteral("Thermal Decomp.of "));
    return SingleBlock(std::move(rows));
}

GridLayout InicEfGridLayout(const CaseModel& m)
{
    std::vector<QString> rows = {kBlank};
    AddEach(rows, m, species::kInitiator, QString());
    GridLayout l = SingleBlock(std::move(rows));
    l.colCaptions = {kBlank, QStringLiteral("Effectivity"), QStringLiteral("Exp Factor")};
    return l;
}

GridLayout PropGridLayout(const CaseModel& m)
{
    std::vector<QString> rows;
    AddEach(rows, m, species::kMonomer, QString());
    return TwoBlock(Names(m, species::kMonomer), kPropagationLegend, rows);
}

GridLayout DesorpGridLayout()
{
    return SingleBlock({kBlank, QStringLiteral("Absorption of Radicals by the Miceles"),
                        QStringLiteral("Absorption of Radicals by the Particles"),
                        QStringLiteral("Desorption of Radicals from the Particles")});
}

GridLayout TransfGridLayout(const CaseModel& m)
{
    const QString to = QStringLiteral("Transfer to ");
    std::vector<QString> rows;
    AddEach(rows, m, species::kMonomer, to);
    AddEach(rows, m, species::kTransferAgent, to);
    AddEach(rows, m, species::kSolvent, to);
    if (IsFreeRadical(m)) AddEach(rows, m, species::kInitiator, to);
    if (IsCoordination(m)) AddEach(rows, m, species::kCocatalyst, to);
    AddEach(rows, m, species::kMonomer, QStringLiteral("Transfer to Polymer at "), QStringLiteral(" unit"));
    AddEach(rows, m, species::kMonomer, QStringLiteral("Reaction with Term.Double Bond at "), QStringLiteral(" unit"));
    for (const char* fixed : {"Spontaneous", "Beta Scission", "Internal Transfer", "BackBitting"})
        rows.push_back(QString::fromLatin1(fixed));
    return TwoBlock(Names(m, species::kMonomer), kReactionLegend, rows);
}

GridLayout GridTPolLayout()
{
    GridLayout l;
    l.rows = 5;
    l.cols = 3;
    l.fixedRows = 2;
    l.colWidths = {2000, kValueWidth, kValueWidth};
    l.colCaptions = {kBlank, QStringLiteral(" a"), QStringLiteral(" b")};
    l.rowCaptions = {kBlank, kBlank, QStringLiteral(" A1"), QStringLiteral(" A2"), QStringLiteral(" A3")};
    l.cells = {{1, 1, QStringLiteral("[adm]")}, {1, 2, QStringLiteral("[1/K]")}};
    return l;
}

GridLayout TermGridLayout(const CaseModel& m)
{
    std::vector<QString> rows;
    AddEach(rows, m, species::kMonomer, QStringLiteral("Desprop. at Terminal "));
    AddEach(rows, m, species::kMonomer, QStringLiteral("Combination at Terminal "));
    return TwoBlock(Names(m, species::kMonomer), kReactionLegend, rows);
}

GridLayout DesatGridLayout(const CaseModel& m)
{
    std::vector<QString> rows = {kBlank};
    AddEach(rows, m, species::kMonomer, QStringLiteral("Deactiv.of Site with Terminal "));
    rows.push_back(QStringLiteral("Deactiv.of Site Freed by Transfer"));
    rows.push_back(QStringLiteral("Deactiv.of Vacant Site"));
    return SingleBlock(std::move(rows));
}

GridLayout ReativGridLayout(const CaseModel& m)
{
    std::vector<QString> rows = {kBlank};
    AddEach(rows, m, species::kMonomer, QStringLiteral("Reactiv. with "));
    AddEach(rows, m, species::kCocatalyst, QStringLiteral("Reactiv. with "));
    return SingleBlock(std::move(rows));
}

GridLayout ImpGridLayout(const CaseModel& m)
{
    std::vector<QString> rows;
    AddEach(rows, m, species::kMonomer, QStringLiteral("to Polymer with Terminal "));
    rows.push_back(QStringLiteral("to Vacant Site "));
    rows.push_back(QStringLiteral("to Site Freed by Transfer "));
    return TwoBlock(Names(m, species::kImpurity), kImpurityLegend, rows);
}

GridLayout DesorGridLayout(const CaseModel& m)
{
    return TwoBlock(Names(m, species::kImpurity), kImpurityLegend,
                    {QStringLiteral("from Initiated Site "), QStringLiteral("from Potential Site ")});
}

KineticVisibility VisibilityFor(const CaseModel& m)
{
    KineticVisibility v;
    v.inicEf = !IsCoordination(m);
    v.desorp = m.ICHOICE(kReactorKindOption) == kEmulsionReactor;
    v.desat = IsCoordination(m);
    v.impurity = Count(m, species::kImpurity) > 0;
    v.sites = Count(m, species::kSiteTypes) != 1;
    v.phases = m.ICHOICE(kReactorKindOption) == kEmulsionReactor;
    return v;
}

TabSelector SelectorFor(const CaseModel& m, bool terminationTab)
{
    const KineticVisibility v = VisibilityFor(m);
    if (terminationTab && v.phases) return {true, true, {QStringLiteral("1"), QStringLiteral("2")}};
    return {v.sites, false, SiteEntries(m)};
}

QStringList SiteEntries(const CaseModel& m)
{
    QStringList entries;
    for (int s = 1; s <= Count(m, species::kSiteTypes); ++s) entries << QString::number(s);
    return entries;
}

}  // namespace quarvel::kinetics
