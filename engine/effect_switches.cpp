/*
 * Turns the selected gel and glass models' conditions into signed switch values and keeps the side
 * of each switch in m.effectSides for the integrator. EffectSwitchList picks the switch indices,
 * and EffectSwitchValue gives a value that is positive where a model's condition holds.
 * EffectSwitches latches the sides from the initial state and clears them on destruction. Between
 * those two points, EffectSwitchOn returns the latched side instead of comparing.
 */
#include "effect_switches.h"

#include <cmath>

#include "effect_models.h"
#include "effect_rows.h"
#include "properties.h"

namespace ostrelle {
namespace {

namespace effect = quarvel::effect;

double Gel(const EngineModel& m, int row) { return m.EFFPAR(effect::kGelColumn, row); }
double Glass(const EngineModel& m, int row) { return m.EFFPAR(effect::kGlassColumn, row); }

}  // namespace

std::vector<int> EffectSwitchList(const EngineModel& m)
{
    std::vector<int> list;
    // Gel model 4 blends smoothly and so has no switch. For example, gel 2 with glass 3 and NMON 2
    // gives {0, 1, 2}, already in ascending order.
    if (const int gel = SelectedGelModel(m); gel != 0 && gel != 4) list.push_back(0);
    const int glass = SelectedGlassModel(m);
    if (glass == 1 || glass == 2) list.push_back(1);
    if (glass >= 3)
        for (int i = 1; i <= m.NMON(); ++i) list.push_back(i);
    return list;
}

double EffectSwitchValue(const EngineModel& m, int k, const EffectProperties& x)
{
    const double nan = std::nan("");
    // Free volume below a critical value; a free volume of 0 is never below
    // for the models that divide by it.
    auto below = [&x](double critical) { return critical - x.vf; };
    using namespace effect;
    if (k == 0) {
        switch (SelectedGelModel(m)) {
        case 1: return x.phiP - Gel(m, simplified::kCriticalFraction);
        case 7: return Gel(m, sacks::kCriticalFraction) - x.phiM;
        case 8: return x.vf != 0 ? below(Gel(m, vrentas_duda::kCriticalFreeVolume)) : 0.0;
        case 9: return x.vf != 0 ? below(Gel(m, pseudo_gel::kCriticalFreeVolume)) : 0.0;
        case 2: return below(Gel(m, sampath::kCriticalFreeVolume));
        case 3: return below(Gel(m, ross_laurence::kCriticalFreeVolume));
        case 5: return below(Gel(m, marten_hamielec::kCriticalFreeVolume));
        case 6: return below(Gel(m, hui_hamielec::kCriticalFreeVolume));
        default: return nan;
        }
    }
    // Glass models 3 to 5: switch k is monomer k's critical free volume.
    switch (SelectedGlassModel(m)) {
    case 1: return k == 1 ? x.phiP - Glass(m, simplified::kCriticalFraction) : nan;
    case 2: return k == 1 ? below(Glass(m, sampath::kCriticalFreeVolume)) : nan;
    // Switch k reads row kFirstCritical + k - 1, so monomer 2's critical free volume is the row
    // after monomer 1's.
    case 3: return x.vf != 0 ? below(Glass(m, glass_marten_hamielec::kFirstCritical + k - 1)) : 0.0;
    case 4: return below(Glass(m, glass_ross_laurence::kFirstCritical + k - 1));
    case 5: return below(Glass(m, smoluchowski::kFirstCritical + k - 1));
    default: return nan;
    }
}

bool EffectSwitchOn(const EngineModel& m, int k, const EffectProperties& x)
{
    // Outside a run latched is false, both by default and after the destructor, so the sign of the
    // value decides; a NaN compares false and stays off.
    return m.effectSides.latched ? m.effectSides.on[k] : EffectSwitchValue(m, k, x) > 0;
}

EffectSwitches::EffectSwitches(EngineModel& m, StateVector y0) : m_(m), list_(EffectSwitchList(m))
{
    // Clears sides left from before, so a switch that is not in the list reads as off.
    m_.effectSides = {};
    std::vector<double> g(list_.size());
    // The time is unused; the values at y0 fix each listed switch's starting side before latching.
    Values(0, y0.data(), g.data());
    for (std::size_t i = 0; i < list_.size(); ++i) m_.effectSides.on[list_[i]] = g[i] > 0;
    m_.effectSides.latched = true;
}

// Unlatching lets evaluations after the run, such as the records, compare their own state again.
EffectSwitches::~EffectSwitches() { m_.effectSides = {}; }

EffectProperties EffectSwitches::PropertiesAt(const double* y)
{
    // The property routines write the model's results: keep them as the
    // last evaluation left them.
    const auto fractions = m_.PhaseFractions;
    const double vf = m_.FreeVolume;
    StateVector state(const_cast<double*>(y), m_.NEQ);
    CalcVolumeFractions(m_, state);
    CalcFreeVolume(m_, state);
    EffectProperties x{m_.FreeVolume, m_.PhaseFractions(1, 1), 0};
    // phiM sums row 1 over columns 2..1+NMON+NSOLV; with 2 monomers and 1 solvent, that is columns
    // 2 to 4.
    for (int c = 2; c <= 1 + m_.NMON() + m_.NSOLV(); ++c) x.phiM += m_.PhaseFractions(1, c);
    m_.PhaseFractions = fractions;
    m_.FreeVolume = vf;
    return x;
}

void EffectSwitches::Values(double, const double* y, double* g)
{
    if (list_.empty()) return;
    const EffectProperties x = PropertiesAt(y);
    for (std::size_t i = 0; i < list_.size(); ++i) g[i] = EffectSwitchValue(m_, list_[i], x);
}

}  // namespace ostrelle
