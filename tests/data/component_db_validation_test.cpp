// The shipped Quarvel.bdd against what the lookup and the picker read of it:
// tables, field positions, numbers or empty fields where numbers are read,
// keys, the species that must be known in several tables, model numbers, a
// source for every value held, no 0 standing for a value not held, and a few
// values against their references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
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

// The zeros held, (table, key, field), and whether each is the source's own
// value or a simplification; Sources must say which.
enum class Zero { SourcesOwn, Simplification };
const std::map<std::tuple<std::string, std::string, int>, Zero> kHeldZeros = {
    {{"Homop_Cte", "Styrene", 8}, Zero::SourcesOwn},              // Hui & Hamielec: combination only
    {{"Homop_Cte", "Methyl acrylate", 8}, Zero::Simplification},  // predominant mode taken as the only one
    {{"Homop_Cte", "Acrylonitrile", 8}, Zero::Simplification},
    {{"Homop_Cte", "Vinyl acetate", 6}, Zero::Simplification},
    // Friis & Hamielec's correlation, fitted at one temperature: no slopes.
    {{"Homop_Gel", "Vinyl acetate", 6}, Zero::Simplification},
    {{"Homop_Gel", "Vinyl acetate", 8}, Zero::Simplification},
    {{"Homop_Gel", "Vinyl acetate", 10}, Zero::Simplification},
};

// Sources rows read from the work at hand, and rows that only say what is
// not held: every other row marks its values "from memory".
const std::set<std::pair<std::string, std::string>> kNotFromMemory = {
    {"Monomero", "Hexane"},
    {"Monomero", "Methyl acrylate, Acrylonitrile, 1-Hexene"},
    {"Homop_Prop", "all"},  // heat capacities and melt indices not held
    {"Homop_Cte", "Methyl methacrylate, Vinyl acetate, Methyl acrylate, Acrylonitrile, Butyl acrylate"},  // no thermal
    {"Homop_Gel, Homop_Glass, Monomero", "Styrene, Butyl acrylate, Methyl acrylate, Acrylonitrile"},  // searched, none found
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
    // (table, entry) pairs that Sources covers, with the text of the row; a
    // row may name several tables.
    std::map<std::pair<std::string, std::string>, std::string> covered;
    struct Row {
        std::string tables, entries, text;
    };
    std::vector<Row> rows;
    RecordReader sources(db, "Sources");
    while (sources.Next()) {
        EXPECT_FALSE(sources.IsEmpty(2) || sources.Text(2).empty()) << "Sources record " << sources.record();
        rows.push_back({sources.Text(0), sources.Text(1), sources.Text(2)});
        for (const std::string& table : Entries(sources.Text(0)))
            for (const std::string& entry : Entries(sources.Text(1))) covered[{table, entry}] += sources.Text(2);
    }
    // (table, key) of every record holding a number where one is read.
    std::set<std::pair<std::string, std::string>> holding;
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
                    EXPECT_TRUE(kHeldZeros.count({use.table, key, f}))
                        << key << ", field " << f << ": 0 where no value is held (leave it empty)";
                }
            }
            if (held) {
                holding.insert({use.table, key});
                EXPECT_TRUE(covered.count({use.table, key}) || covered.count({use.table, "all"}))
                    << key << " holds values without a source";
            }
        }
    }
    // Each zero's source says whether it is the source's own or simplifies.
    for (const auto& [where, kind] : kHeldZeros) {
        const auto& [table, key, field] = where;
        ASSERT_TRUE(covered.count({table, key})) << key << ": a 0 needs its source";
        const std::string& text = covered[{table, key}];
        if (kind == Zero::Simplification)
            EXPECT_NE(text.find("simplification"), std::string::npos) << key;
        else
            EXPECT_NE(text.find("the source's own value"), std::string::npos) << key;
    }
    // Every row of values not read from the work at hand says so.
    for (const Row& row : rows) {
        if (kNotFromMemory.count({row.tables, row.entries})) continue;
        bool holds = false;
        for (const std::string& table : Entries(row.tables))
            for (const std::string& entry : Entries(row.entries))
                holds = holds || holding.count({table, entry}) ||
                        (entry == "all" && std::any_of(holding.begin(), holding.end(),
                                                       [&](const auto& h) { return h.first == table; }));
        if (!holds) continue;
        std::string lower = row.text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(lower.find("from memory"), std::string::npos) << row.tables << ", " << row.entries;
    }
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

