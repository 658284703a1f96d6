/*
 * Opens geometry windows from the main window's menu and toolbar and checks which reach each one
 * shows. A study with a river is built and handed to the main window first; the river's current
 * reach then decides what the actions open.
 */
#include "gui/geometry/GeometryWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"

#include <QMessageBox>

namespace {

using OpenGeometry = MainWindowTest;

// Keeps the order of the main window's list, so index 1 is the window opened second. The cast
// gives null for other window types, which are skipped.
QVector<GeometryWindow*> geometry_windows(const ApplicationWindow& main)
{
    QVector<GeometryWindow*> windows;
    for (const auto& entry : main.sub_win_list())
        if (auto* w = qobject_cast<GeometryWindow*>(entry.second.data()))
            windows << w;
    return windows;
}

TEST_F(OpenGeometry, OneWindowPerCurrentReach)
{
    auto main = make_window();
    auto study = Study::new_(QStringLiteral("geo"), QString());
    study->river()->init_default();
    River& river = *study->river();
    const RiverReachPtr first = river.current_reach();
    const RiverReachPtr second = river.add_edge(river.add_node(0, 0), river.add_node(10, 10));
    main->set_model(std::move(study));

    river.set_current_reach(first);
    trigger(*main, "action_menu_edit_geometry");
    trigger(*main, "action_toolBar_geometry");
    ASSERT_EQ(geometry_windows(*main).size(), 1);
    // The menu and the toolbar were both triggered for the same reach, and the second one reused
    // the open window.
    EXPECT_EQ(geometry_windows(*main)[0]->reach(), first->reach());
    river.set_current_reach(second);
    trigger(*main, "action_toolBar_geometry");
    ASSERT_EQ(geometry_windows(*main).size(), 2);
    EXPECT_EQ(geometry_windows(*main)[1]->reach(), second->reach());
    // The reach's address is part of the key, which is what gives the second reach its own window.
    EXPECT_EQ(
        geometry_windows(*main)[1]->hash_data(), (HashData { main->get_model(), conf.get(), second->reach().get() }));
}

TEST_F(OpenGeometry, WithoutCurrentReachTheUserIsAskedForOne)
{
    auto main = make_window();
    auto study = Study::new_(QStringLiteral("geo"), QString());
    study->river()->init_default();
    // The study has a reach, but none is made current.
    study->river()->add_edge(study->river()->add_node(0, 0), study->river()->add_node(10, 10));
    main->set_model(std::move(study));

    EXPECT_EQ(box_text_of(*main, "action_menu_edit_geometry"), QStringLiteral("Please select a reach"));
    EXPECT_TRUE(geometry_windows(*main).isEmpty());
}

}
