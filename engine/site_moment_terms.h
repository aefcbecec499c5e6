// The live-chain moments 0..3 of every site type, from the rates at which
// chains start, grow, transfer, terminate and are poisoned. Each moment is
// either quasi-steady (the root of its balance, set anew at every
// evaluation) or followed (a state whose rate of change is its balance):
//   - free-radical chains: the count and the lengths are quasi-steady where
//     they relax fast against their sources, and followed elsewhere
//     (radical_count.h);
//   - a catalyst's chains, which sit on its sites: the count is a state,
//     held with the freed sites at their balance where that exchange is fast
//     (site_exchange.h); the lengths are quasi-steady.
#pragma once

#include "engine_model.h"

namespace ostrelle {

// Writes into y the live moments (the root of each quasi-steady one, the
// held count of a catalyst's chains, 0 below one chain in the reactor) and,
// where the chains and freed sites are held, the freed sites. Writes per
// site type s:
//   FIRSTUNITS(i, s)  the first units of monomer i the initiators' primary
//                     radicals build into the chains they start;
//   LIVERATE(s)       the rate of change of a catalyst's chain count;
//   RADICALRATE(k, s) the rate of change of the free-radical moment k - 1
//                     where it is followed, 0 where it is quasi-steady;
//   LIVEHELD(k, s)    1 where moment k - 1 is quasi-steady (the balances give
//                     it no rate);
//   POOLS[s].freed    whether the chains and freed sites are held.
// Reads the vacant sites as BalanceVacantSites left them, and for the held
// exchange's lag the rates of change at the state, m.SPECIESRATE and
// m.POOLS[s].vacantRate.
void SiteMomentTerms(EngineModel& m, StateVector y);

// Terminal double bond adjustment of the reaction of live chains with dead
// chains' terminal double bonds, from the conversion of monomer 1 at the most
// recent record.
double TerminalDoubleBondFactor(const EngineModel& m, double T);

}  // namespace ostrelle
