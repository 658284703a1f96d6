#pragma once

#include "core/config/Config.h"
#include "core/solver/OutputQueue.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextCharFormat>
#include <memory>
#include <optional>
#include <vector>

class ApplicationWindow;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProcess;
class QProgressBar;
class QTemporaryDir;
class QTimer;
class Results;
class SolverMessages;

namespace solver_run {
class DirectoryHold;
}

// One run of a solver on the study: it exports the study into the solver's
// working directory, runs the solver's chain as a child process of the main
// window and shows its console live, with start, pause, stop, the solver's
// log file and the results.
class SolverLogWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "SolverLog";
    static constexpr const char* _tavelo_name = "Solver Log";
    static QVector<FormObject> form_objects();

    // The view keeps the last paragraphs only: the whole output is in the
    // solver's log file.
    static constexpr int max_paragraphs = 100000;
    // One refresh puts at most this many paragraphs into the view and stops
    // draining past this time; the rest follows at once, after the events
    // that waited. Both keep a refresh well under 50 ms.
    static constexpr int batch_paragraphs = 2000;
    static constexpr int refresh_budget_ms = 20;

    SolverLogWindow(Study* study, Config* config, ConfigSolverPtr solver, ApplicationWindow* parent);
    ~SolverLogWindow() override;

    // Pausing needs the stop and continue signals of POSIX job control.
    static bool job_control();

    bool export_();
    void run();
    void start();
    void pause();
    void stop();
    void results();
    void log_file();
    // The refresh: the action states of a stopped solver, then the queue.
    void update();

    const QString& workdir() const { return _workdir; }
    QProcess* process() const { return _process; }
    const std::shared_ptr<Results>& held_results() const { return _results; }
    bool holds_directory() const;
    // The longest refresh so far and how many ran, for the load figures.
    qint64 longest_refresh_ms() const { return _longest_refresh_ms; }
    int refresh_count() const { return _refresh_count; }
    // The overtopping warnings of the solver in the current run.
    int overtopped_count() const { return _overtopped; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void _copy() override;

private:
    void set_actions(bool start, bool pause, bool stop, bool log_file, bool results);
    void set_stopped_actions();
    // The last run ended well and wrote its results file (the solver's
    // output file, when its type names one) or they were read.
    bool produced_results() const;
    // A line the solver wrote about an error ("ERROR: ...", "[ERROR] ...").
    static bool is_error_line(const QString& text);
    // The failure above the log, with the run's first error line.
    void show_failed();
    QString log_file_name() const;
    void new_process();
    // An item past the view's bound is logged and counted, not shown.
    void show_item(const LogItem& item, bool in_view);
    void show_progress(const QString& text, bool in_view);
    // Adds a paragraph to the pending insertion; `flush` inserts them all.
    void append(const QString& text, const QTextCharFormat& format = {});
    void append_now(const QString& text, const QTextCharFormat& format);
    void flush();
    void show_elapsed();
    // At the end of a step, the count of the cross-sections the solver
    // extended, shown above the log and in it.
    void show_overtopped();

    ConfigSolverPtr _solver;
    ApplicationWindow* _main;
    std::shared_ptr<Results> _results;
    QString _workdir;
    std::unique_ptr<QTemporaryDir> _temporary;
    QPointer<QProcess> _process;
    std::shared_ptr<OutputQueue> _output;
    QTimer* _alarm;
    // The next refresh at once, while the queue holds more than one takes.
    QTimer* _catch_up;
    QPointer<solver_run::DirectoryHold> _hold;
    QPlainTextEdit* _view;
    QProgressBar* _progress;
    QLabel* _elapsed;
    QFrame* _warning;
    QLabel* _warning_text;
    QLabel* _failed;
    std::optional<int> _exit_code;
    QString _first_error;
    bool _progressed = false;
    bool _user_stopped = false;
    QDateTime _run_start;
    // The names of the export the shown run is of.
    std::shared_ptr<const SolverMessages> _names;
    int _overtopped = 0;
    int _overtopped_shown = 0;
    QElapsedTimer _clock;
    bool _timing = false;
    struct Paragraphs {
        QTextCharFormat format;
        QStringList lines;
    };
    std::vector<Paragraphs> _pending;
    qint64 _longest_refresh_ms = 0;
    int _refresh_count = 0;
};
