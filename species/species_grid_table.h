// The grids of the species and reactor screen as one table, in the order the
// screen creates them: each grid's widget name, its tab, the frame it stands
// in, where it stands, and the function of its layout and cells where one
// builds them from the case alone. The screen builds its grid widgets from
// the table, frame by frame.
#pragma once

#include <QRect>
#include <array>
#include <cstddef>

#include "case_model.h"
#include "mapped_grid.h"

namespace quarvel {

// Tabs of TabComp.
enum SpeciesTab {
    kTabComponents,
    kTabInitial,
    kTabReactor,
    kTabTemperature,
    kTabPolymer,
    kTabProperties,
    kTabCatalyst,
    kTabPrePol,
};

enum class SpeciesGrid {
    kComp0,
    kComp1,
    kInit,
    kOPSBat,
    kOPLF,
    kTimeT,
    kPol,
    kPFis,
    kCat,
    kEm0,
    kEm1,
    kEm2,
    kOPPreP,
};
inline constexpr std::size_t kSpeciesGridCount = 13;

struct SpeciesGridDef {
    SpeciesGrid id = SpeciesGrid::kComp0;
    const char* name = "";              // object name of the widget
    const char* generalName = nullptr;  // its name in the general profile; null: the same
    int tab = kTabComponents;
    const char* frame = nullptr;  // object name of the frame it stands in; null: the tab page
    QRect at;
    bool generalOnly = false;  // only the general profile has it
    // The layout and cells for the case; null where they depend on more than
    // the case (the shown step or cycle, the catalyst's site types, the
    // emulsion codes, the name grid's classes).
    MappedGrid (*build)(CaseModel& m) = nullptr;
};

const std::array<SpeciesGridDef, kSpeciesGridCount>& SpeciesGridTable();
const SpeciesGridDef& DefOf(SpeciesGrid g);

}  // namespace quarvel
