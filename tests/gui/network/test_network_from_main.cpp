#include "gui/mainwindow/MainWindowFixture.h"
#include "gui/network/NetworkWindow.h"

#include <QAbstractButton>

namespace {

TEST_F(MainWindowTest, TwoRequestsForTheNetworkEditorGiveOneWindow)
{
    auto window = make_window();
    trigger(*window, "action_menu_new");
    window->findChild<QDialog*>()->accept();
    ASSERT_NE(window->get_model(), nullptr);
    trigger(*window, "action_menu_edit_network");
    trigger(*window, "action_toolBar_network");
    EXPECT_EQ(window->findChildren<NetworkWindow*>().size(), 1);
    auto* editor = window->get_sub_window<NetworkWindow>({ window->get_model(), nullptr });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("River network - MyNewStudy"));
    when_modal([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Discard)->click(); });
    trigger(*window, "action_menu_close");
    EXPECT_TRUE(wait_until([&] { return window->findChildren<NetworkWindow*>().isEmpty(); }));
}

}
