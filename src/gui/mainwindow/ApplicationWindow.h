#pragma once

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/tools/Modules.h"
#include "gui/framework/ASubWindowFeatures.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/ListedSubWindow.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/UpdateHub.h"
#include "gui/framework/WindowToolKit.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <variant>

class QAction;
class QUrl;
class TaveloWindowTools;
class BackgroundSave;
class Results;
class WidgetChecker;
class WidgetInfo;

// The questions the main window asks the user. Each one left empty asks
// with the usual dialog; tests answer them instead.
struct MainWindowQuestions {
    // True for OK; the path is the file it would open (the study or its
    // newer backup).
    std::function<bool(QWidget* parent, const QString& path)> reopen;
    // The chosen file, or empty when cancelled.
    std::function<QString(QWidget* parent, const QString& directory)> open_file;
    // The chosen file, or empty when cancelled; the dialog opens on the
    // proposed one.
    std::function<QString(QWidget* parent, const QString& proposed)> save_file;
    // Save, Discard (quit without saving) or Cancel (only when offered),
    // for the modified study of that name.
    std::function<QMessageBox::StandardButton(QWidget* parent, const QString& study, bool with_cancel)> close;
    // Save, Discard (close the study without saving) or Cancel (keep it
    // open), for the modified study of that name.
    std::function<QMessageBox::StandardButton(QWidget* parent, const QString& study)> close_study;
    // The chosen BIN file, or empty when cancelled.
    std::function<QString(QWidget* parent, const QString& directory)> open_results;
};

// What the results flow reads: nothing (the last results, else the solver's
// working directory), a results object, or the path of a BIN file.
using ResultsSource = std::variant<std::monostate, ResultsPtr, QString>;

