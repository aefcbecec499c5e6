// Explicit Runge-Kutta-Verner 5(6) integrator with error control, driven
// through the DIVPRK calling protocol: IDO = 1 starts an integration, the
// integrator then leaves IDO = 2 for continuation calls, and IDO = 3 releases
// its workspace. Every call integrates Y from T to TEND and returns with
// T = TEND exactly; TEND may lie before T (integration backwards), and
// TEND = T returns at once. A continuation call starts from the caller's Y as
// it is then (the caller may change it between calls); only the step size
// carries over. On a failure Y holds the last accepted solution and T its time.
// The settings (the Set functions below) are read when an integration starts,
// at IDO = 1, and hold until the next IDO = 1: a setting changed between the
// calls of one integration applies from the next integration on.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "integrator_callbacks.h"

namespace ostrelle {

// Switches of the right-hand side that the state turns, such as a model that
// applies only above a threshold of some property of Y. The right-hand side
// uses the side of every switch that On() gives; only the integrator changes
// it, at the point where the state crosses the switch, so that no step
// straddles the jump.
class Switches {
public:
    virtual ~Switches() = default;
    virtual int Count() const = 0;
    // g[0..Count()) at (t, y): switch k belongs on where g[k] > 0. Must not
    // change what the right-hand side computes.
    virtual void Values(double t, const double* y, double* g) = 0;
    virtual bool On(int k) const = 0;
    virtual void Set(int k, bool on) = 0;
};

struct StepSettings;  // PARAM(1..4) as one call reads them

// Elements of the PARAM array (0-based) that the integrator reads.
inline constexpr int kParamInitialStep = 0;   // PARAM(1)
inline constexpr int kParamSmallestStep = 1;  // PARAM(2)
inline constexpr int kParamLargestStep = 2;   // PARAM(3)
inline constexpr int kParamStepLimit = 3;     // PARAM(4)

// The integrator's own largest step when PARAM(3) is 0, in the caller's unit
// of T. A run sets PARAM(3) itself: its rule is LargestStep (time_unit.h).
inline constexpr double kLargestStepWhenUnset = 2.0;

enum class IntegratorResult {
    Ok,
    WorkLimit,         // the attempt budget since IDO = 1 is spent
    Unsound,           // a state is driven below zero, or the step monitor found
                       // an accepted solution unsound
    InvalidArguments,  // NEQ < 1, TOL <= 0, non-finite T, TEND or Y, unknown IDO,
                       // IDO = 2 without IDO = 1, PARAM(1..4) negative or non-finite,
                       // PARAM(2) > largest step, 0 < PARAM(4) < 1, FCN/PARAM/Y missing
    StepLimit,         // PARAM(4) steps taken without reaching TEND
    StepTooSmall,      // error requirement not satisfiable at TOL
    NonFinite,         // derivative not finite at an accepted point
};

struct IntegratorStats {
    long steps = 0;        // accepted steps since IDO = 1
    long rejected = 0;     // rejected trial steps since IDO = 1
    long evaluations = 0;  // right-hand-side evaluations since IDO = 1
};

class Divprk {
public:
    // PARAM is 1-based in meaning: param[0] = PARAM(1) initial step (0: chosen
    // by the integrator; read at IDO = 1 only), param[1] = PARAM(2) smallest
    // step (never below the floating-point resolution of T, which is also the
    // value for 0), param[2] = PARAM(3) largest step (0: 2.0), param[3] =
    // PARAM(4) limit of accepted steps per call (0: 500). Other elements are
    // ignored. A step is accepted when max_i |error_i| / max(1, |y_i|) <= TOL,
    // y the solution at the start of the step, unless SetErrorScale chose the
    // per-state scale (and SetFixedScales and SetErrorPerLargestStep how
    // the error is measured).
    // Refused arguments leave IDO, T and Y unchanged; otherwise IDO is 2 on
    // return, also after a failure. FCN's exceptions propagate; the
    // integrator itself throws none.
    IntegratorResult operator()(int& ido, int neq, const RightHandSide& fcn, double& t,
                                double tend, double tol, const double* param, double* y);

