/*
 * Exercises the SQL store on real SQLite files in temporary directories and reads back what SQLite
 * holds. The fixture gives each SqlTest a fresh store with one table t. Statements reach the store
 * directly, through an SqlExec that runs or merely counts them, or through an SqlBatch; results
 * come back as SqlRows or row by row through an SqlReader. Writes stay in an open transaction
 * until commit, which a second connection makes visible. Cells without a number are gathered while
 * they are read and summed up when log_no_values is called.
 */
#include "core/sql/NoValueLog.h"
#include "core/sql/SQL.h"
#include "core/sql/SqlBatch.h"
#include "core/sql/SqlExec.h"
#include "core/sql/SqlReader.h"
#include "support/LogOf.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A store on a fresh file in its own directory.
class Store : public SQL {
public:
    explicit Store(const QString& path) { _connect(path, true); }
};

// GoogleTest builds a new fixture for each test, so no rows or open transaction carry over from
// one test to the next.
class SqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.is_open());
        ASSERT_TRUE(store.execute_all(QStringLiteral("CREATE TABLE t (k INTEGER, v TEXT NOT NULL)")));
    }
    // Must stay declared before store: the store's path comes from dir, and destruction in reverse
    // order ends the store before the directory is removed.
    QTemporaryDir dir;
    Store store { dir.filePath(QStringLiteral("t.db")) };
};

