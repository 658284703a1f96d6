#include "core/config/Config.h"

#include <QDir>
#include <QStandardPaths>

QString Config::directory()
{
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                            .filePath(QStringLiteral("tavelo"));
    QDir().mkpath(dir);
    return dir;
}

QString Config::filename() { return QDir(directory()).filePath(QStringLiteral("config.sqlite3")); }
