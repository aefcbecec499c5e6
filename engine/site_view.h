// What the balances of one catalyst site type read in one evaluation: its rate
// constants at the reactor temperature, the terminal fractions of its live
// chains and the species concentrations of the state.
#pragma once

#include "engine_model.h"
#include "reaction_codes.h"
#include "state_layout.h"

namespace ostrelle {

enum SpeciesClass { kMonomer = 1, kSolvent, kInitiator, kTransferAgent, kCocatalyst, kImpurity };

class SiteView {
public:
    // y must hold the layout of m; T is the reactor temperature of y.
    SiteView(const EngineModel& m, StateVector y, int s, double T)
        : m_(m), y_(y.data()), s_(s), T_(T), table_(m.rates.Holds(T) ? m.rates.SiteTable(s) : nullptr)
    {
        const double* f = &m.TERMFRAC(1, s);
        for (int j = 1; j <= 5; ++j) f_[j] = f[j - 1];
        for (int c = 1; c <= 6; ++c) offset_[c] = m.CLASSOFF.data()[c - 1] - 1;
        const int cat = m.CatalystBase(s);
        if (m.Coordination()) {
            c2_ = y(cat + site::kVacantSites);
            c3_ = y(cat + site::kFreedSites);
        }
    }

    int site() const { return s_; }
    double T() const { return T_; }
    // Rate constant of a reaction code for species or terminal unit j.
    [[gnu::always_inline]] double k(int code, int j) const
    {
        if (!table_) [[unlikely]]
            return Direct(code, j);
        if (static_cast<unsigned>(code - 1) >= quarvel::reaction::kLastCode ||
            static_cast<unsigned>(j - 1) >= RateConstants::kSpecies) [[unlikely]]
            return Direct(code, j);  // the checked table stops the process
        return table_[(code - 1) + quarvel::reaction::kLastCode * (j - 1)];
    }
    // Fraction of the live chains ending in monomer j (1..5).
    double f(int j) const { return f_[j]; }
    // Concentration of species j of a class; j runs up to the class count.
    double conc(int cls, int j) const { return y_[offset_[cls] + j]; }
    // Vacant active sites and sites freed by transfer (0 without a catalyst).
    double vacant() const { return c2_; }
    double freed() const { return c3_; }

private:
    // The constant from the run's table itself, for a model whose rate
    // constants were not prepared at this temperature.
    [[gnu::noinline]] double Direct(int code, int j) const { return m_.k(code, j, s_, T_); }

    const EngineModel& m_;
    const double* y_;
    int s_;
    double T_;
    const double* table_;
    double f_[6] = {};
    int offset_[7] = {};
    double c2_ = 0, c3_ = 0;
};

}  // namespace ostrelle
