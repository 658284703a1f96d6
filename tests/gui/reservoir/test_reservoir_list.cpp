/*
 * Checks the reservoir list window against the study behind it: choosing nodes, editing names,
 * adding, deleting and opening editors, with undo and redo. A test fills the study, calls open(),
 * acts through the view, the model or the named actions, then compares cells, reservoir objects
 * and the undo stack. open() has to come before the other helpers, because the model and view they
 * use are taken from the window it builds. The last test opens no window and pushes the list
 * commands on an undo stack of its own.
 */
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirFixture.h"
#include "gui/reservoir/ReservoirListCommands.h"
#include "gui/reservoir/ReservoirListModel.h"
#include "gui/reservoir/ReservoirWindow.h"
#include "support/LogOf.h"

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

using namespace reservoir;

namespace {

struct ReservoirList_ : ReservoirStudy {
    std::unique_ptr<ReservoirWindow> window;
    ReservoirListModel* model = nullptr;
    QTableView* view = nullptr;

    // Builds the window on the current study and looks up its model and view. Both pointers are
    // borrowed from the window, so they hold only until it is reset or replaced.
    void open()
    {
        window = std::make_unique<ReservoirWindow>(study.get());
        model = window->table_model();
        view = window->findChild<QTableView*>(QStringLiteral("tableView"));
        window->show();
    }

    // The leading :: selects the free helper; the plain name would find this member instead.
    void trigger(const char* action) { ::trigger(window.get(), action); }
    void select_rows(const QVector<int>& rows) { ::select_rows(view, rows); }

    // Chooses a text in the node cell's combo, as the user does.
    void choose_node(int row, const QString& text)
    {
        // The combo of an earlier choice is only scheduled for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QModelIndex cell = model->index(row, model->column_of(QStringLiteral("node")));
        view->setCurrentIndex(cell);
        view->edit(cell);
        // The editor is found by type alone, so a combo left over from an earlier choice could be
        // picked up in place of the new one.
        auto* combo = view->findChild<QComboBox*>();
        // A fatal assertion leaves this helper only; the calling test goes on to its own checks.
        ASSERT_NE(combo, nullptr);
        combo->setCurrentText(text);
        // Lets events queued by the new text run before the caller looks at the study.
        QCoreApplication::processEvents();
    }

    QString cell(int row, const char* key) const
    {
        return model->index(row, model->column_of(QString::fromLatin1(key))).data().toString();
    }
};

TEST_F(ReservoirList_, TheNodeComboOffersTheInternalNodesOnly)
{
    // The two ends of a chain are not internal: A-B has nothing to offer, while A-B-C-D offers B
    // and C.
    const struct {
        QStringList chain;
        QStringList choices;
    } cases[] = {
        { { "A", "B" }, { "Not associated" } },
        { { "A", "B", "C", "D" }, { "Not associated", "B", "C" } },
    };
    for (const auto& c : cases) {
        study = Study::new_(QStringLiteral("Lake"), QString());
        make_chain(c.chain);
        reservoirs()->new_(0);
        open();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Reservoir - Lake"));
        EXPECT_EQ(cell(0, "node"), QStringLiteral("Not associated"));
        const QModelIndex node_cell = model->index(0, 1);
        view->edit(node_cell);
        auto* combo = view->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, c.choices);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Not associated"));
        // The window was given the study's plain pointer, so it goes before the next round
        // replaces the study.
        window.reset();
    }
}

TEST_F(ReservoirList_, ANodeHandedToAnotherReservoirComesBackOnUndo)
{
    make_chain({ "A", "B", "C", "D" });
    // new_(0) inserts at the top, so the reservoir created first ends up in row 1 and the later
    // one in row 0.
    const ReservoirPtr second = reservoirs()->new_(0);
    const ReservoirPtr first = reservoirs()->new_(0);
    first->set_node(node("B"));
    second->set_node(node("C"));
    open();

    choose_node(1, QStringLiteral("B"));
    EXPECT_EQ(second->node(), node("B"));
    EXPECT_FALSE(first->has_node());
    EXPECT_EQ(cell(0, "node"), QStringLiteral("Not associated"));
    EXPECT_EQ(cell(1, "node"), QStringLiteral("B"));
    // Taking B from one reservoir and giving it to the other is a single command, so one undo
    // restores both.
    ASSERT_EQ(window->undo_stack()->count(), 1);

    window->_undo();
    EXPECT_EQ(first->node(), node("B"));
    EXPECT_EQ(second->node(), node("C"));
    window->_redo();
    EXPECT_EQ(second->node(), node("B"));
    EXPECT_FALSE(first->has_node());

    // "Not associated" takes the node away; the same choice again is no change.
    choose_node(1, QStringLiteral("Not associated"));
    EXPECT_FALSE(second->has_node());
    // Given to the model directly, since a combo already on this text would signal no change.
    model->setData(model->index(1, 1), QStringLiteral("Not associated"));
    EXPECT_EQ(window->undo_stack()->count(), 2);
    window->_undo();
    EXPECT_EQ(second->node(), node("B"));
}

