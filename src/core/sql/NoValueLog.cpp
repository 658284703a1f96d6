/*
 * Logs the first bad cells of each table and column one by one, counts the others and reports
 * their number in summary().
 */
#include "core/sql/NoValueLog.h"

#include "core/tools/Logger.h"

namespace {

QString stored_text(const QVariant& stored)
{
    switch (stored.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("NULL");
    case QMetaType::QByteArray:
        // Only the size is given, so no binary data reaches the log.
        return QStringLiteral("a BLOB of %1 bytes").arg(stored.toByteArray().size());
    default:
        return QStringLiteral("'%1'").arg(stored.toString().left(40));
    }
}

}

void NoValueLog::report(const QString& table, const QString& column, const QVariant& id, const QVariant& stored)
{
    // Counted before the test, so calls 1 to 5 are logged and the sixth is the first silent one;
    // after 12 calls summary() reports 7 more.
    const qint64 count = ++_counts[qMakePair(table, column)];
    if (count > logged_per_column)
        return;
    logger::warning(QStringLiteral("Table '%1', row id %2, column '%3' holds no number (%4): read as no value")
                        .arg(table, id.isValid() ? id.toString() : QStringLiteral("?"), column, stored_text(stored)));
}

void NoValueLog::summary()
{
    for (auto it = _counts.constBegin(); it != _counts.constEnd(); ++it) {
        if (it.value() <= logged_per_column)
            continue;
        logger::warning(QStringLiteral("Table '%1', column '%2': %3 more cells hold no number")
                            .arg(it.key().first, it.key().second)
                            .arg(it.value() - logged_per_column));
    }
    // Lets the next reads log their first five cells per column again.
    _counts.clear();
}
