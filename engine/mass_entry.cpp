#include "mass_entry.h"

#include "ostrelle.h"
#include "properties.h"

namespace ostrelle {

bool ChargeEnteredAsMasses(const EngineModel& m)
{
    return TruncToInt(m.RDAT(option::kReactorKindItem)) == option::kBatchReactor &&
           TruncToInt(m.RDAT(option::kAmountModeItem)) == option::kAmountMass;
}

double TotalSpeciesVolume(const EngineModel& m)
{
    double v = 0;
    for (int c = 1; c <= m.NCT; ++c)
        if (HasDensity(m, c, m.TEMP0)) v += m.C0(c) / SpeciesDensity(m, c, m.TEMP0);
    return v;
}

int MassChargeStatus(const EngineModel& m)
{
    const double volume = TotalSpeciesVolume(m);
    if (!(volume > 0)) return kStatusNullVolume;
    const double height = volume / m.RDAT(option::kAreaItem);  // infinite for a zero area
    if (!(height <= m.RDAT(option::kHeightItem))) return kStatusSpeciesVolume;
    return 0;
}

void ConvertMassCharge(EngineModel& m)
{
    const double volume = TotalSpeciesVolume(m);
    for (int c = 1; c <= m.NCT; ++c)
        if (m.PFIS(c, 4) != 0) m.C0(c) = m.C0(c) / m.PFIS(c, 4) / volume;
    m.RDAT(option::kHeightItem) = volume / m.RDAT(option::kAreaItem);
}

}  // namespace ostrelle
