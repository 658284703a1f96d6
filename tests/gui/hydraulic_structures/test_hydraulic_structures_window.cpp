/*
 * Drives the window that lists a study's hydraulic structures and checks its table, plots, check
 * box and actions against the river model. Edits go through the table model or the combo boxes and
 * end up as commands on the window's undo stack, whose count or index shows whether an edit was
 * taken or ignored. The selection decides what the plots draw and which structures the actions
 * touch. Where a test changes the model directly, it calls the window's update before looking at
 * the result. Undo is checked on the objects and on the rows of a saved file.
 */
#include "StructuresFixture.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/StructurePlots.h"
#include "support/LogOf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

namespace {

// The window is built on the fixture's study and the pointers below it are taken from the window,
// so they are valid only while it lives.
struct StructuresWindowTest : StructuresTest {
    std::unique_ptr<HydraulicStructuresWindow> window = std::make_unique<HydraulicStructuresWindow>(study.get());
    HydraulicStructuresTableModel* model = window->table_model();
    QTableView* view = window->findChild<QTableView*>(QStringLiteral("tableView"));
    QCheckBox* check = window->findChild<QCheckBox*>(QStringLiteral("checkBox"));

    // Columns are found by key, so the tests do not depend on their order.
    QString cell(int row, const char* key) const
    {
        return model->index(row, model->column_of(QString::fromLatin1(key))).data().toString();
    }
    void edit(int row, const char* key, const QString& value)
    {
        model->setData(model->index(row, model->column_of(QString::fromLatin1(key))), value);
    }
    void trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    // Clears first, so the given rows are the whole selection and an empty list selects nothing.
    void select(const QVector<int>& rows)
    {
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Gives -1 for a missing curve, to tell it from a curve that exists but has no points, which
    // gives 0.
    static int points(QCPCurve* curve) { return curve ? curve->dataCount() : -1; }
};

TEST_F(StructuresWindowTest, ShowsTheStructuresWithTheFirstSelected)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hydraulic Structures - Vallée"));
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("KP (m)"));
    EXPECT_EQ((QStringList { cell(0, "name"), cell(0, "reach"), cell(0, "kp") }),
        (QStringList { QStringLiteral("weir"), QStringLiteral("upstream"), QStringLiteral("100.0") }));
    EXPECT_EQ((QStringList { cell(1, "reach"), cell(1, "kp") }),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("Not associated") }));
    // The window selects the first row by itself when it opens.
    EXPECT_EQ(model->selected_rows(), QVector<int> { 0 });
    // A disabled reach is offered too.
    downstream->disable();
    EXPECT_EQ(model->reach_choices(),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("upstream"), QStringLiteral("downstream") }));
    EXPECT_EQ(model->kp_choices(0),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("0.0"), QStringLiteral("100.0"),
            QStringLiteral("200.0") }));
    // Without a reach there are no cross-sections to choose from, so only the empty choice is
    // left.
    EXPECT_EQ(model->kp_choices(1), QStringList { QStringLiteral("Not associated") });
}

TEST_F(StructuresWindowTest, ReachChangeClearsTheKpInOneCommandThatUndoesBoth)
{
    const QStringList before = saved_rows();
    edit(0, "reach", QStringLiteral("downstream"));
    EXPECT_EQ(weir->input_reach(), downstream);
    // KP 100 was chosen on the upstream reach and "downstream" has cross-sections only at 50 and
    // 150, so the change drops it.
    EXPECT_FALSE(weir->input_kp().has_value());
    EXPECT_EQ(cell(0, "kp"), QStringLiteral("Not associated"));
    EXPECT_EQ(model->kp_choices(0),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("50.0"), QStringLiteral("150.0") }));
    EXPECT_EQ(window->undo_stack()->count(), 1);

    // One undo has to restore reach and KP together; with two commands the KP would still be
    // missing here.
    window->_undo();
    EXPECT_EQ(weir->input_reach(), upstream);
    EXPECT_EQ(weir->input_kp(), 100.0);
    EXPECT_EQ(saved_rows(), before);

    // The same reach again, or a name no reach has, changes nothing.
    edit(0, "reach", QStringLiteral("upstream"));
    edit(0, "reach", QStringLiteral("nowhere"));
    // The index is checked and not the count: the undone command stays on the stack for redo, and
    // a new push would replace it and leave the count at 1 again.
    EXPECT_EQ(window->undo_stack()->index(), 0);
    EXPECT_EQ(weir->input_kp(), 100.0);

    edit(1, "reach", QStringLiteral("downstream"));
    edit(1, "reach", QStringLiteral("Not associated"));
    EXPECT_EQ(loose->input_reach(), nullptr);
    // Only the second of the two edits is undone, so the structure is back on the downstream reach
    // and not without one.
    window->_undo();
    EXPECT_EQ(loose->input_reach(), downstream);
}

