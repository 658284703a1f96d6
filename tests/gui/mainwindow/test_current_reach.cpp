// The current reach: kept with the study, switched from any reach editor,
// and the editors of several reaches shown side by side.
#include "MainWindowFixture.h"

#include <QScreen>

#include "core/geometry/ProfileXYZ.h"
#include "gui/framework/ReachCombo.h"
#include "gui/friction/FrictionsWindow.h"
#include "gui/geometry/GeometryReachTableModel.h"
#include "gui/geometry/GeometryWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

namespace {

// Rows in edges() stand for the reaches throughout: 0 is the default reach, 1 is "Second". The
// helpers find reaches and windows afresh on each call, because the tests close, reopen and
// replace them.
struct CurrentReachTest : MainWindowTest {
    QString file = path(QStringLiteral("two.tavelo"));
    std::unique_ptr<ApplicationWindow> window;

    // The default network and a second reach, "Second", whose geometry has
    // two cross-sections; the first reach has none.
    void SetUp() override
    {
        auto study = Study::new_(QStringLiteral("two"), QString());
        River& river = *study->river();
        // Runs before add_edge() so that the default reach takes row 0 and the added one row 1.
        river.init_default();
        const auto second = river.add_edge(river.nodes().back(), river.add_node(1300, 1100));
        second->set(QStringLiteral("name"), QStringLiteral("Second"));
        // number_profiles() grows with each insertion, so both sections are appended: kp 0 at
        // index 0, then kp 100 at index 1.
        for (double kp : { 0.0, 100.0 })
            second->reach()->insert(second->reach()->number_profiles())->set_kp(kp);
        second->reach()->profile(0)->set_name(QStringLiteral("first of second"));
        study->set_filename(file);
        // The study is written here and opened again through the window, so the tests work on
        // loaded objects and not on those built above.
        ASSERT_TRUE(study->save());
        window = make_window();
        ASSERT_TRUE(window->open_study(file));
    }

