// The right-hand side of a catalyst run is a function of (t, y): where the
// site pools are held at their balance, the rates that balance moves with
// are those of the state evaluated, not of the evaluation before it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_case.h"
#include "model_derivatives.h"

using namespace enginetest;

namespace {

struct Saved {
    double t = 0;
    std::vector<double> y;
};

TEST(HeldPools, TheDerivativeAtAStateIsTheSameWhateverWasEvaluatedBefore)
{
    // A tank fed with catalyst, at 5 h: its potential sites are formed as
    // they are fed, so the vacant sites' balance moves with the monomer.
    struct Row {
        const char* name;
        EngineCase c;
        std::size_t record;  // the record evaluated; the one before is the other history
    } rows[] = {
        {"slurry tank, two site types", SlurryTank(2, 500), 10},
        {"slurry tank, slow reactivation", SlurryTank(2, 1), 10},
    };
    for (Row& row : rows) {
        TempFolder dir;
        std::vector<Saved> records;
        std::unique_ptr<ostrelle::EngineModel> model;
        row.c.runObserved([&](double t, const ostrelle::EngineModel& m, ostrelle::StateVector y) {
            records.push_back({t, std::vector<double>(y.data(), y.data() + y.size())});
            // The model as the run has it at the record, inside the run.
            if (records.size() == row.record + 1) model = std::make_unique<ostrelle::EngineModel>(m);
        });
        ASSERT_EQ(row.c.runStatus, 0) << row.name;
        ASSERT_TRUE(model) << row.name;
        const Saved& at = records[row.record];
        const Saved& before = records[row.record - 1];
        auto evaluate = [](ostrelle::EngineModel& m, const Saved& s) {
            std::vector<double> y = s.y, yp(y.size());
            ostrelle::ModelDerivatives(m, static_cast<int>(y.size()), s.t, y.data(), yp.data());
            return yp;
        };
        ostrelle::EngineModel& same = *model;
        auto other = std::make_unique<ostrelle::EngineModel>(*model);
        ASSERT_TRUE(same.POOLS[1].vacant || same.POOLS[1].freed) << row.name << ": no pool held at the record";
        // Three histories: the same state, the record before, none (the
        // tables as a run starts them).
        auto none = std::make_unique<ostrelle::EngineModel>(*model);
        none->POOLS = {};
        none->SPECIESRATE.fill(0.0);
        evaluate(same, at);
        const std::vector<double> afterSame = evaluate(same, at);
        evaluate(*other, before);
        const std::vector<double> afterOther = evaluate(*other, at);
        const std::vector<double> afterNone = evaluate(*none, at);
        for (std::size_t i = 0; i < afterSame.size(); ++i) {
            EXPECT_EQ(afterOther[i], afterSame[i]) << row.name << ", after the record before, state " << i + 1;
            EXPECT_EQ(afterNone[i], afterSame[i]) << row.name << ", after none, state " << i + 1;
        }
    }
}

}  // namespace
