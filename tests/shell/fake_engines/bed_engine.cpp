#include "bed_engine.h"

#include <cmath>
#include <string>

#include "data_files.h"
#include "fake_arrays.h"
#include "fake_status.h"

namespace fakeengine {
namespace {

// Places of the classes in the count vector and the species vector: count
// index, first element, width. Listed in compact order (monomers, solvents,
// initiators, chain-transfer agents, cocatalysts, impurities, redox).
struct ClassPlace {
    int count;
    int first;
    int width;
};
constexpr ClassPlace kClasses[] = {{1, 1, 5}, {2, 6, 3}, {3, 9, 3}, {4, 12, 3}, {5, 15, 3}, {6, 18, 3}, {8, 21, 1}};

bool Whole(double v) { return v == std::floor(v); }

int Check(const BedCall& c)
{
    const char* e = c.engine;
    const Vec9 reactor(c.reactor);
    const Vec8 counts(c.counts);
    const Vec70 op(c.opCond);
    const Vec10 aux(c.aux);
    const Vec21 species(c.species);
    const Arg<25, 5> prepol(c.prepol);

    if (reactor(6) != c.reactorType || reactor(7) != 0 || reactor(8) != 2 || reactor(9) != 1)
        return Refuse(e, kReactorType, "reactor elements 6..9 are " + NumberText(reactor(6)) + ", " +
                                           NumberText(reactor(7)) + ", " + NumberText(reactor(8)) + ", " +
                                           NumberText(reactor(9)));
    for (const ClassPlace& k : kClasses) {
        const double n = counts(k.count);
        if (!Whole(n) || n < 0 || n > k.width)
            return Refuse(e, kCounts, "count " + std::to_string(k.count) + " is " + NumberText(n));
    }
    if (counts(7) != *c.workDim)
        return Refuse(e, kCounts, "count 7 " + NumberText(counts(7)) + " is not the work dimension " +
                                      std::to_string(*c.workDim));
    for (int i = 4; i <= 10; ++i)
        if (op(i) != 0) return Refuse(e, kOperatingTail, "operating element " + std::to_string(i) + " is " + NumberText(op(i)));
    for (int i = 1; i <= 10; ++i)
        if (aux(i) != 0) return Refuse(e, kAuxiliary, "auxiliary element " + std::to_string(i) + " is " + NumberText(aux(i)));
    for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 25; ++i)
            if (prepol(i, j) != 0)
                return Refuse(e, kPrepolymerization,
                              "prepolymerization element (" + std::to_string(i) + ", " + std::to_string(j) + ") is " +
                                  NumberText(prepol(i, j)));
    for (int element = 1; element <= 21; ++element) {
        bool occupied = false;
        for (const ClassPlace& k : kClasses)
            occupied = occupied || (element >= k.first && element < k.first + static_cast<int>(counts(k.count)));
        if (!occupied && species(element) != 0)
            return Refuse(e, kStraySpecies, "species element " + std::to_string(element) + " holds " +
                                                NumberText(species(element)) + " but no species of the counts");
    }
    return kComplete;
}

std::vector<TimeRecord> Output(const BedCall& c)
{
    const Vec9 reactor(c.reactor), bedOp(c.bedOp);
    const Vec12 catalyst(c.catalyst);
    const Vec8 counts(c.counts);
    const Vec50 polymer(c.polymer);
    const Vec70 op(c.opCond);
    const Vec21 species(c.species);
    const Arg<21, 10> props(c.speciesProps);
    const RateTable rates(c.rates);

    // The received species vector back in compact order.
    std::vector<double> compact;
    for (const ClassPlace& k : kClasses)
        for (int j = 0; j < static_cast<int>(counts(k.count)); ++j) compact.push_back(species(k.first + j));
    const int nm = static_cast<int>(counts(1));
    const int nSA = 9 + 4 + (counts(6) > 0 ? 1 : 0);
    double amounts = 0;
    for (int i = 1; i <= 21; ++i) amounts += species(i);

    std::vector<TimeRecord> records;
    for (int t = 0; t < kBedOutputTimes; ++t) {
        TimeRecord r;
        const double time = t;
        r.Add(1, time);
        r.Add(1, reactor(4) * t / (kBedOutputTimes - 1));  // ZREAT: up to the bed height
        for (double v : compact) r.Add(1, v);

        r.Add(2, time);
        for (double v : {amounts, catalyst(1), catalyst(12), 0.0, op(1), op(2), op(3), 0.0, polymer(50), props(1, 1),
                         props(21, 10)})
            r.Add(2, v);

        r.Add(3, time);
        for (int i = 1; i <= nSA; ++i) r.Add(3, rates(i, 1, 1, 1));

        r.Add(4, time);
        for (double v : {rates(5, 1, 2, 1), rates(107, 5, 5, 2), reactor(5), bedOp(1), bedOp(8)}) r.Add(4, v);

        r.Add(5, time);
        for (int i = 1; i <= 5; ++i) r.Add(5, reactor(i));
        for (int i = 1; i <= 8; ++i) r.Add(5, bedOp(i));

        r.Add(6, time);
        for (double v : {catalyst(2), polymer(1), reactor(5)}) r.Add(6, v);
        for (int i = 1; i <= nm; ++i) r.Add(6, 10.0 * i);
        for (int i = 1; i <= nm; ++i) r.Add(6, species(i));
        for (int i = 1; i <= nm; ++i) r.Add(6, species(i));
        records.push_back(r);
    }
    return records;
}

}  // namespace

void RunBedEngine(const BedCall& call, int ownCheck)
{
    if (*call.status != 0) {
        *call.status = Refuse(call.engine, kStatusNotZero, "status on entry is " + NumberText(*call.status));
        return;
    }
    int status = ownCheck != kComplete ? ownCheck : Check(call);
    if (status != kComplete) {
        *call.status = status;
        return;
    }
    *call.workDim = static_cast<std::int16_t>(*call.workDim + kWorkDimStep);
    if (Vec9(call.bedOp)(9) == kFailureMark) {
        *call.status = kRequestedFailure;
        return;
    }
    *call.status = WriteDataFiles(Output(call)) ? kComplete : Refuse(call.engine, kWriteFailed, "output not written");
}

}  // namespace fakeengine
