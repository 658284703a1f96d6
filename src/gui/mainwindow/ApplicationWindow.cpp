/*
 * Runs the main window: it owns the one open study and opens the editors, checks, solver runs and
 * results that work on it. Menu and toolbar actions are bound by name to methods; a study comes in
 * through set_model and leaves through close_model. Changes are not sent to the windows at once:
 * keys gather in _propagation_keys and a two-second timer hands them on. Saves and backups share
 * _save_mutex, and a running backup has to be ended with wait_for_save before the study is saved,
 * replaced or dropped, because end_backup still uses that study.
 */
#include "gui/mainwindow/ApplicationWindow.h"

#include "core/results/Results.h"
#include "core/scripts/ScriptRun.h"
#include "core/tools/Environment.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"
#include "core/tools/FileNames.h"
#include "core/tools/FileWrite.h"
#include "core/tools/RegularFile.h"
#include "gui/about/AboutWindow.h"
#include "gui/additional_files/AddFileListWindow.h"
#include "gui/boundary_condition/BoundaryConditionWindow.h"
#include "gui/checklist/CheckListWindow.h"
#include "gui/checklist/WidgetChecker.h"
#include "gui/configure/ConfigureWindow.h"
#include "gui/debug/ReplWindow.h"
#include "gui/framework/TaveloWindowTools.h"
#include "gui/framework/UiLoader.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/friction/FrictionsWindow.h"
#include "gui/initial_conditions/InitialConditionsWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/geometry/GeometryWindow.h"
#include "gui/lateral_contribution/LateralContributionWindow.h"
#include "gui/mainwindow/BackgroundSave.h"
#include "gui/mainwindow/WidgetInfo.h"
#include "gui/network/NetworkWindow.h"
#include "gui/reservoir/ReservoirWindow.h"
#include "gui/results/ReadingResultsDialog.h"
#include "gui/rep_lines/REPLineListWindow.h"
#include "gui/sediment_layer/ReachSedimentLayersWindow.h"
#include "gui/sediment_layer/SedimentLayersWindow.h"
#include "gui/solver/SelectSolverWindow.h"
#include "gui/solver/SolverLogWindow.h"
#include "gui/results/ResultsWindow.h"
#include "gui/solver_parameters/SolverParametersWindow.h"
#include "gui/study/NewStudyWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>

