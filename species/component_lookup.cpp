#include "component_lookup.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "component_lookup_fields.h"
#include "gas_constants.h"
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
constexpr double kJoulesPerCalorie = kGasConstantJoules / kGasConstantCalories;

using lookup::Field;
using lookup::FieldsOf;
using lookup::Holder;
using lookup::Holds;
using lookup::Shape;
using lookup::Target;

// Whom a row's value is written for: species `index` of its class in
// `slot`, its free-volume species number, and in a pair the other monomer
// (the monomer of a solvent's pair) and the side of the record that names
// `index` (0 the pair's key, 1 its partner key).
struct Subject {
    int index = 0;
    int slot = 0;
    int freeVolume = 0;
    int partner = 0;
    int side = 0;
};

class Lookup {
public:
    Lookup(CaseModel& m, const ComponentDb& db) : m_(m), db_(db) {}

    LookupFindings Run()
    {
        const int monomers = Count(kMonomer);
        for (int i = 1; i <= monomers; ++i) {
            ReadRecords(Holder::Monomer, Name(kMonomer, i), {i, SpeciesSlot(kMonomer, i), i});
            if (monomers > 1) Copolymerization(i, monomers);
        }
        for (int s = 1; s <= Count(kSolvent); ++s) {
            const std::string& name = Name(kSolvent, s);
            ReadRecords(Holder::Solvent, name, {s, SpeciesSlot(kSolvent, s), monomers + s});
            SolventTransfer(s, name, monomers);
        }
        for (int n = 1; n <= Count(kInitiator); ++n)
            ReadRecords(Holder::Initiator, Name(kInitiator, n), {n, SpeciesSlot(kInitiator, n)});
        for (int c = 1; c <= Count(kTransferAgent); ++c)
            ReadRecords(Holder::TransferAgent, Name(kTransferAgent, c), {c, SpeciesSlot(kTransferAgent, c)});
        ConvertUnits();
        NotHeld();
        return found_;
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
    static void Once(std::vector<std::string>& list, const std::string& item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    void NotWritten(const std::string& source) { Once(found_.notWritten, source); }

    // A number field's value; a field that holds something other than a
    // finite number (text, an infinite value, binary data) is reported.
    std::optional<double> Num(const DbRecord& r, int position, const std::string& source)
    {
        const std::optional<double> value = NumberAt(r, position);
        if (!value && position < static_cast<int>(r.size()) && !r[static_cast<std::size_t>(position)].empty)
            Once(found_.notNumbers, source);
        return value;
    }

    // Each row of a species' class, from the record of its table that
    // names the species.
    void ReadRecords(Holder holder, const std::string& name, const Subject& subject)
    {
        for (const Field* row : FieldsOf(holder))
            if (const DbRecord* r = db_.Find(row->table, row->key, name))
                Read(*row, *r, subject, Source(name, row->table));
    }

    void Read(const Field& row, const DbRecord& r, const Subject& s, const std::string& source)
    {
        switch (row.shape) {
        case Shape::Numbers:
            for (int k = 0; k < row.count; ++k) Put(Element(row.target, s, k), Num(r, row.field + k, source));
            return;
        case Shape::Density:
            PutDensity(Element(row.target, s, 0), Element(row.target, s, 1), r, row.field, source);
            return;
        case Shape::Rate: {
            const auto [code, j] = RateOf(row.target, s);
            RatePair(code, j, r, row.field, source);
            return;
        }
        case Shape::Model: {
            const int column = row.target == Target::GelModel ? kGel : kGlass;
            Put(m_.EffectParam(column, kModelRow), Num(r, row.field, source));
            for (int f = 4; f <= 10; ++f) Put(m_.EffectParam(column, f - 2), Num(r, f, source));
            return;
        }
        case Shape::Ratios: CrossPropagation(r, row.field, s, source); return;
        case Shape::Listing: return;
        }
    }

    // The case model's element k of a row that writes plain numbers.
    double& Element(Target target, const Subject& s, int k)
    {
        switch (target) {
        case Target::PolymerDensity: return m_.PolymerProps(kPolymerDensityA + k);
        case Target::PolymerHeatCapacity: return m_.PolymerProps(kPolymerHeatCapA + k);
        case Target::PolymerHeatCapacityCopy: return m_.PolymerProps(kPolymerHeatCapCopyA + k);
        case Target::MeltIndex: return m_.PolymerProps(kMeltIndexA + k);
        case Target::PolymerFreeVolume: return m_.EffectParam(kFreeVolume, kPolymerFreeVolumeRow + k);
        case Target::MolecularWeight: return m_.SpeciesProps(s.slot, kMolecularWeight);
        case Target::Density: return m_.SpeciesProps(s.slot, kDensityA + k);
        case Target::FreeVolume: return m_.EffectParam(kFreeVolume, FreeVolumeRow(s.freeVolume) + k);
        case Target::MonomerSolventPartition: return m_.SpeciesProps(s.slot, kMonSolvPartition);
        case Target::SolventPolymerPartition: return m_.SpeciesProps(s.slot, kSolvPolPartition);
        default: break;
        }
        throw std::logic_error("a component database row without a number target");
    }

    // The reaction code and second index of a row that writes a rate constant.
    static std::pair<int, int> RateOf(Target target, const Subject& s)
    {
        switch (target) {
        case Target::Propagation: return {Propagation(s.index), s.index};
        case Target::TransferToMonomer: return {TransferToMonomer(s.index), s.index};
        case Target::Combination: return {Combination(s.index), s.index};
        case Target::Disproportionation: return {Disproportionation(s.index), s.index};
        case Target::ThermalInitiation: return {kThermalInitiation, s.index};
        case Target::CrossCombination: return {Combination(s.partner), s.index};
        case Target::CrossDisproportionation: return {Disproportionation(s.partner), s.index};
        case Target::SolventTransfer: return {TransferToSolvent(s.index), s.partner};
        case Target::Decomposition: return {kInitiatorDecomposition, s.index};
        default: break;
        }
        throw std::logic_error("a component database row without a rate target");
    }

    // Named species that no table the lookup reads for their class holds;
    // for those it holds, and for the pairs of held species, the values
    // their records leave empty, by the rows the lookup reads.
    void NotHeld()
    {
        const auto known = [&](Holder holder, const std::string& name) {
            if (lookup::Names(db_, holder, name)) return true;
            if (!name.empty()) Once(found_.notHeld, name);
            return false;
        };
        std::vector<int> monomers;  // the held ones
        for (int i = 1; i <= Count(kMonomer); ++i) {
            const std::string& name = Name(kMonomer, i);
            if (!known(Holder::Monomer, name)) continue;
            Gaps(name, Holder::Monomer, [&](const Field& row) { return db_.Find(row.table, row.key, name); });
            for (int x : monomers) {
                const std::string& first = Name(kMonomer, x);
                Gaps(first + " with " + name, Holder::MonomerPair, [&](const Field&) { return PairRecord(first, name); });
            }
            monomers.push_back(i);
        }
        for (int s = 1; s <= Count(kSolvent); ++s) {
            const std::string& name = Name(kSolvent, s);
            if (!known(Holder::Solvent, name)) continue;
            Gaps(name, Holder::Solvent, [&](const Field& row) { return db_.Find(row.table, row.key, name); });
            for (int x : monomers) {
                const std::string& monomer = Name(kMonomer, x);
                Gaps(monomer + " in " + name, Holder::MonomerInSolvent,
                     [&](const Field&) { return SolventRecord(monomer, name); });
            }
        }
        for (int n = 1; n <= Count(kInitiator); ++n) {
            const std::string& name = Name(kInitiator, n);
            if (known(Holder::Initiator, name))
                Gaps(name, Holder::Initiator, [&](const Field& row) { return db_.Find(row.table, row.key, name); });
        }
        for (int c = 1; c <= Count(kTransferAgent); ++c) {
            const std::string& name = Name(kTransferAgent, c);
            if (known(Holder::TransferAgent, name))
                Gaps(name, Holder::TransferAgent,
                     [&](const Field& row) { return db_.Find(row.table, row.key, name); });
        }
    }
    // The named rows of a holder whose record does not hold them.
    template <class RecordOf>
    void Gaps(const std::string& label, Holder holder, RecordOf recordOf)
    {
        if (label.empty()) return;
        for (const auto& [held, values] : found_.notHeldValues)
            if (held == label) return;
        std::vector<std::string> gaps;
        for (const Field* row : FieldsOf(holder))
            if (row->name && !Holds(*row, recordOf(*row))) Once(gaps, row->name);
        if (!gaps.empty()) found_.notHeldValues.emplace_back(label, std::move(gaps));
    }
    // The table of a pair's rows, with the two fields that name its species.
    static const Field& PairRow(Holder pair) { return *FieldsOf(pair).front(); }

    // The Cop_Cte record of two monomers that the lookup takes: the last.
    const DbRecord* PairRecord(const std::string& a, const std::string& b) const
    {
        const Field& pair = PairRow(Holder::MonomerPair);
        const DbRecord* found = nullptr;
        if (a == b) return nullptr;
        if (const std::vector<DbRecord>* records = db_.Table(pair.table))
            for (const DbRecord& r : *records) {
                const std::string* first = TextAt(r, pair.key);
                const std::string* second = TextAt(r, pair.partnerKey);
                if (first && second && ((*first == a && *second == b) || (*first == b && *second == a))) found = &r;
            }
        return found;
    }
    // The Solv record of a monomer and a solvent that the lookup takes: the first.
    const DbRecord* SolventRecord(const std::string& monomer, const std::string& solvent) const
    {
        const Field& pair = PairRow(Holder::MonomerInSolvent);
        const std::vector<DbRecord>* records = db_.Table(pair.table);
        if (!records) return nullptr;
        const auto found = std::find_if(records->begin(), records->end(), [&](const DbRecord& r) {
            const std::string* m = TextAt(r, pair.partnerKey);
            const std::string* sv = TextAt(r, pair.key);
            return m && sv && *sv == solvent && *m == monomer;
        });
        return found == records->end() ? nullptr : &*found;
    }

    // Whether a field is empty (NULL) or beyond the record: not held.
    static bool Empty(const DbRecord& r, int position)
    {
        return position >= static_cast<int>(r.size()) || r[static_cast<std::size_t>(position)].empty;
    }

    // A density A + B.T from fields `field` and `field` + 1, written whole so
    // that both come from the same source: both when both are numbers, A with
    // B = 0 when only a single density A is held (B empty), nothing when A is
    // not held or either field holds something other than a finite number.
    void PutDensity(double& a, double& b, const DbRecord& r, int field, const std::string& source)
    {
        const std::optional<double> density = Num(r, field, source);
        const std::optional<double> slope = Num(r, field + 1, source);
        if (!density || (!slope && !Empty(r, field + 1))) return;
        a = *density;
        b = slope.value_or(0.0);
    }

    // A pre-exponential factor and its activation energy from fields `field`
    // and `field` + 1, written whole: both when both are numbers, a factor of
    // 0 alone, nothing when either holds something other than a finite
    // number or when only one of them is held.
    void RatePair(int code, int j, const DbRecord& r, int field, const std::string& source)
    {
        const std::optional<double> factor = Num(r, field, source);
        const std::optional<double> energy = Num(r, field + 1, source);
        if ((!factor && !Empty(r, field)) || (!energy && !Empty(r, field + 1))) return;
        if (factor && (energy || *factor == 0)) Rate(code, j, kFactor, factor, source);
        if (factor && energy) Rate(code, j, kEnergy, energy, source);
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

    // The partner's propagation on a chain ending in monomer `index`, from
    // that monomer's homopropagation and its reactivity ratio (field
    // `field` + side). Without a homopropagation factor (0) there is
    // nothing to derive from, and the cross-propagation stays as it was.
    void CrossPropagation(const DbRecord& r, int field, const Subject& s, const std::string& source)
    {
        const int i = s.index;
        const double homopropagation = m_.RateConst(Propagation(i), i, kSite, kFactor);
        if (homopropagation == 0) return;
        const std::optional<double> ratio = Num(r, field + s.side, source);
        if (ratio && *ratio != 0)
            Derived(Propagation(s.partner), i, kFactor, homopropagation / *ratio, Taken(Propagation(i), i, kFactor),
                    source);
        Derived(Propagation(s.partner), i, kEnergy, m_.RateConst(Propagation(i), i, kSite, kEnergy),
                Taken(Propagation(i), i, kEnergy), source);
    }

    // Cop_Cte, every record naming monomer i and another monomer x of the
    // case, each by the pair's rows. A later record for the same pair
    // overwrites what an earlier one wrote.
    void Copolymerization(int i, int monomers)
    {
        const Field& pair = PairRow(Holder::MonomerPair);
        const std::vector<DbRecord>* records = db_.Table(pair.table);
        if (!records) return;
        const std::string& self = Name(kMonomer, i);
        const std::string source = Source(self, pair.table);
        for (const DbRecord& r : *records) {
            const std::string* first = TextAt(r, pair.key);
            const std::string* second = TextAt(r, pair.partnerKey);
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
                for (const Field* row : FieldsOf(Holder::MonomerPair))
                    Read(*row, r, {.index = i, .partner = x, .side = p}, source);
            }
        }
    }

    // Solv: for each monomer x the first record pairing it with solvent s.
    void SolventTransfer(int s, const std::string& solvent, int monomers)
    {
        for (int x = 1; x <= monomers; ++x)
            if (const DbRecord* pair = SolventRecord(Name(kMonomer, x), solvent))
                for (const Field* row : FieldsOf(Holder::MonomerInSolvent))
                    Read(*row, *pair, {.index = s, .partner = x}, Source(solvent, row->table));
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
    LookupFindings found_;
};

}  // namespace

LookupFindings LookUpComponents(CaseModel& m, const ComponentDb& db) { return Lookup(m, db).Run(); }

std::vector<std::string> LookupMessages(const ComponentLookupReport& report)
{
    if (!report.failure.empty()) return {report.failure};
    const auto line = [](const std::string& lead, const std::vector<std::string>& items) {
        std::string text = lead;
        for (std::size_t k = 0; k < items.size(); ++k) text += (k ? ", " : "") + items[k];
        return text + ".";
    };
    std::vector<std::string> lines;
    const LookupFindings& f = report.found;
    if (!f.notHeld.empty())
        lines.push_back(line("The component database does not hold (names must match exactly): ", f.notHeld));
    if (!f.notNumbers.empty())
        lines.push_back(line("Fields of the component database that are not finite numbers were not read: ",
                             f.notNumbers));
    if (!f.notWritten.empty())
        lines.push_back(line("Values of the component database out of range were not written: ", f.notWritten));
    if (!f.notHeldValues.empty()) {
        // "Butyl acrylate (termination, thermal initiation); Ethylene (...)."
        std::string text = "The component database holds no value for these, and the case keeps its own: ";
        for (std::size_t n = 0; n < f.notHeldValues.size(); ++n) {
            const auto& [name, values] = f.notHeldValues[n];
            text += (n ? "; " : "") + name + " (";
            for (std::size_t k = 0; k < values.size(); ++k) text += (k ? ", " : "") + values[k];
            text += ")";
        }
        lines.push_back(text + ".");
    }
    if (lines.empty()) return {};
    std::string message;
    for (std::size_t k = 0; k < lines.size(); ++k) message += (k ? "\n" : "") + lines[k];
    return {message};
}

ComponentLookupReport GetCompDB(CaseModel& m, const ComponentDbFolders& folders)
{
    const ComponentDbRead read = ReadComponentDb(folders);
    if (!read.db) return {ComponentDbFailure(read), {}};
    return {{}, LookUpComponents(m, *read.db)};
}

}  // namespace quarvel
