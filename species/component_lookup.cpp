#include "component_lookup.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "reaction_codes.h"
#include "slot_layout.h"
#include "species_classes.h"

namespace quarvel {

namespace {

using species::kInitiator;
using species::kMonomer;
using species::kSolvent;
using species::kTransferAgent;

using reaction::Combination;
using reaction::Disproportionation;
using reaction::kInitiatorDecomposition;
using reaction::kThermalInitiation;
using reaction::Propagation;
using reaction::TransferToMonomer;
using reaction::TransferToSolvent;

constexpr int kFactor = reaction::kFactor;
constexpr int kEnergy = reaction::kActivation;
// The site the database's constants are for.
constexpr int kSite = 1;

// SpeciesProps columns and PolymerProps elements.
constexpr int kDensityA = 1;
constexpr int kDensityB = 2;
constexpr int kMolecularWeight = 4;
constexpr int kMonSolvPartition = 11;
constexpr int kSolvPolPartition = 12;
constexpr int kMeltIndexA = 1;
constexpr int kPolymerDensityA = 3;
constexpr int kPolymerHeatCapA = 7;
constexpr int kPolymerHeatCapCopyA = 5;

// EffectParam columns and rows.
constexpr int kFreeVolume = 2;
constexpr int kGel = 3;
constexpr int kGlass = 4;
constexpr int kModelRow = 1;
constexpr int kPolymerFreeVolumeRow = 2;
// First free-volume row of species p (p = 1..: monomers, then solvents).
constexpr int FreeVolumeRow(int p) { return 3 * (p - 1) + 5; }

constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinutesPerHour = 60.0;
constexpr double kJoulesPerCalorie = 8.314 / 1.987;  // the engine's two gas constants

class Lookup {
public:
    Lookup(CaseModel& m, const ComponentDb& db) : m_(m), db_(db) {}

    std::vector<std::string> Run()
    {
        const int monomers = Count(kMonomer);
        for (int i = 1; i <= monomers; ++i) {
            const std::string& name = Name(kMonomer, i);
            PolymerProperties(name);
            Physical(SpeciesSlot(kMonomer, i), name, i, true);
            Homopolymerization(i, name);
            Model(compdb::kHomopGel, kGel, name);
            Model(compdb::kHomopGlass, kGlass, name);
            if (monomers > 1) Copolymerization(i, monomers);
        }
        for (int s = 1; s <= Count(kSolvent); ++s) {
            const std::string& name = Name(kSolvent, s);
            Physical(SpeciesSlot(kSolvent, s), name, monomers + s, false);
            SolventTransfer(s, name, monomers);
        }
        for (int n = 1; n <= Count(kInitiator); ++n) Initiator(n);
        for (int c = 1; c <= Count(kTransferAgent); ++c) TransferAgent(c);
        ConvertUnits();
        return notWritten_;
    }

private:
    int Count(int cls) const
    {
        return std::clamp(static_cast<int>(m_.SpeciesCount(cls)), 0, SlotWidthOf(cls));
    }
    const std::string& Name(int cls, int j) const { return m_.CmpNames(SpeciesSlot(cls, j)).str(); }

    static void Put(double& target, std::optional<double> value)
    {
        if (value && std::isfinite(*value)) target = *value;
    }

    static std::string Source(const std::string& species, const char* table)
    {
        return species + " (" + table + ")";
    }
    void NotWritten(const std::string& source)
    {
        if (std::find(notWritten_.begin(), notWritten_.end(), source) == notWritten_.end())
            notWritten_.push_back(source);
    }

    // A density A + B.T from fields `a` and `a` + 1, written as a pair so
    // that both come from the same source: B = 0 when only a single density
    // A is held, nothing when A is not held.
    static void PutDensity(double& a, double& b, const DbRecord& r, int field)
    {
        const std::optional<double> density = NumberAt(r, field);
        if (!density) return;
        a = *density;
        b = NumberAt(r, field + 1).value_or(0.0);
    }

    // A rate constant from the database: stored as read, converted at the
    // end; the case's value is kept in case the conversion overflows.
    void Rate(int code, int j, int v, std::optional<double> value, const std::string& source)
    {
        if (!value) return;
        Take(code, j, v, *value, source);
    }
    void Take(int code, int j, int v, double value, const std::string& source)
    {
        double& target = m_.RateConst(code, j, kSite, v);
        const auto it = taken_.find({code, j, v});
        const double caseValue = it == taken_.end() ? target : it->second.caseValue;
        target = value;
        taken_[{code, j, v}] = {caseValue, source};
    }
    // A rate constant derived from another: converted only when that came
    // from the database in this lookup; not written when not finite.
    void Derived(int code, int j, int v, double value, bool fromDatabase, const std::string& source)
    {
        if (!std::isfinite(value)) {
            NotWritten(source);
            return;
        }
        if (fromDatabase) {
            Take(code, j, v, value, source);
        } else {
            m_.RateConst(code, j, kSite, v) = value;
            taken_.erase({code, j, v});
        }
    }
    bool Taken(int code, int j, int v) const { return taken_.count({code, j, v}) > 0; }

