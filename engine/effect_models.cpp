// Refusal, before a run, of gel and glass parameters that make the selected
// model divide by zero whenever it acts. Only divisors that vanish whatever the
// state are refused; zeros that depend on the state (a temperature, a polymer
// fraction, an underflowing exponential) are left to the run, where a
// non-finite derivative ends it as an integrator failure.
#include "effect_models.h"

#include "effect_rows.h"
#include "properties.h"
#include "reaction_codes.h"

namespace ostrelle {

namespace reaction = quarvel::reaction;
namespace effect = quarvel::effect;

namespace {

double Gel(const EngineModel& m, int row) { return m.EFFPAR(effect::kGelColumn, row); }
double Glass(const EngineModel& m, int row) { return m.EFFPAR(effect::kGlassColumn, row); }

// Whether a model gated by "free volume < critical" can act at all. The
// free-volume models 1 and 2 can give any positive value (a result <= 0
// becomes the floor value); any other code keeps the floor value for the
// whole run, so only a critical value above it can be met.
bool CanFallBelow(const EngineModel& m, double critical)
{
    const int code = TruncToInt(m.EFFPAR(effect::kFreeVolumeColumn, effect::kModelRow));
    const double lowest = code == 1 || code == 2 ? 0.0 : kMinFreeVolume;
    return critical > lowest;
}

// Models 2 (gel and glass) and 5 (glass) write per site type and monomer;
// without either their table stays at 1.0 whatever they divide by.
bool WritesEntries(const EngineModel& m) { return m.NSA() >= 1 && m.NMON() >= 1; }

// The denominator a(1 - phiP) + b + c(Tr - Tref)^2 inside gel and glass model
// 2 is 0 for every polymer fraction and temperature only when a, b and c are.
bool InnerDenominatorVanishes(double a, double b, double c) { return a == 0 && b == 0 && c == 0; }

// Gel 2 divides by G1 G2 with G2 = E(3,3) sum(I0) exp(-E(3,4)/Tr): 0 (or NaN)
// for every state once E(3,3) sum(I0) is 0, i.e. E(3,3) = 0 or no initiator
// charged; and by the denominator inside G1.
bool Gel2Divides(const EngineModel& m)
{
    using namespace effect::sampath;
    if (!WritesEntries(m) || !CanFallBelow(m, Gel(m, kCriticalFreeVolume))) return false;
    return Gel(m, kPreFactor) * InitialInitiatorSum(m) == 0 || InnerDenominatorVanishes(Gel(m, kB), Gel(m, kC), Gel(m, kD));
}

// Glass 2 divides by D = E(4,3) exp(...) exp(...): 0 (or NaN) for every state
// when E(4,3) = 0; and by the denominator inside its second exponential.
bool Glass2Divides(const EngineModel& m)
{
    using namespace effect::sampath;
    if (!WritesEntries(m) || !CanFallBelow(m, Glass(m, kCriticalFreeVolume))) return false;
    return Glass(m, kPreFactor) == 0 || InnerDenominatorVanishes(Glass(m, kB), Glass(m, kC), Glass(m, kD));
}

// Glass 5 acts for monomer i below its critical free volume E(4,4+i). It then
// divides by E(4,5), and by kp + kD, kp the propagation of monomer i on
// terminal j at site s and kD = c E(4,2) E(4,3) exp(...): that sum is 0 (or
// NaN) for every state when kD is (E(4,2) or E(4,3) = 0) and the
// pre-exponential factor of kp is 0.
bool Glass5Divides(const EngineModel& m)
{
    using namespace effect::smoluchowski;
    if (!WritesEntries(m)) return false;
    const bool noDiffusion = Glass(m, kA) == 0 || Glass(m, kB) == 0;
    for (int i = 1; i <= m.NMON(); ++i) {
        if (!CanFallBelow(m, Glass(m, kFirstCritical + i - 1))) continue;
        if (Glass(m, kFirstCritical) == 0) return true;  // monomer 1's, also the diffusion reference
        if (!noDiffusion) continue;
        for (int s = 1; s <= m.NSA(); ++s)
            for (int j = 1; j <= m.NMON(); ++j)
                if (m.AKC(reaction::Propagation(i), j, s, reaction::kFactor) == 0) return true;
    }
    return false;
}

struct Rule {
    int (*selected)(const EngineModel&);
    int model;
    bool (*divides)(const EngineModel&);
    const char* line;
};

constexpr Rule kRules[] = {
    {SelectedGelModel, 2, Gel2Divides, "Gel Effect Model 2 Parameters Lead to a Division by Zero"},
    {SelectedGlassModel, 2, Glass2Divides, "Glass Effect Model 2 Parameters Lead to a Division by Zero"},
    {SelectedGlassModel, 5, Glass5Divides, "Glass Effect Model 5 Parameters Lead to a Division by Zero"},
};

}  // namespace

std::string CheckEffectParameters(const EngineModel& m)
{
    for (const Rule& r : kRules)
        if (r.selected(m) == r.model && r.divides(m)) return r.line;
    return "";
}

}  // namespace ostrelle
