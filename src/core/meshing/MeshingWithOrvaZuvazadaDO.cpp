/*
 * Densifies a reach by running an external mesher on files. The reach is exported as .ST into a
 * temporary directory, the program writes a .M file beside it, and that file replaces the reach's
 * cross-sections in place. Files that cannot be written raise an exception, while a failed run or
 * an unusable result is logged and kept in _failure, and the reach comes back with its earlier
 * geometry.
 */
#include "core/meshing/MeshingWithOrvaZuvazadaDO.h"

#include "core/tools/Environment.h"
#include "core/tools/Exceptions.h"
#include "core/tools/FileWrite.h"
#include "core/tools/Logger.h"
#include "core/tools/TableText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

QString red(const QString& text) { return logger_color_red() + text + logger_color_reset(); }

QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// The mesher is another process: it must find on disk what we wrote, not
// what still sits in our buffers.
void flush_to_disk(const QString& path)
{
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly alone would empty the file just exported. The
    // Windows flush also needs a handle with write access.
    if (!file.open(QIODevice::ReadWrite))
        throw FileWriteError(path, failure_reason(file));
#if defined(Q_OS_WIN)
    const bool flushed = ::_commit(file.handle()) == 0;
#else
    const bool flushed = ::fsync(file.handle()) == 0;
#endif
    if (!flushed)
        throw FileWriteError(path, qt_error_string(errno));
}

QString m_path_of(const QString& st_path)
{
    QString path = st_path;
    // Only the last ".ST" is replaced, since the directory part of the path may contain one too.
    const int at = path.lastIndexOf(QStringLiteral(".ST"));
    return at < 0 ? path : path.replace(at, 3, QStringLiteral(".M"));
}

QString trimmed_output(const QByteArray& bytes)
{
    QString text = QString::fromLocal8Bit(bytes);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

}

QString MeshingWithOrvaZuvazadaDO::default_executable()
{
#if defined(Q_OS_WIN)
    const QString name = QStringLiteral("orva8/zuvazadaDO.exe");
#else
    const QString name = QStringLiteral("orva8/zuvazadaDO");
#endif
    return QDir(install_parent_dir()).filePath(name);
}

MeshingWithOrvaZuvazadaDO::MeshingWithOrvaZuvazadaDO(QString executable, int time_limit_ms)
    : _executable(std::move(executable))
    , _time_limit_ms(time_limit_ms)
{
}

ReachPtr MeshingWithOrvaZuvazadaDO::meshing(ReachPtr reach, const MeshingOptions& options)
{
    // Forgets the failure of an earlier call, so that _failure describes this run alone.
    _failure.reset();
    if (!reach || reach->number_profiles() == 0)
        return reach;

    // The directory and both files vanish when this goes out of scope, so the result must be
    // imported before returning.
    const QTemporaryDir directory;
    if (!directory.isValid())
        throw FileWriteError(QDir::tempPath(), directory.errorString());
    logger::debug(QStringLiteral("temp file: ") + directory.path());

    const QString st_path = QDir(directory.path()).absoluteFilePath(QStringLiteral("meshing.ST"));
    const QString m_path = m_path_of(st_path);
    logger::debug(QStringLiteral("meshing: Export ST to ") + st_path);
    reach->export_reach(st_path);
    flush_to_disk(st_path);

    // The arguments are positional, so their order is part of the contract with the program. With
    // default options those after the step are -1 -1 un np 0 3 0.
    const QStringList arguments = { st_path, m_path, real_to_text(options.step), QString::number(options.limites.first),
        QString::number(options.limites.second), options.directrices.first, options.directrices.second,
        flag(options.lplan), QString::number(options.lm), flag(options.linear) };
    logger::info(QStringLiteral("! ") + _executable + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));

    if (run_mesher(arguments, directory.path()))
        import_meshed(*reach, m_path);
    return reach;
}

// Returns whether to go on to the import; on false, _failure is already set.
bool MeshingWithOrvaZuvazadaDO::run_mesher(const QStringList& arguments, const QString& directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(_executable, arguments);
    // A program that does not start is only noted here. No .M file exists in the fresh directory,
    // so import_meshed then records the failure.
    if (!process.waitForStarted()) {
        logger::debug(QStringLiteral("meshing: %1: %2").arg(_executable, process.errorString()));
        return true;
    }
    if (!process.waitForFinished(_time_limit_ms)) {
        process.kill();
        // kill() does not wait, so this lets the process end before its working directory is
        // deleted.
        process.waitForFinished();
        _failure = QStringLiteral("ZuvazadaDO error: no result after %1 s, stopped").arg(_time_limit_ms / 1000.0);
        logger::error(red(*_failure));
        return false;
    }
    // The exit code means something only after a normal exit; a crash is reported as such below.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;

    const QString status = QStringLiteral("ZuvazadaDO error: ")
        + (process.exitStatus() == QProcess::NormalExit ? QString::number(process.exitCode())
                                                        : QStringLiteral("crashed"));
    logger::error(red(status));
    const QString out = trimmed_output(process.readAllStandardOutput());
    const QString err = trimmed_output(process.readAllStandardError());
    if (!out.isEmpty())
        logger::debug(out);
    if (!err.isEmpty())
        logger::error(red(err));
    // The program's error output is added to the message for the caller, while its standard output
    // goes only to the debug log.
    _failure = err.isEmpty() ? status : status + QLatin1Char('\n') + err;
    return false;
}

void MeshingWithOrvaZuvazadaDO::import_meshed(Reach& reach, const QString& m_path)
{
    // Checked before purge(), so a missing file leaves the reach untouched.
    if (!QFileInfo::exists(m_path)) {
        _failure = QStringLiteral("meshing: Meshed geometry file %1 do not exists").arg(m_path);
        logger::error(*_failure);
        return;
    }
    // Taken before purge() empties the reach, as these are the cross-sections put back if the
    // import brings none.
    const std::vector<ProfileXYZPtr> previous = reach.profiles();
    reach.purge();
    logger::debug(QStringLiteral("meshing: Import geometry from ") + m_path);
    const auto imported = reach.import_geometry(m_path);
    if (!imported || imported->empty()) {
        // A result without a single cross-section must not cost the user the
        // surveyed geometry.
        reach.set_profiles(previous);
        _failure = QStringLiteral("meshing: Meshed geometry file %1 holds no cross-section, geometry kept").arg(m_path);
        logger::error(*_failure);
    }
}
