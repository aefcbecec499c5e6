#include "cell_map.h"

#include "user_numbers.h"

namespace quarvel {

void ShowCells(FlexGrid& grid, const CellMap& map)
{
    for (const CellRef& c : map) grid.SetTextMatrix(c.row, c.col, ShowUserNumber(*c.value));
}

std::optional<GridCell> CollectCells(FlexGrid& grid, const CellMap& map)
{
    for (const CellRef& c : map) {
        const std::optional<double> v = ParseUserNumber(grid.TextMatrix(c.row, c.col));
        if (!v) {
            grid.SetRow(c.row);
            grid.SetCol(c.col);
            return GridCell{c.row, c.col};
        }
        *c.value = *v;
    }
    return std::nullopt;
}

}  // namespace quarvel