    // Homop_Prop: polymer density, heat capacity (also into its second
    // pair), melt index, and the polymer's free-volume parameters.
    void PolymerProperties(const std::string& name)
    {
        const DbRecord* r = db_.Find(compdb::kHomopProp, 0, name);
        if (!r) return;
        PutDensity(m_.PolymerProps(kPolymerDensityA), m_.PolymerProps(kPolymerDensityA + 1), *r, 2);
        for (int first : {kPolymerHeatCapA, kPolymerHeatCapCopyA}) {
            Put(m_.PolymerProps(first), NumberAt(*r, 4));
            Put(m_.PolymerProps(first + 1), NumberAt(*r, 5));
        }
        Put(m_.PolymerProps(kMeltIndexA), NumberAt(*r, 6));
        Put(m_.PolymerProps(kMeltIndexA + 1), NumberAt(*r, 7));
        for (int k = 0; k < 3; ++k) Put(m_.EffectParam(kFreeVolume, kPolymerFreeVolumeRow + k), NumberAt(*r, 8 + k));
    }

    // Monomero: molecular weight, density A and B, free-volume rows of
    // free-volume species p, and for monomers the two partition coefficients.
    void Physical(int slot, const std::string& name, int p, bool monomer)
    {
        const DbRecord* r = db_.Find(compdb::kMonomero, 0, name);
        if (!r) return;
        Put(m_.SpeciesProps(slot, kMolecularWeight), NumberAt(*r, 2));
        PutDensity(m_.SpeciesProps(slot, kDensityA), m_.SpeciesProps(slot, kDensityB), *r, 3);
        for (int k = 0; k < 3; ++k) Put(m_.EffectParam(kFreeVolume, FreeVolumeRow(p) + k), NumberAt(*r, 5 + k));
        if (monomer) Partitions(slot, *r);
    }

    void Partitions(int slot, const DbRecord& r)
    {
        Put(m_.SpeciesProps(slot, kMonSolvPartition), NumberAt(r, 10));
        Put(m_.SpeciesProps(slot, kSolvPolPartition), NumberAt(r, 11));
    }

    // Homop_Cte: pairs (A, E) of propagation, transfer to monomer,
    // combination, disproportionation and thermal initiation. The thermal
    // initiation factor goes to code 69 only: it is no heat of reaction.
    void Homopolymerization(int i, const std::string& name)
    {
        const DbRecord* r = db_.Find(compdb::kHomopCte, 0, name);
        if (!r) return;
        const int codes[] = {Propagation(i), TransferToMonomer(i), Combination(i), Disproportionation(i),
                             kThermalInitiation};
        const std::string source = Source(name, compdb::kHomopCte);
        int field = 2;
        for (int code : codes) {
            Rate(code, i, kFactor, NumberAt(*r, field++), source);
            Rate(code, i, kEnergy, NumberAt(*r, field++), source);
        }
    }

    // Homop_Gel / Homop_Glass: the model number and parameters 1..7 into
    // rows 1 and 2..8 of the model's column.
    void Model(const char* table, int column, const std::string& name)
    {
        const DbRecord* r = db_.Find(table, 0, name);
        if (!r) return;
        Put(m_.EffectParam(column, kModelRow), NumberAt(*r, 2));
        for (int f = 4; f <= 10; ++f) Put(m_.EffectParam(column, f - 2), NumberAt(*r, f));
    }

    // Cop_Cte, every record naming monomer i: the partner x's propagation on
    // a chain ending in i from i's homopropagation and i's reactivity ratio,
    // and the cross-termination constants of x with chain end i. Without a
    // homopropagation factor of i (0) there is nothing to derive from, and
    // the cross-propagation stays as it was.
    void Copolymerization(int i, int monomers)
    {
        const std::vector<DbRecord>* records = db_.Table(compdb::kCopCte);
        if (!records) return;
        const std::string& self = Name(kMonomer, i);
        const std::string source = Source(self, compdb::kCopCte);
        for (const DbRecord& r : *records) {
            const std::string* first = TextAt(r, 0);
            const std::string* second = TextAt(r, 1);
            if (!first || !second || *first == *second) continue;
            int p;
            if (*second == self)
                p = 1;
            else if (*first == self)
                p = 0;
            else
                continue;
            const std::string& partner = p == 0 ? *second : *first;
            for (int x = 1; x <= monomers; ++x) {
                if (x == i || Name(kMonomer, x) != partner) continue;
                const double homopropagation = m_.RateConst(Propagation(i), i, kSite, kFactor);
                if (homopropagation != 0) {
                    const std::optional<double> ratio = NumberAt(r, 4 + p);
                    if (ratio && *ratio != 0)
                        Derived(Propagation(x), i, kFactor, homopropagation / *ratio, Taken(Propagation(i), i, kFactor),
                                source);
                    Derived(Propagation(x), i, kEnergy, m_.RateConst(Propagation(i), i, kSite, kEnergy),
                            Taken(Propagation(i), i, kEnergy), source);
                }
                Rate(Combination(x), i, kFactor, NumberAt(r, 6), source);
                Rate(Combination(x), i, kEnergy, NumberAt(r, 7), source);
                Rate(Disproportionation(x), i, kFactor, NumberAt(r, 8), source);
                Rate(Disproportionation(x), i, kEnergy, NumberAt(r, 9), source);
            }
        }
    }

