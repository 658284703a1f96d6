#include "gui/solver/SolverLogWindow.h"

#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/scripts/ScriptRun.h"
#include "core/solver/ChildProcess.h"
#include "core/solver/CommandLineSolver.h"
#include "core/solver/SolverMessages.h"
#include "core/solver/WorkingDirectoryLock.h"
#include "core/tools/Logger.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/results/ReadingResultsDialog.h"
#include "gui/solver/SolverLogFileWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace solver_run {

// The hold on the working directory for an export and the run after it.
// It belongs to the main window, as the run's process does, so that a run
// outliving its window still keeps other runs out of its directory.
class DirectoryHold : public QObject {
public:
    // Construction does not report a failure: the caller has to ask lock.held() afterwards, as
    // export_() does.
    DirectoryHold(const QString& directory, QObject* owner)
        : QObject(owner)
        , lock(directory)
    {
    }
    WorkingDirectoryLock lock;
};

}

namespace {

using solver_run::DirectoryHold;

QTextCharFormat coloured(const char* colour)
{
    QTextCharFormat format;
    format.setForeground(QColor(QLatin1String(colour)));
    return format;
}

const QTextCharFormat& blue()
{
    static const QTextCharFormat format = coloured("blue");
    return format;
}

const QTextCharFormat& red()
{
    static const QTextCharFormat format = coloured("red");
    return format;
}

// Darker than the banner's border, so that it reads on white.
const QTextCharFormat& amber()
{
    static const QTextCharFormat format = coloured("#a05a00");
    return format;
}

const QString progress_prefix = QStringLiteral("progress: ");

// Drops the milliseconds and lets the hours grow without wrapping into days: 3725900 ms is 3725 s
// and gives "1:02:05", while 90000 s gives "25:00:00".
QString duration(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}

QVector<FormObject> SolverLogWindow::form_objects()
{
    return { { &QPlainTextEdit::staticMetaObject, QStringLiteral("textEdit") },
        { &QAction::staticMetaObject, QStringLiteral("action_start") },
        { &QAction::staticMetaObject, QStringLiteral("action_pause") },
        { &QAction::staticMetaObject, QStringLiteral("action_stop") },
        { &QAction::staticMetaObject, QStringLiteral("action_log_file") },
        { &QAction::staticMetaObject, QStringLiteral("action_results") },
        { &QStatusBar::staticMetaObject, QStringLiteral("statusbar") },
        { &QFrame::staticMetaObject, QStringLiteral("frame_warning") },
        { &QLabel::staticMetaObject, QStringLiteral("label_warning_icon") },
        { &QLabel::staticMetaObject, QStringLiteral("label_warning") },
        { &QLabel::staticMetaObject, QStringLiteral("label_failed") } };
}

bool SolverLogWindow::job_control()
{
#if defined(Q_OS_UNIX)
    return true;
#else
    return false;
#endif
}

SolverLogWindow::SolverLogWindow(Study* study, Config* config, ConfigSolverPtr solver, ApplicationWindow* parent)
    : TaveloWindow(window_class<SolverLogWindow>(),
        QCoreApplication::translate("Solver", "Run") + QStringLiteral(" - ") + (solver ? solver->name() : QString())
            + QStringLiteral(" - ") + (study ? study->name() : QString()),
        study, config, std::make_shared<MainTranslate>(), parent)
    , _solver(std::move(solver))
    , _main(parent)
    , _alarm(new QTimer(this))
    , _catch_up(new QTimer(this))
    , _view(find<QPlainTextEdit>(QStringLiteral("textEdit")))
    , _progress(new QProgressBar(this))
    , _elapsed(new QLabel(this))
    , _warning(find<QFrame>(QStringLiteral("frame_warning")))
    , _warning_text(find<QLabel>(QStringLiteral("label_warning")))
    , _failed(find<QLabel>(QStringLiteral("label_failed")))
{
    // Several runs may be open at once, even of one solver.
    _hash_data << _solver.get() << this;
    _set_title();
    for (QShortcut* shortcut : { _undo_sc, _redo_sc, _paste_sc })
        shortcut->setEnabled(false);
    _view->setUndoRedoEnabled(false);
    _warning->hide();
    _failed->hide();
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    find<QLabel>(QStringLiteral("label_warning_icon"))
        ->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(icon, icon));
    _progress->setRange(0, 1000);
    _progress->setMaximumWidth(240);
    _progress->hide();
    statusBar()->addPermanentWidget(_progress);
    statusBar()->addPermanentWidget(_elapsed);

