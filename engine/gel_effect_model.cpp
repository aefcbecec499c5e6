// Gel effect: multipliers of the termination constants in TERMMULT. Rows 1..5
// multiply combination (codes Combination(i)), rows 6..10 disproportionation
// (Disproportionation(i)).
// Every comparison is strict; one with a NaN is false, so the model then
// leaves the table at 1.0 (or takes the "otherwise" branch where it has one).
// During a run the condition that switches a model is the side the
// integrator latched (effect_switches.h), turned where the state crosses it.
#include <cmath>
#include <optional>

#include "effect_models.h"
#include "effect_rows.h"
#include "effect_switches.h"
#include "reaction_codes.h"
#include "state_layout.h"

namespace ostrelle {

namespace reaction = quarvel::reaction;
namespace effect = quarvel::effect;

namespace {

// What the models read from the current state, taken once per call.
struct GelInputs {
    double vf;    // free volume
    double phiP;  // polymer volume fraction
    double wP;    // polymer mass fraction
    double phiM;  // volume fraction of monomers and solvents
    double wM;    // mass fraction of monomers and solvents
    double tr;    // reactor temperature [K]
};

GelInputs ReadInputs(const EngineModel& m, StateVector y)
{
    GelInputs x{m.FreeVolume, m.PhaseFractions(1, 1), m.PhaseFractions(2, 1), 0, 0, y(m.JTEMP + kReactorTemperature)};
    for (int c = 2; c <= 1 + m.NMON() + m.NSOLV(); ++c) {
        x.phiM += m.PhaseFractions(1, c);
        x.wM += m.PhaseFractions(2, c);
    }
    return x;
}

// Parameter row of the gel column (effect_rows.h names them).
double E(const EngineModel& m, int row) { return m.EFFPAR(effect::kGelColumn, row); }

// Whether the model applies (model 3: is below its critical free volume) at
// this evaluation.
bool On(const EngineModel& m, const GelInputs& x) { return EffectSwitchOn(m, 0, {x.vf, x.phiP, x.phiM}); }

// What a model gives: one value for every entry of the table, or nothing when
// it wrote the entries itself.
using Multiplier = std::optional<double>;
constexpr double kNeutral = 1.0;

// Upper and lower branches of the Ross & Laurence model.
double RossLaurenceAbove(const EngineModel& m, const GelInputs& x)
{
    using namespace effect::ross_laurence;
    return E(m, kAboveA) * std::exp(E(m, kAboveB) * x.vf + E(m, kAboveC) * (x.tr - E(m, kReferenceTemperature)));
}
double RossLaurenceBelow(const EngineModel& m, const GelInputs& x)
{
    using namespace effect::ross_laurence;
    return E(m, kBelowD) * std::exp(E(m, kBelowE) * x.vf);
}

// 1: simplified, by the polymer volume fraction.
Multiplier Simplified(EngineModel& m, const GelInputs& x, StateVector)
{
    return On(m, x) ? std::exp(-E(m, effect::simplified::kA) * x.phiP) : kNeutral;
}

// 2: Sampath et al.: diffusion in series with the chemical termination,
// scaled by the initial (not the current) initiator charge.
Multiplier Sampath(EngineModel& m, const GelInputs& x, StateVector y)
{
    using namespace effect::sampath;
    if (!On(m, x)) return kNeutral;
    m.TERMMULT.fill(kNeutral);
    const double p = 1 - x.phiP;
    const double dt = x.tr - E(m, kReferenceTemperature);
    const double g1 = std::exp(E(m, kA) * p / (E(m, kB) * p + E(m, kC) + E(m, kD) * dt * dt));
    const double g2 = E(m, kPreFactor) * InitialInitiatorSum(m) * std::exp(-E(m, kActivationTemperature) / x.tr);
    const double g = g1 * g2;
    for (int s = 1; s <= m.NSA(); ++s) {
        const double l0 = y(m.SiteBase(s) + site::kLiveMoments);
        for (int i = 1; i <= m.NMON(); ++i)
            for (int j = 1; j <= m.NMON(); ++j) {
                m.TERMMULT(i, j, s) = 1 / (1 + m.k(reaction::Combination(i), j, s, x.tr) * l0 / g);
                m.TERMMULT(5 + i, j, s) = 1 / (1 + m.k(reaction::Disproportionation(i), j, s, x.tr) * l0 / g);
            }
    }
    return std::nullopt;
}

// 3: Ross & Laurence, one branch on each side of the critical free volume.
Multiplier RossLaurence(EngineModel& m, const GelInputs& x, StateVector)
{
    return On(m, x) ? RossLaurenceBelow(m, x) : RossLaurenceAbove(m, x);
}

// 4: the two branches of model 3 blended smoothly across the critical free
// volume: the upper one well above it, the lower one well below.
Multiplier RossLaurenceCombined(EngineModel& m, const GelInputs& x, StateVector)
{
    const double above = RossLaurenceAbove(m, x);
    const double below = RossLaurenceBelow(m, x);
    const double sw = std::tanh(150 * (x.vf - E(m, effect::ross_laurence::kCriticalFreeVolume)));
    return 0.5 * (above + below) + 0.5 * sw * (above - below);
}

// 5: Marten & Hamielec. The onset records the current Mw as the critical one
// (kCriticalMw) and the ratio (kMwRatio) starts at 1; from then on the ratio only
// falls, to the smallest critical Mw / Mw met. A case-given critical Mw is the
// critical Mw from the start, with the case's own ratio.
Multiplier MartenHamielec(EngineModel& m, const GelInputs& x, StateVector)
{
    using namespace effect::marten_hamielec;
    if (!On(m, x)) return kNeutral;
    double& mwCrit = m.EFFPAR(effect::kGelColumn, kCriticalMw);
    double& ratio = m.EFFPAR(effect::kGelColumn, kMwRatio);
    const double mw = m.PropTable(5, 1);
    if (mwCrit == 0) {
        mwCrit = mw;
        ratio = 1.0;
    }
    const double critical = E(m, kCriticalFreeVolume);
    if (critical == 0 || x.vf == 0 || mw == 0) return kNeutral;
    if (mwCrit / mw < ratio) ratio = mwCrit / mw;
    return std::pow(ratio, E(m, kB)) * std::exp(-E(m, kA) * (1 / x.vf - 1 / critical));
}

// 6: Hui & Hamielec, a cubic in the polymer volume fraction with
// temperature-dependent coefficients.
Multiplier HuiHamielec(EngineModel& m, const GelInputs& x, StateVector)
{
    using namespace effect::hui_hamielec;
    if (!On(m, x)) return kNeutral;
    const double p = x.phiP;
    const double t = x.tr;
    return std::exp(-2 * ((E(m, kA) + E(m, kB) * t) * p + (E(m, kC) + E(m, kD) * t) * p * p +
                          (E(m, kE) + E(m, kF) * t) * std::pow(p, 3.0)));
}

// 7: Sacks et al., a power of a cubic in the monomer and solvent fraction.
Multiplier Sacks(EngineModel& m, const GelInputs& x, StateVector)
{
    using namespace effect::sacks;
    const double f = x.phiM;
    if (!On(m, x)) return kNeutral;
    return std::pow(E(m, kA) + E(m, kB) * f + E(m, kC) * f * f + E(m, kD) * f * f * f, E(m, kE));
}

// 8: Vrentas-Duda.
Multiplier VrentasDuda(EngineModel& m, const GelInputs& x, StateVector)
{
    using namespace effect::vrentas_duda;
    if (!On(m, x)) return kNeutral;
    return std::pow(std::exp(-E(m, kA) * (E(m, kB) * x.wM + E(m, kC) * E(m, kD) * x.wP) / x.vf), E(m, kE));
}

// 9: pseudo gel effect, by the free volume alone.
Multiplier PseudoGel(EngineModel& m, const GelInputs& x, StateVector)
{
    if (!On(m, x)) return kNeutral;
    return std::exp(1 / E(m, effect::pseudo_gel::kCriticalFreeVolume) - 1 / x.vf);
}

using GelModel = Multiplier (*)(EngineModel&, const GelInputs&, StateVector);

// Indexed by selector - 1.
constexpr GelModel kGelModels[kGelModelCount] = {
    Simplified, Sampath, RossLaurence, RossLaurenceCombined, MartenHamielec,
    HuiHamielec, Sacks, VrentasDuda, PseudoGel,
};

}  // namespace

int SelectedGelModel(const EngineModel& m)
{
    const int n = TruncToInt(m.EFFPAR(effect::kGelColumn, effect::kModelRow));
    return n >= 1 && n <= kGelModelCount ? n : 0;
}

double InitialInitiatorSum(const EngineModel& m)
{
    double sum = 0;
    for (int i = 1; i <= m.NINIC(); ++i) sum += m.C0(m.CLASSOFF(3) + i);
    return sum;
}

void GelEffectModel(EngineModel& m, StateVector y)
{
    const int n = SelectedGelModel(m);
    const Multiplier all = n ? kGelModels[n - 1](m, ReadInputs(m, y), y) : kNeutral;
    if (all) m.TERMMULT.fill(*all);
}

}  // namespace ostrelle
