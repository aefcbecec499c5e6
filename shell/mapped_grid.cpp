#include "mapped_grid.h"

#include <map>
#include <set>

namespace quarvel {

void ShowMappedGrid(FlexGrid& grid, const MappedGrid& g)
{
    const GridFillScope fill(grid);
    ApplyLayout(grid, g.layout);
    for (const CellText& t : g.texts) grid.SetTextMatrix(t.row, t.col, t.text);
    ShowCells(grid, g.cells);
}

void ShowRowCaptions(FlexGrid& grid, const MappedGrid& shown, const MappedGrid& fresh)
{
    std::map<const double*, int> freshRows;
    for (const CellRef& c : fresh.cells) freshRows.emplace(c.value, c.row);
    std::set<int> done;
    for (const CellRef& c : shown.cells) {
        if (done.count(c.row) || c.row >= grid.Rows()) continue;
        const auto found = freshRows.find(c.value);
        if (found == freshRows.end() || found->second >= static_cast<int>(fresh.layout.rowCaptions.size())) continue;
        grid.SetTextMatrix(c.row, 0, fresh.layout.rowCaptions[static_cast<std::size_t>(found->second)]);
        done.insert(c.row);
    }
}

}  // namespace quarvel