namespace {

// Enabled only while no study is open: this window holds one study at a time, so another must be
// closed before a new one is made or opened.
const QStringList no_study_actions { QStringLiteral("action_menu_new"), QStringLiteral("action_menu_open"),
    QStringLiteral("action_toolBar_open") };

// Enabled only while a study is open. An entry is a form object's name; one that the form does not
// have is logged by update_enable_action and passed over.
const QStringList study_actions { QStringLiteral("action_menu_close"), QStringLiteral("action_menu_edit"),
    QStringLiteral("action_menu_save"), QStringLiteral("action_menu_save_as"), QStringLiteral("action_toolBar_close"),
    QStringLiteral("action_toolBar_save"), QStringLiteral("action_menu_numerical_parameter"),
    QStringLiteral("action_open_results_from_file"), QStringLiteral("action_toolBar_run_solver"),
    QStringLiteral("action_toolBar_network"), QStringLiteral("action_toolBar_geometry"),
    QStringLiteral("action_toolBar_boundary_cond"), QStringLiteral("action_toolBar_lateral_contrib"),
    QStringLiteral("action_toolBar_frictions"), QStringLiteral("action_toolBar_initial_cond"),
    QStringLiteral("action_menu_run_solver"), QStringLiteral("action_menu_edit_network"),
    QStringLiteral("action_menu_edit_geometry"), QStringLiteral("action_menu_boundary_conditions"),
    QStringLiteral("action_menu_initial_conditions"), QStringLiteral("action_menu_edit_friction"),
    QStringLiteral("action_menu_edit_lateral_contribution"), QStringLiteral("action_menu_sediment_layers"),
    QStringLiteral("action_menu_edit_reach_sediment_layers"), QStringLiteral("action_menu_edit_reservoirs"),
    QStringLiteral("action_menu_edit_hydraulic_structures"), QStringLiteral("action_menu_additional_file"),
    QStringLiteral("action_menu_results_last"), QStringLiteral("action_menu_boundary_conditions_sediment"),
    QStringLiteral("action_menu_rep_additional_lines"), QStringLiteral("action_menu_check") };

const QStringList always_actions { QStringLiteral("action_menu_config"),
    QStringLiteral("action_menu_tavelo_users_wiki"), QStringLiteral("action_menu_help_window"),
    QStringLiteral("action_menu_tavelo_developers_html"), QStringLiteral("action_menu_orva"),
    QStringLiteral("action_menu_about"), QStringLiteral("action_menu_quit") };

// "name.tavelo" stays as it is; any other name gets the extension.
QString with_extension(const QString& path)
{
    // The test takes what follows the last dot and minds the case: “river.v2” becomes
    // “river.v2.tavelo”, and “river.tavelo.backup” becomes “river.tavelo.backup.tavelo”.
    if (path.split(QLatin1Char('.')).last() == QLatin1String("tavelo"))
        return path;
    return path + QStringLiteral(".tavelo");
}

// The one function that opens addresses, shared by the whole process and set through
// set_url_opener. While it is empty, open_address hands the address to the desktop.
std::function<bool(const QUrl&)>& url_opener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// Set through set_doc_dir; while it is empty, doc_dir answers with the “doc” folder of the
// installation.
QString& doc_dir_override()
{
    static QString dir;
    return dir;
}

QString doc_dir()
{
    const QString& dir = doc_dir_override();
    return dir.isEmpty() ? QDir(install_dir()).filePath(QStringLiteral("doc")) : dir;
}

// An online user documentation is an installation setting, the first line
// of "doc/users-documentation.url"; without one the guide installed with
// the program opens.
QString user_doc_address()
{
    // value(0) gives an empty text when there is no first line, so an empty list of lines and a
    // blank first line both lead to the installed guide. “index.html” is a bare name that open_doc
    // looks up in doc_dir.
    const QString online
        = text_lines_of(QDir(doc_dir()).filePath(QStringLiteral("users-documentation.url"))).value(0).trimmed();
    return online.isEmpty() ? QStringLiteral("index.html") : online;
}

// Whether to save a modified study first.
QMessageBox::StandardButton save_question(
    QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(buttons);
    box.setDefaultButton(QMessageBox::Save);
    return QMessageBox::StandardButton(box.exec());
}

// A save's progress, which nothing cancels: the window it holds must not
// take a second save, or lose its study, while the file is being written.
class SaveProgress : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    // Escape reaches a dialog through reject and the title bar's button through closeEvent, so
    // both are stopped. The dialog still goes away when its value reaches the maximum, because
    // that path hides it without calling either.
    void reject() override { }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Fills in a dialog for each question the caller left empty and keeps those the caller gave. The
// window can therefore call its questions without testing them first.
MainWindowQuestions with_defaults(MainWindowQuestions q)
{
    if (!q.reopen)
        q.reopen = [](QWidget* parent, const QString& path) {
            // Asked while the main window is being built, before it shows: placed
            // over that hidden window the box would sit in the screen's corner.
            QMessageBox box(QMessageBox::Question, QCoreApplication::translate("MainWindow", "Last open study"),
                QCoreApplication::translate("MainWindow", "Do you want to open again the last open study?"),
                QMessageBox::Ok | QMessageBox::Cancel, parent->isVisible() ? parent : nullptr);
            const QString file = QDir::toNativeSeparators(path);
            // The user is told which of the two files is offered, because dialog_reopen_study may
            // have chosen the backup instead of the study file.
            box.setInformativeText(path.endsWith(QLatin1String(".backup"))
                    ? QCoreApplication::translate("MainWindow", "Automatic backup: %1").arg(file)
                    : QCoreApplication::translate("MainWindow", "Study file: %1").arg(file));
            return box.exec() == QMessageBox::Ok;
        };
    if (!q.open_file)
        q.open_file = [](QWidget* parent, const QString& directory) {
            QFileDialog dialog(parent);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setDefaultSuffix(QStringLiteral(".tavelo"));
            dialog.setNameFilters(
                { QStringLiteral("Tavelo2 (*.tavelo)"), QStringLiteral("Tavelo2 backup (*.tavelo.backup)") });
            dialog.setDirectory(directory);
            // An empty path is the answer for a cancelled dialog; open_model reads it as “do
            // nothing”.
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            return dialog.selectedFiles().first();
        };
    if (!q.save_file)
        q.save_file = [](QWidget* parent, const QString& proposed) {
            return QFileDialog::getSaveFileName(parent, QCoreApplication::translate("MainWindow", "Save File"),
                proposed, QStringLiteral("Tavelo(*.tavelo)"));
        };
    if (!q.close)
        q.close = [](QWidget* parent, const QString& study, bool with_cancel) {
            // Cancel is offered only when the caller can still give up: close() passes true,
            // closeEvent passes false.
            QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Discard;
            if (with_cancel)
                buttons |= QMessageBox::Cancel;
            return save_question(parent, QCoreApplication::translate("MainWindow", "Quit"),
                QCoreApplication::translate("MainWindow", "Do you want to save the study “%1” before quitting?")
                    .arg(study),
                buttons);
        };
    if (!q.close_study)
        q.close_study = [](QWidget* parent, const QString& study) {
            return save_question(parent, QCoreApplication::translate("MainWindow", "Close study"),
                QCoreApplication::translate("MainWindow", "Do you want to save the study “%1” before closing it?")
                    .arg(study),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        };
    if (!q.open_results)
        q.open_results = [](QWidget* parent, const QString& directory) {
            QFileDialog dialog(parent);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setDefaultSuffix(QStringLiteral(".BIN"));
            dialog.setNameFilter(QStringLiteral("Orva (*.BIN)"));
            dialog.setDirectory(directory);
            // As for a study, a cancelled dialog gives an empty path, at which
            // open_results_from_file returns.
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            return dialog.selectedFiles().first();
        };
    return q;
}

}

// Gives class and name of objects expected in this window's form. The actions come from the same
// three lists that update_enable_action works on, so a name added there is covered here too. Undo
// and redo stand in none of those lists, because their state follows the editor's undo stack and
// not the study, and are added by hand.
QVector<FormObject> ApplicationWindow::form_objects()
{
    QVector<FormObject> objects { { &QTabWidget::staticMetaObject, QStringLiteral("tabWidget") },
        { &QMenu::staticMetaObject, QStringLiteral("menu_help") },
        { &QMenu::staticMetaObject, QStringLiteral("menu_windows") },
        { &QStatusBar::staticMetaObject, QStringLiteral("statusbar") } };
    for (const QStringList* group : { &no_study_actions, &study_actions, &always_actions })
        for (const QString& name : *group)
            objects << FormObject { &QAction::staticMetaObject, name };
    objects << FormObject { &QAction::staticMetaObject, QStringLiteral("action_menu_undo") }
            << FormObject { &QAction::staticMetaObject, QStringLiteral("action_menu_redo") };
    return objects;
}

// Builds the window in an order the steps depend on: the form comes first because the later steps
// find their actions and menus in it, the debug actions must exist before setup_debug_mode places
// them, and the two tabs before a study can be set. The question about the last study comes at the
// end, since a yes runs the whole of open_study on this window.
ApplicationWindow::ApplicationWindow(Config* conf, MainWindowQuestions questions, QWidget* parent)
    : QMainWindow(parent)
    , ASubWindowFeatures(this)
    , ListedSubWindow(this)
    , _conf(conf)
    , _questions(with_defaults(std::move(questions)))
    , _trad(std::make_shared<MainTranslate>())
    , _propagation_timer(new QTimer(this))
    , _backup_timer(new QTimer(this))
{
    UiLoader::load_into(this, UiLoader::form_path(QString::fromLatin1(_tavelo_ui)));
    // Every plot's figures are saved at the size last chosen.
    TaveloPlotToolbar::set_config(_conf);

    // The menus show why an entry is disabled.
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
    _debug_action = new QAction(QCoreApplication::translate("MainWindow", "Debug"), this);
    _debug_action->setToolTip(*(*_trad)[QStringLiteral("open_debug")]);
    connect(_debug_action, &QAction::triggered, this, [this] { run_action([this] { open_debug(); }); });
    _debug_sql_action = new QAction(QCoreApplication::translate("MainWindow", "Debug SQLite"), this);
    _debug_sql_action->setToolTip(*(*_trad)[QStringLiteral("open_debug_sql")]);
    connect(_debug_sql_action, &QAction::triggered, this, [this] { run_action([this] { open_debug_sql(); }); });
    setup_debug_mode(true);

    // Both widgets are made even if the form has no “tabWidget”, because set_model, close_model
    // and the propagation timer use them without a test.
    _tab_widget_info = new WidgetInfo(nullptr, this);
    _tab_widget_checker = new WidgetChecker(nullptr, _conf, this);
    if (auto* tabs = find<QTabWidget>(QStringLiteral("tabWidget"))) {
        tabs->addTab(_tab_widget_info, *(*_trad)[QStringLiteral("tab_info_name")]);
        tabs->addTab(_tab_widget_checker, *(*_trad)[QStringLiteral("tab_checker_name")]);
    }

    setup_connections();
    update_enable_action();
    // Undo and redo act on the editor the user last worked in, so each change of the focused
    // window is followed.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { follow_active_window(); });
    update_edit_actions();
    setup_last_solver();

    // Every two seconds the gathered changes are handed on; edits that come in between share one
    // round.
    connect(_propagation_timer, &QTimer::timeout, this, [this] { _do_propagate_update(); });
    _propagation_timer->start(2000);
    connect(_backup_timer, &QTimer::timeout, this, [this] { _backup(); });
    reset_backup_timer();

    // The question is asked only when the last session did not record a proper end and a last
    // study is known.
    if (!_conf->close_correctly && !_conf->last_study.isEmpty())
        dialog_reopen_study();
    logger::info(QStringLiteral("doc: Internal documentation is not available..."));
}

ApplicationWindow::~ApplicationWindow()
{
    // The editors' stacks still report as the windows go with this one.
    for (const QMetaObject::Connection& connection : _edit_connections)
        disconnect(connection);
    // A backup still being written needs the study to finish, so it is ended before windows and
    // study go.
    wait_for_save();
    _close_sub_window();
    // The plot toolbars share this pointer outside the window, so it is cleared when the window
    // that set it goes.
    TaveloPlotToolbar::set_config(nullptr);
}

// Binds the form's actions to the window's methods. A menu entry and its toolbar button have
// different names and so take a line each, with the same operation; an action added to the form
// does nothing until it gets a line here. F6 is a shortcut of its own and runs the last solver,
// like the toolbar's button.
void ApplicationWindow::setup_connections()
{
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, [this] { run_lasest_solver(); });

