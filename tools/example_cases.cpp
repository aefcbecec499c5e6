// Builds the example cases of examples/ and saves them as case files into the
// folder named on the command line:
//
//     quarvel_example_cases <folder>
//
// Every value of an example is written out in its builder below with its
// unit and where it comes from, so the case files can be regenerated and
// checked against the literature. Every value is one a user can type: its
// text of 15 significant digits reads back as the same number, so the case
// entered on the screens is this case to the last bit.
#include <cstdio>
#include <memory>
#include <string>

#include "case_model.h"
#include "case_file_writer.h"
#include "gas_constants.h"
#include "reaction_codes.h"
#include "slot_layout.h"

namespace {

using namespace quarvel;

// The example holds its kinetics in the component database's own units,
// factors per minute and energies in cal/mol, so that Update from the
// database writes every value it holds exactly as the example has it.
constexpr double kGasConstant = kGasConstantCalories;  // cal/(mol·K), as the species screen stores it

// Species classes and their slots in the case model.
constexpr int kMonomers = 1;
constexpr int kInitiators = 3;
constexpr int kSiteTypes = 8;

// Species and polymer properties by column of SpeciesProps / PolymerProps.
constexpr int kDensityA = 1, kDensityB = 2, kHeatCapacity = 3, kMolecularWeight = 4;
constexpr int kPolymerDensityA = 3, kPolymerDensityB = 4, kPolymerHeatCapacity = 7;

// Reaction codes used below: styrene is monomer 1, AIBN initiator 1.
constexpr int kPropagation = reaction::Propagation(1);              // on a chain ending in styrene
constexpr int kTransferToMonomer = reaction::TransferToMonomer(1);
constexpr int kCombination = reaction::Combination(1);              // terminal units 1 and 1
constexpr int kDecomposition = reaction::kInitiatorDecomposition;
constexpr int kThermalInitiation = reaction::kThermalInitiation;    // two radicals per event
constexpr int kEfficiency = reaction::InitiatorEfficiency(1);

// A rate constant k = A·exp(−E/RT) for site type 1, A per minute (L/mol
// to the power of the order less one) and E in cal/mol.
void SetRate(CaseModel& m, int code, int j, double perMinute, double activation)
{
    m.RateConst(code, j, 1, 1) = perMinute;
    m.RateConst(code, j, 1, 2) = activation;
}

// Free-radical bulk polymerization of styrene initiated by AIBN in a 1 L batch
// reactor, held isothermal by a temperature programme. Four runs: the same
// initiator charge at 60, 70 and 80 °C, and twice the charge at 70 °C.
void StyreneAibnBatch(CaseModel& m)
{
    m.ICHOICE(kReactorKindOption) = kBatchReactor;
    NewCase(m);

    // Process options.
    m.ICHOICE(kPolymerizationOption) = kFreeRadical;
    m.ICHOICE(kTimeUnitOption) = kMinutes;
    m.ICHOICE(kTemperatureProgrammeOption) = kOptionOn;  // holds each run at its temperature
    m.ICHOICE(kPhasesOption) = kOnePhase;
    m.ICHOICE(kEnergyUnitOption) = kCalories;  // the database's unit
    m.ICHOICE(kBranchingOption) = kOptionOff;  // no transfer to polymer

    // Species: one monomer, one initiator, one site type (free radicals).
    const int styrene = SpeciesSlot(kMonomers, 1);
    const int aibn = SpeciesSlot(kInitiators, 1);
    m.SpeciesCount(kMonomers) = 1;
    m.SpeciesCount(kInitiators) = 1;
    m.SpeciesCount(kSiteTypes) = 1;
    m.NTOT = 2;
    m.CmpNames(styrene) = "Styrene";
    m.CmpNames(aibn) = "AIBN";

    // Styrene: molecular weight of C8H8 and the liquid density of Hui &
    // Hamielec, J. Appl. Polym. Sci. 16 (1972) 749, 0.924 − 9.18e-4·(T − 273.15)
    // g/cm3, as A + B·T with T in K: 1174.7517 − 0.918·T g/L (868.9 g/L at
    // 60 °C, 850.6 at 80 °C). The engine takes the monomer's density at the
    // reactor temperature, A + B·T, in the volume contraction and the mixture
    // density. Heat capacity of the liquid at 25 °C, about 182 J/(mol·K) (CRC
    // Handbook), 0.418 cal/(g·K); the database holds none.
    const double styreneMW = 104.15;  // g/mol
    m.SpeciesProps(styrene, kMolecularWeight) = styreneMW;
    m.SpeciesProps(styrene, kDensityA) = 1174.7517;  // g/L
    m.SpeciesProps(styrene, kDensityB) = -0.918;     // g/(L·K)
    m.SpeciesProps(styrene, kHeatCapacity) = 0.418;  // cal/(g·K)

    // AIBN, 2,2'-azobis(isobutyronitrile), C8H12N4. Density of the crystals,
    // about 1.1 g/cm3 (not in the database); the engine reads it only for
    // mass entry.
    m.SpeciesProps(aibn, kMolecularWeight) = 164.21;  // g/mol
    m.SpeciesProps(aibn, kDensityA) = 1100;           // g/L
    m.SpeciesProps(aibn, kDensityB) = 0;

    // Polystyrene. Density from Hui & Hamielec (1972):
    // 1.084 − 6.05e-4·(T − 273.15) g/cm3 = 1249.2558 − 0.605·T g/L (T in K),
    // as the database holds it. Heat capacity about 1.8 J/(g·K), 0.43
    // cal/(g·K), near the glass temperature (ATHAS data bank, Wunderlich);
    // used only by an energy balance.
    m.PolymerProps(kPolymerDensityA) = 1249.2558;   // g/L
    m.PolymerProps(kPolymerDensityB) = -0.605;      // g/(L·K)
    m.PolymerProps(kPolymerHeatCapacity) = 0.43;    // cal/(g·K)

    // Reactor: 1 L, a cylinder 0.11284 m across filled to 0.1 m. The area is
    // the one the species screen stores for that diameter (pi taken as
    // 3.1415, as the screen does), 0.0100001 m2, so the case can be typed in
    // as it stands.
    const double diameter = 0.11284;                       // m
    m.ReactorData(kAreaItem) = diameter * 3.1415 * diameter / 4;  // m2
    m.ReactorData(kHeightItem) = 0.1;                              // m
    m.ReactorData(kDiameterItem) = diameter;
    m.ReactorData(kReactorKindItem) = kBatchReactor;
    m.ReactorData(kClosureItem) = kHulburtKatz;  // closure of the moment equations
    m.ReactorData(kAmountModeItem) = kAmountConcentration;

    // Kinetics of one source, Hui & Hamielec (1972), as the component
    // database holds them (per minute, cal/mol = E/R · 1.987); per second
    // and with E/R in K as published:
    // propagation kp = 1.051e7·exp(−3557/T) L/(mol·s) (242 at 60 °C);
    SetRate(m, kPropagation, 1, 630600000, 7067.759);
    // transfer to monomer ktrm = 2.31e6·exp(−6377/T) L/(mol·s);
    SetRate(m, kTransferToMonomer, 1, 138600000, 12671.099);
    // termination kt = 1.255e9·exp(−844/T) L/(mol·s), read in the convention
    // d[R]/dt = −2·kt·[R]², all by combination, the way styrene radicals
    // terminate (disproportionation 0, the source's own value). The engine's
    // combination constant removes k·[R]² radicals per unit of time, so it
    // holds 2·kt; kp²/kt = 5.9e-4 L/(mol·s) at 60 °C;
    SetRate(m, kCombination, 1, 150600000000, 1677.028);
    // thermal (self-)initiation, third order in monomer, two radicals per
    // event, ki = 2.19e5·exp(−13810/T) L2/(mol2·s). It makes below 0.1 % of
    // the radicals in these runs and matters above about 100 °C.
    SetRate(m, kThermalInitiation, 1, 13140000, 27440.47);
    // AIBN decomposition, the database's: a 10 h half-life at 65 °C in
    // toluene and E = 128.9 kJ/mol (maker data), kd = 1.573e15·exp(−15504/T)
    // s⁻¹, 9.5e-6 s⁻¹ at 60 °C and a 1.4 h half-life at 80 °C.
    SetRate(m, kDecomposition, 1, 9.436451e16, 30806.39);
    // Initiator efficiency of AIBN, 0.6, the middle of the 0.5..0.7 range
    // found in styrene (Odian, Principles of Polymerization, 4th ed., 2004).
    m.RateConst(kEfficiency, 1, 1, 1) = 0.6;

    // Heat of polymerization of styrene, −16.7 kcal/mol (69.9 kJ/mol, Polymer
    // Handbook) = −160.35 cal per g of monomer. With the temperature
    // programme in use the engine does not solve the energy balance; the heat
    // release is reported.
    m.EffectParam(1, 1) = -160.35;  // cal/g
    // Free volume, model 1 (volume fractions), with the database's
    // parameters: fractional free volume 0.025 at the glass temperature and
    // expansion coefficients 4.8e-4 K⁻¹ (polymer) and 1e-3 K⁻¹ (monomer), the
    // universal values of Williams, Landel & Ferry (1955); glass temperatures
    // 373 K for polystyrene and about 185 K for styrene. With no gel or glass
    // model chosen, only the reported free volume depends on them.
    m.EffectParam(2, 1) = 1;
    m.EffectParam(2, 2) = 0.025;
    m.EffectParam(2, 3) = 4.8e-4;
    m.EffectParam(2, 4) = 373;
    m.EffectParam(2, 5) = 0.025;
    m.EffectParam(2, 6) = 1.0e-3;
    m.EffectParam(2, 7) = 185;
    // No gel or glass effect (models 0). The database holds styrene's gel
    // model, 6, the correlation of Hui & Hamielec (1972), which Update writes;
    // it acts below a critical free volume of 1, that is from the start
    // whatever the free-volume model, and with no glass effect to stop it
    // carries the runs at 70 and 80 °C to full conversion within 8 hours,
    // which bulk styrene below the glass temperature of polystyrene does not
    // reach. The runs show the classical kinetics.
    m.EffectParam(3, 1) = 0;
    m.EffectParam(4, 1) = 0;

    // Ten hours, a record every 10 minutes.
    m.TimeSettings(kStartTime) = 0;
    m.TimeSettings(kEndTime) = 600;       // min
    m.TimeSettings(kPrintInterval) = 10;  // min

    // Runs: bulk styrene, its density at the run's temperature over its
    // molecular weight to five digits (8.3430, 8.2548 and 8.1667 mol/L at 60,
    // 70 and 80 °C), with AIBN, at atmospheric pressure, each held at its
    // temperature by one programme cycle with no ramp over the whole
    // polymerization time.
    struct Run {
        double celsius;
        double aibn;     // mol/L
        double styrene;  // mol/L
    };
    const Run runs[] = {
        {60, 0.05, 8.3430},
        {70, 0.05, 8.2548},
        {80, 0.05, 8.1667},
        {70, 0.10, 8.2548},
    };
    int r = 0;
    for (const Run& run : runs) {
        ++r;
        const double kelvin = 273.15 + run.celsius;
        m.InitAmount(r, styrene) = run.styrene;
        m.InitAmount(r, aibn) = run.aibn;
        m.OpCond(r, 1) = kelvin;
        m.OpCond(r, 2) = 1.0;  // atm
        m.TempProg(r, 1, 1) = m.TimeSettings(kStartTime);  // cycle start
        m.TempProg(r, 1, 2) = m.TimeSettings(kEndTime);    // cycle end
        m.TempProg(r, 1, 3) = kelvin;             // initial temperature
        m.TempProg(r, 1, 4) = kelvin;             // final temperature
        m.TempProg(r, 1, 5) = 0;                  // ramp, K/min
        m.TempProg(r, kCountRow, 1) = 1;          // one cycle
    }

    // The gas constant of the energy unit, in every run as the species
    // screen stores it.
    for (int run = 1; run <= kRuns; ++run) m.OpCond(run, 3) = kGasConstant;

    m.ETAPA = kStageKinetics;  // the case menu offers the calculation at once
}

struct Example {
    const char* file;
    void (*build)(CaseModel&);
};

constexpr Example kExamples[] = {
    {"styrene-aibn-batch.qvc", StyreneAibnBatch},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const Example& e : kExamples) {
        auto m = std::make_unique<CaseModel>();
        e.build(*m);
        const Outcome saved = SaveCaseFile(*m, argv[1], e.file);
        if (saved) {
            std::printf("%s%s\n", m->CaseDir.c_str(), e.file);
        } else {
            std::fprintf(stderr, "%s\n", saved.message().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
