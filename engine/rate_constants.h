// The run's rate constants at the reactor temperature: k = A exp(-Ea/R / T)
// for every (reaction code, species or terminal unit, site) whose
// pre-exponential factor A is not zero, computed once per temperature instead
// of at every use in an evaluation.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "checked_array.h"
#include "reaction_codes.h"

namespace ostrelle {

class RateConstants {
public:
    static constexpr int kSpecies = 5, kSites = 5;
    using Table = quarvel::FArray<double, quarvel::reaction::kLastCode, kSpecies, kSites,
                                quarvel::reaction::kActivation>;

    // Takes the constants of a run (activation energies already over R);
    // nothing is computed until the first temperature is set.
    void Prepare(const Table& akc);
    // Forgets the constants: every lookup goes back to the table itself.
    void Clear();
    // Makes T the temperature of the values, recomputing them when it changed.
    void At(double T);
    // Whether the values are those of the prepared constants at T.
    bool Holds(double T) const { return computed_ && T == temperature_; }

    // k(code, j, s) at the temperature last set; 0 where A is 0.
    double operator()(int code, int j, int s) const
    {
        if (code < quarvel::reaction::kFirstCode || code > quarvel::reaction::kLastCode)
            quarvel::IndexOutOfRange(1, code, quarvel::reaction::kFirstCode, quarvel::reaction::kLastCode);
        if (j < 1 || j > kSpecies) quarvel::IndexOutOfRange(2, j, 1, kSpecies);
        if (s < 1 || s > kSites) quarvel::IndexOutOfRange(3, s, 1, kSites);
        return k_[Index(code, j, s)];
    }

    // The values of site s, by (code - 1) + kLastCode (j - 1).
    const double* SiteTable(int s) const
    {
        if (s < 1 || s > kSites) quarvel::IndexOutOfRange(3, s, 1, kSites);
        return k_.data() + Index(quarvel::reaction::kFirstCode, 1, s);
    }

private:
    static std::size_t Index(int code, int j, int s)
    {
        return static_cast<std::size_t>((code - 1) + quarvel::reaction::kLastCode * ((j - 1) + kSpecies * (s - 1)));
    }
    struct Entry {
        std::size_t index;
        double a, e;  // pre-exponential factor, activation temperature [K]
    };
    std::vector<Entry> entries_;
    std::array<double, quarvel::reaction::kLastCode * kSpecies * kSites> k_{};
    double temperature_ = 0;
    bool ready_ = false;
    bool computed_ = false;
};

}  // namespace ostrelle
