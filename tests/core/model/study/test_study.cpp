/*
 * Checks that a study survives the trip through its file: what is saved is read back, earlier
 * states are kept as numbered copies, old files are migrated and damaged ones are refused without
 * being changed. Most tests build a study in memory or write an old file by hand, call save or
 * open, and then compare the objects, the rows or the raw bytes. Files live in a temporary
 * directory made for each test, but the id counters of nodes and reaches are shared by the whole
 * process, so no test may count on a fixed new id.
 */
#include "StudyFixtures.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/tools/Exceptions.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The directory is a member, so it outlives the studies that a test body holds and is removed with
// the fixture.
class StudyTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A study with a network of three nodes and two reaches, one unnamed
    // and one disabled, and two sediment layer sets.
    std::unique_ptr<Study> filled_study(const QString& path)
    {
        // Quotes, backquotes and a line break are there on purpose: they would break any statement
        // that pasted the text into its SQL instead of binding it.
        auto study = Study::new_(QStringLiteral("l'étude \"x\""), QStringLiteral("it's `quoted`\n'twice'"));
        River& river = *study->river();
        const auto a = river.add_node(1.5, 2.5);
        const auto b = river.add_node(3, 4);
        const auto c = river.add_node(5, 6);
        c->set(QStringLiteral("name"), QStringLiteral("d'aval"));
        river.add_edge(a, b);
        const auto bc = river.add_edge(b, c);
        bc->set(QStringLiteral("name"), QStringLiteral("l'autre"));
        bc->disable();
        auto& sets = *river.sediment_layers();
        const auto gravel = sets.new_(0);
        gravel->set_comment(QStringLiteral("it's gravel"));
        // The heights start as 0.5, 1.0, 2.0. The layer of height 1.0 gets the name, then moving
        // layer 0 down swaps the first two, which gives 1.0, 0.5, 2.0 with the named layer in
        // front. Saved order therefore differs from creation order.
        for (double h : { 0.5, 1.0, 2.0 })
            gravel->new_(gravel->len())->set_height(h);
        gravel->get(1)->set_name(QStringLiteral("sand'y"));
        gravel->move_down(0);
        sets.new_(1)->set_name(QStringLiteral("empty"));
        study->use_date(QDateTime::fromSecsSinceEpoch(1600000000));
        // Naming the study already writes a file, but one without this content; the network and
        // the layers reach the disk with the first save.
        study->set_filename(path);
        return study;
    }

    QTemporaryDir dir;
};