TEST_F(ReservoirList_, NamesAreEditedWithUndo)
{
    make_chain({ "A", "B" });
    const ReservoirPtr reservoir = reservoirs()->new_(0);
    // name() gives a substitute text while the stored name is empty.
    const QString unnamed = reservoir->name();
    open();
    EXPECT_EQ(cell(0, "name"), unnamed);
    // Committing the displayed "R<n>" names nothing.
    model->setData(model->index(0, 0), unnamed);
    EXPECT_EQ(window->undo_stack()->count(), 0);
    model->setData(model->index(0, 0), QStringLiteral("Upper lake"));
    EXPECT_EQ(cell(0, "name"), QStringLiteral("Upper lake"));
    window->_undo();
    // Undo brings back the empty stored name, not the substitute text the cell displays.
    EXPECT_EQ(reservoir->stored_name(), QString());
    EXPECT_EQ(cell(0, "name"), unnamed);
}

TEST_F(ReservoirList_, AddAndDeleteGoThroughTheSelectionAndUndoToTheSameObjects)
{
    make_chain({ "A", "B" });
    open();
    trigger("action_add"); // empty list: row 0
    trigger("action_add"); // no selection: row 0
    ASSERT_EQ(reservoirs()->len(), 2);
    // The lists hold shared pointers, so comparing them later checks for the very same objects and
    // not for equal copies.
    const auto two = objects();
    // With row 1 selected the new reservoir takes row 1 and pushes the old one down to row 2.
    select_rows({ 1 });
    trigger("action_add");
    ASSERT_EQ(reservoirs()->len(), 3);
    EXPECT_EQ(reservoirs()->get(0), two[0]);
    EXPECT_EQ(reservoirs()->get(2), two[1]);
    const auto three = objects();

    view->selectionModel()->clearSelection();
    // Nothing is selected, so no command is pushed and the count stays at the three additions.
    trigger("action_delete");
    EXPECT_EQ(window->undo_stack()->count(), 3);
    select_rows({ 0, 2 });
    trigger("action_delete");
    EXPECT_EQ(objects(), std::vector<ReservoirPtr> { three[1] });
    window->_undo();
    EXPECT_EQ(objects(), three);
    // The first undo brought back rows 0 and 2; this one takes out the third addition.
    window->_undo();
    EXPECT_EQ(objects(), two);
    window->_redo();
    EXPECT_EQ(objects(), three);
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(ReservoirList_, EditOpensOneEditorPerReservoirAndCopyPasteOnlyLog)
{
    make_chain({ "A", "B", "C" });
    reservoirs()->new_(0);
    // Inserted at the top, so "Lake" is row 0 and the unnamed reservoir moves to row 1.
    const ReservoirPtr lake = reservoirs()->new_(0);
    lake->set_name(QStringLiteral("Lake"));
    lake->set_node(node("B"));
    open();
    select_rows({ 0 });
    trigger("action_edit");
    ASSERT_EQ(window->sub_win_count(), 1);
    // An editor is looked up by the study and the reservoir it was opened for, which is also what
    // keeps a reservoir from getting two.
    auto* editor = window->get_sub_window<EditReservoirWindow>({ study.get(), nullptr, lake.get() });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Reservoir - Lake  - Lake (%1) (B)").arg(lake->id()));
    trigger("action_edit");
    EXPECT_EQ(window->sub_win_count(), 1);
    // Row 0 already has its editor, so the count rises by one and not by two.
    select_rows({ 0, 1 });
    trigger("action_edit");
    EXPECT_EQ(window->sub_win_count(), 2);
    EXPECT_TRUE(window->get_sub_window<EditReservoirWindow>({ study.get(), nullptr, reservoirs()->get(1).get() })
                    ->windowTitle()
                    .endsWith(QStringLiteral("(Not associated)")));

    const QString log = log_of([&] {
        window->_copy();
        window->_paste();
    });
    EXPECT_TRUE(log.contains(QStringLiteral("TODO: copy"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TODO: paste"))) << log.toStdString();
    EXPECT_EQ(reservoirs()->len(), 2);
}

TEST_F(ReservoirList_, TheCanvasCommandsUndoToTheSameObjects)
{
    make_chain({ "A", "B", "C" });
    const ReservoirPtr existing = reservoirs()->new_(0);
    QUndoStack undo;
    auto* add = new AddAndAssociateCommand(reservoirs(), 0, node("B"));
    // push() runs the command at once and the stack takes ownership of it, so the pointer stays
    // usable while the command is on the stack.
    undo.push(add);
    const ReservoirPtr added = add->reservoir();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(objects(), (std::vector<ReservoirPtr> { added, existing }));
    EXPECT_EQ(reservoirs()->get_assoc_to_node(node("B")), added);
    undo.undo();
    EXPECT_EQ(objects(), std::vector<ReservoirPtr> { existing });
    // Redo puts back the reservoir made by the first run, still on node B. A fresh one would break
    // later commands and pointers that refer to it.
    undo.redo();
    EXPECT_EQ(objects(), (std::vector<ReservoirPtr> { added, existing }));
    EXPECT_EQ(added->node(), node("B"));

    // Row 0 is the reservoir on B, so deleting it must also free the node.
    undo.push(new ReservoirDelCommand(reservoirs(), { 0 }));
    EXPECT_EQ(objects(), std::vector<ReservoirPtr> { existing });
    EXPECT_EQ(reservoirs()->get_assoc_to_node(node("B")), nullptr);
    undo.undo();
    EXPECT_EQ(objects(), (std::vector<ReservoirPtr> { added, existing }));
}

}
