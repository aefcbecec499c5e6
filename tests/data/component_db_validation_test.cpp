// The shipped Quarvel.bdd against what the lookup and the picker read of it:
// tables, field positions, numbers or empty fields where numbers are read,
// keys, the species that must be known in several tables, model numbers, a
// source for every value held, no 0 standing for a value not held, and a few
// values against their references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "database.h"

using namespace quarvel;

namespace {

// What is read of a table: the key (name) fields and the number fields.
struct TableUse {
    const char* table;
    std::vector<int> keys;
    std::vector<int> numbers;
};

const std::vector<TableUse> kReadFields = {
    {"Homop_Prop", {0}, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"Monomero", {0}, {2, 3, 5, 6, 7, 10, 11}},
    {"Homop_Cte", {0}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"Homop_Gel", {0}, {2, 4, 5, 6, 7, 8, 9, 10}},
    {"Homop_Glass", {0}, {2, 4, 5, 6, 7, 8, 9, 10}},
    {"Cop_Cte", {0, 1}, {4, 5, 6, 7, 8, 9}},
    {"Solv", {0, 1}, {4, 5}},
    {"Iniciadores", {1}, {5, 6, 9}},
    {"CTA", {1}, {}},
    {"CoCat", {1}, {}},
    {"Emuls", {1}, {}},
    {"Impurity", {1}, {}},
};

using Record = std::vector<std::string>;  // the key fields, in the order of TableUse::keys

// Key fields that may be empty: a solvent's record that pairs it with no
// monomer (the picker lists it, the lookup never matches it).
bool MayBeEmpty(const std::string& table, int key) { return table == "Solv" && key == 0; }

// The zeros the literature gives: (table, key, field).
const std::set<std::tuple<std::string, std::string, int>> kLiteratureZeros = {
    {"Homop_Cte", "Styrene", 8},  // termination all by combination (Hui & Hamielec 1972)
};

class ShippedDatabase : public ::testing::Test {
protected:
    Database db = Database::OpenReadOnly(QUARVEL_COMPONENT_DB);

    std::vector<Record> Keys(const TableUse& use)
    {
        std::vector<Record> records;
        RecordReader r(db, use.table);
        while (r.Next()) {
            Record keys;
            for (int k : use.keys) keys.push_back(r.IsEmpty(k) ? std::string() : r.Text(k));
            records.push_back(keys);
        }
        return records;
    }

    std::set<std::string> Names(const char* table, int field)
    {
        std::set<std::string> names;
        RecordReader r(db, table);
        while (r.Next())
            if (!r.IsEmpty(field)) names.insert(r.Text(field));
        return names;
    }

    // The number fields of the record whose field `key` is `name`.
    std::map<int, double> Find(const char* table, int key, const std::string& name)
    {
        RecordReader r(db, table);
        while (r.Next())
            if (r.Text(key) == name) {
                std::map<int, double> values;
                for (int f = 0; f < r.FieldCount(); ++f)
                    if (f != key && !r.IsEmpty(f) && r.fields()[f].type != FieldType::Text30) values[f] = r.Number(f);
                return values;
            }
        ADD_FAILURE() << name << " is not in " << table;
        return {};
    }
};

}  // namespace

TEST_F(ShippedDatabase, EveryReadFieldIsThereWithItsTypeAndEveryValueIsANumberOrEmpty)
{
    for (const TableUse& use : kReadFields) {
        SCOPED_TRACE(use.table);
        ASSERT_TRUE(db.HasTable(use.table));
        const std::vector<FieldDef> fields = db.Fields(use.table);
        const int widest = std::max(*std::max_element(use.keys.begin(), use.keys.end()),
                                    use.numbers.empty() ? 0 : *std::max_element(use.numbers.begin(), use.numbers.end()));
        ASSERT_GT(static_cast<int>(fields.size()), widest);
        for (int k : use.keys) EXPECT_EQ(fields[k].type, FieldType::Text30) << "key field " << k;
        for (int f : use.numbers) EXPECT_NE(fields[f].type, FieldType::Text30) << "number field " << f;

        RecordReader r(db, use.table);
        int records = 0;
        while (r.Next()) {
            ++records;
            for (int k : use.keys) {
                if (MayBeEmpty(use.table, k) && r.IsEmpty(k)) continue;
                ASSERT_FALSE(r.IsEmpty(k)) << "record " << r.record() << ", key field " << k;
                const std::string name = r.Text(k);
                EXPECT_FALSE(name.empty()) << "record " << r.record();
                EXPECT_EQ(name.find_first_not_of(' '), 0u) << "leading blank in \"" << name << '"';
                EXPECT_EQ(name.find_last_not_of(' '), name.size() - 1) << "trailing blank in \"" << name << '"';
                EXPECT_LE(name.size(), kText30Length) << name;
            }
            for (int f : use.numbers)
                if (!r.IsEmpty(f)) {
                    EXPECT_NO_THROW(r.Number(f)) << "record " << r.record() << ", field " << f;
                }
        }
        EXPECT_GT(records, 0);
    }
}

