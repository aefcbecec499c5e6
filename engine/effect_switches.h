// Where the gel and glass models switch, and those switches for the
// integrator: it ends a step where the state crosses one and turns its side.
#pragma once

#include <vector>

#include "engine_model.h"
#include "integrator.h"

namespace ostrelle {

// Where the selected models switch. Switch 0 is the gel model's: the
// condition under which it applies (model 3: takes its lower branch); switch
// 1 the glass model's for models 1 and 2, switch i (1..NMON) its condition
// for monomer i for models 3 to 5. Gel model 4 blends smoothly: no switch.
// A switch is on where its value is > 0, exactly where the model's own
// comparison holds (a NaN is neither).
struct EffectProperties {
    double vf;    // free volume
    double phiP;  // polymer volume fraction
    double phiM;  // volume fraction of monomers and solvents
};
// The switches the selected models have, in ascending order.
std::vector<int> EffectSwitchList(const EngineModel& m);
double EffectSwitchValue(const EngineModel& m, int k, const EffectProperties& x);
// The side a model takes: the latched one during a run, else its comparison.
bool EffectSwitchOn(const EngineModel& m, int k, const EffectProperties& x);

// The switches of a run's selected models over the model data m: the
// values from the free volume and fractions of a state (computed without
// changing what the model holds), the sides in m.effectSides.
class EffectSwitches : public Switches {
public:
    // Latches the sides of m to those of the state y0 for the run;
    // the destructor unlatches them.
    EffectSwitches(EngineModel& m, StateVector y0);
    ~EffectSwitches() override;
    EffectSwitches(const EffectSwitches&) = delete;
    EffectSwitches& operator=(const EffectSwitches&) = delete;

    int Count() const override { return static_cast<int>(list_.size()); }
    void Values(double t, const double* y, double* g) override;
    bool On(int k) const override { return m_.effectSides.on[list_[static_cast<std::size_t>(k)]]; }
    void Set(int k, bool on) override { m_.effectSides.on[list_[static_cast<std::size_t>(k)]] = on; }

private:
    EffectProperties PropertiesAt(const double* y);

    EngineModel& m_;
    std::vector<int> list_;
};

}  // namespace ostrelle
