#include "property_grids.h"

#include "captions.h"
#include "slot_layout.h"

namespace quarvel {

MappedGrid ComponentPropertiesGrid(CaseModel& m)
{
    const int columns = m.TypeLayout(kLayoutPropertyColumns, 0);
    MappedGrid g;
    g.layout.cols = columns + 1;
    g.layout.colWidths.assign(static_cast<std::size_t>(columns + 1), 2250);
    g.layout.colWidths[0] = 2000;
    g.layout.colCaptions.push_back(QStringLiteral("  "));
    for (int j = 1; j <= columns; ++j)
        g.layout.colCaptions.push_back(QString::fromStdString(m.Captions(kPropertyColumnCaption + j)));
    g.layout.rowCaptions.push_back(QStringLiteral("  "));
    for (const SpeciesVisit& v : SpeciesWalk(m)) {
        g.layout.rowCaptions.push_back(QString::fromStdString(m.CmpNames(v.slot)));
        for (int j = 1; j <= columns; ++j)
            g.cells.push_back({v.compact, j, &m.SpeciesProps(v.slot, m.TypeLayout(kLayoutPropertyColumns, j))});
    }
    g.layout.rows = static_cast<int>(g.layout.rowCaptions.size());
    return g;
}

MappedGrid PolymerPropertiesGrid(CaseModel& m)
{
    constexpr int kValueColumn = 2;
    MappedGrid g;
    g.layout.fixedRows = 0;
    g.layout.fixedCols = 2;
    g.layout.cols = 3;
    g.layout.colWidths = {2500, 500, 1000};
    int row = 0;
    for (int i = 1; i <= m.TypeLayout(kLayoutPolymerCounts, 0); ++i) {
        for (int j = 1; j <= m.TypeLayout(kLayoutPolymerCounts, i); ++j) {
            g.layout.rowCaptions.push_back(j == 1 ? QString::fromStdString(m.Captions(kPolymerPropertyCaption + i))
                                                  : QStringLiteral(" "));
            g.texts.push_back({row, 1, QString::fromStdString(m.Captions(kCoefficientCaption + j))});
            g.cells.push_back({row, kValueColumn, &m.PolymerProps(m.TypeLayout(kLayoutPolymerFirst, i) + j - 1)});
            ++row;
        }
    }
    g.layout.rows = row;
    return g;
}

}  // namespace quarvel
