// The store's cost per row against bare SQLite loops with one prepared
// statement: a study save or open of a million point rows goes through it.
#include "core/sql/SQL.h"
#include "core/sql/SqlExec.h"
#include "core/sql/SqlReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Both the writers and the rate use this count, so the figures of all five benchmarks can be
// compared directly.
constexpr int rows_per_save = 1000000;

const char* create_points = "CREATE TABLE point(id INTEGER PRIMARY KEY AUTOINCREMENT, ind INTEGER NOT NULL, "
                            "name TEXT NOT NULL, x REAL NOT NULL, y REAL NOT NULL, z REAL NOT NULL, "
                            "profile INTEGER NOT NULL, sl INTEGER)";
// The order of the columns is shared by the bare binds, the store's argument list and the select
// below; changing it here means changing all of them.
const char* insert_point = "INSERT INTO point(ind, name, x, y, z, profile, sl) VALUES (?, ?, ?, ?, ?, ?, ?)";
const char* select_points = "SELECT ind, name, x, y, z, profile, sl FROM point";

class Store : public SQL {
public:
    // Opens the database during construction, so a Store is ready for statements as soon as it
    // exists.
    explicit Store(const QString& path) { _connect(path, true); }
};

void rate(benchmark::State& state)
{
    state.counters["rows/s"] = benchmark::Counter(double(rows_per_save), benchmark::Counter::kIsIterationInvariantRate);
}

// Creates the table and inserts the same values as the bare loop, without committing; the caller
// does that. Points come in groups of 50: i = 123 gives ind 23, profile 2, x 61.5 and y 30.75.
void write_points(const SqlExec& execute)
{
    const QString insert = QString::fromLatin1(insert_point);
    const QString name;
    execute(QString::fromLatin1(create_points));
    for (int i = 0; i < rows_per_save; ++i)
        execute(insert, { i % 50, name, i * 0.5, i * 0.25, 100.0 - i * 1e-4, i / 50, -1 });
}

void BM_BareSqliteWrite(benchmark::State& state)
{
    for (auto _ : state) {
        // A new directory for each pass, as creating the table would fail on a file that already
        // has it. Making and removing the directory is part of the time in both write benchmarks.
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("bare.db"))).constData(), &db);
        sqlite3_exec(db, create_points, nullptr, nullptr, nullptr);
        // One transaction around the million inserts. Without it SQLite would commit each row
        // separately, and the disk would dominate the time.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, insert_point, -1, &stmt, nullptr);
        for (int i = 0; i < rows_per_save; ++i) {
            sqlite3_bind_int(stmt, 1, i % 50);
            // Bind positions count from 1. SQLITE_STATIC tells SQLite not to copy the text, which
            // is fine for a literal that outlives the statement.
            sqlite3_bind_text(stmt, 2, "", 0, SQLITE_STATIC);
            sqlite3_bind_double(stmt, 3, i * 0.5);
            sqlite3_bind_double(stmt, 4, i * 0.25);
            sqlite3_bind_double(stmt, 5, 100.0 - i * 1e-4);
            sqlite3_bind_int(stmt, 6, i / 50);
            sqlite3_bind_int(stmt, 7, -1);
            sqlite3_step(stmt);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(stmt);
        }
        // The statement is finalized before the close, since sqlite3_close refuses a connection
        // that still has one.
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    rate(state);
}

void BM_SqlExecWrite(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        Store store(dir.filePath(QStringLiteral("store.db")));
        // An empty callback, so the cost of a caller that follows progress is included. It is
        // passed by address and therefore declared ahead of the call, to outlive it.
        const SqlExec::Progress progress = [] {};
        write_points(SqlExec::running(store, &progress));
        // The commit is inside the timed loop, as it is in the bare version.
        store.commit();
    }
    rate(state);
}

// One file of a million point rows for the read benchmarks.
struct PointFile {
    PointFile()
        : store(dir.filePath(QStringLiteral("load.db")))
    {
        write_points(SqlExec::running(store));
        // Committed here so that the separate connection of the bare read can see the rows.
        store.commit();
    }
    // Declared before the store: the directory has to exist when the database is opened, and
    // members are destroyed in reverse order, so the store goes before its directory is removed.
    QTemporaryDir dir;
    Store store;
};

PointFile& point_file()
{
    // Built on first use and then shared by the read benchmarks. They ask for it ahead of their
    // loops, so the million inserts are not timed.
    static PointFile file;
    return file;
}

void BM_BareSqliteRead(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(point_file().store.path()).constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Prepared again in each pass, so the figure covers a whole query from SQL text to last
        // row.
        sqlite3_prepare_v2(db, select_points, -1, &stmt, nullptr);
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Result columns count from 0, unlike bind positions. All seven are fetched and used,
            // so that the comparison covers the same data as the store's readers.
            sum += sqlite3_column_int(stmt, 0) + sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3)
                + sqlite3_column_double(stmt, 4) + sqlite3_column_int(stmt, 5) + sqlite3_column_int(stmt, 6);
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    rate(state);
}

void BM_SqlExecRead(benchmark::State& state)
{
    const SqlExec execute = SqlExec::running(point_file().store);
    for (auto _ : state) {
        // Collects the whole result before returning it, so this time includes holding a million
        // rows, in contrast to BM_SqlExecEach.
        const auto rows = execute.rows(QString::fromLatin1(select_points));
        benchmark::DoNotOptimize(rows->size());
    }
    rate(state);
}

// Rows read in place into plain structs, as a bulk loader builds its points.
void BM_SqlExecEach(benchmark::State& state)
{
    struct Point {
        qint64 ind;
        QString name;
        double x, y, z;
        qint64 profile, sl;
    };
    const SqlExec execute = SqlExec::running(point_file().store);
    for (auto _ : state) {
        std::vector<Point> points;
        // Reserved up front so that growing the vector, with its moves of earlier points, does not
        // count as reading.
        points.reserve(rows_per_save);
        // The callback gets one row at a time and copies its values straight into a Point, with no
        // list of rows in between. The empty braces mean that the query has no parameters.
        execute.each(QString::fromLatin1(select_points), {}, [&](const SqlReader& row) {
            points.push_back(
                { row.integer(0), row.text(1), row.real(2), row.real(3), row.real(4), row.integer(5), row.integer(6) });
        });
        benchmark::DoNotOptimize(points.data());
    }
    rate(state);
}

}

BENCHMARK(BM_BareSqliteWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqlExecWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareSqliteRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqlExecRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqlExecEach)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
