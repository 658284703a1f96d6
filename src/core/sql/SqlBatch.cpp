/*
 * Flattens each statement into an entry, one kind per value, and the value itself in the array of
 * its kind. Nothing records positions, so a batch can only be replayed from the start, taking
 * values in the order they were added.
 */
#include "core/sql/SqlBatch.h"

#include "core/sql/SQL.h"

#include <algorithm>

int SqlBatch::statement_index(const QString& statement)
{
    // A save issues the same insert row after row: the last text is the
    // likely one, and comparing it is cheaper than any lookup.
    if (!_entries.empty() && _statements[_entries.back().statement] == statement)
        return _entries.back().statement;
    // A linear search over the distinct texts; an index stays valid because texts are only
    // appended.
    const auto found = std::find(_statements.begin(), _statements.end(), statement);
    if (found != _statements.end())
        return int(found - _statements.begin());
    _statements.push_back(statement);
    return int(_statements.size()) - 1;
}

void SqlBatch::add(const QString& statement, SqlParams params)
{
    _entries.push_back({ statement_index(statement), int(params.size()) });
    for (const QVariant& value : params) {
        const SqlKind kind = sql_kind(value);
        _kinds.push_back(kind);
        switch (kind) {
        // A null leaves its kind and nothing else, so a reader must not advance a value array for
        // it.
        case SqlKind::Null:
            continue;
        case SqlKind::Integer:
            _numbers.push_back({ value.toLongLong() });
            continue;
        // Brace initialisation would fill the union's first member, integer, so the double is
        // assigned by name.
        case SqlKind::Real: {
            Number number {};
            number.real = value.toDouble();
            _numbers.push_back(number);
            continue;
        }
        case SqlKind::Blob:
            _blobs.push_back(value.toByteArray());
            continue;
        case SqlKind::Text: {
            // sql_kind sends a floating value here only when it is NaN, so testing the type is
            // enough.
            const bool nan = value.userType() == QMetaType::Double || value.userType() == QMetaType::Float;
            const QString text = nan                     ? QString::fromLatin1(stored_nan)
                : value.userType() == QMetaType::QString ? *static_cast<const QString*>(value.constData())
                                                         : value.toString();
            _texts.push_back(SQL::_db_format(text));
            continue;
        }
        }
    }
}
