/*
 * Opens study files in the layout of older releases and checks which tables the opening adds or
 * renames. write_old_study makes the file, Study::open upgrades it, and has_table then looks at
 * the file itself, so the checks see what was stored and not just the model in memory.
 */
#include "../study/StudyFixtures.h"
#include "core/model/friction/FrictionList.h"

#include <gtest/gtest.h>

namespace {

struct MigrationCase {
    const char* version;
    QStringList created;
};

TEST(HydraulicMigrations, OlderFilesGetTheTablesTheirReleaseLacked)
{
    const QStringList reservoirs { "reservoir", "reservoir_data" };
    const QStringList structures { "hydraulic_structures", "hydraulic_structures_basic",
        "hydraulic_structures_basic_value" };
    const MigrationCase cases[] = {
        { "0.0.4", reservoirs + structures + QStringList { "additional_files", "rep_lines" } },
        { "0.0.5", structures + QStringList { "additional_files", "rep_lines" } },
        { "0.0.7", { "additional_files", "rep_lines" } },
        { "0.0.8", { "rep_lines" } },
    };
    const QStringList all = reservoirs + structures + QStringList { "additional_files", "rep_lines" };
    for (const MigrationCase& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.tavelo"));
        write_old_study(path, QString::fromLatin1(c.version));
        ASSERT_TRUE(Study::open(path)) << c.version;
        // Checked both ways: opening a 0.0.8 file must add rep_lines and must not add the
        // reservoir tables, which are expected only for a file marked 0.0.4.
        for (const QString& table : all)
            EXPECT_EQ(has_table(path, table), c.created.contains(table)) << c.version << " " << table.toStdString();
    }
}

TEST(HydraulicMigrations, TheFirstReleaseNamedTheFrictionTableSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.tavelo"));
    write_old_study(path, QStringLiteral("0.0.0"));
    {
        // The block ends the raw access before the study is opened.
        RawFile file(path);
        file.run("CREATE TABLE section(id INTEGER NOT NULL PRIMARY KEY, ind INTEGER NOT NULL, begin_kp REAL NOT "
                 "NULL, end_kp REAL NOT NULL, reach INTEGER NOT NULL, begin_strickler INTEGER NOT NULL, "
                 "end_strickler INTEGER NOT NULL)");
        // This row belongs to reach 3. Finding one zone at the end shows that the rename carries
        // the rows over and does not start an empty table.
        file.run("INSERT INTO section VALUES (1, 0, 0.0, 0.0, 3, -1, -1)");
    }
    const auto study = Study::open(path);
    ASSERT_TRUE(study);
    EXPECT_FALSE(has_table(path, QStringLiteral("section")));
    EXPECT_TRUE(has_table(path, QStringLiteral("friction")));
    ASSERT_EQ(study->river()->edges().size(), 1u);
    EXPECT_EQ(study->river()->edges()[0]->frictions()->len(), 1);
}

}
