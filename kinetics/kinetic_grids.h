// The fifteen grids of the kinetic constants screen as one table, in the
// order of the Grid names: each grid's widget name, its tab, where it stands,
// when it is shown, and the functions of its layout and of its cells. The
// screen builds its widgets from the table and the sheet lays out, fills and
// reads the grids through it.
#pragma once

#include <QRect>
#include <array>
#include <cstddef>

#include "case_model.h"
#include "cell_map.h"
#include "grid_layout.h"
#include "kinetic_layouts.h"
#include "reaction_codes.h"

namespace quarvel::kinetics {

using reaction::Grid;

// Tabs of SSTab1.
enum Tab {
    kInitiationTab = 0,
    kPropagationTab,
    kTransferTab,
    kTerminationTab,
    kDeactivationTab,
    kImpuritiesTab,
    kFreeVolumeTab,
    kEnergyBalanceTab,
    kGelGlassTab,
    kSimulationOptionsTab,
};
inline constexpr int kTabs = 10;
inline constexpr int kSiteTabs = 6;  // tabs 0..5 have a site selector

inline constexpr int kGridRowHeight = 20;
inline constexpr std::size_t kGridCount = 15;

// Position of a grid in the table and in every array indexed like it.
constexpr std::size_t IndexOf(Grid g) { return static_cast<std::size_t>(g) - 1; }

struct KineticGridDef {
    Grid id = Grid::kNone;
    const char* name = "";  // object name of the widget
    int tab = 0;
    bool onDoubleBondPage = false;  // in the frame of the transfer tab's double-bond equation
    QRect room;                     // the most it may take in its parent
    int fixedRows = 1;              // until its layout is applied
    // Laid out, filled and shown only for a case where this holds; null: always.
    bool KineticVisibility::*shownIf = nullptr;
    // Null for the gel, glass and free-volume grids, which follow the model
    // chosen in their lists (KineticSheet::EGDefGrid and the others).
    GridLayout (*layout)(const CaseModel& m) = nullptr;
    // The cells for the site (or phase) its tab shows; a grid without a
    // site ignores it.
    CellMap (*cells)(CaseModel& m, int site) = nullptr;
};

const std::array<KineticGridDef, kGridCount>& KineticGridTable();
const KineticGridDef& DefOf(Grid g);

}  // namespace quarvel::kinetics
