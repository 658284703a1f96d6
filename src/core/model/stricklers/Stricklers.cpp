/*
 * Implements one named pair of roughness coefficients: its identity, its display texts and its
 * database row. Ids go through one counter shared by the whole process, and both the fallback name
 * and the stored row depend on them.
 */
#include "core/model/stricklers/Stricklers.h"

#include "core/model/tools/ValueTable.h"
#include "core/tools/DecimalText.h"

Stricklers::Stricklers(
    std::optional<qint64> id, const QString& name, const QString& comment, double minor, double medium)
    : _id(_id_cnt().take(id))
    , _name(name)
    , _comment(comment)
    , _minor(minor)
    , _medium(medium)
{
}

IdCounter& Stricklers::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

// An unnamed entry with id 0 shows as "K1", and one with id 4 as "K5".
QString Stricklers::name() const { return _name.isEmpty() ? QStringLiteral("K%1").arg(_id + 1) : _name; }

// The conversion comes before the assignment, so a value that makes it throw leaves the old
// coefficient in place.
void Stricklers::set_minor(const QVariant& minor) { _minor = to_float_value(minor).toDouble(); }

void Stricklers::set_medium(const QVariant& medium) { _medium = to_float_value(medium).toDouble(); }

QString Stricklers::to_string() const
{
    // Uses the stored name, not name(), so the "K" fallback never appears in this text.
    const QString pair = QStringLiteral("(%1, %2)").arg(decimal_text(_minor), decimal_text(_medium));
    return _name.isEmpty() ? pair : _name + QLatin1Char(' ') + pair;
}

bool Stricklers::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE stricklers("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "name TEXT, "
                                  "comment TEXT, "
                                  "minor REAL NOT NULL, "
                                  "medium REAL NOT NULL)"));
}

bool Stricklers::_db_update(const SqlExec&, const QString&) { return true; }

// A plain INSERT on a primary key: the table must hold no row with this id, which StricklersList
// ensures by emptying it first.
bool Stricklers::_db_save(const SqlExec& execute, SqlData&)
{
    return execute(QStringLiteral("INSERT INTO stricklers(id, name, comment, minor, medium) VALUES (?, ?, ?, ?, ?)"),
        { _id, _name, _comment, _minor, _medium });
}
