// A grid as an entry screen keeps it: its layout, the texts it shows beyond
// the captions of row 0 and column 0, and the cell map it was filled with,
// in the order it is read back.
#pragma once

#include <QString>
#include <vector>

#include "cell_map.h"
#include "grid_layout.h"

namespace quarvel {

struct CellText {
    int row = 0;
    int col = 0;
    QString text;
};

struct MappedGrid {
    GridLayout layout;
    CellMap cells;
    std::vector<CellText> texts;
};

// Lays the grid out, writes the extra texts and shows every mapped value,
// as one fill.
void ShowMappedGrid(FlexGrid& grid, const MappedGrid& g);

// The row captions of `fresh` written into the grid filled as `shown`, each
// on the row that holds the same elements; the cells keep what was typed and
// a row that `fresh` lacks keeps its caption.
void ShowRowCaptions(FlexGrid& grid, const MappedGrid& shown, const MappedGrid& fresh);

}  // namespace quarvel
