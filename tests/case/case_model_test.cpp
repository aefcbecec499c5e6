#include <gtest/gtest.h>

#include "case_checks.h"
#include "case_fixture.h"
#include "case_model.h"
#include "cycle_columns.h"
#include "slot_layout.h"
#include "step_columns.h"

using namespace quarvel;

namespace {

std::unique_ptr<CaseModel> NewModel() { return std::make_unique<CaseModel>(); }

}  // namespace

TEST(NewCase, ResetsToOneMonomerAndOneSiteTypeAndKeepsTheReactorType)
{
    auto m = NewModel();
    m->ICHOICE(kReactorKindOption) = 5;
    m->ICHOICE(kPhasesOption) = 2;
    m->ICHOICE(kTimeUnitOption) = 3;
    m->ReactorData(kReactorKindItem) = 5;
    m->BedGeomData(7, 4) = 12.5;
    m->LegacyCounts(8) = 3;
    m->CaseDir = "/data/cases/";
    m->ResultsDir = "/data/results/";
    m->ResultsEntry = 2;
    m->ETAPA = 5;
    m->ICHOICE(kPolymerizationOption) = 2;
    m->CmpNames(20) = "redox";
    m->StepProg(51, 11, 35) = 1;
    m->TempProg(3, 11, 1) = 4;
    m->InitAmount(50, 21) = 7;
    m->PrePolData(50, 27) = 1;
    m->RateConst(107, 5, 5, 2) = 9;
    NewCase(*m);

    for (int k = 1; k <= 8; ++k) EXPECT_EQ(m->SpeciesCount(k), k == 1 || k == 8 ? 1 : 0) << k;
    EXPECT_EQ(m->NTOT, 1);  // the invariant holds, so the new case saves and reopens
    EXPECT_EQ(m->ETAPA, 0);
    EXPECT_EQ(m->CATNAME.str(), " ");
    for (int s = 1; s <= 20; ++s) EXPECT_TRUE(m->CmpNames(s).empty()) << s;
    EXPECT_EQ(m->EffectParam(2, 1), 1);
    EXPECT_EQ(m->ReactorData(kSteadyStateItem), 1);
    EXPECT_EQ(m->ReactorData(kAmountModeItem), 1);
    EXPECT_EQ(m->ICHOICE(kPolymerizationOption), 1);
    EXPECT_EQ(m->CaseFileName, "Untitled.qvc");
    EXPECT_EQ(m->ResultsFileName, "Untitled.qvr");
    EXPECT_EQ(m->StepProg(51, 11, 35), 0);
    EXPECT_EQ(m->TempProg(3, 11, 1), 0);
    EXPECT_EQ(m->InitAmount(50, 21), 0);
    EXPECT_EQ(m->PrePolData(50, 27), 0);
    EXPECT_EQ(m->RateConst(107, 5, 5, 2), 0);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(m->LegacyCounts(i), i == 1 || i == 7 ? 1 : 0);

    // Kept.
    EXPECT_EQ(m->ICHOICE(kReactorKindOption), 5);
    EXPECT_EQ(m->ICHOICE(kPhasesOption), 2);
    EXPECT_EQ(m->ICHOICE(kTimeUnitOption), 3);
    EXPECT_EQ(m->ReactorData(kReactorKindItem), 5);
    EXPECT_EQ(m->BedGeomData(7, 4), 12.5);
    EXPECT_EQ(m->LegacyCounts(8), 3);
    EXPECT_EQ(m->CaseDir, "/data/cases/");
    EXPECT_EQ(m->ResultsDir, "/data/results/");
    EXPECT_EQ(m->ResultsEntry, 2);

    EXPECT_EQ(CheckCase(*m), "");
}

TEST(NewCase, TwiceIsTheSameAsOnce)
{
    auto once = NewModel();
    casetest::FullCase(*once);
    auto twice = std::make_unique<CaseModel>(*once);
    NewCase(*once);
    NewCase(*twice);
    NewCase(*twice);
    EXPECT_EQ(casetest::FirstDifference(*once, *twice), "");
}

