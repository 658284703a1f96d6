/*
 * Opens a saved study in a visible main window and drives the Undo and Redo entries of its Edit
 * menu through two editors. The model's count of liquid conditions shows whether a menu action
 * reached the data, while the enabled flags show which editor's stack the menu follows. The
 * sequence of activations matters, since later checks build on the one condition added at the
 * start.
 */
#include "MainWindowFixture.h"

#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "gui/boundary_condition/BoundaryConditionWindow.h"
#include "gui/lateral_contribution/LateralContributionWindow.h"

namespace {

struct EditMenuTest : MainWindowTest {
    std::unique_ptr<ApplicationWindow> window;

    void SetUp() override
    {
        const QString file = path(QStringLiteral("work.tavelo"));
        write_study(file, QStringLiteral("work"));
        window = make_window();
        window->show();
        ASSERT_TRUE(window->open_study(file));
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    static bool activate(QWidget* w)
    {
        // The window system grants activation later, so the helper waits until Qt reports the
        // window as active.
        w->activateWindow();
        return wait_until([w] { return QApplication::activeWindow() == w; });
    }
    int conditions() const { return window->get_model()->river()->boundary_condition()->len(QStringLiteral("liquid")); }
};

// Undo and Redo of the Edit menu act on the editor active last, and say
// whether it has something to undo: not on another editor's stack.
TEST_F(EditMenuTest, UndoAndRedoActOnTheActiveEditorOnly)
{
    EXPECT_FALSE(action("action_menu_undo")->isEnabled()) << "no editor open";
    trigger(*window, "action_menu_boundary_conditions");
    auto* list = window->get_sub_window<BoundaryConditionWindow>({ window->get_model(), nullptr });
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(activate(list));
    EXPECT_FALSE(action("action_menu_undo")->isEnabled()) << "nothing to undo yet";

    list->findChild<QAction*>(QStringLiteral("action_add"))->trigger();
    ASSERT_EQ(conditions(), 1);
    EXPECT_TRUE(action("action_menu_undo")->isEnabled());
    EXPECT_FALSE(action("action_menu_redo")->isEnabled());

    // The main window's own menu is used with the main window active.
    ASSERT_TRUE(activate(window.get()));
    // The list keeps the menu although it is no longer the active window: its stack is undone,
    // taking the count from 1 to 0, and Redo brings it back to 1.
    trigger(*window, "action_menu_undo");
    EXPECT_EQ(conditions(), 0);
    EXPECT_FALSE(action("action_menu_undo")->isEnabled());
    EXPECT_TRUE(action("action_menu_redo")->isEnabled());
    trigger(*window, "action_menu_redo");
    EXPECT_EQ(conditions(), 1);
    EXPECT_TRUE(action("action_menu_undo")->isEnabled());

    // Another editor with nothing to undo takes the menu over.
    trigger(*window, "action_menu_edit_lateral_contribution");
    auto* lateral = window->get_sub_window<LateralContributionWindow>({ window->get_model(), nullptr });
    ASSERT_NE(lateral, nullptr);
    ASSERT_TRUE(activate(lateral));
    EXPECT_FALSE(action("action_menu_undo")->isEnabled());
    ASSERT_TRUE(activate(list));
    EXPECT_TRUE(action("action_menu_undo")->isEnabled());

    // Closing the list takes its stack away from the menu but undoes nothing, so the added
    // condition stays in the model.
    list->close();
    EXPECT_TRUE(wait_until([this] { return !action("action_menu_undo")->isEnabled(); })) << "its editor is gone";
    EXPECT_EQ(conditions(), 1);
}

}
