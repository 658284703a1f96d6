/*
 * Checks the CSV export of results by writing real files to a temporary directory and reading them
 * back. Each test builds a study with a given number of cross-sections per reach, wraps it in a
 * Results, adds the reaches to its river and, where rows matter, sets the "timestamps" before
 * calling export_results_csv(). The export writes one data file per cross-section in a folder
 * named after the reach, and one "reach_" file per reach that lists them. It returns the paths
 * written, which several tests compare with the files found on disk to catch one file written over
 * another.
 */
#include "ResultFixtures.h"

#include "core/results/Results.h"
#include "core/results/ResultsCsv.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opened without the Text flag, so the "\r\n" line ends reach the comparison unchanged. A file
// that cannot be opened reads as empty and fails the comparison there.
std::string read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Every file under `directory`, hidden ones too.
int count_files(const QString& directory)
{
    int found = 0;
    // The iterator starts before the first entry, so hasNext() holds once for each file left and
    // next() in the step moves past it.
    for (QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++found;
    return found;
}

}

// One cross-section, one time per value: the number rules show in the z column.
TEST(ResultsCsv, ShortestNumbersAndBarQuoting)
{
    struct Case {
        float z;
        const char* text;
    };
    // The expected text is the shortest that reads back as the same float, not the digits of the
    // double it is widened to: 101.1f is about 101.0999985 as a double but must give "101.1".
    // 123456789.0f is stored as 123456792, and eight digits are enough to tell it apart, hence
    // "123456790.0". Small values switch to an exponent between 0.0001 and 0.00001.
    const std::vector<Case> cases = {
        { 0.0f, "0.0" },
        { -2.5f, "-2.5" },
        { 101.1f, "101.1" },
        { 0.0001f, "0.0001" },
        { 0.00001f, "1e-05" },
        { 123456789.0f, "123456790.0" },
        { 1e16f, "1e+16" },
        { -3.25e-7f, "-3.25e-07" },
    };
    auto study = study_with({ 1 });
    study->river()->edges()[0]->set(QStringLiteral("name"), QStringLiteral("Upper reach, left"));
    study->river()->edges()[0]->reach()->profile(0)->set_name(QStringLiteral("a|b"));
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    const results::ProfilePtr p = res.river().add(0)->profile(0);
    std::set<double> times;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Only "Z" is given values, so the q field stays empty in every row. The times step by 0.5
        // and are distinct, which keeps one row per case.
        p->set(double(i) * 0.5, QStringLiteral("Z"), double(cases[i].z));
        times.insert(double(i) * 0.5);
    }
    // A time only another key has leaves both fields empty.
    times.insert(100.0);
    // The rows follow this set rather than the values stored: 100.0 has no value and still gets
    // its row.
    res.set(QStringLiteral("timestamps"), times);

    QTemporaryDir dir;
    // Neither "new" nor "new/dir" exists yet, so the export has to create both levels.
    const QString out = dir.filePath(QStringLiteral("new/dir"));
    const QStringList files = export_results_csv(res, out);
    // In file names the space becomes an underscore, while the comma and the bar stay as they are.
    const QString data = QDir(out).filePath(QStringLiteral("Upper_reach,_left/a|b.csv"));
    const QString reach = QDir(out).filePath(QStringLiteral("reach_Upper_reach,_left.csv"));
    EXPECT_EQ(files, (QStringList { data, reach }));

    std::string expected = "timestamp,z,q\r\n";
    for (size_t i = 0; i < cases.size(); ++i)
        expected += QString::number(double(i) * 0.5, 'f', 1).toStdString() + "," + cases[i].text + ",\r\n";
    expected += "100.0,,\r\n";
    EXPECT_EQ(read(data), expected);
    // The bar is the quote character: a field holding a comma or a bar is put between bars and its
    // own bars are doubled, so a|b becomes |a||b|. The name column keeps the user's text; the path
    // column has the cleaned folder name.
    EXPECT_EQ(read(reach), "name,kp,data-file\r\n|a||b|,0.0,|Upper_reach,_left/a||b.csv|\r\n");
}