    const std::pair<const char*, std::function<void()>> table[] = {
        { "action_menu_config", [this] { open_configure(); } },
        { "action_menu_new", [this] { open_new_study(); } },
        { "action_menu_edit", [this] { open_edit_study(); } },
        { "action_menu_open", [this] { open_model(); } },
        { "action_toolBar_open", [this] { open_model(); } },
        { "action_menu_save", [this] { save_study(); } },
        { "action_toolBar_save", [this] { save_study(); } },
        { "action_menu_save_as", [this] { save_as_study(); } },
        { "action_menu_close", [this] { close_study(); } },
        { "action_toolBar_close", [this] { close_study(); } },
        { "action_menu_quit", [this] { close(); } },
        { "action_toolBar_run_solver", [this] { run_lasest_solver(); } },
        { "action_menu_run_solver", [this] { select_and_run_solver(); } },
        { "action_menu_edit_network", [this] { open_network(); } },
        { "action_toolBar_network", [this] { open_network(); } },
        { "action_menu_tavelo_users_wiki", [this] { open_doc(user_doc_address()); } },
        { "action_menu_help_window", [this] { open_help_for(QApplication::activeWindow()); } },
        { "action_menu_tavelo_developers_html", [this] { open_markdown(QDir(doc_dir()).filePath(QStringLiteral("HACKING.md"))); } },
        { "action_menu_orva", [this] { open_markdown(solver_manual_path()); } },
        { "action_menu_undo", [this] { if (TaveloWindowTools* w = edit_window()) w->_undo(); update_edit_actions(); } },
        { "action_menu_redo", [this] { if (TaveloWindowTools* w = edit_window()) w->_redo(); update_edit_actions(); } },
        { "action_menu_check", [this] { show_checks(); } },
        { "action_menu_about", [this] { open_about(); } },
        { "action_menu_edit_reservoirs", [this] { open_reservoir(); } },
        { "action_menu_additional_file", [this] { open_additional_files(); } },
        { "action_menu_rep_additional_lines", [this] { open_rep_lines(); } },
        { "action_menu_numerical_parameter", [this] { open_solver_parameters(); } },
        { "action_menu_initial_conditions", [this] { open_initial_conditions(); } },
        { "action_toolBar_initial_cond", [this] { open_initial_conditions(); } },
        { "action_menu_edit_hydraulic_structures", [this] { open_hydraulic_structures(); } },
        { "action_menu_edit_geometry", [this] { open_geometry(); } },
        { "action_toolBar_geometry", [this] { open_geometry(); } },
        { "action_menu_boundary_conditions", [this] { open_boundary_cond(); } },
        { "action_toolBar_boundary_cond", [this] { open_boundary_cond(); } },
        { "action_menu_boundary_conditions_sediment", [this] { open_boundary_cond(1); } },
        { "action_menu_sediment_layers", [this] { open_sediment_layers(); } },
        { "action_menu_edit_reach_sediment_layers", [this] { open_reach_sediment_layers(); } },
        { "action_menu_edit_friction", [this] { open_frictions(); } },
        { "action_toolBar_frictions", [this] { open_frictions(); } },
        { "action_menu_results_last", [this] { open_last_results(); } },
        { "action_open_results_from_file", [this] { open_results_from_file(); } },
        { "action_menu_edit_lateral_contribution", [this] { open_lateral_contrib(); } },
        { "action_toolBar_lateral_contrib", [this] { open_lateral_contrib(); } },
    };
    for (const auto& [name, operation] : table) {
        // A name the form lacks costs only its own entry: it is logged and the loop goes on with
        // the next.
        auto* action = find<QAction>(QString::fromLatin1(name));
        if (!action) {
            logger::warning(QStringLiteral("Setup connection : '%1' to operation").arg(QString::fromLatin1(name)));
            continue;
        }
        // A structured binding cannot be captured by a lambda in C++17, and the table ends with
        // this method; the copy is what the connection keeps.
        const std::function<void()> op = operation;
        connect(action, &QAction::triggered, this, [op] { run_action(op); });
    }
}

// Sets the actions from one fact, whether a study is open, and has to be called after _study
// changes. The three groups are switched separately, so an action named in two of them would keep
// the state of the last one applied.
void ApplicationWindow::update_enable_action()
{
    const bool has_study = _study != nullptr;
    const auto apply = [this](const QStringList& names, bool state) {
        for (const QString& name : names) {
            auto* action = find<QAction>(name);
            if (!action) {
                logger::warning(
                    QStringLiteral("Set %1 to %2").arg(name, state ? QStringLiteral("True") : QStringLiteral("False")));
                continue;
            }
            action->setEnabled(state);
        }
    };
    apply(no_study_actions, !has_study);
    apply(study_actions, has_study);
    apply(always_actions, true);
}

// Chooses the solver that F6 and the toolbar run. A solver already chosen stays; otherwise the
// first one with the name kept in the configuration is taken, then “default-orva”. If neither
// exists, _last_solver stays null and run_lasest_solver does nothing.
void ApplicationWindow::setup_last_solver()
{
    ConfigSolverPtr default_solver;
    for (const ConfigSolverPtr& solver : _conf->solvers()) {
        if (solver->name() == QLatin1String("default-orva"))
            default_solver = solver;
        if (!_last_solver && solver->name() == _conf->last_solver_name)
            _last_solver = solver;
    }
    if (!_last_solver)
        _last_solver = default_solver;
}

// Puts the debug entries, the log level and the title in line with _conf->debug. It runs once at
// start-up and again when the configuration window reports a change, so it has to work from either
// state.
void ApplicationWindow::setup_debug_mode(bool startup)
{
    auto* help = find<QMenu>(QStringLiteral("menu_help"));
    if (_conf->debug) {
        // With debug already on, the entries stay where they are: adding an action a second time
        // would move it to the end of the menu.
        if (help && !help->actions().contains(_debug_action)) {
            help->addAction(_debug_action);
            help->addAction(_debug_sql_action);
        }
        logger::set_level(LogLevel::Debug);
        logger::info(QStringLiteral("Set logging level to DEBUG"));
    } else {
        if (help) {
            help->removeAction(_debug_action);
            help->removeAction(_debug_sql_action);
        }
        // At start-up the level is already the default one.
        if (!startup) {
            logger::set_level(LogLevel::Info);
            logger::info(QStringLiteral("Set logging level to INFO"));
        }
    }
    // The title carries the “(dbg)” mark, so it is rebuilt with the mode.
    set_title();
}

void ApplicationWindow::set_title()
{
    QString title = _conf->debug ? QStringLiteral("(dbg) ") : QString();
    title += _study ? QStringLiteral("Tavelo2 - ") + _study->name() : QStringLiteral("Tavelo2");
    setWindowTitle(title);
}

// The period in seconds, from a setting written “hours:minutes:seconds”: “00:05:30” gives 0 * 3600
// + 5 * 60 + 30 = 330. A setting without exactly three parts gives 900, a quarter of an hour, and
// a part that is no number counts as 0.
int ApplicationWindow::backup_period() const
{
    const QStringList parts = _conf->backup_frequence.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return 900;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
}

// Starting a running QTimer again restarts its count, so the next backup comes a full period after
// this call. Called at start-up and when a propagation round carries the CONFIG key.
void ApplicationWindow::reset_backup_timer()
{
    const int seconds = backup_period();
    logger::debug(QStringLiteral("Reset backup timer to %1 second").arg(seconds));
    // A zero period would save at every turn of the event loop.
    _backup_timer->start(std::max(seconds, 1) * 1000);
}

// The message stays three seconds in the status bar; the log keeps it for good.
void ApplicationWindow::status_message(const QString& text)
{
    statusBar()->showMessage(text, 3000);
    logger::info(text);
}

// Takes ownership of the study and makes it the open one; a null study leaves the window without
// one. The previous study is destroyed by the assignment, so nothing may still use it then.
void ApplicationWindow::set_model(std::unique_ptr<Study> study)
{
    // end_backup reports the written file to _study, so a backup of the old study must end before
    // the new one takes its place.
    wait_for_save();
    _last_results = _tmp_results = nullptr;
    _study = std::move(study);
    update_enable_action();
    if (_study)
        _conf->set_last_study(_study->filename());
    set_title();
    // Starting from the study's present count keeps the next timer tick from taking the opening
    // itself for an edit.
    _propagated_changes = _study ? _study->status()->changes() : 0;
    _tab_widget_info->set_study(_study.get());
    _tab_widget_checker->set_study(_study.get());
    _tab_widget_checker->update(Modules::STUDY);
}

