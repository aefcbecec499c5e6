// Parameter rows of the gel and glass models: the row of the effect
// parameters (column 3 gel, 4 glass; row 1 the model number) from which the
// engine reads each quantity, and the caption the kinetic constants screen
// shows on that row. The engine names its rows by the constants below and the
// screen lays its grids out from the tables, so what a row is called and
// what the engine reads there are one thing.
//
// A model's rows run from row 2 without a gap, in grid order (grid row r is
// row r + 2). Glass models 3 to 5 end with one row per monomer.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quarvel::effect {

// Columns of the effect parameters.
inline constexpr int kEnergyColumn = 1;      // the energy balance
inline constexpr int kFreeVolumeColumn = 2;  // row 1 the free-volume model
inline constexpr int kGelColumn = 3;
inline constexpr int kGlassColumn = 4;
inline constexpr int kModelRow = 1;
inline constexpr int kFirstParameterRow = 2;

inline constexpr int kGelModels = 9;    // 1..9; 0 none
inline constexpr int kGlassModels = 5;  // 1..5; 0 none

// Model 1 of either effect: by the polymer volume fraction.
namespace simplified {
inline constexpr int kCriticalFraction = 2;
inline constexpr int kA = 3;
}  // namespace simplified

// Model 2 of either effect (Sampath et al.): diffusion in series with the
// chemical constant, D = P exp(-Ta / T) exp(A (1 - phiP) / (B (1 - phiP) + C
// + D (T - Tr)^2)).
namespace sampath {
inline constexpr int kCriticalFreeVolume = 2;
inline constexpr int kPreFactor = 3;
inline constexpr int kActivationTemperature = 4;
inline constexpr int kA = 5;
inline constexpr int kB = 6;
inline constexpr int kC = 7;
inline constexpr int kD = 8;
inline constexpr int kReferenceTemperature = 9;
}  // namespace sampath

// Gel models 3 and 4 (Ross & Laurence): A exp(B Vf + C (T - Tr)) at and above
// the critical free volume, D exp(E Vf) below it.
namespace ross_laurence {
inline constexpr int kCriticalFreeVolume = 2;
inline constexpr int kAboveA = 3;
inline constexpr int kAboveB = 4;
inline constexpr int kAboveC = 5;
inline constexpr int kReferenceTemperature = 6;
inline constexpr int kBelowD = 7;
inline constexpr int kBelowE = 8;
}  // namespace ross_laurence

// Gel model 5 (Marten & Hamielec). The critical Mw and the ratio are also
// written by the model at its onset.
namespace marten_hamielec {
inline constexpr int kCriticalFreeVolume = 2;
inline constexpr int kA = 3;
inline constexpr int kB = 4;  // exponent of the Mw ratio
inline constexpr int kCriticalMw = 5;
inline constexpr int kMwRatio = 6;
}  // namespace marten_hamielec

// Gel model 6 (Hui & Hamielec): three pairs, constant and temperature slope.
namespace hui_hamielec {
inline constexpr int kCriticalFreeVolume = 2;
inline constexpr int kA = 3;
inline constexpr int kB = 4;
inline constexpr int kC = 5;
inline constexpr int kD = 6;
inline constexpr int kE = 7;
inline constexpr int kF = 8;
}  // namespace hui_hamielec

// Gel model 7 (Sacks et al.): a power E of a cubic in the volume fraction of
// monomers and solvents.
namespace sacks {
inline constexpr int kCriticalFraction = 2;
inline constexpr int kA = 3;
inline constexpr int kB = 4;
inline constexpr int kC = 5;
inline constexpr int kD = 6;
inline constexpr int kE = 7;
}  // namespace sacks

// Gel model 8 (Vrentas-Duda).
namespace vrentas_duda {
inline constexpr int kCriticalFreeVolume = 2;
inline constexpr int kA = 3;
inline constexpr int kB = 4;
inline constexpr int kC = 5;
inline constexpr int kD = 6;
inline constexpr int kE = 7;  // exponent
}  // namespace vrentas_duda

// Gel model 9 (pseudo gel effect).
namespace pseudo_gel {
inline constexpr int kCriticalFreeVolume = 2;
}

// Glass models 3 to 5: their coefficients, then the critical free volume of
// monomer i on row kFirstCritical + i - 1.
namespace glass_marten_hamielec {
inline constexpr int kA = 2;
inline constexpr int kFirstCritical = 3;
}  // namespace glass_marten_hamielec
namespace glass_ross_laurence {
inline constexpr int kA = 2;
inline constexpr int kB = 3;
inline constexpr int kFirstCritical = 4;
}  // namespace glass_ross_laurence
namespace smoluchowski {
inline constexpr int kA = 2;
inline constexpr int kB = 3;  // pre-factor of the diffusion term
inline constexpr int kC = 4;
inline constexpr int kFirstCritical = 5;  // monomer 1's is also the diffusion reference
}  // namespace smoluchowski

struct Parameter {
    int row;
    std::string_view caption;
};

// The rows of a model: fixed ones, then (glass models 3 to 5) one per
// monomer from firstPerMonomer, captioned perMonomer + the monomer's name.
struct ModelRows {
    std::span<const Parameter> fixed;
    int firstPerMonomer = 0;  // 0: none
    std::string_view perMonomer;
};

