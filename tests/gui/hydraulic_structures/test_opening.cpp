/*
 * Drives the main window's hydraulic structures entry: disabled until a study is open, then
 * opening one list window that is found again by its key, the study and a null pointer.
 */
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"

namespace {

// The main window's entry opens the study's structure list once; asking
// again brings that window back.
TEST_F(MainWindowTest, HydraulicStructuresEntryOpensOneListPerStudy)
{
    auto window = make_window();
    auto* action = window->findChild<QAction*>(QStringLiteral("action_menu_edit_hydraulic_structures"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());

    const QString file = path(QStringLiteral("river.tavelo"));
    write_study(file, QStringLiteral("River"));
    // Set before the open action runs, which takes it as the file to load; the model exists as
    // soon as the trigger returns.
    open_answer = file;
    trigger(*window, "action_menu_open");
    ASSERT_NE(window->get_model(), nullptr);
    EXPECT_TRUE(action->isEnabled());

    trigger(*window, "action_menu_edit_hydraulic_structures");
    // Searched anew at each call, so the count after the second trigger would show a duplicate
    // window.
    const auto windows = [&] { return window->findChildren<HydraulicStructuresWindow*>(); };
    ASSERT_EQ(windows().size(), 1);
    HydraulicStructuresWindow* list = windows().first();
    EXPECT_EQ(list->hash_data(), (HashData { window->get_model(), nullptr }));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Hydraulic Structures - River"));
    EXPECT_EQ(window->get_sub_window<HydraulicStructuresWindow>({ window->get_model(), nullptr }), list);

    trigger(*window, "action_menu_edit_hydraulic_structures");
    EXPECT_EQ(windows().size(), 1);

    // The list edits the open study.
    list->findChild<QAction*>(QStringLiteral("action_add"))->trigger();
    EXPECT_EQ(window->get_model()->river()->hydraulic_structures()->len(), 1);
}

}
