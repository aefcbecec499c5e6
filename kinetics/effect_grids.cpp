#include "effect_grids.h"

#include <cmath>

#include "captions.h"
#include "kinetic_layouts.h"

namespace quarvel::kinetics {
namespace {

QStringList Latin1List(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts) list << QString::fromLatin1(t);
    return list;
}

// Position of a whole stored number in 0..last, else 0.
int PositionOf(double stored, int last)
{
    if (!(stored >= 0 && stored <= last) || stored != std::floor(stored)) return 0;
    return static_cast<int>(stored);
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// A model's captions in grid order: its fixed rows, then one per monomer.
std::vector<QString> ModelCaptions(const effect::ModelRows& model, const std::vector<QString>& monomers)
{
    std::vector<QString> rows;
    for (const effect::Parameter& p : model.fixed) rows.push_back(Latin1(p.caption));
    if (model.firstPerMonomer != 0)
        for (const QString& name : monomers) rows.push_back(Latin1(model.perMonomer) + name);
    return rows;
}

}  // namespace

QStringList GelEntries()
{
    return Latin1List({"0 - None", "1 - Simplified Model", "2 - Sampath et al.", "3 - Ross & Laurence",
                       "4 - Ross & Laurence Combined", "5 - Marten & Hamielec", "6 - Hui & Hamielec",
                       "7 - Sacks et al.", "8 - Vrentas-Duda Model", "9 - Pseudo Gel Effect"});
}

QStringList GlassEntries()
{
    return Latin1List({"0 - None", "1 - Simplified Model", "2 - Sampath et al.", "3 - Marten & Hamielec",
                       "4 - Ross & Laurence", "5 - Smoluchowski"});
}

QStringList FreeVolumeEntries() { return Latin1List({"1 - Using Volumetric Fractions"}); }

int GelPosition(double stored) { return PositionOf(stored, kGelModels); }
int GlassPosition(double stored) { return PositionOf(stored, kGlassModels); }
int FreeVolumePosition(double) { return 0; }

std::vector<QString> GelCaptions(int model) { return ModelCaptions(effect::GelRows(model), {}); }

std::vector<QString> GlassCaptions(const CaseModel& m, int model)
{
    std::vector<QString> monomers;
    for (int i = 1; i <= Count(m, species::kMonomer); ++i) monomers.push_back(Name(m, species::kMonomer, i));
    return ModelCaptions(effect::GlassRows(model), monomers);
}

std::vector<QString> FreeVolumeCaptions(const CaseModel& m)
{
    std::vector<QString> rows = {QStringLiteral("Coef A - Polymer"), QStringLiteral("Coef B - Polymer"),
                                 QStringLiteral("Glass Temp. Polymer [K]")};
    for (int cls : {species::kMonomer, species::kSolvent})
        for (int i = 1; i <= Count(m, cls); ++i) {
            const QString name = Name(m, cls, i);
            rows.push_back(QStringLiteral("Coef A - ") + name);
            rows.push_back(QStringLiteral("Coef B - ") + name);
            rows.push_back(QStringLiteral("Glass Temp. ") + name);
        }
    return rows;
}

GridLayout ModelGridLayout(const std::vector<QString>& captions)
{
    GridLayout l;
    l.rows = static_cast<int>(captions.size());
    l.cols = 2;
    l.fixedRows = 0;
    l.colWidths = {2800, 1415};
    l.rowCaptions = captions;
    return l;
}

GridLayout NoGelModelLayout()
{
    GridLayout l;
    l.rows = 2;
    l.cols = 1;
    l.fixedRows = 0;
    return l;
}

EffectCells ModelGridCells(int column, int rows)
{
    EffectCells cells;
    for (int r = 0; r < rows; ++r) cells.push_back({r, column, kFirstParameterRow + r});
    return cells;
}

GridLayout EBalGridLayout(const CaseModel& m)
{
    const QString e = QString::fromStdString(m.Captions(kEnergyUnitCaption + m.ICHOICE(kEnergyUnitOption)));
    const QString t = QString::fromStdString(m.Captions(kTimeUnitCaption + m.ICHOICE(kTimeUnitOption)));
    std::vector<QString> rows = {QStringLiteral("Heat of Reaction [") + e + QStringLiteral("/g]"),
                                 QStringLiteral("Reference Temperature [K]")};
    if (m.ICHOICE(kReactorKindOption) == kFluidizedBedReactor)
        rows.push_back(QStringLiteral("Gas Thermal Condutivity [") + e + QStringLiteral("/m.K.") + t + QStringLiteral("]"));
    rows.push_back(QStringLiteral("Jacket Heat Transfer Coefficient [") + e + QStringLiteral("/m2.K.") + t + QStringLiteral("]"));
    rows.push_back(QStringLiteral("Jacket Temperature [K]"));
    rows.push_back(QStringLiteral("Jacket Transfer Area [m2]"));
    GridLayout l = ModelGridLayout(rows);
    l.colWidths = {4000, 2000};
    return l;
}

EffectCells EBalGridCells(const CaseModel& m)
{
    // Rows 1..6 of column 1; other reactor kinds skip row 3, the gas
    // thermal conductivity.
    const bool bed = m.ICHOICE(kReactorKindOption) == kFluidizedBedReactor;
    EffectCells cells;
    for (int r = 0; r < (bed ? 6 : 5); ++r) cells.push_back({r, kEnergyColumn, bed || r < 2 ? r + 1 : r + 2});
    return cells;
}

CellMap EffectCellMap(CaseModel& m, const EffectCells& cells)
{
    CellMap map;
    for (const EffectCell& c : cells) map.push_back({c.row, 1, &m.EffectParam(c.column, c.paramRow)});
    return map;
}

}  // namespace quarvel::kinetics
