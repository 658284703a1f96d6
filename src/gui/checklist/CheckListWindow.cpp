/*
 * Runs the checks of the study, then those of the solver type, in a worker thread and shows their
 * outcome in a table. The constructor takes each check's state into _rows before the thread
 * starts; from then on the table and the counts are drawn from _rows, which the worker's queued
 * signals update. Each run begins in start_worker(), while retry(), closing and destruction go
 * through stop_worker(). On the "end" message, end() enables the buttons and, with autorun and no
 * error, passes the solver to the main window and closes.
 */
#include "gui/checklist/CheckListWindow.h"

#include "core/model/study/Study.h"
#include "core/solver/SolverRegistry.h"
#include "gui/checklist/CheckListWorker.h"
#include "gui/checklist/CheckerDisplay.h"
#include "gui/mainwindow/ApplicationWindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QThread>

using checker::STATUS;

QVector<FormObject> CheckListWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QProgressBar::staticMetaObject, QStringLiteral("progressBar") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_ok") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_retry") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_cancel") } };
}

CheckListWindow::CheckListWindow(
    bool autorun, Study* study, Config* config, ConfigSolverPtr solver, ApplicationWindow* parent)
    : TaveloWindow(window_class<CheckListWindow>(),
        QCoreApplication::translate("CheckList", "Check list - %1").arg(study ? study->name() : QString()), study,
        config, std::make_shared<MainTranslate>(), parent)
    , _autorun(autorun)
    , _solver(std::move(solver))
    , _main(parent)
    , _model(new QStandardItemModel(this))
    , _status_label(new QLabel(this))
{
    _hash_data << _solver.get();
    _set_title();
    for (QShortcut* shortcut : { _undo_sc, _redo_sc, _copy_sc, _paste_sc })
        shortcut->setEnabled(false);

    _checkers = Study::checkers();
    // A solver type missing from the registry adds no checks, which leaves those of the study.
    const auto type = solver_type_list().constFind(_solver ? _solver->type() : QString());
    if (type != solver_type_list().constEnd())
        for (const CheckerPtr& check : type->checkers())
            _checkers.push_back(check);
    for (const CheckerPtr& check : _checkers)
        _rows << Row { check->name(), check->status(), check->summary(), check->message() };

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    view->setModel(_model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The messages are sentences: they wrap rather than end in "...".
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideNone);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The worker sends one "progress" per check, so with 12 checks the bar is full at the twelfth.
    find<QProgressBar>(QStringLiteral("progressBar"))->setRange(0, int(_checkers.size()));
    _status_label->setTextFormat(Qt::RichText);
    statusBar()->addPermanentWidget(_status_label);
    update_table();
    update_status_bar();

    connect(find<QPushButton>(QStringLiteral("pushButton_ok")), &QPushButton::clicked, this, [this] { accept_run(); });
    connect(find<QPushButton>(QStringLiteral("pushButton_retry")), &QPushButton::clicked, this, [this] { retry(); });
    connect(find<QPushButton>(QStringLiteral("pushButton_cancel")), &QPushButton::clicked, this, [this] { close(); });
    // Comes last because the thread begins running the checks at once: by now _rows has been read
    // from them and the widgets the slots use are set up.
    start_worker();
}

CheckListWindow::~CheckListWindow() { stop_worker(); }

void CheckListWindow::closeEvent(QCloseEvent* event)
{
    // Stopping clears _worker, so messages still queued, "end" among them, are dropped by the
    // slots. end() will not run for them, hence _running is reset by hand.
    stop_worker();
    _running = false;
    TaveloWindow::closeEvent(event);
}

void CheckListWindow::start_worker()
{
    _running = true;
    // Recorded here, in the thread that owns the study, between two events:
    // exactly what the run will export. Each retry takes a new copy.
    std::shared_ptr<StudySave> snapshot;
    // Each run uses the same file name, which works because retry() waits for the previous worker
    // to finish first. Without a study or a valid temporary directory the worker gets a null
    // snapshot.
    if (_study && _copies.isValid())
        snapshot = _study->begin_snapshot(_copies.filePath(QStringLiteral("checked.tavelo")));
    auto* worker = new CheckListWorker(_checkers, std::move(snapshot));
    _worker = worker;
    // Messages of a worker stopped for a retry may still be queued: only the
    // current worker's count.
    connect(
        worker, &CheckListWorker::message, this,
        [this, worker](const QString& text) {
            if (worker == _worker)
                on_message(text);
        },
        Qt::QueuedConnection);
    // The worker emits checked before the "progress" of the same check, and queued calls from one
    // thread to one receiver keep their order. The row is therefore up to date when on_message()
    // redraws the table.
    connect(
        worker, &CheckListWorker::checked, this,
        [this, worker](int index, int status, const QString& summary, const QString& message) {
            if (worker != _worker || index >= _rows.size())
                return;
            _rows[index].status = status_of_value(status);
            _rows[index].summary = summary;
            _rows[index].message = message;
        },
        Qt::QueuedConnection);
    _thread = new QThread(this);
    // Qt refuses to move an object that has a parent, so the worker has none; the finished signal
    // of its thread deletes it instead.
    worker->moveToThread(_thread);
    connect(_thread, &QThread::started, worker, &CheckListWorker::process);
    connect(_thread, &QThread::finished, worker, &QObject::deleteLater);
    _thread->start();
}

