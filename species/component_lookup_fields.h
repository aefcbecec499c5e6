// The values the component database lookup reads, one row each: who holds
// the value (a species of a class, or a pair), the table and its key field,
// the fields read, how they are written and what they are written to, and
// the name Update's message gives the value when the database leaves it
// empty. The lookup reads by these rows and the message checks the same
// rows, so that every value read is named when it is not held; the tables
// and fields of these rows are also where a species counts as held at all.
#pragma once

#include <string>
#include <vector>

#include "component_db.h"

namespace quarvel::lookup {

// Who a value belongs to.
enum class Holder {
    Monomer,
    Solvent,
    Initiator,
    TransferAgent,
    MonomerPair,       // two monomers of the case, in one Cop_Cte record
    MonomerInSolvent,  // a monomer and a solvent of the case, in one Solv record
};

// How the fields are read.
enum class Shape {
    Numbers,  // `count` fields, each written on its own when it holds a number
    Density,  // A and B written whole; B = 0 with A when B is empty
    Rate,     // a pre-exponential factor and its activation energy, written whole
    Model,    // the model number in `field`, its parameters 1..7 in fields 4..10
    Ratios,   // the reactivity ratios of a pair's two monomers, `field` and `field` + 1
    Listing,  // nothing read: the table only names the species as one of its class
};

// What a row is written to.
enum class Target {
    PolymerDensity,
    PolymerHeatCapacity,
    PolymerHeatCapacityCopy,
    MeltIndex,
    PolymerFreeVolume,
    MolecularWeight,
    Density,
    FreeVolume,
    MonomerSolventPartition,
    SolventPolymerPartition,
    Propagation,
    TransferToMonomer,
    Combination,
    Disproportionation,
    ThermalInitiation,
    GelModel,
    GlassModel,
    CrossPropagation,
    CrossCombination,
    CrossDisproportionation,
    SolventTransfer,
    Decomposition,
    Nothing,  // a listing
};

struct Field {
    Holder holder;
    const char* table;
    int key;      // the field matched against the species' name
    int field;    // the first field read
    int count;    // fields read from `field` on, for Numbers
    Shape shape;
    Target target;
    const char* name;  // in Update's message; nullptr for a copy of a value named by an earlier row
    int partnerKey = -1;  // in a pair, the field naming its other species (a monomer)
};

// The rows of one holder, in the order the lookup reads them. The rows of
// a pair share its table, `key` and `partnerKey`.
std::vector<const Field*> FieldsOf(Holder holder);

// Whether the database names `name` in a table the lookup reads for the
// species of `holder`'s class (its own rows, the pairs read for it, where
// it stands on either side of a pair of two of its class, its listings):
// a species named in none is not held.
bool Names(const ComponentDb& db, Holder holder, const std::string& name);

// Whether a record holds the value of a row (a missing record holds none):
// every field of Numbers, A of a density, a factor with its energy or a
// factor of 0 alone (the reaction does not run, whatever its energy), the
// model number, both ratios.
bool Holds(const Field& row, const DbRecord* record);

}  // namespace quarvel::lookup
