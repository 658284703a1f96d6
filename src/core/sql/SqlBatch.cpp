#include "core/sql/SqlBatch.h"

#include "core/sql/SQL.h"

#include <algorithm>
#include <cmath>

int SqlBatch::statement_index(const QString& statement)
{
    // A save issues the same insert row after row: the last text is the
    // likely one, and comparing it is cheaper than any lookup.
    if (!_entries.empty() && _statements[_entries.back().statement] == statement)
        return _entries.back().statement;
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
        Number number {};
        switch (value.userType()) {
        case QMetaType::UnknownType:
            _kinds.push_back(Kind::Null);
            continue;
        case QMetaType::Bool:
            number.integer = value.toBool() ? 1 : 0;
            _kinds.push_back(Kind::Integer);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            number.integer = value.toLongLong();
            _kinds.push_back(Kind::Integer);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            number.real = value.toDouble();
            if (std::isnan(number.real)) {
                _texts.push_back(QString::fromLatin1(stored_nan));
                _kinds.push_back(Kind::Text);
                continue;
            }
            _kinds.push_back(Kind::Real);
            break;
        case QMetaType::QByteArray:
            _blobs.push_back(value.toByteArray());
            _kinds.push_back(Kind::Blob);
            continue;
        default: {
            const QString text = value.userType() == QMetaType::QString
                ? *static_cast<const QString*>(value.constData())
                : value.toString();
            _texts.push_back(SQL::_db_format(text));
            _kinds.push_back(Kind::Text);
            continue;
        }
        }
        _numbers.push_back(number);
    }
}
