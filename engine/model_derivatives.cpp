#include "model_derivatives.h"

#include "effect_models.h"
#include "moment_balances.h"
#include "properties.h"
#include "reactor_balances.h"

namespace ostrelle {

void ModelDerivatives(EngineModel& m, int neq, double t, double* ydata, double* ypdata)
{
    const int n = neq > 0 ? neq : 0;
    StateVector y(ydata, n);
    StateVector yp(ypdata, n);
    for (int i = 1; i <= n; ++i) yp(i) = 0;
    m.SITESUM.fill(0.0);
    for (int i = 1; i <= n; ++i)
        if (y(i) < 0) y(i) = 0;

    EvaluateState(m, y);
    if (m.EFFPAR(3, 1) != 0) GelEffectModel(m, y);
    if (m.EFFPAR(4, 1) != 0) GlassEffectModel(m, y);
    LiveChainMoments(m, y);
    SpeciesBalances(m, t, y, yp);
    MomentBalances(m, t, y, yp);
    TerminalFractions(m, yp);

    // Instantaneous distribution parameters tau (row 1) and beta (row 5).
    for (int c = 1; c <= m.NSA() + 1; ++c) {
        m.SITESUM(1, c) = 0;
        m.SITESUM(5, c) = 0;
        const double p = m.SITESUM(10, c);
        if (p == 0) continue;
        const double r = m.SITESUM(6, c);
        m.SITESUM(1, c) = m.SITESUM(2, c) * r / (p * p) + m.SITESUM(3, c) / p;
        m.SITESUM(5, c) = m.SITESUM(4, c) * r / (p * p);
    }
}

}  // namespace ostrelle
