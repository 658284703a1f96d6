/*
 * Checks that reaches, cross-sections and points survive the SQLite study file. The fixture builds
 * one study in a temporary directory and keeps handles to its two edges and two layer sets,
 * through which the tests edit the model and compare ids. Several tests then go behind the model
 * with RawFile, to count rows, alter references or lay out tables by hand. Where RawFile writes,
 * it sits in its own scope, so that it is gone before Study::open reads the file.
 */
#include "GeometryFixtures.h"
#include "core/geometry/Reach.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/study/StudyFixtures.h"
#include "core/tools/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class GeometryStorage : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Two reaches; the first has two cross-sections, one with a layer set,
    // points with names, a NaN and a layer of their own.
    std::unique_ptr<Study> study_with_geometry(const QString& path)
    {
        auto study = Study::new_(QStringLiteral("geometry"), QString());
        River& river = *study->river();
        const auto a = river.add_node(0, 0);
        const auto b = river.add_node(1, 0);
        const auto c = river.add_node(2, 0);
        first = river.add_edge(a, b);
        second = river.add_edge(b, c);
        // Created first so that gravel sits at index 0; the round trip compares the reopened layer
        // set with get(0).
        gravel = river.sediment_layers()->new_(0);
        gravel->new_(0)->set_height(0.5);
        sand = river.sediment_layers()->new_(1);

        Reach& reach = *first->reach();
        const ProfileXYZPtr p1 = reach.insert(0);
        p1->set_name(QStringLiteral("l'amont"));
        p1->set_kp(10.5);
        p1->set_code1(3);
        p1->set_code2(-4);
        p1->set_sl(gravel);
        p1->import_points({ { "0", "0", "5", "rg" }, { "1", "0.25", "1" }, { "2", "0", "5", "rd" } });
        // A NaN elevation has to survive the save; the round trip expects isnan for this point.
        p1->points()[1]->set_z(NaN);
        // Only this point gets a layer set of its own. The other two follow gravel through the
        // cross-section, which lets the round trip tell own_sl() from sl().
        p1->points()[2]->set_sl(sand);
        const ProfileXYZPtr p2 = reach.insert(1);
        p2->set_kp(20.0);
        p2->import_points({ { "3", "4", "5", "d'eau" } });
        second->reach()->insert(0)->import_points({ { "7", "8", "9" } });
        // Nothing is written here; each test saves when it needs the file.
        study->set_filename(path);
        return study;
    }

    QTemporaryDir dir;
    // Filled by study_with_geometry(), so a test has to call it before using these handles.
    RiverReachPtr first, second;
    SedimentLayerPtr gravel, sand;
};

TEST_F(GeometryStorage, SaveAndOpenRoundTrip)
{
    const QString path = file("geometry.tavelo");
    auto study = study_with_geometry(path);
    ASSERT_TRUE(study->save());
    const ProfileXYZPtr saved = first->reach()->profile(0);

    const auto opened = Study::open(path);
    const auto& edges = opened->river()->edges();
    ASSERT_EQ(edges.size(), 2u);
    const Reach& reach = *edges[0]->reach();
    EXPECT_EQ(reach.id(), first->id());
    ASSERT_EQ(reach.number_profiles(), 2);
    const ProfileXYZ& p1 = *reach.profile(0);
    EXPECT_EQ(p1.id(), saved->id());
    EXPECT_EQ(p1.name(), QStringLiteral("l'amont"));
    EXPECT_EQ(p1.kp(), 10.5);
    // num counts from 1 while the index counts from 0.
    EXPECT_EQ(p1.num(), 1);
    EXPECT_EQ(p1.code1(), 3);
    EXPECT_EQ(p1.code2(), -4);
    EXPECT_EQ(p1.reach(), &reach);
    ASSERT_TRUE(p1.sl());
    EXPECT_EQ(p1.sl()->id(), gravel->id());
    // The same object, not just the same id: the cross-section must share the layer set held by
    // the opened river.
    EXPECT_EQ(p1.sl(), opened->river()->sediment_layers()->get(0));

    EXPECT_EQ(p1.names(), QStringList({ "rg", "", "rd" }));
    EXPECT_EQ(p1.x(), (std::vector<double> { 0, 1, 2 }));
    EXPECT_EQ(p1.y(), (std::vector<double> { 0, 0.25, 0 }));
    EXPECT_TRUE(std::isnan(p1.z()[1]));
    // own_sl() holds what was set on the point, and sl() falls back to the cross-section, so this
    // point has no set of its own and still reports gravel.
    EXPECT_EQ(p1.points()[0]->own_sl(), nullptr);
    EXPECT_EQ(p1.points()[0]->sl(), p1.sl());
    ASSERT_TRUE(p1.points()[2]->own_sl());
    EXPECT_EQ(p1.points()[2]->own_sl()->id(), sand->id());
    EXPECT_EQ(p1.points()[1]->profile(), &p1);

    EXPECT_EQ(reach.profile(1)->names(), QStringList({ "d'eau" }));
    EXPECT_EQ(reach.profile(1)->sl(), nullptr);
    EXPECT_EQ(edges[1]->reach()->profile(0)->z(), (std::vector<double> { 9 }));
}