    set_actions(false, job_control(), true, false, false);
    _alarm->setInterval(100);
    connect(_alarm, &QTimer::timeout, this, &SolverLogWindow::update);
    _catch_up->setInterval(0);
    _catch_up->setSingleShot(true);
    connect(_catch_up, &QTimer::timeout, this, &SolverLogWindow::update);
    const std::pair<const char*, void (SolverLogWindow::*)()> actions[] = {
        { "action_start", &SolverLogWindow::start },
        { "action_pause", &SolverLogWindow::pause },
        { "action_stop", &SolverLogWindow::stop },
        { "action_log_file", &SolverLogWindow::log_file },
        { "action_results", &SolverLogWindow::results },
    };
    for (const auto& [name, operation] : actions)
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this, operation);

    if (_study && _study->filename() && !_study->filename()->isEmpty()) {
        _workdir = ScriptRun::working_directory(*_study, _solver->name());
    } else {
        _temporary = std::make_unique<QTemporaryDir>();
        // A run of the window may outlive it, and the results are read from
        // there later: the directory stays.
        _temporary->setAutoRemove(false);
        _workdir = _temporary->path();
    }
    logger::info(QStringLiteral("Set working dir to ") + _workdir);
    _alarm->start();
    _output = std::make_shared<OutputQueue>();
    new_process();
    if (export_()) {
        run();
    } else {
        append_now(QCoreApplication::translate("SolverLog", " *** Failed to export study to %1").arg(_solver->type()), red());
        // Start is the way to try again.
        set_stopped_actions();
        find<QAction>(QStringLiteral("action_results"))->setEnabled(false);
    }
}

SolverLogWindow::~SolverLogWindow() = default;

// Stops the refreshes but not the run. update() starts _catch_up again only while _alarm is
// active, so stopping both ends the cycle.
void SolverLogWindow::closeEvent(QCloseEvent* event)
{
    _alarm->stop();
    _catch_up->stop();
    TaveloWindow::closeEvent(event);
}

void SolverLogWindow::_copy() { _view->copy(); }

// _hold turns null by itself when the queued handler of run() deletes the hold, so the pointer is
// checked before the lock.
bool SolverLogWindow::holds_directory() const { return _hold && _hold->lock.held(); }

void SolverLogWindow::set_actions(bool start, bool pause, bool stop, bool log_file, bool results)
{
    find<QAction>(QStringLiteral("action_start"))->setEnabled(start);
    find<QAction>(QStringLiteral("action_pause"))->setEnabled(pause);
    find<QAction>(QStringLiteral("action_stop"))->setEnabled(stop);
    find<QAction>(QStringLiteral("action_log_file"))->setEnabled(log_file);
    find<QAction>(QStringLiteral("action_results"))->setEnabled(results);
}

void SolverLogWindow::set_stopped_actions()
{
    set_actions(true, false, false, !log_file_name().isEmpty(), produced_results());
}

// Results read from a run that failed, or from the files an earlier run
// left, would be taken for this run's.
bool SolverLogWindow::produced_results() const
{
    if (_results)
        return true;
    if (!_exit_code || *_exit_code != 0)
        return false;
    QString output;
    try {
        output = _solver->output_param();
    } catch (const std::exception&) {
        // A type that names no output file: its success is all there is to go by.
    }
    if (output.isEmpty())
        return true;
    const QFileInfo file(QDir(_workdir).filePath(output));
    return file.isFile() && file.lastModified() >= _run_start;
}

