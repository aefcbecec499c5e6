#include "rate_constants.h"

#include <cmath>

namespace ostrelle {

namespace reaction = quarvel::reaction;

void RateConstants::Prepare(const Table& akc)
{
    entries_.clear();
    k_.fill(0.0);
    for (int s = 1; s <= kSites; ++s)
        for (int j = 1; j <= kSpecies; ++j)
            for (int code = reaction::kFirstCode; code <= reaction::kLastCode; ++code)
                if (const double a = akc(code, j, s, reaction::kFactor); a != 0)
                    entries_.push_back({Index(code, j, s), a, akc(code, j, s, reaction::kActivation)});
    ready_ = true;
    computed_ = false;
}

void RateConstants::Clear()
{
    entries_.clear();
    ready_ = false;
    computed_ = false;
}

void RateConstants::At(double T)
{
    if (!ready_ || (computed_ && T == temperature_)) return;
    for (const Entry& x : entries_) k_[x.index] = x.a * std::exp(-x.e / T);
    temperature_ = T;
    computed_ = true;
}

}  // namespace ostrelle