namespace detail {

inline constexpr std::string_view kCriticalFreeVolume = "Critical Free Volume";

inline constexpr std::array<Parameter, 2> kSimplified = {{
    {simplified::kCriticalFraction, "Critical Polymer Fraction"},
    {simplified::kA, "Coef A"},
}};
inline constexpr std::array<Parameter, 8> kSampath = {{
    {sampath::kCriticalFreeVolume, kCriticalFreeVolume},
    {sampath::kPreFactor, "Pre-exponential Factor"},
    {sampath::kActivationTemperature, "Activation Temp. [K]"},
    {sampath::kA, "Coef A"},
    {sampath::kB, "Coef B"},
    {sampath::kC, "Coef C"},
    {sampath::kD, "Coef D"},
    {sampath::kReferenceTemperature, "Reference Temp. [K]"},
}};
inline constexpr std::array<Parameter, 7> kRossLaurence = {{
    {ross_laurence::kCriticalFreeVolume, kCriticalFreeVolume},
    {ross_laurence::kAboveA, "Coef A"},
    {ross_laurence::kAboveB, "Coef B"},
    {ross_laurence::kAboveC, "Coef C"},
    {ross_laurence::kReferenceTemperature, "Reference Temp. [K]"},
    {ross_laurence::kBelowD, "Coef D"},
    {ross_laurence::kBelowE, "Coef E"},
}};
inline constexpr std::array<Parameter, 5> kMartenHamielec = {{
    {marten_hamielec::kCriticalFreeVolume, kCriticalFreeVolume},
    {marten_hamielec::kA, "Coef A"},
    {marten_hamielec::kB, "Coef B"},
    {marten_hamielec::kCriticalMw, "Critical Mw (0 = at Onset)"},
    {marten_hamielec::kMwRatio, "Ratio Critical Mw / Mw"},
}};
inline constexpr std::array<Parameter, 7> kHuiHamielec = {{
    {hui_hamielec::kCriticalFreeVolume, kCriticalFreeVolume},
    {hui_hamielec::kA, "Coef A"},
    {hui_hamielec::kB, "Coef B"},
    {hui_hamielec::kC, "Coef C"},
    {hui_hamielec::kD, "Coef D"},
    {hui_hamielec::kE, "Coef E"},
    {hui_hamielec::kF, "Coef F"},
}};
inline constexpr std::array<Parameter, 6> kSacks = {{
    {sacks::kCriticalFraction, "Critical Monomer Fraction"},
    {sacks::kA, "Coef A"},
    {sacks::kB, "Coef B"},
    {sacks::kC, "Coef C"},
    {sacks::kD, "Coef D"},
    {sacks::kE, "Coef E"},
}};
inline constexpr std::array<Parameter, 6> kVrentasDuda = {{
    {vrentas_duda::kCriticalFreeVolume, kCriticalFreeVolume},
    {vrentas_duda::kA, "Coef A"},
    {vrentas_duda::kB, "Coef B"},
    {vrentas_duda::kC, "Coef C"},
    {vrentas_duda::kD, "Coef D"},
    {vrentas_duda::kE, "Coef E"},
}};
inline constexpr std::array<Parameter, 1> kPseudoGel = {{
    {pseudo_gel::kCriticalFreeVolume, kCriticalFreeVolume},
}};
inline constexpr std::array<Parameter, 1> kGlassMartenHamielec = {{
    {glass_marten_hamielec::kA, "Coef A"},
}};
inline constexpr std::array<Parameter, 2> kGlassRossLaurence = {{
    {glass_ross_laurence::kA, "Coef A"},
    {glass_ross_laurence::kB, "Coef B"},
}};
inline constexpr std::array<Parameter, 3> kSmoluchowski = {{
    {smoluchowski::kA, "Coef A"},
    {smoluchowski::kB, "Coef B"},
    {smoluchowski::kC, "Coef C"},
}};

inline constexpr std::string_view kCriticalOfMonomer = "Critical F.V. ";

}  // namespace detail

// Rows of gel model 1..9; none for any other number.
constexpr ModelRows GelRows(int model)
{
    switch (model) {
    case 1: return {detail::kSimplified, 0, {}};
    case 2: return {detail::kSampath, 0, {}};
    case 3:
    case 4: return {detail::kRossLaurence, 0, {}};
    case 5: return {detail::kMartenHamielec, 0, {}};
    case 6: return {detail::kHuiHamielec, 0, {}};
    case 7: return {detail::kSacks, 0, {}};
    case 8: return {detail::kVrentasDuda, 0, {}};
    case 9: return {detail::kPseudoGel, 0, {}};
    default: return {};
    }
}

// Rows of glass model 1..5; none for any other number.
constexpr ModelRows GlassRows(int model)
{
    switch (model) {
    case 1: return {detail::kSimplified, 0, {}};
    case 2: return {detail::kSampath, 0, {}};
    case 3: return {detail::kGlassMartenHamielec, glass_marten_hamielec::kFirstCritical, detail::kCriticalOfMonomer};
    case 4: return {detail::kGlassRossLaurence, glass_ross_laurence::kFirstCritical, detail::kCriticalOfMonomer};
    case 5: return {detail::kSmoluchowski, smoluchowski::kFirstCritical, detail::kCriticalOfMonomer};
    default: return {};
    }
}

}  // namespace quarvel::effect