TEST_F(StructuresWindowTest, KpIsChosenAmongTheReachCrossSections)
{
    const QStringList before = saved_rows();
    // The cases build on each other: each starts from the KP the one before left, and the command
    // count is the total so far.
    const struct {
        const char* text;
        std::optional<double> kp;
        int commands;
    } cases[] = {
        { "200.0", 200.0, 1 },
        { "Not associated", std::nullopt, 2 },
        { "0.0", 0.0, 3 },
        { "0.0", 0.0, 3 }, // the same value again: nothing pushed
        { "abc", 0.0, 3 },
    };
    for (const auto& c : cases) {
        edit(0, "kp", QString::fromLatin1(c.text));
        // No KP and KP 0.0 are different states, which is why the expected value is optional. The
        // text "abc" is refused and leaves the 0.0.
        EXPECT_EQ(weir->input_kp(), c.kp) << c.text;
        EXPECT_EQ(window->undo_stack()->count(), c.commands) << c.text;
    }
    while (window->undo_stack()->canUndo())
        window->_undo();
    EXPECT_EQ(weir->input_kp(), 100.0);
    EXPECT_EQ(saved_rows(), before);
}

// The cell editors are the combo boxes of the delegates, committing on choice.
TEST_F(StructuresWindowTest, ComboCellsCommitTheirChoice)
{
    // The window is shown so that the view can open its cell editors as it does for a user.
    window->show();
    const QModelIndex reach = model->index(1, model->column_of(QStringLiteral("reach")));
    view->edit(reach);
    // The view creates a cell editor as a child of its viewport, so the combo box is looked up
    // there.
    auto* combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, model->reach_choices());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Not associated"));
    // Choosing an item is enough to commit it; no key press or change of focus follows.
    combo->setCurrentText(QStringLiteral("upstream"));
    EXPECT_EQ(loose->input_reach(), upstream);
    // The view deletes a closed editor later, from the event loop. Without this wait the next
    // search could find the old combo box.
    QTest::qWait(1);

    view->edit(model->index(1, model->column_of(QStringLiteral("kp"))));
    combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The reach chosen just before brings its three KPs, and the empty choice makes four.
    EXPECT_EQ(combo->count(), 4);
    combo->setCurrentText(QStringLiteral("200.0"));
    EXPECT_EQ(loose->input_kp(), 200.0);
}

TEST_F(StructuresWindowTest, PlotsLocateTheSelectedStructure)
{
    StructureProfilePlot* profile = window->profile_plot();
    StructureSectionPlot* section = window->section_plot();
    // Counts in the order bed, bars, marker, section. Each bar takes three points, its two ends
    // and a gap, so three cross-sections give 9 and two give 6.
    const auto state = [&] {
        return std::vector<int> { points(profile->bed()), points(profile->bars()), points(profile->marker()),
            points(section->section()) };
    };
    // Three cross-sections: a bed of three points, three bars with gaps.
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, 2, 3 }));
    // The marker is a vertical line at the structure's KP, from the bed at 9 up to 15, the highest
    // point of that cross-section.
    EXPECT_EQ(profile->marker()->data()->at(0)->key, 100.0);
    EXPECT_EQ(profile->marker()->data()->at(0)->value, 9.0);
    EXPECT_EQ(profile->marker()->data()->at(1)->value, 15.0);
    EXPECT_EQ(profile->canvas()->xAxis->label(), QStringLiteral("KP (m)"));
    EXPECT_EQ(section->canvas()->xAxis->label(), QStringLiteral("X (m)"));
    EXPECT_EQ(section->canvas()->yAxis->label(), QStringLiteral("Elevation (m)"));
    EXPECT_EQ(section->section()->data()->at(1)->value, 9.0);
    // The end bars stand inside the axes, not on them.
    const QCPRange kps = profile->canvas()->xAxis->range();
    EXPECT_LT(kps.lower, 0.0);
    EXPECT_GT(kps.upper, 200.0);

    select({ 1 });
    EXPECT_EQ(state(), (std::vector<int> { -1, -1, -1, -1 }));
    select({});
    EXPECT_EQ(state(), (std::vector<int> { -1, -1, -1, -1 }));
    // Clearing again and again leaves the empty view as it was.
    EXPECT_EQ(profile->canvas()->xAxis->range(), kps);

    select({ 0 });
    edit(0, "kp", QStringLiteral("Not associated"));
    // The reach alone is enough for the bed and the bars; the marker and the section also need a
    // KP.
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, -1, -1 }));
    // A KP set elsewhere that no cross-section has exactly.
    weir->set_input_kp(QVariant(100.5));
    // The KP was set on the structure itself, so the window has to be told to redraw.
    window->_update();
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, -1, -1 }));
    edit(0, "reach", QStringLiteral("downstream"));
    edit(0, "kp", QStringLiteral("150.0"));
    EXPECT_EQ(state(), (std::vector<int> { 2, 6, 2, 3 }));
    // Takes back the KP only: the plot keeps the two cross-sections of the downstream reach and
    // loses marker and section.
    window->_undo();
    EXPECT_EQ(state(), (std::vector<int> { 2, 6, -1, -1 }));
}

