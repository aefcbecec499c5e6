#include "component_lookup_fields.h"

namespace quarvel::lookup {

namespace {

using H = Holder;
using S = Shape;
using T = Target;

// In the lookup's order: per monomer Homop_Prop, Monomero, Homop_Cte,
// Homop_Gel, Homop_Glass, then its pairs; per solvent Monomero, then Solv;
// initiators; chain-transfer agents, then their listing in CTA.
const Field kFields[] = {
    {H::Monomer, compdb::kHomopProp, 0, 2, 2, S::Density, T::PolymerDensity, "polymer density"},
    {H::Monomer, compdb::kHomopProp, 0, 4, 2, S::Numbers, T::PolymerHeatCapacity, "polymer heat capacity"},
    {H::Monomer, compdb::kHomopProp, 0, 4, 2, S::Numbers, T::PolymerHeatCapacityCopy, nullptr},
    {H::Monomer, compdb::kHomopProp, 0, 6, 2, S::Numbers, T::MeltIndex, "melt index"},
    {H::Monomer, compdb::kHomopProp, 0, 8, 3, S::Numbers, T::PolymerFreeVolume, "polymer free volume"},
    {H::Monomer, compdb::kMonomero, 0, 2, 1, S::Numbers, T::MolecularWeight, "molecular weight"},
    {H::Monomer, compdb::kMonomero, 0, 3, 2, S::Density, T::Density, "density"},
    {H::Monomer, compdb::kMonomero, 0, 5, 3, S::Numbers, T::FreeVolume, "free volume"},
    {H::Monomer, compdb::kMonomero, 0, 10, 1, S::Numbers, T::MonomerSolventPartition,
     "monomer-solvent partition coefficient"},
    {H::Monomer, compdb::kMonomero, 0, 11, 1, S::Numbers, T::SolventPolymerPartition,
     "solvent-polymer partition coefficient"},
    {H::Monomer, compdb::kHomopCte, 0, 2, 2, S::Rate, T::Propagation, "propagation"},
    {H::Monomer, compdb::kHomopCte, 0, 4, 2, S::Rate, T::TransferToMonomer, "transfer to monomer"},
    {H::Monomer, compdb::kHomopCte, 0, 6, 2, S::Rate, T::Combination, "termination by combination"},
    {H::Monomer, compdb::kHomopCte, 0, 8, 2, S::Rate, T::Disproportionation, "termination by disproportionation"},
    {H::Monomer, compdb::kHomopCte, 0, 10, 2, S::Rate, T::ThermalInitiation, "thermal initiation"},
    {H::Monomer, compdb::kHomopGel, 0, 2, 1, S::Model, T::GelModel, "gel model"},
    {H::Monomer, compdb::kHomopGlass, 0, 2, 1, S::Model, T::GlassModel, "glass model"},
    {H::MonomerPair, compdb::kCopCte, 0, 4, 2, S::Ratios, T::CrossPropagation, "reactivity ratios", 1},
    {H::MonomerPair, compdb::kCopCte, 0, 6, 2, S::Rate, T::CrossCombination, "cross-termination by combination", 1},
    {H::MonomerPair, compdb::kCopCte, 0, 8, 2, S::Rate, T::CrossDisproportionation,
     "cross-termination by disproportionation", 1},
    {H::Solvent, compdb::kMonomero, 0, 2, 1, S::Numbers, T::MolecularWeight, "molecular weight"},
    {H::Solvent, compdb::kMonomero, 0, 3, 2, S::Density, T::Density, "density"},
    {H::Solvent, compdb::kMonomero, 0, 5, 3, S::Numbers, T::FreeVolume, "free volume"},
    {H::MonomerInSolvent, compdb::kSolv, 1, 4, 2, S::Rate, T::SolventTransfer, "transfer to the solvent", 0},
    {H::Initiator, compdb::kIniciadores, 1, 9, 1, S::Numbers, T::MolecularWeight, "molecular weight"},
    {H::Initiator, compdb::kIniciadores, 1, 5, 2, S::Rate, T::Decomposition, "decomposition"},
    {H::TransferAgent, compdb::kMonomero, 0, 2, 1, S::Numbers, T::MolecularWeight, "molecular weight"},
    {H::TransferAgent, compdb::kMonomero, 0, 10, 1, S::Numbers, T::MonomerSolventPartition,
     "monomer-solvent partition coefficient"},
    {H::TransferAgent, compdb::kMonomero, 0, 11, 1, S::Numbers, T::SolventPolymerPartition,
     "solvent-polymer partition coefficient"},
    {H::TransferAgent, compdb::kCta, 1, 0, 0, S::Listing, T::Nothing, nullptr},
};

// The class whose species a holder's rows are read for: a pair's in the
// loop over that class.
Holder ReadFor(Holder holder)
{
    switch (holder) {
    case H::MonomerPair: return H::Monomer;
    case H::MonomerInSolvent: return H::Solvent;
    default: return holder;
    }
}
// The class of a pair's other species.
constexpr Holder kPartnerClass = H::Monomer;

bool Filled(const DbRecord& r, int position)
{
    return position < static_cast<int>(r.size()) && !r[static_cast<std::size_t>(position)].empty;
}

}  // namespace

std::vector<const Field*> FieldsOf(Holder holder)
{
    std::vector<const Field*> rows;
    for (const Field& f : kFields)
        if (f.holder == holder) rows.push_back(&f);
    return rows;
}

bool Names(const ComponentDb& db, Holder holder, const std::string& name)
{
    for (const Field& f : kFields) {
        if (ReadFor(f.holder) != holder) continue;
        if (db.Find(f.table, f.key, name)) return true;
        if (f.partnerKey >= 0 && kPartnerClass == holder && db.Find(f.table, f.partnerKey, name)) return true;
    }
    return false;
}

bool Holds(const Field& row, const DbRecord* record)
{
    if (!record) return false;
    const DbRecord& r = *record;
    switch (row.shape) {
    case Shape::Numbers:
        for (int k = 0; k < row.count; ++k)
            if (!Filled(r, row.field + k)) return false;
        return true;
    case Shape::Density:
    case Shape::Model: return Filled(r, row.field);
    case Shape::Rate:
        return Filled(r, row.field) && (Filled(r, row.field + 1) || NumberAt(r, row.field) == 0.0);
    case Shape::Ratios: return Filled(r, row.field) && Filled(r, row.field + 1);
    case Shape::Listing: return true;
    }
    return false;
}

}  // namespace quarvel::lookup
