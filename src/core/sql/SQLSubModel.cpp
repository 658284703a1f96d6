/*
 * Runs the create and update operations of a list of persisted classes, and reads the release
 * number out of a stored version. The base operations throw when a class supplies none of its own.
 */
#include "core/sql/SQLSubModel.h"

#include "core/tools/Exceptions.h"

#include <QStringList>

bool SQLSubModel::_db_create(const SqlExec&)
{
    throw NotImplementedMethodeError(QStringLiteral("SQLSubModel"), QStringLiteral("_db_create"));
}

bool SQLSubModel::_db_update(const SqlExec&, const QString&)
{
    throw NotImplementedMethodeError(QStringLiteral("SQLSubModel"), QStringLiteral("_db_update"));
}

bool SQLSubModel::_db_save(const SqlExec&, SqlData&)
{
    // An object is at hand here, so the error is built from it; the two static operations above
    // can only pass a literal class name.
    throw NotImplementedMethodeError::of(*this, QStringLiteral("_db_save"));
}

bool SQLSubModel::_create_submodel(const SqlExec& execute, const std::vector<SqlSchema>& classes)
{
    for (const SqlSchema& c : classes)
        c.create(execute);
    return true;
}

bool SQLSubModel::_update_submodel(
    const SqlExec& execute, const QString& version, const std::vector<SqlSchema>& classes)
{
    bool ok = true;
    // The call stands before && so that a failed class does not keep the later ones from being
    // migrated.
    for (const SqlSchema& c : classes)
        ok = c.update(execute, version) && ok;
    return ok;
}

std::optional<int> SQLSubModel::release_of(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    // "0.0.12" gives 12; "0.0" and "0.1.3" stop here, and "0.0.x" passes but fails toInt.
    if (parts.size() != 3 || parts[0] != QLatin1String("0") || parts[1] != QLatin1String("0"))
        return std::nullopt;
    bool ok = false;
    const int release = parts[2].toInt(&ok);
    return ok ? std::optional<int>(release) : std::nullopt;
}
