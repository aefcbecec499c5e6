// The caption table and the layout table of a case: class names, time and
// energy unit words, polymer property names, coefficient letters and
// component property headers (Captions), and which species classes and
// property columns the screens offer (TypeLayout). Read by the species,
// kinetic constants and results screens.
#pragma once

#include "case_model.h"

namespace quarvel {

// Captions(index): class k at k, time unit u at 10 + u (10 "time"), polymer
// property i at 20 + i, coefficient letter j at 30 + j, component property
// column j at 40 + j, energy unit e at 50 + e.
inline constexpr int kTimeUnitCaption = 10;
inline constexpr int kPolymerPropertyCaption = 20;
inline constexpr int kCoefficientCaption = 30;
inline constexpr int kPropertyColumnCaption = 40;
inline constexpr int kEnergyUnitCaption = 50;

// TypeLayout rows: (1, k) class k offered on the species tab; (2, 0) number
// of polymer properties, (2, i) coefficients of property i; (3, i) first
// PolymerProps index of property i; (4, 0) number of component property
// columns, (4, j) SpeciesProps column shown in column j.
inline constexpr int kLayoutClasses = 1;
inline constexpr int kLayoutPolymerCounts = 2;
inline constexpr int kLayoutPolymerFirst = 3;
inline constexpr int kLayoutPropertyColumns = 4;

// Fills Captions and TypeLayout from ICHOICE(1), ICHOICE(2) and ICHOICE(8).
// Entries a case does not set keep what they held: Captions(46) outside the
// emulsion reactor, TypeLayout(4, 5..6) where the reactor has fewer columns.
void SetCaptions(CaseModel& m);

}  // namespace quarvel