TEST_F(ShippedDatabase, KeysAreUniqueAndPairsNameTwoMonomersOnce)
{
    for (const TableUse& use : kReadFields) {
        SCOPED_TRACE(use.table);
        std::set<Record> seen;
        for (Record keys : Keys(use)) {
            // A copolymer pair is the same pair in either order.
            if (std::string(use.table) == "Cop_Cte") {
                EXPECT_NE(keys[0], keys[1]) << "self-pair";
                std::sort(keys.begin(), keys.end());
            }
            EXPECT_TRUE(seen.insert(keys).second) << "repeated key " << keys[0];
        }
    }
}

TEST_F(ShippedDatabase, SpeciesAreKnownWhereverTheLookupLooksThemUp)
{
    const std::set<std::string> species = Names("Monomero", 0);
    const std::set<std::string> monomers = Names("Homop_Prop", 0);
    for (const char* table : {"Monomero", "Homop_Cte", "Homop_Gel", "Homop_Glass"}) {
        const std::set<std::string> known = Names(table, 0);
        for (const std::string& m : monomers) EXPECT_TRUE(known.count(m)) << m << " missing in " << table;
    }
    for (const std::string& m : Names("Homop_Cte", 0)) EXPECT_TRUE(monomers.count(m)) << m;
    for (const std::string& s : Names("Solv", 1)) EXPECT_TRUE(species.count(s)) << "solvent " << s;
    for (const std::string& c : Names("CTA", 1)) EXPECT_TRUE(species.count(c)) << "chain-transfer agent " << c;
    for (const char* table : {"Solv", "Cop_Cte"})
        for (const std::string& m : Names(table, 0)) EXPECT_TRUE(monomers.count(m)) << m << " of " << table;
    for (const std::string& m : Names("Cop_Cte", 1)) EXPECT_TRUE(monomers.count(m)) << m;
}

// The entries a Sources row covers: "all", or names separated by ", ".
std::set<std::string> Entries(const std::string& entry)
{
    std::set<std::string> names;
    std::string::size_type from = 0;
    while (from <= entry.size()) {
        const std::string::size_type to = std::min(entry.find(", ", from), entry.size());
        names.insert(entry.substr(from, to - from));
        from = to + 2;
    }
    return names;
}

TEST_F(ShippedDatabase, EveryValueHeldHasItsSourceAndNoZeroStandsForAValueNotHeld)
{
    // (table, entry) pairs that Sources covers; a row may name several tables.
    std::set<std::pair<std::string, std::string>> covered;
    RecordReader sources(db, "Sources");
    while (sources.Next()) {
        EXPECT_FALSE(sources.IsEmpty(2) || sources.Text(2).empty()) << "Sources record " << sources.record();
        for (const std::string& table : Entries(sources.Text(0)))
            for (const std::string& entry : Entries(sources.Text(1))) covered.insert({table, entry});
    }
    for (const TableUse& use : kReadFields) {
        SCOPED_TRACE(use.table);
        RecordReader r(db, use.table);
        while (r.Next()) {
            if (r.IsEmpty(use.keys[0])) continue;
            const std::string key = r.Text(use.keys[0]);
            bool held = false;
            for (int f : use.numbers) {
                if (r.IsEmpty(f)) continue;
                held = true;
                if (r.Number(f) == 0) {
                    EXPECT_TRUE(kLiteratureZeros.count({use.table, key, f}))
                        << key << ", field " << f << ": 0 where no value is held (leave it empty)";
                }
            }
            if (held) {
                EXPECT_TRUE(covered.count({use.table, key}) || covered.count({use.table, "all"}))
                    << key << " holds values without a source";
            }
        }
    }
    for (const auto& [table, key, field] : kLiteratureZeros)
        EXPECT_TRUE(covered.count({table, key})) << key << ": a literature 0 needs its source";
}