// A solver that throws here counts as one without a log file, which keeps the exception out of the
// refresh that calls this through set_stopped_actions().
QString SolverLogWindow::log_file_name() const
{
    try {
        return _solver->log_file();
    } catch (const std::exception&) {
        return QString();
    }
}

void SolverLogWindow::new_process()
{
    // The process of an ended run goes; one still ending stays with the main
    // window until the program ends.
    if (_process && _process->state() == QProcess::NotRunning)
        _process->deleteLater();
    // The main window is the parent, so closing this window does not destroy a running process.
    auto* process = new ChildProcess;
    process->setParent(_main);
    process->setWorkingDirectory(_workdir);
    // Error output arrives in the same stream as normal output, so one reader gets both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    _process = process;
}

bool SolverLogWindow::export_()
{
    append_now(QCoreApplication::translate("SolverLog", " *** Export study %1").arg(_solver->name()), blue());
    // A stopped run may not have reported its end yet: its hold goes now.
    delete _hold;
    _hold = new DirectoryHold(_workdir, _main);
    if (!_hold->lock.held()) {
        append_now(_hold->lock.error(), red());
        delete _hold;
        return false;
    }
    bool exported = false;
    try {
        exported = _solver->export_(*_study, _workdir, _output.get());
    } catch (const std::exception& error) {
        logger_exception(error);
    }
    // The lines of the run to come name the codes of this export.
    _names = exported ? _solver->message_names() : nullptr;
    if (!exported)
        delete _hold;
    update();
    return exported;
}

void SolverLogWindow::run()
{
    append_now(QCoreApplication::translate("SolverLog", " *** Run solver %1").arg(_solver->name()), blue());
    _results.reset();
    _overtopped = 0;
    _overtopped_shown = 0;
    _warning->hide();
    _failed->hide();
    _exit_code.reset();
    _first_error.clear();
    _progressed = false;
    _user_stopped = false;
    // Whole seconds: a file system may keep no finer times.
    _run_start = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    // The hold ends with the chain, whether this window still exists or not.
    QPointer<DirectoryHold> hold = _hold;
    const ConfigSolverPtr solver = _solver;
    connect(
        _process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), _hold,
        [hold, solver] {
            if (hold && solver->is_stoped())
                hold->deleteLater();
        },
        Qt::QueuedConnection);
    _clock.start();
    _timing = true;
    // Busy until the solver says how far it is: a solver may say nothing.
    _progress->setRange(0, 0);
    _progress->show();
    show_elapsed();
    _solver->run(_study, _process, _output);
}

void SolverLogWindow::start()
{
    const bool again = _solver->is_stoped() || _solver->status() == AbstractSolver::STATUS::NOT_LAUNCHED;
    if (again) {
        if (!export_()) {
            append_now(QCoreApplication::translate("SolverLog", " *** Failed to export"), red());
            update();
            return;
        }
        new_process();
    }
    append_now(QCoreApplication::translate("SolverLog", " *** Start"), blue());
    _results.reset();
    if (again) {
        run();
    } else {
        _solver->start(_study, _process);
    }
    set_actions(false, job_control(), true, false, false);
}

void SolverLogWindow::pause()
{
    append_now(QCoreApplication::translate("SolverLog", " *** Pause"), blue());
    _solver->pause();
    find<QAction>(QStringLiteral("action_start"))->setEnabled(true);
    find<QAction>(QStringLiteral("action_pause"))->setEnabled(false);
    find<QAction>(QStringLiteral("action_stop"))->setEnabled(true);
    find<QAction>(QStringLiteral("action_results"))->setEnabled(false);
}

void SolverLogWindow::stop()
{
    append_now(QCoreApplication::translate("SolverLog", " *** Stop"), blue());
    _user_stopped = true;
    _solver->kill();
    // A chain stopped on a step that could not start has no process to end.
    if (!_process || _process->state() == QProcess::NotRunning)
        delete _hold;
    set_stopped_actions();
}

void SolverLogWindow::results()
{
    // Results are kept after the first reading, so opening them again skips the dialog until run()
    // or start() resets them.
    if (!_results) {
        ReadingResultsDialog reading(
            [this] { _results = _solver->results(*_study, _workdir, _output.get()); }, this);
        reading.exec();
    }
    _main->set_results(_solver, _results);
    _main->open_solver_results(_solver, _results);
    _solver->has_results_loaded();
}

