#include "ResultFixtures.h"

#include "core/results/Results.h"
#include "core/results/ResultsCsv.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

}

// One cross-section, one time per value: the number rules show in the z column.
TEST(ResultsCsv, ShortestNumbersAndBarQuoting)
{
    struct Case {
        float z;
        const char* text;
    };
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
        p->set(double(i) * 0.5, QStringLiteral("Z"), double(cases[i].z));
        times.insert(double(i) * 0.5);
    }
    // A time only another key has leaves both fields empty.
    times.insert(100.0);
    res.set(QStringLiteral("timestamps"), times);

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("new/dir"));
    const QStringList files = export_results_csv(res, out);
    const QString data = QDir(out).filePath(QStringLiteral("cs_%1.csv").arg(p->geometry()->id()));
    const QString reach = QDir(out).filePath(QStringLiteral("reach_Upper-reach,-left.csv"));
    EXPECT_EQ(files, (QStringList { data, reach }));

    std::string expected = "timestamp,z,q\r\n";
    for (size_t i = 0; i < cases.size(); ++i)
        expected += QString::number(double(i) * 0.5, 'f', 1).toStdString() + "," + cases[i].text + ",\r\n";
    expected += "100.0,,\r\n";
    EXPECT_EQ(read(data), expected);
    EXPECT_EQ(read(reach), "name,kp,data-file\r\n|a||b|,0.0," + data.toStdString() + "\r\n");
}

TEST(ResultsCsv, UnwritableDirectoryIsAFileFormatError)
{
    auto study = study_with({ 1 });
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    res.river().add(0);
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    blocker.open(QIODevice::WriteOnly);
    EXPECT_THROW(export_results_csv(res, blocker.fileName() + QStringLiteral("/sub")), FileFormatError);
}

// A reach name is the user's text: a path separator in it named a folder
// that does not exist, and the whole export failed.
TEST(ResultsCsv, ReachFilesStayInTheChosenDirectory)
{
    auto study = study_with({ 1, 1 });
    study->river()->edges()[0]->set(QStringLiteral("name"), QStringLiteral("../../up"));
    study->river()->edges()[1]->set(QStringLiteral("name"), QStringLiteral("a\\b/c d"));
    Results res(*study, nullptr, QStringLiteral("/tmp"));
    res.river().add(0);
    res.river().add(1);
    res.set(QStringLiteral("timestamps"), std::set<double> { 0.0 });
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("deep/er"));
    const QStringList files = export_results_csv(res, out);
    EXPECT_TRUE(files.contains(QDir(out).filePath(QStringLiteral("reach_..-..-up.csv"))));
    EXPECT_TRUE(files.contains(QDir(out).filePath(QStringLiteral("reach_a-b-c-d.csv"))));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), files.size());
}
