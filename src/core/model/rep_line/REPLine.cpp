/*
 * Holds one REP line with its solver ids and maps it to one row of the rep_lines table. Keyed get
 * and set serve the editable fields, and set reports changes through the shared status. The solver
 * set is stored as a single text, so _db_save joins it and the loading code has to take it apart
 * again with split_solvers.
 */
#include "core/model/rep_line/REPLine.h"

#include <QStringList>

namespace {

const QString separator = QStringLiteral(";;");

}

// Only an absent name gets the default; one that is given but empty stays empty. _id is declared
// before _name, so id 4 gives "Line4".
REPLine::REPLine(std::optional<qint64> id, const std::optional<QString>& name, const QString& line,
    const Solvers& solvers, bool enabled, SavedStatusPtr status)
    : _id(_id_cnt().take(id))
    , _enabled(enabled)
    , _name(name ? *name : QStringLiteral("Line%1").arg(_id))
    , _line(line)
    , _solvers(solvers)
    , _status(std::move(status))
{
}

IdCounter& REPLine::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

QVariant REPLine::get(const QString& key) const
{
    if (key == QLatin1String("enabled"))
        return _enabled;
    if (key == QLatin1String("name"))
        return _name;
    if (key == QLatin1String("line"))
        return _line;
    if (key == QLatin1String("solvers"))
        return QStringList(_solvers.begin(), _solvers.end());
    return {};
}

void REPLine::set(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("enabled")) {
        _enabled = value.toBool();
    } else if (key == QLatin1String("name")) {
        _name = value.toString();
    } else if (key == QLatin1String("line")) {
        _line = value.toString();
    } else if (key == QLatin1String("solvers")) {
        const QStringList ids = value.toStringList();
        _solvers = Solvers(ids.begin(), ids.end());
    }
    mark_modified(_status);
}

QString REPLine::join_solvers(const Solvers& solvers)
{
    return QStringList(solvers.begin(), solvers.end()).join(separator);
}

// The set drops repeats and sorts, so "b;;a;;b" gives a and b. An id must not itself contain ";;",
// or it would come back as two.
REPLine::Solvers REPLine::split_solvers(const QString& text)
{
    const QStringList ids = text.split(separator);
    return Solvers(ids.begin(), ids.end());
}

bool REPLine::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE rep_lines("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "enabled BOOLEAN NOT NULL, "
                                  "name TEXT NOT NULL, "
                                  "line TEXT NOT NULL, "
                                  "solvers TEXT NOT NULL)"));
}

bool REPLine::_db_update(const SqlExec& execute, const QString& version)
{
    // A file of release 8 gets the table here, one of release 9 is left alone, and so is one for
    // which release_of gives no number.
    const auto release = release_of(version);
    if (release && *release < 9)
        return _db_create(execute);
    return true;
}

bool REPLine::_db_save(const SqlExec& execute, SqlData&)
{
    return execute(QStringLiteral("INSERT INTO rep_lines(id, enabled, name, line, solvers) VALUES (?, ?, ?, ?, ?)"),
        { _id, _enabled, _name, _line, join_solvers(_solvers) });
}
