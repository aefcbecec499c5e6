#include <gtest/gtest.h>

#include "case_fixture.h"
#include "database.h"

using namespace quarvel;
using casetest::Column;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    casetest::TempFolder folder;
    std::string path = folder.file("layer.qvc");
    const std::vector<FieldDef> fields = {
        {"N", FieldType::Int16}, {"X", FieldType::Double}, {"NAME", FieldType::Text30}};

    Database Make()
    {
        Database db = Database::Create(path);
        db.CreateTable("T", fields);
        return db;
    }
};

}  // namespace

TEST_F(DatabaseTest, TablesKeepFieldOrderDeclaredTypesAndRecordOrder)
{
    {
        Database db = Make();
        db.CreateTable("A second", {{"Z", FieldType::Double}});
        RecordWriter w(db, "T");
        for (int i = 0; i < 5; ++i) {
            // Set the fields out of their order: positions decide.
            w.Set(2, std::string_view("row " + std::to_string(i)));
            w.Set(0, static_cast<double>(10 - i));
            w.Set(1, 1.0 / (i + 3));
            w.Update();
        }
        db.Close();
    }
    EXPECT_EQ(casetest::TableNames(path), (std::vector<std::string>{"T", "A second"}));
    EXPECT_EQ(casetest::Columns(path, "T"),
              (std::vector<Column>{{"N", "SMALLINT"}, {"X", "DOUBLE"}, {"NAME", "VARCHAR(30)"}}));

    Database db = Database::OpenReadOnly(path);
    EXPECT_EQ(db.Fields("T"), fields);
    RecordReader r(db, "T");
    EXPECT_EQ(r.FieldCount(), 3);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(r.Next());
        EXPECT_EQ(r.Int16(0), 10 - i);
        EXPECT_EQ(r.Number(1), 1.0 / (i + 3));  // doubles come back bit for bit
        EXPECT_EQ(r.Text(2), "row " + std::to_string(i));
    }
    EXPECT_FALSE(r.Next());
    EXPECT_FALSE(r.Next());
    EXPECT_THROW(r.Number(0), DbError);  // no current record
}

TEST_F(DatabaseTest, RecordsComeBackInInsertionOrderEvenAfterDeletions)
{
    Database db = Make();
    RecordWriter w(db, "T");
    for (int i = 1; i <= 4; ++i) {
        w.Set(0, static_cast<double>(i));
        w.Update();
    }
    db.Execute("DELETE FROM \"T\" WHERE \"N\" = 2");
    w.Set(0, 9.0);
    w.Update();
    RecordReader r(db, "T");
    std::vector<int> order;
    while (r.Next()) order.push_back(r.Int16(0));
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 9}));
}

TEST_F(DatabaseTest, EnforcesTheSixteenBitRangeAndRoundsToWholeNumbers)
{
    Database db = Make();
    RecordWriter w(db, "T");
    struct Row {
        double value;
        bool ok;
        int stored;
    };
    const Row rows[] = {{32767, true, 32767}, {-32768, true, -32768}, {32768, false, 0}, {-32769, false, 0},
                        {2.5, true, 2},       {3.5, true, 4},         {-0.4, true, 0},   {1e9, false, 0}};
    for (const auto& row : rows) {
        if (!row.ok) {
            EXPECT_THROW(w.Set(0, row.value), DbError) << row.value;
            continue;
        }
        w.Set(0, row.value);
        w.Update();
        RecordReader r(db, "T");
        int last = 0;
        while (r.Next()) last = r.Int16(0);
        EXPECT_EQ(last, row.stored) << row.value;
    }
}

TEST_F(DatabaseTest, TextIsLimitedToThirtyCharactersAndNumberFieldsTakeOnlyNumbers)
{
    Database db = Make();
    RecordWriter w(db, "T");
    EXPECT_NO_THROW(w.Set(2, std::string_view(std::string(30, 'x'))));
    EXPECT_NO_THROW(w.Set(2, std::string_view(std::string(28, 'x') + "\xc3\xa4\xc3\xb6")));  // 30 characters
    EXPECT_THROW(w.Set(2, std::string_view(std::string(31, 'x'))), DbError);
    EXPECT_THROW(w.Set(1, std::string_view("12,5")), DbError);
    EXPECT_THROW(w.Set(1, std::string_view("abc")), DbError);
    EXPECT_THROW(w.Set(1, std::string_view("")), DbError);
    EXPECT_NO_THROW(w.Set(1, std::string_view(" -1.25E+02 ")));
    EXPECT_THROW(w.Set(0, std::string_view("7 apples")), DbError);
    EXPECT_THROW(w.Set(1, std::numeric_limits<double>::quiet_NaN()), DbError);
    EXPECT_THROW(w.Set(1, std::numeric_limits<double>::infinity()), DbError);
    EXPECT_THROW(w.Set(3, 1.0), DbError);   // no field at position 3
    EXPECT_THROW(w.Set(-1, 1.0), DbError);
    w.Update();
    RecordReader r(db, "T");
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Number(1), -125.0);
}

