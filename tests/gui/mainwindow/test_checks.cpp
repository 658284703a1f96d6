/*
 * Runs the checks of the study and of its solver through the two places that show them: the
 * checker tab of the main window and the check list opened before a run. Checks are queued or
 * started by set_model(), update(), a propagation, or the opening of a check list, and they finish
 * while the event loop turns. The tests therefore wait with wait_until() until nothing is queued
 * or running before they read the views, which they find by object name. Two helpers complete the
 * default network into a study that passes all the checks; disabling its reach is the usual way to
 * make them fail.
 */
#include "MainWindowFixture.h"

#include "core/geometry/Reach.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/friction/FrictionList.h"
#include "core/model/stricklers/StricklersList.h"
#include "core/solver/SolverRegistry.h"
#include "gui/checklist/CheckListWindow.h"
#include "gui/checklist/WidgetChecker.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

namespace {

using checker::STATUS;
using ChecksTest = MainWindowTest;

// The row is the position of the area in Modules::modelling_list(), so the table has to keep the
// order of that list. Column 0 holds the name of the area, the others hold statuses.
QString cell_text(WidgetChecker* tab, Modules area, int column)
{
    const auto* view = tab->findChild<QTableView*>(QStringLiteral("tableView_checker"));
    const int row = Modules::modelling_list().indexOf(area);
    return view->model()->index(row, column).data().toString();
}

// The lines come in the order of the model, so a test that compares the whole list also fixes the
// order in which messages are shown.
QStringList list_lines(WidgetChecker* tab, const char* name)
{
    const auto* model = tab->findChild<QListView*>(QString::fromLatin1(name))->model();
    QStringList lines;
    for (int r = 0; r < model->rowCount(); ++r)
        lines << model->index(r, 0).data().toString();
    return lines;
}

// Two cross-sections with their banks: the geometry every check accepts.
void add_banked_sections(const RiverReachPtr& reach)
{
    // Gives sections at KP 0 and KP 100, the range that the friction zone of
    // add_friction_and_flow() covers.
    for (int i = 0; i < 2; ++i) {
        const ProfileXYZPtr profile = reach->reach()->insert(i);
        profile->set_kp(100.0 * i);
        for (const char* name : { "", "rg", "rd", "" }) {
            // Inserting at the current count appends the point. The count is read again for x
            // after the insertion, so the four points get x = 1, 2, 3 and 4, with the named banks
            // at 2 and 3.
            const PointXYZPtr point = profile->insert(profile->number_points());
            point->set(QStringLiteral("x"), double(profile->number_points()));
            point->set(QStringLiteral("name"), QString::fromLatin1(name));
        }
    }
}

// What the data checks want besides the geometry: friction over the reach,
// a hydrograph where it starts and a rating curve where it ends.
void add_friction_and_flow(River& river)
{
    const RiverReachPtr& reach = river.edges()[0];
    auto k = std::make_shared<Stricklers>();
    river.stricklers()->insert(0, k);
    // The zone must span the whole reach, here KP 0 to 100 as set by add_banked_sections(). Change
    // the two together, or part of the reach is left without friction.
    const auto zone = reach->frictions()->new_(0);
    zone->set_edge(reach.get());
    zone->set_begin_kp(0.0);
    zone->set_end_kp(100.0);
    zone->set_begin_strickler(k);
    zone->set_end_strickler(k);
    // Builds a condition from its type code, ties it to a node and puts it at the head of the
    // liquid list. The rows are moved in, so a caller must not reuse them.
    const auto add = [&](const char* code, const RiverNodePtr& node, std::vector<ValueTable::Row> rows) {
        auto condition = BoundaryCondition::make(QString::fromLatin1(code), std::nullopt, QString(), river.status());
        condition->set_node(node);
        condition->set_data(std::move(rows));
        river.boundary_condition()->insert(QStringLiteral("liquid"), 0, condition);
    };
    // The casts are unchecked and rely on the reach's end nodes being RiverNode objects. The
    // hydrograph goes from 1 to 2 over 3600 at the first node; the rating curve sits at the
    // second.
    add("TD", std::static_pointer_cast<RiverNode>(reach->node1()), { { 0, 1.0 }, { 3600, 2.0 } });
    add("ZD", std::static_pointer_cast<RiverNode>(reach->node2()), { { 0.0, 0.0 }, { 1.0, 5.0 } });
}

// Follows the tab from no study, through a default network without sections, to a disabled reach
// and a closed study. The last column of the table carries the name of the solver, and its
// statuses are kept apart from those in column 1.
TEST_F(ChecksTest, TabShowsCombinedStatusesPerAreaAndSolver)
{
    auto window = make_window();
    WidgetChecker* tab = window->tab_checker();
    const auto* view = tab->findChild<QTableView*>(QStringLiteral("tableView_checker"));
    ASSERT_EQ(view->model()->columnCount(), 3);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Orva v8"));
    EXPECT_EQ(view->model()->rowCount(), 9);
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 0), QStringLiteral("Network"));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 1), QStringLiteral("UNKNOWN"));

    // The default network has a reach but no cross-sections, so the network passes while the
    // geometry fails in both columns.
    window->set_model([] {
        auto study = Study::new_(QStringLiteral("s"), QString());
        study->river()->init_default();
        return study;
    }());
    ASSERT_TRUE(wait_until([tab] { return tab->queued() == 0; }));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 1), QStringLiteral("OK"));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 2), QStringLiteral("OK"));
    for (int column : { 1, 2 }) {
        EXPECT_EQ(cell_text(tab, Modules::GEOMETRY, column), QStringLiteral("ERROR"));
        // The queue is already empty here, so UNKNOWN does not mean that a check is still pending.
        EXPECT_EQ(cell_text(tab, Modules::RESERVOIR, column), QStringLiteral("UNKNOWN"));
    }
    // A sentence for the user, the code for the tool tip.
    const QString bare = QStringLiteral("Reach “%1” has fewer than two cross-sections: import an ST file or add "
                                        "cross-sections in the geometry editor")
                             .arg(window->get_model()->river()->edges()[0]->name());
    // The whole list is compared: two geometry messages with the same sentence but different
    // checkers, then the missing hydrograph. In that last text %2 stands before %1, while the
    // arguments are still given as reach, then node.
    EXPECT_EQ(list_lines(tab, "listView_errors"),
        QStringList({ QStringLiteral("Study geometry checker: ") + bare,
            QStringLiteral("Orva geometry guide line checker: ") + bare,
            QStringLiteral("Orva boundary condition checker: Upstream node “%2” has no hydrograph, so no "
                           "discharge enters reach “%1” there: attach a Q(t) condition to the node in the boundary "
                           "condition editor")
                .arg(window->get_model()->river()->edges()[0]->name(),
                    window->get_model()->river()->edges()[0]->node1()->name()) }));
    const auto* errors_model = tab->findChild<QListView*>(QStringLiteral("listView_errors"))->model();
    EXPECT_EQ(errors_model->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("no_geometry_defined"));

    // Only the checks that read the changed area run again: the boundary
    // conditions' two for their own area; for the geometry, its two and
    // the five that read the sections too (friction, initial conditions,
    // structures, sediment layers, and the outlet's bed for the solver).
    window->get_model()->river()->edges()[0]->disable();
    // The number queued is read before the event loop turns again, so it is exactly what this
    // update added to an empty queue. That is also why the test waits for the queue to drain
    // before it announces the geometry.
    tab->update(Modules::BOUNDARY_CONDITION);
    EXPECT_EQ(tab->queued(), 2);
    ASSERT_TRUE(wait_until([tab] { return tab->queued() == 0; }));
    tab->update(Modules::GEOMETRY);
    EXPECT_EQ(tab->queued(), 7);
    // Announced while the seven geometry checks are still queued; the wait below covers both
    // updates.
    tab->update(Modules::NETWORK);
    ASSERT_TRUE(wait_until([tab] { return tab->queued() == 0; }));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 1), QStringLiteral("ERROR"));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 2), QStringLiteral("ERROR"));
    // Every check walks the network: all ran again, and with no enabled
    // reach all say so.
    const QStringList errors = list_lines(tab, "listView_errors");
    // One line per check, those of the study and those of the solver together, so a new check that
    // overlooks a missing reach makes this count fail.
    EXPECT_EQ(errors.size(), int(Study::checkers().size() + solver_type_list()[QStringLiteral("orva8")].checkers().size()));
    EXPECT_TRUE(errors.contains(QStringLiteral("Study network reach checker: The network has no enabled reach: add a "
                                               "reach in the network editor, or enable one")));

    // The selected cell lists its checks.
    tab->findChild<QTableView*>(QStringLiteral("tableView_checker"))
        ->selectionModel()
        ->select(view->model()->index(Modules::modelling_list().indexOf(Modules::NETWORK), 2),
            QItemSelectionModel::ClearAndSelect);
    // The selected cell is the network row in the solver's column, which has two checks of its
    // own.
    EXPECT_EQ(list_lines(tab, "listView_current").size(), 2);

    // Closing the study must also drop its results, or the tab would show statuses of a study that
    // is gone.
    window->close_model();
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 1), QStringLiteral("UNKNOWN"));
}

