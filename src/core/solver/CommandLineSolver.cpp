/*
 * Runs a chain of up to three external programs through one QProcess and passes what they print,
 * line by line, to an output queue. run() connects the process and launches step 0; from then on
 * the finished signal drives the chain, _finished() calling _run_next() until the steps are used
 * up. Each step goes through run_step(), which turns the configured command into words with
 * _format_command() and passes over a step with no command. The status is the shared state that
 * ends a chain early: kill() and stop() set it to STOPED, and _finished() reads it before it lets
 * the next step start.
 */
#include "core/solver/CommandLineSolver.h"

#include "core/model/solver_parameters/SolverParametersList.h"
#include "core/model/study/Study.h"
#include "core/tools/CommandLine.h"
#include "core/tools/Environment.h"
#include "core/tools/Exceptions.h"
#include "core/tools/FileNames.h"
#include "core/tools/FileWrite.h"
#include "core/tools/Logger.h"
#include "core/tools/TimeTools.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#if defined(Q_OS_UNIX)
#include <signal.h>
#endif

namespace {

#if defined(Q_OS_WIN)
// Only the length counts: two characters tell put_lines() that a line may end with a carriage
// return to drop.
const QString line_separator = QStringLiteral("\r\n");
#else
const QString line_separator = QStringLiteral("\n");
#endif

}

// _runs is indexed by _step, so its order is the order of the chain.
CommandLineSolver::CommandLineSolver(const QString& name)
    : AbstractSolver(name)
    , _runs { &CommandLineSolver::run_input_data_fomater, &CommandLineSolver::run_solver,
        &CommandLineSolver::run_output_data_fomater }
{
}

// The connected lambdas hold `this`, and the process is not owned here: left connected, it could
// call into a destroyed solver.
CommandLineSolver::~CommandLineSolver() { disconnect_process(); }

ParameterDefaults CommandLineSolver::default_parameters() { return parameter_defaults(ParameterLevel::CommandLine); }

// The command is read when its step starts, so a change made during a run still counts for a step
// not yet reached. An empty command skips the step.
void CommandLineSolver::set_input(const QString& path, const QString& command)
{
    _path_input = path;
    _cmd_input = command;
}

void CommandLineSolver::set_solver(const QString& path, const QString& command)
{
    _path_solver = path;
    _cmd_solver = command;
}

void CommandLineSolver::set_output(const QString& path, const QString& command)
{
    _path_output = path;
    _cmd_output = command;
}

QStringList CommandLineSolver::cmd_args(Study& study)
{
    // Empty pieces are kept, so the join in _format_command() gives back the user's text exactly,
    // quotes and double blanks included: "a  b" becomes "a", "", "b" and then "a  b" again.
    const auto value = study.river()->get_params(type())->get_by_key(QStringLiteral("all_command_line_arguments"));
    return value.value_or(QString()).split(QLatin1Char(' '));
}

std::optional<QString> CommandLineSolver::refused_arguments(Study&) const { return std::nullopt; }

// _format_command() asks for the input and output names whatever the command holds, so a type that
// runs any command must override both, even if it never uses "@input" or "@output".
QString CommandLineSolver::input_param() const
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("input_param"));
}

QString CommandLineSolver::output_param() const
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("output_param"));
}

QString CommandLineSolver::log_file() const { throw NotImplementedMethodeError::of(*this, QStringLiteral("log_file")); }

std::vector<QString> CommandLineSolver::export_additional_files(
    const std::vector<AdditionalFileText>& files, const QString& directory, OutputQueue* queue)
{
    if (queue)
        queue->put(QStringLiteral("Export additional files"));
    std::vector<QString> written;
    const QString version = get_version();
    // Taken once before the loop: all files of one export carry the same date.
    const QString date = date_time_iso(QDateTime::currentDateTime());
    for (const AdditionalFileText& file : files) {
        if (!file.enabled || file.path.isEmpty())
            continue;
        const auto path = path_inside(directory, file.path);
        if (!path) {
            logger::warning(QStringLiteral("Additional file '%1' is outside the working directory: "
                                           "not written")
                                .arg(file.path));
            continue;
        }
        // The path may name subdirectories that do not exist yet.
        QDir().mkpath(QFileInfo(*path).absolutePath());
        QString text = file.text;
        text.replace(QStringLiteral("@version"), version).replace(QStringLiteral("@date"), date);
        // A failed write throws and leaves the remaining files unwritten; those before it stay on
        // disk.
        write_file_or_throw(*path, { text.toUtf8() });
        written.push_back(file.path);
    }
    return written;
}

void CommandLineSolver::export_study_description(Study& study, const QString& directory)
{
    write_file_or_throw(
        QDir(directory).filePath(QStringLiteral("tavelo-study-description.txt")), { study.description().toUtf8() });
}