TEST_F(SqlTest, TextsRoundTripAndQuotesAreStoredEncoded)
{
    // The null QString goes into a NOT NULL column, so its insert passes only if it is stored as
    // an empty text instead of NULL. Qt then compares null and empty strings as equal.
    const QString texts[] = { QStringLiteral("l'eau"), QStringLiteral("''"), QStringLiteral("say \"hi\""),
        QStringLiteral("back`tick; DROP TABLE t; --"), QString(), QStringLiteral("été") };
    for (const QString& text : texts) {
        ASSERT_TRUE(store.execute_all(QStringLiteral("DELETE FROM t")));
        ASSERT_TRUE(store.execute_all(QStringLiteral("INSERT INTO t VALUES (1, ?)"), { text }));
        const auto row = store.execute(QStringLiteral("SELECT v FROM t"));
        ASSERT_TRUE(row) << text.toStdString();
        EXPECT_EQ(row->at(0).toString(), text);
    }
    store.execute_all(QStringLiteral("DELETE FROM t"));
    store.execute_all(QStringLiteral("INSERT INTO t VALUES (1, ?)"), { QStringLiteral("l'eau") });
    // Compares inside SQLite, before any decoding on the way out, so a count of 1 shows that l'eau
    // is held as l&#39;eau.
    const auto raw = store.execute(QStringLiteral("SELECT count(*) FROM t WHERE v = 'l&#39;eau'"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->at(0).toInt(), 1);
}

TEST_F(SqlTest, EncodedQuoteWrittenByOthersReadsAsQuote)
{
    store.execute_all(QStringLiteral("INSERT INTO t VALUES (1, 'a&#39;b&#39;')"));
    // The second column is a literal and belongs to no table, so decoding cannot depend on the
    // column a text came from.
    const auto row = store.execute(QStringLiteral("SELECT v, 'x&#39;' FROM t"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at(0).toString(), QStringLiteral("a'b'"));
    EXPECT_EQ(row->at(1).toString(), QStringLiteral("x'"));
}

TEST_F(SqlTest, NoRowAndErrors)
{
    // execute gives no value both when there is no row and when the statement fails; execute_all
    // tells them apart, with an empty result for the first and no value for the second.
    EXPECT_FALSE(store.execute(QStringLiteral("SELECT v FROM t")));
    const auto all = store.execute_all(QStringLiteral("SELECT v FROM t"));
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->empty());

    EXPECT_FALSE(store.execute(QStringLiteral("SELECT x FROM missing")));
    EXPECT_FALSE(store.execute_all(QStringLiteral("SELECT x FROM missing")));
    EXPECT_FALSE(store.execute_all(QStringLiteral("INSERT INTO t VALUES (1, NULL)")));
    EXPECT_FALSE(store.execute_all(QStringLiteral("not sql at all")));
    // The store goes on after an error.
    EXPECT_TRUE(store.execute_all(QStringLiteral("INSERT INTO t VALUES (2, 'ok')")));
    EXPECT_EQ(store.execute_all(QStringLiteral("SELECT v FROM t"))->size(), 1);
}

TEST_F(SqlTest, ValueKindsAndBooleans)
{
    ASSERT_TRUE(store.execute_all(QStringLiteral("CREATE TABLE b (flag BOOLEAN, n INTEGER, x REAL, e TEXT)")));
    // 1 << 40 is 1099511627776, beyond 32 bits, so it comes back whole only if integers are bound
    // and read as 64 bits.
    store.execute_all(QStringLiteral("INSERT INTO b VALUES (?, ?, ?, ?)"), { true, qint64(1) << 40, 2.5, QString() });
    store.execute_all(QStringLiteral("INSERT INTO b VALUES (TRUE, 0, 0, NULL)"));
    // An invalid QVariant is bound as NULL, unlike the null QString in the first row, which is
    // stored as an empty text.
    store.execute_all(QStringLiteral("INSERT INTO b VALUES (?, ?, ?, ?)"), { false, 0, 0.0, QVariant() });
    const auto rows = store.execute_all(QStringLiteral("SELECT flag, n, x, e, e IS NULL FROM b"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->at(0, 0).toLongLong(), 1);
    EXPECT_EQ(rows->at(0, 1).toLongLong(), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(rows->at(0, 2).toDouble(), 2.5);
    EXPECT_EQ(rows->at(0, 3).userType(), QMetaType::QString) << "an empty text is not NULL";
    EXPECT_EQ(rows->at(0, 4).toInt(), 0);
    EXPECT_EQ(rows->at(1, 0).toLongLong(), 1);
    EXPECT_EQ(rows->at(2, 0).toLongLong(), 0);
    EXPECT_EQ(rows->at(2, 4).toInt(), 1);
}

// One SQL text is run 500 times with new values: a binding left over from an earlier call would
// break the pairing v = 2k.
TEST_F(SqlTest, ReusedStatementRebindsEveryCall)
{
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?)");
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(store._run(insert, { i, QString::number(i * 2) }, nullptr));
    // Picks k = 7, 107, 207, 307 and 407, so row r holds 100 * r + 7; for r = 2 that is 207, with
    // the text 414.
    const auto rows = store.execute_all(QStringLiteral("SELECT k, v FROM t WHERE k % 100 = 7 ORDER BY k"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(rows->at(r, 0).toInt(), 100 * r + 7);
        EXPECT_EQ(rows->at(r, 1).toString(), QString::number((100 * r + 7) * 2));
    }
}

TEST_F(SqlTest, WritesWaitForCommit)
{
    const QString path = store.path();
    // Commits the table made in SetUp; without this the second connection would find no t and its
    // count would fail.
    store.commit();
    store.execute_all(QStringLiteral("INSERT INTO t VALUES (1, 'a')"));
    store.execute_all(QStringLiteral("INSERT INTO t VALUES (2, 'b')"));

    Store other(path);
    const auto before = other.execute(QStringLiteral("SELECT count(*) FROM t"));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->at(0).toInt(), 0);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(other.execute(QStringLiteral("SELECT count(*) FROM t"))->at(0).toInt(), 2);

    store.execute_all(QStringLiteral("INSERT INTO t VALUES (3, 'c')"));
    store.rollback();
    EXPECT_EQ(store.execute(QStringLiteral("SELECT count(*) FROM t"))->at(0).toInt(), 2);
}

// Counting looks at the SQL text alone, so tables that do not exist and missing parameters pass.
// Letter case does not matter, and "insert or replace" counts as an insert.
TEST(SqlExecTest, CountingRunsNothingAndClassifiesByText)
{
    SaveCounts counts;
    const SqlExec exec = SqlExec::counting(counts);
    EXPECT_TRUE(exec(QStringLiteral("insert or replace into x values (?)"), { 1 }));
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO missing VALUES (1)")));
    EXPECT_TRUE(exec(QStringLiteral("UPDATE info SET value = ? WHERE key = ?")));
    EXPECT_TRUE(exec(QStringLiteral("DELETE FROM x")));
    const auto rows = exec.rows(QStringLiteral("SELECT * FROM x"));
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    // row has no row to hand back and gives no value, whereas rows gives an empty result; both
    // selects still count, as other.
    EXPECT_FALSE(exec.row(QStringLiteral("SELECT * FROM x")));
    EXPECT_EQ(counts.insert, 2);
    EXPECT_EQ(counts.update, 1);
    EXPECT_EQ(counts.delete_, 1);
    EXPECT_EQ(counts.other, 2);
    EXPECT_EQ(counts.total(), 6);
}

TEST_F(SqlTest, RunningExecCallsProgressAfterEveryStatement)
{
    int calls = 0;
    const SqlExec::Progress progress = [&] { ++calls; };
    const SqlExec exec = SqlExec::running(store, &progress);
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), { 1, QStringLiteral("a") }));
    EXPECT_FALSE(exec(QStringLiteral("INSERT INTO missing VALUES (1)")));
    const auto row = exec.row(QStringLiteral("SELECT v FROM t WHERE k = ?"), { 1 });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(exec.rows(QStringLiteral("SELECT v FROM t"))->size(), 1);
    // One call each for the insert, the failing insert, row and rows: a failed statement counts as
    // progress too.
    EXPECT_EQ(calls, 4);
}