// Drops the study without asking about unsaved changes; that is close_study's part. What refers to
// the study goes before it: the backup, the windows, the runs, then the results. The two tabs get
// a null study afterwards, since they hold only a plain pointer to it.
void ApplicationWindow::close_model()
{
    wait_for_save();
    if (_study)
        _study->remember_current_reach();
    // The editors were given the bare address of the study, so they are closed while it still
    // exists.
    _close_sub_window();
    // A run and results refer to the study: neither may outlive it. The
    // next step of a chain would read the study that is gone.
    for (const ConfigSolverPtr& solver : _conf->solvers())
        if (_study && solver->study() == _study.get() && (solver->is_running() || solver->is_paused())) {
            // Only a run of this very study is stopped, whether running or paused; solvers busy
            // with something else go on.
            logger::warning(QStringLiteral("The run of '%1' stops with its study").arg(solver->name()));
            solver->kill();
        }
    _last_results.reset();
    _tmp_results.reset();
    _study.reset();
    update_enable_action();
    _conf->set_close_correctly();
    set_title();
    _tab_widget_info->set_study(nullptr);
    _tab_widget_checker->set_study(nullptr);
    _tab_widget_checker->update(Modules::STUDY);
}

// Returns true when no study is open any more, which includes the case where there was none. False
// means the user gave up or the save did not succeed, and the study is still open.
bool ApplicationWindow::close_study()
{
    if (!_study)
        return true;
    if (!_study->is_saved()) {
        const QMessageBox::StandardButton answer = _questions.close_study(this, _study->name());
        // An answer other than Save or Discard counts as Cancel, so that unsaved work is given up
        // only on an explicit Discard.
        if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
            return false;
        if (answer == QMessageBox::Save) {
            save_study();
            // A cancelled save dialog or a failed save keeps the work.
            if (!_study->is_saved())
                return false;
        }
    }
    close_model();
    return true;
}

// The new study is read completely before set_model is called, so a file that cannot be read
// leaves the window as it was. The error is logged and shown here; the caller gets only false.
bool ApplicationWindow::open_study(const QString& path)
{
    std::unique_ptr<Study> study;
    try {
        study = Study::open(path);
    } catch (const ExeceptionWithMessageBox& error) {
        logger_exception(error);
        error.alert();
        return false;
    }
    // The name is taken before the move, after which `study` is null.
    const QString name = study->name();
    set_model(std::move(study));
    logger::info(QStringLiteral("Open Study - %1").arg(name));
    return true;
}

void ApplicationWindow::open_model()
{
    if (_study)
        return;
    // The dialog starts in the folder of the study used last.
    const QString directory = QFileInfo(_conf->last_study).absolutePath();
    const QString path = _questions.open_file(this, directory);
    if (!path.isEmpty())
        open_study(path);
}

// Offers the last study after a session that did not end properly, and chooses between the file
// and its automatic backup. The backup is taken when the study file is missing or older: saved at
// 10:00 and backed up at 10:15, the backup is offered; saved again at 10:20, the study file is.
void ApplicationWindow::dialog_reopen_study()
{
    const QString last = _conf->last_study;
    QString path = last;
    const QFileInfo study_file(last);
    const QFileInfo backup_file(last + QStringLiteral(".backup"));
    if (backup_file.exists() && (!study_file.exists() || backup_file.lastModified() > study_file.lastModified())) {
        path = backup_file.filePath();
    }
    if (!_questions.reopen(this, path))
        return;
    if (path != last)
        logger::info(QStringLiteral("Select backup (%1)").arg(path));
    if (!open_study(path))
        return;
    // The next save writes the real file, even after reading the backup.
    _study->set_filename(last);
    // open_study has just recorded the path it read, which may be the backup; the real file is put
    // back as the last study.
    _conf->set_last_study(last);
}

// A path for the save dialog to start from. The folder is that of the study's own file, else that
// of the last study, else the home directory. A study must be open, as _study is used without a
// test.
QString ApplicationWindow::proposed_file() const
{
    const std::optional<QString> file = _study->filename();
    const QString folder = file && !file->isEmpty() ? QFileInfo(*file).absolutePath()
        : !_conf->last_study.isEmpty()             ? QFileInfo(_conf->last_study).absolutePath()
                                                   : QDir::homePath();
    // safe_file_name is also told the length of the extension put after the name, 7 bytes for
    // “.tavelo”.
    return QDir(folder).filePath(
        safe_file_name(_study->name(), int(QByteArrayLiteral(".tavelo").size())) + QStringLiteral(".tavelo"));
}

// Writes the study to its file while the window stays painted, and returns whether that succeeded.
// begin_save records the content here, BackgroundSave writes it while a local event loop runs, and
// end_save tells the study the outcome. The callers give the study its file name, end any backup
// and lock _save_mutex first; `path` serves only the messages.
bool ApplicationWindow::save_with_progress(const QString& path)
{
    const QString message = QStringLiteral("Save (%1)...").arg(path);
    status_message(message);
    // Only the recording holds the window; the file is written while the
    // event loop runs, so the window repaints and the progress moves.
    auto save = _study->begin_save();
    if (!save)
        return false;
    BackgroundSave running(std::move(save));
    SaveProgress progress(
        QCoreApplication::translate("MainWindow", "Saving..."), QString(), 0, running.save().size(), this);
    progress.setWindowModality(Qt::WindowModal);
    // With no minimum duration the dialog shows at the first value, instead of waiting to see
    // whether the save takes long.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    QTimer tick;
    // The progress is asked for ten times a second. The lambda uses locals by reference, which
    // holds because the timer is stopped before this method returns.
    connect(&tick, &QTimer::timeout, &progress, [&] { progress.setValue(running.done()); });
    QEventLoop loop;
    connect(&running, &BackgroundSave::finished, &loop, &QEventLoop::quit);
    tick.start(100);
    running.start();
    loop.exec();
    // The loop may have been left by the application's own end.
    running.wait();
    tick.stop();
    // The study hears of a failed write too, and its answer, not the writer's alone, decides
    // whether the save counts.
    const bool ok = _study->end_save(running.save(), running.written());
    // Reaching the maximum hides a QProgressDialog by default, so on a failure the message box
    // does not appear behind it.
    progress.setValue(progress.maximum());
    if (!ok) {
        // The previous file is still there; the user must know this one is not.
        const QString why = running.save().failure();
        // The reason is added only when the writer has one; otherwise the path stands alone.
        message_box(this, QCoreApplication::translate("MainWindow", "The study could not be saved"),
            why.isEmpty() ? path : path + QStringLiteral("\n\n") + why);
        return false;
    }
    status_message(message + QStringLiteral(" Done"));
    return true;
}

// Saves to the study's own file, asking for a name first if it has none. It returns nothing:
// close_study, close and closeEvent call is_saved afterwards to learn whether the user cancelled
// or the write failed.
void ApplicationWindow::save_study()
{
    if (!_study)
        return;
    if (!_study->filename() || _study->filename()->isEmpty()) {
        const QString chosen = _questions.save_file(this, proposed_file());
        if (chosen.isEmpty())
            return;
        _study->set_filename(with_extension(chosen));
    }
    // With nothing to write, the file is left untouched.
    if (_study->is_saved())
        return;
    // A running backup holds _save_mutex until end_backup unlocks it, and that happens on this
    // same thread. Locking before the backup is ended would wait for a release that could never
    // come.
    wait_for_save();
    // The save runs an event loop in which the backup timer could fire; its signal is held back
    // until the method ends.
    const QSignalBlocker block(_backup_timer);
    const QMutexLocker lock(&_save_mutex);
    if (save_with_progress(*_study->filename()))
        _conf->set_last_study(_study->filename());
}

