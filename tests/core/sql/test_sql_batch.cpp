/*
 * Compares a batch with direct execution: the same statements are run at once on one store and
 * recorded into an SqlBatch that a second store replays, and both tables must end up the same.
 * Recording touches no database, so errors surface only in _run_batch, which returns false if a
 * statement fails. A row that breaks a constraint lets the batch go on, while a statement that
 * does not prepare ends it.
 */
#include "core/sql/SQL.h"
#include "core/sql/SqlBatch.h"
#include "core/sql/SqlExec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Store : public SQL {
public:
    explicit Store(const QString& path) { _connect(path, true); }
};

const QString create = QStringLiteral("CREATE TABLE t (k INTEGER, x REAL, v TEXT NOT NULL, b BLOB)");
const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)");

// Issues the same statements on any execute: one of every kind of value,
// and a row that breaks NOT NULL between good ones.
void issue(const SqlExec& exec)
{
    exec(create);
    // The explicit length keeps both bytes, since a zero byte would end a C string.
    exec(insert, { true, 2.5, QStringLiteral("l'eau"), QByteArray("\0\1", 2) });
    exec(insert, { qint64(1) << 40, float(0.25), QString(), QVariant() });
    exec(insert, { 7, QVariant(), QVariant(), QVariant() });
    // Finds its row only if the bound text is encoded the way the stored one was.
    exec(QStringLiteral("UPDATE t SET k = ? WHERE v = ?"), { -3, QStringLiteral("l'eau") });
    exec(insert, { QVariant(), -0.0, QStringLiteral("été"), QByteArray() });
}

// typeof tells an integer 1 from a real 1.0, and a NULL from an empty blob, as hex gives an empty
// text for both. A failed select gives an empty dump.
QString dump(SQL& store)
{
    const auto rows = store.execute_all(
        QStringLiteral("SELECT typeof(k), k, typeof(x), x, typeof(v), v, typeof(b), hex(b) FROM t ORDER BY rowid"));
    QString text;
    for (int r = 0; rows && r < rows->size(); ++r) {
        for (int c = 0; c < rows->columns(); ++c)
            text += rows->at(r, c).toString() + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    return text;
}

TEST(SqlBatchTest, ARecordedBatchWritesWhatRunningWrites)
{
    QTemporaryDir dir;
    Store direct(dir.filePath(QStringLiteral("direct.db")));
    EXPECT_FALSE(SqlExec::running(direct).operator()(insert)) << "no table yet: the store reports errors";
    issue(SqlExec::running(direct));
    direct.commit();

    SqlBatch batch;
    issue(SqlExec::recording(batch));
    EXPECT_EQ(batch.size(), 6);
    Store replayed(dir.filePath(QStringLiteral("replayed.db")));
    int calls = 0;
    EXPECT_FALSE(replayed._run_batch(batch, [&] { ++calls; })) << "the NOT NULL row fails the batch";
    EXPECT_EQ(calls, 6) << "the statements after the failing one still run";
    replayed.commit();

    const QString expected = dump(direct);
    // Three of the four inserts remain. This is checked before the comparison because two failed
    // dumps would be empty and equal.
    EXPECT_EQ(expected.count(QLatin1Char('\n')), 3);
    EXPECT_EQ(dump(replayed), expected);
    const auto raw = replayed.execute(QStringLiteral("SELECT count(*) FROM t WHERE v = 'l&#39;eau'"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->at(0).toInt(), 1) << "texts are stored encoded";
}

TEST(SqlBatchTest, ABatchKeepsTheValuesOfWhenItWasRecorded)
{
    QTemporaryDir dir;
    SqlBatch batch;
    const SqlExec exec = SqlExec::recording(batch);
    exec(create);
    QString name = QStringLiteral("before");
    exec(insert, { 1, 1.0, name, QVariant() });
    // The batch must hold its own value: one that referred to name would write "Xefore and after".
    name[0] = QLatin1Char('X');
    name += QStringLiteral(" and after");

    Store store(dir.filePath(QStringLiteral("t.db")));
    EXPECT_FALSE(store.execute(QStringLiteral("SELECT name FROM sqlite_master"))) << "recording runs nothing";
    ASSERT_TRUE(store._run_batch(batch, {}));
    EXPECT_EQ(store.execute(QStringLiteral("SELECT v FROM t"))->at(0).toString(), QStringLiteral("before"));
}

TEST(SqlBatchTest, AStatementThatDoesNotPrepareStopsTheBatch)
{
    QTemporaryDir dir;
    SqlBatch batch;
    const SqlExec exec = SqlExec::recording(batch);
    exec(create);
    exec(QStringLiteral("INSERT INTO missing VALUES (?)"), { 1 });
    exec(insert, { 1, 1.0, QStringLiteral("never"), QVariant() });
    Store store(dir.filePath(QStringLiteral("t.db")));
    int calls = 0;
    EXPECT_FALSE(store._run_batch(batch, [&] { ++calls; }));
    // Only the CREATE is reported; the count of 0 below shows that its table stands and the last
    // insert never ran.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store.execute(QStringLiteral("SELECT count(*) FROM t"))->at(0).toInt(), 0);
}

}