QStringList CommandLineSolver::_format_command(Study& study, const QString& command, const QString& path)
{
    // Set before the table below is built, as input_param() and output_param() take no study and
    // an override may derive its name from this member.
    _study = &study;
    const QString args = cmd_args(study).join(QLatin1Char(' '));
    const std::pair<QString, QString> values[] = {
        { QStringLiteral("@install_dir"), QDir(install_parent_dir()).absolutePath() },
        { QStringLiteral("@path"), path },
        { QStringLiteral("@input"), input_param().replace(QLatin1Char(' '), QLatin1Char('_')) },
        { QStringLiteral("@output"), output_param() },
        { QStringLiteral("@dir"), _process ? _process->workingDirectory() : QString() },
        { QStringLiteral("@args"), args },
    };
    // The values go into the words of the configured command, after its
    // split and in one pass: a study named with an apostrophe or a directory
    // with blanks stays one argument, and no value is read as a placeholder.
    const auto substitute = [&](const QString& word) {
        // Copies the word character by character and swaps in a value wherever a placeholder
        // begins. With "/w" as working directory and "a.REP" as input, "@dir/@input" becomes
        // "/w/a.REP". Scanning resumes after the placeholder in the source word, so inserted text
        // is not scanned again.
        QString result;
        for (int i = 0; i < word.size();) {
            const auto found = std::find_if(std::begin(values), std::end(values),
                [&](const auto& value) { return word.midRef(i).startsWith(value.first); });
            if (found == std::end(values)) {
                result += word[i++];
                continue;
            }
            result += found->second;
            i += found->first.size();
        }
        return result;
    };
    QStringList words;
    for (const QString& word : parse_command_line(command)) {
        // The extra arguments are command-line text of the user's own.
        if (word == QLatin1String("@args")) {
            // Only a word that is exactly "@args" is split into several arguments; inside a longer
            // word the text goes in as one piece.
            words << parse_command_line(args);
            continue;
        }
        const QString value = substitute(word);
        // A placeholder with nothing to put in gives no word.
        if (!value.isEmpty() || word.isEmpty())
            words << value;
    }
    logger::debug(QStringLiteral("! ") + words.join(QLatin1Char(' ')));
    logger::info(QStringLiteral("! ") + words.value(0));
    logger::info(QStringLiteral("! ") + words.mid(1).join(QLatin1Char(' ')));
    return words;
}

std::optional<QString> CommandLineSolver::run_input_data_fomater() { return run_step(_cmd_input, _path_input, false); }

std::optional<QString> CommandLineSolver::run_solver() { return run_step(_cmd_solver, _path_solver, true); }

std::optional<QString> CommandLineSolver::run_output_data_fomater()
{
    return run_step(_cmd_output, _path_output, false);
}

std::optional<QString> CommandLineSolver::run_step(const QString& command, const QString& path, bool solver_step)
{
    // Checked before the process, so a chain without commands ends normally even with no process.
    // With only the solver command set, step 0 moves straight on to step 1; when the solver
    // finishes, step 2 is passed over as well and _step ends at 3. An error in the nested call is
    // recorded there, and nullopt here keeps it from being reported twice.
    if (command.isEmpty()) {
        _run_next();
        return std::nullopt;
    }
    if (!_process || !_study)
        return QStringLiteral("[ERROR] No process to run ") + command;
    // Asked before anything is started, and for the solver step only: the formatters run without
    // this check.
    if (solver_step)
        if (auto why = refused_arguments(*_study))
            return QStringLiteral("[ERROR] ") + *why;
    const QStringList words = _format_command(*_study, command, path);
    const QString exe = words.value(0);
    // QProcess starts a relative path from the working directory.
    const QString located = QDir(_process->workingDirectory()).filePath(exe);
    // filePath() returns an absolute path unchanged; a relative one such as "bin/x" is looked up
    // as "/w/bin/x". A bare program name is not searched in PATH: it must be a file in the working
    // directory.
    if (exe.isEmpty() || !QFileInfo(located).isFile()) {
        logger::warning(QStringLiteral("Path %1 do not exists").arg(exe));
        return QStringLiteral("[ERROR] Path ") + exe + QStringLiteral(" do not exists");
    }
    _process->start(exe, words.mid(1));
    // A process that fails to start emits no finished signal, so the failure has to be returned
    // here or the chain would wait without a word.
    if (!_process->waitForStarted())
        return QStringLiteral("[ERROR] Cannot start ") + exe + QStringLiteral(": ") + _process->errorString();
    if (solver_step)
        set_status(STATUS::RUNNING);
    return std::nullopt;
}