TEST_F(StudyTest, SaveAndOpenRoundTrip)
{
    const QString path = file("river.tavelo");
    auto study = filled_study(path);
    ASSERT_TRUE(study->save());
    EXPECT_TRUE(study->is_saved());
    const auto& saved = *study->river();

    const auto opened = Study::open(path);
    EXPECT_TRUE(opened->is_saved()) << "what was read is what the file holds";
    EXPECT_EQ(opened->name(), study->name());
    EXPECT_EQ(opened->description(), study->description());
    EXPECT_EQ(opened->time_system(), QStringLiteral("date"));
    EXPECT_EQ(opened->date(), study->date());
    EXPECT_EQ(opened->creation_date().toMSecsSinceEpoch(), study->creation_date().toMSecsSinceEpoch());
    EXPECT_EQ(opened->last_save_date().toMSecsSinceEpoch(), study->last_save_date().toMSecsSinceEpoch());

    const River& river = *opened->river();
    ASSERT_EQ(river.nodes_counts(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(river.nodes()[i]->id(), saved.nodes()[i]->id());
        EXPECT_EQ(river.nodes()[i]->name(), saved.nodes()[i]->name());
        EXPECT_EQ(river.nodes()[i]->x(), saved.nodes()[i]->x());
        EXPECT_EQ(river.nodes()[i]->y(), saved.nodes()[i]->y());
    }
    ASSERT_EQ(river.edges_counts(), 2);
    const auto& unnamed = river.edges()[0];
    // The missing name must come back as missing. If the label that name() makes up were stored
    // instead, it would turn into a name the user never gave.
    EXPECT_TRUE(unnamed->stored_name().isEmpty());
    EXPECT_EQ(unnamed->name(), saved.edges()[0]->name());
    // Compared as pointers: the reach must refer to the river's own node objects, not to equal
    // copies, or moving a node would leave its reaches behind.
    EXPECT_EQ(unnamed->node1(), river.nodes()[0]);
    EXPECT_EQ(unnamed->node2(), river.nodes()[1]);
    EXPECT_TRUE(unnamed->is_enable());
    EXPECT_EQ(river.edges()[1]->name(), QStringLiteral("l'autre"));
    EXPECT_FALSE(river.edges()[1]->is_enable());
    EXPECT_EQ(river.edges()[1]->id(), saved.edges()[1]->id());

    const auto& sets = river.sediment_layers()->sediment_layers();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->to_string(), saved.sediment_layers()->get(0)->to_string());
    EXPECT_EQ(sets[0]->height(), std::vector<double>({ 1.0, 0.5, 2.0 })) << "reordered layers keep their order";
    EXPECT_EQ(sets[0]->names(), saved.sediment_layers()->get(0)->names());
    EXPECT_EQ(sets[0]->get(0)->name(), QStringLiteral("sand'y"));
    // A set without layers has no layer rows to be found by, yet it must come back, here with its
    // name and a count of 0.
    EXPECT_EQ(sets[1]->to_string(), QStringLiteral("empty (0)"));
}

TEST_F(StudyTest, LoadedIdsAreNeverHandedOutAgain)
{
    const QString path = file("old.tavelo");
    write_old_study(path, QStringLiteral("0.0.9"));
    // Earlier tests in the same process may have raised the counters already, so their values are
    // read before the file is opened.
    const qint64 nodes_before = RiverNode::_id_cnt().value();
    const qint64 reaches_before = RiverReach::_id_cnt().value();
    const auto study = Study::open(path);
    River& river = *study->river();
    EXPECT_EQ(river.nodes()[1]->name(), QStringLiteral("Node 9")) << "an empty stored name";
    const auto node = river.add_node();
    // The file holds nodes 4 and 9. With a counter at 2 the next id is 10; with a counter at 40 it
    // is 41, because loading must never lower the counter. The reach below follows the same rule
    // with the stored id 3.
    EXPECT_EQ(node->id(), std::max<qint64>(nodes_before, 9) + 1);
    EXPECT_EQ(node->name(), QStringLiteral("Node %1").arg(node->id()));
    const auto reach = river.add_edge(node, river.nodes()[0]);
    EXPECT_EQ(reach->id(), std::max<qint64>(reaches_before, 3) + 1);
}

TEST_F(StudyTest, BackupSeriesRestartsWithEachOpening)
{
    const QString path = file("a.tavelo");
    auto study = filled_study(path);
    // Taken before the first save, so that the first copy can be compared with it.
    const QByteArray schema_only = bytes_of(path);
    ASSERT_FALSE(schema_only.isEmpty()) << "naming the study writes its file";
    EXPECT_TRUE(old_copies(path).isEmpty());
    // Each save first keeps the file it replaces: copy 0 is the file without content, copy 1 the
    // first save and copy 2 the second. The third save is the study file itself. The added node
    // makes each state differ from the one before.
    for (int i = 0; i < 3; ++i) {
        study->river()->add_node();
        ASSERT_TRUE(study->save());
    }
    EXPECT_EQ(old_copies(path), QStringList({ "a.tavelo.0", "a.tavelo.1", "a.tavelo.2" }));
    EXPECT_EQ(bytes_of(Study::old_directory(path) + QStringLiteral("/a.tavelo.0")), schema_only);
    const QByteArray third = bytes_of(path);
    study.reset();

    auto reopened = Study::open(path);
    ASSERT_TRUE(reopened->save());
    // The first save after an opening drops the copies 0 to 2 of the earlier series and starts
    // again at 0, with the state that was opened. Later saves of one opening add to the series
    // instead.
    EXPECT_EQ(old_copies(path), QStringList({ "a.tavelo.0" }));
    EXPECT_EQ(bytes_of(Study::old_directory(path) + QStringLiteral("/a.tavelo.0")), third);
}

