// Test fixture: the 17 argument arrays of DSLINIT in the caller's layout
// (lower bound 0, the element with all indices 1 passed), filled by name, and
// readers of the engine's output files. The defaults describe a plain
// free-radical batch run in minutes of one monomer in a 1 L reactor at 350 K, so each
// test states only what it changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ostrelle.h"
#include "run_driver.h"

namespace enginetest {

namespace step = quarvel::step;
namespace cycle = quarvel::cycle;

// Creates a fresh temporary folder and makes it the current folder for the
// lifetime of the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

using Records = std::vector<std::vector<double>>;

class EngineCase {
public:
    EngineCase();

    // Slot of species j of class k in the engine's argument layout.
    static int Slot(int cls, int j);

    EngineCase& count(int cls, double n);              // SpeciesCount(cls), cls 1..8
    EngineCase& option(int i, double v);               // ICHOICE(i)
    EngineCase& reactor(int i, double v);              // ReactorData(i)
    EngineCase& amount(int slot, double v);            // InitAmount(slot)
    EngineCase& times(double t0, double t1, double dt);
    EngineCase& catalyst(int i, double v);             // CatData(i)
    EngineCase& polymer(int i, double v);              // PolymerProps(i)
    EngineCase& prop(int slot, int col, double v);     // SpeciesProps(slot, col)
    EngineCase& rate(int code, int j, int site, double a, double e = 0);
    EngineCase& conditions(double temperature, double pressure, double gas);
    EngineCase& effect(int col, int row, double v);    // EffectParam(col, row)
    EngineCase& step(int step, int item, double v);    // StepProg(step, item)
    EngineCase& cycle(int cycle, int item, double v);  // TempProg(cycle, item)
    EngineCase& status(double v);
    EngineCase& ntot(int n);                           // default: sum of counts 1..7
    EngineCase& workDim(int w);

    // Calls DSLINIT in this process; returns the status it leaves.
    double run();
    // Runs the engine in this process with an observer of every record and
    // returns the integrator's counts (the status is in runStatus).
    ostrelle::IntegratorStats runObserved(const ostrelle::RecordObserver& observer,
                                          const ostrelle::RunSettings& settings = {});
    ostrelle::EngineArgs args();

    std::vector<double> ichoice, reactorData, flowData, initAmount, timeSettings, catData,
        speciesCount, polymerProps, speciesProps, rateConst, opCond, effectParam, stepProg,
        tempProg;
    double runStatus = 0;
    std::int16_t work = 1;
    int ntotOverride = -1;
    std::int16_t ntotArg = 0;
};

// A representative batch run: one monomer, one initiator, one solvent in a
// 2 L reactor with a cooling jacket (energy balance), 10 hours with a record
// every 10 minutes. Time unit 0: its values in seconds under the code of
// minutes (ICHOICE(3) = 2, as the engine once read a code it did not know);
// 1, 2, 3: the same run entered in seconds, minutes or hours.
EngineCase JacketedBatchRun(int timeUnit = 0);

// Bulk styrene with AIBN in a 1 L batch reactor, with the kinetics of the
// shipped example, the component database's (propagation, transfer to
// monomer, combination, thermal initiation, AIBN decomposition with
// efficiency 0.6; rate constants per minute, activation energies in cal/mol). `aibn` in mol/L, the reactor held
// at `celsius` by a temperature programme over 0..600 min with a record
// every 10 min: the example's runs, to the last bit of their records, are
// StyreneBatch(60, 0.05), (70, 0.05), (80, 0.05) and (70, 0.10).
EngineCase StyreneBatch(double celsius, double aibn);

// Bulk styrene at 70 C with 0.05 mol/L AIBN, the IUPAC benchmark kp and the
// example's earlier kinetics (energies in J/mol), its temperature left to an
// energy balance (heat of polymerization -672 J/g, jacket at 70 C, U A = 2.5 W/K;
// every density without a temperature term, the polymer's that of 70 C):
// the heat runs away to a peak near 447 K after about 15 min. 40 min, a
// record every minute.
EngineCase StyreneRunaway();

// Bulk styrene at 80 C with an initiator of a 1 s half-life (kd = ln 2 per
// second, 0.01 mol/L, efficiency 0.6), no thermal initiation: the initiator
// is gone within a minute and the polymerization stops ("dead end"). With or
// without transfer to monomer; 60 min, a record every 15 min.
EngineCase FastInitiator(bool transferToMonomer);

// A slurry polymerization of propylene (2 mol/L, 42.08 g/mol) with hydrogen
// (5e-3 mol/L) on a coordination catalyst of 5e-7 mol/L of sites in 1 L at
// 70 C, the sites shared equally by `siteTypes` (1 or 2) types. Per second:
// formation of active sites 0.05, initiation of vacant sites 20 L/(mol s),
// propagation 500 (type 2: 200), transfer to hydrogen, which frees the site,
// 20 (type 2: 2) and reactivation of freed sites by monomer `reactivation`
// L/(mol s). Entered in the time unit `timeUnit` (1 s, 2 min, 3 h): its rate
// constants and times converted. 4 h, a record every 15 min.
EngineCase SlurryBatch(int siteTypes, double reactivation, int timeUnit = 1);

// The same catalyst in a stirred tank of 1 L fed with monomer, hydrogen and
// catalyst at their charged concentrations (full of its feed at the start),
// residence time 1 h: 10 h, a record every 30 min.
EngineCase SlurryTank(int siteTypes, double reactivation, int timeUnit = 1);

// Lines of a file, each parsed as a number; empty when the file is missing.
std::vector<double> ReadNumbers(const std::string& file);
// Records of `lines` numbers each; the file's line count must be a multiple.
Records ReadRecords(int dataFile, int lines);
// The whole text of a file ("" when missing).
std::string ReadText(const std::string& file);
bool FileExists(const std::string& file);

}  // namespace enginetest