    // Controls every state relative to its own scale. The whole acceptance
    // test of a step of h: it is accepted when
    //   w * max_i |error_i| / scale_i <= TOL,
    //   scale_i = max(|y_i|, |ynew_i|, floor_i, share * peak_i), or fixed_i
    //             where SetFixedScales gives state i one (max(1, |y_i|)
    //             without floors),
    //   w = min(max(H / h, 1), tightest) / stepShare
    // (y and ynew the solutions at the start and end of the step, peak_i the
    // largest |y_i| met at the start or an accepted point since IDO = 1, H
    // the largest step, tightest from SetErrorPerLargestStep, stepShare from
    // SetStepErrorShare; both 1 by default, so w = 1), and
    // rejected like one with too large an error when a state ends it below
    // -TOL * max(|y_i|, floor_i, share * peak_i): below zero by more than the
    // tolerance of its start value. A state that is 0 at the start of a step
    // with a negative derivative there ends the call as Unsound. floors has
    // NEQ elements; empty restores the test of max(1, |y_i|) without the
    // sign tests.
    void SetErrorScale(std::vector<double> floors, double share);
    // States measured against a fixed scale: where fixed_i > 0, state i's
    // error is measured against fixed_i alone, not against its size (a
    // temperature, whose size in kelvin says nothing of the error it may
    // carry). fixed has NEQ elements; empty: none.
    void SetFixedScales(std::vector<double> fixed);
    // The error a step may make, per largest step: a step of h may make
    // h / H of what a step of the largest step H may (its error test weighs
    // the error by H / h), so that the error made over any span of H stays
    // within TOL however many steps cover it; steps shorter than
    // H / tightest are weighed by `tightest`. 1 (the default): every step
    // may make TOL.
    void SetErrorPerLargestStep(double tightest);
    // The share of TOL one step may make (of TOL * h / H with the error per
    // largest step): the errors of the steps that cover a fast change add
    // up, and this holds their sum within TOL. 1 (the default): a step may
    // make all of it.
    void SetStepErrorShare(double share);
    // The span of the caller's time in which the starting step's own
    // constants are stated (1 by default): a problem whose time is given in
    // another unit then starts with the same step in time.
    void SetTimeSpan(double span) { next_.span = span > 0 && std::isfinite(span) ? span : 1.0; }
    // Called after every accepted step (none: no check).
    void SetStepMonitor(StepMonitor monitor) { next_.monitor = std::move(monitor); }
    // A step across which a switch turns is redone to end just before the
    // first crossing (to a small fraction of the step), and the switches
    // crossed there are turned before the integration goes on. Each redone
    // trial counts as a rejected step. Null: none. Not owned.
    void SetSwitches(Switches* switches) { next_.switches = switches; }
    // At most this many trial steps (accepted and rejected together) in one
    // integration; a call that would need more fails with WorkLimit where the
    // budget is spent. 0: no limit.
    void SetAttemptBudget(long attempts) { next_.budget = attempts; }

    const IntegratorStats& stats() const { return stats_; }
    // One line describing the failure of the last call (empty after a call
    // that returned Ok), for the message log.
    const std::string& message() const { return message_; }

private:
    IntegratorResult fail(IntegratorResult r, std::string text);
    // IDO = 3: frees the workspace and forgets the integration.
    void Release();
    // What the setters set.
    struct Settings {
        std::vector<double> floors, fixed;
        double share = 0;
        double tightest = 1.0;
        double stepShare = 1.0;
        double span = 1.0;
        StepMonitor monitor;
        Switches* switches = nullptr;
        long budget = 0;
    };

    // Sizes the workspace for NEQ; "" or why it cannot be had, also when the
    // error floors or fixed scales of `settings` do not have NEQ elements.
    std::string PrepareWorkspace(int ido, int neq, const Settings& settings);
    // The first step h_ from the problem at (t, y); false when the derivative
    // there or Y is not finite.
    bool ChooseStartingStep(const RightHandSide& fcn, int neq, double t, double tend, double tol,
                            double* y);
    // Steps from (t, y) to TEND: the trials, their error test and the step
    // change after each.
    IntegratorResult Integrate(const RightHandSide& fcn, int neq, double& t, double tend,
                               double tol, const StepSettings& settings, double* y);
    // Ok, or the failure of a call that has spent its steps or the budget.
    IntegratorResult CheckLimits(long steps, long limit, double t);
    // Takes the trial's solution ynew_ as Y at tnew; "" or what the step
    // monitor finds wrong with it.
    std::string Accept(double& t, double tnew, double* y);
    void RememberPeaks(const double* y);
    // g = the switches' values at (t, y).
    void SwitchValues(double t, const double* y, std::vector<double>& g);
    // The failure of a derivative (or Y) at T that is not finite.
    IntegratorResult NotFinite(int neq, double t, const double* y);
    // For a trial step of `step` from (t, y) whose solution ynew_ passed the
    // error test: false when no switch turns within it. Otherwise shortens
    // step to end just before the first crossing (0: at t itself), leaves
    // that solution in ynew_ and the switches crossed next in turning_.
    bool LocateSwitch(const RightHandSide& fcn, int neq, double t, double& step, double* y);

    int neq_ = 0;
    double h_ = 0;  // step size carried into the next call
    bool started_ = false;
    std::vector<double> k_;  // 8 stage derivatives, neq each
    std::vector<double> ytmp_, ynew_, err_;
    std::vector<double> peak_;
    Settings next_;  // as the setters leave them, for the next IDO = 1
    Settings now_;   // of the integration under way, from its IDO = 1
    std::vector<double> gStart_, gLo_, gHi_, yLo_;
    std::vector<int> turning_;
    IntegratorStats stats_;
    std::string message_;
};

}  // namespace ostrelle
