/*
 * Checks how the main window's boundary condition actions share one list window. The general
 * action and the toolbar open or raise it on the liquid tab, the sediment action on the solid one,
 * and neither creates a second window while one is open.
 */
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "gui/boundary_condition/BoundaryConditionWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"

#include <QTabWidget>

namespace {

TEST_F(MainWindowTest, TheSedimentActionSwitchesTheOpenListToTheSolidTab)
{
    const QString file = path(QStringLiteral("work.tavelo"));
    write_study(file, QStringLiteral("work"));
    auto window = make_window();
    ASSERT_TRUE(window->open_study(file));
    trigger(*window, "action_menu_boundary_conditions");
    // The list window is found by its study alone; the second entry is null because it belongs to
    // no particular object.
    auto* list = window->get_sub_window<BoundaryConditionWindow>({ window->get_model(), nullptr });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Boundary conditions - work"));
    EXPECT_EQ(list->current_tab(), QStringLiteral("liquid"));

    trigger(*window, "action_menu_boundary_conditions_sediment");
    EXPECT_EQ(window->sub_win_count(), 1);
    EXPECT_EQ(list->current_tab(), QStringLiteral("solid"));
    trigger(*window, "action_toolBar_boundary_cond");
    EXPECT_EQ(window->sub_win_count(), 1);
    EXPECT_EQ(list->current_tab(), QStringLiteral("liquid"));

    // An edit in the list marks the study and reaches the summary's flags.
    list->findChild<QAction*>(QStringLiteral("action_add"))->trigger();
    EXPECT_FALSE(window->get_model()->is_saved());
    EXPECT_EQ(window->get_model()->river()->boundary_condition()->len(QStringLiteral("liquid")), 1);

    list->close();
    // With the list closed, the action has to create a new window and still select the solid tab
    // on it.
    trigger(*window, "action_menu_boundary_conditions_sediment");
    list = window->get_sub_window<BoundaryConditionWindow>({ window->get_model(), nullptr });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->current_tab(), QStringLiteral("solid"));
}

}
