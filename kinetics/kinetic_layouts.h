// Shapes and captions of the rate-constant grids of the kinetic constants
// screen, computed from the case's counts, names and options: one function
// per grid. The row and column positions here are the ones the cell maps
// (kinetic_cells.h) count on.
#pragma once

#include <QString>
#include <QStringList>

#include "case_model.h"
#include "grid_layout.h"
#include "species_classes.h"

namespace quarvel::kinetics {

// Legends of cell (1, 0) of the two-block grids.
inline constexpr const char* kPropagationLegend = "V   Monomer                         Terminal ->";
inline constexpr const char* kReactionLegend = "V   Reaction                        Terminal ->";
inline constexpr const char* kImpurityLegend = "V   Reaction                        Impurity ->";

// The case's count of a species class (8: active-site types).
int Count(const CaseModel& m, int cls);
// Name of species i of a class, by the case's slot offsets.
QString Name(const CaseModel& m, int cls, int i);
bool IsFreeRadical(const CaseModel& m);
bool IsCoordination(const CaseModel& m);

GridLayout FormGridLayout(const CaseModel& m);
GridLayout InicEfGridLayout(const CaseModel& m);  // captions only; values by kinetic_cells.h
GridLayout PropGridLayout(const CaseModel& m);
GridLayout DesorpGridLayout();
GridLayout TransfGridLayout(const CaseModel& m);
GridLayout GridTPolLayout();
GridLayout TermGridLayout(const CaseModel& m);
GridLayout DesatGridLayout(const CaseModel& m);
GridLayout ReativGridLayout(const CaseModel& m);
GridLayout ImpGridLayout(const CaseModel& m);
GridLayout DesorGridLayout(const CaseModel& m);

// Which grids and selectors the screen shows, after loading.
struct KineticVisibility {
    bool inicEf = false;    // InicEfGrid and InicEfLab
    bool desorp = false;    // DesorpGrid (emulsion reactor)
    bool desat = false;     // DesatGrid, ReativGrid and their labels (coordination)
    bool impurity = false;  // ImpGrid, DesorGrid and their labels
    bool sites = false;     // FrameSite(0..5)
    bool phases = false;    // FrameSite(3) as "Phase" with the phase legend (emulsion)
};
KineticVisibility VisibilityFor(const CaseModel& m);

// Entries of every site selector: "1" .. NSA.
QStringList SiteEntries(const CaseModel& m);

// The selector of a tab with one. The emulsion reactor's engine takes the
// termination constants per phase, so its termination tab chooses the phase,
// "1" particles or "2" water, whatever the number of site types; every other
// selector chooses the site type and is shown unless there is one type.
struct TabSelector {
    bool shown = false;
    bool phases = false;
    QStringList entries;
};
TabSelector SelectorFor(const CaseModel& m, bool terminationTab);

}  // namespace quarvel::kinetics