// A density A + B.T (g/L, T in K) at a temperature in °C.
double DensityAt(const std::map<int, double>& record, int a, double celsius)
{
    const auto b = record.find(a + 1);
    return record.at(a) + (b == record.end() ? 0.0 : b->second) * (celsius + 273.15);
}

// The DIPPR liquid density rho = C1/C2^(1 + (1 − T/C3)^C4) mol/dm3, in g/L
// at a temperature in °C.
double Dippr105(double c1, double c2, double c3, double c4, double molarMass, double celsius)
{
    return c1 / std::pow(c2, 1 + std::pow(1 - (celsius + 273.15) / c3, c4)) * molarMass;
}

TEST_F(ShippedDatabase, EveryDensityGivesItsSourcesValuesAt20CelsiusAndAtReactionTemperature)
{
    // The values of each density's source (g/L), as Sources cites them; a
    // single density has its 20 °C value only.
    const struct {
        const char* table;
        const char* name;
        double at20;
        double celsius, atT;
    } sources[] = {
        {"Monomero", "Styrene", 905.6, 60, 868.9},  // Hui & Hamielec (1972)
        {"Monomero", "Methyl methacrylate", 943.2, 60, 896.6},  // Schmidt & Ray (1981)
        {"Monomero", "Vinyl acetate", 931.8, 60, 878.7},  // Hamer, Akramov & Ray (1981)
        {"Monomero", "Toluene", 866.8, 60, 829.8},  // tabulated, CRC Handbook / Riddick et al.
        {"Monomero", "Benzene", 879.0, 60, 836.4},
        {"Monomero", "Ethylbenzene", 867.0, 60, 831.6},
        {"Monomero", "Ethyl acetate", 900.3, 60, 852.4},
        {"Monomero", "Hexane", 660.5, 60, 623.3},  // Perry's Handbook (1997)
        {"Monomero", "Cyclohexane", 778.5, 60, 740.5},
        {"Monomero", "Carbon tetrachloride", 1594.0, 60, 1517.0},
        {"Monomero", "Water", 998.21, 60, 983.20},  // CRC Handbook, properties of water
        // Perry's Handbook (1997), Table 2-30: the DIPPR correlation at 20 and 80 °C.
        {"Monomero", "Methyl acrylate", Dippr105(0.97286, 0.26267, 536, 0.2508, 86.09, 20), 80,
         Dippr105(0.97286, 0.26267, 536, 0.2508, 86.09, 80)},
        {"Monomero", "Acrylonitrile", Dippr105(1.0816, 0.2293, 535, 0.28939, 53.06, 20), 80,
         Dippr105(1.0816, 0.2293, 535, 0.28939, 53.06, 80)},
        {"Monomero", "1-Hexene", Dippr105(0.76925, 0.26809, 504, 0.28571, 84.16, 20), 80,
         Dippr105(0.76925, 0.26809, 504, 0.28571, 84.16, 80)},
        {"Monomero", "Butyl acrylate", 889.8, 0, 0},  // single densities, CRC Handbook
        {"Monomero", "n-Dodecyl mercaptan", 845.0, 0, 0},
        {"Homop_Prop", "Styrene", 1071.9, 60, 1047.7},  // polystyrene, Hui & Hamielec (1972)
        {"Homop_Prop", "Vinyl acetate", 1194.0, 60, 1160.0},  // PVAc, Hamer, Akramov & Ray (1981)
        {"Homop_Prop", "Methyl methacrylate", 1190, 0, 0},  // single densities, Polymer Handbook
        {"Homop_Prop", "Methyl acrylate", 1220, 0, 0},
    };
    const std::pair<const char*, int> densityField[] = {{"Homop_Prop", 2}, {"Monomero", 3}};
    std::set<std::pair<std::string, std::string>> checked;
    for (const auto& c : sources) {
        SCOPED_TRACE(std::string(c.table) + ", " + c.name);
        const int a = std::string(c.table) == "Monomero" ? 3 : 2;
        const std::map<int, double> record = Find(c.table, 0, c.name);
        ASSERT_TRUE(record.count(a));
        EXPECT_NEAR(DensityAt(record, a, 20) / c.at20, 1, 0.005) << DensityAt(record, a, 20);
        if (c.celsius != 0) {
            EXPECT_NEAR(DensityAt(record, a, c.celsius) / c.atT, 1, 0.005) << DensityAt(record, a, c.celsius);
        } else {
            EXPECT_FALSE(record.count(a + 1)) << "a fit without its source values";
        }
        checked.insert({c.table, c.name});
    }
    // No density is held that the table above leaves unchecked.
    for (const auto& [table, a] : densityField) {
        RecordReader r(db, table);
        while (r.Next())
            if (!r.IsEmpty(a)) {
                EXPECT_TRUE(checked.count({table, r.Text(0)})) << table << ", " << r.Text(0);
            }
    }
}

