#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "integrator.h"
#include "verner_tableau.h"

namespace {

using ostrelle::Divprk;
using ostrelle::IntegratorResult;
using ostrelle::RightHandSide;
namespace verner = ostrelle::verner56;

constexpr int S = verner::kStages;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// The Butcher table

// Rooted trees up to a given order, each with the vector of its elementary
// weights per stage: g(t)_i = prod over children u of (A g(u))_i.
struct Tree {
    int order;
    double gamma;  // density: order times the densities of the children
    std::array<double, S> g;
};

std::vector<Tree> TreesUpTo(int max_order)
{
    const auto& a = verner::kTableau.a;
    std::vector<Tree> trees{{1, 1.0, {1, 1, 1, 1, 1, 1, 1, 1}}};
    for (int n = 2; n <= max_order; ++n) {
        const std::size_t known = trees.size();
        // Children as a non-decreasing index sequence, so every multiset once.
        std::vector<std::size_t> children;
        auto extend = [&](auto& self, std::size_t first, int remaining) -> void {
            if (remaining == 0) {
                Tree t{n, static_cast<double>(n), {}};
                t.g.fill(1.0);
                for (std::size_t c : children) {
                    t.gamma *= trees[c].gamma;
                    for (int i = 0; i < S; ++i) {
                        double ag = 0;
                        for (int j = 0; j < S; ++j) ag += a[i][j] * trees[c].g[j];
                        t.g[i] *= ag;
                    }
                }
                trees.push_back(t);
                return;
            }
            for (std::size_t c = first; c < known; ++c) {
                if (trees[c].order > remaining) continue;
                children.push_back(c);
                self(self, c, remaining - trees[c].order);
                children.pop_back();
            }
        };
        extend(extend, 0, n - 1);
    }
    return trees;
}

double Residual(const double (&w)[S], const Tree& t)
{
    double sum = 0;
    for (int i = 0; i < S; ++i) sum += w[i] * t.g[i];
    return sum - 1.0 / t.gamma;
}

TEST(VernerTableau, IsExplicitWithRowSumsEqualToNodes)
{
    const auto& m = verner::kTableau;
    for (int i = 0; i < S; ++i) {
        double row = 0;
        for (int j = 0; j < S; ++j) {
            if (j >= i) {
                EXPECT_EQ(m.a[i][j], 0.0) << i << "," << j;
            }
            row += m.a[i][j];
        }
        EXPECT_NEAR(row, m.c[i], 1e-14) << "row " << i;
    }
}

TEST(VernerTableau, WeightsMeetEveryOrderConditionOfTheirOrder)
{
    const auto& m = verner::kTableau;
    const std::vector<Tree> trees = TreesUpTo(6);
    std::array<int, 7> count{};
    for (const Tree& t : trees) ++count[t.order];
    ASSERT_EQ(count, (std::array<int, 7>{0, 1, 1, 2, 4, 9, 20}));  // all rooted trees

    double worst_b_order6 = 0;
    for (const Tree& t : trees) {
        EXPECT_NEAR(Residual(m.bhat, t), 0.0, 1e-13) << "bhat, tree of order " << t.order;
        if (t.order <= 5) {
            EXPECT_NEAR(Residual(m.b, t), 0.0, 1e-13) << "b, tree of order " << t.order;
        } else {
            worst_b_order6 = std::max(worst_b_order6, std::abs(Residual(m.b, t)));
        }
    }
    // The fifth-order weights are not also of order 6: the error estimate is
    // not identically zero.
    EXPECT_GT(worst_b_order6, 1e-4);

    // The quadrature conditions spelled out: sum w c^(q-1) = 1/q.
    for (int q = 1; q <= 6; ++q) {
        double sb = 0, sbhat = 0;
        for (int i = 0; i < S; ++i) {
            sb += m.b[i] * std::pow(m.c[i], q - 1);
            sbhat += m.bhat[i] * std::pow(m.c[i], q - 1);
        }
        if (q <= 5) {
            EXPECT_NEAR(sb, 1.0 / q, 1e-14) << "b, q = " << q;
        }
        EXPECT_NEAR(sbhat, 1.0 / q, 1e-14) << "bhat, q = " << q;
    }
}

// y1' = y1 y2, y2' = -ln y1 with y(0) = (1, 1) has y = (exp(sin t), cos t).
void Coupled(int, double, double* y, double* f)
{
    f[0] = y[0] * y[1];
    f[1] = -std::log(y[0]);
}

// Global error at t = 2 after n fixed steps, advancing with the sixth-order
// solution or with the embedded fifth-order one (ynew - err).
double FixedStepError(int n, bool fifth_order)
{
    std::array<double, 2> y{1.0, 1.0}, ytmp{}, ynew{}, err{};
    std::array<double, 2 * S> k{};
    const verner::StepArrays work{k.data(), ytmp.data(), ynew.data(), err.data()};
    const double h = 2.0 / n;
    long evaluations = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(verner::TrialStep(Coupled, 2, i * h, h, y.data(), work, evaluations),
                  verner::TrialOutcome::Finite);
        for (int c = 0; c < 2; ++c) y[c] = fifth_order ? ynew[c] - err[c] : ynew[c];
    }
    EXPECT_EQ(evaluations, 8L * n);
    return std::max(std::abs(y[0] - std::exp(std::sin(2.0))), std::abs(y[1] - std::cos(2.0)));
}

