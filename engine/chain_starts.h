// Chains started by the primary radicals of the initiators. A primary
// radical starts a chain only by adding a monomer unit, and that unit is
// taken from the monomer: the chain starts with one unit of polymer, not of
// nothing. Where the monomer runs out, the radicals are lost before they
// meet any, and no chains start.
#pragma once

namespace ostrelle {

// What decides the fate of the primary radicals of one site type, as rates
// per volume (starts) and per chain (frequencies) of the time unit of the
// case.
struct PrimaryRadicals {
    double formed = 0;       // primary radicals formed
    double propagation = 0;  // frequency of adding a monomer unit (kp M)
    double firstOrder = 0;   // first-order loss frequency of a radical
    double termination = 0;  // termination coefficient: loss frequency per live chain
    double otherStarts = 0;  // chains started otherwise (thermal, at sites)
};

// Share of the primary radicals that add a monomer unit before they are
// lost, with `liveChains` the live chains they may terminate with.
double StartingShare(const PrimaryRadicals& r, double liveChains);

// Chains the primary radicals start where the live chains are at their
// quasi-steady count, which itself depends on the chains started:
//   termination l0^2 + firstOrder l0 = otherStarts + formed share(l0).
// Where there is no termination the count does not enter the share.
double StartsAtSteadyCount(const PrimaryRadicals& r);

}  // namespace ostrelle