// Asks for a file each time and writes even a study without changes, since the copy under the new
// name must exist. Unlike save_study it has no is_saved test for that reason.
void ApplicationWindow::save_as_study()
{
    if (!_study)
        return;
    const QString chosen = _questions.save_file(this, proposed_file());
    if (chosen.isEmpty())
        return;
    // The backup is ended while the study still has the name it was started with, and before the
    // mutex is locked.
    wait_for_save();
    const QSignalBlocker block(_backup_timer);
    const QMutexLocker lock(&_save_mutex);
    _study->set_filename(with_extension(chosen));
    if (save_with_progress(*_study->filename()))
        _conf->set_last_study(_study->filename());
    // The title is rebuilt whether or not the write succeeded.
    set_title();
}

// The backup timer's work: writes a copy of a changed study beside its file without holding the
// window. It starts the writing and returns; end_backup finishes the job on the “finished” signal,
// or earlier if wait_for_save is called. Between the two, _save_mutex stays locked, so a second
// tick during a long backup does nothing.
void ApplicationWindow::_backup()
{
    logger::debug(QStringLiteral("Backup signal..."));
    if (!_conf->backup_enable || !_study || _study->is_saved())
        return;
    // A save is running: the next tick tries again.
    if (!_save_mutex.tryLock())
        return;
    const std::optional<QString> file = _study->filename();
    QString backup;
    if (file && !file->isEmpty()) {
        backup = *file + QStringLiteral(".backup");
    } else {
        // A study that was never saved has no folder of its own. Its backup goes to the
        // configuration directory and is recorded as the last study, so that the next start can
        // offer it.
        backup = QDir(Config::directory()).filePath(QStringLiteral("unsaved.tavelo.backup"));
        _conf->set_last_study(backup);
    }
    status_message(QStringLiteral("Backup (%1)...").arg(backup));
    // begin_backup takes what is to be written now; the later start only writes it.
    _backup_save = std::make_unique<BackgroundSave>(_study->begin_backup(backup), this);
    // A backup already ended by wait_for_save reports too: only the running one counts.
    BackgroundSave* running = _backup_save.get();
    connect(running, &BackgroundSave::finished, this, [this, running] {
        if (_backup_save.get() == running)
            end_backup();
    });
    _backup_save->start();
}

// Finishes the running backup: waits for the writer, tells the study the result, gives up the
// writer and unlocks _save_mutex. It is reached both from the “finished” signal and from
// wait_for_save; whichever comes second finds no backup and returns, so the mutex is unlocked once
// for each lock.
void ApplicationWindow::end_backup()
{
    if (!_backup_save)
        return;
    _backup_save->wait();
    // The path is copied because the message below needs it, and the save it belongs to is about
    // to be given up.
    const QString path = _backup_save->save().path();
    if (_study->end_save(_backup_save->save(), _backup_save->written()))
        status_message(QStringLiteral("Backup (%1)... Done").arg(path));
    // It may be the sender of the signal being delivered.
    _backup_save.release()->deleteLater();
    // Unlocked last, when _backup_save is already empty and a new backup can take its place.
    _save_mutex.unlock();
}

// Blocks until a running backup is written and reported to the study; without one it returns at
// once.
void ApplicationWindow::wait_for_save() { end_backup(); }

// The way out for the Quit action, where the user can still cancel. It returns false when the
// window stays open. It hides QWidget::close, which is not virtual, so a close by the window
// manager does not pass here but goes straight to closeEvent, which has its own question.
bool ApplicationWindow::close()
{
    if (_study && !_study->is_saved()) {
        // _close_question tells closeEvent that the user has already been asked. Each path that
        // keeps the window open resets it, or the next attempt would close without asking.
        _close_question = true;
        const QMessageBox::StandardButton answer = _questions.close(this, _study->name(), true);
        if (answer == QMessageBox::Cancel) {
            _close_question = false;
            return false;
        }
        if (answer == QMessageBox::Save) {
            save_study();
            // A cancelled save dialog or a failed save keeps the program open, with the work.
            if (!_study->is_saved()) {
                _close_question = false;
                return false;
            }
        }
    }
    _conf->set_close_correctly();
    _close_question = true;
    return QMainWindow::close();
}

// The last step of each close. After close() the question is settled and is not repeated; for a
// close that came another way, a changed study is asked about here, with Save and Discard only.
void ApplicationWindow::closeEvent(QCloseEvent* event)
{
    wait_for_save();
    if (!_close_question && _study && !_study->is_saved()) {
        if (_questions.close(this, _study->name(), false) == QMessageBox::Save) {
            save_study();
            // Cancelling the file dialog, or a failed write, refuses the close and keeps the
            // study.
            if (!_study->is_saved()) {
                event->ignore();
                return;
            }
        }
        _conf->set_close_correctly();
    }
    // The timers stop before the sub-windows go, so no tick starts a backup or a round of updates
    // during the end.
    _propagation_timer->stop();
    _backup_timer->stop();
    _close_sub_window();
    event->accept();
}

// Notes that a part of the study changed and returns; the next tick of the propagation timer tells
// the windows. Keys are joined, so ten edits of one kind between two ticks cost one update.
void ApplicationWindow::_propagate_update(Modules key)
{
    _propagation_keys |= key;
    logger::debug(QStringLiteral("Propagation keys: %1").arg(_propagation_keys.value()));
}

// The menu of windows is rebuilt through the same timer, so several windows opened or closed
// together cause one rebuild.
void ApplicationWindow::_update_window_list() { _propagate_update(Modules::WINDOW_LIST); }

// One round of the two-second timer: it looks for changes nobody announced, then hands the
// gathered keys to the summary, the sub-windows and the checker. Title and study pointers are
// compared even when no key is waiting, and the round ends early if there is none.
void ApplicationWindow::_do_propagate_update()
{
    set_title();
    if (_tab_widget_info->study() != _study.get())
        _tab_widget_info->set_study(_study.get());
    if (_tab_widget_checker->study() != _study.get()) {
        _tab_widget_checker->set_study(_study.get());
        _tab_widget_checker->update(Modules::STUDY);
    }
    // The study's own change counter catches edits made without a call to _propagate_update. If
    // some modelling key is already waiting, that key is taken to stand for the change; with none,
    // all of them are set, because the counter does not say what was edited.
    if (_study && _study->status()->changes() != _propagated_changes) {
        _propagated_changes = _study->status()->changes();
        if (!(_propagation_keys & Modules::modelling()))
            _propagation_keys |= Modules::modelling();
    }
    if (!_propagation_keys)
        return;
    // The keys are copied and cleared before anyone is told, so a key raised by a window during
    // this round stays for the next tick instead of being wiped.
    const Modules keys = _propagation_keys;
    _propagation_keys = Modules::NONE;

    if (keys.contains(Modules::WINDOW_LIST))
        _do_update_window_list();
    if (keys.contains(Modules::CONFIG))
        reset_backup_timer();
    // The summary counts what every editor changes.
    if (keys & (Modules::modelling() | Modules::STUDY))
        _tab_widget_info->update();

    logger::debug(QStringLiteral("Propagation of %1").arg(keys.value()));
    // Windows that are not TaveloWindowTools are passed over, and this loop reaches only direct
    // sub-windows.
    for (const Entry& entry : sub_win_list())
        if (auto* window = dynamic_cast<TaveloWindowTools*>(entry.second.data()))
            window->_propagated_update(keys);
    _tab_widget_checker->update(keys);
}

