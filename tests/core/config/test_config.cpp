/*
 * Tests how the configuration is created, migrated, changed and saved in its SQLite file. The
 * ConfigFile tests each work in a temporary folder of their own, and RawFile opens the same file
 * directly, so that the stored text can be judged apart from what Config makes of it. Where the
 * file itself has to carry a value, the Config is destroyed or a second connection is opened
 * before the value is read. Other tests load damaged, locked or unreadable files and check what
 * remains usable.
 */
#include "core/config/Config.h"
#include "core/solver/Orva8.h"
#include "support/LogOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The file as another program sees it.
class RawFile : public SQL {
public:
    explicit RawFile(const QString& path) { _connect(path, true); }

    QString value(const QString& table, const QString& key)
    {
        // A table name cannot be bound as an SQL parameter, so it is joined into the text, while
        // the key is bound.
        const auto row
            = execute(QStringLiteral("SELECT value FROM ") + table + QStringLiteral(" WHERE key = ?"), { key });
        // The marker tells an absent row from one that holds an empty text.
        return row ? row->at(0).toString() : QStringLiteral("<missing>");
    }
    QStringList column(const QString& statement)
    {
        QStringList result;
        // A statement that gives no result leaves the list empty, just like one that finds no
        // rows.
        if (const auto rows = execute_all(statement))
            for (int r = 0; r < rows->size(); ++r)
                result << rows->at(r, 0).toString();
        return result;
    }
};

class ConfigFile : public ::testing::Test {
protected:
    // Only a name in the temporary folder: the file does not exist until a test loads a Config or
    // opens a RawFile there.
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("config.sqlite3")); }
    QTemporaryDir dir;
};

TEST_F(ConfigFile, FirstStartWritesTheDefaults)
{
    auto conf = Config::load(path());
    // Closes the configuration without a save(), so what is read below was written by the load
    // itself.
    conf.reset();
    RawFile raw(path());
    EXPECT_EQ(raw.value(QStringLiteral("info"), QStringLiteral("version")), QStringLiteral("0.0.5"));
    // Booleans are stored as the words "True" and "False", and the backup interval as a clock
    // time.
    const std::pair<const char*, const char*> defaults[] = { { "backup_enable", "True" },
        { "backup_frequence", "00:15:00" }, { "editor", "editor @file" }, { "lang", "" }, { "last_study", "" },
        { "close_correctly", "False" }, { "debug", "False" }, { "last_solver_name", "" } };
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(raw.value(QStringLiteral("data"), QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
    // The count matches the list above, so a new key in the table has to be added to both.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT count(*) FROM data")), QStringList { QStringLiteral("8") });
    // The columns are joined into one text. It ends right after the last bar, which shows that
    // cmd_input and path_solver are empty; a NULL in any column would make the whole text NULL and
    // fail the comparison.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT type || '|' || name || '|' || description || '|' || "
                                        "cmd_solver || '|' || cmd_input || path_solver FROM solver")),
        QStringList { QStringLiteral("orva8|default-orva|Default Tavelo2 orva 8 version|"
                                     "\"@install_dir/orva8/orva\" @args @input|") });
    EXPECT_TRUE(raw.column(QStringLiteral("SELECT name FROM stricklers")).isEmpty());
}