TEST_F(GeometryStorage, ANaNKpKeepsItsCrossSection)
{
    // SQLite would store NULL for it, which the KP column refuses: the save
    // went on without the cross-section.
    const QString path = file("nan-kp.tavelo");
    auto study = study_with_geometry(path);
    first->reach()->profile(1)->set_kp(NaN);
    ASSERT_TRUE(study->save());

    const auto opened = Study::open(path);
    const Reach& reach = *opened->river()->edges().at(0)->reach();
    // A refused row would leave one cross-section here instead of two.
    ASSERT_EQ(reach.number_profiles(), 2);
    EXPECT_TRUE(std::isnan(reach.profile(1)->kp()));
    EXPECT_EQ(reach.profile(1)->names(), QStringList({ "d'eau" }));
}

TEST_F(GeometryStorage, SaveCountEqualsProgressCalls)
{
    auto study = study_with_geometry(file("count.tavelo"));
    const int before = study->sql_save_request_count();
    // Each cross-section: its row, a delete and a row per point.
    first->reach()->insert(2)->import_points({ { "1", "1", "1" }, { "2", "2", "2" } });
    // One row for the new cross-section, one delete and two point rows: 1 + 1 + 2 = 4.
    EXPECT_EQ(study->sql_save_request_count(), before + 4);
    int calls = 0;
    ASSERT_TRUE(study->save([&] { ++calls; }));
    // The callback runs once per counted request, so the count can serve as the total of a
    // progress display.
    EXPECT_EQ(calls, before + 4);
}

TEST_F(GeometryStorage, EveryReachKeepsOnlyItsOwnRowsAcrossSaves)
{
    const QString path = file("resave.tavelo");
    auto study = study_with_geometry(path);
    ASSERT_TRUE(study->save());
    // Drops the cross-section with three points, which moves the one with a single point to index
    // 0; the next line then takes that point away. What remains is this empty cross-section and
    // the one of the second reach: 2 profiles and 1 point.
    first->reach()->delete_({ 0 });
    first->reach()->profile(0)->delete_i({ 0 });
    ASSERT_TRUE(study->save());
    // Saving again without a change must neither double the rows nor lose those of the other
    // reach.
    ASSERT_TRUE(study->save());

    RawFile raw(path);
    const auto profiles = raw.execute(QStringLiteral("SELECT count(*) FROM geometry_profileXYZ"));
    const auto points = raw.execute(QStringLiteral("SELECT count(*) FROM geometry_pointXYZ"));
    ASSERT_TRUE(profiles && points);
    EXPECT_EQ(profiles->at(0).toInt(), 2);
    EXPECT_EQ(points->at(0).toInt(), 1);
}

