/*
 * Tests the ST geometry format in both directions, from single lines up to whole files. The
 * StReader tests give text to st_file::parse, which is lenient and returns raw fields with their
 * line numbers. The StWriter tests pin the exact bytes of header_line, point_line and format,
 * since column widths and cuts decide what precision survives. The import and export tests go
 * through Reach and real files in a temporary directory, where read_geometry throws on a fault and
 * import_geometry logs it and returns an empty list.
 */
#include "GeometryFixtures.h"
#include "core/geometry/Reach.h"
#include "core/geometry/StFile.h"
#include "core/tools/Exceptions.h"
#include "support/NotRegularFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// The file is opened without QIODevice::Text, so line ends and bytes that are not UTF-8 reach the
// disk unchanged. A second call with the same directory and name replaces the first file.
QString write_file(const QTemporaryDir& dir, const QByteArray& bytes, const char* name = "in.st")
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray read_bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Point counts of the closed lists, and the headers' names.
struct Shape {
    std::vector<int> points;
    QStringList names;
    bool operator==(const Shape& o) const { return points == o.points && names == o.names; }
};

Shape shape_of(const StContent& content)
{
    Shape s;
    for (const auto& list : content.profiles)
        s.points.push_back(int(list.size()));
    // value(5) gives an empty string when the header has no sixth field, where indexing would be
    // out of range.
    for (const StRow& h : content.headers)
        s.names << h.fields.value(5);
    return s;
}

// GoogleTest prints a Shape through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Shape& s)
{
    os << "points [";
    for (int n : s.points)
        os << n << ' ';
    return os << "] names [" << s.names.join(QLatin1Char('|')).toStdString() << "]";
}

TEST(StReader, StateMachineCases)
{
    struct Case {
        const char* what;
        const char* text;
        Shape expected;
    };
    // A section ends on a line whose first two fields both contain the text 999.999. So "-999.999
    // 1999.9990 0" closes A with no points, while "999.999 3 4" is a point of B because its second
    // field does not match. Whatever stands where a header is expected, even a blank line, moves
    // the reader on to the points, which is why a point list can exist without a header.
    const std::vector<Case> cases = {
        { "comments in both states, 3 and 4 field points",
            "# head\n1 0 0 2 10.0 P1\n* note\n0 0 5\n1 0 4 rg\n999.999 999.999 999.999\n", { { 2 }, { "P1" } } },
        { "five-field header: empty name", "1 0 0 1 10.0\n0 0 5\n999.9990 999.9990 0\n", { { 1 }, { "" } } },
        { "a three-word name keeps its first word", "1 0 0 1 10.0 Pont du Gard\n0 0 5\n999.999 999.999 0\n",
            { { 1 }, { "Pont" } } },
        { "end markers are a test on the text",
            "1 0 0 1 1 A\n-999.999 1999.9990 0\n2 0 0 1 2 B\n1 2 3\n999.999 3 4\n"
            "999.999 999.999 0 end\n",
            { { 0, 2 }, { "A", "B" } } },
        { "lines of other field counts are ignored among points",
            "1 0 0 1 1 A\n0 0 5 two words\n1 2\n0 0 6 rg\n999.999 999.999 0\n", { { 1 }, { "A" } } },
        { "a missing end marker drops the last cross-section",
            "1 0 0 1 1 A\n0 0 5\n999.999 999.999 0\n2 0 0 1 2 B\n0 0 6\n", { { 1 }, { "A", "B" } } },
        { "a four-field header records none",
            "1 0 0 1\n0 0 5\n999.999 999.999 0\n2 0 0 1 2 B\n0 0 6\n999.999 999.999 0\n", { { 1, 1 }, { "B" } } },
        { "a blank line where a header is expected records none", "\n0 0 5\n999.999 999.999 0\n", { { 1 }, {} } },
        { "CRLF and tabs", "1\t0\t0\t1\t1.5\tA\r\n0 0 5 rg\r\n999.999 999.999 0\r\n", { { 1 }, { "A" } } },
        { "a byte-order mark is not part of the text", "\xEF\xBB\xBF# comment\n1 0 0 1 1 A\n0 0 5\n999.999 999.999 0\n",
            { { 1 }, { "A" } } },
        { "empty", "", { {}, {} } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shape_of(st_file::parse(QString::fromUtf8(c.text))), c.expected);
    }
}