// Adds one menu entry for each window of `registry` and calls itself for those that have windows
// of their own, so children follow their parent in one flat list. The menu must exist, which
// _do_update_window_list checks beforehand.
void ApplicationWindow::add_window_entries(const ListedSubWindow* registry)
{
    auto* menu = find<QMenu>(QStringLiteral("menu_windows"));
    for (const Entry& entry : registry->sub_win_list()) {
        QWidget* window = entry.second;
        QAction* action = menu->addAction(window->windowTitle());
        action->setToolTip(*(*_trad)[QStringLiteral("active_window")]);
        // The entry keeps the key and not the pointer: the window may be gone by the time it is
        // clicked, and activate_window then finds nothing and returns false.
        const WindowKey key = key_of(window);
        connect(action, &QAction::triggered, this, [this, key] { activate_window(key, this); });
        if (const auto* sub = dynamic_cast<const ListedSubWindow*>(window))
            add_window_entries(sub);
    }
}

void ApplicationWindow::_do_update_window_list()
{
    auto* menu = find<QMenu>(QStringLiteral("menu_windows"));
    if (!menu)
        return;
    // QMenu::clear also deletes the actions the menu owns, which ends the connections of the old
    // entries.
    menu->clear();
    menu->setToolTipsVisible(true);
    add_window_entries(this);
}

// Brings the window with this key to the front. The registry's own windows are looked at first,
// then those below each of them in turn; the search stops at the first match and returns whether
// there was one.
bool ApplicationWindow::activate_window(const WindowKey& key, const ListedSubWindow* registry)
{
    if (QWidget* window = registry->get_sub_win(key)) {
        window->show();
        window->raise();
        window->activateWindow();
        return true;
    }
    for (const Entry& entry : registry->sub_win_list())
        if (const auto* sub = dynamic_cast<const ListedSubWindow*>(entry.second.data()))
            if (activate_window(key, sub))
                return true;
    return false;
}

void ApplicationWindow::run_lasest_solver()
{
    if (_last_solver)
        run_solver(_last_solver);
}

// The solver does not start here: the check list opens first, with the solver to run. The look-up
// names study, configuration and solver, so asking again for the same solver opens no second
// window, while another solver gets its own.
void ApplicationWindow::run_solver(const ConfigSolverPtr& solver)
{
    if (!_study || !solver)
        return;
    if (sub_window_exists<CheckListWindow>({ _study.get(), _conf, solver.get() }))
        return;
    auto* window = new CheckListWindow(true, _study.get(), _conf, solver, this);
    window->show();
}

void ApplicationWindow::select_and_run_solver()
{
    if (!_study)
        return;
    SelectSolverWindow dialog(_study.get(), _conf, this);
    // A cancelled dialog and one accepted without a solver both end here.
    if (dialog.exec() != QDialog::Accepted || !dialog.solver())
        return;
    run_solver(dialog.solver());
}

// Unlike most windows here, the log is not looked up first: each call opens a new one.
void ApplicationWindow::solver_log(const ConfigSolverPtr& solver)
{
    if (!_study || !solver)
        return;
    auto* window = new SolverLogWindow(_study.get(), _conf, solver, this);
    window->show();
}

// Keeps a run's solver and results as a pair, so that “last results” reads them with the solver
// that made them.
void ApplicationWindow::set_results(const ConfigSolverPtr& solver, const ResultsPtr& results)
{
    _last_solver = solver;
    _last_results = results;
    if (auto* action = find<QAction>(QStringLiteral("action_menu_results_last")))
        action->setEnabled(_study != nullptr);
}

// The directory where this solver works for the open study, or an empty text if there is no
// solver, no study or no file to derive it from. Callers have to test for the empty text.
QString ApplicationWindow::_solver_workdir(const ConfigSolverPtr& solver) const
{
    const std::optional<QString> file = _study ? _study->filename() : std::nullopt;
    if (!file || file->isEmpty() || !solver)
        return QString();
    return ScriptRun::working_directory(*_study, solver->name());
}

// Shows results from the first source that applies: results handed over, a file, the last results
// in memory, then the solver's working directory. Each case only prepares `step`; the reading
// itself happens in one place, behind ReadingResultsDialog.
void ApplicationWindow::open_solver_results(const ConfigSolverPtr& solver, const ResultsSource& results)
{
    if (!_study)
        return;
    if (!solver) {
        message_box(this, QCoreApplication::translate("MainWindow", "No results to show"),
            QCoreApplication::translate("MainWindow", "No solver is configured to read them."));
        return;
    }
    Study& study = *_study;
    std::function<ResultsPtr()> step;
    // A null pointer handed over fails the second half of this test and holds no path either, so
    // it falls through to the last results and the working directory. open_last_results relies on
    // this before any run.
    if (const auto* given = std::get_if<ResultsPtr>(&results); given && *given) {
        const ResultsPtr taken = *given;
        step = [taken] { return taken; };
    } else if (const auto* path = std::get_if<QString>(&results)) {
        const QFileInfo file(*path);
        logger::info(QStringLiteral("Open results from %1").arg(file.absolutePath()));
        // The solver is given the name without its extension: “RUN.BIN” becomes “RUN”. Only
        // capitals match, as in the dialog's filter.
        QString name = file.fileName();
        if (name.endsWith(QLatin1String(".BIN")))
            name.chop(4);
        const QString directory = file.absolutePath();
        step = [&study, solver, directory, name] { return solver->results(study, directory, nullptr, name); };
    } else if (_last_results) {
        const ResultsPtr last = _last_results;
        step = [last] { return last; };
    } else {
        const QString directory = _solver_workdir(solver);
        if (directory.isEmpty()) {
            // A study without a file is run in a temporary directory: its
            // results are the last ones, or none.
            message_box(this, QCoreApplication::translate("MainWindow", "No results to show"),
                QCoreApplication::translate("MainWindow", "The study has no file: run it to see its results."));
            return;
        }
        step = [&study, solver, directory] { return solver->results(study, directory); };
    }
    // A null result means there is nothing to show, and the method ends without a window of its
    // own.
    _tmp_results = ReadingResultsDialog::read(this, step);
    if (!_tmp_results)
        return;
    const SolverPtr base = solver;
    // The results object is part of the look-up, so results read anew get a window of their own
    // beside the older one.
    if (sub_window_exists<ResultsWindow>(
            { _study.get(), nullptr, static_cast<const AbstractSolver*>(base.get()), _tmp_results.get() }))
        return;
    (new ResultsWindow(_study.get(), nullptr, base, _tmp_results, this))->show();
}

void ApplicationWindow::open_last_results()
{
    // Without a solver nothing happens; with one but no results in memory, open_solver_results
    // goes on to the working directory.
    if (_last_solver)
        open_solver_results(_last_solver, _last_results);
}

// Needs a study with a file, as the directories offered are derived from it. The dialog starts in
// the last solver's working directory if that exists, else in the study's folder; a missing solver
// gives an empty directory and so the same fallback.
void ApplicationWindow::open_results_from_file()
{
    if (!_study || !_study->filename() || _study->filename()->isEmpty())
        return;
    QString directory = _solver_workdir(_last_solver);
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        directory = QFileInfo(*_study->filename()).absolutePath();
    const QString path = _questions.open_results(this, directory);
    if (path.isEmpty())
        return;
    logger::info(QStringLiteral("Select results: %1").arg(path));
    open_solver_results(_last_solver, path);
}

// The reach selected in the network window, for editors that work on one reach. Null means the
// caller should simply return: either no study is open, or the user has just been told to select a
// reach.
RiverReachPtr ApplicationWindow::current_reach_or_warn()
{
    if (!_study)
        return nullptr;
    if (RiverReachPtr reach = _study->river()->current_reach())
        return reach;
    message_box(this, QCoreApplication::translate("MainWindow", "Please select a reach"),
        QCoreApplication::translate(
            "MainWindow", "Geometry edition need a reach selected into river network window to work on it"));
    return nullptr;
}

