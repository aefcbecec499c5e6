// The engine arguments built from the case model: layouts, the element
// passed, what is copied once and per run, the step-end rule, the redox slot
// and the vectors of the fluidized-bed and multizone engines.
#include "run_arguments.h"

#include <gtest/gtest.h>

#include <memory>

#include "reaction_codes.h"
#include "species_classes.h"

namespace quarvel {
namespace {

struct Args : ::testing::Test {
    std::unique_ptr<CaseModel> m = std::make_unique<CaseModel>();
    std::unique_ptr<RunArguments> a = std::make_unique<RunArguments>();
    void SetUp() override
    {
        m->ICHOICE(kReactorKindOption) = 1;
        NewCase(*m);
        SetSpeciesSlots(*m);
    }
};

TEST_F(Args, ElementPassedIsTheOneWithAllIndicesOne)
{
    ArgArray one({9}), two({22, 12}), four({107, 5, 5, 2});
    EXPECT_EQ(one.First(), &one(1));
    EXPECT_EQ(two.First(), &two(1, 1));
    EXPECT_EQ(four.First(), &four(1, 1, 1, 1));
    // First index fastest: (2, 1) follows (1, 1); (1, 2) is a leading
    // dimension (23) further.
    EXPECT_EQ(&two(2, 1) - two.First(), 1);
    EXPECT_EQ(&two(1, 2) - two.First(), 23);
    EXPECT_EQ(&four(1, 1, 2, 1) - four.First(), 108 * 6);
    EXPECT_THROW(one(10), std::out_of_range);
}

TEST_F(Args, RedoxSpeciesMovesToTheEnginesRedoxSlot)
{
    m->SpeciesCount(quarvel::species::kRedoxCouple) = 1;
    for (int s = 1; s <= 20; ++s) {
        m->InitAmount(1, s) = s;
        m->SpeciesProps(s, 4) = 100 + s;
        m->StepProg(1, 1, s) = 200 + s;
    }
    CopyOnce(*m, *a);
    CopyPerRun(*m, 1, *a);
    EXPECT_EQ(a->initAmount(19), 19.0);
    EXPECT_EQ(a->initAmount(20), 0.0);  // the engine's third impurity slot
    EXPECT_EQ(a->initAmount(21), 20.0);
    EXPECT_EQ(a->initAmount(22), 0.0);
    EXPECT_EQ(a->speciesProps(20, 4), 0.0);
    EXPECT_EQ(a->speciesProps(21, 4), 120.0);
    EXPECT_EQ(a->steps(1, 20), 0.0);
    EXPECT_EQ(a->steps(1, 21), 220.0);
    EXPECT_EQ(a->steps(1, 19), 219.0);
}

TEST_F(Args, LastStepEndsAtThePolymerizationTime)
{
    struct Case {
        double count;
        int row;  // 0: no end time placed
    } cases[] = {{3, 3}, {2.5, 2}, {3.5, 4}, {0, 0}, {-1, 0}, {11, 11}, {11.6, 0}};
    for (const Case& k : cases) {
        auto args = std::make_unique<RunArguments>();
        m->TimeSettings(2) = 480;
        for (int row = 1; row <= 10; ++row) m->StepProg(2, row, 32) = row;
        m->StepProg(2, kCountRow, 1) = k.count;
        CopyPerRun(*m, 2, *args);
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(args->steps(row, 32), row == k.row ? 480.0 : row) << k.count << " row " << row;
        EXPECT_EQ(args->steps(kCountRow, 1), k.count);
    }
}

TEST_F(Args, OnceAndPerRunCopies)
{
    m->ICHOICE(kBranchingOption) = 1;
    m->ReactorData(kClosureItem) = 2;
    m->FlowData(2) = 4;
    m->EffectParam(3, 1) = 5.7;
    m->EffectParam(4, 1) = -0.5;
    m->EffectParam(2, 9) = 1.25;
    m->RateConst(33, 2, 3, 2) = 1234;
    m->TimeSettings(3) = 7;
    for (int run = 1; run <= 2; ++run) {
        m->InitAmount(run, 1) = 10 * run;
        m->CatData(run, 12) = run;
        m->OpCond(run, 3) = 8.314 * run;
        m->TempProg(run, 11, 5) = run;
        m->BedOpData(run, 2) = 100 + run;
    }
    CopyOnce(*m, *a);
    EXPECT_EQ(a->ichoice(9), 1.0);
    EXPECT_EQ(a->reactor(7), 2.0);
    EXPECT_EQ(a->effect(3, 1), 5.0);
    EXPECT_EQ(a->effect(4, 1), -1.0);  // rounded towards minus infinity
    EXPECT_EQ(a->effect(2, 9), 1.25);
    EXPECT_EQ(a->rates(33, 2, 3, 2), 1234.0);
    EXPECT_EQ(a->time(3), 7.0);
    for (int run = 1; run <= 2; ++run) {
        CopyPerRun(*m, run, *a);
        EXPECT_EQ(a->initAmount(1), 10.0 * run);
        EXPECT_EQ(a->catalyst(12), run);
        EXPECT_EQ(a->opCond(3), 8.314 * run);
        EXPECT_EQ(a->temps(11, 5), run);
        EXPECT_EQ(a->flow(2), 4.0);  // only the tubular reactor takes it per run
    }
    m->ICHOICE(kReactorKindOption) = 2;
    CopyPerRun(*m, 2, *a);
    EXPECT_EQ(a->flow(2), 102.0);
}

TEST_F(Args, EmulsionRateConstantsTakeTheFirstSiteExceptTermination)
{
    m->ICHOICE(kReactorKindOption) = 3;
    using namespace reaction;
    m->RateConst(Propagation(3), 1, 1, 1) = 3;
    m->RateConst(Propagation(3), 1, 2, 1) = 7;
    m->RateConst(Disproportionation(3), 1, 1, 1) = 11;
    m->RateConst(Disproportionation(3), 1, 2, 1) = 13;
    m->RateConst(Combination(5), 2, 4, 2) = 17;  // the last termination code
    m->RateConst(TransferToPolymer(1), 2, 4, 2) = 19;
    m->RateConst(Disproportionation(1), 1, 3, 1) = 29;  // the first
    m->EmulsionParam(5, 10) = 23;
    CopyOnce(*m, *a);
    EXPECT_EQ(a->rates(Propagation(3), 1, 2, 1), 3.0);
    EXPECT_EQ(a->rates(Disproportionation(3), 1, 2, 1), 13.0);
    EXPECT_EQ(a->rates(Combination(5), 2, 4, 2), 17.0);
    EXPECT_EQ(a->rates(Disproportionation(1), 1, 3, 1), 29.0);
    EXPECT_EQ(a->rates(TransferToPolymer(1), 2, 4, 2), 0.0);
    EXPECT_EQ(a->emulsion(5, 10), 23.0);
}

TEST_F(Args, BedEngineVectors)
{
    m->ICHOICE(kReactorKindOption) = 5;
    // The case's own counts of classes 1..7, the older layout's counts left
    // as a new case has them: the vectors follow SpeciesCount.
    const double classes[7] = {2, 1, 1, 1, 0, 1, 1};
    for (int cls = 1; cls <= 7; ++cls) m->SpeciesCount(cls) = classes[cls - 1];
    const std::int16_t newCase[8] = {1, 0, 0, 0, 0, 0, 1, 0};
    for (int k = 1; k <= 8; ++k) m->LegacyCounts(k) = newCase[k - 1];
    const double counts[8] = {2, 1, 1, 1, 0, 1, 1, 1};  // element 7: the work dimension
    for (int s = 1; s <= 22; ++s) m->InitAmount(3, s) = s;
    for (int i = 1; i <= 5; ++i) m->BedGeomData(3, i) = 10 + i;
    m->OpCond(3, 2) = 25;
    m->SpeciesProps(21, 10) = 5;
    m->SpeciesProps(21, 11) = 6;
    auto b = std::make_unique<BedArguments>();
    BuildBedArguments(*m, 3, *b);
    EXPECT_EQ(b->reactor(5), 15.0);
    EXPECT_EQ(b->reactor(6), 5.0);
    EXPECT_EQ(b->reactor(7), 0.0);
    EXPECT_EQ(b->reactor(8), 2.0);
    EXPECT_EQ(b->reactor(9), 1.0);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(b->counts(k), counts[k - 1]);
    EXPECT_EQ(b->opCond(2), 25.0);
    EXPECT_EQ(b->speciesProps(21, 10), 5.0);
    // Each class from its own slots: monomers 1, 2; solvent 6; initiator 9;
    // transfer agent 12; impurity 18 (all at the same engine element);
    // the redox species from case slot 20 at element 21. Nothing else.
    const int expected[22] = {0, 1, 2, 0, 0, 0, 6, 0, 0, 9, 0, 0, 12, 0, 0, 0, 0, 0, 18, 0, 0, 20};
    for (int e = 1; e <= 21; ++e) {
        EXPECT_EQ(b->species(e), expected[e]) << e;
        EXPECT_EQ(b->species2(e), expected[e]) << e;
    }

    // A new case's counts pass only the first species.
    NewCase(*m);
    m->InitAmount(3, 1) = 1;
    m->InitAmount(3, 2) = 2;
    auto fresh = std::make_unique<BedArguments>();
    BuildBedArguments(*m, 3, *fresh);
    EXPECT_EQ(fresh->species(1), 1.0);
    for (int e = 2; e <= 21; ++e) EXPECT_EQ(fresh->species(e), 0.0) << e;
    const double newCounts[8] = {1, 0, 0, 0, 0, 0, 1, 0};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(fresh->counts(k), newCounts[k - 1]);
}

TEST(Rounding, HalvesToEvenAndSaturates)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(ToInt16(1e9), 32767);
    EXPECT_EQ(ToInt16(-1e9), -32768);
    EXPECT_EQ(ToInt16(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace quarvel