// The tab follows the study, not only the windows that say what they
// changed: an edit no window announced is checked at the next propagation.
TEST_F(ChecksTest, AnUnannouncedEditIsCheckedAtTheNextPropagation)
{
    // The first propagation and wait bring the tab to a settled OK, so that the later ERROR can
    // come from nothing but the edit.
    auto window = make_window();
    WidgetChecker* tab = window->tab_checker();
    auto study = Study::new_(QStringLiteral("s"), QString());
    study->river()->init_default();
    add_banked_sections(study->river()->edges()[0]);
    window->set_model(std::move(study));
    window->_do_propagate_update();
    ASSERT_TRUE(wait_until([tab] { return tab->queued() == 0; }));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 1), QStringLiteral("OK"));

    // Changes the model directly and leaves out tab->update(), so the propagation that follows has
    // to notice the change by itself.
    window->get_model()->river()->edges()[0]->disable();
    window->_do_propagate_update();
    ASSERT_TRUE(wait_until([tab] { return tab->queued() == 0; }));
    EXPECT_EQ(cell_text(tab, Modules::NETWORK, 1), QStringLiteral("ERROR"));
    // The sections are untouched, but with the only reach disabled the geometry checks have no
    // reach to accept either.
    EXPECT_EQ(cell_text(tab, Modules::GEOMETRY, 1), QStringLiteral("ERROR"));
}

