/*
 * Drives the boundary condition list window through its combos and actions, then checks both the
 * cells and the condition objects behind them. A test usually fills the river's condition list
 * first and then calls open(); the fixture's helpers reach a tab's table by the tab's key, edit a
 * cell through its combo as a user would, and read the text a cell shows. Every tab has its own
 * undo stack, and the window's undo and redo act on the tab that is current, so a test must switch
 * tabs before it undoes there.
 */
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "gui/boundary_condition/BoundaryConditionListModel.h"
#include "gui/boundary_condition/BoundaryConditionWindow.h"
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"
#include "gui/reservoir/ReservoirFixture.h"
#include "support/LogOf.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>
#include <QUndoStack>

using namespace boundary_condition;

namespace {

// The same key picks a tab's conditions in the list, its table in the window and its undo stack.
const QString liquid = QStringLiteral("liquid");
const QString solid = QStringLiteral("solid");

struct BCList : ReservoirStudy {
    // A member of the derived fixture is destroyed before the base, so the window goes before the
    // study whose raw pointer it was given.
    std::unique_ptr<BoundaryConditionWindow> window;

    std::shared_ptr<BoundaryConditionList> conditions() const { return river()->boundary_condition(); }

    // Must run before model(), view(), combo() or cell(), which all go through the window.
    void open()
    {
        window = std::make_unique<BoundaryConditionWindow>(study.get());
        window->show();
    }

    BoundaryConditionListModel* model(const QString& tab) const { return window->table_model(tab); }
    QTableView* view(const QString& tab) const { return model(tab)->table_view(); }

    // Opens the combo of a cell as the user does and returns its choices;
    // with a text, chooses it.
    QStringList combo(const QString& tab, int row, const char* key, const QString& choose = QString())
    {
        // A closed editor is deleted later, through a posted event. Delivering these events now
        // removes the combo of an earlier call, which findChild below could otherwise return in
        // place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QModelIndex cell = model(tab)->index(row, model(tab)->column_of(QString::fromLatin1(key)));
        view(tab)->setCurrentIndex(cell);
        view(tab)->edit(cell);
        auto* box = view(tab)->findChild<QComboBox*>();
        if (!box)
            return {};
        // The choices are copied before one is made, because choosing may commit the value and
        // close the editor.
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        if (!choose.isEmpty())
            box->setCurrentText(choose);
        // A choice of the text already shown commits nothing and leaves
        // the editor open, as it does for the user until the focus leaves.
        if (view(tab)->indexWidget(cell) == box || view(tab)->findChild<QComboBox*>() == box)
            emit view(tab)->itemDelegateForColumn(cell.column())->closeEditor(box);
        // Lets the work queued by the edit finish before the caller looks at the model.
        QCoreApplication::processEvents();
        return items;
    }