TEST_F(ConfigFile, OldestFileIsMigratedAndTheFakeSolverDisappearsAtSave)
{
    {
        // Builds a file of version 0.0.1 by hand, with no solver in it and without the keys
        // last_study, last_solver_name and close_correctly, which the migration has to add.
        RawFile raw(path());
        raw.execute(QStringLiteral("CREATE TABLE info(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)"));
        raw.execute(QStringLiteral("INSERT INTO info VALUES ('version', '0.0.1')"));
        raw.execute(QStringLiteral("CREATE TABLE data(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)"));
        raw.execute(QStringLiteral("INSERT INTO data VALUES ('editor', 'vi @file')"));
        raw.execute(
            QStringLiteral("CREATE TABLE solver(type TEXT NOT NULL, name TEXT NOT NULL UNIQUE, description TEXT "
                           "NOT NULL, path_input TEXT NOT NULL, path_solver TEXT NOT NULL, path_output TEXT NOT "
                           "NULL, cmd_input TEXT NOT NULL, cmd_solver TEXT NOT NULL, cmd_output TEXT NOT NULL)"));
        raw.execute(QStringLiteral("CREATE TABLE stricklers(name TEXT NOT NULL UNIQUE, comment TEXT "
                                   "NOT NULL, minor REAL NOT NULL, medium REAL NOT NULL)"));
        // The tables have to be committed before Config opens the file on a connection of its own.
        raw.commit();
    }
    auto conf = Config::load(path());
    ASSERT_EQ(conf->solvers().size(), 1u);
    EXPECT_EQ(conf->solvers()[0]->name(), QStringLiteral("default-orva"));
    // The migrated command has no quotes around the program path, unlike the one a first start
    // writes.
    EXPECT_EQ(conf->solvers()[0]->cmd_solver(), QStringLiteral("@install_dir/orva8/orva @args @input"));
    EXPECT_EQ(conf->editor, QStringLiteral("vi @file"));
    // A migrated file starts with True here, whereas a new file starts with False.
    EXPECT_TRUE(conf->close_correctly);
    {
        RawFile raw(path());
        EXPECT_EQ(raw.value(QStringLiteral("info"), QStringLiteral("version")), QStringLiteral("0.0.5"));
        EXPECT_EQ(raw.value(QStringLiteral("data"), QStringLiteral("close_correctly")), QStringLiteral("True"));
        EXPECT_EQ(raw.value(QStringLiteral("data"), QStringLiteral("last_study")), QString());
        EXPECT_EQ(raw.value(QStringLiteral("data"), QStringLiteral("last_solver_name")), QString());
        // The file now holds two solvers, although the loaded list shows only the first.
        EXPECT_EQ(raw.column(QStringLiteral("SELECT type || ':' || cmd_solver FROM solver ORDER BY rowid")),
            (QStringList { QStringLiteral("orva8:@install_dir/orva8/orva @args @input"),
                QStringLiteral("orva_fake7:@install_dir/orva8/orva_as7 @args @input") }));
    }
    // Saving writes the solver table from the loaded list, so the entry that was not loaded is
    // gone afterwards.
    conf->save();
    RawFile raw(path());
    EXPECT_EQ(raw.column(QStringLiteral("SELECT name FROM solver")), QStringList { QStringLiteral("default-orva") });
}

TEST_F(ConfigFile, VersionsOutsideTheOldSeriesOnlyGetTheNewNumber)
{
    Config::load(path()).reset();
    {
        RawFile raw(path());
        // Sets a number outside the 0.0 series and removes a key that the migration would bring
        // back.
        raw.execute(QStringLiteral("UPDATE info SET value = '1.0.0' WHERE key = 'version'"));
        raw.execute(QStringLiteral("DELETE FROM data WHERE key = 'last_solver_name'"));
        raw.commit();
    }
    Config::load(path()).reset();
    RawFile raw(path());
    EXPECT_EQ(raw.value(QStringLiteral("info"), QStringLiteral("version")), QStringLiteral("0.0.5"));
    // Still missing, so no migration step ran, although the version was set to 0.0.5.
    EXPECT_EQ(raw.value(QStringLiteral("data"), QStringLiteral("last_solver_name")), QStringLiteral("<missing>"));
    EXPECT_EQ(raw.column(QStringLiteral("SELECT count(*) FROM solver")), QStringList { QStringLiteral("1") });
}

