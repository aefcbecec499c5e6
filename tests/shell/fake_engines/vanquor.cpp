// Stand-in of the semi-batch emulsion engine DSLEM of Vanquor (reactor
// type 3). It reads the amounts in the engine's slot layout (classes at
// slots 1, 6, 9, 12, 15, 18, 21 with widths 5, 3, 3, 3, 3, 3, 1), assumes one
// active-site type, and writes one record per output time of its time
// settings: start, then every printing interval up to the first time at or
// beyond the end.
#include <cmath>
#include <cstdint>
#include <string>

#include "data_files.h"
#include "fake_arrays.h"
#include "fake_status.h"

namespace fakeengine {
namespace {

struct ClassPlace {
    int first;
    int width;
};
// Classes 1..7: monomers, solvents, initiators, chain-transfer agents,
// cocatalysts, impurities, redox.
constexpr ClassPlace kClasses[7] = {{1, 5}, {6, 3}, {9, 3}, {12, 3}, {15, 3}, {18, 3}, {21, 1}};
constexpr int kMaxOutputTimes = 1000;

bool Whole(double v) { return v == std::floor(v); }
std::string Index(int i, int j)
{
    const std::string first = std::to_string(i), second = std::to_string(j);
    return "(" + first + ", " + second + ")";
}

struct Call {
    std::int16_t ntot;
    Vec15 ichoice;
    Vec9 reactor;
    Arg<5, 10> emulsion;
    Vec22 amount;
    Vec3 time;
    Vec8 counts;
    Vec50 polymer;
    Arg<22, 12> props;
    RateTable rates;
    Vec3 op;
    Arg<4, 30> effect;
    Arg<11, 35> steps;
    Arg<11, 5> temps;
};

int Check(const Call& c)
{
    const char* e = "DSLEM";
    if (c.ichoice(1) != 3 || c.reactor(6) != 3)
        return Refuse(e, kReactorType, "ICHOICE(kReactorKindOption) is " + NumberText(c.ichoice(1)) + ", reactor element 6 is " +
                                           NumberText(c.reactor(6)));
    int sum = 0;
    for (int k = 1; k <= 7; ++k) {
        const double n = c.counts(k);
        if (!Whole(n) || n < 0 || n > kClasses[k - 1].width)
            return Refuse(e, kCounts, "count " + std::to_string(k) + " is " + NumberText(n));
        sum += static_cast<int>(n);
    }
    if (!Whole(c.counts(8)) || c.counts(8) < 1) return Refuse(e, kCounts, "site types " + NumberText(c.counts(8)));
    if (sum != c.ntot) return Refuse(e, kCounts, "NTOT " + std::to_string(c.ntot) + ", counts " + std::to_string(sum));

    for (int code = 1; code <= 107; ++code) {
        if (code >= 28 && code <= 37) continue;  // terminations keep their own sites
        for (int l = 1; l <= 2; ++l)
            for (int k = 2; k <= 5; ++k)
                for (int j = 1; j <= 5; ++j)
                    if (c.rates(code, j, k, l) != c.rates(code, j, 1, l))
                        return Refuse(e, kRatesNotAdjusted, "rate code " + std::to_string(code) + " site " +
                                                                std::to_string(k) + " is " +
                                                                NumberText(c.rates(code, j, k, l)) + ", site 1 " +
                                                                NumberText(c.rates(code, j, 1, l)));
    }
    if (!Whole(c.effect(3, 1)) || !Whole(c.effect(4, 1)))
        return Refuse(e, kModelNumbers, "model numbers " + NumberText(c.effect(3, 1)) + ", " + NumberText(c.effect(4, 1)));
    if (!(c.time(2) > 0) || !(c.time(3) > 0))
        return Refuse(e, kTimes, "end " + NumberText(c.time(2)) + ", interval " + NumberText(c.time(3)));
    const double steps = std::nearbyint(c.steps(11, 1));
    if (steps >= 1 && steps <= 11 && c.steps(static_cast<int>(steps), 32) != c.time(2))
        return Refuse(e, kStepEnd, "step " + Index(static_cast<int>(steps), 32) + " ends at " +
                                       NumberText(c.steps(static_cast<int>(steps), 32)));
    for (int slot = 1; slot <= 22; ++slot) {
        bool occupied = false;
        for (int k = 1; k <= 7; ++k)
            occupied = occupied || (slot >= kClasses[k - 1].first &&
                                    slot < kClasses[k - 1].first + static_cast<int>(c.counts(k)));
        if (!occupied && c.amount(slot) != 0)
            return Refuse(e, kStraySpecies, "slot " + std::to_string(slot) + " holds " + NumberText(c.amount(slot)));
    }
    return kComplete;
}

std::vector<TimeRecord> Output(const Call& c)
{
    std::vector<double> compact;
    for (int k = 1; k <= 7; ++k)
        for (int j = 0; j < static_cast<int>(c.counts(k)); ++j) compact.push_back(c.amount(kClasses[k - 1].first + j));
    const int phases = c.ichoice(7) >= 2 ? 2 : 1;
    const int nm = static_cast<int>(c.counts(1));
    const int nSA = 10 + (c.ichoice(9) == 1 ? 4 : 0) + (c.ichoice(2) == 2 ? 4 : 0) + (c.counts(6) > 0 ? 1 : 0);
    double amounts = 0;
    for (int s = 1; s <= 22; ++s) amounts += c.amount(s);

    std::vector<TimeRecord> records;
    for (double t = c.time(1); static_cast<int>(records.size()) < kMaxOutputTimes; t += c.time(3)) {
        TimeRecord r;
        r.Add(1, t);
        r.Add(1, t);
        for (int k = 1; k <= phases; ++k)
            for (double v : compact) r.Add(1, v * k);

        r.Add(2, t);
        for (double v : {amounts, c.rates(5, 1, 2, 1), c.rates(30, 1, 2, 1), 0.0, c.op(1), c.temps(11, 5),
                         c.reactor(9), c.effect(4, 30), c.emulsion(5, 10), c.polymer(50), c.props(22, 12),
                         c.emulsion(1, 1), 0.0, 0.0, 0.0, 0.0, c.steps(11, 35), c.amount(21)})
            r.Add(2, v);

        r.Add(3, t);
        for (int k = 1; k <= phases; ++k)
            for (int i = 1; i <= nSA; ++i) r.Add(3, c.rates(i, 1, 1, 2) * k);

        r.Add(4, t);
        for (double v : {c.effect(3, 1), c.effect(4, 1), 0.0, 0.0, 0.0}) r.Add(4, v);

        r.Add(5, t);
        for (int p = 1; p <= 12; ++p) r.Add(5, c.props(1, p));
        r.Add(5, c.polymer(1));

        r.Add(6, t);
        for (int i = 0; i < 3; ++i) r.Add(6, 0.0);
        for (int i = 0; i < 3; ++i)
            for (int m = 1; m <= nm; ++m) r.Add(6, c.amount(m));
        records.push_back(r);
        if (t >= c.time(2)) break;
    }
    return records;
}

}  // namespace
}  // namespace fakeengine

