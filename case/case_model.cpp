#include "case_model.h"

#include <memory>

#include "slot_layout.h"
#include "species_classes.h"

namespace quarvel {

std::string CutToNameLength(std::string_view text)
{
    // Count code points: every byte that is not a UTF-8 continuation byte
    // starts one.
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;
        if (points == kNameLength) return std::string(text.substr(0, i));
        ++points;
    }
    return std::string(text);
}

CaseModel& TheCase()
{
    static const std::unique_ptr<CaseModel> model = std::make_unique<CaseModel>();
    return *model;
}

void SetSpeciesSlots(CaseModel& m)
{
    for (int k = 1; k <= kSpeciesClasses + 1; ++k) m.SlotWidth(k) = static_cast<std::int16_t>(SlotWidthOf(k));
    m.SlotOffset(1) = 0;
    for (int k = 2; k <= kSpeciesClasses; ++k)
        m.SlotOffset(k) = static_cast<std::int16_t>(m.SlotOffset(k - 1) + m.SlotWidth(k - 1));
}

void NewCase(CaseModel& m)
{
    m.CaseFileName = kUntitledCase;
    m.ResultsFileName = kUntitledResults;

    m.SpeciesCount(species::kMonomer) = 1;
    for (int k = 2; k <= kSpeciesClasses; ++k) m.SpeciesCount(k) = 0;
    m.SpeciesCount(species::kSiteTypes) = 1;
    // The invariant NTOT = sum of the class counts holds for a new case too,
    // so it can be saved and reopened at once.
    m.NTOT = 1;

    const std::int16_t legacy[7] = {1, 0, 0, 0, 0, 0, 1};
    for (int i = 1; i <= 7; ++i) m.LegacyCounts(i) = legacy[i - 1];

    for (int run = 1; run <= kRuns; ++run) {
        for (int s = 1; s <= 21; ++s) m.InitAmount(run, s) = 0;
        for (int i = 1; i <= 12; ++i) m.CatData(run, i) = 0;
        for (int i = 1; i <= 60; ++i) m.OpCond(run, i) = 0;
    }
    for (int s = 1; s <= 21; ++s)
        for (int p = 1; p <= 12; ++p) m.SpeciesProps(s, p) = 0;

    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 10; ++c) m.EmulsionParam(r, c) = 0;
    for (int i = 1; i <= 9; ++i) m.FlowData(i) = 0;
    for (int run = 1; run <= kRuns; ++run)
        for (int i = 1; i <= 9; ++i) m.BedOpData(run, i) = 0;

    for (int i = 1; i <= kGeometryItems; ++i) m.ReactorData(i) = 0;
    // A new case runs with the closure its kinetics screen shows selected.
    m.ReactorData(kClosureItem) = kHulburtKatz;
    m.ReactorData(kSteadyStateItem) = 1;
    m.ReactorData(kAmountModeItem) = kAmountConcentration;

    for (int c = 1; c <= kRateCodeCount; ++c)
        for (int j = 1; j <= 5; ++j)
            for (int l = 1; l <= 5; ++l)
                for (int v = 1; v <= 2; ++v) m.RateConst(c, j, l, v) = 0;

    for (int i = 1; i <= 3; ++i) {
        m.TimeSettings(i) = 0;
        m.TMVida(i) = 0;
    }

    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 30; ++r) m.EffectParam(c, r) = 0;
    m.EffectParam(2, 1) = 1;

    for (int i = 1; i <= 50; ++i) m.PolymerProps(i) = 0;

    m.ICHOICE(kPolymerizationOption) = kFreeRadical;
    m.CATNAME = " ";
    for (int s = 1; s <= 20; ++s) m.CmpNames(s) = "";

    m.ETAPA = kStageNew;

    for (int run = 1; run <= 51; ++run)
        for (int step = 1; step <= kCountRow; ++step) {
            for (int i = 1; i <= 35; ++i) m.StepProg(run, step, i) = 0;
            for (int i = 1; i <= 5; ++i) m.TempProg(run, step, i) = 0;
        }
    for (int run = 1; run <= kRuns; ++run)
        for (int i = 1; i <= 27; ++i) m.PrePolData(run, i) = 0;

    SetSpeciesSlots(m);
}

}  // namespace quarvel
