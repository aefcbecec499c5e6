// Reading a case file of the older layout (same extension, other tables:
// MwdComp, Data1, CINETICA, TEMPO, REAT, PFIS, PPOL; DELTAH is not read),
// so that the case menu's Convert command can save it as a current case file.
// Every field is addressed by its position.
//
// The older layout keeps its species counts in the order of classes 1, 2, 3,
// 6, 4, 5, 7 (into LegacyCounts 1, 2, 3, 6, 4, 5, 8) and its 21 names and
// initial amounts compactly, class after class in the order 1, 2, 6, 3, 5, 4,
// 7: the order in which the outside engines read them. The reader derives
// the class counts SpeciesCount(1..7) and NTOT from the older counts and puts
// each species into its slot of the case model, so the converted case saves
// every species of the older file in its class. SpeciesCount(8) and
// everything else the older file does not carry keep the open case's values.
//
// The file is read into a copy of the open case; the copy replaces the open
// case only when every table was read and the counts and the stage are sound
// (the checks of the current reader). Otherwise the open case stays as it
// was and the message names the table that failed.
#pragma once

#include <string>

#include "outcome.h"

namespace quarvel {

struct CaseModel;

// Reads folder + name. "File not Found" when there is no such file. On
// success CaseDir (normalised) and CaseFileName name the older file, and
// StepsForStage(m.ETAPA) tells the steps of the case menu to enable.
Outcome ReadLegacyCaseFile(CaseModel& m, std::string folder, const std::string& name);

}  // namespace quarvel