// The reach is part of the look-up, so each reach can have its own geometry window, while a second
// request for the same reach opens none.
void ApplicationWindow::open_geometry()
{
    const RiverReachPtr reach = current_reach_or_warn();
    if (!reach || sub_window_exists<GeometryWindow>({ _study.get(), _conf, reach->reach().get() }))
        return;
    (new GeometryWindow(_study.get(), _conf, reach->reach(), this))->show();
}

// The network belongs to the whole study, so the look-up names only the study. The window gets
// this one as its parent, which is what owns it after the plain `new`.
void ApplicationWindow::open_network()
{
    if (!_study || sub_window_exists<NetworkWindow>({ _study.get(), nullptr }))
        return;
    (new NetworkWindow(_study.get(), this))->show();
}

// Here the window works on the river's reach itself; open_geometry passes the geometry held inside
// it, reach->reach(). The look-up and the constructor have to be given the same one of the two.
void ApplicationWindow::open_initial_conditions()
{
    const RiverReachPtr reach = current_reach_or_warn();
    if (!reach)
        return;
    if (sub_window_exists<InitialConditionsWindow>({ _study.get(), _conf, reach.get() }))
        return;
    auto* window = new InitialConditionsWindow(_study.get(), _conf, reach, this);
    window->show();
}

void ApplicationWindow::open_sediment_layers()
{
    if (!_study || sub_window_exists<SedimentLayersWindow>({ _study.get(), nullptr }))
        return;
    (new SedimentLayersWindow(_study.get(), this))->show();
}

void ApplicationWindow::open_reach_sediment_layers()
{
    const RiverReachPtr reach = current_reach_or_warn();
    if (!reach)
        return;
    if (sub_window_exists<ReachSedimentLayersWindow>({ _study.get(), nullptr, reach->reach().get() }))
        return;
    (new ReachSedimentLayersWindow(_study.get(), reach->reach(), this))->show();
}

void ApplicationWindow::open_frictions()
{
    const RiverReachPtr reach = current_reach_or_warn();
    if (!reach || sub_window_exists<FrictionsWindow>({ _study.get(), nullptr, reach.get() }))
        return;
    (new FrictionsWindow(_study.get(), _conf, reach, this))->show();
}

// The configuration does not depend on a study, so the look-up has none. A change of the debug
// setting is applied at once through setup_debug_mode, without a restart.
void ApplicationWindow::open_configure()
{
    if (sub_window_exists<ConfigureWindow>({ nullptr, _conf }))
        return;
    auto* window = new ConfigureWindow(_conf, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ConfigureWindow::debug_toggled, this, [this] { setup_debug_mode(); });
    window->show();
}