    // Dereferences the model, so a study has to be open. The reference must not be kept across
    // close_study(), as the study opened next is another object.
    Study& study() const { return *window->get_model(); }
    RiverReachPtr reach(int row) const { return study().river()->edges()[size_t(row)]; }
    QString shown_reach() const { return window->findChild<QLabel*>(QStringLiteral("label_current_reach"))->text(); }
    // The key has to match the one the editor was opened with: the study, the configuration and
    // the geometry inside the river reach, not the river reach itself. Null is read as no editor
    // for that row.
    GeometryWindow* geometry_of(int row) const
    {
        return window->get_sub_window<GeometryWindow>({ &study(), conf.get(), reach(row)->reach().get() });
    }
    // The window opens the editor of the current reach, so that is set first. ASSERT_* cannot be
    // used in a function that returns a value, so a failure gives null and the caller has to check
    // it.
    GeometryWindow* open_geometry(int row)
    {
        study().set_current_reach(reach(row));
        window->open_geometry();
        GeometryWindow* opened = geometry_of(row);
        EXPECT_NE(opened, nullptr);
        if (opened)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
        return opened;
    }
    // Selects a row as a user would. Qt does not emit activated() for setCurrentIndex(), so the
    // signal is sent by hand once the index is in place. A failed ASSERT leaves only this helper,
    // not the test that called it.
    static void choose(QWidget* editor, int row)
    {
        auto* combo = editor->findChild<ReachComboBox*>(QStringLiteral("comboBox_reach"));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
    // Windows that are registered but hidden are not counted; the condition adds 1 or 0 for each
    // entry.
    int open_count(const char* name) const
    {
        int count = 0;
        for (const auto& entry : window->sub_win_list())
            count += entry.first == QLatin1String(name) && entry.second->isVisible();
        return count;
    }
};

TEST_F(CurrentReachTest, TheChosenReachComesBackWithTheStudy)
{
    EXPECT_EQ(study().river()->chosen_reach(), nullptr) << "none chosen yet";
    study().set_current_reach(reach(1));
    // Choosing marks nothing: it goes with the next save of an edit.
    study().set_description(QStringLiteral("edited"));
    trigger(*window, "action_menu_save");
    // The file is read again until the choice appears in it, so the test does not depend on the
    // save being complete when trigger() returns.
    ASSERT_TRUE(wait_until([this] {
        const auto written = Study::open(file);
        return written->river()->chosen_reach() != nullptr;
    }));
    ASSERT_TRUE(window->close_study());
    ASSERT_TRUE(window->open_study(file));
    ASSERT_NE(study().current_reach(), nullptr);
    EXPECT_EQ(study().current_reach()->name(), QStringLiteral("Second"));
    EXPECT_EQ(shown_reach(), QStringLiteral("Second"));

    // Only browsing: no save is asked, and the reach is back all the same.
    study().set_current_reach(reach(0));
    ASSERT_TRUE(study().is_saved());
    ASSERT_TRUE(window->close_study());
    ASSERT_TRUE(window->open_study(file));
    ASSERT_NE(study().current_reach(), nullptr);
    // Compared by name: study() is now the reloaded object, so the reach chosen before closing is
    // not the same pointer.
    EXPECT_EQ(study().current_reach()->name(), reach(0)->name());
    EXPECT_TRUE(study().is_saved());
}

// The editor shows the chosen reach where it was, its registry key follows;
// a reach whose editor is open already brings that one forward.
TEST_F(CurrentReachTest, TheReachComboSwitchesTheEditorOrBringsTheOpenOneForward)
{
    // A QPointer turns null when its window is destroyed, which is how the test sees the old
    // editor go without touching a dangling pointer.
    QPointer<GeometryWindow> first = open_geometry(0);
    ASSERT_TRUE(first);
    first->setGeometry(100, 80, 900, 500);
    // Read back rather than taken from the numbers above, since the platform may adjust the
    // geometry it was asked for.
    const QRect place = first->geometry();
    EXPECT_EQ(first->model()->rowCount(), 0);
    auto* combo = first->findChild<ReachComboBox*>(QStringLiteral("comboBox_reach"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), reach(0)->name());

    choose(first, 1);
    ASSERT_TRUE(wait_until([&] { return first.isNull(); })) << "the first reach's editor made way";
    GeometryWindow* second = geometry_of(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->windowTitle().endsWith(QStringLiteral(" - Second"))) << second->windowTitle().toStdString();
    // The last part of the key must have moved to the new reach, otherwise later lookups by reach
    // would miss this editor.
    EXPECT_EQ(second->hash().data.back(), reach(1)->reach().get());
    EXPECT_EQ(second->model()->rowCount(), 2);
    EXPECT_EQ(second->model()->data(second->model()->index(0, 0)).toString(), QStringLiteral("first of second"));
    EXPECT_EQ(second->geometry(), place) << "in the same place";
    EXPECT_EQ(
        second->findChild<ReachComboBox*>(QStringLiteral("comboBox_reach"))->currentText(), QStringLiteral("Second"));
    EXPECT_EQ(study().current_reach(), reach(1));
    EXPECT_TRUE(wait_until([this] { return shown_reach() == QLatin1String("Second"); })) << "the summary follows";
    EXPECT_EQ(geometry_of(0), nullptr);
    EXPECT_EQ(open_count(GeometryWindow::_tavelo_name), 1);

    // The editor of "Second" is still open here, so choosing row 1 in this one takes the other
    // path: bring forward instead of switch.
    QPointer<GeometryWindow> again = open_geometry(0);
    ASSERT_TRUE(again);
    choose(again, 1);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a wrong
    // deletion the time to show.
    QTest::qWait(20);
    EXPECT_TRUE(again) << "the open editor of that reach came forward instead";
    EXPECT_EQ(geometry_of(1), second);
    EXPECT_EQ(open_count(GeometryWindow::_tavelo_name), 2);
    // choose() had set this combo to row 1, so the editor must have put it back to row 0.
    EXPECT_EQ(again->findChild<ReachComboBox*>(QStringLiteral("comboBox_reach"))->currentText(), reach(0)->name())
        << "this one still shows its own reach";
}

TEST_F(CurrentReachTest, TheFrictionEditorSwitchesItsReachToo)
{
    study().set_current_reach(reach(0));
    window->open_frictions();
    // Unlike the geometry editor, this one is keyed by the river reach itself and has no
    // configuration in its key.
    QPointer<FrictionsWindow> first = window->get_sub_window<FrictionsWindow>({ &study(), nullptr, reach(0).get() });
    ASSERT_TRUE(first);
    choose(first, 1);
    ASSERT_TRUE(wait_until([&] { return first.isNull(); }));
    auto* second = window->get_sub_window<FrictionsWindow>({ &study(), nullptr, reach(1).get() });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->reach(), reach(1));
    EXPECT_TRUE(second->windowTitle().endsWith(QStringLiteral(" - Second")));
}

TEST_F(CurrentReachTest, GeometryWindowsOfTwoReachesCascade)
{
    window->show();
    GeometryWindow* first = open_geometry(0);
    GeometryWindow* second = open_geometry(1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->pos(), second->pos());
    // The step is measured between the frame corners, title bar included. Both windows were waited
    // for in open_geometry(), so they are on screen when compared.
    EXPECT_EQ(second->frameGeometry().topLeft(),
        first->frameGeometry().topLeft() + QPoint(WindowToolKit::cascade_step, WindowToolKit::cascade_step));
    EXPECT_TRUE(first->screen()->availableGeometry().contains(second->frameGeometry())) << "and stays on the screen";
}

}