// The program's one primary window: it owns the open study, the study file
// flows, the automatic backup and the hub that hands the change flags of
// every window to all the others.
class ApplicationWindow : public QMainWindow,
                          public ASubWindowFeatures,
                          public ListedSubWindow,
                          public WindowToolKit,
                          public UpdateHub {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "MainWindow";
    static constexpr const char* _tavelo_name = "MainWindow";
    static QVector<FormObject> form_objects();

    using ASubWindowFeatures::find;

    explicit ApplicationWindow(Config* conf, MainWindowQuestions questions = {}, QWidget* parent = nullptr);
    ~ApplicationWindow() override;

    Config* conf() const { return _conf; }
    Study* get_model() const { return _study.get(); }
    void set_model(std::unique_ptr<Study> study);
    void close_model();
    // The close-study command: asks about a modified study as quitting
    // does; false when the study stays open (Cancel, or a save that did
    // not happen).
    bool close_study();
    // False (after the error box) when the file does not open.
    bool open_study(const QString& path);
    void open_model();
    void save_study();
    void save_as_study();

    // The quit command: asks with Cancel about a modified study; false when
    // the user kept the window open.
    bool close();

    void run_solver(const ConfigSolverPtr& solver);
    void run_lasest_solver();
    // The solver choice, then the road of a run with the chosen solver.
    void select_and_run_solver();
    void solver_log(const ConfigSolverPtr& solver);
    const ConfigSolverPtr& last_solver() const { return _last_solver; }
    // The run window's results become the last ones.
    void set_results(const ConfigSolverPtr& solver, const ResultsPtr& results);
    const ResultsPtr& last_results() const { return _last_results; }
    void open_solver_results(const ConfigSolverPtr& solver, const ResultsSource& results = {});
    void open_last_results();
    void open_results_from_file();
    // "_TAVELO_/<study>/<solver>" beside the study file; empty without a file.
    QString _solver_workdir(const ConfigSolverPtr& solver) const;

    void open_configure();
    void open_network();
    void open_geometry();
    void open_new_study();
    void open_edit_study();
    void open_about();
    void open_additional_files();
    void open_rep_lines();
    void open_solver_parameters();
    void open_hydraulic_structures();
    // A document of the installation's "doc" directory, or an http(s)
    // address, with the desktop's browser.
    void open_doc(const QString& name, const QString& anchor = QString());
    // Where the documents are; the installation's unless set.
    static void set_doc_dir(const QString& dir);
    // What asks the desktop to show an address (false when no browser
    // could be started); tests put their own in its place, an empty one
    // puts the desktop's back.
    static void set_url_opener(std::function<bool(const QUrl&)> opener);
    // The guide at the section of that window (the main window's, or
    // another window of the program).
    void open_help_for(QWidget* window);
    // The guide's section of a window, by its registry name.
    static QString help_anchor(const QString& window_name);
    // A Markdown document rendered as a page, opened as the guide is.
    void open_markdown(const QString& path);
    static QString solver_manual_path();
    // The window the Edit menu's Undo and Redo act on: the active editor,
    // else the editor active last; null when none is open.
    TaveloWindowTools* edit_window() const;
    void update_edit_actions();
    void show_checks();
    void open_debug();
    void open_debug_sql();
    void open_reservoir();
    // The liquid tab (0) or the sediment one (1), also of an open window.
    void open_boundary_cond(int tab = 0);
    void open_lateral_contrib();
    void setup_debug_mode(bool startup = false);

    // The current reach of the open study for an editor that works on one;
    // null, after the warning that asks for one, when there is none.
    RiverReachPtr current_reach_or_warn();
    void open_initial_conditions();
    void open_sediment_layers();
    void open_reach_sediment_layers();
    void open_frictions();

    void _propagate_update(Modules key) override;
    void _update_window_list() override;
    void _do_propagate_update();
    void _do_update_window_list();
    // Starts the automatic backup; its file is written on a worker thread.
    void _backup();
    // Ends a running automatic backup, waiting for its file if need be.
    void wait_for_save();
    bool backup_running() const { return _backup_save != nullptr; }
    void update_enable_action();
    void set_title();

    // The backup period of the configuration, in seconds.
    int backup_period() const;
    QTimer* propagation_timer() const { return _propagation_timer; }
    QTimer* backup_timer() const { return _backup_timer; }
    WidgetInfo* tab_info() const { return _tab_widget_info; }
    WidgetChecker* tab_checker() const { return _tab_widget_checker; }
    QAction* debug_action() const { return _debug_action; }
    QAction* debug_sql_action() const { return _debug_sql_action; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setup_connections();
    void setup_last_solver();
    void dialog_reopen_study();
    void reset_backup_timer();
    // Writes the study into `path` with the progress dialog and the status
    // bar messages; the caller holds the save lock.
    bool save_with_progress(const QString& path);
    // "<study name>.tavelo" in the study's folder, for the save dialog.
    QString proposed_file() const;
    void end_backup();
    void status_message(const QString& text);
    bool activate_window(const WindowKey& key, const ListedSubWindow* registry);
    void add_window_entries(const ListedSubWindow* registry);

    Config* _conf;
    MainWindowQuestions _questions;
    std::unique_ptr<Study> _study;
    std::shared_ptr<const MainTranslate> _trad;
    ConfigSolverPtr _last_solver;
    std::shared_ptr<Results> _last_results;
    // What the reading step of open_solver_results produced.
    std::shared_ptr<Results> _tmp_results;
    bool _close_question = false;
    Modules _propagation_keys;
    // The study's change count at the last propagation: an edit no window
    // announced still changes what the checks see.
    quint64 _propagated_changes = 0;
    QTimer* _propagation_timer;
    QTimer* _backup_timer;
    QMutex _save_mutex;
    // The automatic backup being written, which holds the save lock.
    std::unique_ptr<BackgroundSave> _backup_save;
    WidgetInfo* _tab_widget_info;
    WidgetChecker* _tab_widget_checker;
    QAction* _debug_action;
    QAction* _debug_sql_action;
    // The editor active last, for the Edit menu, and the connections to its undo stack.
    QPointer<QWidget> _edit_window;
    QList<QMetaObject::Connection> _edit_connections;
    void follow_active_window();
    // Asks the desktop to show the address; a box names what it shows when
    // no browser could be started.
    void open_address(const QUrl& address, const QString& shown);
};
