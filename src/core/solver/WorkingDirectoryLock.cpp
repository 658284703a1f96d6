#include "core/solver/WorkingDirectoryLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace {

// Hidden, so that it is no part of the export's files.
const QString lock_name = QStringLiteral(".tavelo-lock");

QString busy_text(const QString& directory)
{
    return QStringLiteral("The working directory '%1' is in use by another export or run: try again once it has ended")
        .arg(directory);
}

}

#if defined(Q_OS_UNIX)

namespace {

// Makes the directory and the missing ones above it; the reason of the
// first that cannot be made, none once it exists. A lock in a folder that
// could not be made fails for want of the folder, which is what to say.
std::optional<QString> make_directory(const QString& directory)
{
    const QString absolute = QDir(directory).absolutePath();
    if (QFileInfo(absolute).isDir())
        return std::nullopt;
    QStringList missing;
    QString path = absolute;
    while (!QFileInfo::exists(path) && !path.isEmpty() && path != QLatin1String("/")) {
        missing.prepend(path);
        path = QFileInfo(path).absolutePath();
    }
    for (const QString& folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0 && errno != EEXIST)
            return QStringLiteral("Cannot create the working directory '%1': %2").arg(directory, qt_error_string(errno));
    return QFileInfo(absolute).isDir()
        ? std::nullopt
        : std::optional<QString>(QStringLiteral("Cannot create the working directory '%1': a file of that name is in "
                                                "the way")
                                     .arg(directory));
}

}

// flock rather than a file that names its owner: the kernel drops it with
// the last descriptor, so a killed program leaves no stale lock behind.
WorkingDirectoryLock::WorkingDirectoryLock(const QString& directory)
{
    if (auto why = make_directory(directory)) {
        _error = *why;
        return;
    }
    const QByteArray path = QFile::encodeName(QDir(directory).filePath(lock_name));
    // Not inherited: a solver step outliving us must not keep the hold.
    _fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd >= 0 && ::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _held = true;
        return;
    }
    _busy = _fd >= 0 && errno == EWOULDBLOCK;
    _error = _busy
        ? busy_text(directory)
        : QStringLiteral("Cannot lock the working directory '%1': %2").arg(directory, qt_error_string(errno));
    if (_fd >= 0)
        ::close(_fd);
    _fd = -1;
}

WorkingDirectoryLock::~WorkingDirectoryLock()
{
    if (_fd >= 0)
        ::close(_fd);
}

#else

WorkingDirectoryLock::WorkingDirectoryLock(const QString& directory)
    : _file(std::make_unique<QLockFile>(QDir(directory).filePath(lock_name)))
{
    // Held for a whole run, which may last hours: never taken as stale by age.
    _file->setStaleLockTime(0);
    _held = _file->tryLock(0);
    _busy = !_held && _file->error() == QLockFile::LockFailedError;
    if (!_held)
        _error = _busy ? busy_text(directory) : QStringLiteral("Cannot lock the working directory '%1'").arg(directory);
}

WorkingDirectoryLock::~WorkingDirectoryLock() = default;

#endif
