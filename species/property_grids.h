// The property grids: the component properties (one row per species, the
// columns TypeLayout(4, ·) names) and the polymer properties (one row per
// coefficient, the value in column 2), each with the cells it shows in the
// order they are read back. Need SetCaptions.
#pragma once

#include "case_model.h"
#include "mapped_grid.h"

namespace quarvel {

MappedGrid ComponentPropertiesGrid(CaseModel& m);
MappedGrid PolymerPropertiesGrid(CaseModel& m);

}  // namespace quarvel
