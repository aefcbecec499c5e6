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

    LookupFindings Run()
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

    // Named species that no table the lookup reads for their class holds,
    // and for those it holds, the values their records leave empty.
    void NotHeld()
    {
        const auto held = [&](const char* table, int key, const std::string& name) {
            return db_.Find(table, key, name) != nullptr;
        };
        for (int i = 1; i <= Count(kMonomer); ++i) {
            const std::string& name = Name(kMonomer, i);
            if (!held(compdb::kHomopProp, 0, name) && !held(compdb::kMonomero, 0, name) &&
                !held(compdb::kHomopCte, 0, name) && !held(compdb::kHomopGel, 0, name) &&
                !held(compdb::kHomopGlass, 0, name) && !held(compdb::kCopCte, 0, name) &&
                !held(compdb::kCopCte, 1, name))
                Unknown(name);
            else
                MonomerGaps(name);
        }
        for (int s = 1; s <= Count(kSolvent); ++s) {
            const std::string& name = Name(kSolvent, s);
            if (!held(compdb::kMonomero, 0, name) && !held(compdb::kSolv, 1, name))
                Unknown(name);
            else
                PhysicalGaps(name, {});
        }
        for (int n = 1; n <= Count(kInitiator); ++n) {
            const std::string& name = Name(kInitiator, n);
            const DbRecord* r = db_.Find(compdb::kIniciadores, 1, name);
            if (!r) {
                Unknown(name);
                continue;
            }
            std::vector<std::string> gaps;
            if (!Held(r, 9)) gaps.push_back("molecular weight");
            if (!PairHeld(r, 5)) gaps.push_back("decomposition");
            Gaps(name, std::move(gaps));
        }
        for (int c = 1; c <= Count(kTransferAgent); ++c) {
            const std::string& name = Name(kTransferAgent, c);
            if (!held(compdb::kMonomero, 0, name) && !held(compdb::kCta, 1, name)) {
                Unknown(name);
                continue;
            }
            const DbRecord* r = db_.Find(compdb::kMonomero, 0, name);
            Gaps(name, Held(r, 2) ? std::vector<std::string>{} : std::vector<std::string>{"molecular weight"});
        }
    }
    // Monomero's molecular weight and density, then `more`.
    void PhysicalGaps(const std::string& name, std::vector<std::string> more)
    {
        const DbRecord* r = db_.Find(compdb::kMonomero, 0, name);
        std::vector<std::string> gaps;
        if (!Held(r, 2)) gaps.push_back("molecular weight");
        if (!Held(r, 3)) gaps.push_back("density");
        gaps.insert(gaps.end(), more.begin(), more.end());
        Gaps(name, std::move(gaps));
    }
    void MonomerGaps(const std::string& name)
    {
        const DbRecord* polymer = db_.Find(compdb::kHomopProp, 0, name);
        const DbRecord* k = db_.Find(compdb::kHomopCte, 0, name);
        std::vector<std::string> gaps;
        if (!Held(polymer, 2)) gaps.push_back("polymer density");
        if (!PairHeld(k, 2)) gaps.push_back("propagation");
        if (!PairHeld(k, 4)) gaps.push_back("transfer to monomer");
        if (!PairHeld(k, 6) && !PairHeld(k, 8)) gaps.push_back("termination");
        if (!PairHeld(k, 10)) gaps.push_back("thermal initiation");
        PhysicalGaps(name, std::move(gaps));
    }
    void Gaps(const std::string& name, std::vector<std::string> gaps)
    {
        if (name.empty() || gaps.empty()) return;
        for (const auto& [species, values] : found_.notHeldValues)
            if (species == name) return;
        found_.notHeldValues.emplace_back(name, std::move(gaps));
    }
    void Unknown(const std::string& name)
    {
        if (!name.empty()) Once(found_.notHeld, name);
    }

    // Whether a field is empty (NULL) or beyond the record: not held.
    static bool Empty(const DbRecord& r, int position)
    {
        return position >= static_cast<int>(r.size()) || r[static_cast<std::size_t>(position)].empty;
    }
    static bool Held(const DbRecord* r, int position) { return r && !Empty(*r, position); }
    // A factor and its energy are held: both, or a factor of 0 alone (the
    // reaction does not run, whatever its energy).
    static bool PairHeld(const DbRecord* r, int field)
    {
        if (!r) return false;
        if (Held(r, field) && Held(r, field + 1)) return true;
        return Held(r, field) && NumberAt(*r, field) == 0.0;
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

    // Homop_Prop: polymer density, heat capacity (also into its second
    // pair), melt index, and the polymer's free-volume parameters.
    void PolymerProperties(const std::string& name)
    {
        const DbRecord* r = db_.Find(compdb::kHomopProp, 0, name);
        if (!r) return;
        const std::string source = Source(name, compdb::kHomopProp);
        PutDensity(m_.PolymerProps(kPolymerDensityA), m_.PolymerProps(kPolymerDensityA + 1), *r, 2, source);
        for (int first : {kPolymerHeatCapA, kPolymerHeatCapCopyA}) {
            Put(m_.PolymerProps(first), Num(*r, 4, source));
            Put(m_.PolymerProps(first + 1), Num(*r, 5, source));
        }
        Put(m_.PolymerProps(kMeltIndexA), Num(*r, 6, source));
        Put(m_.PolymerProps(kMeltIndexA + 1), Num(*r, 7, source));
        for (int k = 0; k < 3; ++k)
            Put(m_.EffectParam(kFreeVolume, kPolymerFreeVolumeRow + k), Num(*r, 8 + k, source));
    }

    // Monomero: molecular weight, density A and B, free-volume rows of
    // free-volume species p, and for monomers the two partition coefficients.
    void Physical(int slot, const std::string& name, int p, bool monomer)
    {
        const DbRecord* r = db_.Find(compdb::kMonomero, 0, name);
        if (!r) return;
        const std::string source = Source(name, compdb::kMonomero);
        Put(m_.SpeciesProps(slot, kMolecularWeight), Num(*r, 2, source));
        PutDensity(m_.SpeciesProps(slot, kDensityA), m_.SpeciesProps(slot, kDensityB), *r, 3, source);
        for (int k = 0; k < 3; ++k)
            Put(m_.EffectParam(kFreeVolume, FreeVolumeRow(p) + k), Num(*r, 5 + k, source));
        if (monomer) Partitions(slot, *r, source);
    }

    void Partitions(int slot, const DbRecord& r, const std::string& source)
    {
        Put(m_.SpeciesProps(slot, kMonSolvPartition), Num(r, 10, source));
        Put(m_.SpeciesProps(slot, kSolvPolPartition), Num(r, 11, source));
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
            RatePair(code, i, *r, field, source);
            field += 2;
        }
    }

    // Homop_Gel / Homop_Glass: the model number and parameters 1..7 into
    // rows 1 and 2..8 of the model's column.
    void Model(const char* table, int column, const std::string& name)
    {
        const DbRecord* r = db_.Find(table, 0, name);
        if (!r) return;
        const std::string source = Source(name, table);
        Put(m_.EffectParam(column, kModelRow), Num(*r, 2, source));
        for (int f = 4; f <= 10; ++f) Put(m_.EffectParam(column, f - 2), Num(*r, f, source));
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
                    const std::optional<double> ratio = Num(r, 4 + p, source);
                    if (ratio && *ratio != 0)
                        Derived(Propagation(x), i, kFactor, homopropagation / *ratio, Taken(Propagation(i), i, kFactor),
                                source);
                    Derived(Propagation(x), i, kEnergy, m_.RateConst(Propagation(i), i, kSite, kEnergy),
                            Taken(Propagation(i), i, kEnergy), source);
                }
                RatePair(Combination(x), i, r, 6, source);
                RatePair(Disproportionation(x), i, r, 8, source);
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
            RatePair(TransferToSolvent(s), x, *pair, 4, source);
        }
    }

    // Iniciadores, matched by field 1: decomposition and molecular weight.
    void Initiator(int n)
    {
        const int slot = SpeciesSlot(kInitiator, n);
        const std::string& name = m_.CmpNames(slot).str();
        const DbRecord* r = db_.Find(compdb::kIniciadores, 1, name);
        if (!r) return;
        const std::string source = Source(name, compdb::kIniciadores);
        Put(m_.SpeciesProps(slot, kMolecularWeight), Num(*r, 9, source));
        RatePair(kInitiatorDecomposition, n, *r, 5, source);
    }

    // Chain-transfer agents are looked up in Monomero (the table CTA only
    // lists names for the picker).
    void TransferAgent(int c)
    {
        const int slot = SpeciesSlot(kTransferAgent, c);
        const std::string& name = m_.CmpNames(slot).str();
        const DbRecord* r = db_.Find(compdb::kMonomero, 0, name);
        if (!r) return;
        const std::string source = Source(name, compdb::kMonomero);
        Put(m_.SpeciesProps(slot, kMolecularWeight), Num(*r, 2, source));
        Partitions(slot, *r, source);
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
