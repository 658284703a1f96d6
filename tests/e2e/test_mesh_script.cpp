/*
 * Runs the mesh command on small ST files and judges it by its exit status, its logged messages
 * and the files it leaves on disk. Each test gets a fresh temporary home holding a valid
 * two-section ST file, then may seed an older M file before the run to see whether it is replaced
 * or kept. The statuses separate the stages: 0 for a written mesh, 1 for missing arguments, 2 for
 * a bad step, 3 for a library that cannot be bound, 4 for an ST file that cannot be meshed.
 */
#include "core/geometry/StFile.h"
#include "support/RunTavelo.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {

// TAVELO_DIST has to expand to a string literal, since it is joined to the rest of the path at
// compile time.
const QString library = QStringLiteral(TAVELO_DIST "/orva8/libzezezid.so");

// Two cross-sections 1000 m apart, as the mesher's ST layout has them.
const char* const two_sections = "     0     0     0     3     0.000000 up\n"
                                 "0.0000       0.0000       10.0000      rg \n"
                                 "10.0000      0.0000       0.0000          \n"
                                 "20.0000      0.0000       10.0000      rd \n"
                                 "    999.9990     999.9990     999.9990\n"
                                 "     1     0     0     3  1000.000000 down\n"
                                 "0.0000       1000.0000    9.0000       rg \n"
                                 "10.0000      1000.0000    -1.0000         \n"
                                 "20.0000      1000.0000    9.0000       rd \n"
                                 "    999.9990     999.9990     999.9990\n";

class MeshScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile does not create missing parent folders, so the folder has to exist before the
        // first write.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("rivers")));
        write(st_path, two_sections);
    }

    // Replaces whatever the path held. A failed open marks the test as failed but returns only
    // from this helper, so the caller carries on. The file is closed on return, which puts the
    // bytes on disk before a run reads them.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Run from the home directory, so relative paths start there.
    TaveloRun mesh(const QStringList& args)
    {
        return run_tavelo(home.path(), QStringList { QStringLiteral("mesh") } + args, 60000, home.path());
    }

    // Keep this order: members are initialised as declared, and each path below is built from the
    // ones above it.
    QTemporaryDir home;
    const QString dir = home.path() + QStringLiteral("/rivers");
    const QString st_path = dir + QStringLiteral("/reach.ST");
    const QString m_path = dir + QStringLiteral("/reach.M");
};

TEST_F(MeshScript, WritesTheMeshedFileBesideTheStFileOverAnOlderOne)
{
    write(m_path, "an older result\n");

    const TaveloRun run = mesh({ library, QStringLiteral("rivers/reach.ST"), QStringLiteral("250") });

    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList info = messages(run);
    const QStringList calls = {
        QStringLiteral("Set working dir to ") + dir,
        QStringLiteral("! call init_bief_from_geo_file:"),
        QStringLiteral("! call set_bief_name: 'reach'"),
        QStringLiteral("! call st_to_m_compl: 0"),
        QStringLiteral("! call interpolate_profils_pas_transversal:"),
        QStringLiteral("! call update_pk:"),
        QStringLiteral("Saved meshing geometry to ") + m_path,
        QStringLiteral("! call output_bief:"),
    };
    // Only the tail of the log is compared, in order, so messages logged before these are free to
    // change.
    EXPECT_EQ(info.mid(info.size() - calls.size()), calls) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Usage : ")));

    const StContent meshed = st_file::read(m_path);
    // Two sections 1000 m apart with a step of 250 make four intervals, hence five sections at 0,
    // 250, 500, 750 and 1000. Stopping here on a wrong count also protects the indexing below.
    ASSERT_EQ(meshed.headers.size(), 5u);
    ASSERT_EQ(meshed.profiles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Counting from 0, header field 4 is the position along the reach and field 5 the
        // section's name.
        EXPECT_DOUBLE_EQ(meshed.headers[i].fields.value(4).toDouble(), 250.0 * i);
        EXPECT_EQ(meshed.profiles[i].size(), 3u);
    }
    EXPECT_EQ(meshed.headers.front().fields.value(5), QStringLiteral("up"));
    EXPECT_EQ(meshed.headers.back().fields.value(5), QStringLiteral("down"));
    // The exact listing also catches a working file left beside the result.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), (QStringList { "reach.M", "reach.ST" }));
}