TEST(VernerTableau, FixedStepsConvergeAtOrderSixAndEmbeddedAtOrderFive)
{
    for (bool fifth : {false, true}) {
        const double expected = fifth ? 5.0 : 6.0;
        double previous = FixedStepError(16, fifth);
        for (int n : {32, 64}) {
            const double e = FixedStepError(n, fifth);
            EXPECT_NEAR(std::log2(previous / e), expected, 0.3)
                << (fifth ? "fifth" : "sixth") << " order, " << n << " steps";
            previous = e;
        }
    }
}

TEST(VernerTrialStep, FirstStageOnSolutionArrayOthersOnScratchAtTheNodes)
{
    std::array<double, 2> y{1.0, 2.0}, ytmp{}, ynew{}, err{};
    std::array<double, 2 * S> k{};
    const verner::StepArrays work{k.data(), ytmp.data(), ynew.data(), err.data()};
    std::vector<const double*> arrays;
    std::vector<double> times;
    auto fcn = [&](int, double t, double* yy, double* f) {
        arrays.push_back(yy);
        times.push_back(t);
        yy[1] = 5.0;  // an in-place change, as the model's quasi-steady values
        f[0] = -yy[0];
        f[1] = 0.0;
    };
    long evaluations = 0;
    const double t0 = 3.0, step = -0.3;  // a backward step
    ASSERT_EQ(verner::TrialStep(fcn, 2, t0, step, y.data(), work, evaluations),
              verner::TrialOutcome::Finite);
    ASSERT_EQ(evaluations, S);
    ASSERT_EQ(arrays.size(), static_cast<std::size_t>(S));
    EXPECT_EQ(arrays[0], y.data());
    for (int s = 1; s < S; ++s) EXPECT_EQ(arrays[s], ytmp.data()) << "stage " << s;
    for (int s = 0; s < S; ++s)
        EXPECT_DOUBLE_EQ(times[s], t0 + verner::kTableau.c[s] * step) << "stage " << s;
    EXPECT_EQ(y[1], 5.0);     // the change made on y stays there
    EXPECT_EQ(ynew[1], 5.0);  // and the step starts from it
    EXPECT_NEAR(ynew[0], std::exp(0.3), 1e-7);  // local error ~ 0.3^7 / 7!
    EXPECT_EQ(y[0], 1.0);  // the solution array itself is not advanced
}

TEST(VernerTrialStep, StopsAtTheFirstStageThatIsNotFinite)
{
    struct Case {
        int bad_stage;  // 0-based
        verner::TrialOutcome outcome;
    };
    for (const Case c : {Case{0, verner::TrialOutcome::FirstStageInvalid},
                         Case{3, verner::TrialOutcome::NotFinite},
                         Case{7, verner::TrialOutcome::NotFinite}}) {
        std::array<double, 1> y{1.0}, ytmp{}, ynew{}, err{};
        std::array<double, S> k{};
        int calls = 0;
        auto fcn = [&](int, double, double*, double* f) {
            f[0] = calls++ == c.bad_stage ? kNaN : 1.0;
        };
        long evaluations = 0;
        EXPECT_EQ(verner::TrialStep(fcn, 1, 0.0, 0.1, y.data(),
                                    {k.data(), ytmp.data(), ynew.data(), err.data()}, evaluations),
                  c.outcome)
            << "stage " << c.bad_stage;
        EXPECT_EQ(evaluations, c.bad_stage + 1);
        EXPECT_EQ(y[0], 1.0);
    }
}

// ---------------------------------------------------------------------------
// The integrator

struct Integration {
    Divprk divprk;
    int ido = 1;
    double t = 0;
    std::array<double, 50> param{};

    IntegratorResult To(double tend, double tol, double* y, const RightHandSide& fcn, int neq)
    {
        return divprk(ido, neq, fcn, t, tend, tol, param.data(), y);
    }
};

