/*
 * Builds the engine's input arrays for tests and runs the engine on them. EngineCase holds one
 * vector per input group, with entries counted from 1 and matrices stored column by column; its
 * chained setters write single entries, and args() hands the engine a pointer to the first entry
 * of each group. Preset functions build complete cases on top of the constructor's defaults.
 * TempFolder makes the process work in a fresh temporary directory, so a run's DATAn.MWD files
 * land there; ReadRecords and ReadText must read them while that folder object still exists.
 */
#include "engine_case.h"

#include "engine_model.h"
#include "reaction_codes.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace enginetest {
namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // Saved so that the destructor can return to the directory that was current before.
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "ostrelle-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the string itself, so the created name is then read back
    // from pattern; on failure nothing has changed yet.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // This changes the working directory of the whole process, so every relative file name used
    // afterwards resolves inside the new folder.
    fs::current_path(path_);
}

TempFolder::~TempFolder()
{
    // The error_code overloads keep the destructor from throwing; if either step fails, the
    // failure is ignored.
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

using namespace ostrelle;
using namespace quarvel::reaction;

EngineCase::EngineCase()
    : ichoice(kICHOICE), reactorData(kReactorData), flowData(kFlowData), initAmount(kInitAmount),
      timeSettings(kTimeSettings), catData(kCatData), speciesCount(kSpeciesCount),
      polymerProps(kPolymerProps), speciesProps(kSpeciesPropsRows * kSpeciesPropsCols),
      rateConst(kRateCodes * kRateSpecies * kRateSites * kRateValues), opCond(kOpCond),
      effectParam(kEffectRows * kEffectCols), stepProg(kStepRows * kStepItems),
      tempProg(kTempRows * kTempItems)
{
    // Option 3 is the time unit; JacketedBatchRun maps code 2 to 60 s and code 3 to 3600 s.
    option(1, 1).option(2, 1).option(3, 2);  // minutes
    count(1, 1).count(8, 1);
    reactor(3, 1.0).reactor(4, 0.001).reactor(6, 1).reactor(9, 1);  // 1 m2 x 1 mm = 1 L
    amount(Slot(1, 1), 5.0);
    prop(Slot(1, 1), 4, 100.0);
    // A run from 0 to 1 time unit, with a record every 0.25.
    times(0, 1, 0.25);
    conditions(350, 1, 0);
}

// Slots run on from one class to the next: species j of class cls comes after all the slots of the
// earlier classes. Slot(1, j) is therefore just j.
int EngineCase::Slot(int cls, int j)
{
    int slot = 0;
    for (int k = 1; k < cls; ++k) slot += kEngineSlotWidth[k - 1];
    return slot + j;
}

// Every setter uses at(), so an index past the end of a group throws std::out_of_range instead of
// writing outside it.
EngineCase& EngineCase::count(int cls, double n) { speciesCount.at(cls) = n; return *this; }
EngineCase& EngineCase::option(int i, double v) { ichoice.at(i) = v; return *this; }
EngineCase& EngineCase::reactor(int i, double v) { reactorData.at(i) = v; return *this; }
EngineCase& EngineCase::amount(int slot, double v) { initAmount.at(slot) = v; return *this; }
EngineCase& EngineCase::times(double t0, double t1, double dt)
{
    timeSettings.at(1) = t0;
    timeSettings.at(2) = t1;
    timeSettings.at(3) = dt;
    return *this;
}
EngineCase& EngineCase::catalyst(int i, double v) { catData.at(i) = v; return *this; }
EngineCase& EngineCase::polymer(int i, double v) { polymerProps.at(i) = v; return *this; }
// Column-major layout, with slot as the row: prop(1, 4, 100) writes index 1 + 4 *
// kSpeciesPropsRows.
EngineCase& EngineCase::prop(int slot, int col, double v)
{
    speciesProps.at(slot + kSpeciesPropsRows * col) = v;
    return *this;
}
// Each call writes both the factor and the activation entry, so calling again for the same code,
// species and site replaces both.
EngineCase& EngineCase::rate(int code, int j, int site, double a, double e)
{
    rateConst.at(code + kRateCodes * (j + kRateSpecies * (site + kRateSites * kFactor))) = a;
    rateConst.at(code + kRateCodes * (j + kRateSpecies * (site + kRateSites * kActivation))) = e;
    return *this;
}
EngineCase& EngineCase::conditions(double temperature, double pressure, double gas)
{
    opCond.at(1) = temperature;
    opCond.at(2) = pressure;
    opCond.at(3) = gas;
    return *this;
}
// col varies fastest here, so col is the first index of the stored matrix.
EngineCase& EngineCase::effect(int col, int row, double v)
{
    effectParam.at(col + kEffectRows * row) = v;
    return *this;
}
EngineCase& EngineCase::step(int s, int item, double v)
{
    stepProg.at(s + kStepRows * item) = v;
    return *this;
}
EngineCase& EngineCase::cycle(int c, int item, double v)
{
    tempProg.at(c + kTempRows * item) = v;
    return *this;
}
EngineCase& EngineCase::status(double v) { runStatus = v; return *this; }
// A negative override leaves args() to compute the total from the class counts.
EngineCase& EngineCase::ntot(int n) { ntotOverride = n; return *this; }
EngineCase& EngineCase::workDim(int w) { work = static_cast<std::int16_t>(w); return *this; }

// The total covers classes 1 to 7 only; the class 8 count stays out. Each count is truncated and
// clamped to ±1000, so the sum fits the int16 argument. For SlurryBatch(2, …) the classes 1 and 4
// give n = 2, and the two site types are not counted.
ostrelle::EngineArgs EngineCase::args()
{
    int n = 0;
    for (int k = 1; k <= 7; ++k) n += std::clamp(TruncToInt(speciesCount[k]), -1000, 1000);
    ntotArg = static_cast<std::int16_t>(ntotOverride >= 0 ? ntotOverride : n);
    // The pointers point into the member vectors; they hold only while this EngineCase lives and
    // its vectors are not resized.
    return {&runStatus, &work, &ntotArg, &ichoice[1], &reactorData[1], &flowData[1], &initAmount[1],
            &timeSettings[1], &catData[1], &speciesCount[1], &polymerProps[1],
            &speciesProps[1 + kSpeciesPropsRows],
            &rateConst[1 + kRateCodes * (1 + kRateSpecies * (1 + kRateSites))], &opCond[1],
            &effectParam[1 + kEffectRows], &stepProg[1 + kStepRows], &tempProg[1 + kTempRows]};
}

// Calls the entry point directly; the engine reports its status through the runStatus pointer.
double EngineCase::run()
{
    const EngineArgs a = args();
    DSLINIT(a.RunStatus, a.WorkDim, a.NTOT, a.ICHOICE, a.ReactorData, a.FlowData, a.InitAmount,
            a.TimeSettings, a.CatData, a.SpeciesCount, a.PolymerProps, a.SpeciesProps, a.RateConst,
            a.OpCond, a.EffectParam, a.StepProg, a.TempProg);
    return runStatus;
}

// Unlike run(), this goes through RunEngine, returns the integrator statistics and still leaves
// the status in runStatus.
ostrelle::IntegratorStats EngineCase::runObserved(const ostrelle::RecordObserver& observer,
                                                 const ostrelle::RunSettings& settings)
{
    EngineFiles files;
    return RunEngine(ModuleModel(), args(), files, observer, settings);
}

// Rates are given per second and multiplied by unit, and times are divided by it. For timeUnit 3
// the end is 36000 / 3600 = 10 and records come every 600 / 3600 ≈ 0.167.
EngineCase JacketedBatchRun(int timeUnit)
{
    // Seconds in the case's time unit.
    const double unit = timeUnit == 2 ? 60.0 : timeUnit == 3 ? 3600.0 : 1.0;
    EngineCase c;
    const int sol = EngineCase::Slot(2, 1), ini = EngineCase::Slot(3, 1);
    c.count(1, 1).count(2, 1).count(3, 1).count(8, 1);
    // Monomer 100 g/mol, 940 g/L; solvent 92 g/mol, 870 g/L; 2 L reactor.
    c.amount(1, 4.7).prop(1, 1, 940).prop(1, 3, 1.9).prop(1, 4, 100.12);
    c.amount(sol, 4.7).prop(sol, 1, 870).prop(sol, 3, 1.7).prop(sol, 4, 92.14);
    c.amount(ini, 0.02).prop(ini, 4, 164.2);
    // Area 0.02 m2 × thickness 0.1 m = 0.002 m3, the 2 L reactor.
    c.reactor(3, 0.02).reactor(4, 0.1);
    c.polymer(3, 1180).polymer(7, 1.45);
    c.conditions(343.15, 1, 8.314);
    // Initiator decomposition and first-order monomer consumption, both
    // with an activation energy [J/mol].
    c.rate(kInitiatorDecomposition, 1, 1, 1.05e15 * unit, 128.9e3).rate(kMonomerConsumption, 1, 1, 5.0e9 * unit, 85.0e3);
    // Energy balance: heat of reaction [J/g], jacket U [J/(m2 K) per time
    // unit], T and area.
    c.effect(1, 1, -550).effect(1, 4, 250 * unit).effect(1, 5, 340.15).effect(1, 6, 0.05);
    c.times(0, 36000 / unit, 600 / unit);
    // With timeUnit 0, option 3 keeps the constructor's value.
    if (timeUnit != 0) c.option(3, timeUnit);
    return c;
}

namespace {

// Styrene, AIBN and polystyrene with the IUPAC benchmark kp, without the
// temperature programme: rate constants of the literature per second, stored
// per minute, energies in J/mol.
EngineCase StyreneKinetics(double celsius, double aibn)
{
    // Rate constants per second times 60 give the per-minute values that option 3 = 2 requires.
    constexpr double perMinute = 60, gas = 8.314, styreneWeight = 104.15;
    EngineCase c;
    const int ini = EngineCase::Slot(3, 1);
    c.option(3, 2).option(7, 1).option(8, 1).count(1, 1).count(3, 1).count(8, 1);
    // The monomer's density at 70 C is 1000 × (0.924 − 9.18e-4 × 70) ≈ 859.7 g/L.
    c.amount(1, 8.2548).prop(1, 1, 1000 * (0.924 - 9.18e-4 * 70.0)).prop(1, 3, 1.75).prop(1, 4, styreneWeight);
    c.amount(ini, aibn).prop(ini, 1, 1100).prop(ini, 4, 164.21);
    // 1084 + 0.605 × 273.15 ≈ 1249.3 g/L, with a slope of −0.605 per K; at 343.15 K this gives
    // 1084 − 0.605 × 70 ≈ 1041.7, the value that StyreneRunaway fixes.
    c.polymer(3, 1084 + 0.605 * 273.15).polymer(4, -0.605).polymer(7, 1.8);
    // A cylinder of diameter 0.11284 m has a cross-section of about 0.01 m2; with a height of 0.1
    // m it holds about 1 L.
    c.reactor(3, 0.11284 * 3.1415 * 0.11284 / 4).reactor(4, 0.1).reactor(5, 0.11284).reactor(7, 1);
    // Energies given as temperatures are multiplied by gas to give J/mol; the combination constant
    // is stored at twice the literature value.
    c.rate(Propagation(1), 1, 1, 4.2658e7 * perMinute, 32510)
        .rate(TransferToMonomer(1), 1, 1, 2.31e6 * perMinute, 6377 * gas)
        .rate(Combination(1), 1, 1, 2 * 1.255e9 * perMinute, 844 * gas)
        .rate(kThermalInitiation, 1, 1, 2.19e5 * perMinute, 13810 * gas)
        .rate(kInitiatorDecomposition, 1, 1, 1.58e15 * perMinute, 15501 * gas)
        .rate(InitiatorEfficiency(1), 1, 1, 0.6);
    // −69900 J/mol over 104.15 g/mol ≈ −671 J/g.
    c.effect(1, 1, -69900 / styreneWeight);
    // Free volume (reported only): fractions 0.025 at the glass temperatures
    // 373 K (polymer) and 185 K (monomer).
    const double freeVolume[] = {1, 0.025, 4.8e-4, 373, 0.025, 1.0e-3, 185};
    // The seven values fill rows 1 to 7 of effect column 2.
    for (int row = 1; row <= 7; ++row) c.effect(2, row, freeVolume[row - 1]);
    c.conditions(273.15 + celsius, 1, gas);
    return c;
}

}  // namespace

EngineCase StyreneBatch(double celsius, double aibn)
{
    // The example's values, those of the component database: rate constants
    // per minute, energies in cal/mol; bulk styrene at its density at 60, 70
    // or 80 C.
    const double styrene = celsius == 60 ? 8.3430 : celsius == 70 ? 8.2548 : 8.1667;  // mol/L
    EngineCase c;
    const int ini = EngineCase::Slot(3, 1);
    c.option(3, 2).option(7, 1).option(8, 2).count(1, 1).count(3, 1).count(8, 1);
    c.amount(1, styrene).prop(1, 1, 1174.7517).prop(1, 2, -0.918).prop(1, 3, 0.418).prop(1, 4, 104.15);
    c.amount(ini, aibn).prop(ini, 1, 1100).prop(ini, 4, 164.21);
    c.polymer(3, 1249.2558).polymer(4, -0.605).polymer(7, 0.43);
    c.reactor(3, 0.11284 * 3.1415 * 0.11284 / 4).reactor(4, 0.1).reactor(5, 0.11284).reactor(7, 1);
    c.rate(Propagation(1), 1, 1, 630600000, 7067.759)
        .rate(TransferToMonomer(1), 1, 1, 138600000, 12671.099)
        .rate(Combination(1), 1, 1, 150600000000, 1677.028)
        .rate(kThermalInitiation, 1, 1, 13140000, 27440.47)
        .rate(kInitiatorDecomposition, 1, 1, 9.436451e16, 30806.39)
        .rate(InitiatorEfficiency(1), 1, 1, 0.6);
    c.effect(1, 1, -160.35);
    // Free volume (reported only): fractions 0.025 at the glass temperatures
    // 373 K (polymer) and 185 K (monomer).
    const double freeVolume[] = {1, 0.025, 4.8e-4, 373, 0.025, 1.0e-3, 185};
    for (int row = 1; row <= 7; ++row) c.effect(2, row, freeVolume[row - 1]);
    c.conditions(273.15 + celsius, 1, 1.987);
    const double kelvin = 273.15 + celsius;
    // Option 4 = 1 turns on a single temperature cycle from 0 to 600 min whose start and end
    // temperatures are equal, which holds the temperature constant.
    c.option(4, 1).cycle(1, cycle::kStart, 0).cycle(1, cycle::kEnd, 600).cycle(1, cycle::kInitialTemperature, kelvin)
        .cycle(1, cycle::kFinalTemperature, kelvin).cycle(cycle::kCountRow, cycle::kCountColumn, 1);
    c.times(0, 600, 10);
    return c;
}

EngineCase StyreneRunaway()
{
    EngineCase c = StyreneKinetics(70, 0.05);
    // The polymer's density that of 70 C at every temperature.
    c.polymer(3, 1084 - 0.605 * 70).polymer(4, 0);
    // Jacket: U = 2.5 W/(m2 K) = 150 J/(m2 K min) over 1 m2, at 70 C.
    c.option(4, 0).effect(1, 1, -672).effect(1, 4, 150).effect(1, 5, 343.15).effect(1, 6, 1.0);
    c.times(0, 40, 1);
    return c;
}

EngineCase FastInitiator(bool transferToMonomer)
{
    EngineCase c = StyreneKinetics(80, 0.01);
    // ln 2 × 60 per minute is ln 2 per second, a half-life of 1 s, independent of temperature
    // because the activation energy is 0; thermal initiation is switched off.
    c.rate(kInitiatorDecomposition, 1, 1, std::log(2.0) * 60, 0).rate(kThermalInitiation, 1, 1, 0, 0);
    if (!transferToMonomer) c.rate(TransferToMonomer(1), 1, 1, 0, 0);
    c.effect(1, 1, 0);  // isothermal: no energy balance
    c.times(0, 60, 15);
    return c;
}

EngineCase SlurryBatch(int siteTypes, double reactivation, int timeUnit)
{
    // Seconds in the case's time unit.
    const double unit = timeUnit == 2 ? 60.0 : timeUnit == 3 ? 3600.0 : 1.0;
    constexpr double sites = 5e-7, sitesPerGram = 1e-4;
    EngineCase c;
    const int h2 = EngineCase::Slot(4, 1);
    c.option(2, 2).option(3, timeUnit).count(4, 1).count(8, siteTypes);
    c.amount(1, 2.0).prop(1, 4, 42.08).amount(h2, 5e-3).prop(h2, 4, 2.016);
    // Catalyst mass 5e-7 / 1e-4 = 5e-3 g, split evenly over the site types.
    c.catalyst(1, sites / sitesPerGram).catalyst(5, sitesPerGram);
    for (int s = 1; s <= siteTypes; ++s) c.catalyst(5 + s, 1.0 / siteTypes);
    const double kp[2] = {500, 200}, kh[2] = {20, 2};
    // Site type s takes kp[s − 1] and kh[s − 1].
    for (int s = 1; s <= siteTypes; ++s)
        c.rate(kSiteFormation, 1, s, 0.05 * unit)
            .rate(kSiteInitiation, 1, s, 20 * unit)
            .rate(Propagation(1), 1, s, kp[s - 1] * unit)
            .rate(TransferToAgent(1), 1, s, kh[s - 1] * unit)
            .rate(kReactivationByMonomer, 1, s, reactivation * unit);
    c.conditions(343.15, 1, 0);
    c.times(0, 4 * 3600 / unit, 900 / unit);
    return c;
}

EngineCase SlurryTank(int siteTypes, double reactivation, int timeUnit)
{
    const double unit = timeUnit == 2 ? 60.0 : timeUnit == 3 ? 3600.0 : 1.0;
    EngineCase c = SlurryBatch(siteTypes, reactivation, timeUnit);
    const int h2 = EngineCase::Slot(4, 1);
    // 1 L/h expressed per time unit: 1/60 for minutes, 1 for hours.
    const double flow = unit / 3600;  // 1 L per hour
    c.step(step::kCountRow, step::kCountColumn, 1).step(1, step::kStart, 0).step(1, step::kEnd, 1e9)
        .step(1, step::kInflow, flow).step(1, step::kOutflow, flow);
    // The feed carries the same monomer and hydrogen amounts as the initial charge.
    c.step(1, 1, 2.0).step(1, h2, 5e-3).step(1, step::kCatalystFeed, 5e-7);
    c.times(0, 10 * 3600 / unit, 1800 / unit);
    return c;
}

// Trailing carriage returns are stripped so CRLF files parse; a line strtod cannot read becomes 0,
// and a file that is missing gives an empty vector.
std::vector<double> ReadNumbers(const std::string& file)
{
    std::vector<double> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::strtod(line.c_str(), nullptr));
    }
    return out;
}

// The numbers are cut into consecutive records of `lines` values: 28 numbers with lines = 14 give
// two records. A count that is not a multiple throws, and a file that is missing gives no records.
Records ReadRecords(int dataFile, int lines)
{
    const std::vector<double> all = ReadNumbers("DATA" + std::to_string(dataFile) + ".MWD");
    if (all.size() % static_cast<std::size_t>(lines) != 0)
        throw std::runtime_error("DATA" + std::to_string(dataFile) + ".MWD: " + std::to_string(all.size()) +
                                 " lines, not a multiple of " + std::to_string(lines));
    Records r;
    for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(lines))
        r.emplace_back(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(i) + lines);
    return r;
}

// Reads the whole file in binary mode; a file that cannot be opened yields an empty string.
std::string ReadText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& file) { return fs::exists(file); }

}  // namespace enginetest
