/*
 * Opens the network editor from the main window by two different actions and checks that they
 * share one window, that the main window's summary follows a node added in the editor, and that
 * closing the study takes the editor away.
 */
#include "gui/mainwindow/MainWindowFixture.h"
#include "gui/mainwindow/WidgetInfo.h"
#include "gui/network/GraphWidget.h"
#include "gui/network/NetworkWindow.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

TEST_F(MainWindowTest, TwoRequestsForTheNetworkEditorGiveOneWindow)
{
    auto window = make_window();
    trigger(*window, "action_menu_new");
    // The dialog is still open when the trigger returns, so it can be found and accepted here
    // without when_modal.
    window->findChild<QDialog*>()->accept();
    ASSERT_NE(window->get_model(), nullptr);
    trigger(*window, "action_menu_edit_network");
    trigger(*window, "action_toolBar_network");
    EXPECT_EQ(window->findChildren<NetworkWindow*>().size(), 1);
    auto* editor = window->get_sub_window<NetworkWindow>({ window->get_model(), nullptr });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("River network - New study"));
    // The summary follows the editor at the next dispatch.
    auto* nodes = window->tab_info()->findChild<QLabel*>(QStringLiteral("label_nodes"));
    EXPECT_TRUE(nodes->text().startsWith(QStringLiteral("2 "))) << nodes->text().toStdString();
    editor->graph_widget()->add_node({ 500, 500 });
    window->_do_propagate_update();
    EXPECT_TRUE(nodes->text().startsWith(QStringLiteral("2 "))) << "a node no reach touches is not counted as enabled";
    EXPECT_TRUE(nodes->text().contains(QStringLiteral("(1)"))) << nodes->text().toStdString();
    // The added node leaves the study changed, so closing it asks a question; the answer has to be
    // ready before the trigger below.
    when_modal([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Discard)->click(); });
    trigger(*window, "action_menu_close");
    EXPECT_TRUE(wait_until([&] { return window->findChildren<NetworkWindow*>().isEmpty(); }));
}

}
