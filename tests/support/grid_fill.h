// Fills a grid from the staging table GridText, for tests that need a grid
// full of known texts: every cell from (firstCol, firstRow) to the grid's end,
// one column from firstRow, or one row from firstCol. The current cell ends on
// the last cell filled; no cell-entered handler runs meanwhile.
#pragma once

#include "flex_grid.h"
#include "grid_edit_state.h"

namespace quarvel::test {

inline void FillGridCells(FlexGrid& grid, int firstCol, int firstRow, const GridEditState& state)
{
    const GridFillScope fill(grid);
    for (int c = firstCol; c <= grid.Cols() - 1; ++c)
        for (int r = firstRow; r <= grid.Rows() - 1; ++r) {
            grid.SetRow(r);
            grid.SetCol(c);
            grid.SetText(state.GridText(c, r));
        }
}

inline void FillGridCol(FlexGrid& grid, int col, int firstRow, const GridEditState& state)
{
    const GridFillScope fill(grid);
    grid.SetCol(col);
    for (int r = firstRow; r <= grid.Rows() - 1; ++r) {
        grid.SetRow(r);
        grid.SetText(state.GridText(col, r));
    }
}

inline void FillGridRow(FlexGrid& grid, int firstCol, int row, const GridEditState& state)
{
    const GridFillScope fill(grid);
    grid.SetRow(row);
    for (int c = firstCol; c <= grid.Cols() - 1; ++c) {
        grid.SetCol(c);
        grid.SetText(state.GridText(c, row));
    }
}

}  // namespace quarvel::test