TEST(StReader, KeepsFieldsAndLines)
{
    const StContent content = st_file::parse(QStringLiteral("# c\r\n  7  1  2  3  10.5  P1 x\r\n0 1 2 rg\r\n"
                                                            "999.999 999.999 0\r\n"));
    ASSERT_EQ(content.headers.size(), 1u);
    EXPECT_EQ(content.headers[0].fields, QStringList({ "7", "1", "2", "3", "10.5", "P1" }));
    EXPECT_EQ(content.headers[0].line, 2);
    EXPECT_EQ(content.profiles[0][0].fields, QStringList({ "0", "1", "2", "rg" }));
    EXPECT_EQ(content.profiles[0][0].line, 3);
}

TEST(StWriter, ExactLines)
{
    auto profile = section({ { 0.5, -2.0, 101.25, "rg" } });
    // Eleven added points make twelve with the first, so the count fills two digits of its
    // six-character column.
    for (int i = 0; i < 11; ++i)
        profile->add();
    profile->set_kp(1500.25);
    profile->set_name(QStringLiteral("P1"));
    EXPECT_EQ(st_file::header_line(0, *profile), "     0     0     0    12  1500.250000 P1\n");
    EXPECT_EQ(st_file::point_line(*profile->points()[0]), "0.5000       -2.0000      101.2500     rg \n");

    struct Case {
        qint64 id;
        double kp;
        const char* line;
    };
    // An unnamed section is written as "p" and its id, padded with zeros to three digits: 7 gives
    // p007 and 1234 gives p1234. The KP has six decimals and is cut to twelve characters, so
    // 123456.500000, which has thirteen, loses its last zero.
    const std::vector<Case> cases = {
        { 7, 0.0, "    12     3     4     0     0.000000 p007\n" },
        { 1234, 99999.125, "    12     3     4     0 99999.125000 p1234\n" },
        // From one hundred thousand on, the KP loses decimals to the cut.
        { 8, 123456.5, "    12     3     4     0 123456.50000 p008\n" },
        { 10, 1234567.125, "    12     3     4     0 1234567.1250 p010\n" },
        { 9, -0.5, "    12     3     4     0    -0.500000 p009\n" },
    };
    for (const Case& c : cases) {
        ProfileXYZ unnamed(c.id, QString(), c.kp, 0, 3, 4);
        EXPECT_EQ(st_file::header_line(12, unnamed), c.line) << c.id;
    }
    // A coordinate is written with four decimals, then padded or cut to twelve characters, so the
    // first one keeps three decimals. The name is padded to three characters but not cut.
    EXPECT_EQ(st_file::point_line(PointXYZ(12345678.98765, 1.0, -1e12, QStringLiteral("longname"))),
        "12345678.987 1.0000       -10000000000 longname\n");
    // Names pad by characters; a NaN is "nan" whatever its sign bit.
    EXPECT_EQ(st_file::point_line(PointXYZ(1, 2, 3, QStringLiteral("\u00e9"))),
        "1.0000       2.0000       3.0000       \xc3\xa9  \n");
    EXPECT_EQ(st_file::point_line(PointXYZ(std::copysign(NaN, -1.0), 2, 3, QStringLiteral("rg"))),
        "nan          2.0000       3.0000       rg \n");
}

