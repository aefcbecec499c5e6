// Gel and glass effect models: multipliers of the termination and propagation
// rate constants as the polymer accumulates and the reactions become
// diffusion-controlled.
#pragma once

#include <string>

#include "engine_model.h"

namespace ostrelle {

inline constexpr int kGelModelCount = 9;    // gel models 1..9, selector EFFPAR(3, 1)
inline constexpr int kGlassModelCount = 5;  // glass models 1..5, selector EFFPAR(4, 1)

// Model chosen by a selector (truncated toward zero); 0 for none or a value
// outside the models.
int SelectedGelModel(const EngineModel& m);
int SelectedGlassModel(const EngineModel& m);

// Rebuild TERMMULT (gel) and PROPMULT (glass) from 1.0 for the current state.
// They read the free volume, phase fractions and Mw that EvaluateState left,
// and from y only the reactor temperature and the live moments 0. Gel model 5
// keeps its onset in EFFPAR(3, 5) (critical Mw) and EFFPAR(3, 6) (smallest
// ratio of it to Mw met so far).
void GelEffectModel(EngineModel& m, StateVector y);
void GlassEffectModel(EngineModel& m, StateVector y);

// Sum of the initial amounts of all initiators, the scale of gel model 2.
double InitialInitiatorSum(const EngineModel& m);

// Before a run, on the copied, compacted model with its layout and initial
// amounts: "" when the selected gel and glass models can be evaluated, else
// the log line for parameters that make one of them divide by zero whenever
// it acts.
std::string CheckEffectParameters(const EngineModel& m);

}  // namespace ostrelle
