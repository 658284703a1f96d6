/*
 * Checks how windows register with the window that owns them, under a key made of class name, ui
 * name and data pointers. Root is the top owner and records the flags that climb to it;
 * ReachWindow is a window keyed by the address of a Reach. A window counts as soon as it is
 * constructed with its owner as parent, and stops counting when it closes or finishes. The object
 * itself can outlive that moment, which is why tests use QPointer or delete by hand.
 */
#include "gui/framework/DummyWindow.h"
#include "gui/framework/TaveloDialog.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <gtest/gtest.h>

namespace {

// Empty on purpose: a key uses just the address, so r1 and r2 make two keys.
struct Reach { };

// A window opened per reach, as the editors are.
class ReachWindow : public TaveloWindow {
public:
    static constexpr const char* _tavelo_ui = "dummy";
    static constexpr const char* _tavelo_name = "ReachWindow";

    ReachWindow(Reach* reach, QWidget* parent)
        : TaveloWindow(window_class<ReachWindow>(), QStringLiteral("Reach"), nullptr, nullptr, nullptr, parent)
    {
        // Added after the data the base constructor set. The whole has to equal reach_key(), {
        // nullptr, nullptr, reach }, or a lookup would miss the window.
        _hash_data << reach;
    }
};

// The root of the registry: records what climbs up to it.
class Root : public DummyWindow {
public:
    QVector<Modules> received;
    int list_updates = 0;
    void _propagate_update(Modules key) override { received << key; }
    void _update_window_list() override { ++list_updates; }

    // The opening pattern every caller follows.
    template <class W, class... A> W* open(const HashData& data, A... args)
    {
        // An open window is left as it is and the caller gets null; get_sub_window() is the way to
        // reach it.
        if (sub_window_exists<W>(data))
            return nullptr;
        auto* w = new W(args..., this);
        w->show();
        return w;
    }
};

HashData reach_key(Reach* reach) { return { nullptr, nullptr, reach }; }

TEST(Registry, OneWindowPerKey)
{
    Root root;
    Reach r1, r2;
    ReachWindow* first = root.open<ReachWindow>(reach_key(&r1), &r1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(root.open<ReachWindow>(reach_key(&r1), &r1), nullptr);
    EXPECT_EQ(root.sub_win_count(), 1);
    EXPECT_EQ(root.get_sub_window<ReachWindow>(reach_key(&r1)), first);

    ReachWindow* second = root.open<ReachWindow>(reach_key(&r2), &r2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(root.sub_win_count(), 2);
    // Same data under another class name is another window.
    EXPECT_FALSE(root.sub_window_exists<DummyWindow>(reach_key(&r1)));
    // Three calls to open() but two updates, as the refused one built no window.
    EXPECT_EQ(root.list_updates, 2);
    // Closes the windows while the reaches they are keyed by are still in scope.
    root._close_sub_window();
}

TEST(Registry, ClosingAnOwnerClosesWhatItOpened)
{
    Root root;
    Reach r1, r2;
    QPointer<ReachWindow> editor = root.open<ReachWindow>(reach_key(&r1), &r1);
    ASSERT_FALSE(editor.isNull());
    // The editor opens a sub-editor of its own.
    QPointer<ReachWindow> sub = new ReachWindow(&r2, editor);
    EXPECT_EQ(editor->sub_win_count(), 1);

    editor->close();
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(root.sub_win_count(), 0);
    EXPECT_FALSE(root.sub_win_exists(TaveloWindowTools::_hash(window_class<ReachWindow>(), reach_key(&r1))));
    // Each closing window told its owners the window list changed.
    EXPECT_EQ(root.received, (QVector<Modules> { Modules::WINDOW_LIST, Modules::WINDOW_LIST }));

    // Closed windows are deleted through a deferred event. No event loop runs here, so the event
    // is delivered by hand; until then both pointers stay valid, as the checks above need.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(sub.isNull());
    // Opening again makes a new window with an empty history.
    ReachWindow* again = root.open<ReachWindow>(reach_key(&r1), &r1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->undo_stack()->count(), 0);
    root._close_sub_window();
}

TEST(Registry, ChangesClimbTheChainOfOwners)
{
    Root root;
    Reach r1, r2;
    auto* editor = root.open<ReachWindow>(reach_key(&r1), &r1);
    auto* sub = new ReachWindow(&r2, editor);
    sub->_propagate_update(Modules::GEOMETRY | Modules::FRICTION);
    // The two flags arrive as one combined value, not as two updates.
    EXPECT_EQ(root.received, (QVector<Modules> { Modules::GEOMETRY | Modules::FRICTION }));
    root._close_sub_window();
}

TEST(Registry, DialogLeavesTheRegistryWhenItFinishes)
{
    Root root;
    auto* dialog
        = new TaveloDialog(window_class<TaveloDialog>(), QStringLiteral("Dialog"), nullptr, nullptr, nullptr, &root);
    EXPECT_EQ(root.sub_win_count(), 1);
    EXPECT_TRUE(root.sub_window_exists<TaveloDialog>({ nullptr, nullptr }));
    dialog->accept();
    EXPECT_EQ(root.sub_win_count(), 0);
    // Finishing took the dialog out of the registry but did not delete it.
    delete dialog;
}

TEST(WindowTools, TitleAndUndoHooks)
{
    DummyWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavelo Dummy Window"));
    EXPECT_EQ(
        window.hash(), (WindowKey { QStringLiteral("DummyWindow"), QStringLiteral("dummy"), { nullptr, nullptr } }));
    int value = 0;
    struct Bump : QUndoCommand {
        int& v;
        explicit Bump(int& x)
            : v(x)
        {
        }
        void redo() override { ++v; }
        void undo() override { --v; }
    };
    // push() runs redo() at once, so value goes 0 to 1 here, back to 0 on _undo() and to 1 again
    // on _redo(). The stack owns the command.
    window.undo_stack()->push(new Bump(value));
    window._undo();
    EXPECT_EQ(value, 0);
    window._redo();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(window.findChildren<QShortcut*>().size(), 4);
}

}
