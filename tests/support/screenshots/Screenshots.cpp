// The pictures of the user guide: opens every window of the program in
// turn on the valley study, solved by the bundled solver, and saves the
// whole screen with each one as OUT_DIR/<key>.png. scripts/screenshots
// runs it under a virtual X server of its own; it lives beside the program
// so that it finds the forms, translations and solver the way the program
// does.
//
//     tavelo_screenshots OUT_DIR [KEY...]   (only those keys when given)

#include "core/config/Config.h"
#include "core/tools/Environment.h"
#include "gui/checklist/CheckListWindow.h"
#include "gui/framework/Translator.h"
#include "gui/gis/GisCrsDialog.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/mainwindow/WidgetInfo.h"
#include "gui/results/ResultsWindow.h"
#include "gui/results/PlotKPC.h"
#include "gui/framework/plot/FigureSizeDialog.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/solver/SolverLogWindow.h"
#include "gui/view3d/View3D.h"
#include "support/screenshots/ValleyStudy.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// Long enough for the window manager to place a window and for its plots
// to be drawn.
constexpr int settle_ms = 900;

// Set once at the start of main, before the first picture; shot() joins it with the key to name
// each file.
QString out_dir;
// The keys given on the command line. An empty list stands for all of them, so wanted_key() then
// accepts everything.
QStringList wanted;
// Failures add up instead of ending the run: one missing window still leaves the other pictures to
// be taken, and main turns a count above zero into exit status 1.
int failures = 0;

void fail(const QString& what)
{
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(what));
    ++failures;
}

// Polls every 20 ms. QTest::qWait runs the event loop meanwhile, so windows can open, timers fire
// and a solver report while this waits. `condition` may be called again after it has held, so it
// must bear repeating.
bool wait_until(const std::function<bool()>& condition, int timeout_ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeout_ms)
        QTest::qWait(20);
    // Asked once more after the loop, so a condition that came true during the last wait still
    // counts although the time is up.
    return condition();
}

void shot(const QString& key)
{
    QTest::qWait(settle_ms);
    // Window id 0 grabs the whole screen, so whatever else is open gets into the picture. This is
    // why each window is closed before the next subject is opened.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!screen.save(QDir(out_dir).filePath(key + QStringLiteral(".png"))))
        fail(QStringLiteral("cannot write ") + key);
    std::printf("%s\n", qPrintable(key));
    // Flushed so that progress shows at once even when the output goes to a pipe or a log.
    std::fflush(stdout);
}

bool wanted_key(const QString& key) { return wanted.isEmpty() || wanted.contains(key); }

// The visible top-level windows and dialogs. Popups such as menus, tooltips and combo box lists
// have other window types and are left out, so window_shot() cannot mistake one for the window it
// waits for.
QSet<QWidget*> windows()
{
    QSet<QWidget*> result;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            result.insert(w);
    return result;
}

// The window that `open` shows, photographed; null (and a failure) when
// none appears.
QWidget* window_shot(const QString& key, const std::function<void()>& open)
{
    // Taken before `open` runs: the new window is the one missing from this set. A window already
    // visible beforehand is therefore never found, and the wait ends in a failure after 10 s.
    const QSet<QWidget*> before = windows();
    open();
    QWidget* opened = nullptr;
    wait_until([&] {
        for (QWidget* w : windows())
            if (!before.contains(w))
                opened = w;
        return opened != nullptr;
    });
    if (!opened) {
        fail(QStringLiteral("no window for ") + key);
        return nullptr;
    }
    // A key that is not wanted skips only the picture. The window is still opened and returned,
    // because the callers reach further windows through it.
    if (wanted_key(key)) {
        shot(key);
        // Printed under the key to compare the size shown with the least size the layout asks for.
        const QSize size = opened->size(), least = opened->minimumSizeHint();
        std::printf("  %dx%d, at least %dx%d\n", size.width(), size.height(), least.width(), least.height());
    }
    return opened;
}

void close_window(QWidget* w)
{
    // Null is accepted so that the result of window_shot() can be passed straight in, even when no
    // window appeared.
    if (w) {
        w->close();
        // Lets the closing take effect before the next windows() snapshot or picture.
        QTest::qWait(100);
    }
}

