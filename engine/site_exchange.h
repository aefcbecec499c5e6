// The fast exchanges of a catalyst's site pools, held at their balance where
// they relax within a small part of the run's largest step.
//
// A catalyst's sites move between pools at very different rates: vacant
// sites are initiated within a fraction of a second while potential sites
// form over minutes, and a chain that frees its site by transfer gets it
// back from the monomer within milliseconds while the sites carrying chains
// change over hours. An explicit integrator follows a pool that relaxes at a
// rate k only with steps below about 3.3 / k, whatever its accuracy asks for:
// a run of hours then takes millions of steps. So, where a pool relaxes at
// least kHeldRelaxations times within the run's largest step H, and where the
// error of doing so (the first term its balance leaves out) is below
// kHeldError, the pool is held at the balance its slow neighbour gives it and
// the two move as one:
//   - the vacant sites C2 with the potential sites C1: the sum B = C1 + C2 is
//     integrated and split as C2 = k1 B / D, D the rate at which vacant sites
//     are used (initiation, deactivation, initiators, impurities). This is
//     the slow solution of C1' = -k1 C1, C2' = k1 C1 - D C2 itself
//     (C2 = k1 C1 / (D - k1)), not only its first term k1 C1 / D, so that it
//     holds while k1 is not small against D; the pool relaxes at D - k1. As
//     D changes (the monomer is used up) C2 lags behind it, to first order.
//   - the live chains λ0 with the freed sites C3: the sum A = λ0 + C3 is
//     integrated, and the pair's fast combination (the one that relaxes at
//     the sum of freeing, reactivation and losses) is held where the chains
//     started drive it, to first order in how fast they change.
// A is the same pair of states in both forms and B likewise, so that the
// switch between them is continuous, and every flow between pools is the
// same in both: the sites stay those charged and fed to the last round-off.
// Within the first kHandOverRelaxations relaxations after the start of a run
// the pools are integrated as they are (they start away from their balance:
// no vacant sites, no chains); past it they have reached it.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Relaxations within the largest step from which a pool is held at its
// balance. An explicit step is stable up to about 3.3 relaxations, so below
// this a pool costs at most about 100 steps per largest step and is
// integrated as it is, exactly; above it, it would cost more.
inline constexpr double kHeldRelaxations = 300;
// The relative error a held pool may have: that of the balance's next term
// (the first one its formula leaves out).
inline constexpr double kHeldError = 1e-4;
// Relaxations after the start of a run before a pool is held.
inline constexpr double kHandOverRelaxations = 10;

// Whether a pool that relaxes at `rate` is held at its balance in the
// evaluation at m.evaluationTime, with its estimated relative error.
bool HeldAtBalance(const EngineModel& m, double rate, double error);

// For every site type: holds the vacant sites at their balance with the
// potential sites where HeldAtBalance says, writing C1 and C2 into y, and
// records it in m.POOLS. The balance's lag reads the species' rates of
// change at the state, m.SPECIESRATE.
void BalanceVacantSites(EngineModel& m, StateVector y);

// The exchange of one site type's live chains and freed sites: rates per
// time unit of the evaluation.
struct ChainExchange {
    double sites;    // A = λ0 + C3
    double starts;   // chains started other than by reactivation (per volume)
    double startsRate;    // their rate of change at the state
    double reactivation;  // per freed site
    double freeing;       // per live chain: transfer that frees the site
    double termination;   // W: λ0² W chains end and free their sites
    double chainLoss;     // per live chain: deactivation, poisoning (sites lost)
    double freedLoss;     // per freed site: deactivation, poisoning
    double ratesMove;     // relative rate of change of the species the rates depend on
};

// λ0 of the exchange held at its balance, or a negative value when it is not
// held (it relaxes too slowly, or the run has just started).
double BalancedLiveChains(const EngineModel& m, const ChainExchange& e);

// Where a pair of site type s is held, its two states' derivatives (complete:
// every balance added) move the pair as one, shared as the pair is.
void MoveHeldPairs(const EngineModel& m, int s, StateVector y, StateVector yp);

}  // namespace ostrelle
