/*
 * Opens the lateral contribution list from the main window's menu and tool bar, then a series
 * editor from the list. Windows are looked up by the data they belong to, so a repeated request
 * must end at the one already open. The last step renames a contribution in the list and waits for
 * the editor's title to follow.
 */
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "gui/lateral_contribution/EditLateralContributionWindow.h"
#include "gui/lateral_contribution/LateralContributionTableModel.h"
#include "gui/lateral_contribution/LateralContributionWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"

#include <QTableView>

namespace {

TEST_F(MainWindowTest, BothActionsOpenOneListPerStudyAndItOpensTheSeriesEditors)
{
    const QString file = path(QStringLiteral("work.tavelo"));
    write_study(file, QStringLiteral("work"));
    auto window = make_window();
    ASSERT_TRUE(window->open_study(file));
    trigger(*window, "action_menu_edit_lateral_contribution");
    // The lookup data must match that of the open window: here the study model and a null second
    // entry.
    auto* list = window->get_sub_window<LateralContributionWindow>({ window->get_model(), nullptr });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Lateral contribution - work"));
    trigger(*window, "action_toolBar_lateral_contrib");
    EXPECT_EQ(window->sub_win_count(), 1);

    list->findChild<QAction*>(QStringLiteral("action_add"))->trigger();
    EXPECT_FALSE(window->get_model()->is_saved());
    const LateralContributionPtr lc
        = window->get_model()->river()->lateral_contribution()->get(QStringLiteral("liquid"), 0);
    list->findChild<QTableView*>(QStringLiteral("tableView_liquid"))->selectRow(0);
    list->edit();
    // The second call for the same row must not add an editor, so the count below stays at 1.
    list->edit();
    auto* editor = list->get_sub_window<EditLateralContributionWindow>({ window->get_model(), nullptr, lc.get() });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(list->sub_win_count(), 1);

    // A new name in the list reaches the editor's title through the main window.
    auto* model = list->table_model(QStringLiteral("liquid"));
    model->setData(model->index(0, 0), QStringLiteral("Tributary"));
    EXPECT_TRUE(wait_until([&] { return editor->windowTitle().contains(QStringLiteral("Tributary")); }))
        << editor->windowTitle().toStdString();
}

}