TEST_F(GeometryStorage, OldFileIsMigratedAndReadInAnyRowOrder)
{
    const QString path = file("old.tavelo");
    write_old_study(path, QStringLiteral("0.0.1"));
    {
        RawFile raw(path);
        raw.run("CREATE TABLE geometry_profileXYZ(id INTEGER NOT NULL PRIMARY KEY, ind INTEGER NOT "
                "NULL, name TEXT, reach INTEGER NOT NULL, kp REAL NOT NULL, num INTEGER NOT NULL, "
                "code1 INTEGER NOT NULL, code2 INTEGER NOT NULL)");
        raw.run("CREATE TABLE geometry_pointXYZ(id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                "ind INTEGER NOT NULL, name TEXT, x INTEGER NOT NULL, y INTEGER NOT NULL, "
                "z INTEGER NOT NULL, profile INTEGER NOT NULL)");
        // Stored out of order: the second cross-section first, points mixed.
        raw.run("INSERT INTO geometry_profileXYZ VALUES (7, 1, 'b', 3, 20.0, 2, 0, 0)");
        raw.run("INSERT INTO geometry_profileXYZ VALUES (5, 0, 'a', 3, 10.0, 1, 0, 0)");
        // Refers to reach 99, not to the reach read below, so it must not appear among the two
        // cross-sections expected there.
        raw.run("INSERT INTO geometry_profileXYZ VALUES (6, 0, 'orphan', 99, 0.0, 1, 0, 0)");
        // The points of profiles 5 and 7 are interleaved, and only ind gives their order: profile
        // 7 has to read a, b, c with x 0, 1.5, 2. SQLite keeps 1.5 as a real even in a column
        // declared INTEGER.
        raw.run("INSERT INTO geometry_pointXYZ(ind, name, x, y, z, profile) VALUES "
                "(2, 'c', 2, 0, 1, 7), (0, 'x', 0, 0, 1, 5), (0, 'a', 0, 0, 1, 7), "
                "(1, 'b', 1.5, 0, 0, 7), (1, 'y', 1, 0, 0, 5)");
    }
    const auto study = Study::open(path);
    const Reach& reach = *study->river()->edges().at(0)->reach();
    ASSERT_EQ(reach.number_profiles(), 2);
    EXPECT_EQ(reach.profile(0)->name(), QStringLiteral("a"));
    EXPECT_EQ(reach.profile(0)->names(), QStringList({ "x", "y" }));
    EXPECT_EQ(reach.profile(1)->names(), QStringList({ "a", "b", "c" }));
    EXPECT_EQ(reach.profile(1)->x(), (std::vector<double> { 0, 1.5, 2 }));
    EXPECT_EQ(reach.profile(1)->sl(), nullptr);
    // A cross-section loaded with id 7 keeps every later id above it.
    EXPECT_GE(ProfileXYZ().id(), 8);

    RawFile raw(path);
    for (const char* table : { "geometry_profileXYZ", "geometry_pointXYZ" }) {
        const auto column = raw.execute(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = 'sl'"),
            { QString::fromLatin1(table) });
        ASSERT_TRUE(column) << table;
        EXPECT_EQ(column->at(0).toInt(), 1) << table;
    }
}

TEST_F(GeometryStorage, UnknownLayerReferencesReadAsNone)
{
    const QString path = file("refs.tavelo");
    auto study = study_with_geometry(path);
    ASSERT_TRUE(study->save());
    {
        RawFile raw(path);
        // The id matches no layer set, and the reference has to read as none instead of failing
        // the open. With the points' own references cleared as well, point 2 falls back to the
        // cross-section and finds nothing there either.
        raw.run("UPDATE geometry_profileXYZ SET sl = 12345");
        raw.run("UPDATE geometry_pointXYZ SET sl = NULL");
    }
    const auto opened = Study::open(path);
    const ProfileXYZ& p1 = *opened->river()->edges().at(0)->reach()->profile(0);
    EXPECT_EQ(p1.sl(), nullptr);
    EXPECT_EQ(p1.points()[2]->sl(), nullptr);
}

TEST_F(GeometryStorage, UnreadablePointsFailTheOpen)
{
    // Opening without the points would let the next save drop them.
    const QString path = file("broken.tavelo");
    write_old_study(path, QStringLiteral("0.0.9"));
    {
        RawFile raw(path);
        raw.run("CREATE TABLE geometry_profileXYZ(id INTEGER NOT NULL PRIMARY KEY, ind INTEGER, "
                "name TEXT, reach INTEGER, kp REAL, num INTEGER, code1 INTEGER, code2 INTEGER, "
                "sl INTEGER)");
        // Without ind, name and coordinates the points can't be read, so the open has to throw.
        raw.run("CREATE TABLE geometry_pointXYZ(id INTEGER PRIMARY KEY, profile INTEGER)");
    }
    // Keeps the expected failure from filling the test output; the level goes back to Info for the
    // tests that follow.
    logger::set_level(LogLevel::Critical);
    EXPECT_THROW(Study::open(path), FileFormatError);
    logger::set_level(LogLevel::Info);
}

}
