/*
 * Drives three study editors of the main window through their menu actions: disabled while no
 * study is set, then one sub-window per study however often the action runs. Each table row pairs
 * an action's object name with a typed lookup, so one loop serves three window classes.
 */
#include "gui/additional_files/AddFileListWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "gui/rep_lines/REPLineListWindow.h"
#include "gui/solver_parameters/SolverParametersWindow.h"

namespace {

template <class W> W* registered(ApplicationWindow& window, Study* study)
{
    return window.get_sub_window<W>({ study, nullptr });
}

TEST_F(MainWindowTest, ExtraEditorsOpenOncePerStudy)
{
    auto window = make_window();
    const struct {
        const char* action;
        std::function<QWidget*(ApplicationWindow&, Study*)> find;
    } cases[] = {
        { "action_menu_additional_file", &registered<AddFileListWindow> },
        { "action_menu_rep_additional_lines", &registered<REPLineListWindow> },
        { "action_menu_numerical_parameter", &registered<SolverParametersWindow> },
    };
    for (const auto& c : cases)
        EXPECT_FALSE(window->findChild<QAction*>(QString::fromLatin1(c.action))->isEnabled()) << c.action;

    auto study = Study::new_(QStringLiteral("Loire"), QString());
    study->river()->init_default();
    // Taken before the move, as study must not be read after it; the raw pointer stays the lookup
    // key and relies on the window keeping the study alive.
    Study* s = study.get();
    window->set_model(std::move(study));
    for (const auto& c : cases) {
        // Counted anew each round because the windows of earlier rounds stay open.
        const int before = window->sub_win_count();
        trigger(*window, c.action);
        QWidget* opened = c.find(*window, s);
        ASSERT_NE(opened, nullptr) << c.action;
        EXPECT_TRUE(opened->isVisible());
        trigger(*window, c.action);
        EXPECT_EQ(window->sub_win_count(), before + 1) << c.action;
        EXPECT_EQ(c.find(*window, s), opened);
    }
}

}
