/*
 * Checks the "results" script from outside: each test runs the program as a separate process and
 * judges its exit status, its messages and the CSV files it leaves. The fixture first saves a
 * study with the model classes, then writes by hand, byte by byte, the binary result file that a
 * solver run would have left, so no solver is needed. The helpers at the top build that file
 * record by record. The tests then either read the export back or spoil one thing, such as an
 * argument, the study's place, the output folder or the result file, and expect the matching
 * status.
 */
#include "support/NotRegularFiles.h"
#include "support/RunTavelo.h"

#include "core/model/study/Study.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Frames a payload with its byte count before and after, as 4-byte little-endian integers: 12
// bytes of payload give 20 bytes, both markers holding 12.
QByteArray record(const QByteArray& payload)
{
    char marker[4];
    qToLittleEndian(qint32(payload.size()), marker);
    return QByteArray(marker, 4) + payload + QByteArray(marker, 4);
}

template <class T> QByteArray le(T v)
{
    char raw[sizeof(T)];
    qToLittleEndian(v, raw);
    return QByteArray(raw, int(sizeof(T)));
}

// One quantity at one time for all cross-sections: count, time, key letter, then the values. Two
// values make a payload of 4 + 8 + 1 + 8 = 21 bytes.
QByteArray values(double time, char key, std::initializer_list<float> vs)
{
    // The cast fixes the count at 4 bytes; le() writes as many bytes as its argument's type has,
    // and size() would give a wider one on 64-bit platforms.
    QByteArray p = le(qint32(vs.size())) + le(time) + QByteArray(1, key);
    for (float v : vs)
        p += le(v);
    return record(p);
}

std::string read(const QString& path)
{
    QFile file(path);
    // Opened without the Text flag, so that the "\r\n" line ends reach the comparisons unchanged.
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// A study "My study" beside its working directory for "default-orva": one
// reach "Upper reach" of two cross-sections, Z and Q at 0 and 3600.5 s.
class ResultsScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        study_path = dir.filePath(QStringLiteral("my river.tavelo"));
        auto study = Study::new_(QStringLiteral("My study"), QString());
        River& river = *study->river();
        auto reach = river.add_edge(river.add_node(), river.add_node());
        reach->set(QStringLiteral("name"), QStringLiteral("Upper reach"));
        // The first name holds a comma, a blank and a bar, which is the CSV quote character here,
        // to exercise both the quoting and the file naming.
        const QStringList names = { QStringLiteral("left, bank|x"), QStringLiteral("down") };
        for (int i = 0; i < 2; ++i) {
            ProfileXYZPtr p = reach->reach()->insert(i);
            p->set_name(names[i]);
            p->set_kp(i * 1500.25);
            p->import_points({ { "0", "0", "10" }, { "10", "0", "0" }, { "20", "0", "10" } });
            ids << p->id();
        }
        study->set_filename(study_path);
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(study->save());

        // The folder takes the study's name with its blank replaced, "My_study", and not the name
        // of the file, "my river".
        const QString work = dir.filePath(QStringLiteral("_TAVELO_/My_study/default-orva"));
        QDir().mkpath(work);
        QByteArray bin = record(le(qint32(1)) + le(qint32(2)) + le(qint32(81)));
        bin += record(le(qint32(1)) + le(qint32(2)));
        bin += record(le(1.0f) + le(1.0f));
        bin += record(QByteArray(24, '\0'));
        // Each record runs across the cross-sections while each CSV file follows one section
        // through time: "left, bank|x" must get 101.1 with 1e-05, and "down" 99.5 with 2.0.
        bin += values(0.0, 'Z', { 101.1f, 99.5f }) + values(0.0, 'Q', { 1e-5f, 2.0f });
        bin += values(3600.5, 'Z', { 102.0f, 100.25f }) + values(3600.5, 'Q', { 3.5f, 1e20f });
        // The file is flushed and closed when this local object is destroyed at the end of SetUp,
        // before a test starts the program.
        QFile file(work + QStringLiteral("/My_study.BIN"));
        file.open(QIODevice::WriteOnly);
        file.write(bin);
    }

    TaveloRun results(const QStringList& args) { return run_tavelo(home.path(), QStringList { "results" } + args); }

    QTemporaryDir home;
    QTemporaryDir dir;
    QString study_path;
    QList<qint64> ids;
};

}

TEST_F(ResultsScript, WritesTheCsvFilesOfEveryReachAndCrossSection)
{
    // Neither "csv" nor "out" exists yet, so the export has to create the whole path.
    const QString out = dir.filePath(QStringLiteral("csv/out"));
    const TaveloRun run = results({ QStringLiteral("default-orva"), study_path, out });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // Named by the reach and its cross-sections, and listed relative to the
    // output folder.
    const QString cs0 = out + QStringLiteral("/Upper_reach/left,_bank|x.csv");
    const QString cs1 = out + QStringLiteral("/Upper_reach/down.csv");
    // A field with a comma or a bar is enclosed in bars and its own bars are doubled: "left,
    // bank|x" becomes "|left, bank||x|". The row of "down" needs no quotes.
    EXPECT_EQ(read(out + QStringLiteral("/reach_Upper_reach.csv")),
        "name,kp,data-file\r\n|left, bank||x|,0.0,|Upper_reach/left,_bank||x.csv|\r\n"
        "down,1500.25,Upper_reach/down.csv\r\n");
    // The stored values are 32-bit floats and must print in their short form, 101.1, not as the
    // digits that widening to double brings out.
    EXPECT_EQ(read(cs0), "timestamp,z,q\r\n0.0,101.1,1e-05\r\n3600.5,102.0,3.5\r\n");
    EXPECT_EQ(read(cs1), "timestamp,z,q\r\n0.0,99.5,2.0\r\n3600.5,100.25,1e+20\r\n");
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList { QStringLiteral("reach_Upper_reach.csv") });
    EXPECT_EQ(QDir(out + QStringLiteral("/Upper_reach")).entryList(QDir::Files).size(), 2);
}