TEST(SpeciesSlots, LayoutOfTheClasses)
{
    auto m = NewModel();
    // A results header leaves compact offsets behind; the slot layout returns.
    for (int k = 1; k <= 7; ++k) m->SlotOffset(k) = static_cast<std::int16_t>(k);
    SetSpeciesSlots(*m);
    const int widths[8] = {5, 3, 3, 3, 3, 2, 1, 5};
    const int offsets[7] = {0, 5, 8, 11, 14, 17, 19};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(m->SlotWidth(k), widths[k - 1]);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(m->SlotOffset(k), offsets[k - 1]);
    EXPECT_EQ(m->SlotOffset(0), 0);
    EXPECT_EQ(m->SlotOffset(8), 0);

    EXPECT_EQ(SpeciesSlot(3, 2), 10);  // second initiator
    EXPECT_EQ(SpeciesSlot(6, 1), 18);  // first impurity
    EXPECT_EQ(SpeciesSlot(7, 1), 20);  // the redox species
}

TEST(SpeciesSlots, WalkGivesCompactOrderAndSlots)
{
    auto m = NewModel();
    test::SetSpecies(*m, {.monomers = 2, .solvents = 1, .impurities = 1});
    std::vector<int> slots;
    for (const auto& v : SpeciesWalk(*m)) {
        EXPECT_EQ(v.compact, static_cast<int>(slots.size()) + 1);
        slots.push_back(v.slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 6, 18}));
    // Compact numbers: class k starts after the running sum of the counts
    // of the classes before it.
    const std::vector<int> offsets{0, 0, 2, 3, 3, 3, 3, 4};
    for (const auto& v : SpeciesWalk(*m)) EXPECT_EQ(v.compact, offsets[v.cls] + v.j) << v.cls << "/" << v.j;
}

TEST(CaseChecks, CountsStageAndProgrammes)
{
    auto m = NewModel();
    NewCase(*m);
    struct Row {
        int cls;
        double count;
        bool ok;
    };
    const Row rows[] = {
        {1, 0, false}, {1, 5, true},  {1, 6, false}, {1, 2.5, false}, {2, 3, true}, {2, 4, false},
        {6, 2, true},  {6, 3, false}, {7, 1, true},  {7, 2, false},   {8, 0, false}, {8, 5, true},
        {8, 6, false}, {3, -1, false},
    };
    for (const auto& r : rows) {
        auto c = std::make_unique<CaseModel>(*m);
        c->SpeciesCount(r.cls) = r.count;
        if (r.cls <= 7) c->NTOT = static_cast<std::int16_t>(c->NTOT + static_cast<int>(r.count) - (r.cls == 1 ? 1 : 0));
        EXPECT_EQ(CheckSpeciesCounts(*c).empty(), r.ok) << "class " << r.cls << " count " << r.count << ": "
                                                       << CheckSpeciesCounts(*c);
    }
    m->NTOT = 2;
    EXPECT_NE(CheckSpeciesCounts(*m).find("NTOT"), std::string::npos);

    for (int stage = -1; stage <= 6; ++stage)
        EXPECT_EQ(CheckStage(stage).empty(), stage >= 0 && stage <= 5) << stage;

    m->NTOT = 1;
    for (double steps : {0.0, 10.0}) {
        m->StepProg(4, step::kCountRow, step::kCountColumn) = steps;
        EXPECT_EQ(CheckProgrammeCounts(*m, 4), "");
    }
    for (double steps : {-1.0, 11.0, 2.5}) {
        m->StepProg(4, step::kCountRow, step::kCountColumn) = steps;
        EXPECT_NE(CheckProgrammeCounts(*m, 4), "") << steps;
    }
    m->StepProg(4, step::kCountRow, step::kCountColumn) = 0;
    m->TempProg(50, cycle::kCountRow, cycle::kCountColumn) = 11;
    EXPECT_NE(CheckCase(*m).find("Run 50"), std::string::npos);
}

TEST(SpeciesNames, LongNamesAreCutToThirtyCharactersWhereTheyEnterTheModel)
{
    auto m = NewModel();
    const std::string thirty = "123456789012345678901234567890";
    m->CmpNames(1) = thirty + "xyz";
    EXPECT_EQ(m->CmpNames(1).str(), thirty);
    m->CATNAME = std::string(thirty);
    EXPECT_EQ(m->CATNAME.str(), thirty);

    // Characters, not bytes: 29 ASCII and two two-byte letters keep one of them whole.
    const std::string umlauts = std::string(29, 'a') + "\xc3\xa4\xc3\xb6";
    m->CmpNames(2) = umlauts;
    EXPECT_EQ(m->CmpNames(2).str(), std::string(29, 'a') + "\xc3\xa4");
}

TEST(TheCase, IsOneObjectForTheProcess)
{
    CaseModel& a = TheCase();
    CaseModel& b = TheCase();
    EXPECT_EQ(&a, &b);
}