TEST_F(StudyTest, StudiesOfOneDirectoryKeepEachOthersCopies)
{
    const QString a = file("a.tavelo"), b = file("b.tavelo");
    auto first = filled_study(a);
    // Two saves leave the copies a.tavelo.0 and a.tavelo.1, so the reopened study has more than
    // one to clear.
    ASSERT_TRUE(first->save());
    ASSERT_TRUE(first->save());
    auto second = filled_study(b);
    ASSERT_TRUE(second->save());
    // A file that only starts like a copy of "a.tavelo" is not one.
    QFile other(Study::old_directory(a) + QStringLiteral("/a.tavelo.0.keep"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    auto again = Study::open(a);
    ASSERT_TRUE(again->save());
    // Copy 1 of the first study is gone and copy 0 is new. The copy of b.tavelo shares the
    // directory and must stay, so clearing has to match the whole file name and a number, not just
    // a prefix.
    EXPECT_EQ(old_copies(a), QStringList({ "a.tavelo.0", "a.tavelo.0.keep", "b.tavelo.0" }));
}

TEST_F(StudyTest, AnAutomaticBackupFileMakesNoCopy)
{
    // The ending decides: under a plain study name these two saves would leave copies 0 and 1.
    const QString path = file("a.tavelo.backup");
    auto study = filled_study(path);
    ASSERT_TRUE(study->save());
    ASSERT_TRUE(study->save());
    EXPECT_TRUE(old_copies(path).isEmpty());
    EXPECT_EQ(Study::open(path)->river()->nodes_counts(), 3);
}

TEST_F(StudyTest, ASaveKeepsWhoMayReadAndWriteTheFile)
{
    const QString path = file("shared.tavelo");
    auto study = filled_study(path);
    // The permissions Qt reports include those of the current user, so the User flags stand beside
    // the Owner ones. Group write is a right that a newly created file does not usually get, so
    // finding it after the save shows that it was carried over.
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
        | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(path, shared));
    ASSERT_TRUE(study->save());
    EXPECT_EQ(QFile::permissions(path), shared);
}

TEST_F(StudyTest, SaveCountEqualsProgressCalls)
{
    const QString path = file("count.tavelo");
    auto empty = Study::new_(QString(), QString());
    empty->set_filename(path);
    // The six info rows and the table deletes of the river's lists: two each
    // for boundary conditions, lateral contributions, sediment layers and
    // reservoirs, three for hydraulic structures, one each for Strickler
    // coefficients, additional files and REP lines.
    EXPECT_EQ(empty->sql_save_request_count(), 20);

    auto study = filled_study(file("full.tavelo"));
    const QByteArray before = bytes_of(*study->filename());
    const int count = study->sql_save_request_count();
    EXPECT_EQ(bytes_of(*study->filename()), before) << "counting runs nothing";
    int calls = 0;
    // The callback must run once for each counted statement; a progress bar sized by the count
    // would otherwise stop short or run over.
    ASSERT_TRUE(study->save([&] { ++calls; }));
    EXPECT_EQ(calls, count);
    // 6 info, 2 stale deletes, 3 nodes, 2 reaches with 2 geometry and 2 friction deletes,
    // 2 sets, 3 layers, and the 14 table deletes of an empty study's lists.
    EXPECT_EQ(count, 36);
}

TEST_F(StudyTest, FilenameSetterSemantics)
{
    auto study = Study::new_(QStringLiteral("n"), QString());
    const QString first = file("first.tavelo"), second = file("second.tavelo");
    // Marks the study as saved, so that the check after set_filename shows that naming it counts
    // as a change.
    study->status()->save();
    study->set_filename(first);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(stored_info(first, QStringLiteral("version")), Study::_version);
    EXPECT_FALSE(study->is_saved());

    study->set_filename(second);
    EXPECT_FALSE(QFileInfo::exists(second)) << "a study with a file only changes its name";
    ASSERT_TRUE(study->save());
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(stored_info(second, QStringLiteral("name")), QStringLiteral("n"));

    study->status()->save();
    // Without a file name there is nowhere to write: save returns false instead of throwing, and
    // the study stays unsaved.
    study->set_filename(std::nullopt);
    EXPECT_FALSE(study->filename());
    EXPECT_FALSE(study->is_saved());
    EXPECT_FALSE(study->save());
}

// The reference system of the study's maps is one more info row; a file
// written before there was one opens without.
TEST_F(StudyTest, TheMapReferenceSystemIsKeptAndAnOlderFileHasNone)
{
    const QString path = file("old.tavelo");
    write_old_study(path, QStringLiteral("0.0.9"));
    auto study = Study::open(path);
    EXPECT_EQ(study->gis_crs(), QString());
    study->status()->save();
    study->set_gis_crs(QStringLiteral("EPSG:2154"));
    EXPECT_FALSE(study->is_saved());
    ASSERT_TRUE(study->save());
    EXPECT_EQ(stored_info(path, QStringLiteral("gis_crs")), QStringLiteral("EPSG:2154"));
    EXPECT_EQ(Study::open(path)->gis_crs(), QStringLiteral("EPSG:2154"));

    // A reference system may also be a long definition instead of a code; this one holds both
    // kinds of quotes.
    const QString wkt = QStringLiteral("LOCAL_CS[\"Site's grid\",UNIT[\"metre\",1]]");
    study->set_gis_crs(wkt);
    ASSERT_TRUE(study->save());
    EXPECT_EQ(Study::open(path)->gis_crs(), wkt);
    // Clearing the system must also take the earlier value out of the file, or the next opening
    // would bring it back.
    study->set_gis_crs(QString());
    ASSERT_TRUE(study->save());
    EXPECT_EQ(Study::open(path)->gis_crs(), QString());
}

// The chosen reach and the last meshing's options are info rows too: an
// older file has neither, a reach deleted before the save is none, and a
// damaged options text is no options.
TEST_F(StudyTest, TheChosenReachAndTheLastMeshingAreKept)
{
    const QString path = file("old.tavelo");
    write_old_study(path, QStringLiteral("0.0.9"));
    auto study = Study::open(path);
    EXPECT_FALSE(study->river()->chosen_reach());
    EXPECT_FALSE(study->last_meshing());

    River& river = *study->river();
    // The file already has reach 3. Choosing a second one tells a stored choice from a fallback to
    // the first reach.
    const auto second = river.add_edge(river.nodes().front(), river.add_node(9, 9));
    study->set_current_reach(second);
    MeshingOptions options;
    options.step = 12.5;
    options.limites = { 2, 3 };
    options.directrices = { QStringLiteral("rg"), QStringLiteral("rd") };
    options.lm = 1;
    options.linear = true;
    study->set_last_meshing(options);
    ASSERT_TRUE(study->save());
    {
        const auto reopened = Study::open(path);
        ASSERT_TRUE(reopened->river()->chosen_reach());
        EXPECT_EQ(reopened->river()->chosen_reach()->id(), second->id());
        EXPECT_EQ(reopened->current_reach()->name(), second->name());
        ASSERT_TRUE(reopened->last_meshing());
        const MeshingOptions& read = *reopened->last_meshing();
        EXPECT_EQ(read.step, 12.5);
        EXPECT_EQ(read.limites, std::make_pair(2, 3));
        EXPECT_EQ(read.directrices, std::make_pair(QStringLiteral("rg"), QStringLiteral("rd")));
        EXPECT_EQ(read.lm, 1);
        EXPECT_TRUE(read.linear);
    }

    // The study in memory still had this reach as its choice. The save must not leave an id in the
    // file that no reach has.
    river.remove_edge(second->name());
    ASSERT_TRUE(study->save());
    EXPECT_FALSE(Study::open(path)->river()->chosen_reach()) << "the chosen reach is gone";

    // The text breaks off in the middle of the JSON. The unnamed RawFile ends with this statement
    // and commits in its destructor, so the change is in the file before the next line opens it.
    RawFile(path).run("UPDATE info SET value = '{\"step\": ' WHERE key = 'last_meshing'");
    EXPECT_FALSE(Study::open(path)->last_meshing());
}

// A study of before the grain was kept: its solid condition opens with the
// defaults it always read back as, and what the user types now stays.
TEST_F(StudyTest, ASolidConditionKeepsItsGrainFromNowOn)
{
    const QString path = file("grain.tavelo");
    write_old_study(path, QStringLiteral("0.0.9"));
    // The layout of an older file, made by hand: it has no column for the grain, so the diameter
    // and sigma can only come from defaults.
    RawFile(path).run("CREATE TABLE boundary_condition(id INTEGER NOT NULL PRIMARY KEY, name TEXT NOT NULL, "
                      "type TEXT NOT NULL, tab TEXT NOT NULL, node INTEGER)");
    RawFile(path).run("CREATE TABLE boundary_condition_data(id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                      "ind INTEGER NOT NULL, data0 TEXT NOT NULL, data1 TEXT NOT NULL, bc INTEGER)");
    // Node 4 is one of the two nodes that write_old_study puts in the file.
    RawFile(path).run("INSERT INTO boundary_condition VALUES (1, 'sand', 'SL', 'solid', 4)");
    // The cast gives null when the condition was loaded as another type, hence the ASSERT_TRUE
    // before each use.
    const auto solid_of = [](const Study& study) {
        return std::dynamic_pointer_cast<boundary_condition::Solid>(
            study.river()->boundary_condition()->get(QStringLiteral("solid"), 0));
    };
    {
        const auto study = Study::open(path);
        const auto sand = solid_of(*study);
        ASSERT_TRUE(sand);
        EXPECT_DOUBLE_EQ(sand->d50(), 0.002);
        EXPECT_DOUBLE_EQ(sand->sigma(), 1.0);
        // Both values differ from the defaults 0.002 and 1.0, so the checks after reopening cannot
        // pass on defaults alone.
        sand->set_d50(0.0008);
        sand->set_sigma(1.6);
        EXPECT_FALSE(study->is_saved()) << "a grain typed is a change to save";
        ASSERT_TRUE(study->save());
    }
    const auto reopened = Study::open(path);
    const auto sand = solid_of(*reopened);
    ASSERT_TRUE(sand);
    EXPECT_DOUBLE_EQ(sand->d50(), 0.0008);
    EXPECT_DOUBLE_EQ(sand->sigma(), 1.6);
}

TEST_F(StudyTest, OldVersionIsMigratedThenLoaded)
{
    const QString path = file("old.tavelo");
    write_old_study(path, QStringLiteral("0.0.1"));
    // Makes sure the table is not there yet; otherwise finding it after the opening would prove
    // nothing about the migration.
    ASSERT_FALSE(has_table(path, QStringLiteral("sedimentary_layer")));
    {
        const auto study = Study::open(path);
        EXPECT_EQ(study->name(), QStringLiteral("old"));
        EXPECT_EQ(study->river()->edges_counts(), 1);
        // The file stores seconds with a fraction: 1700000000.5 becomes 1700000000500
        // milliseconds.
        EXPECT_EQ(study->creation_date().toMSecsSinceEpoch(), 1700000000500);
    }
    EXPECT_TRUE(has_table(path, QStringLiteral("sedimentary_layer")));
    EXPECT_TRUE(has_table(path, QStringLiteral("sedimentary_layer_layer")));
    // The study was only opened, never saved, so the migration itself must have written the new
    // tables and the version to the file.
    EXPECT_EQ(stored_info(path, QStringLiteral("version")), Study::_version);

}

// One way to spoil a study file: make writes it at the given path, and reason is a part of the
// message expected from the opening.
struct BadFile {
    const char* name;
    std::function<void(const QString&)> make;
    const char* reason;
};

TEST_F(StudyTest, BadFilesFailToOpenAndStayUntouched)
{
    // The cases with version 0.0.1 need a migration before they can be read. As their bytes must
    // not change either, a migration followed by a failed load must leave nothing in the file.
    const BadFile cases[] = {
        { "missing", [](const QString&) {}, "does not exist" },
        { "text",
            [](const QString& p) {
                QFile f(p);
                f.open(QIODevice::WriteOnly);
                f.write("river engineers' notes, not a database\n");
            },
            "not a study file: file is not a database" },
        { "no info", [](const QString& p) { RawFile(p).run("CREATE TABLE other(x)"); },
            "not a study file: no such table: info" },
        { "no version",
            [](const QString& p) {
                // A named object runs several statements on one connection; its destructor commits
                // them when the function returns, before the study is opened.
                RawFile f(p);
                f.run("CREATE TABLE info(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)");
                f.info(QStringLiteral("name"), QStringLiteral("x"));
            },
            "not a study file" },
        { "no description",
            [](const QString& p) { write_old_study(p, QStringLiteral("0.0.1"), QStringLiteral("description")); },
            "'description'" },
        { "bad date",
            [](const QString& p) {
                write_old_study(p, QStringLiteral("0.0.1"), QString(), QStringLiteral("yesterday"));
            },
            "'yesterday' is not a number" },
        { "lost node",
            [](const QString& p) { write_old_study(p, QStringLiteral("0.0.1"), QString(), QStringLiteral("0.0"), 77); },
            "node 77" },
        // Opened without its rows, the next save would drop them.
        { "unreadable nodes",
            [](const QString& p) {
                write_old_study(p, QStringLiteral("0.0.9"));
                // write_old_study has closed its own connection by now, so this one finds the
                // finished tables. With the column renamed, the rows are still there but the query
                // for them fails.
                RawFile f(p);
                f.run("ALTER TABLE river_node RENAME COLUMN x TO east");
            },
            "nodes of the study cannot be read" },
        // A newer study is not rewritten with today's version; a version that
        // is no version is damage.
        { "newer release", [](const QString& p) { write_old_study(p, QStringLiteral("0.0.12")); },
            "This study was written by a newer Tavelo (version 0.0.12)" },
        { "newer major", [](const QString& p) { write_old_study(p, QStringLiteral("1.0.0")); },
            "This study was written by a newer Tavelo (version 1.0.0)" },
        { "garbage version", [](const QString& p) { write_old_study(p, QStringLiteral("garbage")); },
            "its version 'garbage' is no version: the study file is damaged" },
        { "empty version", [](const QString& p) { write_old_study(p, QString()); },
            "its version '' is no version" },
        { "unreadable reaches",
            [](const QString& p) {
                write_old_study(p, QStringLiteral("0.0.9"));
                RawFile f(p);
                f.run("ALTER TABLE river_reach RENAME COLUMN enable TO active");
            },
            "reaches of the study cannot be read" },
    };
    for (const BadFile& bad : cases) {
        const QString path = dir.filePath(QString::fromLatin1(bad.name) + QStringLiteral(".tavelo"));
        bad.make(path);
        // False for the missing file, which the opening must not create: SQLite by default makes a
        // new database when the path does not exist.
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = bytes_of(path);
        try {
            // An opening that succeeds is reported by the next line. An exception of another type
            // leaves the test body and fails the test too, so only FileFormatError is accepted.
            Study::open(path);
            ADD_FAILURE() << bad.name << " opened";
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.filename(), path) << bad.name;
            EXPECT_TRUE(e.reason().contains(QString::fromLatin1(bad.reason)))
                << bad.name << ": " << e.reason().toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(path), existed) << bad.name;
        EXPECT_EQ(bytes_of(path), before) << bad.name << " was changed";
    }
}

}
