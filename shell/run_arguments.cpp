#include "run_arguments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "effect_rows.h"
#include "slot_layout.h"
#include "reaction_codes.h"

namespace quarvel {

ArgArray::ArgArray(std::vector<int> upper)
{
    std::size_t n = 1;
    for (int u : upper) {
        extent_.push_back(u + 1);
        n *= static_cast<std::size_t>(u + 1);
    }
    values_.assign(n, 0.0);
}

std::size_t ArgArray::Offset(std::initializer_list<int> index) const
{
    if (index.size() != extent_.size()) throw std::logic_error("argument array: wrong number of indices");
    std::size_t off = 0, stride = 1, d = 0;
    for (int i : index) {
        if (i < 0 || i >= extent_[d]) throw std::out_of_range("argument array index");
        off += static_cast<std::size_t>(i) * stride;
        stride *= static_cast<std::size_t>(extent_[d]);
        ++d;
    }
    return off;
}

double& ArgArray::operator()(int i) { return values_[Offset({i})]; }
double& ArgArray::operator()(int i, int j) { return values_[Offset({i, j})]; }
double& ArgArray::operator()(int i, int j, int k, int l) { return values_[Offset({i, j, k, l})]; }

double* ArgArray::First()
{
    std::size_t off = 0, stride = 1;
    for (int e : extent_) {
        off += stride;
        stride *= static_cast<std::size_t>(e);
    }
    return values_.data() + off;
}

double RoundHalfEven(double v) { return std::nearbyint(v); }

std::int16_t ToInt16(double v)
{
    if (!(v == v)) return 0;
    const double r = RoundHalfEven(v);
    if (r >= 32767) return 32767;
    if (r <= -32768) return -32768;
    return static_cast<std::int16_t>(r);
}

int EngineSlotOf(int caseSlot)
{
    if (caseSlot == kCaseRedoxSlot) return kEngineRedoxSlot;
    if (caseSlot == kEngineRedoxSlot) return -1;  // the case has no slot 21 species
    return caseSlot;
}

void CopyOnce(const CaseModel& m, RunArguments& a)
{
    for (int i = 1; i <= 15; ++i) a.ichoice(i) = m.ICHOICE(i);
    for (int i = 1; i <= 9; ++i) a.reactor(i) = m.ReactorData(i);
    for (int i = 1; i <= 9; ++i) a.flow(i) = m.FlowData(i);
    for (int i = 1; i <= 3; ++i) a.time(i) = m.TimeSettings(i);
    for (int k = 1; k <= 8; ++k) a.counts(k) = m.SpeciesCount(k);
    for (int i = 1; i <= 50; ++i) a.polymer(i) = m.PolymerProps(i);
    for (int s = 1; s <= 22; ++s) {
        const int e = EngineSlotOf(s);
        if (e < 0) continue;
        for (int p = 1; p <= 12; ++p) a.speciesProps(e, p) = m.SpeciesProps(s, p);
    }
    const bool emulsion = m.ICHOICE(kReactorKindOption) == kEmulsionReactor;
    for (int code = reaction::kFirstCode; code <= reaction::kLastCode; ++code) {
        // The emulsion engine takes site 1's constants everywhere except
        // the termination constants, which are per phase.
        const reaction::Family* family = reaction::FamilyOf(code);
        const bool perPhase = family && family->third == reaction::Third::kPhase;
        for (int j = 1; j <= 5; ++j)
            for (int site = 1; site <= 5; ++site)
                for (int v = 1; v <= 2; ++v) {
                    const bool ownSite = !emulsion || perPhase;
                    a.rates(code, j, site, v) = m.RateConst(code, j, ownSite ? site : 1, v);
                }
    }
    for (int row = 1; row <= 30; ++row)
        for (int col = 1; col <= 4; ++col) a.effect(col, row) = m.EffectParam(col, row);
    // The gel and glass model numbers are whole numbers for the engine.
    for (const int column : {effect::kGelColumn, effect::kGlassColumn})
        a.effect(column, effect::kModelRow) = std::floor(a.effect(column, effect::kModelRow));
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 10; ++c) a.emulsion(r, c) = m.EmulsionParam(r, c);
}

