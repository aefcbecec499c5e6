// The shape of a grid as data: rows, columns, fixed parts, column widths and
// the captions of row 0 and column 0. Each grid of a screen has a plain
// function that builds its layout from the case's counts, names and options,
// so layouts are tested without widgets; ApplyLayout puts one on a grid.
#pragma once

#include <QString>
#include <vector>

#include "flex_grid.h"

namespace quarvel {

// A header cell beyond row 0 and column 0 (a second header row).
struct CaptionCell {
    int row = 0;
    int col = 0;
    QString text;
};

struct GridLayout {
    int rows = 2;
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 1;
    // Twips per column; a column without an entry (or 0) keeps its width.
    std::vector<int> colWidths;
    // colCaptions[c] goes into (0, c), rowCaptions[r] into (r, 0); missing
    // entries leave the cell empty. Entry 0 of colCaptions is the corner.
    std::vector<QString> colCaptions;
    std::vector<QString> rowCaptions;
    // Further header cells, written after the captions above.
    std::vector<CaptionCell> cells;
    // Columns that only part two blocks of values (FlexGrid::SetSpacerCols).
    std::vector<int> spacerCols;
};

// Reshapes the grid, sets the widths and spacers, writes the captions and
// empties every other cell. The current cell goes to the first data cell.
void ApplyLayout(FlexGrid& grid, const GridLayout& layout);

// Column header of run r: "Run0" & r (spaced: "Run 0" & r) for runs 1..9,
// "Run" & r ("Run " & r) from 10 on.
QString RunCaption(int run, bool spaced);

}  // namespace quarvel