void SolverLogWindow::log_file()
{
    const QString name = log_file_name();
    if (name.isEmpty())
        return;
    const QString path = QDir(_workdir).filePath(name);
    if (sub_window_exists<SolverLogFileWindow>({ _study, _config, this }))
        return;
    auto* window = new SolverLogFileWindow(_study, _config, path, this, _names);
    window->show();
}

void SolverLogWindow::update()
{
    QElapsedTimer refresh;
    refresh.start();
    if (_solver->is_stoped()) {
        set_stopped_actions();
        if (_timing && !_progressed)
            _progress->hide();
        _timing = false;
    }
    // What a solver printed beyond the view's bound before we got to it
    // would only scroll through and drop out again: it is logged, and the
    // view jumps ahead to the lines it will keep.
    const auto show = [this](const LogItem& item, bool in_view) {
        try {
            show_item(item, in_view);
        } catch (const std::exception& error) {
            logger_exception(error);
        }
    };
    int taken = 0;
    const auto over_budget = [&] { return ++taken % 256 == 0 && refresh.elapsed() >= refresh_budget_ms; };
    bool budget_left = true;
    while (_output->size() > std::size_t(max_paragraphs) && (budget_left = !over_budget()))
        if (auto item = _output->get())
            show(*item, false);
    for (int shown = 0; budget_left && shown < batch_paragraphs && (budget_left = !over_budget()); ++shown) {
        auto item = _output->get();
        if (!item)
            break;
        show(*item, true);
    }
    const bool again = !_output->empty();
    flush();
    show_elapsed();
    ++_refresh_count;
    _longest_refresh_ms = std::max(_longest_refresh_ms, refresh.elapsed());
    // A chatty solver: the rest at once, once the window's events are
    // handled (a zero timer waits for them, a posted call does not).
    if (again && _alarm->isActive())
        _catch_up->start();
}

void SolverLogWindow::show_item(const LogItem& item, bool in_view)
{
    if (const int* code = std::get_if<int>(&item)) {
        logger::info(QStringLiteral("solver: Returns %1").arg(*code));
        _exit_code = *code;
        // Stop ends the child with a code of its own: no failure of the run.
        if (*code != 0 && !_user_stopped)
            show_failed();
        if (in_view)
            append(QCoreApplication::translate("SolverLog", " *** Finished with code %1").arg(*code), *code == 0 ? blue() : red());
        statusBar()->showMessage(*code == 0 ? QCoreApplication::translate("Solver", "Done")
                                            : QCoreApplication::translate("Solver", "Failed"),
            3000);
        if (_overtopped > _overtopped_shown)
            show_overtopped();
        return;
    }
    QString text = std::get<QString>(item);
    if (text.isEmpty())
        return;
    if (text.startsWith(progress_prefix)) {
        show_progress(text, in_view);
        return;
    }
    const int feed = text.lastIndexOf(QLatin1Char('\n'));
    if (feed >= 0)
        text.truncate(feed);
    // Read as the solver wrote it: a name may hold anything.
    if (SolverMessages::is_overtopping(text))
        ++_overtopped;
    const bool error = is_error_line(text);
    if (_names)
        text = _names->with_names(text);
    if (error && _first_error.isEmpty())
        _first_error = text.trimmed();
    logger::info(QStringLiteral("solver: ") + text);
    if (in_view)
        append(text, error ? red() : QTextCharFormat());
}

void SolverLogWindow::show_progress(const QString& text, bool in_view)
{
    static const QRegularExpression form(QStringLiteral("^progress: (\\d+(?:\\.\\d*)?) / (\\d+(?:\\.\\d*)?)$"));
    const auto match = form.match(text);
    if (!match.hasMatch()) {
        if (in_view)
            append(text);
        return;
    }
    const double done = match.captured(1).toDouble();
    const double total = match.captured(2).toDouble();
    _progressed = true;
    _progress->setRange(0, 1000);
    _progress->setValue(total > 0 ? int(qBound(0.0, 1000 * done / total, 1000.0)) : 1000);
    _progress->show();
}

