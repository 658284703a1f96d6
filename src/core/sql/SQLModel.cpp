#include "core/sql/SQLModel.h"

#include "core/tools/Exceptions.h"

#include <QFile>

bool SQLModel::_init_db_file(const QString& path, bool is_new)
{
    _disconnect();
    if (is_new && QFile::exists(path) && !QFile::remove(path)) {
        logger::error(QStringLiteral("Cannot remove the file '%1'").arg(path));
        return false;
    }
    if (!_connect(path, true))
        return false;
    if (is_new) {
        logger::info(QStringLiteral("Create database"));
        _create();
    } else {
        _update();
    }
    return true;
}

void SQLModel::_create() { throw NotImplementedMethodeError::of(*this, QStringLiteral("_create")); }
void SQLModel::_update() { throw NotImplementedMethodeError::of(*this, QStringLiteral("_update")); }
bool SQLModel::_save(const Progress&) { throw NotImplementedMethodeError::of(*this, QStringLiteral("_save")); }
int SQLModel::_count() { throw NotImplementedMethodeError::of(*this, QStringLiteral("_count")); }

bool SQLModel::_create_submodel(const std::vector<SqlSchema>& classes)
{
    SQLSubModel::_create_submodel(SqlExec::running(*this), classes);
    return commit();
}

// Commits nothing: an open commits the migration only once the migrated
// file has loaded, so a file that fails to load is left as it was.
bool SQLModel::_update_submodel(const QString& version, const std::vector<SqlSchema>& classes)
{
    return SQLSubModel::_update_submodel(SqlExec::running(*this), version, classes);
}