// kp and kt at 60 °C from the database: kt is half the engine's constant of
// combination plus disproportionation (it removes k.[R]2 radicals).
struct AtSixty {
    double kp, kt;
};
AtSixty KineticsAt60(const std::map<int, double>& r, double t = 333.15)
{
    double engine = 0;
    for (int a : {6, 8})
        if (r.count(a)) engine += r.count(a + 1) ? PerSecond(r, a, a + 1, t) : r.at(a) / 60;
    return {PerSecond(r, 2, 3, t), engine / 2};
}

TEST_F(ShippedDatabase, StyreneKineticsAreThoseOfOneSource)
{
    // Hui & Hamielec (1972): kp = 1.051e7.exp(-3557/T), kt = 1.255e9.exp(-844/T)
    // L/(mol·s); kp²/kt at 60 °C 5.9e-4 L/(mol·s). With the IUPAC benchmark kp
    // (341 L/(mol·s)) and the same kt it was 1.17e-3: twice the rate.
    const AtSixty k = KineticsAt60(Find("Homop_Cte", 0, "Styrene"));
    EXPECT_NEAR(k.kp / 242.5, 1, 0.01) << k.kp;
    EXPECT_NEAR(k.kp * k.kp / k.kt / 5.9e-4, 1, 0.01) << k.kp * k.kp / k.kt;
}

