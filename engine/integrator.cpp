#include "integrator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "verner_tableau.h"

namespace ostrelle {

namespace verner56 {

namespace {

bool AllFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

TrialOutcome TrialStep(const RightHandSide& fcn, int neq, double t, double step, double* y,
                       const StepArrays& work, long& evaluations)
{
    const ButcherTableau& m = kTableau;
    const auto n = static_cast<std::size_t>(neq);

    fcn(neq, t, y, work.k);
    ++evaluations;
    if (!AllFinite(work.k, neq) || !AllFinite(y, neq)) return TrialOutcome::FirstStageInvalid;

    for (int s = 1; s < kStages; ++s) {
        std::copy(y, y + n, work.ytmp);
        for (int j = 0; j < s; ++j) {
            if (m.a[s][j] == 0.0) continue;
            const double sa = step * m.a[s][j];
            const double* kj = work.k + j * n;
            for (std::size_t i = 0; i < n; ++i) work.ytmp[i] += sa * kj[i];
        }
        double* ks = work.k + s * n;
        fcn(neq, t + m.c[s] * step, work.ytmp, ks);
        ++evaluations;
        if (!AllFinite(ks, neq)) return TrialOutcome::NotFinite;
    }

    bool finite = true;
    for (std::size_t i = 0; i < n; ++i) {
        double increment = 0.0;
        double error = 0.0;
        for (int s = 0; s < kStages; ++s) {
            const double k = work.k[s * n + i];
            increment += m.bhat[s] * k;
            error += (m.bhat[s] - m.b[s]) * k;
        }
        work.ynew[i] = y[i] + step * increment;
        work.err[i] = step * error;
        finite = finite && std::isfinite(work.ynew[i]) && std::isfinite(work.err[i]);
    }
    return finite ? TrialOutcome::Finite : TrialOutcome::NotFinite;
}

}  // namespace verner56

namespace {

using verner56::TrialOutcome;

// Step-size control.
constexpr double kSafety = 0.9;
constexpr double kMaxGrowth = 5.0;
constexpr double kMaxShrink = 0.2;
constexpr double kNonFiniteShrink = 0.25;  // after a trial that was not finite
constexpr double kBelowZeroShrink = 0.5;   // after a trial that drove a state below zero

// A switch is located to this fraction of the step that crosses it, in at most
// so many redone trials.
constexpr double kLocateResolution = 1e-9;
constexpr int kLocateIterations = 60;
constexpr double kErrorExponent = 1.0 / 6.0;  // local error of the 5th-order weights ~ h^6
constexpr double kWeightedErrorExponent = 1.0 / 5.0;  // that error weighed by 1 / h ~ h^5
constexpr double kLandingStretch = 1.05;      // a step this close to TEND lands on it

// The limit of accepted steps per call when PARAM(4) is 0.
constexpr double kStepLimitWhenUnset = 500.0;

// Smallest step relative to max(1, |T|), whatever PARAM(2) says: a few ulps,
// so that T + h always differs from T.
constexpr double kResolution = 8.0 * std::numeric_limits<double>::epsilon();

}  // namespace

// PARAM(1..4) as one call reads them.
struct StepSettings {
    double initial = 0;   // 0: chosen from the problem
    double smallest = 0;  // 0: floating-point resolution of T
    double largest = kLargestStepWhenUnset;
    long limit = static_cast<long>(kStepLimitWhenUnset);
};

namespace {

// Shortest text that reads back as v (times, arguments).
std::string Number(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Four significant digits (step sizes, error norms).
std::string Brief(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4);
    return std::string(buf, r.ptr);
}

// The scale each state's error is measured against: max(1, |y_i|), or with
// floors max(|y_i|, floor_i, share * peak_i); a state with a fixed scale is
// measured against that alone, whatever its size.
struct ErrorScale {
    const std::vector<double>& floors;
    const std::vector<double>& peak;
    double share;
    const std::vector<double>& fixed;