// One way to open the check list: where the study comes from, what state its reach is in and
// whether the run should follow by itself.
struct CheckListCase {
    const char* label;
    bool saved;
    // The state of the reach when the checks run, which is not always its state in the file: see
    // edited_since_save, which goes with false here.
    bool reach_enabled;
    bool autorun;
    // The reach is disabled after the save, in memory only.
    bool edited_since_save = false;
};

// The check list closes itself in one situation, when the checks pass and autorun is set. In the
// other cases it stays open with its results, and those are examined row by row and then once more
// after a retry.
TEST_F(ChecksTest, CheckListRunsTheChecksAndHandsOverWithoutError)
{
    const CheckListCase cases[] = {
        { "file, good", true, true, true },
        { "file, no reach", true, false, true },
        { "never saved, good", false, true, true },
        { "never saved, no reach", false, false, true },
        { "file, good, no autorun", true, true, false },
        // What is checked is what the run exports: the study in memory.
        { "file, reach disabled since the save", true, false, true, true },
    };
    for (const auto& c : cases) {
        auto window = make_window();
        auto study = Study::new_(QStringLiteral("checked"), QString());
        study->river()->init_default();
        add_banked_sections(study->river()->edges()[0]);
        add_friction_and_flow(*study->river());
        // Disabled before the save, the reach is disabled in the file too. The case edited since
        // the save skips this and disables it after save(), so that file and memory disagree and
        // the result shows which of them was checked.
        if (!c.reach_enabled && !c.edited_since_save)
            study->river()->edges()[0]->disable();
        if (c.saved) {
            study->set_filename(path(QStringLiteral("checked.tavelo")));
            ASSERT_TRUE(study->save());
        }
        if (c.edited_since_save)
            study->river()->edges()[0]->disable();
        window->set_model(std::move(study));
        const ConfigSolverPtr solver = window->last_solver();
        ASSERT_NE(solver, nullptr);
        // The window may delete itself once the run is handed over. QPointer then turns null,
        // where a plain pointer would be left dangling.
        QPointer<CheckListWindow> list
            = new CheckListWindow(c.autorun, window->get_model(), conf.get(), solver, window.get());
        list->show();
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Check list - checked")) << c.label;
        const bool hands_over = c.reach_enabled && c.autorun;
        // isNull() has to come first: the window may finish and vanish between two polls, and
        // is_running() must not be called on it then.
        ASSERT_TRUE(wait_until([&] { return list.isNull() || !list->is_running(); })) << c.label;
        if (hands_over) {
            // It closes itself once the run is handed over.
            EXPECT_TRUE(wait_until([&] { return list.isNull(); })) << c.label;
            continue;
        }
        ASSERT_FALSE(list.isNull()) << c.label;
        // The rows are the checks of the study plus those of the solver. The count is computed, so
        // adding a check does not break this test.
        const int count = int(Study::checkers().size() + solver_type_list()[QStringLiteral("orva8")].checkers().size());
        ASSERT_EQ(list->rows().size(), count) << c.label;
        for (const CheckListWindow::Row& row : list->rows()) {
            // One disabled reach makes all the checks fail with the same code, and the complete
            // study makes them all pass, so a single expectation serves for all rows.
            EXPECT_EQ(row.status.name(), c.reach_enabled ? QStringLiteral("OK") : QStringLiteral("ERROR"))
                << c.label << " " << row.name.toStdString();
            EXPECT_EQ(row.summary, c.reach_enabled ? QStringLiteral("ok") : QStringLiteral("no_reach_defined"));
        }
        // The status column shows the sentence; the code is its tool tip.
        const auto* table = list->findChild<QTableView*>(QStringLiteral("tableView"))->model();
        EXPECT_EQ(table->index(0, 1).data().toString(),
            c.reach_enabled ? QStringLiteral("No problem found")
                            : QStringLiteral("The network has no enabled reach: add a reach in the network editor, or "
                                             "enable one"))
            << c.label;
        EXPECT_EQ(table->index(0, 1).data(Qt::ToolTipRole).toString(), list->rows()[0].summary) << c.label;
        EXPECT_TRUE(list->findChild<QPushButton*>(QStringLiteral("pushButton_retry"))->isEnabled());
        EXPECT_EQ(list->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->isEnabled(), c.reach_enabled);
        const auto* progress = list->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        EXPECT_EQ(progress->value(), count);
        // Looks through the labels of the status bar for the total instead of relying on which
        // label holds it. The space after the number in the "Ok" text keeps a count of 12 from
        // matching 123.
        bool counted = false;
        for (QLabel* label : list->statusBar()->findChildren<QLabel*>())
            counted |= label->text().contains(
                c.reach_enabled ? QStringLiteral("Ok: %1 ").arg(count) : QStringLiteral("Error: %1").arg(count));
        EXPECT_TRUE(counted) << c.label;

        // A retry runs every check again and ends the same way.
        list->retry();
        // Read before the event loop turns again: retry() itself must disable the button, so that
        // a second retry cannot start while the first is running.
        EXPECT_FALSE(list->findChild<QPushButton*>(QStringLiteral("pushButton_retry"))->isEnabled());
        ASSERT_TRUE(wait_until([&] { return !list->is_running(); })) << c.label;
        EXPECT_TRUE(list->findChild<QPushButton*>(QStringLiteral("pushButton_retry"))->isEnabled());
        list->close();
    }
}

