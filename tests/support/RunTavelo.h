#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the built program as a user would, with a home directory of its own.
struct TaveloRun {
    int status = -1;
    QString out;
    QString err;
    QStringList err_lines() const { return err.split(QLatin1Char('\n')); }
};

inline QProcessEnvironment tavelo_environment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    return env;
}

// Relative paths among the arguments start at `working_dir` when one is given.
inline TaveloRun run_tavelo(
    const QString& home, const QStringList& args, int timeout_ms = 60000, const QString& working_dir = QString())
{
    QProcess process;
    process.setProcessEnvironment(tavelo_environment(home));
    if (!working_dir.isEmpty())
        process.setWorkingDirectory(working_dir);
    process.start(QStringLiteral(TAVELO_EXE), args);
    process.waitForFinished(timeout_ms);
    TaveloRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The message of a console line "[TAVELO][LEVEL] message", colours removed.
inline QString strip_ansi(QString text)
{
    static const QRegularExpression sgr(QStringLiteral("\033\\[[0-9;]*m"));
    return text.remove(sgr);
}

// The messages of the console lines of one level, in order.
inline QStringList messages(const TaveloRun& run, const QString& level = QStringLiteral("INFO"))
{
    QStringList result;
    const QString prefix = QStringLiteral("[TAVELO][") + level + QStringLiteral("] ");
    for (const QString& line : strip_ansi(run.err).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            result << line.mid(prefix.size());
    return result;
}
