#include "run_driver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "catalyst_feed.h"
#include "effect_switches.h"
#include "input_checks.h"
#include "mass_entry.h"
#include "message_log.h"
#include "model_derivatives.h"
#include "moment_balances.h"
#include "ostrelle.h"
#include "programme_stops.h"
#include "reactor_balances.h"
#include "reaction_codes.h"
#include "site_inventory.h"
#include "state_layout.h"
#include "state_scales.h"
#include "time_point.h"
#include "time_unit.h"

namespace ostrelle {

namespace reaction = quarvel::reaction;

namespace {

// Element i (1-based) of a caller's array, and element (i, j) of one with
// leading dimension `lead`.
double At(const double* a, int i) { return a[i - 1]; }
double At(const double* a, int lead, int i, int j) { return a[(i - 1) + (j - 1) * lead]; }

// The caller's rate-constant table holds every code of the reaction table.
static_assert(kRateCodes == reaction::kLastCode + 1);
static_assert(kRateSpecies == RateConstants::kSpecies + 1 && kRateSites == kMostSiteTypes + 1);

constexpr int kMaxSteps = 10;

void CopyArguments(EngineModel& m, const EngineArgs& a)
{
    m.rates.Clear();
    for (int k = 1; k <= 8; ++k) {
        m.CountArgs(k) = At(a.SpeciesCount, k);
        m.NC(k) = TruncToInt(m.CountArgs(k));
    }
    for (int i = 1; i <= 9; ++i) m.RDAT(i) = At(a.ReactorData, i);
    for (int i = 1; i <= 9; ++i) m.FLOW(i) = At(a.FlowData, i);
    m.TEMP0 = At(a.OpCond, 1);
    m.PRES0 = At(a.OpCond, 2);
    m.RGAS = At(a.OpCond, 3);
    for (int i = 1; i <= catalyst::kItems; ++i) m.CAT(i) = At(a.CatData, i);
    for (int i = 1; i <= 50; ++i) m.CCPP(i) = At(a.PolymerProps, i);
    m.TINIC = At(a.TimeSettings, 1);
    m.TFIM = At(a.TimeSettings, 2);
    m.TPRINT = At(a.TimeSettings, 3);
    for (int i = 1; i <= 15; ++i) {
        m.OptionArgs(i) = At(a.ICHOICE, i);
        m.ICHOICE(i) = TruncToInt(m.OptionArgs(i));
    }
    for (int v = reaction::kFactor; v <= reaction::kActivation; ++v)
        for (int s = 1; s <= kMostSiteTypes; ++s)
            for (int j = 1; j <= RateConstants::kSpecies; ++j)
                for (int code = reaction::kFirstCode; code <= reaction::kLastCode; ++code)
                    m.AKC(code, j, s, v) =
                        a.RateConst[(code - 1) + kRateCodes * ((j - 1) + kRateSpecies * ((s - 1) + kRateSites * (v - 1)))];
    for (int item = 1; item <= step::kColumns; ++item)
        for (int row = 1; row <= step::kCountRow; ++row) m.STEPP(row, item) = At(a.StepProg, kStepRows, row, item);
    for (int item = 1; item <= cycle::kColumns; ++item)
        for (int row = 1; row <= cycle::kCountRow; ++row) m.TEMPP(row, item) = At(a.TempProg, kTempRows, row, item);
    for (int row = 1; row <= 30; ++row)
        for (int col = 1; col <= 4; ++col) m.EFFPAR(col, row) = At(a.EffectParam, kEffectRows, col, row);
    // Counts of steps and cycles are used as 0..10 whatever the caller sends.
    double& steps = m.STEPP(step::kCountRow, step::kCountColumn);
    m.ProgrammeCountArgs(1) = steps;
    double& cycles = m.TEMPP(cycle::kCountRow, cycle::kCountColumn);
    m.ProgrammeCountArgs(2) = cycles;
    steps = std::min<double>(std::max<double>(TruncToInt(steps), 0), kMaxSteps);
    cycles = std::min<double>(std::max<double>(TruncToInt(cycles), 0), kMaxSteps);
}

// Puts the species of the caller's slot layout into compact class order.
void CompactSpecies(EngineModel& m, const EngineArgs& a)
{
    int c = 0;
    int slot0 = 0;
    for (int k = 1; k <= 7; ++k) {
        for (int j = 1; j <= m.NC(k); ++j) {
            ++c;
            const int s = slot0 + j;
            for (int p = 1; p <= 12; ++p) m.PFIS(c, p) = At(a.SpeciesProps, kSpeciesPropsRows, s, p);
            // Row 11 of the step programme holds the step count, not a feed.
            for (int row = 1; row <= kMaxSteps; ++row) m.STEPP(row, c) = At(a.StepProg, kStepRows, row, s);
            m.C0(c) = At(a.InitAmount, s);
        }
        slot0 += kEngineSlotWidth[k - 1];
    }
}

// Every value a run reads before it sets it starts the run as in a freshly
// loaded library, so that a run's records do not depend on what ran before.
void ResetRunTables(EngineModel& m)
{
    m.PROPMULT.fill(1.0);
    m.TERMMULT.fill(1.0);
    m.SITESUM.fill(0.0);
    m.PhaseFractions.fill(0.0);
    m.FreeVolume = 0;
    m.TXREAC = m.TXCALR = m.TXCALRREM = m.PRODPREV = 0;
    m.TERMFRAC.fill(0.0);
    m.DMOM4.fill(0.0);
    m.PropTable.fill(0.0);
    m.RPMON.fill(0.0);
    m.TFSUM.fill(0.0);
    m.LIVERATE.fill(0.0);
    m.FIRSTUNITS.fill(0.0);
    m.RADICALRATE.fill(0.0);
    m.LIVEHELD.fill(0.0);
    m.POOLS = {};
    m.SPECIESRATE.fill(0.0);
    m.DMONREAC.fill(0.0);
    m.XPOS = 0;
}

void SetInitialState(EngineModel& m, StateVector y)
{
    y(m.JTEMP + kReactorTemperature) = m.TEMP0;
    y(m.JTEMP + kJacketTemperature) = m.EFFPAR(1, 5);
    y(m.JTEMP + kReactionVolume) = m.RDAT(option::kHeightItem) * m.RDAT(option::kAreaItem) * 1000.0;
    for (int c = 1; c <= m.NCT; ++c) y(c) = m.C0(c);
    for (int i = 1; i <= m.NMON(); ++i) y(m.JMON2 + i) = m.C0(i) * y(m.JTEMP + kReactionVolume);
    if (m.Coordination())
        for (int s = 1; s <= m.NSA(); ++s)
            y(m.CatalystBase(s) + site::kPotentialSites) = ChargedSites(m, s);
}

// Ends the call with a failure: the line goes to the log, every file is
// closed and the status carries the code.
void Fail(const EngineArgs& a, EngineFiles& files, int code, const std::string& line)
{
    WriteFailureLine(files, line);
    files.CloseAll();
    *a.RunStatus = code;
}

// Refuses the run at a fault of its input, if there is one.
bool Refused(const EngineArgs& a, EngineFiles& files, const InputFault& f)
{
    if (f.code == 0) return false;
    Fail(a, files, f.code, f.line);
    return true;
}

IntegratorStats Integrate(EngineModel& m, const EngineArgs& a, EngineFiles& files,
                          const RecordObserver& observer, const RunSettings& settings)
{
    std::vector<double> work(static_cast<std::size_t>(m.NEQ), 0.0);
    StateVector y(work.data(), m.NEQ);
    SetInitialState(m, y);
    ResetRunTables(m);
    const double v0 = y(m.JTEMP + kReactionVolume);

    double t = m.TINIC;
    int ido = 1;
    const double tol = settings.tolerance;
    double param[50] = {};
    param[kParamLargestStep] = RunLargestStep(m, settings);
    param[kParamStepLimit] = 1.0e6;
    m.largestStep = param[kParamLargestStep];
    m.insideRun = true;
    m.evaluationTime = t;
    Divprk divprk;
    divprk.SetTimeSpan(StepSpan(m));
    const RightHandSide fcn = [&m](int neq, double tt, double* yy, double* yp) {
        ModelDerivatives(m, neq, tt, yy, yp);
    };

    std::string reason;
    const std::vector<double> stops = ProgrammeStops(m);
    m.windowTime = t;
    // The gel and glass models keep the side of their switches that the
    // initial state gives until the integration finds the state crossing.
    EffectSwitches switches(m, y);
    if (switches.Count() > 0) divprk.SetSwitches(&switches);
    divprk.SetAttemptBudget(RunAttemptBudget(m, settings));
    // After the run, evaluations outside it test the windows at their own time.
    struct WindowTimeReset {
        EngineModel& m;
        ~WindowTimeReset()
        {
            m.windowTime = std::nan("");
            m.largestStep = 0;
            m.insideRun = false;
        }
    } windowTimeReset{m};
    // The model once at the run's own initial state: the start record and
    // the first step see this run's properties, terminal fractions and
    // instantaneous values.
    {
        std::vector<double> yprime(static_cast<std::size_t>(m.NEQ), 0.0);
        ModelDerivatives(m, m.NEQ, t, work.data(), yprime.data());
    }
    if (!WriteTimePoint(m, t, y, files, reason)) {
        Fail(a, files, files.Failed() ? kStatusOutputFailure : kStatusIntegratorFailure, reason);
        return divprk.stats();
    }
    if (observer) observer(t, m, y);

    // Every state's error relative to its own size, down to a small share
    // of what its class charges, the temperatures' in kelvin, and per
    // largest step; and no more catalyst sites than charged.
    std::vector<double> floors = StateScales(m, y);
    for (double& f : floors) f *= kErrorFloorShare;
    divprk.SetErrorScale(std::move(floors), kErrorFloorShare);
    divprk.SetFixedScales(FixedScales(m));
    divprk.SetErrorPerLargestStep(kTightestErrorWeight);
    divprk.SetStepErrorShare(kStepErrorShare);
    const SiteInventory inventory(m, y);
    divprk.SetStepMonitor([&inventory](double tt, const double* yy) { return inventory.Check(tt, yy); });

    if (t < m.TFIM) {
        // Record k falls at TINIC + k TPRINT, not at a sum of k intervals
        // whose roundings add up, and one within a rounding of the end is
        // the end: a case writes the same records in every time unit.
        const double nearEnd = 1e-9 * m.TPRINT;
        double tnext, records = 0;
        do {
            tnext = m.TINIC + ++records * m.TPRINT;
            if (std::abs(tnext - m.TFIM) <= nearEnd) tnext = m.TFIM;
            if (!(tnext > t)) {
                Fail(a, files, kStatusPrintInterval,
                     "Output interval too small to advance from T = " + FormatNumber(t));
                return divprk.stats();
            }
            // The programmes' switching times inside the interval are stops
            // of the integration; each segment sees the windows of its start.
            bool failed = false;
            auto integrateTo = [&](double until) {
                m.windowTime = t;
                failed = divprk(ido, m.NEQ, fcn, t, until, tol, param, work.data()) != IntegratorResult::Ok;
                return !failed;
            };
            for (auto s = std::upper_bound(stops.begin(), stops.end(), t); s != stops.end() && *s < tnext; ++s)
                if (!integrateTo(*s)) break;
            if (!failed) integrateTo(tnext);
            if (failed) {
                const IntegratorStats stats = divprk.stats();
                if (DrawnEmpty(m, m.windowTime, y, v0))
                    Fail(a, files, kStatusReactorEmpty,
                         std::string(ErrorMessage(kStatusReactorEmpty)) + " at T = " + FormatNumber(t));
                else
                    Fail(a, files, kStatusIntegratorFailure, divprk.message());
                return stats;
            }
            for (double& v : work)
                if (v < 0) v = 0;
            // The live moments the step carried are those of its first
            // stage; the record gets the ones of its own state.
            m.evaluationTime = t;
            LiveChainsOfState(m, y);
            if (!WriteTimePoint(m, t, y, files, reason)) {
                Fail(a, files, files.Failed() ? kStatusOutputFailure : kStatusIntegratorFailure, reason);
                return divprk.stats();
            }
            if (observer) observer(t, m, y);
            t = tnext;
        } while (tnext < m.TFIM);
    }
    const IntegratorStats stats = divprk.stats();
    if (!files.CloseAll()) Fail(a, files, kStatusOutputFailure, "Engine output files could not be written");
    ido = 3;
    divprk(ido, m.NEQ, fcn, t, t, tol, param, work.data());
    return stats;
}

}  // namespace

EngineModel& ModuleModel()
{
    static EngineModel model;
    return model;
}

IntegratorStats RunEngine(EngineModel& m, const EngineArgs& a, EngineFiles& files,
                          const RecordObserver& observer, const RunSettings& settings)
{
    try {
        CopyArguments(m, a);
        // A status other than 0 on entry is the caller's own: it is handed
        // back as it came, with its message if it has one, and nothing runs.
        if (*a.RunStatus != 0) {
            WriteErrorMessage(files, TruncToInt(*a.RunStatus));
            files.CloseAll();
            return {};
        }
        m.NTOT = *a.NTOT;
        // The input's checks, in the order of refusal; each list where the
        // model first holds what it reads.
        if (Refused(a, files, CheckSpeciesCounts(m))) return {};
        CompactSpecies(m, a);
        DeriveLayout(m);
        if (Refused(a, files, CheckRunInput(m, settings))) return {};
        if (ChargeEnteredAsMasses(m)) ConvertMassCharge(m);
        if (Refused(a, files, CheckChargedReactor(m))) return {};
        if (m.RGAS != 0)
            for (int s = 1; s <= kMostSiteTypes; ++s)
                for (int j = 1; j <= RateConstants::kSpecies; ++j)
                    for (int code = reaction::kFirstCode; code <= reaction::kLastCode; ++code)
                        m.AKC(code, j, s, reaction::kActivation) /= m.RGAS;
        m.rates.Prepare(m.AKC);
        return Integrate(m, a, files, observer, settings);
    } catch (const std::exception& e) {
        Fail(a, files, kStatusIntegratorFailure, std::string("Engine failure: ") + e.what());
    }
    return {};
}

}  // namespace ostrelle
