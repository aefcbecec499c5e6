// What counts as a change the case file does not hold: every stored item,
// the stage included; a number moved no further than a screen's 15 digits
// move it, the file names and the screens' working values do not count.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "case_changes.h"
#include "case_model.h"
#include "option_codes.h"
#include "species_classes.h"
#include "user_numbers.h"

namespace quarvel {
namespace {

// A saved case of one monomer in the given reactor and polymerization kind.
CaseModel SavedCase(int reactor, int polymerization)
{
    CaseModel m;
    m.ICHOICE(kReactorKindOption) = reactor;
    m.ICHOICE(kPolymerizationOption) = polymerization;
    m.SpeciesCount(quarvel::species::kMonomer) = 1;
    m.SpeciesCount(quarvel::species::kSiteTypes) = 1;
    m.NTOT = 1;
    m.OpCond(1, 1) = 350;
    return m;
}

struct Change {
    int reactor;
    int polymerization;
    std::function<void(CaseModel&)> apply;
};

TEST(CaseChanges, EveryStoredItemCounts)
{
    const Change changes[] = {
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.ICHOICE(kTemperatureProgrammeOption) = 1; }},
        {kBatchReactor, kFreeRadical,
         [](CaseModel& m) {
             m.SpeciesCount(quarvel::species::kInitiator) = 1;
             m.NTOT = 2;
         }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.NTOT = 2; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.CmpNames(1) = "Styrene"; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.InitAmount(50, 1) = 1; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.OpCond(2, 1) = 350; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.TimeSettings(2) = 3600; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.StepProg(3, 2, 31) = 600; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.TempProg(1, 1, 4) = 360; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.SpeciesProps(9, 4) = 164.21; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.PolymerProps(3) = 1000; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.RateConst(107, 5, 5, 2) = -1200; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.EffectParam(1, 1) = -680; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.ReactorData(kClosureItem) = 2; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.FlowData(1) = 1; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.TMVida(1) = 1; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.ETAPA = kStageRuns; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.OpCond(1, 1) = 350 * (1 + 1e-13); }},
        {kEmulsionReactor, kCoordination, [](CaseModel& m) { m.CATNAME = "Z-N"; }},
        {kEmulsionReactor, kCoordination, [](CaseModel& m) { m.CatData(2, 6) = 0.5; }},
        {kEmulsionReactor, kCoordination, [](CaseModel& m) { m.EmulsionParam(2, 5) = 2; }},
        {kFluidizedBedReactor, kCoordination, [](CaseModel& m) { m.BedOpData(1, 1) = 1; }},
        {kFluidizedBedReactor, kCoordination, [](CaseModel& m) { m.BedGeomData(1, 2) = 1; }},
        {kFluidizedBedReactor, kCoordination, [](CaseModel& m) { m.PrePolData(1, 23) = 330; }},
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        const auto saved = std::make_unique<CaseModel>(SavedCase(changes[i].reactor, changes[i].polymerization));
        auto m = std::make_unique<CaseModel>(*saved);
        EXPECT_TRUE(SameStoredCase(*m, *saved));
        changes[i].apply(*m);
        EXPECT_FALSE(SameStoredCase(*m, *saved)) << "change " << i;
    }
}

// What the file does not hold for the case's kind of reactor or
// polymerization is no change: the screens keep such values but no save
// would write them.
TEST(CaseChanges, ValuesTheFileDoesNotHoldDoNot)
{
    const Change unstored[] = {
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.CATNAME = "Z-N"; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.CatData(2, 6) = 0.5; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.EmulsionParam(2, 5) = 2; }},
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.InitAmount(1, 2) = 1; }},  // no second monomer
        {kBatchReactor, kFreeRadical, [](CaseModel& m) { m.BedOpData(1, 1) = 1; }},
        {kFluidizedBedReactor, kCoordination, [](CaseModel& m) { m.FlowData(1) = 1; }},
    };
    for (std::size_t i = 0; i < std::size(unstored); ++i) {
        const auto saved = std::make_unique<CaseModel>(SavedCase(unstored[i].reactor, unstored[i].polymerization));
        auto m = std::make_unique<CaseModel>(*saved);
        unstored[i].apply(*m);
        EXPECT_TRUE(SameStoredCase(*m, *saved)) << "value " << i;
    }
    // A new case, before any species, is the same as itself.
    const auto fresh = std::make_unique<CaseModel>();
    EXPECT_TRUE(SameStoredCase(*fresh, *std::make_unique<CaseModel>()));
}

TEST(CaseChanges, FileNamesWorkingValuesAndShownDigitsDoNot)
{
    CaseModel saved;
    saved.RateConst(2, 1, 1, 1) = 0.1 + 0.2;  // 0.30000000000000004, shown as 0.3
    saved.OpCond(1, 1) = 1.0 / 3;
    auto m = std::make_unique<CaseModel>(saved);
    m->CaseFileName = "a.qvc";
    m->CaseDir = "/tmp";
    m->ResultsFileName = "a.qvr";
    m->ResultsEntry = 2;
    m->DataError = 1;
    m->EntryStage = 3;
    m->Captions(1) = "Monomer";
    m->LegacyCounts(7) = 120;
    m->RateConst(2, 1, 1, 1) = *ParseUserNumber(ShowUserNumber(saved.RateConst(2, 1, 1, 1)));
    m->OpCond(1, 1) = *ParseUserNumber(ShowUserNumber(saved.OpCond(1, 1)));
    EXPECT_NE(m->RateConst(2, 1, 1, 1), saved.RateConst(2, 1, 1, 1));
    EXPECT_TRUE(SameStoredCase(*m, saved));
}

}  // namespace
}  // namespace quarvel