// The application object gives the C library the user's locale; a decimal
// comma there must not reach the file.
TEST(StWriter, NumbersKeepTheDecimalPointInACommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // On success the comma locale stays in force, which the rest of the test relies on. setlocale
    // returns null for a locale that is not installed, and the decimal point is checked as well
    // because a locale's name does not prove its content.
    const auto comma_locale = [] {
        for (const char* name : { "fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8" })
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',')
                return true;
        return false;
    };
    // Machines without generated locales still have the sources: build one
    // of our own where the C library looks first.
    QTemporaryDir locales;
    bool comma = comma_locale();
    // execute returns a negative value when localedef cannot be started or crashes, so a machine
    // without the tool goes on to the skip below.
    if (!comma
        && QProcess::execute(QStringLiteral("localedef"),
               { QStringLiteral("-i"), QStringLiteral("fr_FR"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                   locales.filePath(QStringLiteral("fr_FR.UTF-8")) })
            == 0) {
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        comma = comma_locale();
    }
    if (!comma) {
        // GTEST_SKIP returns from the test, so the locale has to be put back first: a failed
        // search may have left another one set.
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    auto profile = section({ { 0.5, -2.0, 101.25, "rg" } });
    profile->set_kp(1500.25);
    profile->set_name(QStringLiteral("P1"));
    // Both lines are made while the comma is in force and compared after the old locale is back,
    // so a failed comparison does not leave the comma to later tests.
    const QByteArray header = st_file::header_line(0, *profile);
    const QByteArray point = st_file::point_line(*profile->points()[0]);
    std::setlocale(LC_NUMERIC, before.c_str());
    qunsetenv("LOCPATH");
    EXPECT_EQ(header, "     0     0     0     1  1500.250000 P1\n");
    EXPECT_EQ(point, "0.5000       -2.0000      101.2500     rg \n");
}

TEST(StWriter, VariantsDifferInFirstAndEndLines)
{
    auto profile = section({ { 1, 2, 3 } });
    profile->set_name(QStringLiteral("A"));
    // The same section stands twice in the list, so the two blocks can differ in nothing but the
    // position written first in the header.
    const std::vector<ProfileXYZPtr> profiles { profile, profile };
    const QByteArray body = "     0     0     0     1     0.000000 A\n"
                            "1.0000       2.0000       3.0000          \n";
    // replace changes the array it is called on, hence the copy of body.
    const QByteArray body2 = QByteArray(body).replace("     0     0     0     1", "     1     0     0     1");
    // The end line has four leading spaces for Mesher and five for Editor, which also starts the
    // file with a comment line.
    EXPECT_EQ(st_file::format(profiles, st_file::Variant::Mesher),
        body + "    999.9990     999.9990     999.9990\n" + body2 + "    999.9990     999.9990     999.9990\n");
    EXPECT_EQ(st_file::format(profiles, st_file::Variant::Editor),
        "# Exported from Tavelo2\n" + body + "     999.9990     999.9990     999.9990\n" + body2
            + "     999.9990     999.9990     999.9990\n");
}

// Values come back as they were written, not as they were in memory. 1.23456 returns as 1.2346 and
// 100.00004 as 100. 10000000.5 is cut to "10000000.500" without loss, and the KP 99999.1234567 is
// rounded to six decimals.
TEST(StImport, RoundTripKeepsThePrecisionRules)
{
    QTemporaryDir dir;
    Reach source(std::make_shared<SavedStatus>());
    auto p1 = section(
        { { 1.23456, -7.5, 100.00004, "rg" }, { 10000000.5, 2, 3, "" }, { -3, 4, 5, "rd" } }, nullptr, 99999.1234567);
    p1->set_name(QStringLiteral("P1"));
    auto p2 = section({ { 0, 0, 0 } }, nullptr, 12.5);
    p2->set_code1(1);
    p2->set_code2(2);
    source.insert_profile(0, p1);
    source.insert_profile(1, p2);
    const QString path = dir.filePath(QStringLiteral("out.st"));
    source.export_reach(path);

    Reach copy(std::make_shared<SavedStatus>());
    const auto imported = copy.import_geometry(path);
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->size(), 2u);
    const ProfileXYZ& a = *(*imported)[0];
    const ProfileXYZ& b = *(*imported)[1];
    EXPECT_EQ(a.name(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(a.kp(), 99999.123457);
    EXPECT_EQ(a.names(), QStringList({ "rg", "", "rd" }));
    EXPECT_EQ(a.x(), (std::vector<double> { 1.2346, 10000000.5, -3.0 }));
    EXPECT_EQ(a.z(), (std::vector<double> { 100.0, 3.0, 5.0 }));
    // p2 has no name, so the file carries one made from its id. On import that text becomes a real
    // name, while the new section gets an id of its own.
    EXPECT_EQ(b.name(), QStringLiteral("p%1").arg(p2->id(), 3, 10, QLatin1Char('0')));
    EXPECT_EQ(b.code1(), 1);
    EXPECT_EQ(b.code2(), 2);
    EXPECT_EQ(b.num(), 2);
    EXPECT_EQ(b.reach(), &copy);
    EXPECT_NE(b.id(), p2->id());
}

TEST(StImport, NaNCoordinatesReadBackAsGaps)
{
    QTemporaryDir dir;
    Reach source;
    // A NaN with its sign bit set, as 0/0 gives on common hardware.
    source.insert_profile(0, section({ { 0, 0, 5 }, { 1, 0, std::copysign(NaN, -1.0) }, { 2, 0, 5 } }, nullptr, 10));
    // A second section after the gap shows that the NaN neither stops the reading nor shifts what
    // follows.
    source.insert_profile(1, section({ { 0, 1, 4 } }, nullptr, 20));
    const QString path = dir.filePath(QStringLiteral("gap.st"));
    source.export_reach(path);

    Reach copy;
    const auto imported = copy.import_geometry(path);
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->size(), 2u);
    EXPECT_TRUE(std::isnan((*imported)[0]->z()[1]));
    EXPECT_EQ((*imported)[1]->z(), (std::vector<double> { 4 }));
}

TEST(StImport, GoesInFrontAndRenumbers)
{
    QTemporaryDir dir;
    const QString path
        = write_file(dir, "1 0 0 1 5.0 A\n0 0 1\n999.999 999.999 0\n2 0 0 1 6.0 B\n0 0 2\n999.999 999.999 0\n");
    auto status = std::make_shared<SavedStatus>();
    Reach reach(status);
    const ProfileXYZPtr existing = reach.insert(0);
    // Cleared after the insertion, so that the unsaved status at the end can be put down to the
    // import.
    status->save();
    const auto imported = reach.import_geometry(path);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->size(), 2u);
    ASSERT_EQ(reach.number_profiles(), 3);
    EXPECT_EQ(reach.profile(0)->name(), QStringLiteral("A"));
    // Compares pointers: the section that was at index 0 is the same object, now behind the two
    // imported ones.
    EXPECT_EQ(reach.profile(2), existing);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reach.profile(i)->num(), i + 1);
    EXPECT_FALSE(status->is_saved());
}

