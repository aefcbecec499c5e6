#include "programme_stops.h"

#include <algorithm>
#include <cmath>

namespace ostrelle {

std::vector<double> ProgrammeStops(const EngineModel& m)
{
    std::vector<double> stops;
    auto add = [&stops](double t) {
        if (std::isfinite(t)) stops.push_back(t);
    };
    const int steps = m.Steps();
    for (int v = 1; v <= steps; ++v) {
        add(m.STEPP(v, step::kStart));
        add(m.STEPP(v, step::kEnd));
    }
    if (m.TemperatureProgrammeOn()) {
        const int cycles = static_cast<int>(m.TEMPP(cycle::kCountRow, cycle::kCountColumn));
        for (int v = 1; v <= cycles; ++v) {
            add(m.TEMPP(v, cycle::kStart));
            add(m.TEMPP(v, cycle::kEnd));
        }
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

}  // namespace ostrelle
