#include "core/model/study/StudySave.h"

#include "core/model/study/Study.h"
#include "core/sql/SQL.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The save's own connection to its temporary file.
class TemporaryStore : public SQL {
public:
    // SQLite makes the file anew, with the permissions of any new file
    // (a temporary file's own are for its owner only).
    bool open(const QString& path) { return QFile::remove(path) && _connect(path, true); }
};

// Atomic on POSIX: readers see the old file or the new one, never neither.
bool replace_file(const QString& from, const QString& to)
{
#if defined(Q_OS_WIN)
    // rename() refuses a target that exists there, which every study file does.
    const QString source = QDir::toNativeSeparators(from), target = QDir::toNativeSeparators(to);
    return MoveFileExW(reinterpret_cast<const wchar_t*>(source.utf16()),
               reinterpret_cast<const wchar_t*>(target.utf16()), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Puts what was written to `path` (a file, or on POSIX a directory and so
// the names in it) on the disk before anything depends on it.
bool sync_to_disk(const QString& path)
{
#if defined(Q_OS_WIN)
    const QString native = QDir::toNativeSeparators(path);
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool synced = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return synced;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

}

namespace {

// The file a path names once its symbolic links are followed, the path
// itself when it is none.
QString file_behind(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

}

void StudySave::remove_stale_temporaries() const
{
    // A save killed midway leaves its temporary file behind; one untouched
    // for a minute is no save still running.
    const QFileInfo info(_target);
    const QRegularExpression own(
        QStringLiteral("^") + QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[^.]{6}\\.saving$"));
    const QDir folder = info.absoluteDir();
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden))
        if (own.match(file.fileName()).hasMatch() && file.lastModified() < stale && QFile::remove(file.filePath()))
            logger::info(QStringLiteral("Removed the temporary file of an unfinished save: ") + file.filePath());
}

bool StudySave::back_up_previous()
{
    const QString directory = Study::old_directory(_target);
    const QString file = QFileInfo(_target).fileName();
    if (_new_series) {
        // The directory is shared by every study beside this one: only this
        // study's own copies start a new series.
        if (!QDir().mkpath(directory))
            logger::error(QStringLiteral("Cannot create the directory '%1'").arg(directory));
        const QRegularExpression own(
            QStringLiteral("^") + QRegularExpression::escape(file) + QStringLiteral("\\.\\d+$"));
        const QDir old(directory);
        for (const QString& name : old.entryList(QDir::Files | QDir::Hidden))
            if (own.match(name).hasMatch() && !QFile::remove(old.filePath(name)))
                logger::error(QStringLiteral("Cannot remove the old copy '%1'").arg(old.filePath(name)));
    }
    if (!_copy_id || !QFileInfo::exists(_target) || _target.contains(QLatin1String(".backup")))
        return true;
    const QString copy = QDir(directory).filePath(file + QLatin1Char('.') + QString::number(*_copy_id));
    QFile::remove(copy);
    QFile previous(_target);
    if (!previous.copy(copy)) {
        _failure = QCoreApplication::translate("Study", "Cannot copy the previous file to '%1': %2")
                       .arg(copy, previous.errorString());
        logger::error(_failure);
        return false;
    }
    logger::debug(QStringLiteral("Backup previous version copy: ") + copy);
    _copied = true;
    return true;
}

bool StudySave::write(const Progress& progress)
{
    if (!_recorded) {
        logger::error(QStringLiteral("Failed to save the study to '%1'").arg(_path));
        return false;
    }
    _target = file_behind(_path);
    _failure.clear();
    remove_stale_temporaries();
    if (!back_up_previous())
        return false;
    const QFileInfo info(_target);
    QTemporaryFile temporary(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.saving")));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        _failure = temporary.errorString();
        logger::error(QStringLiteral("Cannot write beside '%1': %2").arg(_path, _failure));
        return false;
    }
    const QString written = temporary.fileName();
    temporary.close();
    try {
        if (write_file(written, progress))
            return true;
    } catch (...) {
        QFile::remove(written);
        throw;
    }
    QFile::remove(written);
    return false;
}

bool StudySave::write_file(const QString& written, const Progress& progress)
{
    {
        // The temporary file is seen by nobody until it is renamed, so it
        // needs no journal on disk; the one sync below makes it durable.
        TemporaryStore store;
        const bool ok = store.open(written) && store._unjournaled() && store._run_batch(_schema, {}, true)
            && store._run_batch(_rows, progress, true) && store.commit();
        if (!ok) {
            _failure = store.last_error();
            store.rollback();
            logger::error(QStringLiteral("Failed to save the study to '%1': %2").arg(_path, _failure));
            return false;
        }
    }
    // Whoever could read or write the study before still can.
    if (QFileInfo::exists(_target))
        QFile::setPermissions(written, QFile::permissions(_target));
    if (!sync_to_disk(written)) {
        _failure = qt_error_string();
        logger::error(QStringLiteral("Cannot write '%1' to the disk: %2").arg(written, _failure));
        return false;
    }
    // Through a link the file it names is replaced, and the link stays.
    if (!replace_file(written, _target)) {
        _failure = qt_error_string();
        logger::error(QStringLiteral("Cannot replace '%1': %2").arg(_target, _failure));
        return false;
    }
#if !defined(Q_OS_WIN)
    // The new name lasts only once the directory that holds it is synced.
    if (!sync_to_disk(QFileInfo(_target).absolutePath()))
        logger::warning(QStringLiteral("Cannot sync the directory of '%1'").arg(_target));
#endif
    return true;
}
