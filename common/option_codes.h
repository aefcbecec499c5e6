// Option codes of a case: the positions of ICHOICE(1..15) and the values
// each position takes, the items of ReactorData (the engine's RDAT), and the
// case stage ETAPA. Files store ICHOICE and ReactorData by position as plain
// numbers; everything that asks what a case is writes these names instead.
//
// The names live in the inline namespace quarvel::option, so code inside
// quarvel writes them bare and the engine writes option::kTubularReactor.
#pragma once

#include <string>

namespace quarvel {
inline namespace option {

// Positions of ICHOICE.
inline constexpr int kReactorKindOption = 1;
inline constexpr int kPolymerizationOption = 2;
inline constexpr int kTimeUnitOption = 3;
inline constexpr int kTemperatureProgrammeOption = 4;  // kOptionOff / kOptionOn
inline constexpr int kPrePolymerizationOption = 5;     // prepolymerization reactor: kOptionOff / kOptionOn
inline constexpr int kPrePolReactorOption = 6;         // its type: kPrePolBatch / kPrePolCstr
inline constexpr int kPhasesOption = 7;                // number of phases, 1 or 2
inline constexpr int kEnergyUnitOption = 8;
inline constexpr int kBranchingOption = 9;             // transfer to polymer: kOptionOff / kOptionOn
inline constexpr int kOptionCount = 15;                // 10..15 are stored and passed on, nothing more

// Files store ICHOICE(i) in the field ICHOICE<i> ("ICHOICE4"); a message
// names an option by that field.
inline constexpr const char* kOptionFieldStem = "ICHOICE";
inline std::string OptionField(int index)
{
    const std::string number = std::to_string(index);
    return kOptionFieldStem + number;
}

// A switch option (temperature programme, prepolymerization, branching).
inline constexpr int kOptionOff = 0;
inline constexpr int kOptionOn = 1;

// Numbers of phases, ICHOICE(kPhasesOption).
inline constexpr int kOnePhase = 1;
inline constexpr int kTwoPhases = 2;

// Reactor kinds, ICHOICE(kReactorKindOption).
inline constexpr int kNoReactor = 0;  // none chosen yet
inline constexpr int kBatchReactor = 1;
inline constexpr int kTubularReactor = 2;
inline constexpr int kEmulsionReactor = 3;  // semi-batch emulsion
inline constexpr int kReactorKind4 = 4;     // run by the engine like batch and tubular
inline constexpr int kFluidizedBedReactor = 5;
inline constexpr int kMultizoneReactor = 6;
inline constexpr int kParameterCalculation = 10;  // no case: the parameter calculator

// The kinds the Ostrelle engine runs; the others go to outside engines.
constexpr bool RunsOnOstrelle(int kind)
{
    return kind == kBatchReactor || kind == kTubularReactor || kind == kReactorKind4;
}
// The fluidized bed and the multizone reactor: geometry and operating data
// per run (BedGeomData, BedOpData), times chosen by their engine.
constexpr bool IsBed(int kind) { return kind == kFluidizedBedReactor || kind == kMultizoneReactor; }
// Kinds 1 to 4: one reactor with the case's geometry (ReactorData) and times
// (TimeSettings).
constexpr bool IsVessel(int kind) { return kind >= kBatchReactor && kind <= kReactorKind4; }
// Kinds 1 to 3: fed by the step programme and held by the temperature
// programme of each run.
constexpr bool TakesProgrammes(int kind) { return kind >= kBatchReactor && kind <= kEmulsionReactor; }
// The kinds whose case file holds the prepolymerization table PrePol.
constexpr bool HasPrePolymerTable(int kind) { return kind == kTubularReactor || kind == kFluidizedBedReactor; }
// A kind that has engine output to import: 1 to 6.
constexpr bool ImportsResults(int kind) { return kind >= kBatchReactor && kind <= kMultizoneReactor; }

// Polymerization kinds, ICHOICE(kPolymerizationOption).
inline constexpr int kFreeRadical = 1;
inline constexpr int kCoordination = 2;  // catalyst with active sites

// Time units, ICHOICE(kTimeUnitOption).
inline constexpr int kSeconds = 1;
inline constexpr int kMinutes = 2;
inline constexpr int kHours = 3;

// Energy units, ICHOICE(kEnergyUnitOption).
inline constexpr int kJoules = 1;
inline constexpr int kCalories = 2;

// Prepolymerization reactor types, ICHOICE(kPrePolReactorOption).
inline constexpr int kPrePolBatch = 1;
inline constexpr int kPrePolCstr = 2;  // continuous stirred tank

// Items of ReactorData (and of RDAT in the engine). Items 1 to 5 are also
// the items of BedGeomData per run.
inline constexpr int kGravityItem = 1;
inline constexpr int kBubbleDiameterItem = 2;
inline constexpr int kAreaItem = 3;      // cross-section area, m2
inline constexpr int kHeightItem = 4;    // height, or the length of the tubular reactor, m
inline constexpr int kDiameterItem = 5;  // m
inline constexpr int kReactorKindItem = 6;  // copy of ICHOICE(kReactorKindOption), made when a calculation starts
inline constexpr int kClosureItem = 7;      // moment closure: kNoClosure, kHulburtKatz, ...
inline constexpr int kSteadyStateItem = 8;  // quasi-steady-state code
inline constexpr int kAmountModeItem = 9;   // kAmountConcentration / kAmountMass
inline constexpr int kReactorDataItems = 9;
inline constexpr int kGeometryItems = 5;  // items 1..5

// Items of BedOpData (run, item) shown on the reactor programme of the
// fluidized bed (FB) and of the multizone reactor (MZ).
inline constexpr int kSuperficialVelocityItem = 1;    // FB
inline constexpr int kMinFluidizingVelocityItem = 2;  // FB
inline constexpr int kRiserGasVelocityItem = 3;       // MZ
inline constexpr int kDownerGasVelocityItem = 4;      // MZ
inline constexpr int kParticleVelocityItem = 5;       // FB: terminal velocity; MZ: downer particle velocity
inline constexpr int kRiserPorosityItem = 6;          // MZ
inline constexpr int kDownerPorosityItem = 7;         // MZ
inline constexpr int kBedPorosityItem = 9;            // FB

// Moment closures, ReactorData(kClosureItem).
inline constexpr int kNoClosure = 0;
inline constexpr int kHulburtKatz = 1;
inline constexpr int kLogNormal = 2;
inline constexpr int kGeometricMean = 3;  // of Hulburt and Katz and log normal

// Amount modes, ReactorData(kAmountModeItem): what the initial amounts are.
inline constexpr int kAmountConcentration = 1;  // mol/L
inline constexpr int kAmountMass = 2;           // kg

// Case stages, ETAPA: what the user has accepted so far. A stage enables the
// steps of the case menu up to it.
inline constexpr int kStageNew = 0;
inline constexpr int kStageOptions = 1;   // process options chosen
inline constexpr int kStageSpecies = 2;   // species and reactor data accepted
inline constexpr int kStagePastSpecies = 3;  // never set; from here on the kinetic constants no longer raise the stage
inline constexpr int kStageKinetics = 4;  // kinetic constants accepted
inline constexpr int kStageRuns = 5;      // runs calculated

}  // namespace option
}  // namespace quarvel