// Half a file is never taken for the reach: the reading is refused with
// the line of the first fault, and an import leaves the reach as it was.
TEST(StImport, AFileNotReadWholeIsRefusedWithItsLine)
{
    const char* const good = "1 0 0 1 5.0 A\n0 0 1\n999.999 999.999 0\n";
    struct Case {
        const char* what;
        QByteArray text;
        const char* reason;
    };
    // Several of these texts pass the lenient parse, which skips or drops what it cannot use;
    // read_geometry refuses them. A missing end line is reported at the header of the section left
    // open, not at the end of the file. For "0 1,5 3,5" the message names 1,5, the first field
    // that does not convert. The binary text needs its length of 19, since a plain C string would
    // stop at the zero byte.
    const std::vector<Case> cases = {
        { "a header that does not convert",
            QByteArray(good) + "x 0 0 1 6.0 B\n0 0 2\n999.999 999.999 0\n3 0 0 1 7.0 C\n0 0 3\n999.999 999.999 0\n",
            "line 4: “x” is not a whole number (cross-section number or code)" },
        { "a KP that does not convert", QByteArray(good) + "2 0 0 1 six B\n0 0 2\n999.999 999.999 0\n",
            "line 4: the KP “six” is not a number" },
        { "the first bad field of a line is named", QByteArray(good) + "2 0 0 1 6.0 B\n0 1,5 3,5\n999.999 999.999 0\n",
            "line 5: the coordinate “1,5” is not a number" },
        { "a four-field header", QByteArray(good) + "2 0 0 1\n0 0 2\n999.999 999.999 0\n",
            "line 4: a cross-section header (number, two codes, point count, KP, name) is expected here" },
        { "a blank line where a header is expected", QByteArray(good) + "\n0 0 2\n999.999 999.999 0\n",
            "line 4: a cross-section header (number, two codes, point count, KP, name) is expected here" },
        { "a last cross-section cut short", QByteArray(good) + "2 0 0 2 6.0 B\n0 0 2\n",
            "line 4: the cross-section that starts here has no end line “999.999 999.999 999.999”: the file is cut "
            "short" },
        { "a header alone at the end", QByteArray(good) + "2 0 0 2 6.0 B\n",
            "line 4: the cross-section that starts here has no end line “999.999 999.999 999.999”: the file is cut "
            "short" },
        { "an empty file", QByteArray(),
            "it holds no cross-section (a header line, point lines, then the end line “999.999 999.999 999.999”)" },
        { "text that is not ST",
            "Survey notes, not a geometry file.\nThe banks were measured in March\nby two teams.\n",
            "it holds no cross-section (a header line, point lines, then the end line “999.999 999.999 999.999”)" },
        { "binary bytes", QByteArray("1 0 0 1 5.0 A\n\xff\xfe\x00\x01\n", 19), "the file is not UTF-8 text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = write_file(dir, c.text);
        Reach reach;
        const ProfileXYZPtr existing = reach.insert(0);
        try {
            reach.read_geometry(path);
            // Reached when nothing was thrown; without it a file wrongly accepted would pass the
            // test.
            ADD_FAILURE() << "read";
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.filename(), path);
            EXPECT_EQ(e.reason(), QString::fromUtf8(c.reason));
        }
        // Declared outside the lambda because log_of hands back the log, so the result of the
        // import has to leave by reference.
        std::optional<std::vector<ProfileXYZPtr>> imported;
        const QString log = log_of([&] { imported = reach.import_geometry(path); });
        // A refused file still gives an optional with a value, holding an empty list, so callers
        // have to look at the list to learn that nothing came in.
        ASSERT_TRUE(imported);
        EXPECT_TRUE(imported->empty());
        EXPECT_EQ(reach.profiles(), std::vector<ProfileXYZPtr> { existing });
        EXPECT_TRUE(log.contains(QStringLiteral("[ERROR]"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.reason))) << log.toStdString();
    }
}

