/*
 * Exports a study for a configured solver and, when the script key is "run", takes the solver's
 * chain of input formatter, solver and output formatter to its end. run() checks the arguments,
 * opens the study and locks the working directory before anything is exported; the lock lasts
 * until it returns. run_chain() then starts the solver on a child process and spins an event loop,
 * in which a timer moves the output queue to the log and looks for the end. Signals only set a
 * flag that the same timer sees, so that stopping happens in normal code.
 */
#include "core/scripts/ScriptRun.h"

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "core/solver/ChildProcess.h"
#include "core/solver/CommandLineSolver.h"
#include "core/solver/WorkingDirectoryLock.h"
#include "core/tools/FileNames.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <iterator>

namespace {

// Indexed by the solver's step(), 0 to 2; the uses below clamp it, so a step outside that range
// still gets a name.
const QString steps[]
    = { QStringLiteral("input formatter"), QStringLiteral("solver"), QStringLiteral("output formatter") };

// How long a stopped step may take to end before it is killed.
constexpr int stop_grace_ms = 5000;

// Fills the heading with "~" to 45 characters: "~Export" has 7 and gets 38 more. A heading must
// not be longer than 45.
QString separator(const QString& head) { return head + QString(45 - head.size(), QLatin1Char('~')); }

#if defined(Q_OS_UNIX)
volatile std::sig_atomic_t stop_signal = 0;

// Does no more than store the number, as little else is allowed inside a signal handler;
// run_chain() acts on it later.
extern "C" void on_stop_signal(int number) { stop_signal = number; }

// SIGTERM and SIGINT, which would end us and leave the solver running on,
// only ask for a stop while a chain runs.
class StopSignals {
public:
    // The flag is cleared before the handlers are installed, so a signal from an earlier chain
    // does not stop this one. The former actions are saved for the destructor to put back.
    StopSignals()
    {
        stop_signal = 0;
        struct sigaction action { };
        action.sa_handler = on_stop_signal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(numbers); ++i)
            sigaction(numbers[i], &action, &_previous[i]);
    }
    ~StopSignals()
    {
        for (size_t i = 0; i < std::size(numbers); ++i)
            sigaction(numbers[i], &_previous[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    int received() const { return stop_signal; }

private:
    static constexpr int numbers[] = { SIGTERM, SIGINT };
    struct sigaction _previous[std::size(numbers)];
};
#else
// Without these signals received() is constantly 0, so run_chain() never takes its interrupted
// branch.
struct StopSignals {
    int received() const { return 0; }
};
#endif

// The solver tags some queue texts with a level ("[ERROR] ...") for the run
// window's colours; a log line has its level already, and one tag is enough.
struct Tagged {
    LogLevel level;
    QString text;
};

// Removes a leading tag and returns its level; text without one keeps the level `untagged`. Only
// Warning, Error and Critical are looked for, and only at the very start.
Tagged without_level_tag(const QString& text, LogLevel untagged)
{
    for (const LogLevel level : { LogLevel::Warning, LogLevel::Error, LogLevel::Critical }) {
        const QString tag = QLatin1Char('[') + logger::level_name(level) + QStringLiteral("] ");
        if (text.startsWith(tag))
            return { level, text.mid(tag.size()) };
    }
    return { untagged, text };
}

// Empties the queue until get() returns nothing. An item is either a number, logged as it is, or a
// text; empty texts are dropped.
void log_queue(OutputQueue& queue)
{
    while (auto item = queue.get()) {
        if (const int* code = std::get_if<int>(&*item)) {
            logger::info(QString::number(*code));
        } else if (!std::get<QString>(*item).isEmpty()) {
            const Tagged line = without_level_tag(std::get<QString>(*item), LogLevel::Info);
            logger::log(line.level, line.text);
        }
    }
}

}

void ScriptRun::usage()
{
    logger::info(QStringLiteral("Usage : %1 %2 <SOLVER> <STUDY>").arg(_args.value(0), _args.value(1)));
    logger::info(QStringLiteral("Status : 0 done, 1 missing argument, 2 unknown solver, "
                                "3 export failed, 4 a solver step failed or its program is missing, "
                                "5 study file not opened, 6 working directory in use by another export or run, "
                                "7 run stopped by a signal"));
}

QString ScriptRun::working_directory(const Study& study, const QString& solver_name)
{
    const QDir base = QFileInfo(study.filename().value_or(QString())).absoluteDir();
    const QString dir = base.filePath(
        QStringLiteral("_TAVELO_/") + safe_file_name(study.name()) + QLatin1Char('/') + safe_file_name(solver_name));
    QDir().mkpath(dir);
    return dir;
}

ConfigSolverPtr ScriptRun::find_solver(const Config& conf, const QString& name)
{
    for (const ConfigSolverPtr& s : conf.solvers())
        if (s->name() == name)
            return s;
    logger::error(QStringLiteral("No solver found: no configured solver is named '%1'").arg(name));
    return nullptr;
}

int ScriptRun::run()
{
    if (_args.size() < 4)
        return MISSING_ARGUMENT;

    const ConfigSolverPtr solver = find_solver(_conf, _args[2]);
    if (!solver)
        return UNKNOWN_SOLVER;

    const QString file = QFileInfo(_args[3]).absoluteFilePath();
    std::unique_ptr<Study> study;
    try {
        study = Study::open(file);
    } catch (const std::exception& error) {
        logger_exception(error);
        return STUDY_NOT_OPENED;
    }
    logger::info(
        QStringLiteral("Run %1 (%2) on study '%3' (%4)").arg(solver->name(), solver->type(), study->name(), file));
    const QString directory = working_directory(*study, solver->name());
    logger::info(QStringLiteral("Set working dir to ") + directory);
    // Held as a local up to the end of run(), so it covers the export and the whole chain. busy()
    // is asked first, to tell a directory in use from one that cannot be locked.
    const WorkingDirectoryLock lock(directory);
    if (lock.busy()) {
        logger::error(lock.error());
        return DIRECTORY_IN_USE;
    }
    // A directory that cannot take the lock cannot take the export either.
    if (!lock.held()) {
        logger::error(lock.error());
        logger::error(QStringLiteral("Export failed"));
        return EXPORT_FAILED;
    }

    // Child processes report through the event loop, which needs an
    // application object even without a window.
    static int argc = 1;
    // Static, because QCoreApplication keeps using argc and argv as long as it lives.
    static char arg0[] = "tavelo";
    static char* argv[] = { arg0, nullptr };
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    auto queue = std::make_shared<OutputQueue>();
    logger::info(separator(QStringLiteral("~Export")));
    const bool exported = solver->export_(*study, directory, queue.get());
    // Logged before the result is looked at, so what the solver said about a failed export comes
    // ahead of the error.
    log_queue(*queue);
    int status = 0;
    if (!exported) {
        logger::error(QStringLiteral("Export failed"));
        status = EXPORT_FAILED;
    } else if (_args[1] == QLatin1String("run")) {
        // ScriptExport inherits this method, and its key "export" makes it end without this
        // branch.
        logger::info(separator(QStringLiteral("~Run")));
        status = run_chain(*solver, *study, directory, queue);
    }
    logger::info(separator(QStringLiteral("~End")));
    return status;
}

int ScriptRun::run_chain(
    CommandLineSolver& solver, Study& study, const QString& directory, const std::shared_ptr<OutputQueue>& queue)
{
    const StopSignals stop_signals;
    ChildProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessChannelMode(QProcess::MergedChannels);

    // Connected before the solver's own handler, so the step is still the
    // one that finished.
    std::optional<QString> failed;
    QObject::connect(
        &process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), [&](int code, QProcess::ExitStatus exit) {
            // Keeps the first failure only. Code 2 in step 1 gives "The solver step exited with
            // code 2".
            if (failed || (code == 0 && exit == QProcess::NormalExit))
                return;
            const QString step = steps[qBound(0, solver.step(), 2)];
            failed = exit == QProcess::NormalExit
                ? QStringLiteral("The %1 step exited with code %2").arg(step).arg(code)
                : QStringLiteral("The %1 step crashed").arg(step);
        });

    solver.run(&study, &process, queue);
    // A finished process does not count as the end, since the next step of the chain may follow on
    // it.
    const auto over = [&] { return solver.is_stoped() || solver.error().has_value() || stop_signals.received(); };
    if (!over()) {
        QEventLoop loop;
        QTimer poll;
        // A signal handler cannot wake the loop by itself, so its flag is polled, at the latest
        // 100 ms or so after it was set while the loop is free.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            log_queue(*queue);
            if (over())
                loop.quit();
        });
        poll.start(100);
        loop.exec();
    }
    // Comes before the error checks: a step cut short may leave an exit code or an error too, and
    // the signal is what gets reported.
    if (const int number = stop_signals.received()) {
        // Stopped as the user's stop would: the step ends, no next step starts.
        solver.stop();
        if (!process.waitForFinished(stop_grace_ms)) {
            solver.kill();
            process.waitForFinished();
        }
        log_queue(*queue);
        logger::error(QStringLiteral("The run was stopped by signal %1 during the %2 step")
                          .arg(number)
                          .arg(steps[qBound(0, solver.step(), 2)]));
        return INTERRUPTED;
    }
    // Takes what arrived between the last tick of the timer and the end of the loop.
    log_queue(*queue);

    // The solver's own error goes before the exit code noted above, which serves when the solver
    // reported none.
    if (const auto& error = solver.error()) {
        logger::error(QStringLiteral("The %1 step failed: %2")
                          .arg(steps[qBound(0, solver.step(), 2)], without_level_tag(*error, LogLevel::Error).text));
        return STEP_FAILED;
    }
    if (failed) {
        logger::error(*failed);
        return STEP_FAILED;
    }
    return 0;
}