TEST_F(ResultsScript, StatusesOfTheFailures)
{
    struct Case {
        const char* what;
        QStringList args;
        int status;
    };
    const QString out = dir.filePath(QStringLiteral("out"));
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("other.tavelo"));
    // Only the study file is copied, so no working directory lies beside the copy.
    QFile::copy(study_path, moved);
    // Each row gets one thing wrong, so its status can come from that alone. Status 4 has its own
    // test below.
    const std::vector<Case> cases = {
        { "missing arguments", { QStringLiteral("default-orva"), study_path }, 1 },
        { "unknown solver", { QStringLiteral("nope"), study_path, out }, 2 },
        { "no BIN file beside that study", { QStringLiteral("default-orva"), moved, out }, 3 },
        { "study that does not open", { QStringLiteral("default-orva"), dir.filePath("none.tavelo"), out }, 5 },
    };
    for (const Case& c : cases) {
        const TaveloRun run = results(c.args);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err.toStdString();
        EXPECT_TRUE(strip_ansi(run.err).contains(QStringLiteral("Usage : ") + QStringLiteral(TAVELO_EXE)
            + QStringLiteral(" results <SOLVER> <STUDY> <OUTPUT_DIR>")))
            << c.what;
    }
    // Three of the rows name this folder, and none may create it before failing.
    EXPECT_FALSE(QFileInfo::exists(out));
}

// A file that cannot be written is no format fault: the line says what
// could not be written and why, and the status is "output not written".
TEST_F(ResultsScript, AnOutputThatCannotBeWrittenGivesTheSystemsReason)
{
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString taken = out + QStringLiteral("/reach_Upper_reach.csv");
    // A directory already holding the CSV file's name makes opening that file for writing fail.
    ASSERT_TRUE(QDir().mkpath(taken));
    QFile regular(dir.filePath(QStringLiteral("regular")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const struct {
        QString out;
        QString error;
    } cases[] = {
        { out, QStringLiteral("Cannot write '%1': Is a directory").arg(taken) },
        { regular.fileName() + QStringLiteral("/sub"),
            QStringLiteral("Cannot write '%1/sub': Not a directory").arg(regular.fileName()) },
    };
    for (const auto& c : cases) {
        const TaveloRun run = results({ QStringLiteral("default-orva"), study_path, c.out });
        EXPECT_EQ(run.status, 4) << run.err.toStdString();
        // Comparing whole lists also rejects any further ERROR message.
        EXPECT_EQ(messages(run, QStringLiteral("ERROR")), QStringList { c.error }) << run.err.toStdString();
    }
}

TEST_F(ResultsScript, AStudyNeverRunAsksForARunInOneTaggedLine)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("other.tavelo"));
    ASSERT_TRUE(QFile::copy(study_path, moved));
    const QString work = elsewhere.filePath(QStringLiteral("_TAVELO_/My_study/default-orva"));
    const TaveloRun run = results({ QStringLiteral("default-orva"), moved, dir.filePath(QStringLiteral("out")) });
    EXPECT_EQ(run.status, 3) << run.err.toStdString();
    // Both messages are expected, in this order. The parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(messages(run, QStringLiteral("ERROR")),
        (QStringList { QStringLiteral("No result file '%1/My_study.BIN': run the solver first").arg(work),
            QStringLiteral("No results read in %1").arg(work) }))
        << run.err.toStdString();
}

TEST_F(ResultsScript, AResultFileThatIsNoRegularFileFailsWithoutWaiting)
{
    const QString bin = dir.filePath(QStringLiteral("_TAVELO_/My_study/default-orva/My_study.BIN"));
    for (const NotRegularFile& kind : not_regular_files()) {
        // The first pass removes the regular file from SetUp, later ones what the previous kind
        // left; a directory needs the second call, as QFile::remove fails on it.
        ASSERT_TRUE(QFile::remove(bin) || QDir(bin).removeRecursively()) << kind.what;
        ASSERT_TRUE(kind.make(bin)) << kind.what;
        // Calls run_tavelo directly because results() has no way to pass the last argument.
        const TaveloRun run = run_tavelo(home.path(),
            { QStringLiteral("results"), QStringLiteral("default-orva"), study_path,
                dir.filePath(QStringLiteral("out")) },
            20000);
        EXPECT_EQ(run.status, 3) << kind.what << "\n" << run.err.toStdString();
        // A missing result file also gives status 3, so the text is what tells the two cases
        // apart.
        EXPECT_TRUE(strip_ansi(run.err).contains(QStringLiteral("cannot be read: it is not a regular file")))
            << kind.what << "\n"
            << run.err.toStdString();
    }
}
