// The species-name grids of the components tab: grid 0 lists the monomers
// and solvents, grid 1 the classes 3 to 7. Each row shows the name of one
// slot; the rows are recorded when the grid is filled and the names are read
// back through them.
#pragma once

#include <vector>

#include "case_model.h"
#include "flex_grid.h"
#include "grid_edit_state.h"
#include "grid_layout.h"

namespace quarvel {

struct NameRow {
    int row = 0;
    int slot = 0;
};

struct NameGrid {
    GridLayout layout;
    std::vector<NameRow> rows;  // in class order and species number
};

inline constexpr int kNameGridCount = 2;

// Layout and rows of name grid 0 or 1 from SpeciesCount: column 0 "Component"
// and Captions(k) & " " & j, column 1 "Name". Every class with a count gets
// its rows, offered on the tab or not. Needs SetCaptions.
NameGrid BuildNameGrid(const CaseModel& m, int grid);

// Lays the grid out and writes the names of its slots into column 1.
void ShowNames(FlexGrid& grid, const NameGrid& names, const CaseModel& m);

// A name as the model stores it: at most kNameLength characters.
QString CutToName(const QString& text);

// GridKeyEdit for a name cell: a character that would make the name longer
// than kNameLength is not taken, so what the grid shows is what is stored.
void NameKeyEdit(FlexGrid& grid, int keyAscii, GridEditState& state);

// Stores each row's text as the name of its slot, exactly as typed, and
// leaves the last row read current. Returns the number of rows read.
int ReadNames(FlexGrid& grid, const NameGrid& names, CaseModel& m);

}  // namespace quarvel