// Photographs the modal dialog that `open` runs, then answers it: `answer`,
// or Cancel.
void modal_shot(const QString& key, const std::function<void()>& open,
    const std::function<void(QWidget*)>& answer = {})
{
    // A dialog run with exec() keeps open() from returning, so the picture cannot be taken after
    // that call. The timer fires inside the dialog's own event loop, takes the picture there and
    // closes the dialog, which lets open() return.
    bool seen = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || seen)
            return;
        // Set, and the timer stopped, before shot(): that call runs the event loop for 900 ms, in
        // which a 50 ms timer would otherwise come back here many times over.
        seen = true;
        watch.stop();
        if (wanted_key(key))
            shot(key);
        // Whatever `answer` does must end the dialog, or a blocking open() would never return.
        if (answer)
            answer(modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch.start();
    open();
    // Returns at once when open() blocked until the dialog was answered. Otherwise the timer gets
    // up to 10 s more to find a dialog that appears after open() has returned.
    if (!wait_until([&] { return seen; }))
        fail(QStringLiteral("no dialog for ") + key);
}

// Looks through all descendants for the type and the object name together. A null `w` counts as
// not found, so a window that failed to open also adds a failure for each thing looked up in it.
template <class W = QWidget> W* child(QWidget* w, const char* name)
{
    W* found = w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        fail(QStringLiteral("no ") + QString::fromLatin1(name));
    return found;
}

// The action is looked up when the function runs, not when it is made, so `w` must still exist by
// then. With a null `w` nothing opens, and the caller waits out its time and records its own
// failure too.
std::function<void()> trigger(QWidget* w, const char* action)
{
    return [w, action] {
        if (auto* a = child<QAction>(w, action))
            a->trigger();
    };
}

std::function<void()> click(QWidget* w, const char* button)
{
    return [w, button] {
        if (auto* b = child<QPushButton>(w, button))
            b->click();
    };
}

