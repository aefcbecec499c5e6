#include "captions.h"

#include "species_classes.h"

namespace quarvel {

namespace {

void Set(CaseModel& m, int index, std::string text) { m.Captions(index) = std::move(text); }

}  // namespace

void SetCaptions(CaseModel& m)
{
    const int reactor = m.ICHOICE(kReactorKindOption);
    const bool calories = m.ICHOICE(kEnergyUnitOption) == kCalories;

    Set(m, species::kMonomer, "Monomer");
    Set(m, species::kSolvent, "Solvent");
    Set(m, species::kInitiator, "Initiator");
    Set(m, species::kTransferAgent, "C.T.A.");
    Set(m, species::kCocatalyst, "CoCatalyst");
    Set(m, species::kImpurity, "Impurities");
    Set(m, species::kRedoxCouple, "Redox Couple");
    Set(m, 10, "time");
    Set(m, 11, "s");
    Set(m, 12, "min");
    Set(m, 13, "h");
    Set(m, 21, "Density [g/L]");
    Set(m, 22, calories ? "Heat Capacity [cal/g.K]" : "Heat Capacity [J/g.K]");
    Set(m, 23, "Melt Index [g/10 min]");
    Set(m, 24, "Aparent Viscosity [cP]");
    Set(m, 31, "A");
    Set(m, 32, "B");
    Set(m, 33, "C");
    Set(m, 34, "D");
    Set(m, 41, "Molecular Weight [g/mol]");
    Set(m, 42, "Density A [g/L]");
    Set(m, 43, "Density B [g/L.K]");
    Set(m, 44, calories ? "Heat Capacity [cal/g.K]" : "Heat Capacity [J/g.K]");
    Set(m, 45, "Diffusivity");
    Set(m, 51, "J");
    Set(m, 52, "cal");
    if (reactor == kEmulsionReactor) {
        Set(m, 45, "Mon-Solv Part.Coef.");
        Set(m, 46, "Solv-Pol Part.Coef.");
    }

    // Classes offered: all but the redox couple; free radical drops the
    // cocatalyst, coordination the initiator; the emulsion reactor adds the
    // emulsifier and the redox couple.
    for (int k = species::kMonomer; k <= species::kRedoxCouple; ++k)
        m.TypeLayout(kLayoutClasses, k) = k == species::kRedoxCouple ? 0 : 1;
    if (m.ICHOICE(kPolymerizationOption) == kFreeRadical)
        m.TypeLayout(kLayoutClasses, species::kCocatalyst) = 0;
    else if (m.ICHOICE(kPolymerizationOption) == kCoordination)
        m.TypeLayout(kLayoutClasses, species::kInitiator) = 0;
    if (reactor == kEmulsionReactor) {
        Set(m, species::kCocatalyst, "Emulsifier");
        m.TypeLayout(kLayoutClasses, species::kCocatalyst) = 1;
        m.TypeLayout(kLayoutClasses, species::kRedoxCouple) = 1;
    }

    // Polymer properties: density, heat capacity, melt index, apparent
    // viscosity, two coefficients each, starting at these PolymerProps.
    constexpr int kPolymerFirst[] = {3, 7, 1, 11};
    m.TypeLayout(kLayoutPolymerCounts, 0) = 4;
    for (int i = 1; i <= 4; ++i) {
        m.TypeLayout(kLayoutPolymerCounts, i) = 2;
        m.TypeLayout(kLayoutPolymerFirst, i) = static_cast<std::int16_t>(kPolymerFirst[i - 1]);
    }
    // Component property columns: molecular weight, density A and B, heat
    // capacity, then by reactor the partition coefficients or the diffusivity.
    constexpr int kPropertyColumn[] = {4, 1, 2, 3};
    for (int j = 1; j <= 4; ++j)
        m.TypeLayout(kLayoutPropertyColumns, j) = static_cast<std::int16_t>(kPropertyColumn[j - 1]);
    switch (reactor) {
    case kBatchReactor:
    case kTubularReactor:
    case kReactorKind4:  // the species screen is not opened for it; the batch columns
        m.TypeLayout(kLayoutPropertyColumns, 0) = 4;
        break;
    case kEmulsionReactor:
        m.TypeLayout(kLayoutPropertyColumns, 0) = 6;
        m.TypeLayout(kLayoutPropertyColumns, 5) = 11;
        m.TypeLayout(kLayoutPropertyColumns, 6) = 12;
        break;
    case kFluidizedBedReactor:
    case kMultizoneReactor:
        m.TypeLayout(kLayoutPropertyColumns, 0) = 5;
        m.TypeLayout(kLayoutPropertyColumns, 5) = 10;
        break;
    default:
        break;
    }
}

}  // namespace quarvel