// The reach is disabled so that the checks fail and the check list stays open; a passing study
// could hand over to the run and close the window before it is looked up.
TEST_F(ChecksTest, TheRunCommandOpensOneCheckListPerSolver)
{
    auto window = make_window();
    auto study = Study::new_(QStringLiteral("s"), QString());
    study->river()->init_default();
    study->river()->edges()[0]->disable();
    window->set_model(std::move(study));
    trigger(*window, "action_toolBar_run_solver");
    // The second trigger must find the check list of the first one and not open another.
    trigger(*window, "action_toolBar_run_solver");
    EXPECT_EQ(window->sub_win_count(), 1);
    // A check list is looked up by the study, the configuration and the solver together, so these
    // three values have to be the ones the run command used.
    auto* list
        = window->get_sub_window<CheckListWindow>({ window->get_model(), conf.get(), window->last_solver().get() });
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(wait_until([&] { return !list->is_running(); }));
    list->close();
}

}

namespace {

// The check list works on the study in memory, so it must not outlive it. Both a study with a file
// and one never saved are tried.
TEST_F(ChecksTest, ClosingTheStudyStopsAPendingCheckList)
{
    for (bool saved : { false, true }) {
        auto window = make_window();
        auto study = Study::new_(QStringLiteral("s"), QString());
        study->river()->init_default();
        if (saved) {
            study->set_filename(path(QStringLiteral("pending.tavelo")));
            ASSERT_TRUE(study->save());
        }
        window->set_model(std::move(study));
        // Without autorun the window would stay open even if its checks passed, so its
        // disappearance can be put down to close_model().
        QPointer<CheckListWindow> list
            = new CheckListWindow(false, window->get_model(), conf.get(), window->last_solver(), window.get());
        // Before the first check ran: the study goes, the window and its worker with it.
        window->close_model();
        // The window may be deleted later, from the event loop, which is why the test waits for
        // the null pointer instead of checking it at once.
        EXPECT_TRUE(wait_until([&] { return list.isNull(); })) << saved;
    }
}

}