// Makes the row current and selects all of it, as a click would, for the edit action triggered
// next. Rows count from 0.
void select_row(QWidget* w, const char* view, int row)
{
    auto* table = child<QAbstractItemView>(w, view);
    if (!table || !table->model())
        return;
    const QModelIndex index = table->model()->index(row, 0);
    table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A window, the editor of its first row, and back.
void list_and_edit(const QString& key, const QString& edit_key, const std::function<void()>& open,
    const char* view = "tableView", const char* action = "action_edit")
{
    QWidget* list = window_shot(key, open);
    select_row(list, view, 0);
    // The list stays open until its editor is closed, since the action that opens the editor
    // belongs to the list.
    close_window(window_shot(edit_key, trigger(list, action)));
    close_window(list);
}


}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Read from the application and not from argv, as Qt has taken out the options it knows
    // itself, such as -platform.
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavelo_screenshots OUT_DIR [KEY...]\n");
        return 2;
    }
    out_dir = args[1];
    wanted = args.mid(2);
    // The result is not looked at: if the directory cannot be made, each shot() reports that it
    // cannot write.
    QDir().mkpath(out_dir);
    const std::unique_ptr<Config> conf = Config::load();
    // Installed before the first window is built, so that texts set during construction are
    // already translated.
    install_translator(app, conf->lang, install_dir());

    // Declared before the main window and so destroyed after it: the directory with the study
    // stays until the window is gone.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("valley.tavelo"));
    {
        auto study = valley::study();
        study->set_filename(file);
        if (!study->save()) {
            fail(QStringLiteral("cannot save the study"));
            return 1;
        }
    }

    MainWindowQuestions questions;
    // Answers no without showing a dialog, which nobody would be there to close.
    questions.reopen = [](QWidget*, const QString&) { return false; };
    ApplicationWindow main(conf.get(), questions);
    main.show();
    if (!main.open_study(file))
        return 1;
    QTest::qWait(500);
    Study& study = *main.get_model();
    River& river = *study.river();
    const RiverReachPtr upper = river.edges().front();
    // As a click on the reach in the network would.
    river.set_current_reach(upper);
    main.tab_info()->update();

    if (wanted_key(QStringLiteral("main-window")))
        shot(QStringLiteral("main-window"));
    if (auto* tabs = child<QTabWidget>(&main, "tabWidget")) {
        tabs->setCurrentIndex(1);
        QTest::qWait(3000); // the checks run in the background
        if (wanted_key(QStringLiteral("main-window-checks")))
            shot(QStringLiteral("main-window-checks"));
        // The main window stays behind the later ones and shows in their pictures, so it goes back
        // to its first tab.
        tabs->setCurrentIndex(0);
    }
    close_window(window_shot(QStringLiteral("study"), trigger(&main, "action_menu_edit")));

    // The river and its geometry.
    close_window(window_shot(QStringLiteral("network"), trigger(&main, "action_menu_edit_network")));
    QWidget* geometry = window_shot(QStringLiteral("geometry"), trigger(&main, "action_menu_edit_geometry"));
    select_row(geometry, "tableView", 4);
    close_window(window_shot(QStringLiteral("profile"), trigger(geometry, "action_edit")));
    modal_shot(QStringLiteral("meshing"), trigger(geometry, "action_meshing"));
    close_window(geometry);
    // Skipped altogether when not wanted, unlike the windows above. The callback gives false until
    // more than 300 ms have passed, then takes the picture once and gives true from there on.
    if (wanted_key(QStringLiteral("view-3d"))) {
        QElapsedTimer clock;
        clock.start();
        bool taken = false;
        show_scene_3d(Script3DST::scene_of(*upper->reach()), [&] {
            if (!taken && clock.elapsed() > 300) {
                shot(QStringLiteral("view-3d"));
                taken = true;
            }
            return taken;
        }, argc, argv);
    }

    // The data along the river.
    {
        QWidget* list = window_shot(QStringLiteral("boundary-conditions"), trigger(&main, "action_menu_boundary_conditions"));
        select_row(list, "tableView_liquid", 0);
        close_window(window_shot(QStringLiteral("boundary-condition-edit"), trigger(list, "action_edit")));
        close_window(list);
    }
    {
        QWidget* list = window_shot(
            QStringLiteral("lateral-contributions"), trigger(&main, "action_menu_edit_lateral_contribution"));
        select_row(list, "tableView_liquid", 0);
        close_window(window_shot(QStringLiteral("lateral-contribution-edit"), trigger(list, "action_edit")));
        close_window(list);
    }
    {
        QWidget* frictions = window_shot(QStringLiteral("frictions"), trigger(&main, "action_menu_edit_friction"));
        close_window(window_shot(QStringLiteral("stricklers"), trigger(frictions, "action_edit_stricklers")));
        close_window(frictions);
    }
    {
        QWidget* initial
            = window_shot(QStringLiteral("initial-conditions"), trigger(&main, "action_menu_initial_conditions"));
        modal_shot(QStringLiteral("initial-conditions-height"), click(initial, "pushButton_generate_1"));
        modal_shot(QStringLiteral("initial-conditions-discharge"), click(initial, "pushButton_generate_2"));
        close_window(initial);
    }
    list_and_edit(QStringLiteral("hydraulic-structures"), QStringLiteral("basic-structures"),
        trigger(&main, "action_menu_edit_hydraulic_structures"));
    list_and_edit(QStringLiteral("reservoirs"), QStringLiteral("reservoir-edit"),
        trigger(&main, "action_menu_edit_reservoirs"));
    list_and_edit(QStringLiteral("sediment-layers"), QStringLiteral("sediment-layers-edit"),
        trigger(&main, "action_menu_sediment_layers"));
    {
        QWidget* reach = window_shot(
            QStringLiteral("reach-sediment-layers"), trigger(&main, "action_menu_edit_reach_sediment_layers"));
        select_row(reach, "tableView", 2);
        close_window(window_shot(QStringLiteral("profile-sediment-layers"), trigger(reach, "action_edit")));
        modal_shot(QStringLiteral("sediment-layers-apply"), click(reach, "pushButton_apply"));
        close_window(reach);
    }

    // The solver's settings.
    close_window(window_shot(QStringLiteral("solver-parameters"), trigger(&main, "action_menu_numerical_parameter")));
    // These two windows hold their rows in a "listView", not in the default "tableView".
    list_and_edit(QStringLiteral("rep-lines"), QStringLiteral("rep-line-edit"),
        trigger(&main, "action_menu_rep_additional_lines"), "listView");
    list_and_edit(QStringLiteral("additional-files"), QStringLiteral("additional-file-edit"),
        trigger(&main, "action_menu_additional_file"), "listView");
    {
        QWidget* configure = window_shot(QStringLiteral("configure"), trigger(&main, "action_menu_config"));
        select_row(configure, "tableView_solver", 0);
        modal_shot(QStringLiteral("configure-solver"), click(configure, "pushButton_solver_edit"));
        close_window(configure);
    }
    close_window(window_shot(QStringLiteral("about"), trigger(&main, "action_menu_about")));
    close_window(window_shot(QStringLiteral("debug-repl"), [&main] { main.open_debug(); }));

    // The run and its results.
    const ConfigSolverPtr solver = conf->solvers().front();
    {
        auto* checks = new CheckListWindow(false, &study, conf.get(), solver, &main);
        checks->show();
        auto* ok = child<QPushButton>(checks, "pushButton_ok");
        // The OK button becoming enabled is the sign that the checks are through; the picture
        // follows then, or after 10 s.
        wait_until([ok] { return ok && ok->isEnabled(); });
        if (wanted_key(QStringLiteral("check-list")))
            shot(QStringLiteral("check-list"));
        close_window(checks);
    }
    // Accepted, not cancelled as the other dialogs are: this starts the run that the log and
    // results below depend on.
    modal_shot(QStringLiteral("select-solver"), trigger(&main, "action_menu_run_solver"),
        [](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
    SolverLogWindow* log = nullptr;
    // The log window opens as a result of accepting the dialog, outside window_shot(), so it is
    // looked for by type among the main window's children.
    wait_until([&] {
        log = main.findChild<SolverLogWindow*>();
        return log && log->isVisible();
    });
    QAction* results_action = log ? child<QAction>(log, "action_results") : nullptr;
    // The run gets up to two minutes. Its results action becoming enabled marks the end; a missing
    // log window or action fails here without waiting.
    if (!results_action || !wait_until([results_action] { return results_action->isEnabled(); }, 120000)) {
        fail(QStringLiteral("the run did not end with results"));
    } else {
        if (wanted_key(QStringLiteral("run")))
            shot(QStringLiteral("run"));
        close_window(window_shot(QStringLiteral("run-log-file"), trigger(log, "action_log_file")));
        QWidget* results = window_shot(QStringLiteral("results"), trigger(log, "action_results"));
        // Fewer than two time stamps is counted as a failure, but the pictures are still taken.
        if (auto* window = qobject_cast<ResultsWindow*>(results); window && window->timestamps().size() < 2)
            fail(QStringLiteral("the run gave no results over time"));
        if (results) {
            if (auto* tabs = child<QTabWidget>(results, "tabWidget")) {
                // Starts at 1 because the "results" picture already shows tab 0. The key comes
                // from the page's object name, so renaming a page in the form renames its picture.
                for (int i = 1; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    const QString key = QStringLiteral("results-") + tabs->widget(i)->objectName();
                    if (wanted_key(key))
                        shot(key);
                }
                tabs->setCurrentIndex(0);
            }
            modal_shot(QStringLiteral("results-custom-plot"), trigger(results, "action_add"));
            modal_shot(QStringLiteral("gis"), trigger(results, "action_export_gis"));
            // Asked after the file, which the shot above leaves unchosen.
            modal_shot(QStringLiteral("gis-crs"), [results] {
                GisCrsDialog dialog(QStringLiteral("EPSG:2154"), results);
                dialog.exec();
            });
            // Asked after the figure's file by a plot's save button.
            if (auto* window = qobject_cast<ResultsWindow*>(results))
                modal_shot(QStringLiteral("figure-size"), [window] {
                    TaveloPlotToolbar* toolbar = window->plot_kpc()->toolbar();
                    FigureSizeDialog dialog(toolbar->figure_size(), toolbar->aspect_ratio(), window);
                    dialog.exec();
                });
        }
        close_window(results);
        close_window(log);
    }

    modal_shot(QStringLiteral("save"), trigger(&main, "action_menu_save_as"));
    return failures == 0 ? 0 : 1;
}