TEST_F(MeshScript, BadArgumentsEndWithTheirStatusAndTheUsage)
{
    // A real library that loads but lacks the mesher's functions, so the failure comes from the
    // symbol lookup and not from loading.
    const QString qt_core = QLibraryInfo::location(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt5Core.so.5");
    // The third row pairs a bad step with a library name and still expects 2: the step is checked
    // before the library is bound.
    const struct {
        QStringList args;
        int status;
        QString error; // the start of the one error line, if any
    } cases[] = {
        { {}, 1, QString() },
        { { library, st_path }, 1, QString() },
        { { QStringLiteral("lib.so"), QStringLiteral("reach.ST"), QStringLiteral("abc") }, 2,
            QStringLiteral("Argument format error: ") },
        { { library, st_path, QStringLiteral("") }, 2, QStringLiteral("Argument format error: ") },
        { { library, st_path, QStringLiteral("0") }, 2, QStringLiteral("Argument format error: the step '0' must be a positive") },
        { { library, st_path, QStringLiteral("-1") }, 2, QStringLiteral("Argument format error: the step '-1' must be a positive") },
        { { library, st_path, QStringLiteral("nan") }, 2, QStringLiteral("Argument format error: ") },
        { { library, st_path, QStringLiteral("inf") }, 2, QStringLiteral("Argument format error: ") },
        { { library, st_path, QStringLiteral("1.000,5") }, 2, QStringLiteral("Argument format error: the step '1.000,5' is not a number") },
        // Either decimal mark reads: the step is taken, the bad library then fails.
        { { home.path() + QStringLiteral("/lib.so"), st_path, QStringLiteral("100,5") }, 3,
            QStringLiteral("Bindings failed: ") },
        { { home.path() + QStringLiteral("/lib.so"), st_path, QStringLiteral("100") }, 3,
            QStringLiteral("Bindings failed: ") },
        { { qt_core, st_path, QStringLiteral("100") }, 3,
            QStringLiteral("Bindings failed: Cannot resolve symbol \"c_init_bief_from_geo_file\"") },
    };
    const QString usage
        = QStringLiteral("Usage : ") + QStringLiteral(TAVELO_EXE) + QStringLiteral(" mesh <SO_FILE> <ST_FILE> <STEP>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const TaveloRun run = mesh(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(messages(run).last(), usage);
        const QStringList errors = messages(run, QStringLiteral("ERROR"));
        // A wrong number of arguments gives the usage alone, with no error line.
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << run.err.toStdString();
        } else {
            ASSERT_EQ(errors.size(), 1) << run.err.toStdString();
            EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
        }
        // No M file is seeded in this test, so one found here was written by a refused run.
        EXPECT_FALSE(QFile::exists(m_path));
    }
}

// An ST file the mesher cannot read ends with status 4 and the reason, and
// the previous M file stays as it was.
TEST_F(MeshScript, AnStFileThatCannotBeMeshedKeepsThePreviousResult)
{
    write(m_path, "an older result\n");
    // The explicit size keeps the literal's closing zero byte: 11 characters and that zero make
    // 12.
    write(dir + QStringLiteral("/garbage.ST"), QByteArray("\x01\xff garbage\n", 12));
    write(dir + QStringLiteral("/garbage.M"), "an older result\n");
    // A folder with an ST name: the path exists but cannot be read as a file.
    QDir(dir).mkpath(QStringLiteral("folder.ST"));
    for (const QString& st : { QStringLiteral("rivers/missing.ST"), QStringLiteral("rivers/folder.ST"),
             QStringLiteral("rivers/garbage.ST") }) {
        SCOPED_TRACE(st.toStdString());
        const TaveloRun run = mesh({ library, st, QStringLiteral("100") });
        EXPECT_EQ(run.status, 4);
        const QStringList errors = messages(run, QStringLiteral("ERROR"));
        ASSERT_FALSE(errors.isEmpty()) << run.err.toStdString();
        // Other errors may come first; the last one has to give the reason.
        EXPECT_TRUE(errors.last().startsWith(QStringLiteral("Cannot mesh "))) << errors.last().toStdString();
    }
    // garbage.M sits where a successful mesh of garbage.ST would be written.
    for (const QString& m : { m_path, dir + QStringLiteral("/garbage.M") }) {
        QFile file(m);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("an older result\n"));
    }
}

}