TEST(ResultsCsv, AnUnwritableDirectoryIsAWriteError)
{
    auto study = study_with({ 1 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    res.river().add(0);
    QTemporaryDir dir;
    // A plain file stands where a directory is needed, so "file/sub" cannot be created, whatever
    // the user's rights.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    blocker.open(QIODevice::WriteOnly);
    try {
        export_results_csv(res, blocker.fileName() + QStringLiteral("/sub"));
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot write '%1/sub': Not a directory").arg(blocker.fileName()));
    }
}

// A reach name is the user's text: a path separator in it named a folder
// that does not exist, and the whole export failed.
TEST(ResultsCsv, ReachFilesStayInTheChosenDirectory)
{
    auto study = study_with({ 1, 1 });
    // Used as it stands, this name would climb two levels out of the export directory. "deep/er"
    // below is two levels deep, so even then the file would land inside the temporary directory.
    study->river()->edges()[0]->set(QStringLiteral("name"), QStringLiteral("../../up"));
    study->river()->edges()[1]->set(QStringLiteral("name"), QStringLiteral("a\\b/c d"));
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    res.river().add(0);
    res.river().add(1);
    res.set(QStringLiteral("timestamps"), std::set<double> { 0.0 });
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("deep/er"));
    const QStringList files = export_results_csv(res, out);
    // Slashes, backslashes and spaces each become one underscore while dots stay, so "../../up"
    // gives ".._.._up", a plain file name.
    EXPECT_TRUE(files.contains(QDir(out).filePath(QStringLiteral("reach_.._.._up.csv"))));
    EXPECT_TRUE(files.contains(QDir(out).filePath(QStringLiteral("reach_a_b_c_d.csv"))));
    EXPECT_TRUE(files.contains(QDir(out).filePath(QStringLiteral("a_b_c_d/r1s0.csv"))));
    // As many files under the directory as paths returned: none went elsewhere and none was
    // written twice.
    EXPECT_EQ(count_files(out), files.size());
}

// Reaches of one name, or of names one after cleaning, wrote one file over
// the others.
TEST(ResultsCsv, ReachesSharingAFileNameGetTheirIds)
{
    // Two groups clash: "Same" and "same" differ only by case, which some file systems ignore, and
    // "a b" becomes "a_b" once cleaned. "Other" clashes with nothing.
    const QString names[] = { QStringLiteral("Same"), QStringLiteral("same"), QStringLiteral("a b"),
        QStringLiteral("a_b"), QStringLiteral("Other") };
    auto study = study_with({ 1, 1, 1, 1, 1 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    QStringList expected;
    for (int i = 0; i < 5; ++i) {
        const auto& edge = study->river()->edges()[size_t(i)];
        edge->set(QStringLiteral("name"), names[i]);
        res.river().add(i);
        const QString id = QString::number(edge->id());
        // Every reach of a clashing group gets its id, the first one included, and keeps its own
        // case. "Other" stays without an id.
        expected << (i == 4
                ? QStringLiteral("reach_Other.csv")
                : QStringLiteral("reach_%1_%2.csv").arg(i < 2 ? names[i] : QStringLiteral("a_b"), id));
    }
    res.set(QStringLiteral("timestamps"), std::set<double> { 0.0 });
    QTemporaryDir dir;
    // The warnings go to stderr. The capture is closed before the checks, so their own output is
    // not swallowed.
    testing::internal::CaptureStderr();
    export_results_csv(res, dir.path());
    const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
    // The 24 characters compared are the 19 of the header with its line end and the 5 of "r0s0,",
    // the name of the reach's first cross-section.
    for (int i = 0; i < 5; ++i) {
        // Each file lists its own reach's cross-section.
        EXPECT_EQ(read(dir.filePath(expected[i])).substr(0, 24),
            QStringLiteral("name,kp,data-file\r\nr%1s0,").arg(i).toStdString())
            << expected[i].toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Reaches share the name 'Same': the results of reach %1 are in '%2'")
                                 .arg(study->river()->edges()[0]->id())
                                 .arg(expected[0])))
        << log.toStdString();
    // A reach whose name is not shared must cause no warning.
    EXPECT_FALSE(log.contains(QStringLiteral("Other")));
}

// The name made unique must not meet a reach already named so.
TEST(ResultsCsv, AUniqueNameNeverMeetsAnotherReachsName)
{
    auto study = study_with({ 1, 1, 1 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    const auto& edges = study->river()->edges();
    // Reach 0 bears the very name reach 1 would get by adding its id: with an id of 7, that is
    // "Same_7".
    const QString clash = QStringLiteral("Same_%1").arg(edges[1]->id());
    for (const auto& [i, name] :
        { std::pair { 0, clash }, { 1, QStringLiteral("Same") }, { 2, QStringLiteral("Same") } }) {
        edges[size_t(i)]->set(QStringLiteral("name"), name);
        res.river().add(i);
    }
    res.set(QStringLiteral("timestamps"), std::set<double> { 0.0 });
    QTemporaryDir dir;
    const QStringList files = export_results_csv(res, dir.path());
    // Two reaches sharing a file would leave fewer files on disk than paths returned.
    EXPECT_EQ(count_files(dir.path()), files.size()) << files.join(' ').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("reach_*") }).size(), 3);
}

// The reach file names its cross-sections' files relative to the chosen
// directory, by their names: unnamed ones by their KP, repeated names by
// their rank, whatever the case.
TEST(ResultsCsv, CrossSectionFilesAreNamedByTheirSectionsAndListedRelatively)
{
    auto study = study_with({ 4 });
    study->river()->edges()[0]->set(QStringLiteral("name"), QStringLiteral("Upper reach"));
    const auto& sections = study->river()->edges()[0]->reach()->profiles();
    // "P 1" and "p 1" meet once case is ignored, so the second gets its rank and becomes "p_1_2".
    // The empty name falls back on the KP set below, and the slash of "../x" is replaced.
    const QString names[] = { QStringLiteral("P 1"), QString(), QStringLiteral("p 1"), QStringLiteral("../x") };
    for (size_t i = 0; i < 4; ++i)
        sections[i]->set_name(names[i]);
    sections[1]->set_kp(1500.25);
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    res.river().add(0);
    res.set(QStringLiteral("timestamps"), std::set<double> { 0.0 });
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QStringList files = export_results_csv(res, out);
    const QStringList relative = { QStringLiteral("Upper_reach/P_1.csv"), QStringLiteral("Upper_reach/KP_1500.25.csv"),
        QStringLiteral("Upper_reach/p_1_2.csv"), QStringLiteral("Upper_reach/.._x.csv") };
    for (const QString& file : relative)
        EXPECT_TRUE(QFile::exists(QDir(out).filePath(file))) << file.toStdString();
    // The name column keeps the names as typed, with an empty field for the unnamed section. The
    // paths are relative, so the exported folder can be moved as a whole.
    EXPECT_EQ(read(QDir(out).filePath(QStringLiteral("reach_Upper_reach.csv"))),
        "name,kp,data-file\r\nP 1,0.0," + relative[0].toStdString() + "\r\n,1500.25," + relative[1].toStdString()
            + "\r\np 1,200.0," + relative[2].toStdString() + "\r\n../x,300.0," + relative[3].toStdString() + "\r\n");
    // Four cross-section files and one reach file.
    EXPECT_EQ(files.size(), 5);
}
