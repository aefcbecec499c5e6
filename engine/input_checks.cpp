#include "input_checks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "effect_models.h"
#include "engine_files.h"
#include "mass_entry.h"
#include "message_log.h"
#include "ostrelle.h"
#include "programme_stops.h"
#include "reaction_codes.h"
#include "work_budget.h"

namespace ostrelle {

namespace reaction = quarvel::reaction;

namespace {

constexpr std::string_view kClassNames[] = {"Monomer",    "Solvent",  "Initiator",    "Chain Transfer Agent",
                                            "Cocatalyst", "Impurity", "Redox Species"};

InputFault Fault(int code, const std::string& what)
{
    return {code, std::string(ErrorMessage(code)) + ": " + what};
}

// The fault of a code whose message says all there is.
InputFault MessageOnly(int code) { return {code, std::string(ErrorMessage(code))}; }

InputFault NotFinite(const std::string& what) { return Fault(kStatusNotFinite, what); }

// Name of compact species c ("Monomer 1").
std::string SpeciesName(const EngineModel& m, int c)
{
    for (int k = 7; k >= 1; --k)
        if (m.NC(k) > 0 && c > m.CLASSOFF(k))
            return std::string(kClassNames[k - 1]) + " " + std::to_string(c - m.CLASSOFF(k));
    return "Species " + std::to_string(c);
}

// Species a run holds at most (classes 1 to 7).
constexpr int kMaxSpecies = 22;

// Transfer to polymer and scission need the closure estimate of the fourth
// moment; without a closure it would be a previous run's.
InputFault CheckClosure(const EngineModel& m)
{
    const int closure = TruncToInt(m.RDAT(option::kClosureItem));
    if (m.Branching() && (closure < option::kHulburtKatz || closure > option::kGeometricMean))
        return MessageOnly(kStatusClosure);
    return {};
}

// An initial temperature of 0 or less, or not a number, is refused by the
// code's message alone; CheckHeat then asks for at least 1 K.
InputFault CheckTemperatureAboveZero(const EngineModel& m)
{
    return m.TEMP0 > 0 ? InputFault{} : MessageOnly(kStatusTemperature);
}

// The option codes the engine reads are whole numbers as the caller passes
// them: a code is truncated, so 1e-308 or NaN would read as 0 and change the
// run without a word.
InputFault CheckOptions(const EngineModel& m)
{
    const struct {
        int index;
        const char* name;
    } options[] = {{option::kPolymerizationOption, "Polymerization Kind"},
                   {option::kTimeUnitOption, "Time Unit"},
                   {option::kTemperatureProgrammeOption, "Temperature Programme"},
                   {option::kBranchingOption, "Transfer to Polymer"}};
    for (const auto& o : options) {
        const double v = m.OptionArgs(o.index);
        const std::string what = std::string(o.name) + " (" + option::OptionField(o.index) + ")";
        if (!std::isfinite(v)) return NotFinite(what);
        if (v != std::trunc(v)) return Fault(kStatusOptionCode, what + " is " + FormatNumber(v) + "; it must be a whole number");
    }
    return {};
}

// Latest start or end time: beyond it the time's own resolution (8 ulps,
// 1.8e-6 at 1e9) is coarser than the steps a fast initiation needs, and a
// run's records would depend on where its clock starts.
constexpr double kLatestTime = 1.0e9;

InputFault CheckTimes(const EngineModel& m)
{
    const int unit = m.ICHOICE(option::kTimeUnitOption);
    if (unit < option::kSeconds || unit > option::kHours)
        return Fault(kStatusTimeUnit, std::to_string(unit) + " (1 s, 2 min, 3 h)");
    if (!std::isfinite(m.TINIC)) return NotFinite("Start Time");
    if (!std::isfinite(m.TFIM)) return NotFinite("Polymerization Time");
    if (!std::isfinite(m.TPRINT)) return NotFinite("Printing Interval");
    const struct {
        double t;
        const char* name;
    } times[] = {{m.TINIC, "Start Time"}, {m.TFIM, "Polymerization Time"}};
    for (const auto& t : times)
        if (t.t < 0 || t.t > kLatestTime)
            return Fault(kStatusTimeRange, std::string(t.name) + " " + FormatNumber(t.t) + " (0 to " +
                                               FormatNumber(kLatestTime) + ")");
    return {};
}

// Lowest initial temperature: below it no rate constant is other than 0 or
// infinite, whatever the case.
constexpr double kLowestTemperature = 1.0;

// The reactor's temperatures, and with the energy balance (the temperature
// programme off) the heat data it reads.
InputFault CheckHeat(const EngineModel& m)
{
    if (m.TEMP0 < kLowestTemperature)
        return Fault(kStatusTemperature, "Initial Temperature " + FormatNumber(m.TEMP0) + " K (at least " +
                                             FormatNumber(kLowestTemperature) + " K)");
    if (!std::isfinite(m.TEMP0)) return NotFinite("Initial Temperature");
    if (!std::isfinite(m.EFFPAR(1, 5))) return NotFinite("Jacket Temperature");
    if (!m.TemperatureProgrammeOff()) return {};
    const struct {
        int row;
        const char* name;
    } energy[] = {{1, "Heat of Polymerization"}, {4, "Jacket Heat Transfer Coefficient"}, {6, "Jacket Heat Transfer Area"}};
    for (const auto& e : energy)
        if (!std::isfinite(m.EFFPAR(1, e.row))) return NotFinite(e.name);
    if (!std::isfinite(m.CCPP(7))) return NotFinite("Heat Capacity of the Polymer");
    for (int c = 1; c <= m.NMON() + m.NSOLV(); ++c)
        if (!std::isfinite(m.PFIS(c, 3))) return NotFinite("Heat Capacity of " + SpeciesName(m, c));
    return {};
}

// The densities A + B*T of the polymer and of the monomers and solvents
// (the species that take up volume) at the initial temperature: a density
// of 0 or less would give the reaction volume a wrong sign or no bound. A
// species without A, and a polymer without A and B, has no density.
InputFault CheckDensities(const EngineModel& m)
{
    const auto notPositive = [&m](const std::string& what, double d) {
        return Fault(kStatusDensity, what + " " + FormatNumber(d) + " g/L at " + FormatNumber(m.TEMP0) + " K");
    };
    if (!std::isfinite(m.CCPP(3)) || !std::isfinite(m.CCPP(4))) return NotFinite("Density of the Polymer");
    if (m.CCPP(3) != 0 || m.CCPP(4) != 0)
        if (const double d = m.CCPP(3) + m.CCPP(4) * m.TEMP0; !(d > 0)) return notPositive("Polymer", d);
    for (int c = 1; c <= m.NMON() + m.NSOLV(); ++c) {
        if (m.PFIS(c, 1) == 0) continue;
        if (!std::isfinite(m.PFIS(c, 1)) || !std::isfinite(m.PFIS(c, 2)))
            return NotFinite("Density of " + SpeciesName(m, c));
        if (const double d = m.PFIS(c, 1) + m.PFIS(c, 2) * m.TEMP0; !(d > 0)) return notPositive(SpeciesName(m, c), d);
    }
    return {};
}

InputFault CheckSteps(const EngineModel& m)
{
    const int steps = m.Steps();
    for (int v = 1; v <= steps; ++v) {
        const std::string ofStep = " of Reactor Step " + std::to_string(v);
        const struct {
            int item;
            const char* name;
        } flows[] = {{step::kInflow, "Inflow"}, {step::kOutflow, "Outflow"}};
        for (const auto& f : flows) {
            if (!std::isfinite(m.STEPP(v, f.item))) return NotFinite(f.name + ofStep);
            if (m.STEPP(v, f.item) < 0) return Fault(kStatusFlowRate, f.name + ofStep);
        }
        const struct {
            int item;
            const char* name;
        } times[] = {{step::kStart, "Start"}, {step::kEnd, "End"}};
        for (const auto& t : times)
            if (!std::isfinite(m.STEPP(v, t.item))) return NotFinite(t.name + ofStep);
        for (int c = 1; c <= m.NCT; ++c)
            if (!std::isfinite(m.STEPP(v, c))) return NotFinite("Feed of " + SpeciesName(m, c) + " in Reactor Step " + std::to_string(v));
        if (m.Coordination() && !std::isfinite(m.STEPP(v, step::kCatalystFeed))) return NotFinite("Catalyst Feed in Reactor Step " + std::to_string(v));
    }
    return {};
}

// The windows of the temperature cycles and, where the programme holds the
// temperature, their ramps.
InputFault CheckCycles(const EngineModel& m)
{
    const int cycles = static_cast<int>(m.TEMPP(cycle::kCountRow, cycle::kCountColumn));
    for (int v = 1; v <= cycles; ++v) {
        const std::string ofCycle = " of Temperature Cycle " + std::to_string(v);
        if (!std::isfinite(m.TEMPP(v, cycle::kStart))) return NotFinite("Start" + ofCycle);
        if (!std::isfinite(m.TEMPP(v, cycle::kEnd))) return NotFinite("End" + ofCycle);
        if (m.TemperatureProgrammeOn() && !std::isfinite(m.TEMPP(v, cycle::kRamp))) return NotFinite("Ramp" + ofCycle);
    }
    return {};
}

InputFault CheckAmounts(const EngineModel& m)
{
    for (int c = 1; c <= m.NCT; ++c)
        if (!std::isfinite(m.C0(c))) return NotFinite("Initial Amount of " + SpeciesName(m, c));
    if (m.Coordination()) {
        if (!std::isfinite(m.CAT(catalyst::kQuantity))) return NotFinite("Catalyst Quantity");
        if (!std::isfinite(m.CAT(catalyst::kActiveSites))) return NotFinite("Active Sites of the Catalyst");
        for (int s = 1; s <= m.NSA(); ++s)
            if (!std::isfinite(m.CAT(catalyst::SiteShare(s)))) return NotFinite("Share of Site Type " + std::to_string(s));
    }
    return {};
}

// How many species the index i of code base + i counts, for the families of
// more than one code: the class of i, or a fixed count.
int FamilyIndexCount(const EngineModel& m, const reaction::Family& f)
{
    using namespace reaction;
    if (f.count == 1) return 1;
    switch (f.first) {
    case TransferToSolvent(1): return m.NSOLV();
    case TransferToAgent(1): return m.NCNTR();
    case TransferToCocatalyst(1): return m.NCOCAT();
    case TransferToInitiator(1):
    case InitiatorConversion(1):
    case InitiatorEfficiency(1): return m.NINIC();
    case DoubleBondCoefficient(1): return f.count;
    default: return m.NMON();  // monomers or terminal units
    }
}

// How many values the second index j takes in a run.
int SecondIndexCount(const EngineModel& m, const reaction::Family& f)
{
    using reaction::Second;
    switch (f.second) {
    case Second::kOne: return 1;
    case Second::kMonomer:
    case Second::kTerminal: return m.NMON();
    case Second::kInitiator: return m.NINIC();
    case Second::kCocatalyst: return m.NCOCAT();
    case Second::kImpurity: return m.NIMP();
    case Second::kColumn: return f.first == reaction::InitiatorEfficiency(1) ? 1 : 2;
    }
    return 0;
}

// Every rate constant the run may read: the pre-exponential factor, and the
// activation energy where the factor is not 0 (a reaction without a factor
// is never evaluated). Coefficients (efficiencies, the double-bond
// adjustment) have a value only.
InputFault CheckRateConstants(const EngineModel& m)
{
    if (!std::isfinite(m.RGAS)) return NotFinite("Gas Constant");
    for (const reaction::Family& f : reaction::kFamilies) {
        const int codes = std::min(FamilyIndexCount(m, f), f.count);
        const int js = std::min(SecondIndexCount(m, f), RateConstants::kSpecies);
        const int sites = f.third == reaction::Third::kOne ? 1 : std::min(m.SiteBlocks(), kMostSiteTypes);
        const bool plain = f.second == reaction::Second::kColumn;
        for (int code = f.first; code < f.first + codes; ++code)
            for (int j = 1; j <= js; ++j)
                for (int s = 1; s <= sites; ++s) {
                    const double a = m.AKC(code, j, s, reaction::kFactor);
                    const bool badFactor = !std::isfinite(a);
                    const bool badEnergy = !plain && a != 0 && !std::isfinite(m.AKC(code, j, s, reaction::kActivation));
                    if (!badFactor && !badEnergy) continue;
                    std::string what = f.first == reaction::InitiatorEfficiency(1)
                                           ? "Efficiency of Initiator " + std::to_string(code - f.first + 1)
                                           : "Rate Constant " + std::to_string(code) + " (" + std::string(f.meaning) +
                                                 "), Index " + std::to_string(j) + ", Site " + std::to_string(s) +
                                                 (plain ? "" : badFactor ? ", Pre-Exponential Factor" : ", Activation Energy");
                    return NotFinite(what);
                }
    }
    return {};
}

// More output times than any results table can hold in practice.
constexpr double kMaxOutputIntervals = 1.0e6;

// A run that writes more than its start record needs a record interval above
// 0 that does not make too many records.
InputFault CheckRecordInterval(const EngineModel& m)
{
    if (!(m.TINIC < m.TFIM)) return {};
    if (!(m.TPRINT > 0)) return {kStatusPrintInterval, "Negative or Null Printing Interval"};
    if ((m.TFIM - m.TINIC) / m.TPRINT > kMaxOutputIntervals)
        return {kStatusPrintInterval, "Printing Interval too Small for the Polymerization Time"};
    return {};
}

// A run whose record times alone need more steps than a run may take is
// refused before it starts.
InputFault CheckWork(const EngineModel& m, const RunSettings& settings)
{
    const double largest = RunLargestStep(m, settings);
    const long budget = RunAttemptBudget(m, settings);
    if (const double planned = PlannedSteps(m, largest, ProgrammeStops(m)); planned > budget)
        return {kStatusPrintInterval, "Polymerization Time too Long for the Work Limit of a Run: at least " +
                                          FormatNumber(planned) + " integration steps of at most " +
                                          FormatNumber(largest) + " needed, " + std::to_string(budget) + " allowed"};
    return {};
}

InputFault CheckMassCharge(const EngineModel& m)
{
    if (!ChargeEnteredAsMasses(m)) return {};
    if (const int code = MassChargeStatus(m)) return MessageOnly(code);
    return {};
}

InputFault CheckInitialVolume(const EngineModel& m)
{
    if (!std::isfinite(m.RDAT(option::kAreaItem))) return NotFinite("Reactor Area");
    if (!std::isfinite(m.RDAT(option::kHeightItem))) return NotFinite("Reactor Height");
    if (!(m.RDAT(option::kHeightItem) * m.RDAT(option::kAreaItem) > 0)) return MessageOnly(kStatusNullVolume);
    return {};
}

InputFault CheckEffectModels(const EngineModel& m)
{
    if (std::string why = CheckEffectParameters(m); !why.empty()) return {kStatusEffectParameters, std::move(why)};
    return {};
}

// Values with a sign or a bound of their own, refused before a run that
// would read them turns them into a wrong result without a word: charges and
// rate constants below 0, an initiator efficiency outside 0..1 (a share of
// the radicals formed), catalyst sites and site shares below 0 (cases hold
// the shares as percentages, tests and callers of the engine as fractions,
// so their sum has no one bound), option codes the run does not know, step
// and cycle counts outside 0..10, and the heat data of the energy balance.
InputFault OutOfRange(const std::string& what, double v, const std::string& range)
{
    return Fault(kStatusOutOfRange, what + " " + FormatNumber(v) + " (" + range + ")");
}

InputFault CheckCharges(const EngineModel& m)
{
    for (int c = 1; c <= m.NCT; ++c)
        if (m.C0(c) < 0)
            return Fault(c == 1 && m.NMON() >= 1 ? kStatusFirstMonomerCharge : kStatusNegativeCharge,
                         "Initial Amount of " + SpeciesName(m, c) + " " + FormatNumber(m.C0(c)));
    return {};
}

InputFault CheckOptionRanges(const EngineModel& m)
{
    const struct {
        int index, low, high;
        const char* name;
    } options[] = {{option::kPolymerizationOption, option::kFreeRadical, option::kCoordination, "Polymerization Kind"},
                   {option::kTemperatureProgrammeOption, option::kOptionOff, option::kOptionOn, "Temperature Programme"},
                   {option::kBranchingOption, option::kOptionOff, option::kOptionOn, "Transfer to Polymer"}};
    for (const auto& o : options) {
        const double v = m.OptionArgs(o.index);
        if (v < o.low || v > o.high)
            return Fault(kStatusOptionCode, std::string(o.name) + " (" + option::OptionField(o.index) + ") is " +
                                                FormatNumber(v) + " (" + std::to_string(o.low) + " or " +
                                                std::to_string(o.high) + ")");
    }
    return {};
}

constexpr double kMostProgrammeRows = 10;

InputFault CheckProgrammeCounts(const EngineModel& m)
{
    const struct {
        double v;
        const char* name;
    } counts[] = {{m.ProgrammeCountArgs(1), "Number of Reactor Steps"},
                  {m.ProgrammeCountArgs(2), "Number of Temperature Cycles"}};
    for (const auto& c : counts) {
        if (!std::isfinite(c.v)) return NotFinite(c.name);
        if (c.v < 0 || c.v > kMostProgrammeRows || c.v != std::trunc(c.v))
            return OutOfRange(c.name, c.v, "a whole number from 0 to 10");
    }
    return {};
}

InputFault CheckSpeciesData(const EngineModel& m)
{
    for (int i = 1; i <= m.NMON(); ++i) {
        const std::string name = "Molecular Weight of " + SpeciesName(m, i);
        if (!std::isfinite(m.PFIS(i, 4))) return NotFinite(name);
        if (m.PFIS(i, 4) < 0) return Fault(kStatusMolecularWeight, name + " " + FormatNumber(m.PFIS(i, 4)));
    }
    if (!(m.RGAS >= 0)) return Fault(kStatusGasConstant, "Gas Constant " + FormatNumber(m.RGAS));
    for (int v = 1; v <= m.Steps(); ++v) {
        const double T = m.STEPP(v, step::kInletTemperature);
        const std::string name = "Inlet Temperature of Reactor Step " + std::to_string(v);
        if (!std::isfinite(T)) return NotFinite(name);
        if (T < 0) return Fault(kStatusNegativeTemperature, name + " " + FormatNumber(T) + " K");
    }
    return {};
}

InputFault CheckCatalystRanges(const EngineModel& m)
{
    if (!m.Coordination()) return {};
    if (m.CAT(catalyst::kQuantity) < 0) return OutOfRange("Catalyst Quantity", m.CAT(catalyst::kQuantity), "at least 0");
    if (m.CAT(catalyst::kActiveSites) < 0)
        return OutOfRange("Active Sites of the Catalyst", m.CAT(catalyst::kActiveSites), "at least 0");
    for (int s = 1; s <= m.NSA(); ++s)
        if (const double share = m.CAT(catalyst::SiteShare(s)); share < 0)
            return OutOfRange("Share of Site Type " + std::to_string(s), share, "at least 0");
    return {};
}

InputFault CheckEnergyBalanceRanges(const EngineModel& m)
{
    if (!m.TemperatureProgrammeOff()) return {};
    const struct {
        int row;
        const char* name;
    } jacket[] = {{4, "Jacket Heat Transfer Coefficient"}, {6, "Jacket Heat Transfer Area"}};
    for (const auto& j : jacket)
        if (m.EFFPAR(1, j.row) < 0) return OutOfRange(j.name, m.EFFPAR(1, j.row), "at least 0");
    if (m.CCPP(7) < 0) return OutOfRange("Heat Capacity of the Polymer", m.CCPP(7), "at least 0");
    bool anyHeatCapacity = m.CCPP(7) > 0;
    for (int c = 1; c <= m.NMON() + m.NSOLV(); ++c) {
        if (m.PFIS(c, 3) < 0) return OutOfRange("Heat Capacity of " + SpeciesName(m, c), m.PFIS(c, 3), "at least 0");
        anyHeatCapacity = anyHeatCapacity || m.PFIS(c, 3) > 0;
    }
    // With a heat of polymerization the balance needs the mixture's heat
    // capacity; without one it would leave the temperature where it is.
    if (m.EFFPAR(1, 1) != 0 && !anyHeatCapacity)
        return OutOfRange("Heat Capacities with the Energy Balance on: all", 0, "one at least above 0");
    return {};
}

InputFault CheckRateConstantRanges(const EngineModel& m)
{
    for (const reaction::Family& f : reaction::kFamilies) {
        if (f.first == reaction::DoubleBondCoefficient(1)) continue;  // coefficients of either sign
        const int codes = std::min(FamilyIndexCount(m, f), f.count);
        const int js = std::min(SecondIndexCount(m, f), RateConstants::kSpecies);
        const int sites = f.third == reaction::Third::kOne ? 1 : std::min(m.SiteBlocks(), kMostSiteTypes);
        const bool efficiency = f.first == reaction::InitiatorEfficiency(1);
        for (int code = f.first; code < f.first + codes; ++code)
            for (int j = 1; j <= js; ++j)
                for (int s = 1; s <= sites; ++s) {
                    const double a = m.AKC(code, j, s, reaction::kFactor);
                    if (efficiency && (a < 0 || a > 1))
                        return OutOfRange("Efficiency of Initiator " + std::to_string(code - f.first + 1), a, "0 to 1");
                    if (!efficiency && a < 0)
                        return OutOfRange("Rate Constant " + std::to_string(code) + " (" + std::string(f.meaning) +
                                              "), Index " + std::to_string(j) + ", Site " + std::to_string(s) +
                                              ", Pre-Exponential Factor",
                                          a, "at least 0");
                }
    }
    return {};
}

using Check = std::function<InputFault(const EngineModel&)>;

InputFault FirstFault(const EngineModel& m, std::initializer_list<Check> checks)
{
    for (const Check& check : checks)
        if (InputFault f = check(m); f.code != 0) return f;
    return {};
}

}  // namespace

// A count that is not a number (or infinite) is refused as a whole; a count
// of monomers outside its slots is 5, any other count that does not fit 6.
InputFault CheckSpeciesCounts(const EngineModel& m)
{
    for (int k = 1; k <= 8; ++k)
        if (!std::isfinite(m.CountArgs(k))) return MessageOnly(kStatusComponentCount);
    // A count is a whole number: 1e-308 would read as none without a word.
    for (int k = 1; k <= 8; ++k)
        if (const double n = m.CountArgs(k); n != std::trunc(n))
            return Fault(kStatusComponentCount, "Number of " + std::string(k <= 7 ? kClassNames[k - 1] : "Site Type") +
                                                    "s is " + FormatNumber(n) + "; it must be a whole number");
    if (m.NMON() < 0 || m.NMON() > kEngineSlotWidth[0]) return MessageOnly(kStatusMonomerCount);
    int nct = 0;
    for (int k = 1; k <= 8; ++k) {
        if (m.NC(k) < 0 || m.NC(k) > kEngineSlotWidth[k - 1]) return MessageOnly(kStatusComponentCount);
        if (k <= 7) nct += m.NC(k);
    }
    if (nct > kMaxSpecies || m.NTOT < nct) return MessageOnly(kStatusComponentCount);
    return {};
}

InputFault CheckRunInput(const EngineModel& m, const RunSettings& settings)
{
    const auto work = [&settings](const EngineModel& model) { return CheckWork(model, settings); };
    return FirstFault(m, {CheckClosure, CheckTemperatureAboveZero, CheckOptions, CheckTimes, CheckHeat, CheckDensities,
                          CheckSteps, CheckCycles, CheckAmounts, CheckRateConstants, CheckRecordInterval, work,
                          CheckMassCharge, CheckOptionRanges, CheckProgrammeCounts, CheckCharges, CheckSpeciesData,
                          CheckCatalystRanges, CheckEnergyBalanceRanges, CheckRateConstantRanges});
}

InputFault CheckChargedReactor(const EngineModel& m) { return FirstFault(m, {CheckInitialVolume, CheckEffectModels}); }

}  // namespace ostrelle