// What the lenient reading still passes over: blank lines after the last
// end marker, and lines of other field counts among the points.
TEST(StImport, TrailingBlankLinesAndIgnoredLinesAreNoFault)
{
    QTemporaryDir dir;
    // "note here" has two fields, so it is neither a point of three or four fields nor an end
    // marker.
    const QString path = write_file(dir, "1 0 0 1 5.0 A\n0 0 1\nnote here\n999.999 999.999 0\n\n\n");
    Reach reach;
    const auto read = reach.read_geometry(path);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->number_points(), 1);
    EXPECT_EQ(reach.number_profiles(), 0) << "read, not placed";
}

TEST(StImport, UnreadableFilesImportNothing)
{
    QTemporaryDir dir;
    const QString binary = write_file(dir, QByteArray("1 0 0 1 5.0 A\n\xff\xfe\x00\x01\n", 19));
    // A path that does not exist and a file that is not text end the same way: an error in the
    // log, an empty list and an unchanged reach.
    for (const QString& path : { dir.filePath(QStringLiteral("missing.st")), binary }) {
        Reach reach;
        std::optional<std::vector<ProfileXYZPtr>> imported;
        const QString log = log_of([&] { imported = reach.import_geometry(path); });
        ASSERT_TRUE(imported) << path.toStdString();
        EXPECT_TRUE(imported->empty());
        EXPECT_EQ(reach.number_profiles(), 0);
        EXPECT_TRUE(log.contains(QStringLiteral("[ERROR]"))) << log.toStdString();
    }
}

TEST(StExport, EditorVariantAndUnwritablePath)
{
    QTemporaryDir dir;
    auto profile = section({ { 1, 2, 3, "rg" } });
    const QString path = dir.filePath(QStringLiteral("editor.st"));
    st_file::write(path, { profile }, st_file::Variant::Editor);
    EXPECT_TRUE(read_bytes(path).startsWith("# Exported from Tavelo2\n     0"));
    // An empty ordinary file, used below as if it were a directory, so that the system gives a
    // different reason from the one for a missing directory.
    QFile regular(dir.filePath(QStringLiteral("regular")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const std::pair<QString, QString> unwritable[] = {
        { dir.filePath(QStringLiteral("no/such/dir/x.st")), QStringLiteral("No such file or directory") },
        { regular.fileName() + QStringLiteral("/x.st"), QStringLiteral("Not a directory") },
    };
    Reach reach;
    // export_reach creates no missing directories, and its error carries both the path and the
    // system's reason, so the whole message is compared.
    for (const auto& [where, reason] : unwritable) {
        try {
            reach.export_reach(where);
            ADD_FAILURE() << where.toStdString() << " written";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Cannot write '%1': %2").arg(where, reason));
        }
    }
}

}

TEST(StImport, APathThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    for (const NotRegularFile& kind : not_regular_files()) {
        const QString path = dir.filePath(QString::fromLatin1(kind.what) + QStringLiteral(".st"));
        ASSERT_TRUE(kind.make(path)) << kind.what;
        // Opening some such paths can block, as a FIFO does until a writer appears. The time limit
        // turns an endless wait into a failure, and the reason shows that the kind of path was
        // what refused it.
        within_seconds(10, kind.what, [&] {
            try {
                st_file::read(path);
                ADD_FAILURE() << kind.what << " was read";
            } catch (const FileFormatError& e) {
                EXPECT_EQ(e.reason(), QStringLiteral("it is not a regular file")) << kind.what;
            }
        });
    }
}