TEST_F(ShippedDatabase, EachMonomersPropagationAndTerminationComeFromOneSource)
{
    // The rate data of each monomer, kp2/kt of the pairs measured together
    // (Odian 2004, Table 3-11: kp and kt at 60 °C, L/(mol·s), with their
    // activation energies, kJ/mol), at 60 and at 80 °C; kp that of the
    // pair, or the pulsed-laser benchmark where one is held (MMA: Beuermann
    // et al. 1997; vinyl acetate: Barner-Kowollik et al. 2017), with kt
    // fitted to the pair's kp2/kt, or, for MMA, to the initial rate of the
    // bulk conversion curve at 70 °C (kp2/kt 0.0168 at 60 °C, with the pair's
    // temperature dependence); the transfer constant to the monomer CM =
    // ktrm/kp of Table 3-4.
    struct Arrhenius {
        double a, kilojoules;
        double At(double kelvin) const { return a * std::exp(-kilojoules * 1000 / (8.314 * kelvin)); }
    };
    const struct {
        const char* monomer;
        double kp60, ep, kt60, et;
        std::optional<Arrhenius> benchmark;
        double cm;
        std::optional<double> fitted60;  // kp2/kt at 60 °C where not the pair's
    } sources[] = {
        {"Methyl methacrylate", 515, 26.4, 2.55e7, 11.9, Arrhenius{std::pow(10.0, 6.427), 22.36}, 1.25e-5, 0.0168},
        {"Vinyl acetate", 2300, 18.0, 2.9e7, 21.9, Arrhenius{1.35e7, 20.4}, 2.28e-4, std::nullopt},
        {"Methyl acrylate", 2090, 29.7, 9.5e6, 22.2, std::nullopt, 1.8e-5, std::nullopt},
        {"Acrylonitrile", 1960, 16.2, 7.82e8, 15.5, std::nullopt, 2.8e-5, std::nullopt},
    };
    for (const auto& c : sources) {
        const std::map<int, double> r = Find("Homop_Cte", 0, c.monomer);
        for (double kelvin : {333.15, 353.15}) {
            SCOPED_TRACE(std::string(c.monomer) + " at " + std::to_string(kelvin));
            const auto pair = [&](double at60, double kilojoules) {
                return Arrhenius{at60, kilojoules}.At(kelvin) / Arrhenius{1, kilojoules}.At(333.15);
            };
            const double kp = c.benchmark ? c.benchmark->At(kelvin) : pair(c.kp60, c.ep);
            const double pairs = c.kp60 * c.kp60 / c.kt60;
            const double kp2kt =
                pair(c.kp60, c.ep) * pair(c.kp60, c.ep) / pair(c.kt60, c.et) * c.fitted60.value_or(pairs) / pairs;
            const AtSixty k = KineticsAt60(r, kelvin);
            EXPECT_NEAR(k.kp / kp, 1, 0.005) << k.kp;
            EXPECT_NEAR(k.kp * k.kp / k.kt / kp2kt, 1, 0.01) << k.kp * k.kp / k.kt;
            EXPECT_NEAR(PerSecond(r, 4, 5, kelvin) / k.kp / c.cm, 1, 0.005);
        }
    }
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

TEST_F(ShippedDatabase, EachSolventTransferIsItsPublishedConstantTimesTheMonomersOwnPropagation)
{
    // Cs = ktr/kp at 60 °C, Odian (2004), Table 3-6: taken as independent of
    // temperature, so the ratio holds at 60 and at 80 °C.
    const struct {
        const char* monomer;
        const char* solvent;
        double cs;
    } sources[] = {
        {"Styrene", "Benzene", 0.023e-4},
        {"Styrene", "Cyclohexane", 0.031e-4},
        {"Styrene", "Toluene", 0.125e-4},
        {"Styrene", "Ethylbenzene", 0.67e-4},
        {"Methyl methacrylate", "Benzene", 0.04e-4},
        {"Methyl methacrylate", "Cyclohexane", 0.10e-4},
        {"Methyl methacrylate", "Toluene", 0.20e-4},
        {"Methyl methacrylate", "Ethylbenzene", 1.35e-4},
        {"Vinyl acetate", "Benzene", 1.2e-4},
        {"Vinyl acetate", "Cyclohexane", 7.0e-4},
        {"Vinyl acetate", "Toluene", 21.6e-4},
        {"Vinyl acetate", "Ethylbenzene", 55.2e-4},
    };
    std::set<std::pair<std::string, std::string>> checked;
    for (const auto& c : sources) {
        SCOPED_TRACE(std::string(c.monomer) + " in " + c.solvent);
        std::map<int, double> pair;
        RecordReader r(db, "Solv");
        while (r.Next())
            if (!r.IsEmpty(0) && r.Text(0) == c.monomer && r.Text(1) == c.solvent)
                pair = {{2, r.Number(2)}, {4, r.Number(4)}, {5, r.Number(5)}};
        ASSERT_FALSE(pair.empty());
        EXPECT_EQ(pair.at(2), c.cs);
        const std::map<int, double> kp = Find("Homop_Cte", 0, c.monomer);
        for (double kelvin : {333.15, 353.15})
            EXPECT_NEAR(PerSecond(pair, 4, 5, kelvin) / PerSecond(kp, 2, 3, kelvin) / c.cs, 1, 1e-9) << kelvin;
        checked.insert({c.monomer, c.solvent});
    }
    RecordReader r(db, "Solv");
    while (r.Next())
        if (!r.IsEmpty(0)) {
            EXPECT_TRUE(checked.count({r.Text(0), r.Text(1)})) << r.Text(0) << " in " << r.Text(1) << " unchecked";
        }
}

TEST_F(ShippedDatabase, ReactivityRatiosLieInsideTheHandbooksRangeOfEachPair)
{
    // The spread of the rows of Greenley's table (Polymer Handbook, 4th ed.,
    // section II) for the two pairs whose ratios lay outside it.
    const struct {
        const char* first;
        const char* second;
        double low, high;
    } ranges[] = {
        {"Methyl acrylate", "Vinyl acetate", 2.58, 7.28},
        {"Acrylonitrile", "Methyl methacrylate", -0.016, 0.138},
    };
    for (const auto& c : ranges) {
        RecordReader r(db, "Cop_Cte");
        bool found = false;
        while (r.Next())
            if (r.Text(0) == c.first && r.Text(1) == c.second) {
                found = true;
                EXPECT_GE(r.Number(4), c.low) << c.first;
                EXPECT_LE(r.Number(4), c.high) << c.first;
            }
        EXPECT_TRUE(found) << c.first << " with " << c.second;
    }
}

TEST_F(ShippedDatabase, GelCorrelationsGiveTheirSourcesMultipliersAtTwoTemperatures)
{
    // Model 6: kt/kt0 = exp(-2.(A1.x + A2.x^2 + A3.x^3)), Ai = a + b.T, its
    // parameters 2..7 the pairs (a, b); x read as the polymer volume fraction.
    const auto model6 = [](const std::map<int, double>& r, double kelvin, double x) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += (r.at(5 + 2 * k) + r.at(6 + 2 * k) * kelvin) * std::pow(x, k + 1);
        return std::exp(-2 * sum);
    };
    const struct {
        const char* monomer;
        double kelvin, x, expected;
    } sources[] = {
        // Hui & Hamielec (1972), A1 = 2.57 - 5.05e-3.T, A2 = 9.56 - 1.76e-2.T, A3 = -3.03 + 7.85e-3.T.
        {"Styrene", 333.15, 0.3, std::exp(-2 * ((2.57 - 5.05e-3 * 333.15) * 0.3 + (9.56 - 1.76e-2 * 333.15) * 0.09 +
                                                (-3.03 + 7.85e-3 * 333.15) * 0.027))},
        {"Styrene", 413.15, 0.6, std::exp(-2 * ((2.57 - 5.05e-3 * 413.15) * 0.6 + (9.56 - 1.76e-2 * 413.15) * 0.36 +
                                                (-3.03 + 7.85e-3 * 413.15) * 0.216))},
        // Friis & Hamielec (1976), kt/kt0 = exp(-0.4407.x - 6.7530.x^2 - 0.3495.x^3) at any temperature.
        {"Vinyl acetate", 323.15, 0.3, std::exp(-0.4407 * 0.3 - 6.7530 * 0.09 - 0.3495 * 0.027)},
        {"Vinyl acetate", 343.15, 0.6, std::exp(-0.4407 * 0.6 - 6.7530 * 0.36 - 0.3495 * 0.216)},
    };
    for (const auto& c : sources) {
        SCOPED_TRACE(std::string(c.monomer) + " at " + std::to_string(c.kelvin));
        const std::map<int, double> r = Find("Homop_Gel", 0, c.monomer);
        ASSERT_EQ(r.at(2), 6);
        EXPECT_EQ(r.at(4), 1);  // acts at every free volume
        EXPECT_NEAR(model6(r, c.kelvin, c.x) / c.expected, 1, 1e-12);
    }
}
