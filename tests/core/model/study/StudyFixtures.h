#pragma once

#include "core/model/study/Study.h"
#include "core/sql/SQL.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Writes study files by hand, as an older or a broken program would have.
class RawFile : public SQL {
public:
    explicit RawFile(const QString& path) { _connect(path, true); }
    ~RawFile() override { commit(); }
    void run(const char* statement) { execute_all(QString::fromUtf8(statement)); }
    void info(const QString& key, const QString& value)
    {
        execute_all(QStringLiteral("INSERT INTO info VALUES (?, ?)"), { key, value });
    }
};

// A study file of an older version with one reach; `omit` leaves out one
// info row, `date` is the stored date text, `node2` the reach's end node id.
inline void write_old_study(const QString& path, const QString& version, const QString& omit = QString(),
    const QString& date = QStringLiteral("0.0"), int node2 = 9)
{
    RawFile file(path);
    file.run("CREATE TABLE info(key TEXT NOT NULL UNIQUE, value TEXT NOT NULL)");
    const QStringList keys { "version", "name", "description", "time_system", "date", "creation_date",
        "last_save_date" };
    const QStringList values { version, "old", "", "time", date, "1700000000.5", "1700000001.25" };
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i] != omit)
            file.info(keys[i], values[i]);
    file.run("CREATE TABLE river_node(id INTEGER NOT NULL PRIMARY KEY, name TEXT NOT NULL, x REAL "
             "NOT NULL, "
             "y REAL NOT NULL)");
    file.run("CREATE TABLE river_reach(id INTEGER NOT NULL PRIMARY KEY, name TEXT NOT NULL, "
             "enable BOOLEAN NOT NULL, node1 INTEGER, node2 INTEGER)");
    file.run("INSERT INTO river_node VALUES (4, 'up', 0, 0)");
    file.run("INSERT INTO river_node VALUES (9, '', 10, 5)");
    file.execute_all(QStringLiteral("INSERT INTO river_reach VALUES (3, '', TRUE, 4, ?)"), { node2 });
}

inline QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList old_copies(const QString& study_path)
{
    return QDir(Study::old_directory(study_path)).entryList(QDir::Files, QDir::Name);
}

// Whether the table exists in the file.
inline bool has_table(const QString& path, const QString& table)
{
    RawFile file(path);
    const auto row = file.execute(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), { table });
    return row && row->at(0).toInt() == 1;
}

inline QString stored_info(const QString& path, const QString& key)
{
    RawFile file(path);
    const auto row = file.execute(QStringLiteral("SELECT value FROM info WHERE key = ?"), { key });
    return row ? row->at(0).toString() : QString();
}

// A saved study "before" with the default network at `path`, whose bytes
// are `previous`.
class SavedStudyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("study.tavelo"));
        auto study = Study::new_(QStringLiteral("before"), QString());
        study->river()->init_default_network();
        study->set_filename(path);
        ASSERT_TRUE(study->save());
        previous = bytes_of(path);
    }

    QTemporaryDir dir;
    QString path;
    QByteArray previous;
};
