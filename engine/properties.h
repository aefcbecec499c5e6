// Polymer and mixture properties from the state vector: chain-length and
// molecular-weight averages, composition, conversions, phase fractions,
// densities, heat capacity, free volume and particle diameter. Each routine
// writes its own items of the model's property results.
#pragma once

#include "engine_model.h"

namespace ostrelle {

void EvaluateState(EngineModel& m, StateVector y);
// The two halves of EvaluateState: the composition and chain-length and
// molecular-weight averages of the polymer, and the densities, fractions,
// heat capacity and free volume of the mixture.
void PolymerAverages(EngineModel& m, StateVector y);
void EvaluateMixture(EngineModel& m, StateVector y);

void CopolymerComposition(EngineModel& m, StateVector y);
void SiteMomentAverages(EngineModel& m, StateVector y);
void MonomerUnitWeight(EngineModel& m);
void MolecularWeightAverages(EngineModel& m);
void InstantAverages(EngineModel& m);
void MonomerConversion(EngineModel& m, StateVector y);
double CalcPolyDensity(const EngineModel& m, StateVector y);
void CalcVolumeFractions(EngineModel& m, StateVector y);
void CalcMassFractions(EngineModel& m, StateVector y);
void CalcFreeVolume(EngineModel& m, StateVector y);
double CalcMixDensity(const EngineModel& m);
double CalcMixHeatCap(const EngineModel& m);
double CalcParticleDiameter(const EngineModel& m, double production);

// The free volume used when a model gives none or a non-positive one: the
// single-precision 0.001 widened to double.
inline constexpr double kMinFreeVolume = static_cast<double>(0.001f);

}  // namespace ostrelle