// A null study makes NewStudyWindow create one; open_edit_study passes the open study to the same
// class to edit it. A second study is refused while one is open.
void ApplicationWindow::open_new_study()
{
    if (_study)
        return;
    if (sub_window_exists<NewStudyWindow>({ nullptr, nullptr }))
        return;
    auto* window = new NewStudyWindow(nullptr, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void ApplicationWindow::open_edit_study()
{
    if (!_study)
        return;
    if (sub_window_exists<NewStudyWindow>({ _study.get(), nullptr }))
        return;
    auto* window = new NewStudyWindow(_study.get(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void ApplicationWindow::open_hydraulic_structures()
{
    if (!_study || sub_window_exists<HydraulicStructuresWindow>({ _study.get(), nullptr }))
        return;
    (new HydraulicStructuresWindow(_study.get(), this))->show();
}

void ApplicationWindow::open_reservoir()
{
    if (!_study)
        return;
    if (sub_window_exists<ReservoirWindow>({ _study.get(), nullptr }))
        return;
    auto* window = new ReservoirWindow(_study.get(), this);
    window->show();
}

void ApplicationWindow::open_lateral_contrib()
{
    if (!_study || sub_window_exists<LateralContributionWindow>({ _study.get(), nullptr }))
        return;
    (new LateralContributionWindow(_study.get(), this))->show();
}

// `tab` is the page to show; the sediment entry of the menu passes 1. A window already open is
// switched to that page instead of being opened again, so the call has an effect in both cases.
void ApplicationWindow::open_boundary_cond(int tab)
{
    if (!_study)
        return;
    const HashData data { _study.get(), nullptr };
    if (sub_window_exists<BoundaryConditionWindow>(data)) {
        get_sub_window<BoundaryConditionWindow>(data)->set_active_tab(tab);
        return;
    }
    auto* window = new BoundaryConditionWindow(_study.get(), this);
    window->show();
    window->set_active_tab(tab);
}

void ApplicationWindow::open_about()
{
    if (sub_window_exists<AboutWindow>({ nullptr, nullptr }))
        return;
    auto* window = new AboutWindow(install_dir(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void ApplicationWindow::open_additional_files()
{
    if (!_study || sub_window_exists<AddFileListWindow>({ _study.get(), nullptr }))
        return;
    auto* window = new AddFileListWindow(_study.get(), this);
    window->show();
}

void ApplicationWindow::open_rep_lines()
{
    if (!_study || sub_window_exists<REPLineListWindow>({ _study.get(), nullptr }))
        return;
    auto* window = new REPLineListWindow(_study.get(), this);
    window->show();
}

void ApplicationWindow::open_solver_parameters()
{
    if (!_study || sub_window_exists<SolverParametersWindow>({ _study.get(), nullptr }))
        return;
    auto* window = new SolverParametersWindow(_study.get(), this);
    window->show();
}

// Holds for the whole process, not for one window; an empty text goes back to the installed
// folder.
void ApplicationWindow::set_doc_dir(const QString& dir) { doc_dir_override() = dir; }

void ApplicationWindow::set_url_opener(std::function<bool(const QUrl&)> opener) { url_opener() = std::move(opener); }

// Opens a page of the documentation, at a section if `anchor` is given. Only http and https count
// as online; other names are taken as files under doc_dir and must exist, or the user sees the
// path that was looked for.
void ApplicationWindow::open_doc(const QString& name, const QString& anchor)
{
    QUrl address(name);
    const bool online = address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
    // Without the embedded viewer every document opens with the desktop.
    const QString path = online ? name : QDir(doc_dir()).filePath(name);
    if (!online) {
        if (!QFileInfo::exists(path)) {
            message_box(this, QCoreApplication::translate("MainWindow", "Document not found"), path);
            return;
        }
        // fromLocalFile takes the whole path as a file name, even with a “#” in it, so the anchor
        // is set separately afterwards: “index.html” with “geometry” leads to index.html#geometry.
        address = QUrl::fromLocalFile(path);
    }
    if (!anchor.isEmpty())
        address.setFragment(anchor);
    logger::info(QStringLiteral("Open documentation : %1").arg(address.toString()));
    open_address(address, online ? address.toString() : QDir::toNativeSeparators(path));
}

// `shown` is what the user reads if nothing could be started, so it is written for a person: an
// online address as it is, a file as a path in the system's own style.
void ApplicationWindow::open_address(const QUrl& address, const QString& shown)
{
    const auto& opener = url_opener();
    if (opener ? opener(address) : QDesktopServices::openUrl(address))
        return;
    // The document is there: the user can still open it by hand.
    message_box(this, QCoreApplication::translate("MainWindow", "No web browser could be started"),
        QCoreApplication::translate("MainWindow", "Open this document with your browser:") + QLatin1Char('\n')
            + shown);
}

// The section of the guide for a window. The name must match exactly and several windows share a
// section; a name not listed, or an empty one, leads to “start”. A window whose name changes has
// to be changed in this table too, or its help falls back to “start”.
QString ApplicationWindow::help_anchor(const QString& window_name)
{
    static const std::pair<const char*, const char*> sections[] = {
        { "River network", "network" },
        { "Geometry", "geometry" },
        { "Geometry cross-section", "geometry" },
        { "Meshing", "geometry" },
        { "Boundary conditions", "boundary-conditions" },
        { "Edit Boundary Conditions", "boundary-conditions" },
        { "Lateral contribution", "lateral-contributions" },
        { "Edit lateral contribution", "lateral-contributions" },
        { "Edit frictions", "frictions" },
        { "Stricklers", "frictions" },
        { "Initial condition", "initial-conditions" },
        { "Discharge", "initial-conditions" },
        { "Height", "initial-conditions" },
        { "Hydraulic Structures", "hydraulic-structures" },
        { "Basic Hydraulic Structures", "hydraulic-structures" },
        { "Reservoir", "reservoirs" },
        { "Edit Reservoir", "reservoirs" },
        { "Sediment Layers List", "sediment-layers" },
        { "Edit Sediment Layers", "sediment-layers" },
        { "Reach sediment layers", "sediment-layers" },
        { "Profile sediment layers", "sediment-layers" },
        { "SL", "sediment-layers" },
        { "Solver parameters", "solver-settings" },
        { "Orva REP lines", "solver-settings" },
        { "Edit Orva REP lines", "solver-settings" },
        { "Additional files", "solver-settings" },
        { "Edit additional file", "solver-settings" },
        { "Check list", "check-list" },
        { "Select solver", "run" },
        { "Solver Log", "run" },
        { "Solver logs", "run" },
        { "Results", "results" },
        { "Reading results", "results" },
        { "Custom Plot Selection", "results" },
        { "Configure", "configure" },
        { "Add/Edit Solver", "configure" },
        { "GIS reference system", "geometry" },
    };
    for (const auto& [name, anchor] : sections)
        if (window_name == QLatin1String(name))
            return QString::fromLatin1(anchor);
    return QStringLiteral("start");
}

void ApplicationWindow::open_help_for(QWidget* window)
{
    // The cast gives null both for no active window and for one that is not a TaveloWindowTools;
    // the empty name then opens the guide at its start.
    const auto* tools = dynamic_cast<const TaveloWindowTools*>(window);
    open_doc(user_doc_address(), help_anchor(tools ? tools->hash().name : QString()));
}

// Looked up from the parent of the installation folder, not from doc_dir, so set_doc_dir does not
// affect it.
QString ApplicationWindow::solver_manual_path()
{
    return QDir(install_parent_dir()).filePath(QStringLiteral("orva8/README.md"));
}

// Shows a Markdown file in the browser by turning it into an HTML page first. The page is written
// under the configuration directory and overwritten at each call, so it follows the source; two
// sources with the same base name share one page. A failure to open, read or write ends in a
// message with the reason.
void ApplicationWindow::open_markdown(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        message_box(this, QCoreApplication::translate("MainWindow", "Document not found"), path);
        return;
    }
    // A browser shows Markdown as bare text, if at all: it gets the page.
    QFile file(path);
    QByteArray text;
    std::optional<QString> failure = open_regular_file(file);
    // Read only if the opening succeeded, so the message below gives the first failure.
    if (!failure)
        failure = read_regular_file(file, text);
    if (failure) {
        message_box(this, QCoreApplication::translate("MainWindow", "Document not found"), path + QStringLiteral("\n\n") + *failure);
        return;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(text));
    // completeBaseName drops only the last extension: “HACKING.md” gives the title “HACKING” and
    // the page “HACKING.html”.
    const QString name = QFileInfo(path).completeBaseName();
    document.setMetaInformation(QTextDocument::DocumentTitle, name);
    const QString page = QDir(Config::directory()).filePath(QStringLiteral("doc/%1.html").arg(name));
    // The “doc” folder may not exist yet, and the page cannot be written without it.
    QDir().mkpath(QFileInfo(page).absolutePath());
    if (const auto failure = write_file(page, { document.toHtml("utf-8").toUtf8() })) {
        message_box(this, QCoreApplication::translate("MainWindow", "Document not found"), *failure);
        return;
    }
    logger::info(QStringLiteral("Open documentation : %1 as %2").arg(path, page));
    // If no browser starts, the user is shown the path of the Markdown source, not of the page
    // made from it.
    open_address(QUrl::fromLocalFile(page), QDir::toNativeSeparators(path));
}

// The editor that undo and redo act on, or null if none has been active yet or the last one is
// gone.
TaveloWindowTools* ApplicationWindow::edit_window() const
{
    return dynamic_cast<TaveloWindowTools*>(_edit_window.data());
}

// Makes the newly active editor the target of undo and redo. Nothing changes when no window of the
// program is active or the active one is no editor, so going to another program or a dialog does
// not lose the target.
void ApplicationWindow::follow_active_window()
{
    QWidget* active = QApplication::activeWindow();
    // The main window's own menu leaves the editor active last in charge.
    if (!active || active == this || !dynamic_cast<TaveloWindowTools*>(active) || active == _edit_window)
        return;
    // The former editor's stacks and tabs must no longer update the two actions, which now speak
    // for another window.
    for (const QMetaObject::Connection& connection : _edit_connections)
        disconnect(connection);
    _edit_connections.clear();
    _edit_window = active;
    // A window of tabs changes its current stack with its tab.
    for (QUndoStack* stack : active->findChildren<QUndoStack*>())
        _edit_connections << connect(stack, &QUndoStack::canUndoChanged, this, [this] { update_edit_actions(); })
                          << connect(stack, &QUndoStack::canRedoChanged, this, [this] { update_edit_actions(); });
    for (QTabWidget* tabs : active->findChildren<QTabWidget*>())
        _edit_connections << connect(tabs, &QTabWidget::currentChanged, this, [this] { update_edit_actions(); });
    // When the editor goes, both actions are turned off at once, without waiting for another
    // window to become active.
    _edit_connections << connect(active, &QObject::destroyed, this, [this] {
                             _edit_window = nullptr;
                             update_edit_actions();
                         });
    update_edit_actions();
}

// Enables undo and redo from the followed editor's current stack. Without an editor, or with one
// that has no stack, both are off. The status tip names the window, since the menu acts on an
// editor other than the main window it belongs to.
void ApplicationWindow::update_edit_actions()
{
    const TaveloWindowTools* window = edit_window();
    const QUndoStack* stack = window ? window->current_undo_stack() : nullptr;
    const QString title = window ? _edit_window->windowTitle() : QString();
    for (const auto& [name, can] : { std::pair { "action_menu_undo", stack && stack->canUndo() },
             std::pair { "action_menu_redo", stack && stack->canRedo() } })
        if (auto* action = find<QAction>(QString::fromLatin1(name))) {
            action->setEnabled(can);
            action->setStatusTip(title);
        }
}

// Brings the checker's tab forward and runs it with the STUDY key, so the user sees the state of
// this moment and not that of the last timer round.
void ApplicationWindow::show_checks()
{
    if (!_study)
        return;
    if (auto* tabs = find<QTabWidget>(QStringLiteral("tabWidget")))
        tabs->setCurrentWidget(_tab_widget_checker);
    _tab_widget_checker->update(Modules::STUDY);
}

// Works without a study too: the window then gets a null one.
void ApplicationWindow::open_debug()
{
    auto* window = new ReplWindow(_study.get(), _conf, this);
    window->show();
}

void ApplicationWindow::open_debug_sql()
{
    // The browser needs a file to open, so a study that was never saved ends here with a line in
    // the debug log.
    if (!_study || !_study->filename() || _study->filename()->isEmpty()) {
        logger::debug(QStringLiteral("No study open for sql debuging..."));
        return;
    }
    // The path is the only argument: no shell ever reads it.
    QProcess::startDetached(QStringLiteral("sqlitebrowser"), { *_study->filename() });
}