FAKE_ENGINE_EXPORT void DSLEM(double* status, std::int16_t* workDim, std::int16_t* ntot, double* ichoice,
                              double* reactor, double* emulsion, double* initAmount, double* time, double* counts,
                              double* polymer, double* speciesProps, double* rates, double* opCond, double* effect,
                              double* steps, double* temps)
{
    using namespace fakeengine;
    if (*status != 0) {
        *status = Refuse("DSLEM", kStatusNotZero, "status on entry is " + NumberText(*status));
        return;
    }
    const Call call{*ntot,        Vec15(ichoice), Vec9(reactor),   Arg<5, 10>(emulsion), Vec22(initAmount),
                    Vec3(time),   Vec8(counts),   Vec50(polymer),  Arg<22, 12>(speciesProps), RateTable(rates),
                    Vec3(opCond), Arg<4, 30>(effect), Arg<11, 35>(steps), Arg<11, 5>(temps)};
    if (const int refused = Check(call); refused != kComplete) {
        *status = refused;
        return;
    }
    *workDim = static_cast<std::int16_t>(*workDim + kWorkDimStep);
    if (call.op(2) == kFailureMark) {
        *status = kRequestedFailure;
        return;
    }
    *status = WriteDataFiles(Output(call)) ? kComplete : Refuse("DSLEM", kWriteFailed, "output not written");
}
