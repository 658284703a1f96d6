/*
 * Drives SQLSubModel's walk over a table of sub classes with small classes whose hooks write to a
 * journal or to their owner, while a counting SqlExec tallies the statements they issue. Creating
 * goes through the schemas in table order, and loading goes by phase. The other tests check that
 * the base operations throw and how version texts map to release numbers.
 */
#include "core/sql/SQLSubModel.h"
#include "core/tools/Exceptions.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The schema hooks are static and get no owner, so they share this global; a test has to clear it
// before use.
QStringList journal;

struct Leaf {
    static bool _db_create(const SqlExec&)
    {
        journal << QStringLiteral("create leaf");
        return true;
    }
    static bool _db_update(const SqlExec&, const QString& version)
    {
        journal << QStringLiteral("update leaf ") + version;
        // Fails for one version, so that the test can see the false come back through the walk.
        return version != QLatin1String("0.0.0");
    }
};

struct Owner {
    QStringList loaded;
};

struct Other {
    static bool _db_create(const SqlExec&)
    {
        journal << QStringLiteral("create other");
        return true;
    }
    static bool _db_update(const SqlExec&, const QString&) { return true; }
};

const std::vector<SubClass<Owner>>& owner_classes()
{
    // Leaf is listed first but loads in the Dependent phase, so table order and load order differ
    // and the test can tell them apart.
    static const std::vector<SubClass<Owner>> classes = {
        { SQLSubModel::schema_of<Leaf>(),
            [](Owner& o, const SqlExec&, SqlData&) { o.loaded << QStringLiteral("leaf"); },
            [](Owner&, const SqlExec& e, SqlData&) { return e(QStringLiteral("DELETE FROM leaf")); },
            LoadPhase::Dependent },
        { SQLSubModel::schema_of<Other>(),
            [](Owner& o, const SqlExec&, SqlData&) { o.loaded << QStringLiteral("other"); },
            [](Owner&, const SqlExec& e, SqlData&) { return e(QStringLiteral("INSERT INTO other VALUES (1)")); },
            LoadPhase::Referenced },
    };
    return classes;
}

TEST(SqlSubModelTest, WalksTheTableInOrderAndLoadsByPhase)
{
    journal.clear();
    SaveCounts counts;
    const SqlExec exec = SqlExec::counting(counts);
    const auto schemas = SQLSubModel::schemas(owner_classes());
    EXPECT_TRUE(SQLSubModel::_create_submodel(exec, schemas));
    EXPECT_TRUE(SQLSubModel::_update_submodel(exec, QStringLiteral("0.0.1"), schemas));
    EXPECT_FALSE(SQLSubModel::_update_submodel(exec, QStringLiteral("0.0.0"), schemas));
    // Other's update writes nothing to the journal, so each update shows as one line from Leaf.
    EXPECT_EQ(journal,
        QStringList({ QStringLiteral("create leaf"), QStringLiteral("create other"),
            QStringLiteral("update leaf 0.0.1"), QStringLiteral("update leaf 0.0.0") }));

    Owner owner;
    SqlData data;
    SQLSubModel::_load_submodel(owner, exec, data, owner_classes());
    EXPECT_EQ(owner.loaded, QStringList({ QStringLiteral("other"), QStringLiteral("leaf") }));
    EXPECT_TRUE(SQLSubModel::_save_submodel(owner, exec, data, owner_classes()));
    EXPECT_EQ(counts.delete_, 1);
    EXPECT_EQ(counts.insert, 1);
}

TEST(SqlSubModelTest, AbstractOperationsRaise)
{
    SaveCounts counts;
    const SqlExec exec = SqlExec::counting(counts);
    SQLSubModel model;
    SqlData data;
    EXPECT_THROW(model._db_save(exec, data), NotImplementedMethodeError);
    EXPECT_THROW(SQLSubModel::_db_create(exec), NotImplementedMethodeError);
    EXPECT_THROW(SQLSubModel::_db_update(exec, QStringLiteral("0.0.1")), NotImplementedMethodeError);
}

TEST(SqlSubModelTest, ReleaseOfStoredVersions)
{
    // Only 0.0.N has a release, with N read as a number: "0.0.10" gives 10, after 9, where
    // comparing texts would put it before "0.0.9".
    const std::pair<const char*, std::optional<int>> cases[] = {
        { "0.0.1", 1 },
        { "0.0.9", 9 },
        { "0.0.10", 10 },
        { "0.1.0", std::nullopt },
        { "1.0.0", std::nullopt },
        { "0.0", std::nullopt },
        { "0.0.x", std::nullopt },
    };
    for (const auto& [text, release] : cases)
        EXPECT_EQ(SQLSubModel::release_of(QString::fromLatin1(text)), release) << text;
}

}
