#pragma once

#include "core/model/study/Study.h"
#include "core/sql/SQL.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The rows a study's save writes into one table, read back from the file.
class TableReader : public SQL {
public:
    explicit TableReader(const QString& path) { _connect(path, false); }
};

inline QVector<SqlRow> saved_rows(Study& study, const QString& path, const QString& table)
{
    study.set_filename(path);
    EXPECT_TRUE(study.save());
    TableReader file(path);
    const auto rows = file.execute_all(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    EXPECT_TRUE(rows.has_value()) << table.toStdString();
    QVector<SqlRow> result;
    if (rows)
        for (int i = 0; i < rows->size(); ++i)
            result << rows->row(i);
    return result;
}

// A new study with the default content, in a temporary directory.
struct StudyTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<Study> study = [] {
        auto s = Study::new_(QStringLiteral("Loire"), QString());
        s->river()->init_default();
        return s;
    }();
    int saves = 0;

    // Each call saves into a new file, so no two reads share one.
    QVector<SqlRow> rows(const char* table)
    {
        return saved_rows(*study, dir.filePath(QStringLiteral("s%1.tavelo").arg(++saves)), QString::fromLatin1(table));
    }
};
