#include "name_grids.h"

#include <QList>

#include "grid_helpers.h"
#include "slot_layout.h"
#include "species_classes.h"

namespace quarvel {

namespace {

constexpr int kNameColumn = 1;

}  // namespace

NameGrid BuildNameGrid(const CaseModel& m, int grid)
{
    const int first = grid == 0 ? species::kMonomer : species::kInitiator;
    const int last = grid == 0 ? species::kSolvent : species::kRedoxCouple;
    NameGrid g;
    g.layout.cols = 2;
    g.layout.colWidths = {1500, 2500};
    g.layout.colCaptions = {QStringLiteral("Component"), QStringLiteral("Name")};
    g.layout.rowCaptions = {QString()};
    for (const SpeciesVisit& v : SpeciesWalk(m)) {
        if (v.cls < first || v.cls > last) continue;
        const int row = static_cast<int>(g.rows.size()) + 1;
        g.rows.push_back({row, v.slot});
        g.layout.rowCaptions.push_back(QString::fromStdString(m.Captions(v.cls)) + QLatin1Char(' ') + QString::number(v.j));
    }
    g.layout.rows = static_cast<int>(g.rows.size()) + 1;
    return g;
}

void ShowNames(FlexGrid& grid, const NameGrid& names, const CaseModel& m)
{
    const GridFillScope fill(grid);
    ApplyLayout(grid, names.layout);
    for (const NameRow& r : names.rows)
        grid.SetTextMatrix(r.row, kNameColumn, QString::fromStdString(m.CmpNames(r.slot)));
}

QString CutToName(const QString& text) { return QString::fromStdString(CutToNameLength(text.toStdString())); }

void NameKeyEdit(FlexGrid& grid, int keyAscii, GridEditState& state)
{
    const bool extends = state.EditActive == 1 && keyAscii >= 32 && keyAscii != 127;
    if (extends && static_cast<std::size_t>(state.EditBuffer.toUcs4().size()) >= kNameLength) return;
    GridKeyEdit(grid, keyAscii, state);
}

int ReadNames(FlexGrid& grid, const NameGrid& names, CaseModel& m)
{
    for (const NameRow& r : names.rows) m.CmpNames(r.slot) = grid.TextMatrix(r.row, kNameColumn).toStdString();
    if (!names.rows.empty()) {
        grid.SetRow(names.rows.back().row);
        grid.SetCol(kNameColumn);
    }
    return static_cast<int>(names.rows.size());
}

}  // namespace quarvel
