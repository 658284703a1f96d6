/*
 * Follows a reservoir through the main window: the list window opens from the menu, an editor
 * opens from the list, and a renaming in the list travels on to the editor's title. Windows are
 * looked up by type together with the objects they show, so the lookup must name the same study
 * and reservoir.
 */
#include "core/model/reservoir/ReservoirList.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirListModel.h"
#include "gui/reservoir/ReservoirWindow.h"

#include <QTableView>

namespace {

TEST_F(MainWindowTest, TheReservoirListOpensOncePerStudyAndItsEditorsFollowIt)
{
    const QString file = path(QStringLiteral("work.tavelo"));
    write_study(file, QStringLiteral("work"));
    auto window = make_window();
    ASSERT_TRUE(window->open_study(file));
    trigger(*window, "action_menu_edit_reservoirs");
    auto* list = window->get_sub_window<ReservoirWindow>({ window->get_model(), nullptr });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Reservoir - work"));
    // The same menu entry again must bring up the existing list, so the count stays at one.
    trigger(*window, "action_menu_edit_reservoirs");
    EXPECT_EQ(window->sub_win_count(), 1);

    list->findChild<QAction*>(QStringLiteral("action_add"))->trigger();
    EXPECT_FALSE(window->get_model()->is_saved());
    const ReservoirPtr reservoir = window->get_model()->river()->reservoir()->get(0);
    auto* view = list->findChild<QTableView*>(QStringLiteral("tableView"));
    // edit() takes no argument; the selected row tells it which reservoir to open.
    view->selectRow(0);
    list->edit();
    auto* editor = list->get_sub_window<EditReservoirWindow>({ window->get_model(), nullptr, reservoir.get() });
    ASSERT_NE(editor, nullptr);

    // A new name in the list reaches the editor's title through the main
    // window, and leaves the list's selection alone.
    list->table_model()->setData(list->table_model()->index(0, 0), QStringLiteral("Upper lake"));
    // Polls, because the title need not have changed yet when setData() returns.
    EXPECT_TRUE(wait_until([&] { return editor->windowTitle().contains(QStringLiteral("Upper lake")); }))
        << editor->windowTitle().toStdString();
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0, QModelIndex()));
}

}
