#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>

// Cells of a file that should hold a number and hold none (NULL, a BLOB, a
// text that is no number). They read as NaN, never as 0; the first few of
// each table and column are logged with their row id and the others only
// counted, so a damaged file of a million cells cannot flood the log.
class NoValueLog {
public:
    static constexpr int logged_per_column = 5;

    // `id` is the row's id, or no value when the statement did not read it.
    void report(const QString& table, const QString& column, const QVariant& id, const QVariant& stored);
    // How many cells went unlogged, per table and column; then starts again.
    void summary();

private:
    // By table and column.
    QHash<QPair<QString, QString>, qint64> _counts;
};
