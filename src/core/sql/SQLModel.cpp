#include "core/sql/SQLModel.h"

#include "core/tools/Exceptions.h"

void SQLModel::_create() { throw NotImplementedMethodeError::of(*this, QStringLiteral("_create")); }
void SQLModel::_update() { throw NotImplementedMethodeError::of(*this, QStringLiteral("_update")); }
bool SQLModel::_save(const Progress&) { throw NotImplementedMethodeError::of(*this, QStringLiteral("_save")); }
int SQLModel::_count() { throw NotImplementedMethodeError::of(*this, QStringLiteral("_count")); }

// Commits nothing: an open commits the migration only once the migrated
// file has loaded, so a file that fails to load is left as it was.
bool SQLModel::_update_submodel(const QString& version, const std::vector<SqlSchema>& classes)
{
    return SQLSubModel::_update_submodel(SqlExec::running(*this), version, classes);
}