void CopyPerRun(const CaseModel& m, int run, RunArguments& a)
{
    for (int s = 1; s <= 20; ++s) {
        const int e = EngineSlotOf(s);
        if (e > 0) a.initAmount(e) = m.InitAmount(run, s);
    }
    a.initAmount(20) = 0;
    for (int i = 1; i <= 12; ++i) a.catalyst(i) = m.CatData(run, i);
    for (int i = 1; i <= 3; ++i) a.opCond(i) = m.OpCond(run, i);
    if (m.ICHOICE(kReactorKindOption) == kTubularReactor) a.flow(2) = m.BedOpData(run, 2);
    for (int item = 1; item <= 35; ++item) {
        const int e = item <= 22 ? EngineSlotOf(item) : item;
        if (e < 0) continue;
        for (int row = 1; row <= 11; ++row) a.steps(row, e) = m.StepProg(run, row, item);
    }
    for (int row = 1; row <= 11; ++row) a.steps(row, 20) = 0;
    const double steps = m.StepProg(run, kCountRow, 1);
    if (steps > 0) {
        // The last step ends at the polymerization time.
        const double n = RoundHalfEven(steps);
        if (n >= 1 && n <= kCountRow) a.steps(static_cast<int>(n), 32) = m.TimeSettings(kEndTime);
    }
    for (int item = 1; item <= 5; ++item)
        for (int row = 1; row <= 11; ++row) a.temps(row, item) = m.TempProg(run, row, item);
}

namespace {

// Element of the bed engines' count vector (laid out as LegacyCounts) that
// holds the count of class 1..7.
constexpr int CountElementOf(int cls) { return cls == 7 ? 8 : cls; }

}  // namespace

void BuildBedArguments(const CaseModel& m, int run, BedArguments& a)
{
    for (int i = 1; i <= kGeometryItems; ++i) a.reactor(i) = m.BedGeomData(run, i);
    a.reactor(kReactorKindItem) = m.ICHOICE(kReactorKindOption);
    a.reactor(kClosureItem) = kNoClosure;
    a.reactor(kSteadyStateItem) = 2;
    a.reactor(kAmountModeItem) = kAmountConcentration;
    for (int i = 1; i <= 9; ++i) a.bedOp(i) = m.BedOpData(run, i);
    for (int i = 1; i <= 12; ++i) a.catalyst(i) = m.CatData(run, i);
    // The class counts from the case's own SpeciesCount, so that a case of
    // either file layout hands over what it holds; element 7 is the work
    // dimension.
    for (int cls = 1; cls <= kSpeciesClasses; ++cls) a.counts(CountElementOf(cls)) = ToInt16(m.SpeciesCount(cls));
    a.counts(7) = m.LegacyCounts(7);
    for (int i = 1; i <= 50; ++i) a.polymer(i) = m.PolymerProps(i);
    for (int i = 1; i <= 3; ++i) a.opCond(i) = m.OpCond(run, i);
    for (int i = 4; i <= 10; ++i) a.opCond(i) = 0;
    for (int s = 1; s <= 21; ++s)
        for (int p = 1; p <= 10; ++p) a.speciesProps(s, p) = m.SpeciesProps(s, p);
    for (int code = 1; code <= 107; ++code)
        for (int j = 1; j <= 5; ++j)
            for (int site = 1; site <= 5; ++site)
                for (int v = 1; v <= 2; ++v) a.rates(code, j, site, v) = m.RateConst(code, j, site, v);

    // The amounts of each class in the order 1, 2, 6, 3, 5, 4, 7, as many
    // as the class's count, taken from the class's own slots of the case
    // model (every case in memory is in the slot layout, older files
    // included) and placed at the engine's slots of the class.
    struct ClassPlace {
        int cls;    // species class of the case model
        int first;  // first engine element
        int width;  // engine elements of the class
    };
    const ClassPlace order[] = {{1, 1, 5}, {2, 6, 3}, {6, 18, 3}, {3, 9, 3}, {5, 15, 3}, {4, 12, 3}, {7, 21, 1}};
    for (int i = 1; i <= 21; ++i) a.species(i) = 0;
    for (const ClassPlace& c : order) {
        const int n = std::min<int>(ToInt16(m.SpeciesCount(c.cls)), SlotWidthOf(c.cls));
        for (int j = 1; j <= n; ++j) {
            const int element = c.width == 1 ? c.first : c.first + j - 1;
            if (element <= c.first + c.width - 1) a.species(element) = m.InitAmount(run, SpeciesSlot(c.cls, j));
        }
    }
    for (int i = 1; i <= 21; ++i) a.species2(i) = a.species(i);
}

}  // namespace quarvel