TEST_F(ConfigFile, ImmediateKeysReachTheFileAtOnce)
{
    auto conf = Config::load(path());
    // Neither a missing nor an empty name changes the last study.
    conf->set_last_study(std::nullopt);
    conf->set_last_study(QString());
    EXPECT_TRUE(conf->last_study.isEmpty());
    conf->set_close_correctly();
    // Read through a second connection while the configuration is still open and without a save().
    EXPECT_EQ(RawFile(path()).value(QStringLiteral("data"), QStringLiteral("close_correctly")), QStringLiteral("True"));

    // Naming a study also sets close_correctly back to False, in memory and in the file. The
    // apostrophe shows that the value is stored intact on this direct path too.
    conf->set_last_study(QStringLiteral("/data/river's study.tavelo"));
    EXPECT_FALSE(conf->close_correctly);
    RawFile raw(path());
    EXPECT_EQ(
        raw.value(QStringLiteral("data"), QStringLiteral("last_study")), QStringLiteral("/data/river's study.tavelo"));
    EXPECT_EQ(raw.value(QStringLiteral("data"), QStringLiteral("close_correctly")), QStringLiteral("False"));
}

TEST_F(ConfigFile, SavedValuesComeBackWithTheirApostrophes)
{
    {
        auto conf = Config::load(path());
        // The apostrophes and accents would break a statement or a text put together carelessly.
        conf->stricklers->insert(0,
            std::make_shared<Stricklers>(
                std::nullopt, QStringLiteral("l'Isère"), QStringLiteral("lit d'été"), 25.5, 12.0));
        // An entry without a name is stored under its displayed name.
        conf->stricklers->insert(1, std::make_shared<Stricklers>(std::nullopt, QString(), QString(), 30.0, 15.0));
        conf->backup_enable = false;
        conf->debug = true;
        conf->lang = QStringLiteral("fr");
        auto solvers = conf->solvers();
        auto other = std::make_shared<Orva8>(QStringLiteral("mine"));
        other->set_description(QStringLiteral("l'autre"));
        other->set_input(QStringLiteral("/opt/in"), QStringLiteral("@path @dir"));
        solvers.push_back(other);
        EXPECT_EQ(conf->solvers().size(), 1u) << "the list handed out is a copy";
        // Changing the copy has no effect on the configuration until it is handed back here.
        conf->set_solvers(solvers);
        conf->update_last_solver_used(QStringLiteral("mine"));
        conf->save();
    }
    // The first configuration has gone out of scope, so all the values below come from the file.
    auto conf = Config::load(path());
    ASSERT_EQ(conf->stricklers->len(), 2);
    const StricklersPtr first = conf->stricklers->get(0);
    EXPECT_EQ(first->name(), QStringLiteral("l'Isère"));
    EXPECT_EQ(first->comment(), QStringLiteral("lit d'été"));
    EXPECT_DOUBLE_EQ(first->minor(), 25.5);
    EXPECT_DOUBLE_EQ(conf->stricklers->get(1)->medium(), 15.0);
    // The displayed name, which starts with K, was stored in place of the empty one.
    EXPECT_TRUE(conf->stricklers->get(1)->stored_name().startsWith(QLatin1Char('K')));
    EXPECT_FALSE(conf->backup_enable);
    EXPECT_TRUE(conf->debug);
    EXPECT_EQ(conf->lang, QStringLiteral("fr"));
    EXPECT_EQ(conf->last_solver_name, QStringLiteral("mine"));
    ASSERT_EQ(conf->solvers().size(), 2u);
    const auto mine = conf->solvers()[1];
    EXPECT_EQ(mine->type(), QStringLiteral("orva8"));
    EXPECT_EQ(mine->description(), QStringLiteral("l'autre"));
    EXPECT_EQ(mine->path_input(), QStringLiteral("/opt/in"));
    EXPECT_EQ(mine->cmd_input(), QStringLiteral("@path @dir"));
    // Not set above, so this is the command a new Orva8 starts with, kept through saving and
    // loading.
    EXPECT_EQ(mine->cmd_solver(), QStringLiteral("@path @input -o @output"));
}

