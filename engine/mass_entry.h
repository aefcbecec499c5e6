// Initial charge entered as masses (batch reactor): whether the charge fits
// the reactor, and its conversion into concentrations.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// A batch reactor whose charge is entered as masses [kg] rather than as
// concentrations.
bool ChargeEnteredAsMasses(const EngineModel& m);

// Volume of the charged species [m3]: masses [kg] over densities [g/L] at
// the initial temperature; species without a density are left out.
double TotalSpeciesVolume(const EngineModel& m);

// The status of a charge entered as masses: 16 when its species take no
// volume, 22 when it stands taller than the reactor, else 0.
int MassChargeStatus(const EngineModel& m);

// Turns C0 from masses into concentrations [mol/L] and fills the reactor to
// the height of the charge; for a charge whose status is 0.
void ConvertMassCharge(EngineModel& m);

}  // namespace ostrelle