TEST_F(DatabaseTest, EmptyFieldsAndForeignValuesAreNeverReadAsNumbers)
{
    {
        Database db = Make();
        RecordWriter w(db, "T");
        w.Update();  // every field empty
        db.Close();
    }
    // Values another program could have put into the file.
    casetest::Exec(path, "INSERT INTO T VALUES ('12.5', ' 3 ', 99), ('1,5', 40000, 'x'), (2.5, x'00', NULL)");
    Database db = Database::OpenReadOnly(path);
    RecordReader r(db, "T");
    ASSERT_TRUE(r.Next());
    EXPECT_TRUE(r.IsEmpty(0));
    EXPECT_THROW(r.Number(0), DbError);
    EXPECT_THROW(r.Int16(0), DbError);
    EXPECT_THROW(r.Text(2), DbError);
    try {
        r.Number(1);
        ADD_FAILURE();
    } catch (const DbError& e) {
        // The message says where.
        EXPECT_NE(std::string(e.what()).find("table T, record 1, field X (position 1)"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Number(0), 12.5);      // numeric text converts
    EXPECT_THROW(r.Int16(0), DbError);  // but 12.5 is no 16-bit integer
    EXPECT_EQ(r.Number(1), 3.0);
    EXPECT_EQ(r.Text(2), "99");
    ASSERT_TRUE(r.Next());
    EXPECT_THROW(r.Number(0), DbError);  // "1,5" is not a number
    EXPECT_THROW(r.Int16(1), DbError);   // outside the 16-bit range
    EXPECT_EQ(r.Number(1), 40000.0);
    ASSERT_TRUE(r.Next());
    EXPECT_THROW(r.Int16(0), DbError);  // 2.5 is not a 16-bit integer
    EXPECT_EQ(r.Number(0), 2.5);
    EXPECT_THROW(r.Number(1), DbError);  // binary data
    EXPECT_FALSE(r.Next());
}

TEST_F(DatabaseTest, NamesWithQuotesAndApostrophesAreSafe)
{
    const std::string table = "Run \"A\"; DROP TABLE T; --'";
    const std::string field = "2,2'-azobis \"AIBN\"";
    const std::string value = "2,2'-azobis(isobutyronitrile)";
    {
        Database db = Make();
        db.CreateTable(table, {{field, FieldType::Text30}});
        RecordWriter w(db, table);
        w.Set(0, std::string_view(value));
        w.Update();
        w.Set(0, std::string_view("'); DELETE FROM T; --"));
        w.Update();
        db.Close();
    }
    EXPECT_EQ(casetest::TableNames(path), (std::vector<std::string>{"T", table}));
    EXPECT_EQ(casetest::Columns(path, table), (std::vector<Column>{{field, "VARCHAR(30)"}}));
    Database db = Database::Open(path);
    EXPECT_TRUE(db.HasTable(table));
    RecordReader r(db, table);
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Text(0), value);
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Text(0), "'); DELETE FROM T; --");
}

TEST_F(DatabaseTest, ListsAndDeletesTables)
{
    Database db = Make();
    db.CreateTable("RA1", {{"T", FieldType::Double}});
    db.CreateTable("RB1", {{"T", FieldType::Double}});
    EXPECT_EQ(db.Tables(), (std::vector<std::string>{"T", "RA1", "RB1"}));
    EXPECT_TRUE(db.HasTable("ra1"));  // table names ignore letter case
    casetest::DropTable(db, "RA1");
    EXPECT_EQ(db.Tables(), (std::vector<std::string>{"T", "RB1"}));
    EXPECT_FALSE(db.HasTable("RA1"));
    EXPECT_THROW(casetest::DropTable(db, "RA1"), DbError);
    EXPECT_THROW(RecordReader(db, "RA1"), DbError);
    EXPECT_THROW(db.CreateTable("RB1", {{"T", FieldType::Double}}), DbError);
}

TEST_F(DatabaseTest, RefusesFilesThatAreNotDatabasesAndCreatingOverADatabase)
{
    casetest::WriteFile(path, "This is a text file, not a database.\n");
    EXPECT_THROW(Database::OpenReadOnly(path), DbError);
    EXPECT_THROW(Database::Open(folder.file("missing.qvc")), DbError);
    std::remove(path.c_str());
    Make().Close();
    EXPECT_THROW(Database::Create(path), DbError);
}