TEST_F(StructuresWindowTest, CheckBoxTogglesTheFirstSelectedStructure)
{
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(check->isChecked());
    const QStringList before = saved_rows();
    // With both rows selected, a click changes the first one only.
    select({ 0, 1 });
    check->click();
    EXPECT_FALSE(weir->enabled());
    EXPECT_TRUE(loose->enabled());
    window->_undo();
    EXPECT_TRUE(weir->enabled());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(saved_rows(), before);

    select({ 1 });
    loose->set_enabled(false);
    // The structure was disabled directly, so the check box follows only after this update.
    window->_update();
    EXPECT_FALSE(check->isChecked());
    select({});
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(check->isChecked());
    // A click on a disabled check box does nothing, so the stack still holds just the command
    // undone above.
    check->click();
    EXPECT_EQ(window->undo_stack()->count(), 1);
}

TEST_F(StructuresWindowTest, AddAndDeleteUndoToTheSameObjects)
{
    const QStringList before = saved_rows();
    // The new structure takes the selected row 1 and moves "loose" down to row 2.
    select({ 1 });
    trigger("action_add");
    ASSERT_EQ(structures->len(), 3);
    const HydraulicStructurePtr added = structures->get(1);
    EXPECT_EQ(structures->get(2), loose);
    EXPECT_EQ(cell(1, "reach"), QStringLiteral("Not associated"));
    // With nothing selected the new structure goes to row 0, which gives new, "weir", added,
    // "loose".
    select({});
    trigger("action_add");
    EXPECT_EQ(structures->get(1), weir);

    select({ 0, 2 });
    trigger("action_delete");
    EXPECT_EQ(structures->lst(), (std::vector<HydraulicStructurePtr> { weir, loose }));
    select({});
    // Deleting without a selection pushes nothing, so the next undo takes back the real deletion.
    trigger("action_delete");
    EXPECT_EQ(structures->len(), 2);

    // Both deleted structures return with one undo, each to its old row.
    window->_undo();
    EXPECT_EQ(structures->len(), 4);
    EXPECT_EQ(structures->get(2), added);
    window->_undo();
    window->_undo();
    EXPECT_EQ(structures->lst(), (std::vector<HydraulicStructurePtr> { weir, loose }));
    EXPECT_EQ(saved_rows(), before);
    // Redo inserts the object created by the first add again, not a fresh one.
    window->_redo();
    EXPECT_EQ(structures->get(1), added);

    // An empty list takes the new structure at the top.
    structures->delete_(std::vector<HydraulicStructurePtr>(structures->lst()));
    // The list was emptied directly, so the window must catch up before the add.
    window->_update();
    trigger("action_add");
    EXPECT_EQ(structures->len(), 1);
}

TEST_F(StructuresWindowTest, EditOpensOneBasicWindowPerStructure)
{
    select({ 0, 1 });
    trigger("action_edit");
    // Searches again at each call, so windows opened later are counted too.
    const auto windows = [&] { return window->findChildren<BasicHydraulicStructuresWindow*>(); };
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[0]->structure(), weir);
    EXPECT_EQ(windows()[1]->structure(), loose);
    EXPECT_EQ(window->sub_win_count(), 2);
    // "loose" already has a window, so editing it again opens no second one.
    select({ 1 });
    trigger("action_edit");
    EXPECT_EQ(windows().size(), 2);
    EXPECT_EQ(window->sub_win_count(), 2);
}

TEST_F(StructuresWindowTest, CopyAndPasteOnlyLog)
{
    const QString log = log_of([&] {
        window->_copy();
        window->_paste();
    });
    EXPECT_TRUE(log.contains(QStringLiteral("copy is not available"))) << log.toStdString();
    // Neither call may touch the list or push a command.
    EXPECT_EQ(structures->len(), 2);
    EXPECT_EQ(window->undo_stack()->count(), 0);
}

}