    bool isFixed(int i) const { return !fixed.empty() && fixed[i] > 0; }
    double of(int i, double y) const
    {
        if (isFixed(i)) return fixed[i];
        const double a = std::abs(y);
        if (floors.empty()) return std::max(1.0, a);
        return std::max({a, floors[i], share * peak[i]});
    }
    // max_i |v_i| / scale_i (scale_i from y, and from ynew when given): the
    // norm of the error test. NaN when any ratio is NaN.
    double norm(int neq, const double* v, const double* y, const double* ynew = nullptr) const
    {
        double norm = 0.0;
        for (int i = 0; i < neq; ++i) {
            double w = of(i, y[i]);
            if (ynew && !isFixed(i)) w = std::max(w, std::abs(ynew[i]));
            const double e = std::abs(v[i]);
            const double x = e == 0 ? 0.0 : e / w;
            if (std::isnan(x)) return x;
            norm = std::max(norm, x);
        }
        return norm;
    }
    // The size of y over its scales, leaving out the states of a fixed
    // scale: their size says nothing of how fast they may change.
    double size(int neq, const double* y) const
    {
        double size = 0.0;
        for (int i = 0; i < neq; ++i)
            if (!isFixed(i) && y[i] != 0) size = std::max(size, std::abs(y[i]) / of(i, y[i]));
        return size;
    }
    // First state that is 0 with a negative derivative f, or -1.
    int drivenBelowZero(int neq, const double* y, const double* f) const
    {
        if (floors.empty()) return -1;
        for (int i = 0; i < neq; ++i)
            if (y[i] == 0 && f[i] < 0) return i;
        return -1;
    }
    // First state that a step from y ends below -tol * its scale, or -1.
    int fallsBelowZero(int neq, const double* y, const double* ynew, double tol) const
    {
        if (floors.empty()) return -1;
        for (int i = 0; i < neq; ++i)
            if (ynew[i] < -tol * of(i, y[i])) return i;
        return -1;
    }
};

// Reads PARAM(1..4); returns an empty string or the reason they are refused.
std::string ReadSettings(const double* param, StepSettings& s)
{
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(param[i]) || param[i] < 0)
            return "PARAM(" + std::to_string(i + 1) + ") = " + Number(param[i]) +
                   " is not a finite value >= 0";
    s.initial = param[kParamInitialStep];
    s.smallest = param[kParamSmallestStep];
    s.largest = param[kParamLargestStep] > 0 ? param[kParamLargestStep] : kLargestStepWhenUnset;
    const double limit =
        param[kParamStepLimit] > 0 ? std::trunc(param[kParamStepLimit]) : kStepLimitWhenUnset;
    if (limit < 1) return "PARAM(4) = " + Number(param[kParamStepLimit]) + " allows no step";
    s.limit = limit >= 1e18 ? static_cast<long>(1e18) : static_cast<long>(limit);
    if (s.smallest > s.largest)
        return "PARAM(2) = " + Number(s.smallest) + " exceeds the largest step " +
               Number(s.largest);
    return {};
}

// Checks the arguments of an integrating call and reads PARAM; returns an
// empty string or the reason they are refused.
std::string CheckArguments(int ido, bool started, int neq, const RightHandSide& fcn, double t,
                           double tend, double tol, const double* param, const double* y,
                           StepSettings& settings)
{
    if (ido != 1 && ido != 2) return "IDO = " + std::to_string(ido) + " is not 1, 2 or 3";
    if (ido == 2 && !started) return "IDO = 2 without an integration started by IDO = 1";
    if (neq < 1) return "NEQ = " + std::to_string(neq) + " is below 1";
    if (!std::isfinite(tol) || tol <= 0) return "TOL = " + Number(tol) + " is not positive";
    if (!std::isfinite(t) || !std::isfinite(tend))
        return "TEND = " + Number(tend) + "; T and TEND must be finite";
    if (!fcn || !param || !y) return "FCN, PARAM or Y missing";
    if (std::string why = ReadSettings(param, settings); !why.empty()) return why;
    for (int i = 0; i < neq; ++i)
        if (!std::isfinite(y[i]))
            return "Y(" + std::to_string(i + 1) + ") = " + Number(y[i]) + " is not finite";
    return {};
}

// "YPRIME(i) = v" for the first element of yprime, or else of y, that is not
// finite.
std::string FirstNonFinite(int neq, const double* yprime, const double* y)
{
    for (int i = 0; i < neq; ++i)
        if (!std::isfinite(yprime[i]))
            return "YPRIME(" + std::to_string(i + 1) + ") = " + Number(yprime[i]);
    for (int i = 0; i < neq; ++i)
        if (!std::isfinite(y[i])) return "Y(" + std::to_string(i + 1) + ") = " + Number(y[i]);
    return {};
}

// Constants of the starting step, in spans of the caller's time.
constexpr double kNegligibleSize = 1e-5;   // Y or Y' this small (per TOL) gives no scale
constexpr double kSmallestStart = 1e-6;    // the first guess then, and the least start
constexpr double kFirstGuessShare = 0.01;  // first guess: Y changes by this share of itself
constexpr double kStartErrorShare = 0.01;  // the start's local error at this share of TOL
constexpr double kNoCurvature = 1e-15;     // Y' and its change this small: no error estimate
constexpr double kFlatStartShrink = 1e-3;  // the first guess shrunk by this then
constexpr double kMaxStartGrowth = 100.0;  // the start at most this many first guesses

// Starting step from the size of Y, of its derivative f0 and of the change of
// the derivative over a small explicit Euler step (evaluated into f1 at ytmp).
// The estimate is made in units of `span` of the caller's time (derivatives
// per span, steps in spans), so that the same problem in another time unit
// starts with the same step.
double StartingStep(const RightHandSide& fcn, int neq, double t, double direction,
                    double tol, double span, const ErrorScale& scale, double* y, const double* f0,
                    double* ytmp, double* f1, long& evaluations)
{
    const double d0 = scale.size(neq, y) / tol;
    const double d1 = scale.norm(neq, f0, y) / tol * span;
    const double h0 = (d0 < kNegligibleSize || d1 < kNegligibleSize) ? kSmallestStart
                                                                     : kFirstGuessShare * d0 / d1;

    for (int i = 0; i < neq; ++i) ytmp[i] = y[i] + direction * (h0 * span) * f0[i];
    fcn(neq, t + direction * (h0 * span), ytmp, f1);
    ++evaluations;
    for (int i = 0; i < neq; ++i) f1[i] -= f0[i];
    const double d2 = scale.norm(neq, f1, y) / (tol * (h0 * span)) * span * span;
    if (!std::isfinite(d2)) return h0 * span;

    const double d12 = std::max(d1, d2);
    const double h1 = d12 <= kNoCurvature ? std::max(kSmallestStart, h0 * kFlatStartShrink)
                                          : std::pow(kStartErrorShare / d12, kErrorExponent);
    return std::min(kMaxStartGrowth * h0, h1) * span;
}

// One trial step from T: its size h, its signed length `step`, and whether
// it lands on TEND.
struct StepPlan {
    double smallest;  // the smallest step at T
    double proposed;  // the carried step size within the bounds of the settings
    double h;
    double step;
    bool last;
};

StepPlan PlanStep(double carried, double t, double tend, double direction, const StepSettings& s)
{
    StepPlan p{};
    p.smallest = std::max(s.smallest, kResolution * std::max(1.0, std::abs(t)));
    const double remaining = std::abs(tend - t);
    p.proposed = std::clamp(carried, p.smallest, s.largest);
    // A remainder that exceeds the largest step by less than the smallest
    // one (an interval that is a whole number of largest steps, but for
    // rounding) is one step, not a largest step and a sliver.
    p.last = remaining <= kLandingStretch * p.proposed &&
             (remaining <= s.largest || remaining - s.largest < p.smallest);
    p.h = p.last ? remaining : p.proposed;
    p.step = p.last ? tend - t : direction * p.h;
    return p;
}

// What the error test makes of a trial step.
struct Verdict {
    bool finite = false;  // the trial's solution and error estimate are finite
    double norm = std::numeric_limits<double>::infinity();  // the error norm
    int negative = -1;  // a state the trial leaves below zero beyond the tolerance
    bool accepted(double tol) const { return finite && norm <= tol && negative < 0; }
};

// The error test of a trial from y to ynew with the error estimate err, its
// norm taken `weight` times: the norm, and for a trial within TOL the first
// state it drives below zero.
Verdict ErrorTest(TrialOutcome outcome, const ErrorScale& scale, int neq, const double* y,
                  const double* ynew, const double* err, double tol, double weight)
{
    Verdict v;
    if (outcome != TrialOutcome::Finite) return v;
    v.finite = true;
    v.norm = weight * scale.norm(neq, err, y, scale.floors.empty() ? nullptr : ynew);
    if (v.norm <= tol) v.negative = scale.fallsBelowZero(neq, y, ynew, tol);
    return v;
}

// How the error test of a step of h weighs its error: 1 over the share of
// TOL a step may make, and with the error per largest step H also the
// weight H / h up to `tightest`; and the power of h the weighted error grows
// with.
struct StepWeight {
    double weight = 1.0;
    double exponent = kErrorExponent;  // 1 / that power
};

StepWeight WeightOf(double h, double largest, double tightest, double share)
{
    const double base = 1.0 / share;
    if (tightest <= 1 || !(h > 0)) return {base, kErrorExponent};
    const double ratio = largest / h;
    if (ratio <= 1) return {base, kErrorExponent};
    if (ratio >= tightest) return {base * tightest, kErrorExponent};
    return {base * ratio, kWeightedErrorExponent};
}

// The next step over the last after an accepted trial: larger the further
// the error stays below TOL, and no larger right after a rejection.
double GrowthFactor(double norm, double tol, bool after_rejection, double exponent)
{
    double factor = norm == 0 ? kMaxGrowth
                              : std::clamp(kSafety * std::pow(tol / norm, exponent),
                                           kMaxShrink, kMaxGrowth);
    if (after_rejection) factor = std::min(factor, 1.0);
    return factor;
}

// The retried step over the rejected one.
double ShrinkFactor(const Verdict& v, double tol, double exponent)
{
    return !v.finite        ? kNonFiniteShrink
           : v.negative >= 0 ? kBelowZeroShrink
                             : std::max(kMaxShrink, kSafety * std::pow(tol / v.norm, exponent));
}

// Why the rejected trial `v` failed, for the message of a step that can
// shrink no further ("; ..."); ynew the trial's solution.
std::string RejectionReason(const Verdict& v, double tol, const std::vector<double>& ynew)
{
    if (v.finite && v.negative >= 0)
        return "; Y(" + std::to_string(v.negative + 1) + ") falls to " + Brief(ynew[v.negative]) +
               ", below zero beyond the tolerance";
    if (v.finite) return "; error " + Brief(v.norm) + " exceeds TOL = " + Number(tol);
    return "; trial step not finite";
}

}  // namespace

IntegratorResult Divprk::fail(IntegratorResult r, std::string text)
{
    message_ = "Integrator failure: " + std::move(text);
    return r;
}

IntegratorResult Divprk::operator()(int& ido, int neq, const RightHandSide& fcn, double& t,
                                    double tend, double tol, const double* param, double* y)
{
    message_.clear();
    if (ido == 3) {
        Release();
        return IntegratorResult::Ok;
    }
    StepSettings settings;
    std::string why = CheckArguments(ido, started_, neq, fcn, t, tend, tol, param, y, settings);
    if (why.empty()) why = PrepareWorkspace(ido, neq, ido == 1 ? next_ : now_);
    if (!why.empty())
        return fail(IntegratorResult::InvalidArguments,
                    "invalid arguments at T = " + Number(t) + ": " + why);

    if (ido == 1) {
        now_ = next_;
        stats_ = {};
        h_ = settings.initial;
        started_ = true;
        peak_.assign(now_.floors.size(), 0.0);
    }
    ido = 2;
    RememberPeaks(y);
    if (tend == t) return IntegratorResult::Ok;
    if (now_.switches) SwitchValues(t, y, gStart_);
    if (h_ <= 0 && !ChooseStartingStep(fcn, neq, t, tend, tol, y)) return NotFinite(neq, t, y);
    return Integrate(fcn, neq, t, tend, tol, settings, y);
}

void Divprk::Release()
{
    std::vector<double>().swap(k_);
    std::vector<double>().swap(ytmp_);
    std::vector<double>().swap(ynew_);
    std::vector<double>().swap(err_);
    neq_ = 0;
    h_ = 0;
    started_ = false;
}

std::string Divprk::PrepareWorkspace(int ido, int neq, const Settings& settings)
{
    if (ido == 1 || neq != neq_) {
        try {
            const auto n = static_cast<std::size_t>(neq);
            k_.assign(verner56::kStages * n, 0.0);
            ytmp_.assign(n, 0.0);
            ynew_.assign(n, 0.0);
            err_.assign(n, 0.0);
        } catch (const std::exception&) {  // bad_alloc or length_error
            neq_ = 0;
            started_ = false;
            return "no workspace for NEQ = " + std::to_string(neq);
        }
        neq_ = neq;
    }
    if (!settings.floors.empty() && settings.floors.size() != static_cast<std::size_t>(neq))
        return std::to_string(settings.floors.size()) + " error floors for NEQ = " + std::to_string(neq);
    if (!settings.fixed.empty() && settings.fixed.size() != static_cast<std::size_t>(neq))
        return std::to_string(settings.fixed.size()) + " fixed error scales for NEQ = " + std::to_string(neq);
    return {};
}

bool Divprk::ChooseStartingStep(const RightHandSide& fcn, int neq, double t, double tend,
                                double tol, double* y)
{
    fcn(neq, t, y, k_.data());
    ++stats_.evaluations;
    if (!verner56::AllFinite(k_.data(), neq) || !verner56::AllFinite(y, neq)) return false;
    const double direction = tend > t ? 1.0 : -1.0;
    h_ = StartingStep(fcn, neq, t, direction, tol, now_.span, ErrorScale{now_.floors, peak_, now_.share, now_.fixed}, y,
                      k_.data(), ytmp_.data(), k_.data() + neq, stats_.evaluations);
    return true;
}

IntegratorResult Divprk::Integrate(const RightHandSide& fcn, int neq, double& t, double tend,
                                   double tol, const StepSettings& settings, double* y)
{
    const ErrorScale scale{now_.floors, peak_, now_.share, now_.fixed};
    const double direction = tend > t ? 1.0 : -1.0;
    const verner56::StepArrays work{k_.data(), ytmp_.data(), ynew_.data(), err_.data()};
    long steps = 0;
    bool after_rejection = false;
    for (;;) {
        if (const IntegratorResult r = CheckLimits(steps, settings.limit, t); r != IntegratorResult::Ok)
            return r;
        const StepPlan plan = PlanStep(h_, t, tend, direction, settings);
        const TrialOutcome outcome =
            verner56::TrialStep(fcn, neq, t, plan.step, y, work, stats_.evaluations);
        if (outcome == TrialOutcome::FirstStageInvalid) return NotFinite(neq, t, y);
        // A state at zero that the right-hand side drives further down has
        // no solution at or above zero: no step could make progress.
        if (const int i = scale.drivenBelowZero(neq, y, k_.data()); i >= 0)
            return fail(IntegratorResult::Unsound,
                        "Y(" + std::to_string(i + 1) + ") is 0 and its derivative " +
                            Brief(k_[static_cast<std::size_t>(i)]) +
                            " drives it below zero at T = " + Number(t));

        const StepWeight weight = WeightOf(plan.h, settings.largest, now_.tightest, now_.stepShare);
        const Verdict verdict =
            ErrorTest(outcome, scale, neq, y, ynew_.data(), err_.data(), tol, weight.weight);
        if (!verdict.accepted(tol)) {
            ++stats_.rejected;
            after_rejection = true;
            const double next = plan.h * ShrinkFactor(verdict, tol, weight.exponent);
            if (next < plan.smallest)
                return fail(IntegratorResult::StepTooSmall,
                            "step size " + Brief(next) + " below the smallest step " +
                                Brief(plan.smallest) + " at T = " + Number(t) +
                                RejectionReason(verdict, tol, ynew_));
            h_ = next;
            continue;
        }

        // A trial across a switch is taken up to just before it; the step
        // after it starts on its other side.
        double taken = plan.step;
        const bool crossing = now_.switches && LocateSwitch(fcn, neq, t, taken, y);
        if (!crossing || taken != 0) {
            if (std::string why = Accept(t, plan.last && !crossing ? tend : t + taken, y);
                !why.empty())
                return fail(IntegratorResult::Unsound, why + " at T = " + Number(t));
            ++steps;
        }
        if (crossing) {
            for (int k : turning_) now_.switches->Set(k, !now_.switches->On(k));
            SwitchValues(t, y, gStart_);
            h_ = plan.h;
            continue;
        }
        if (now_.switches) SwitchValues(t, y, gStart_);
        const double factor = GrowthFactor(verdict.norm, tol, after_rejection, weight.exponent);
        after_rejection = false;
        if (plan.last) {
            // A step shortened to land on TEND says little about the next one.
            h_ = std::max(plan.h * factor, plan.proposed);
            return IntegratorResult::Ok;
        }
        h_ = plan.h * factor;
    }
}

IntegratorResult Divprk::CheckLimits(long steps, long limit, double t)
{
    if (steps >= limit)
        return fail(IntegratorResult::StepLimit,
                    "step limit of " + std::to_string(limit) + " reached at T = " + Number(t));
    if (now_.budget > 0 && stats_.steps + stats_.rejected >= now_.budget)
        return fail(IntegratorResult::WorkLimit,
                    "work limit of " + std::to_string(now_.budget) +
                        " trial steps (accepted and rejected) of one run spent at T = " + Number(t));
    return IntegratorResult::Ok;
}

std::string Divprk::Accept(double& t, double tnew, double* y)
{
    std::copy(ynew_.begin(), ynew_.end(), y);
    t = tnew;
    ++stats_.steps;
    RememberPeaks(y);
    return now_.monitor ? now_.monitor(t, y) : std::string();
}

void Divprk::RememberPeaks(const double* y)
{
    for (std::size_t i = 0; i < peak_.size(); ++i) peak_[i] = std::max(peak_[i], std::abs(y[i]));
}

void Divprk::SwitchValues(double t, const double* y, std::vector<double>& g)
{
    g.assign(static_cast<std::size_t>(now_.switches->Count()), 0.0);
    if (!g.empty()) now_.switches->Values(t, y, g.data());
}

IntegratorResult Divprk::NotFinite(int neq, double t, const double* y)
{
    return fail(IntegratorResult::NonFinite, "derivative not finite at T = " + Number(t) + " (" +
                                                 FirstNonFinite(neq, k_.data(), y) + ")");
}

bool Divprk::LocateSwitch(const RightHandSide& fcn, int neq, double t, double& step, double* y)
{
    const int n = now_.switches->Count();
    if (n == 0 || static_cast<int>(gStart_.size()) != n) return false;
    auto turned = [this, n](const std::vector<double>& g, int k) { return (g[k] > 0) != now_.switches->On(k); };
    auto anyTurned = [&](const std::vector<double>& g) {
        for (int k = 0; k < n; ++k)
            if (turned(g, k)) return true;
        return false;
    };
    gHi_.assign(static_cast<std::size_t>(n), 0.0);
    now_.switches->Values(t + step, ynew_.data(), gHi_.data());
    if (!anyTurned(gHi_)) return false;

    // Bracket [lo, hi] of the step's fraction: nothing turned at lo, some
    // switch at hi. Regula falsi on the earliest crossing, with the Illinois
    // halving of an end kept twice.
    const verner56::StepArrays work{k_.data(), ytmp_.data(), ynew_.data(), err_.data()};
    gLo_ = gStart_;
    yLo_.assign(y, y + neq);
    double lo = 0, hi = 1, weightLo = 1, weightHi = 1;
    int kept = 0;  // -1: lo was kept last time, +1: hi
    const double width = kLocateResolution * std::max(std::abs(step), kResolution * std::max(1.0, std::abs(t)));
    // A switch whose value is exactly on its threshold at lo and over it at
    // hi crosses at lo: the state starts the step where the switch is (such
    // as a critical fraction of 0 at the start of a run), and no trial can
    // bracket the crossing more closely.
    auto onThreshold = [&](int k) { return turned(gHi_, k) && gLo_[k] == 0; };
    auto anyOnThreshold = [&] {
        for (int k = 0; k < n; ++k)
            if (onThreshold(k)) return true;
        return false;
    };
    for (int iter = 0; iter < kLocateIterations && (hi - lo) * std::abs(step) > width && !anyOnThreshold(); ++iter) {
        double theta = hi;
        for (int k = 0; k < n; ++k) {
            if (!turned(gHi_, k)) continue;
            const double a = weightLo * gLo_[k], b = weightHi * gHi_[k];
            const double c = a != b ? lo + (hi - lo) * a / (a - b) : 0.5 * (lo + hi);
            if (c >= lo && c < hi) theta = std::min(theta, c);
        }
        if (!(theta >= lo && theta <= hi)) theta = 0.5 * (lo + hi);
        // At least half the resolution inside the bracket: a crossing found
        // (nearly) exactly is then bracketed by the next trial.
        const double inside = 0.5 * width / std::abs(step);
        theta = std::clamp(theta, lo + inside, hi - inside);
        ++stats_.rejected;
        if (verner56::TrialStep(fcn, neq, t, theta * step, y, work, stats_.evaluations) !=
            TrialOutcome::Finite) {
            hi = theta;  // no further than where the solution is still finite
            continue;
        }
        std::vector<double> gt(static_cast<std::size_t>(n), 0.0);
        now_.switches->Values(t + theta * step, ynew_.data(), gt.data());
        if (anyTurned(gt)) {
            hi = theta;
            gHi_ = gt;
            weightHi = 1;
            if (kept == -1) weightLo *= 0.5;
            kept = -1;
        } else {
            lo = theta;
            gLo_ = gt;
            yLo_ = ynew_;
            weightLo = 1;
            if (kept == 1) weightHi *= 0.5;
            kept = 1;
        }
    }
    turning_.clear();
    const bool atLo = anyOnThreshold();
    for (int k = 0; k < n; ++k)
        if (atLo ? onThreshold(k) : turned(gHi_, k)) turning_.push_back(k);
    step = lo * step;
    std::copy(yLo_.begin(), yLo_.end(), ynew_.begin());
    return true;
}

void Divprk::SetErrorScale(std::vector<double> floors, double share)
{
    next_.floors = std::move(floors);
    next_.share = share;
}

void Divprk::SetFixedScales(std::vector<double> fixed) { next_.fixed = std::move(fixed); }

void Divprk::SetErrorPerLargestStep(double tightest)
{
    next_.tightest = tightest > 1 && std::isfinite(tightest) ? tightest : 1.0;
}

void Divprk::SetStepErrorShare(double share)
{
    next_.stepShare = share > 0 && share <= 1 && std::isfinite(share) ? share : 1.0;
}

}  // namespace ostrelle
