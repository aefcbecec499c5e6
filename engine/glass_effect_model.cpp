// Glass effect: multipliers of the propagation constants in PROPMULT(i, j, s),
// monomer i adding to a chain ending in unit j at site type s (code Propagation(i)).
// Every comparison is strict; one with a NaN is false and changes nothing.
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

struct GlassInputs {
    double vf;    // free volume
    double phiP;  // polymer volume fraction
    double tr;    // reactor temperature [K]
};

// Parameter row of the glass column (effect_rows.h names them).
double E(const EngineModel& m, int row) { return m.EFFPAR(effect::kGlassColumn, row); }

// Whether the model applies at this evaluation: switch 1 for models 1 and 2,
// switch i for monomer i for models 3 to 5.
bool On(const EngineModel& m, int k, const GlassInputs& x) { return EffectSwitchOn(m, k, {x.vf, x.phiP, 0}); }

// What a model gives: one value for every entry of the table, or nothing when
// it wrote the entries itself (on a table set to 1.0 first).
using Multiplier = std::optional<double>;
constexpr double kNeutral = 1.0;

// Row i of the table for every terminal unit and site type.
void Row(EngineModel& m, int i, double v)
{
    for (int s = 1; s <= m.NSA(); ++s)
        for (int j = 1; j <= m.NMON(); ++j) m.PROPMULT(i, j, s) = v;
}

// 1: simplified, by the polymer volume fraction.
Multiplier Simplified(EngineModel& m, const GlassInputs& x, StateVector)
{
    return On(m, 1, x) ? std::exp(-E(m, effect::simplified::kA) * x.phiP) : kNeutral;
}

// 2: Sampath et al.: diffusion in series with the chemical propagation.
Multiplier Sampath(EngineModel& m, const GlassInputs& x, StateVector y)
{
    using namespace effect::sampath;
    if (!On(m, 1, x)) return kNeutral;
    m.PROPMULT.fill(kNeutral);
    const double p = 1 - x.phiP;
    const double dt = x.tr - E(m, kReferenceTemperature);
    const double d = E(m, kPreFactor) * std::exp(-E(m, kActivationTemperature) / x.tr) *
                     std::exp(E(m, kA) * p / (E(m, kB) * p + E(m, kC) + E(m, kD) * dt * dt));
    for (int s = 1; s <= m.NSA(); ++s) {
        const double l0 = y(m.SiteBase(s) + site::kLiveMoments);
        for (int i = 1; i <= m.NMON(); ++i)
            for (int j = 1; j <= m.NMON(); ++j)
                m.PROPMULT(i, j, s) = 1 / (1 + m.k(reaction::Propagation(i), j, s, x.tr) * l0 / d);
    }
    return std::nullopt;
}

// 3: Marten & Hamielec, each monomer by its own critical free volume.
Multiplier MartenHamielec(EngineModel& m, const GlassInputs& x, StateVector)
{
    using namespace effect::glass_marten_hamielec;
    m.PROPMULT.fill(kNeutral);
    for (int i = 1; i <= m.NMON(); ++i) {
        const double crit = E(m, kFirstCritical + i - 1);
        if (On(m, i, x)) Row(m, i, std::exp(-E(m, kA) * (1 / x.vf - 1 / crit)));
    }
    return std::nullopt;
}

// 4: Ross & Laurence: one value for the whole table once any monomer is below
// its critical free volume.
Multiplier RossLaurence(EngineModel& m, const GlassInputs& x, StateVector)
{
    for (int i = 1; i <= m.NMON(); ++i)
        if (On(m, i, x)) return E(m, effect::glass_ross_laurence::kA) * std::exp(-E(m, effect::glass_ross_laurence::kB) * x.vf);
    return kNeutral;
}

// 5: Smoluchowski: diffusion-limited rate kD in series with the chemical
// constant, so that k * PROPMULT = k kD / (k + kD). Monomer 1's critical free
// volume is also the reference of the diffusion term.
Multiplier Smoluchowski(EngineModel& m, const GlassInputs& x, StateVector)
{
    using namespace effect::smoluchowski;
    constexpr double kFourPiAvogadro = 7.564732e24;  // 12.566 x 6.02e23
    m.PROPMULT.fill(kNeutral);
    for (int i = 1; i <= m.NMON(); ++i) {
        if (!On(m, i, x)) continue;
        const double d = x.vf == 0 ? 1.0 : E(m, kB) * std::exp(-E(m, kC) * (1 / x.vf - 1 / E(m, kFirstCritical)));
        const double kd = kFourPiAvogadro * E(m, kA) * d;
        for (int s = 1; s <= m.NSA(); ++s)
            for (int j = 1; j <= m.NMON(); ++j)
                m.PROPMULT(i, j, s) = kd / (m.k(reaction::Propagation(i), j, s, x.tr) + kd);
    }
    return std::nullopt;
}

using GlassModel = Multiplier (*)(EngineModel&, const GlassInputs&, StateVector);

// Indexed by selector - 1.
constexpr GlassModel kGlassModels[kGlassModelCount] = {
    Simplified, Sampath, MartenHamielec, RossLaurence, Smoluchowski,
};

}  // namespace

int SelectedGlassModel(const EngineModel& m)
{
    const int n = TruncToInt(m.EFFPAR(effect::kGlassColumn, effect::kModelRow));
    return n >= 1 && n <= kGlassModelCount ? n : 0;
}

void GlassEffectModel(EngineModel& m, StateVector y)
{
    const int n = SelectedGlassModel(m);
    const Multiplier all =
        n ? kGlassModels[n - 1](m, GlassInputs{m.FreeVolume, m.PhaseFractions(1, 1), y(m.JTEMP + kReactorTemperature)}, y) : kNeutral;
    if (all) m.PROPMULT.fill(*all);
}

}  // namespace ostrelle