    // Solv: for each monomer x the first record pairing it with solvent s.
    void SolventTransfer(int s, const std::string& solvent, int monomers)
    {
        const std::vector<DbRecord>* records = db_.Table(compdb::kSolv);
        if (!records) return;
        for (int x = 1; x <= monomers; ++x) {
            const std::string& monomer = Name(kMonomer, x);
            const auto pair = std::find_if(records->begin(), records->end(), [&](const DbRecord& r) {
                const std::string* m = TextAt(r, 0);
                const std::string* sv = TextAt(r, 1);
                return m && sv && *sv == solvent && *m == monomer;
            });
            if (pair == records->end()) continue;
            const std::string source = Source(solvent, compdb::kSolv);
            Rate(TransferToSolvent(s), x, kFactor, NumberAt(*pair, 4), source);
            Rate(TransferToSolvent(s), x, kEnergy, NumberAt(*pair, 5), source);
        }
    }

    // Iniciadores, matched by field 1: decomposition and molecular weight.
    void Initiator(int n)
    {
        const int slot = SpeciesSlot(kInitiator, n);
        const std::string& name = m_.CmpNames(slot).str();
        const DbRecord* r = db_.Find(compdb::kIniciadores, 1, name);
        if (!r) return;
        Put(m_.SpeciesProps(slot, kMolecularWeight), NumberAt(*r, 9));
        const std::string source = Source(name, compdb::kIniciadores);
        Rate(kInitiatorDecomposition, n, kFactor, NumberAt(*r, 5), source);
        Rate(kInitiatorDecomposition, n, kEnergy, NumberAt(*r, 6), source);
    }

    // Chain-transfer agents are looked up in Monomero (the table CTA only
    // lists names for the picker).
    void TransferAgent(int c)
    {
        const int slot = SpeciesSlot(kTransferAgent, c);
        const DbRecord* r = db_.Find(compdb::kMonomero, 0, m_.CmpNames(slot).str());
        if (!r) return;
        Put(m_.SpeciesProps(slot, kMolecularWeight), NumberAt(*r, 2));
        Partitions(slot, *r);
    }

    // The database holds factors per minute and energies in cal/mol. Other
    // unit codes than seconds, hours and joules leave the values as read. A
    // product that is not finite is not stored: the case's value comes back.
    void ConvertUnits()
    {
        double factor = 1;
        if (m_.ICHOICE(kTimeUnitOption) == kSeconds) factor = 1 / kSecondsPerMinute;
        if (m_.ICHOICE(kTimeUnitOption) == kHours) factor = kMinutesPerHour;
        const double energy = m_.ICHOICE(kEnergyUnitOption) == kJoules ? kJoulesPerCalorie : 1;
        for (const auto& [element, taken] : taken_) {
            const auto& [code, j, v] = element;
            double& target = m_.RateConst(code, j, kSite, v);
            const double converted = target * (v == kFactor ? factor : energy);
            if (std::isfinite(converted)) {
                target = converted;
            } else {
                target = taken.caseValue;
                NotWritten(taken.source);
            }
        }
    }

    // A rate constant taken from the database in this lookup.
    struct TakenValue {
        double caseValue;    // the case's value before the lookup wrote it
        std::string source;  // "species (table)"
    };

    CaseModel& m_;
    const ComponentDb& db_;
    std::map<std::tuple<int, int, int>, TakenValue> taken_;  // by (code, second index, value index)
    std::vector<std::string> notWritten_;
};

}  // namespace

std::vector<std::string> LookUpComponents(CaseModel& m, const ComponentDb& db) { return Lookup(m, db).Run(); }

std::vector<std::string> LookupMessages(const ComponentLookupReport& report)
{
    std::vector<std::string> messages;
    if (!report.failure.empty()) messages.push_back(report.failure);
    if (!report.notWritten.empty()) {
        std::string text = "Values of the component database out of range were not written: ";
        for (std::size_t k = 0; k < report.notWritten.size(); ++k) text += (k ? ", " : "") + report.notWritten[k];
        messages.push_back(text + ".");
    }
    return messages;
}

ComponentLookupReport GetCompDB(CaseModel& m, const ComponentDbFolders& folders)
{
    const ComponentDbRead read = ReadComponentDb(folders);
    if (!read.db) return {ComponentDbFailure(read), {}};
    return {{}, LookUpComponents(m, *read.db)};
}

}  // namespace quarvel