void CommandLineSolver::run(Study* study, QProcess* process, std::shared_ptr<OutputQueue> output_queue)
{
    _study = study;
    // A null process or queue keeps the one from the run before.
    if (process)
        _process = process;
    if (output_queue)
        _output = std::move(output_queue);
    _error.reset();

    // Without this, a second run on the same process would have every signal handled twice. The
    // partial line left by the earlier run goes too, or it would be glued to the first new line.
    disconnect_process();
    _pending.clear();
    if (_process) {
        QProcess* p = _process;
        _connections.push_back(QObject::connect(p, &QProcess::readyRead, p, [this] { _data_ready(); }));
        _connections.push_back(QObject::connect(p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), p,
            [this, p](int code, QProcess::ExitStatus status) { _finished(p, code, status); }));
    }

    _step = 0;
    set_status(STATUS::RUNNING);
    if (auto error = (this->*_runs[0])()) {
        _error = error;
        put(*error);
    }
}

void CommandLineSolver::_run_next()
{
    ++_step;
    // Past the last step _step stays at 3 and the run is over.
    if (_step >= int(_runs.size())) {
        set_status(STATUS::STOPED);
        return;
    }
    if (auto error = (this->*_runs[size_t(_step)])()) {
        _error = error;
        put(*error);
    }
}

void CommandLineSolver::_finished(QProcess* process, int code, QProcess::ExitStatus status)
{
    // An earlier run's process is no step of this chain.
    if (process != _process)
        return;
    // Before the exit code, so that the queue holds all the text of a step ahead of its code. The
    // code is only passed on: a nonzero one does not hold back the next step.
    flush_pending();
    if (_output)
        _output->put(code);
    logger::debug(
        QStringLiteral("Process finished with code: %1, status: %2")
            .arg(code)
            .arg(status == QProcess::NormalExit ? QStringLiteral("NormalExit") : QStringLiteral("CrashExit")));
    // A killed or stopped run ends here: its next step must not start.
    if (is_stoped())
        return;
    _run_next();
}

void CommandLineSolver::_data_ready()
{
    if (!_process)
        return;
    // Called from a Qt signal, through which no exception may pass.
    try {
        // A read ends wherever the pipe had room, often inside a line (or
        // inside a character): only whole lines go on, the rest waits.
        _pending += _process->readAll();
        const int end = _pending.lastIndexOf('\n');
        if (end < 0)
            return;
        // "ab\ncd" sends "ab" and keeps "cd" for the next read. A line feed byte never occurs
        // inside a UTF-8 character, so the cut cannot split one.
        put_lines(_pending.left(end));
        _pending.remove(0, end + 1);
    } catch (const std::exception& error) {
        logger_exception(error);
    }
}

void CommandLineSolver::flush_pending()
{
    _data_ready();
    // An empty rest is left out because put_lines() would turn it into one blank line.
    if (!_pending.isEmpty())
        put_lines(_pending);
    _pending.clear();
}

void CommandLineSolver::put_lines(const QByteArray& bytes)
{
    // The caller has cut off the final line feed, so an empty piece is a blank line the program
    // printed.
    for (QString piece : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line_separator.size() > 1 && piece.endsWith(QLatin1Char('\r')))
            piece.chop(1);
        put(piece);
    }
}

void CommandLineSolver::put(const QString& text)
{
    if (_output)
        _output->put(text);
}

void CommandLineSolver::disconnect_process()
{
    // Disconnecting a connection that already went with its process does nothing.
    for (const QMetaObject::Connection& c : _connections)
        QObject::disconnect(c);
    _connections.clear();
}

bool CommandLineSolver::kill()
{
    if (!_process)
        return true;
    _process->kill();
    // Set before the event loop delivers the finished signal, so _finished() sees it and starts no
    // further step.
    set_status(STATUS::STOPED);
    return true;
}

bool CommandLineSolver::start(Study* study, QProcess* process)
{
#if defined(Q_OS_UNIX)
    // A paused run is continued where it was: no step restarts, and both arguments are ignored.
    if (is_paused() && _process && _process->processId() > 0) {
        ::kill(pid_t(_process->processId()), SIGCONT);
        set_status(STATUS::RUNNING);
        return true;
    }
#endif
    run(study, process, _output);
    return true;
}

bool CommandLineSolver::pause()
{
#if defined(Q_OS_UNIX)
    // The id is 0 when no process runs, and a signal sent to 0 would reach this program's own
    // process group.
    if (!_process || _process->processId() <= 0)
        return false;
    ::kill(pid_t(_process->processId()), SIGSTOP);
    set_status(STATUS::PAUSED);
    return true;
#else
    return false;
#endif
}

bool CommandLineSolver::stop()
{
    if (!_process)
        return false;
    _process->terminate();
#if defined(Q_OS_UNIX)
    // A stopped child only sees the termination once it runs again.
    if (is_paused() && _process->processId() > 0)
        ::kill(pid_t(_process->processId()), SIGCONT);
#endif
    // Comes last because is_paused() above must still see the old status.
    set_status(STATUS::STOPED);
    return true;
}