    QString cell(const QString& tab, int row, const char* key) const
    {
        // data() without a role asks for the display text, so this is what the user reads and not
        // the stored code or pointer.
        return model(tab)->index(row, model(tab)->column_of(QString::fromLatin1(key))).data().toString();
    }
};

TEST_F(BCList, EachTabOffersItsOwnTypesAndEveryNode)
{
    make_chain({ QStringLiteral("N1"), QStringLiteral("N2") });
    // One condition in each tab gives every table a row 0 whose combos can be opened.
    for (const QString& tab : BoundaryConditionList::_tabs_list())
        conditions()->new_(tab, 0);
    open();
    const struct {
        QString tab;
        QStringList types;
    } cases[] = {
        { liquid, { "Not defined", "Point inflow", "Z(t)", "Q(t)", "Q(Z)" } },
        { solid, { "Not defined", "Solid" } },
        { QStringLiteral("suspenssion"), { "Not defined" } },
    };
    for (const auto& c : cases) {
        // Tabs are activated by position, which is the position of their key in _tabs_list().
        window->set_active_tab(BoundaryConditionList::_tabs_list().indexOf(c.tab));
        EXPECT_EQ(window->current_tab(), c.tab);
        EXPECT_EQ(combo(c.tab, 0, "type"), c.types) << c.tab.toStdString();
        EXPECT_EQ(combo(c.tab, 0, "node"), (QStringList { "Not associated", "N1", "N2" }));
        // Both combos were opened without a choice, so the row must still have the type it was
        // created with.
        EXPECT_EQ(cell(c.tab, 0, "type"), QStringLiteral("Not defined"));
    }
    // An index past the last tab is logged and otherwise ignored: the tab the loop ended on stays
    // current.
    EXPECT_TRUE(log_of([&] { window->set_active_tab(3); }).contains(QStringLiteral("no tab 3")));
    EXPECT_EQ(window->current_tab(), QStringLiteral("suspenssion"));
}

// Each row offers the nodes where the solver uses its type: a hydrograph
// where a reach starts, a level or a rating curve at the outlet. A row
// already on a node that does not fit keeps showing it, so that the checks
// can name it and no edit drops it unasked.
TEST_F(BCList, EachTypeOffersTheNodesWhereItAppliesAndKeepsTheOneItHas)
{
    // The reaches run N1 to N2 and N2 to N3, so N1 and N2 each start a reach and N3 is the only
    // outlet.
    make_chain({ QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3") });
    // A node that no enabled reach touches.
    river()->insert_node(std::make_shared<RiverNode>(-1, QStringLiteral("Far"), 0.0, 0.0, study->status()));
    const char* const codes[] = { "TD", "PC", "TZ", "ZD", "ND" };
    for (const char* code : codes) {
        // Inserting at the current length appends, so the row numbers follow the order of the
        // codes: TD is row 0 and ND is row 4.
        const auto condition = BoundaryCondition::make(QString::fromLatin1(code), std::nullopt, QString(), study->status());
        conditions()->insert(liquid, conditions()->len(liquid), condition);
    }
    // A ZD belongs at the outlet N3; on N2 it becomes row 5, the one that does not fit.
    const auto misplaced = BoundaryCondition::make(QStringLiteral("ZD"), std::nullopt, QString(), study->status());
    misplaced->set_node(node("N2"));
    conditions()->insert(liquid, conditions()->len(liquid), misplaced);
    open();
    // One list per row: reach starts for TD and PC, the outlet for TZ and ZD, every node for ND,
    // even one without a reach. The last row adds its own N2 to the N3 a ZD is normally offered.
    const QStringList expected[] = {
        { "Not associated", "N1", "N2" },
        { "Not associated", "N1", "N2" },
        { "Not associated", "N3" },
        { "Not associated", "N3" },
        { "Not associated", "N1", "N2", "N3", "Far" },
        { "Not associated", "N2", "N3" },
    };
    for (int row = 0; row < int(std::size(expected)); ++row)
        EXPECT_EQ(combo(liquid, row, "node"), expected[row]) << "row " << row;
    // The loop opened and closed this row's combo, which must not have committed another node.
    EXPECT_EQ(cell(liquid, 5, "node"), QStringLiteral("N2"));
    EXPECT_EQ(misplaced->node(), node("N2")) << "opening the list changed the node";

    // The list follows the type the row has now.
    combo(liquid, 4, "type", QStringLiteral("Q(t)"));
    // Row 4 offered all four nodes as ND; as Q(t) it loses N3 and Far.
    EXPECT_EQ(combo(liquid, 4, "node"), (QStringList { "Not associated", "N1", "N2" }));
}

TEST_F(BCList, ANodeChangesHandsWithinItsTabOnlyAndUndoGivesItBack)
{
    make_chain({ QStringLiteral("N1"), QStringLiteral("N2") });
    // Each new_ inserts at row 0, so b1, made second, ends up above b2: b1 is row 0 and b2 is row
    // 1.
    const auto b2 = conditions()->new_(liquid, 0);
    const auto b1 = conditions()->new_(liquid, 0);
    const auto s1 = conditions()->new_(solid, 0);
    b1->set_node(node("N1"));
    b2->set_node(node("N2"));
    s1->set_node(node("N1"));
    open();
    QUndoStack* stack = window->tab_undo_stack(liquid);

    combo(liquid, 0, "node", QStringLiteral("N1")); // what B1 already holds
    EXPECT_EQ(stack->count(), 0);

    // Giving N1 to b2 takes it from b1, since a tab holds a node once. The condition of the solid
    // tab on the same node is left alone.
    combo(liquid, 1, "node", QStringLiteral("N1"));
    EXPECT_EQ(b2->node(), node("N1"));
    EXPECT_EQ(b1->node(), nullptr);
    EXPECT_EQ(s1->node(), node("N1"));
    EXPECT_EQ(cell(liquid, 0, "node"), QStringLiteral("Not associated"));
    // A single undo restores both rows, so taking the node and releasing it form one command.
    window->_undo();
    EXPECT_EQ(b1->node(), node("N1"));
    EXPECT_EQ(b2->node(), node("N2"));
    window->_redo();
    EXPECT_EQ(b2->node(), node("N1"));
    EXPECT_EQ(b1->node(), nullptr);

    // Releasing N1 does not hand it back to b1, which lost it in the earlier edit; only undo does
    // that.
    combo(liquid, 1, "node", QStringLiteral("Not associated"));
    EXPECT_EQ(b2->node(), nullptr);
    EXPECT_EQ(b1->node(), nullptr);
    EXPECT_EQ(window->tab_undo_stack(solid)->count(), 0);
}

TEST_F(BCList, ATypeChangeKeepsTheRowsAndUndoPutsTheSameObjectBack)
{
    const auto td = BoundaryCondition::make(QStringLiteral("TD"), std::nullopt, QString(), study->status());
    td->insert(0, { qint64(0), 5.0 });
    td->insert(1, { qint64(3600), 7.5 });
    conditions()->insert(liquid, 0, td);
    open();
    combo(liquid, 0, "type", QStringLiteral("Point inflow"));
    const auto pc = conditions()->get(liquid, 0);
    // A type change puts a new object in the row, with a new id, and copies the data and the name
    // over. Code that holds the old pointer no longer holds the row's condition.
    ASSERT_NE(pc, td);
    EXPECT_EQ(pc->bctype(), QStringLiteral("PC"));
    EXPECT_EQ(pc->data(), td->data());
    EXPECT_EQ(pc->name(), td->name());
    EXPECT_NE(pc->id(), td->id());
    EXPECT_EQ(cell(liquid, 0, "type"), QStringLiteral("Point inflow"));
    window->_undo();
    EXPECT_EQ(conditions()->get(liquid, 0), td);
    window->_redo();
    // Redo puts back the object made the first time instead of converting again, so its identity
    // survives undo and redo.
    EXPECT_EQ(conditions()->get(liquid, 0), pc);
}

TEST_F(BCList, AddDeleteAndSortWorkOnTheCurrentTabWithItsOwnUndo)
{
    open();
    trigger(window.get(), "action_add");
    trigger(window.get(), "action_add");
    ASSERT_EQ(conditions()->len(liquid), 2);
    // These names follow the rows, not the order of creation: first is the condition at row 0,
    // which was added last.
    const auto first = conditions()->get(liquid, 0);
    const auto second = conditions()->get(liquid, 1);
    EXPECT_EQ(first->bctype(), QStringLiteral("ND"));
    // The second add went to row 0, before the first condition.
    EXPECT_GT(first->id(), second->id());
    // The names are chosen against the row order, Zaval above Amont, so that the sort has to swap
    // the rows.
    model(liquid)->setData(model(liquid)->index(1, 0), QStringLiteral("Amont"));
    model(liquid)->setData(model(liquid)->index(0, 0), QStringLiteral("Zaval"));

    window->set_active_tab(1);
    trigger(window.get(), "action_add");
    EXPECT_EQ(conditions()->len(solid), 1);
    window->_undo();
    EXPECT_EQ(conditions()->len(solid), 0);
    EXPECT_EQ(conditions()->len(liquid), 2); // the liquid history is apart

    window->set_active_tab(0);
    trigger(window.get(), "action_sort");
    EXPECT_EQ(conditions()->get(liquid, 0), second);
    window->_undo();
    EXPECT_EQ(conditions()->get(liquid, 0), first);

    // With nothing selected the deletion does nothing, rather than falling back on some row.
    view(liquid)->clearSelection();
    trigger(window.get(), "action_del");
    EXPECT_EQ(conditions()->len(liquid), 2);
    select_rows(view(liquid), { 0 });
    trigger(window.get(), "action_del");
    EXPECT_EQ(conditions()->get_tab(liquid), std::vector<BoundaryConditionPtr> { second });
    window->_undo();
    EXPECT_EQ(conditions()->get(liquid, 0), first);

    // The deletion was pushed after the sort had been undone, which dropped the sort from the
    // stack. With the deletion undone too, the next step back is the last rename.
    window->_undo(); // the name "Zaval"
    // Without a stored name the cell falls back on the one name() supplies.
    EXPECT_EQ(first->stored_name(), QString());
    EXPECT_EQ(cell(liquid, 0, "name"), first->name());
}

TEST_F(BCList, EditOpensOneDataWindowPerCondition)
{
    conditions()->new_(liquid, 0);
    conditions()->new_(liquid, 0);
    open();
    select_rows(view(liquid), { 0, 1 });
    trigger(window.get(), "action_edit");
    // The second trigger finds both windows already open and must not add any, so the count stays
    // at 2.
    trigger(window.get(), "action_edit");
    EXPECT_EQ(window->sub_win_count(), 2);
    // A data window is found by the objects it was opened on: the study, no configuration, and the
    // raw pointer of the condition.
    auto* editor = window->get_sub_window<EditBoundaryConditionWindow>(
        { study.get(), nullptr, conditions()->get(liquid, 1).get() });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(),
        QStringLiteral("Edit boundary conditions - Lake  - %1 (%2) (Not defined - Not associated)")
            .arg(conditions()->get(liquid, 1)->name())
            .arg(conditions()->get(liquid, 1)->id()));
}

}
