// The cube of a value, which std::pow gives to the last bit at the cost of a
// logarithm and an exponential, kept for the value it was taken of. Thermal
// initiation and the combination of three monomers take the cube of a
// monomer's concentration in the chain balances and again in the monomer's
// own balance of every evaluation: the second is the same number, not a
// second std::pow.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace ostrelle {

class ValueCube {
public:
    // std::pow(v, 3.0), the same to the last bit whatever was asked before.
    double operator()(double v) const
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        if (!known_ || bits != of_) {
            of_ = bits;
            cube_ = std::pow(v, 3.0);
            known_ = true;
        }
        return cube_;
    }

private:
    mutable bool known_ = false;
    mutable std::uint64_t of_ = 0;
    mutable double cube_ = 0;
};

}  // namespace ostrelle