// Blocks the window's thread until the worker's thread has ended. The stop flag is read between
// two checks, so the wait can last as long as the check in progress. A second call, as when the
// destructor follows closeEvent(), finds both pointers null and does nothing.
void CheckListWindow::stop_worker()
{
    if (_worker)
        _worker->stop();
    if (_thread) {
        _thread->quit();
        // A QThread must not be deleted while it is still running.
        _thread->wait();
        delete _thread;
        _thread = nullptr;
    }
    _worker = nullptr;
}

// Three words steer the display and any other text is shown as the name of the check about to run,
// so no check may be named "start", "progress" or "end".
void CheckListWindow::on_message(const QString& text)
{
    auto* progress = find<QProgressBar>(QStringLiteral("progressBar"));
    if (text == QLatin1String("start")) {
        progress->setValue(0);
        statusBar()->showMessage(QCoreApplication::translate("CheckList", "Starting ..."), 3000);
    } else if (text == QLatin1String("progress")) {
        progress->setValue(progress->value() + 1);
        update_table();
    } else if (text == QLatin1String("end")) {
        statusBar()->showMessage(QCoreApplication::translate("CheckList", "Finish"), 3000);
        end();
    } else {
        statusBar()->showMessage(text, 3000);
    }
    update_status_bar();
}

void CheckListWindow::end()
{
    _running = false;
    update_table();
    find<QPushButton>(QStringLiteral("pushButton_retry"))->setEnabled(true);
    const bool error
        = std::any_of(_rows.begin(), _rows.end(), [](const Row& row) { return row.status == STATUS::ERROR; });
    // An error leaves pushButton_ok alone and keeps autorun from going on to the solver; a warning
    // stops neither.
    if (error)
        return;
    find<QPushButton>(QStringLiteral("pushButton_ok"))->setEnabled(true);
    if (_autorun) {
        _main->solver_log(_solver);
        close();
    }
}

// The rows keep the outcome of the last run until each check reports again; the bar goes back to 0
// with the new worker's "start".
void CheckListWindow::retry()
{
    stop_worker();
    find<QPushButton>(QStringLiteral("pushButton_retry"))->setEnabled(false);
    find<QPushButton>(QStringLiteral("pushButton_ok"))->setEnabled(false);
    start_worker();
}

void CheckListWindow::accept_run() { _main->solver_log(_solver); }

void CheckListWindow::update_table()
{
    // clear() removes the header labels along with the rows, so they are set again on each redraw.
    _model->clear();
    _model->setHorizontalHeaderLabels(
        { QCoreApplication::translate("CheckList", "Name"), QCoreApplication::translate("CheckList", "Status") });
    for (const Row& row : _rows) {
        auto* name = new QStandardItem(row.name);
        auto* status = new QStandardItem(row.message);
        status->setForeground(status_color(row.status));
        status->setToolTip(row.summary);
        _model->appendRow({ name, status });
    }
}

void CheckListWindow::update_status_bar()
{
    // A row with any other status is in none of the three counts, so their sum can be below the
    // number of checks.
    int ok = 0, warning = 0, error = 0;
    for (const Row& row : _rows) {
        ok += row.status == STATUS::OK;
        warning += row.status == STATUS::WARNING;
        error += row.status == STATUS::ERROR;
    }
    _status_label->setText(QStringLiteral("<font color=\"green\">%1 </font> |<font color=\"orange\">%2 </font> |"
                                          "<font color=\"red\">%3</font>")
                               .arg(QCoreApplication::translate("CheckList", "Ok: %1").arg(ok),
                                   QCoreApplication::translate("CheckList", "Warning: %1").arg(warning),
                                   QCoreApplication::translate("CheckList", "Error: %1").arg(error)));
}
