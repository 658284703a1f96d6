/*
 * Finds where the program is installed, its version and the user's name, with a fallback where the
 * system cannot tell.
 */
#include "core/tools/Environment.h"

#include "core/tools/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

QString install_dir()
{
    // Computed once, so a later change of the current directory cannot move the fallback.
    static const QString dir = [] {
        const QFileInfo exe(QStringLiteral("/proc/self/exe"));
        return exe.exists() ? QFileInfo(exe.canonicalFilePath()).absolutePath() : QDir::currentPath();
    }();
    return dir;
}

QString install_parent_dir() { return QFileInfo(install_dir()).absolutePath(); }

QString get_version()
{
    // value(0) gives an empty version when there are no lines.
    return text_lines_of(QDir(install_dir()).filePath(QStringLiteral("VERSION"))).value(0).trimmed();
}

QString get_user_name()
{
#if defined(Q_OS_UNIX)
    if (const passwd* entry = getpwuid(getuid())) {
        const QString gecos = QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : "");
        // The account field may hold more after commas: "Name,Room 3" gives "Name".
        return gecos.section(QLatin1Char(','), 0, 0);
    }
#endif
    // A static initialiser runs once, so the notice is printed only on the first call.
    static const bool noticed = [] {
        std::fputs("get_user_name: no account database, using the name 'Me'\n", stdout);
        return true;
    }();
    Q_UNUSED(noticed);
    return QStringLiteral("Me");
}