void ExpectOneLine(const std::string& message, const std::string& kind)
{
    EXPECT_NE(message.find("Integrator failure"), std::string::npos) << message;
    EXPECT_NE(message.find(kind), std::string::npos) << message;
    EXPECT_NE(message.find("T = "), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(Integrator, ExponentialDecayAtEveryOutputTimeOfContinuationCalls)
{
    const std::array<double, 3> rate{0.1, 1.0, 10.0};
    auto fcn = [&](int n, double, double* y, double* f) {
        for (int i = 0; i < n; ++i) f[i] = -rate[i] * y[i];
    };
    for (double tol : {1e-4, 1e-8}) {
        Integration run;
        std::array<double, 3> y{1.0, 1.0, 1.0};
        double tnext = 0;
        for (int call = 0; call < 30; ++call) {
            tnext += 0.1;  // output times by repeated addition, as the engine forms them
            ASSERT_EQ(run.To(tnext, tol, y.data(), fcn, 3), IntegratorResult::Ok);
            ASSERT_EQ(run.t, tnext);  // bitwise
            ASSERT_EQ(run.ido, 2);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(y[i], std::exp(-rate[i] * tnext), 10 * tol)
                    << "TOL " << tol << ", t " << tnext << ", rate " << rate[i];
        }
        EXPECT_TRUE(run.divprk.message().empty());
    }
}

TEST(Integrator, IntegratesBackwards)
{
    auto fcn = [](int, double, double* y, double* f) { f[0] = -y[0]; };
    Integration run;
    run.t = 2.0;
    std::array<double, 1> y{std::exp(-2.0)};
    for (double tend : {1.5, 1.0, 0.5, 0.0}) {
        ASSERT_EQ(run.To(tend, 1e-9, y.data(), fcn, 1), IntegratorResult::Ok);
        EXPECT_EQ(run.t, tend);
        EXPECT_NEAR(y[0], std::exp(-tend), 1e-8);
    }
}

TEST(Integrator, EveryCallEndsBitwiseOnTend)
{
    // y' = 1 is integrated exactly, so with a large first step each call is a
    // single step; several cross zero, where T + (TEND - T) is not TEND.
    auto fcn = [](int, double, double*, double* f) { f[0] = 1.0; };
    Integration run;
    run.param[0] = 2.0;
    run.t = 0.1;
    std::array<double, 1> y{0.1};
    for (double tend : {-0.3, 0.7, -0.1, 1.3, 0.2}) {
        ASSERT_EQ(run.To(tend, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
        EXPECT_EQ(run.t, tend);
        EXPECT_NEAR(y[0], tend, 1e-15);
    }
    EXPECT_EQ(run.divprk.stats().steps, 5);
}

TEST(Integrator, ErrorTestIsRelativeAboveOneAndAbsoluteBelow)
{
    // y' = y over [0, 5] from y0: a state that stays above 1 is controlled
    // relative to its size, so scaling it changes nothing; a state that stays
    // below 1 is controlled in absolute terms and needs far fewer steps.
    auto steps_from = [](double y0) {
        auto fcn = [](int, double, double* y, double* f) { f[0] = y[0]; };
        Integration run;
        std::array<double, 1> y{y0};
        EXPECT_EQ(run.To(5.0, 1e-8, y.data(), fcn, 1), IntegratorResult::Ok);
        const double exact = y0 * std::exp(5.0);
        EXPECT_NEAR(y[0], exact, 1e-6 * std::max(1.0, exact)) << y0;
        return run.divprk.stats().steps;
    };
    const long unit = steps_from(1.0);
    EXPECT_EQ(steps_from(1048576.0), unit);  // 2^20: the scaling is exact
    EXPECT_LT(steps_from(1.0 / 1048576.0), unit / 2);
}

// Error of y1' = y2, y2' = -y1 from (1, 0) after five periods.
struct OscillatorError {
    double energy, phase;
};

OscillatorError Oscillator(double tol)
{
    auto fcn = [](int, double, double* y, double* f) {
        f[0] = y[1];
        f[1] = -y[0];
    };
    Integration run;
    std::array<double, 2> y{1.0, 0.0};
    const double tend = 10 * std::numbers::pi;
    EXPECT_EQ(run.To(tend / 2, tol, y.data(), fcn, 2), IntegratorResult::Ok);
    EXPECT_EQ(run.To(tend, tol, y.data(), fcn, 2), IntegratorResult::Ok);
    return {std::abs(std::hypot(y[0], y[1]) - 1.0), std::abs(std::atan2(-y[1], y[0]))};
}

TEST(Integrator, HarmonicOscillatorErrorShrinksWithTolerance)
{
    const OscillatorError tight = Oscillator(1e-10);
    EXPECT_LT(tight.energy, 1e-8);
    EXPECT_LT(tight.phase, 1e-8);

    double previous = std::numeric_limits<double>::infinity();
    for (double tol : {1e-3, 1e-5, 1e-7, 1e-9}) {
        const OscillatorError e = Oscillator(tol);
        const double worst = std::max(e.energy, e.phase);
        EXPECT_LT(worst, 100 * tol) << "TOL " << tol;
        EXPECT_LT(worst, previous / 10) << "TOL " << tol;
        previous = worst;
    }
}

TEST(Integrator, ContinuationStartsFromTheStateTheCallerClipped)
{
    // y1' = -1 from 1, y2' = -(1 + y2) from 1: both go negative; the caller
    // sets negatives to 0 between calls, as the engine does.
    auto fcn = [](int, double, double* y, double* f) {
        f[0] = -1.0;
        f[1] = -(1.0 + y[1]);
    };
    Integration run;
    std::array<double, 2> y{1.0, 1.0};
    std::array<double, 2> start = y;
    double from = 0.0;
    for (double tend : {0.5, 1.0, 1.5, 2.0, 2.5}) {
        ASSERT_EQ(run.To(tend, 1e-10, y.data(), fcn, 2), IntegratorResult::Ok);
        EXPECT_NEAR(y[0], start[0] - (tend - from), 1e-12) << tend;
        EXPECT_NEAR(y[1], (1.0 + start[1]) * std::exp(-(tend - from)) - 1.0, 1e-9) << tend;
        for (double& v : y) v = std::max(v, 0.0);
        start = y;
        from = tend;
    }
    // From 1.5 on every interval starts at 0 and ends at -0.5, not below.
    EXPECT_EQ(start[0], 0.0);
    EXPECT_EQ(start[1], 0.0);
}

TEST(Integrator, InPlaceChangesOfTheRightHandSideStayInTheSolution)
{
    // y1 has no derivative: like the model's quasi-steady live moments, the
    // right-hand side writes it in place (here 2 y2). y3 is fast, so that the
    // large first step is rejected.
    const double* solution = nullptr;
    long calls_on_solution = 0;
    double last_written = kNaN;
    auto fcn = [&](int, double t, double* y, double* f) {
        y[0] = 2.0 * y[1];
        if (y == solution) {
            ++calls_on_solution;
            last_written = y[0];
        }
        f[0] = 0.0;
        f[1] = -y[1];
        f[2] = -50.0 * (y[2] - std::cos(t));
    };
    Integration run;
    run.param[0] = 1.0;  // initial step
    std::array<double, 3> y{-7.0, 1.0, 1.0};
    solution = y.data();
    ASSERT_EQ(run.To(1.0, 1e-8, y.data(), fcn, 3), IntegratorResult::Ok);
    ASSERT_EQ(run.To(2.0, 1e-8, y.data(), fcn, 3), IntegratorResult::Ok);

    const auto& stats = run.divprk.stats();
    EXPECT_GT(stats.rejected, 0);
    // Every trial step, rejected ones too, evaluates its first stage on the
    // solution array, and only there.
    EXPECT_EQ(calls_on_solution, stats.steps + stats.rejected);
    EXPECT_EQ(stats.evaluations, S * (stats.steps + stats.rejected));
    // The returned y1 is what the right-hand side wrote at the start of the
    // last step, not the initial -7 carried along.
    EXPECT_EQ(y[0], last_written);
    EXPECT_NEAR(y[0], 2.0 * std::exp(-2.0), 0.1);
}

TEST(Integrator, IdoProtocolStartsContinuesAndReleases)
{
    int calls = 0;
    auto fcn = [&](int, double, double* y, double* f) {
        ++calls;
        f[0] = -y[0];
    };
    Integration run;
    std::array<double, 1> y{1.0};

    ASSERT_EQ(run.To(1.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_EQ(run.ido, 2);
    const auto first = run.divprk.stats();
    EXPECT_GT(first.steps, 0);
    EXPECT_EQ(first.evaluations, calls);

    ASSERT_EQ(run.To(2.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_EQ(run.ido, 2);
    EXPECT_GT(run.divprk.stats().steps, first.steps);  // counted since IDO = 1
    EXPECT_EQ(run.divprk.stats().evaluations, calls);

    // IDO = 3 releases without integrating.
    run.ido = 3;
    const int before = calls;
    EXPECT_EQ(run.To(5.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(run.t, 2.0);
    EXPECT_NEAR(y[0], std::exp(-2.0), 1e-5);

    // After the release there is nothing to continue ...
    run.ido = 2;
    EXPECT_EQ(run.To(3.0, 1e-6, y.data(), fcn, 1), IntegratorResult::InvalidArguments);
    EXPECT_EQ(run.ido, 2);
    EXPECT_EQ(run.t, 2.0);
    ExpectOneLine(run.divprk.message(), "IDO");

    // ... and IDO = 1 starts afresh with new statistics.
    run.ido = 1;
    calls = 0;
    ASSERT_EQ(run.To(3.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_EQ(run.ido, 2);
    EXPECT_EQ(run.divprk.stats().evaluations, calls);
    EXPECT_NEAR(y[0], std::exp(-3.0), 1e-5);
    EXPECT_TRUE(run.divprk.message().empty());
}

TEST(Integrator, ContinuationWithMoreEquationsUsesTheLargerSize)
{
    auto fcn = [](int n, double, double* y, double* f) {
        for (int i = 0; i < n; ++i) f[i] = -y[i];
    };
    Integration run;
    std::vector<double> y{1.0};
    ASSERT_EQ(run.To(1.0, 1e-8, y.data(), fcn, 1), IntegratorResult::Ok);
    y.assign(40, std::exp(-1.0));
    ASSERT_EQ(run.To(2.0, 1e-8, y.data(), fcn, 40), IntegratorResult::Ok);
    for (double v : y) EXPECT_NEAR(v, std::exp(-2.0), 1e-8);
}

TEST(Integrator, EndEqualToStartReturnsAtOnce)
{
    int calls = 0;
    auto fcn = [&](int, double, double*, double* f) {
        ++calls;
        f[0] = 1.0;
    };
    Integration run;
    run.t = 4.25;
    std::array<double, 1> y{3.0};
    EXPECT_EQ(run.To(4.25, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_EQ(run.ido, 2);
    EXPECT_EQ(run.t, 4.25);
    EXPECT_EQ(y[0], 3.0);
    EXPECT_EQ(calls, 0);
}

TEST(Integrator, ContinuationCarriesTheStepSizeOver)
{
    auto fcn = [](int, double, double* y, double* f) { f[0] = -y[0]; };
    Integration whole;
    std::array<double, 1> y{1.0};
    ASSERT_EQ(whole.To(20.0, 1e-8, y.data(), fcn, 1), IntegratorResult::Ok);

    Integration split;
    std::array<double, 1> z{1.0};
    for (int i = 1; i <= 10; ++i)
        ASSERT_EQ(split.To(2.0 * i, 1e-8, z.data(), fcn, 1), IntegratorResult::Ok);
    // A restart of the step size at every call would cost many more steps.
    EXPECT_LE(split.divprk.stats().steps, whole.divprk.stats().steps + 10);
    EXPECT_NEAR(z[0], y[0], 1e-8);
}

TEST(Integrator, StepParametersAreHonoured)
{
    struct Case {
        const char* name;
        std::array<double, 4> param;
        double largest_step;      // expected bound on every step
        double first_step;        // expected length of the first trial step, or 0
    };
    const Case cases[] = {
        {"defaults", {0, 0, 0, 0}, 2.0, 0},
        {"largest step", {0, 0, 0.5, 0}, 0.5, 0},
        {"initial step", {0.125, 0, 0, 0}, 2.0, 0.125},
        {"initial step above largest", {4.0, 0, 1.0, 0}, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<double> starts;  // first-stage times: the step starts
        std::vector<double> times;
        const double* solution = nullptr;
        auto fcn = [&](int, double t, double* y, double* f) {
            times.push_back(t);
            if (y == solution) starts.push_back(t);
            f[0] = 0.0;  // exact for any step: the step grows to its limit
        };
        Integration run;
        std::copy(c.param.begin(), c.param.end(), run.param.begin());
        std::array<double, 1> y{1.0};
        solution = y.data();
        ASSERT_EQ(run.To(20.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok) << c.name;
        starts.push_back(20.0);
        double largest = 0;
        for (std::size_t i = 1; i < starts.size(); ++i)
            largest = std::max(largest, starts[i] - starts[i - 1]);
        EXPECT_NEAR(largest, c.largest_step, 1e-12) << c.name;
        if (c.first_step > 0) {
            // Without a starting-step search the first evaluations are the
            // stages of the first step: c6 = 1 lies at its end.
            ASSERT_GE(times.size(), 6u);
            EXPECT_DOUBLE_EQ(times[5], c.first_step) << c.name;
        }
    }
}

TEST(Integrator, StepLimitStopsAtTheLastAcceptedStep)
{
    auto fcn = [](int, double, double* y, double* f) { f[0] = -y[0]; };
    struct Case {
        double limit;
        long expected;
    };
    for (const Case c : {Case{3, 3}, Case{0, 500}}) {
        Integration run;
        run.param[3] = c.limit;
        std::array<double, 1> y{1.0};
        ASSERT_EQ(run.To(5000.0, 1e-6, y.data(), fcn, 1), IntegratorResult::StepLimit);
        EXPECT_EQ(run.divprk.stats().steps, c.expected);
        EXPECT_GT(run.t, 0.0);
        EXPECT_LT(run.t, 5000.0);
        EXPECT_NEAR(y[0], std::exp(-run.t), 1e-5);  // the solution at the returned t
        ExpectOneLine(run.divprk.message(), "step limit of " + std::to_string(c.expected));
        EXPECT_EQ(run.ido, 2);
    }
    // After the failure the integration can go on from where it stopped.
    Integration run;
    run.param[3] = 3;
    std::array<double, 1> y{1.0};
    ASSERT_EQ(run.To(2.0, 1e-6, y.data(), fcn, 1), IntegratorResult::StepLimit);
    run.param[3] = 0;
    ASSERT_EQ(run.To(2.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_EQ(run.t, 2.0);
    EXPECT_NEAR(y[0], std::exp(-2.0), 1e-5);
}

// y' = -y / y: -1 while y is not 0, and 0/0 when it is.
void SteadyDecay(int, double, double* y, double* f) { f[0] = -y[0] / y[0]; }

TEST(Integrator, DerivativeNotFiniteAtAnAcceptedPointFailsAtThatPoint)
{
    // The state becomes exactly 0 when the caller sets it between calls (as
    // the engine's clipping of negative states can).
    Integration run;
    std::array<double, 1> y{1.0};
    ASSERT_EQ(run.To(0.5, 1e-8, y.data(), SteadyDecay, 1), IntegratorResult::Ok);
    EXPECT_NEAR(y[0], 0.5, 1e-12);
    y[0] = 0.0;
    const long steps = run.divprk.stats().steps;
    EXPECT_EQ(run.To(3.0, 1e-8, y.data(), SteadyDecay, 1), IntegratorResult::NonFinite);
    EXPECT_EQ(run.t, 0.5);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(run.divprk.stats().steps, steps);
    ExpectOneLine(run.divprk.message(), "(YPRIME(1) = ");

    // At the very start.
    Integration start;
    start.t = 0.25;
    std::array<double, 1> z{0.0};
    EXPECT_EQ(start.To(1.0, 1e-8, z.data(), SteadyDecay, 1), IntegratorResult::NonFinite);
    EXPECT_EQ(start.t, 0.25);
    EXPECT_EQ(z[0], 0.0);
    EXPECT_EQ(start.divprk.stats().steps, 0);
    ExpectOneLine(start.divprk.message(), "derivative not finite");
}

TEST(Integrator, DerivativeNotFiniteAheadIsNeverSteppedInto)
{
    // y' = -1 until t = 0.5, NaN after: every trial step that reaches past 0.5
    // is rejected, so the integration closes in on 0.5 and fails there.
    auto fcn = [](int, double t, double*, double* f) { f[0] = t > 0.5 ? kNaN : -1.0; };
    Integration run;
    std::array<double, 1> y{1.0};
    EXPECT_EQ(run.To(1.0, 1e-6, y.data(), fcn, 1), IntegratorResult::StepTooSmall);
    EXPECT_LE(run.t, 0.5);
    EXPECT_GT(run.t, 0.5 - 1e-9);
    EXPECT_NEAR(y[0], 1.0 - run.t, 1e-12);
    ExpectOneLine(run.divprk.message(), "smallest step");
    EXPECT_LT(run.divprk.stats().steps + run.divprk.stats().rejected, 2000);
}

TEST(Integrator, ProblemsThatCannotMeetTheToleranceFail)
{
    struct Case {
        const char* name;
        RightHandSide fcn;
        double tol;
        double tend;
        double smallest;  // PARAM(2)
        double t_min, t_max;  // where the failure must happen
    };
    auto square = [](int, double, double* y, double* f) { f[0] = y[0] * y[0]; };
    auto pole = [](int, double t, double*, double* f) { f[0] = 1 / (1 - t); };
    auto decay = [](int, double, double* y, double* f) { f[0] = -y[0]; };
    // y' = y^2 from 1 blows up at t = 1; y' = 1/(1-t) has a pole at the end.
    const Case cases[] = {
        {"blow-up", square, 1e-6, 2.0, 0, 0.999, 1.0},
        {"blow-up at the engine's TOL", square, 1e-2, 2.0, 0, 0.99, 1.01},
        {"blow-up with a smallest step", square, 1e-6, 2.0, 1e-3, 0.9, 0.9999},
        {"pole at TEND", pole, 1e-6, 1.0, 0, 0.999, 1.0},
        {"pole at TEND, engine's TOL", pole, 1e-2, 1.0, 0, 0.999, 1.0},
        {"tolerance below rounding", decay, 1e-300, 2.0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        Integration run;
        run.param[1] = c.smallest;
        std::array<double, 1> y{1.0};
        const IntegratorResult r = run.To(c.tend, c.tol, y.data(), c.fcn, 1);
        EXPECT_TRUE(r == IntegratorResult::StepTooSmall || r == IntegratorResult::NonFinite)
            << c.name;
        EXPECT_GE(run.t, c.t_min) << c.name;
        EXPECT_LE(run.t, c.t_max) << c.name;
        EXPECT_LT(run.t, c.tend) << c.name;
        EXPECT_TRUE(std::isfinite(y[0])) << c.name;
        ExpectOneLine(run.divprk.message(), "T = ");
        EXPECT_LT(run.divprk.stats().steps + run.divprk.stats().rejected, 5000) << c.name;
    }
}

TEST(Integrator, InvalidArgumentsAreRefusedWithoutTouchingTheState)
{
    auto good = [](int, double, double* y, double* f) { f[0] = -y[0]; };
    struct Case {
        const char* name;
        int ido = 1;
        int neq = 1;
        double t = 0;
        double tend = 1;
        double tol = 1e-6;
        double y0 = 1;
        int param_index = -1;
        double param_value = 0;
        bool null_param = false;
        bool null_y = false;
        bool null_fcn = false;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {.name = "NEQ 0", .neq = 0},
        {.name = "NEQ negative", .neq = -3},
        {.name = "TOL 0", .tol = 0},
        {.name = "TOL negative", .tol = -1e-3},
        {.name = "TOL NaN", .tol = kNaN},
        {.name = "T NaN", .t = kNaN},
        {.name = "TEND infinite", .tend = inf},
        {.name = "IDO 0", .ido = 0},
        {.name = "IDO 4", .ido = 4},
        {.name = "IDO 2 never started", .ido = 2},
        {.name = "Y not finite", .y0 = kNaN},
        {.name = "PARAM(1) negative", .param_index = 0, .param_value = -0.1},
        {.name = "PARAM(2) NaN", .param_index = 1, .param_value = kNaN},
        {.name = "PARAM(2) above PARAM(3) default", .param_index = 1, .param_value = 3.0},
        {.name = "PARAM(3) negative", .param_index = 2, .param_value = -2.0},
        {.name = "PARAM(4) below one step", .param_index = 3, .param_value = 0.5},
        {.name = "PARAM missing", .null_param = true},
        {.name = "Y missing", .null_y = true},
        {.name = "FCN missing", .null_fcn = true},
    };
    for (const Case& c : cases) {
        int calls = 0;
        RightHandSide fcn = [&](int n, double t, double* y, double* f) {
            ++calls;
            good(n, t, y, f);
        };
        if (c.null_fcn) fcn = nullptr;
        Divprk divprk;
        std::array<double, 50> param{};
        if (c.param_index >= 0) param[c.param_index] = c.param_value;
        std::array<double, 1> y{c.y0};
        int ido = c.ido;
        double t = c.t;
        const IntegratorResult r = divprk(ido, c.neq, fcn, t, c.tend, c.tol,
                                          c.null_param ? nullptr : param.data(),
                                          c.null_y ? nullptr : y.data());
        EXPECT_EQ(r, IntegratorResult::InvalidArguments) << c.name;
        EXPECT_EQ(ido, c.ido) << c.name;
        EXPECT_TRUE(std::isnan(c.t) ? std::isnan(t) : t == c.t) << c.name;
        EXPECT_TRUE(std::isnan(c.y0) ? std::isnan(y[0]) : y[0] == c.y0) << c.name;
        EXPECT_EQ(calls, 0) << c.name;
        ExpectOneLine(divprk.message(), "invalid arguments");
    }
}

}  // namespace

namespace {

// y' = -k y from y0 over [0, 5] at TOL 1e-4: the largest relative error at
// the end and the accepted steps.
struct DecayRun {
    double relative;
    long steps;
};

DecayRun Decay(double y0, double k, const std::vector<double>& floors)
{
    auto fcn = [k](int, double, double* y, double* f) { f[0] = -k * y[0]; };
    Integration run;
    run.divprk.SetErrorScale(floors, 1e-6);
    std::array<double, 1> y{y0};
    EXPECT_EQ(run.To(5.0, 1e-4, y.data(), fcn, 1), IntegratorResult::Ok);
    const double exact = y0 * std::exp(-5.0 * k);
    return {std::abs(y[0] - exact) / exact, run.divprk.stats().steps};
}

}  // namespace

TEST(Integrator, ErrorScaleHoldsEveryStateToItsOwnSize)
{
    // Without a scale a state of 1e-6 is held to an absolute TOL and decays
    // at any error; with one it is held relative to its size, and the steps
    // do not depend on the size at all.
    const DecayRun loose = Decay(1e-6, 2.0, {});
    EXPECT_GT(loose.relative, 1e-3);
    const DecayRun small = Decay(1e-6, 2.0, {1e-12});
    const DecayRun unit = Decay(1.0, 2.0, {1e-6});
    EXPECT_LT(small.relative, 1e-4);
    EXPECT_EQ(small.steps, unit.steps);
    EXPECT_NEAR(small.relative, unit.relative, 1e-9);

    // Floors of the wrong length are refused.
    Integration run;
    run.divprk.SetErrorScale({1.0, 1.0}, 0);
    std::array<double, 1> y{1.0};
    auto fcn = [](int, double, double* yy, double* f) { f[0] = -yy[0]; };
    EXPECT_EQ(run.To(1.0, 1e-4, y.data(), fcn, 1), IntegratorResult::InvalidArguments);
}

TEST(Integrator, AFixedScaleHoldsAStateInItsOwnUnits)
{
    // A temperature swinging by 50 K about T0. Measured against its size,
    // the higher T0 the larger the error a step may make and the fewer the
    // steps; against a fixed scale of 1 K, where the zero of the scale lies
    // changes nothing. A fixed scale of the wrong length is refused.
    auto fcn = [](int, double t, double*, double* f) { f[0] = 100 * std::cos(2 * t); };
    struct Outcome {
        long steps;
        double error;
    };
    auto run = [&](double t0, const std::vector<double>& fixed) {
        Integration r;
        r.divprk.SetErrorScale({1e-6}, 1e-6);
        r.divprk.SetFixedScales(fixed);
        std::array<double, 1> y{t0};
        EXPECT_EQ(r.To(10, 1e-2, y.data(), fcn, 1), IntegratorResult::Ok);
        return Outcome{r.divprk.stats().steps, std::abs(y[0] - t0 - 50 * std::sin(20.0))};
    };
    const Outcome relative = run(4400, {});
    EXPECT_LT(relative.steps, run(440, {}).steps);
    const Outcome kelvin = run(440, {1.0});
    EXPECT_LT(kelvin.error, relative.error / 2);
    for (double t0 : {4400.0, 44000.0}) {
        const Outcome other = run(t0, {1.0});
        EXPECT_EQ(other.steps, kelvin.steps) << t0;
        EXPECT_NEAR(other.error, kelvin.error, 1e-9 * t0) << t0;
    }

    Integration r;
    r.divprk.SetFixedScales({1.0, 1.0});
    std::array<double, 1> y{1.0};
    EXPECT_EQ(r.To(1.0, 1e-2, y.data(), fcn, 1), IntegratorResult::InvalidArguments);
}

TEST(Integrator, ErrorPerLargestStepHoldsAFastChangeAsTightlyAsASlowOne)
{
    // y' = -k y, y(0) = 1, with records every 0.05 up to t = 1 and the
    // largest step 2. A decay of k = 40 takes many short steps; each may
    // make TOL relative to y, and their errors add up. Weighed per largest
    // step they may make only their share of it.
    auto run = [](double k, double tightest, long* steps = nullptr) {
        auto fcn = [k](int, double, double* y, double* f) { f[0] = -k * y[0]; };
        Integration r;
        r.divprk.SetErrorScale({1e-300}, 0);
        r.divprk.SetErrorPerLargestStep(tightest);
        std::array<double, 1> y{1.0};
        double worst = 0;
        for (int i = 1; i <= 20; ++i) {
            EXPECT_EQ(r.To(0.05 * i, 1e-2, y.data(), fcn, 1), IntegratorResult::Ok);
            worst = std::max(worst, std::abs(y[0] / std::exp(-k * r.t) - 1));
        }
        if (steps) *steps = r.divprk.stats().steps;
        return worst;
    };
    EXPECT_GT(run(40, 1), 1e-3);
    EXPECT_LT(run(40, 100), 1e-4);
    // Steps of the largest step are tested as before: the same solution
    // to the last bit, at the same cost.
    long plain = 0, weighed = 0;
    auto slow = [&](double tightest, long* steps) {
        auto fcn = [](int, double, double* y, double* f) { f[0] = -1e-3 * y[0]; };
        Integration r;
        r.divprk.SetErrorScale({1e-300}, 0);
        r.divprk.SetErrorPerLargestStep(tightest);
        r.param[0] = 2.0;  // starts at the largest step
        std::array<double, 1> y{1.0};
        EXPECT_EQ(r.To(100, 1e-2, y.data(), fcn, 1), IntegratorResult::Ok);
        *steps = r.divprk.stats().steps;
        return y[0];
    };
    EXPECT_EQ(slow(1, &plain), slow(100, &weighed));
    EXPECT_EQ(plain, 50);
    EXPECT_EQ(weighed, plain);
}

TEST(Integrator, AStateDrivenBelowZeroIsNotSteppedPast)
{
    // y' = -1 reaches 0 at t = 1. With an error scale no accepted step ends
    // below -TOL times the state's scale, so the integration stops there and
    // says which state; without one it goes on to -1.
    auto fcn = [](int, double, double*, double* f) { f[0] = -1.0; };
    Integration scaled;
    scaled.divprk.SetErrorScale({1e-3}, 1e-3);
    std::array<double, 1> y{1.0};
    EXPECT_EQ(scaled.To(2.0, 1e-2, y.data(), fcn, 1), IntegratorResult::StepTooSmall);
    EXPECT_NEAR(scaled.t, 1.0, 1e-4);
    EXPECT_GE(y[0], -1e-2 * 1e-3);
    ExpectOneLine(scaled.divprk.message(), "Y(1) falls to");
    EXPECT_LT(scaled.divprk.stats().steps + scaled.divprk.stats().rejected, 2000);

    Integration plain;
    std::array<double, 1> z{1.0};
    EXPECT_EQ(plain.To(2.0, 1e-2, z.data(), fcn, 1), IntegratorResult::Ok);
    EXPECT_NEAR(z[0], -1.0, 1e-12);

    // A state at zero with a negative derivative cannot stay at or above
    // zero for any step: the call ends at once.
    Integration atZero;
    atZero.divprk.SetErrorScale({1e-3}, 1e-3);
    std::array<double, 1> w{0.0};
    EXPECT_EQ(atZero.To(2.0, 1e-2, w.data(), fcn, 1), IntegratorResult::Unsound);
    EXPECT_EQ(atZero.t, 0.0);
    EXPECT_EQ(atZero.divprk.stats().steps, 0);
    ExpectOneLine(atZero.divprk.message(), "Y(1) is 0 and its derivative -1 drives it below zero");
}

TEST(Integrator, StepMonitorEndsTheCallAtTheStepItRefuses)
{
    auto fcn = [](int, double, double*, double* f) { f[0] = 1.0; };
    Integration run;
    run.param[2] = 0.25;  // largest step
    int seen = 0;
    run.divprk.SetStepMonitor([&seen](double t, const double* y) -> std::string {
        ++seen;
        EXPECT_NEAR(y[0], t, 1e-12);
        return y[0] > 1.0 ? "Y(1) above 1" : "";
    });
    std::array<double, 1> y{0.0};
    EXPECT_EQ(run.To(2.0, 1e-6, y.data(), fcn, 1), IntegratorResult::Unsound);
    EXPECT_GT(run.t, 1.0);
    EXPECT_LE(run.t, 1.25 + 1e-12);
    EXPECT_EQ(y[0], run.t);  // the refused solution is where the call stopped
    EXPECT_EQ(seen, run.divprk.stats().steps);
    ExpectOneLine(run.divprk.message(), "Y(1) above 1 at T = ");
}

namespace {

// One switch, on where y > level; the right-hand side reads its side.
class LevelSwitch : public ostrelle::Switches {
public:
    explicit LevelSwitch(double level) : level_(level) {}
    int Count() const override { return 1; }
    void Values(double, const double* y, double* g) override { g[0] = y[0] - level_; }
    bool On(int) const override { return on_; }
    void Set(int, bool on) override
    {
        on_ = on;
        ++turns;
    }
    int turns = 0;

private:
    double level_;
    bool on_ = false;
};

}  // namespace

TEST(Integrator, StepsEndWhereTheStateTurnsASwitch)
{
    // y' = 1 below y = 1 and 3 above: the kink at t = 1 lies inside the first
    // step of 2. Located, the integration is exact (both sides are
    // polynomials); straddled, the step mixes the two slopes.
    for (bool located : {true, false}) {
        LevelSwitch level(1.0);
        auto fcn = [&level](int, double, double*, double* f) { f[0] = level.On(0) ? 3.0 : 1.0; };
        Integration run;
        run.param[0] = 2.0;  // the first step spans the kink
        if (located) run.divprk.SetSwitches(&level);
        std::array<double, 1> y{0.0};
        ASSERT_EQ(run.To(2.0, 1e-3, y.data(), fcn, 1), IntegratorResult::Ok);
        if (located) {
            EXPECT_NEAR(y[0], 4.0, 1e-8);
            EXPECT_TRUE(level.On(0));
            EXPECT_EQ(level.turns, 1);
            EXPECT_LT(run.divprk.stats().rejected, 20);  // redone trials
        } else {
            EXPECT_GT(std::abs(y[0] - 4.0), 1e-3);
        }
    }
}

// Every setting is read when an integration starts and holds until the next
// start: one changed between the calls of an integration moves nothing, to
// the last bit, and the next IDO = 1 takes it.
TEST(Integrator, SettingsHoldFromOneStartToTheNext)
{
    auto fcn = [](int, double, double* y, double* f) { f[0] = -2 * y[0]; };
    struct Outcome {
        IntegratorResult last;
        double y;
        long steps, rejected, evaluations;
        bool operator==(const Outcome&) const = default;
    };
    // From IDO = 1 to t = 5 in ten calls; `change` after the first.
    auto integrate = [&fcn](Divprk& divprk, const std::function<void(Divprk&)>& change) {
        int ido = 1;
        double t = 0;
        std::array<double, 50> param{};
        std::array<double, 1> y{1.0};
        IntegratorResult r = IntegratorResult::Ok;
        for (int i = 1; i <= 10 && r == IntegratorResult::Ok; ++i) {
            r = divprk(ido, 1, fcn, t, 0.5 * i, 1e-4, param.data(), y.data());
            if (i == 1 && change) change(divprk);
        }
        const ostrelle::IntegratorStats& s = divprk.stats();
        return Outcome{r, y[0], s.steps, s.rejected, s.evaluations};
    };
    const struct {
        const char* name;
        std::function<void(Divprk&)> change;
    } rows[] = {
        {"error scale", [](Divprk& d) { d.SetErrorScale({1e-12}, 0); }},
        {"fixed scale", [](Divprk& d) { d.SetFixedScales({1e-6}); }},
        {"error per largest step", [](Divprk& d) { d.SetErrorPerLargestStep(100); }},
        {"step error share", [](Divprk& d) { d.SetStepErrorShare(0.1); }},
        {"time span", [](Divprk& d) { d.SetTimeSpan(1e-4); }},
        {"step monitor", [](Divprk& d) { d.SetStepMonitor([](double, const double*) { return std::string("no"); }); }},
        {"attempt budget", [](Divprk& d) { d.SetAttemptBudget(3); }},
    };
    Divprk plain;
    const Outcome unchanged = integrate(plain, {});
    for (const auto& row : rows) {
        Divprk divprk;
        EXPECT_EQ(integrate(divprk, row.change), unchanged) << row.name;
        EXPECT_NE(integrate(divprk, {}), unchanged) << row.name;
    }
}