// A damaged default coefficient would become a 0 in every new study's
// friction: it reads as no value, says where it is, and saves as such.
TEST_F(ConfigFile, ADamagedStricklerCoefficientReadsAsNoValue)
{
    // A null, a blob and a word: SQLite keeps the last two as they are even in a REAL column, so
    // the reader does meet them.
    for (const char* damage : { "NULL", "x'3132'", "'rough'" }) {
        // Each kind of damage starts from a new file.
        QFile::remove(path());
        {
            auto conf = Config::load(path());
            conf->stricklers->insert(
                0, std::make_shared<Stricklers>(std::nullopt, QStringLiteral("gravel"), QString(), 25.5, 12.0));
            conf->save();
        }
        {
            RawFile raw(path());
            // A hostile file need not declare its columns NOT NULL.
            raw.execute_all(QStringLiteral("PRAGMA writable_schema = ON"));
            raw.execute_all(
                QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'minor REAL NOT NULL', 'minor REAL') "
                               "WHERE name = 'stricklers'"));
        }
        {
            // A new connection reads the altered table definition, which the NULL case needs in
            // order to be accepted.
            RawFile raw(path());
            ASSERT_TRUE(raw.execute_all(QStringLiteral("UPDATE stricklers SET minor = %1").arg(QLatin1String(damage))))
                << damage;
        }
        // Declared outside the lambda so that the configuration outlives the capture of its log.
        std::unique_ptr<Config> conf;
        const QString log = log_of([&] { conf = Config::load(path()); });
        ASSERT_EQ(conf->stricklers->len(), 1) << damage;
        EXPECT_TRUE(std::isnan(conf->stricklers->get(0)->minor())) << damage;
        // Only the damaged number is lost; the other one in the same row is kept.
        EXPECT_DOUBLE_EQ(conf->stricklers->get(0)->medium(), 12.0);
        EXPECT_TRUE(log.contains(QStringLiteral("Table 'stricklers', row id 1, column 'minor' holds no number")))
            << damage << "\n"
            << log.toStdString();

        conf->save();
        // Destroyed before the file is loaded again, so the second log belongs to the new reading
        // alone.
        conf.reset();
        const QString reopened = log_of([&] { conf = Config::load(path()); });
        ASSERT_EQ(conf->stricklers->len(), 1) << damage;
        EXPECT_TRUE(std::isnan(conf->stricklers->get(0)->minor())) << damage;
        // The value was saved as a proper "no value", so it reads as NaN again but is no longer
        // reported as damage.
        EXPECT_FALSE(reopened.contains(QStringLiteral("holds no number"))) << reopened.toStdString();
    }
}

// Held by another program past the wait (or read-only), the file still
// loads: a configuration of defaults would be saved over the user's.
TEST_F(ConfigFile, AFileHeldByAnotherProgramStillLoads)
{
    {
        auto conf = Config::load(path());
        conf->stricklers->insert(
            0, std::make_shared<Stricklers>(std::nullopt, QStringLiteral("gravel"), QString(), 25.5, 12.0));
        conf->save();
    }
    RawFile other(path());
    // A write left uncommitted holds the file's write lock.
    ASSERT_TRUE(other.execute_all(QStringLiteral("UPDATE stricklers SET minor = minor")));
    const auto conf = Config::load(path());
    // Releases the lock only after the load, which therefore ran entirely while the file was held.
    other.rollback();
    ASSERT_EQ(conf->stricklers->len(), 1);
    EXPECT_EQ(conf->stricklers->get(0)->name(), QStringLiteral("gravel"));
}

TEST_F(ConfigFile, ABrokenFileGivesTheDefaults)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 equal bytes are a file that exists and opens but is no SQLite database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    auto conf = Config::load(path());
    // The same default solver and editor as after a first start, with no stricklers.
    ASSERT_EQ(conf->solvers().size(), 1u);
    EXPECT_EQ(conf->solvers()[0]->name(), QStringLiteral("default-orva"));
    EXPECT_EQ(conf->editor, QStringLiteral("editor @file"));
    EXPECT_EQ(conf->stricklers->len(), 0);
}

TEST(ConfigLocation, TheFileLiesInTheCacheDirectory)
{
    // The variable has to be set where the tests run, as the expected path is built from it.
    const QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    EXPECT_EQ(Config::filename(), cache + QStringLiteral("/tavelo/config.sqlite3"));
    EXPECT_TRUE(QDir(cache + QStringLiteral("/tavelo")).exists());
}

}