TEST_F(SqlTest, EachReadsRowsInPlaceAndCountingReadsNone)
{
    store.execute_all(QStringLiteral("INSERT INTO t VALUES (1, 'l&#39;eau'), (2, ''), (NULL, 'x')"));
    QStringList seen;
    const SqlExec exec = SqlExec::running(store);
    EXPECT_TRUE(exec.each(QStringLiteral("SELECT k, v, 0.5 FROM t ORDER BY rowid"), {}, [&](const SqlReader& row) {
        EXPECT_EQ(row.columns(), 3);
        EXPECT_DOUBLE_EQ(row.real(2), 0.5);
        seen << (row.is_null(0) ? QStringLiteral("null") : QString::number(row.integer(0))) + QLatin1Char(':')
                + row.text(1);
    }));
    EXPECT_EQ(seen, QStringList({ "1:l'eau", "2:", "null:x" }));
    EXPECT_FALSE(exec.each(QStringLiteral("SELECT v FROM missing"), {}, [](const SqlReader&) {}));

    SaveCounts counts;
    bool called = false;
    EXPECT_TRUE(SqlExec::counting(counts).each(
        QStringLiteral("SELECT v FROM t"), {}, [&](const SqlReader&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(counts.other, 1);
}

TEST(SqlGroupedRowsTest, RangesPerParent)
{
    // Two columns, filled cell by cell from left to right: twelve appends make six rows, already
    // sorted by parent.
    SqlRows rows(2);
    for (auto [parent, value] : { std::pair { 3, 10 }, { 3, 11 }, { 5, 20 }, { 8, 30 }, { 8, 31 }, { 8, 32 } }) {
        rows.append(parent);
        rows.append(value);
    }
    const SqlGroupedRows grouped(rows, 0);
    // Ranges are half open, first row included and last excluded: parent 8 owns rows 3, 4 and 5,
    // hence (3, 6).
    EXPECT_EQ(grouped.range(3), std::make_pair(0, 2));
    EXPECT_EQ(grouped.range(5), std::make_pair(2, 3));
    EXPECT_EQ(grouped.range(8), std::make_pair(3, 6));
    const auto none = grouped.range(4);
    EXPECT_EQ(none.first, none.second);
    EXPECT_EQ(grouped.rows().at(5, 1).toInt(), 32);
}

// The configuration's hooks run in the documented order.
class HookStore : public SQL {
public:
    // Opening from this constructor's body lets the virtual hooks reach these overrides, with
    // calls already built; from the base constructor they would resolve to the base's own
    // versions.
    explicit HookStore(const QString& path) { open_configuration(path); }
    void _create() override { calls << QStringLiteral("create"); }
    void _update() override { calls << QStringLiteral("update"); }
    void _save() override { calls << QStringLiteral("save"); }
    void _load() override { calls << QStringLiteral("load"); }
    QStringList calls;
};

TEST(SqlConfigurationTest, NewFileGetsDefaultsExistingFileIsMigratedAndLoaded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/config.sqlite3"));
    {
        HookStore fresh(path);
        EXPECT_EQ(fresh.calls, QStringList({ QStringLiteral("create"), QStringLiteral("save") }));
        fresh.execute_all(QStringLiteral("CREATE TABLE k (v TEXT)"), {}, true);
    }
    EXPECT_TRUE(QFileInfo::exists(path));
    HookStore existing(path);
    EXPECT_EQ(existing.calls, QStringList({ QStringLiteral("update"), QStringLiteral("load") }));
}

// A cell that should hold a number and holds none reads as NaN, through
// the rows and through the in-place reader alike, and says where it is.
TEST_F(SqlTest, CellsWithoutANumberReadAsNaNAndAreLoggedWithTheirPlace)
{
    ASSERT_TRUE(store.execute_all(QStringLiteral("CREATE TABLE n (id INTEGER PRIMARY KEY, v REAL)")));
    // stored is SQL source pasted into the INSERT, which lets a case be NULL or a blob literal.
    // The text 'nan' reads as a no value without being logged, while NULL, a blob, 'high' and an
    // empty text are logged.
    const struct {
        const char* stored;
        double expected; // NaN: no value
        bool logged;
    } cases[] = { { "1.5", 1.5, false }, { "-2", -2.0, false }, { "' 3.25 '", 3.25, false }, { "'nan'", NAN, false },
        { "NULL", NAN, true }, { "x'00ff'", NAN, true }, { "'high'", NAN, true }, { "''", NAN, true } };
    int id = 0;
    for (const auto& c : cases)
        ASSERT_TRUE(
            store.execute_all(QStringLiteral("INSERT INTO n VALUES (%1, %2)").arg(++id).arg(QLatin1String(c.stored))));

    std::vector<double> from_rows, from_reader;
    const QString log = log_of([&] {
        // v comes first here and second in the reader's query, so the logged place has to follow
        // the column's name, not its position.
        const auto rows = store.execute_all(QStringLiteral("SELECT v, id FROM n ORDER BY id"));
        ASSERT_TRUE(rows);
        for (int r = 0; r < rows->size(); ++r)
            from_rows.push_back(rows->real(r, 0));
        // Each pass meets four cells to log. Flushing between the passes starts the count afresh;
        // otherwise the eight together would exceed the limit on lines per column, and some would
        // only be counted.
        store.log_no_values();
        store._each(QStringLiteral("SELECT id, v FROM n ORDER BY id"), {},
            [&](const SqlReader& row) { from_reader.push_back(row.real(1)); });
        store.log_no_values();
    });
    ASSERT_EQ(from_rows.size(), std::size(cases));
    ASSERT_EQ(from_reader.size(), std::size(cases));
    id = 0;
    for (const auto& c : cases) {
        for (double read : { from_rows[size_t(id)], from_reader[size_t(id)] }) {
            if (std::isnan(c.expected))
                EXPECT_TRUE(std::isnan(read)) << c.stored << " read as " << read;
            else
                EXPECT_EQ(read, c.expected) << c.stored;
        }
        ++id;
        const QString line = QStringLiteral("Table 'n', row id %1, column 'v' holds no number").arg(id);
        EXPECT_EQ(log.count(line), c.logged ? 2 : 0) << c.stored << "\n" << log.toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("(a BLOB of 2 bytes)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("('high')")));
}

// A model's no value (a damaged cell read as NaN) must survive a save, at
// once or recorded for the worker thread: bound as a number, SQLite made it
// NULL, which a NOT NULL column refused, failing the whole save.
TEST_F(SqlTest, NoValueIsSavedAndReadBackAsNoValue)
{
    ASSERT_TRUE(store.execute_all(QStringLiteral("CREATE TABLE r (id INTEGER PRIMARY KEY, v REAL NOT NULL)")));
    const QString insert = QStringLiteral("INSERT INTO r VALUES (?, ?)");
    ASSERT_TRUE(store.execute_all(insert, { 1, std::nan("") }));
    ASSERT_TRUE(store.execute_all(insert, { 2, 2.5f }));
    SqlBatch batch;
    batch.add(insert, { 3, std::nan("") });
    batch.add(insert, { 4, -1.0 });
    ASSERT_TRUE(store._run_batch(batch, {}));
    std::vector<double> read;
    const QString log = log_of([&] {
        const auto rows = store.execute_all(QStringLiteral("SELECT v, id FROM r ORDER BY id"));
        ASSERT_TRUE(rows);
        for (int r = 0; r < rows->size(); ++r)
            read.push_back(rows->real(r, 0));
        store.log_no_values();
    });
    ASSERT_EQ(read.size(), 4u);
    EXPECT_TRUE(std::isnan(read[0]));
    EXPECT_EQ(read[1], 2.5);
    EXPECT_TRUE(std::isnan(read[2]));
    EXPECT_EQ(read[3], -1.0);
    // A no value that was saved as such reads as NaN without being reported as a damaged cell.
    EXPECT_FALSE(log.contains(QStringLiteral("holds no number"))) << log.toStdString();
}

TEST_F(SqlTest, ManyBadCellsLogAFewAndACount)
{
    ASSERT_TRUE(store.execute_all(QStringLiteral("CREATE TABLE n (id INTEGER PRIMARY KEY, v REAL)")));
    ASSERT_TRUE(store.execute_all(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                                                 "WHERE i < 1000) INSERT INTO n SELECT i, NULL FROM c")));
    const QString log = log_of([&] {
        // Read in two statements, as a big table is: the count spans both.
        for (const char* half : { "id <= 500", "id > 500" }) {
            const auto rows = store.execute_all(QStringLiteral("SELECT id, v FROM n WHERE ") + QLatin1String(half));
            ASSERT_TRUE(rows);
            for (int r = 0; r < rows->size(); ++r)
                EXPECT_TRUE(std::isnan(rows->real(r, 1)));
        }
        store.log_no_values();
    });
    // Of the 1000 bad cells, 5 get a line each and the other 995 go into one closing count, which
    // log_no_values writes.
    EXPECT_EQ(log.count(QStringLiteral("holds no number")), NoValueLog::logged_per_column) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Table 'n', column 'v': 995 more cells hold no number")))
        << log.toStdString();
}

}