TEST_F(ShippedDatabase, DensityCoefficientBIsHeldOnlyWithItsA)
{
    const std::pair<const char*, int> densities[] = {{"Homop_Prop", 2}, {"Monomero", 3}};
    for (const auto& [table, a] : densities) {
        RecordReader r(db, table);
        while (r.Next()) {
            if (r.IsEmpty(a + 1)) continue;
            EXPECT_FALSE(r.IsEmpty(a)) << table << ", " << r.Text(0) << ": B without A";
            // A fit for liquids and polymers: density falls as T rises.
            EXPECT_LT(r.Number(a + 1), 0) << table << ", " << r.Text(0);
        }
    }
}

TEST_F(ShippedDatabase, ASolventIsListedOnceUnlessItsPairsAreReal)
{
    std::map<std::string, int> records, unpaired;
    RecordReader r(db, "Solv");
    while (r.Next()) {
        const std::string solvent = r.Text(1);
        ++records[solvent];
        if (r.IsEmpty(0)) {
            ++unpaired[solvent];
            // A record without a monomer holds nothing.
            for (int f = 2; f < r.FieldCount(); ++f) EXPECT_TRUE(r.IsEmpty(f)) << solvent << ", field " << f;
        } else {
            // A pair holds its transfer constant.
            EXPECT_FALSE(r.IsEmpty(4) || r.IsEmpty(5)) << r.Text(0) << " in " << solvent;
        }
    }
    for (const auto& [solvent, n] : unpaired) EXPECT_EQ(records[solvent], 1) << solvent << " is also paired";
    // Every solvent of Monomero that no pair holds is still named for the picker.
    for (const char* solvent : {"Water", "Ethyl acetate", "Hexane"}) EXPECT_EQ(records[solvent], 1) << solvent;
}

TEST_F(ShippedDatabase, ModelNumbersHaveAnEntryInTheModelLists)
{
    const struct {
        const char* table;
        int highest;
    } models[] = {{"Homop_Gel", 9}, {"Homop_Glass", 5}};
    for (const auto& model : models) {
        RecordReader r(db, model.table);
        while (r.Next()) {
            if (r.IsEmpty(2)) continue;  // no model held
            const double n = r.Number(2);
            EXPECT_EQ(n, std::floor(n)) << model.table << " record " << r.record();
            EXPECT_GE(n, 0) << model.table << " record " << r.record();
            EXPECT_LE(n, model.highest) << model.table << " record " << r.record();
        }
    }
}

// The engine's constant k = A·exp(−E/(R·T)) from the database's A per minute
// and E in cal/mol, R = 1.987 cal/(mol·K) as the engine takes it.
double PerSecond(const std::map<int, double>& record, int a, int e, double kelvin)
{
    return record.at(a) / 60 * std::exp(-record.at(e) / (1.987 * kelvin));
}

TEST_F(ShippedDatabase, StyrenePropagationAt60CelsiusIsTheIupacBenchmark)
{
    // Buback et al., Macromol. Chem. Phys. 196 (1995) 3267: A = 10^7.630
    // L/(mol·s), E = 32.51 kJ/mol, with R = 8.314 J/(mol·K).
    const double t = 333.15;
    const double benchmark = std::pow(10.0, 7.630) * std::exp(-32510 / (8.314 * t));
    EXPECT_NEAR(benchmark, 341, 2);
    const double kp = PerSecond(Find("Homop_Cte", 0, "Styrene"), 2, 3, t);
    EXPECT_NEAR(kp / benchmark, 1, 0.05) << kp << " L/(mol·s)";
}

TEST_F(ShippedDatabase, AibnHalfLifeAt70CelsiusIsTheHandbookValue)
{
    // Odian, Principles of Polymerization, 4th ed. (2004), Table 3-13: 4.8 h.
    const double kd = PerSecond(Find("Iniciadores", 1, "AIBN"), 5, 6, 343.15);
    const double hours = std::log(2.0) / kd / 3600;
    EXPECT_NEAR(hours / 4.8, 1, 0.10) << hours << " h";
}

TEST_F(ShippedDatabase, PersulfateHalfLifeAt70CelsiusInWaterIsTheHandbookValue)
{
    // Polymer Handbook, 4th ed. (1999), section II: kd = 2.33e-5 1/s at 70 °C
    // in water, a half-life of 8.3 h.
    const std::map<int, double> persulfate = Find("Iniciadores", 1, "Potassium persulfate");
    const double hours = std::log(2.0) / PerSecond(persulfate, 5, 6, 343.15) / 3600;
    EXPECT_NEAR(hours / 8.26, 1, 0.30) << hours << " h";
}
