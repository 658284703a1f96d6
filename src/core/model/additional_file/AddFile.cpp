/*
 * Stores one text file entry with its id, name, path, text and enabled flag, and saves it as one
 * row of "additional_files". Editors reach the fields by string key through get and set, and set
 * reports the change to the shared saved status.
 */
#include "core/model/additional_file/AddFile.h"

// Members are initialised in declaration order, so _id is ready when the default name is built
// from it: an _id of 3 gives "File 3". Only an absent name gets the default; an empty one is kept.
AddFile::AddFile(std::optional<qint64> id, const std::optional<QString>& name, const QString& path, const QString& text,
    bool enabled, SavedStatusPtr status)
    : _id(_id_cnt().take(id))
    , _enabled(enabled)
    , _name(name ? *name : QStringLiteral("File %1").arg(_id))
    , _path(path)
    , _text(text)
    , _status(std::move(status))
{
}

IdCounter& AddFile::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

QVariant AddFile::get(const QString& key) const
{
    if (key == QLatin1String("enabled"))
        return _enabled;
    if (key == QLatin1String("name"))
        return _name;
    if (key == QLatin1String("path"))
        return _path;
    if (key == QLatin1String("text"))
        return _text;
    return {};
}

void AddFile::set(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("enabled"))
        _enabled = value.toBool();
    else if (key == QLatin1String("name"))
        _name = value.toString();
    else if (key == QLatin1String("path"))
        _path = value.toString();
    else if (key == QLatin1String("text"))
        _text = value.toString();
    mark_modified(_status);
}

bool AddFile::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE additional_files("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "enabled BOOLEAN NOT NULL, "
                                  "name TEXT NOT NULL, "
                                  "path TEXT NOT NULL, "
                                  "text TEXT NOT NULL)"));
}

bool AddFile::_db_update(const SqlExec& execute, const QString& version)
{
    // The table is created for releases below 8: 7 gets it, 8 does not. A version that yields no
    // release number also leaves the database alone.
    const auto release = release_of(version);
    if (release && *release < 8)
        return _db_create(execute);
    return true;
}

bool AddFile::_db_save(const SqlExec& execute, SqlData&)
{
    return execute(QStringLiteral("INSERT INTO additional_files(id, enabled, name, path, text) VALUES (?, ?, ?, ?, ?)"),
        { _id, _enabled, _name, _path, _text });
}