// Neighbouring lines of one format share an entry, so a long stretch of plain output reaches the
// document as a single insertion.
void SolverLogWindow::append(const QString& text, const QTextCharFormat& format)
{
    if (_pending.empty() || _pending.back().format != format)
        _pending.push_back({ format, {} });
    _pending.back().lines << text;
}

// Flushes the lines already pending as well, ahead of this one, so the order is kept.
void SolverLogWindow::append_now(const QString& text, const QTextCharFormat& format)
{
    append(text, format);
    flush();
}

void SolverLogWindow::flush()
{
    if (_pending.empty())
        return;
    QScrollBar* bar = _view->verticalScrollBar();
    // Read before the edit, which changes the maximum. The view follows new output only if it
    // stood at the end, so a user who scrolled up is not pulled away.
    const bool at_end = bar->value() == bar->maximum();
    // One edit of the document for the whole batch: each edit relays out
    // and repaints the view.
    QTextCursor cursor(_view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // An empty document already has one block. Inserting another before the first text would leave
    // a blank paragraph on top.
    bool first = _view->document()->isEmpty();
    for (const Paragraphs& run : _pending) {
        // Paragraphs past the bound would only be dropped again.
        const QStringList& lines = run.lines;
        // A run of 100500 lines skips its first 500.
        const int skip = std::max(0, int(lines.size()) - max_paragraphs);
        if (!first)
            cursor.insertBlock();
        first = false;
        cursor.setBlockCharFormat(run.format);
        cursor.insertText((skip ? QStringList(lines.mid(skip)) : lines).join(QLatin1Char('\n')), run.format);
    }
    // The oldest paragraphs go by position: the view's own block limit
    // walks them block by block and lays each one out on the way.
    QTextDocument* document = _view->document();
    // With 100300 blocks the excess is 300. The selection goes from the start of the document to
    // the start of block 300, which removes blocks 0 to 299.
    const int excess = document->blockCount() - max_paragraphs;
    if (excess > 0) {
        QTextCursor head(document);
        head.setPosition(document->findBlockByNumber(excess).position(), QTextCursor::KeepAnchor);
        head.removeSelectedText();
    }
    // The edit block has to be closed before the bar's new maximum is read below.
    cursor.endEditBlock();
    _pending.clear();
    if (at_end)
        bar->setValue(bar->maximum());
}

void SolverLogWindow::show_overtopped()
{
    _overtopped_shown = _overtopped;
    // English needs its singular as much as French does, and the program
    // has no English catalogue to give it: two texts, each with its forms.
    const QString text = _overtopped == 1
        ? QCoreApplication::translate("Solver",
            "%n cross-section was overtopped: above its highest point the solver extended it by vertical walls (the "
            "log names it).",
            nullptr, _overtopped)
        : QCoreApplication::translate("Solver",
            "%n cross-sections were overtopped: above their highest point the solver extended them by vertical walls "
            "(the log names them).",
            nullptr, _overtopped);
    logger::warning(QStringLiteral("solver: ") + text);
    append(QStringLiteral(" *** ") + text, amber());
    _warning_text->setText(text);
    _warning->show();
}

bool SolverLogWindow::is_error_line(const QString& text)
{
    return text.startsWith(QLatin1String("ERROR")) || text.contains(QLatin1String("[ERROR]"));
}

void SolverLogWindow::show_failed()
{
    const QString text = _first_error.isEmpty()
        ? QCoreApplication::translate("Solver", "The run failed (code %1).").arg(*_exit_code)
        : QCoreApplication::translate("Solver", "The run failed (code %1): %2").arg(*_exit_code).arg(_first_error);
    _failed->setText(text);
    _failed->show();
}

void SolverLogWindow::show_elapsed()
{
    if (_timing)
        _elapsed->setText(QCoreApplication::translate("Solver", "Elapsed time: %1").arg(duration(_clock.elapsed())));
}
