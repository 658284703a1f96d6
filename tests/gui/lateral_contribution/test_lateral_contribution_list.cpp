/*
 * Drives the lateral contribution window as a user would, through its table models, named actions
 * and undo, and checks the result in the study's list, the plan view and the status bar. Most
 * tests start with add_selected(), which leaves a fresh contribution selected at row 0 of the
 * liquid tab, then edit its cells with set() and read back the cell text, the contribution object
 * or the plotted points. The selection matters throughout: the plan view draws the selected
 * contribution, and the add action takes its row from it. Undo acts on the tab that is current.
 */
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"
#include "gui/geometry/PlotXY.h"
#include "gui/lateral_contribution/LateralContributionFixture.h"
#include "gui/lateral_contribution/LateralContributionTableModel.h"
#include "gui/lateral_contribution/LateralContributionWindow.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QUndoStack>

namespace {

// The members are initialised in the order they stand: liquid and view are looked up inside
// window, so window must stay declared before them.
struct ListWindow : LateralStudy {
    std::unique_ptr<LateralContributionWindow> window = std::make_unique<LateralContributionWindow>(study.get());
    LateralContributionTableModel* liquid = window->table_model(QStringLiteral("liquid"));
    QTableView* view = window->findChild<QTableView*>(QStringLiteral("tableView_liquid"));

    // A liquid contribution at row 0, selected.
    LateralContributionPtr add_selected()
    {
        // With nothing selected the new contribution goes in at row 0 and pushes the others down,
        // which is what allows the fixed row 0 below and in set() and shown().
        select_rows(view, {});
        trigger(window.get(), "action_add");
        select_rows(view, { 0 });
        return list()->get(QStringLiteral("liquid"), 0);
    }
    void set(int column, const QString& text) { liquid->setData(liquid->index(0, column), text); }
    QString shown(int column) const { return liquid->index(0, column).data().toString(); }
    // Sums the commands of the undo stacks found under the window, whichever tab they belong to,
    // so an edit that must not build a command is caught wherever the command lands.
    int commands() const
    {
        int count = 0;
        for (const QUndoStack* stack : window->findChildren<QUndoStack*>())
            count += stack->count();
        return count;
    }
    // The count includes the breaks that separate the sections in the polyline, not just the
    // points of the profiles. Without a highlighted set the answer is 0.
    int highlighted_points() const
    {
        PolylineSet* set = window->plot()->highlighted();
        return set ? set->point_count() : 0;
    }
};

TEST_F(ListWindow, TitleHeadersAndTheChoicesOfEachTab)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lateral contribution - Rhone"));
    const QStringList headers { "Name", "Type", "Reach", "Begin kp (m)", "End kp (m)" };
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(liquid->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // The first string of a pair is the key of the tab, used as it stands to find the delegates,
    // and the list gives the choices in the order the user sees them.
    const std::pair<const char*, QStringList> types[] = {
        { "liquid", { "Not defined", "Lateral contribution", "Rain", "Evaporation" } },
        { "solid", { "Not defined" } },
        { "suspenssion", { "Not defined" } },
    };
    for (const auto& [tab, names] : types) {
        EXPECT_EQ(window->type_delegate(QString::fromLatin1(tab))->choices(QModelIndex()), names) << tab;
        EXPECT_EQ(window->edge_delegate(QString::fromLatin1(tab))->choices(QModelIndex()),
            (QStringList { "Not associated", "Upper", "Lower" }))
            << tab;
    }
    // Adding in one tab leaves the others alone, and undo there has nothing
    // of this tab's to undo.
    window->set_active_tab(1);
    EXPECT_EQ(window->current_tab(), QStringLiteral("solid"));
    trigger(window.get(), "action_add");
    EXPECT_EQ(list()->len(QStringLiteral("solid")), 1);
    EXPECT_EQ(list()->len(QStringLiteral("liquid")), 0);
    window->set_active_tab(0);
    // The liquid tab is current here, so the contribution just added to the solid tab has to
    // survive this undo; it goes once the solid tab is current again.
    window->_undo();
    EXPECT_EQ(list()->len(QStringLiteral("solid")), 1);
    window->set_active_tab(1);
    window->_undo();
    EXPECT_EQ(list()->len(QStringLiteral("solid")), 0);
}

// Choosing a reach overwrites both KPs with the ends of that reach: 0 to 1200 for the upper one,
// 5000 to 6000 for the lower one. One undo must therefore restore the reach and the KPs together,
// including a KP typed in between.
TEST_F(ListWindow, AReachSetsItsWholeRangeAndUndoGivesBackTheEditedKps)
{
    const LateralContributionPtr lc = add_selected();
    EXPECT_EQ(shown(2), QStringLiteral("Not associated"));
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);

    set(2, QStringLiteral("Upper"));
    EXPECT_EQ(lc->edge(), upper);
    EXPECT_EQ(shown(3), QStringLiteral("0.0"));
    EXPECT_EQ(shown(4), QStringLiteral("1200.0"));
    // The whole reach is highlighted: four sections of three points with a
    // break between two of them.
    EXPECT_EQ(highlighted_points(), 4 * 3 + 3);
    // With the range covering the whole reach, the four sections are all in the highlighted set
    // and the plain set is left without points.
    EXPECT_EQ(window->plot()->sections()->point_count(), 0);

    set(3, QStringLiteral("400"));
    // A begin KP of 400 drops one of the four sections: three sections of three points and two
    // breaks make 11 points, against 15 before.
    EXPECT_EQ(highlighted_points(), 3 * 3 + 2);
    set(2, QStringLiteral("Lower"));
    EXPECT_EQ(std::make_pair(lc->begin_kp(), lc->end_kp()), std::make_pair(5000.0, 6000.0));

    // Takes back the move to the lower reach. The begin KP returns to the typed 400, not to the 0
    // that the upper reach had first given.
    window->_undo();
    EXPECT_EQ(lc->edge(), upper);
    EXPECT_EQ(std::make_pair(lc->begin_kp(), lc->end_kp()), std::make_pair(400.0, 1200.0));
    window->_undo();
    EXPECT_EQ(lc->begin_kp(), 0.0);
    // The third undo takes back the first choice of a reach. The row itself stays selected, so the
    // redo below can highlight the reach again without a new selection.
    window->_undo();
    EXPECT_FALSE(lc->has_edge());
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);
    window->_redo();
    EXPECT_EQ(lc->edge(), upper);
    EXPECT_EQ(highlighted_points(), 4 * 3 + 3);
}

// The cases cover a KP below the reach, one just past its end at 1200, plain text, a text that
// parses but is not finite, one too large for a double, and an empty cell.
TEST_F(ListWindow, AKpTheReachCannotTakeLeavesTheCellAsItWas)
{
    const LateralContributionPtr lc = add_selected();
    set(2, QStringLiteral("Upper"));
    // Neither a KP outside the reach nor a text that is no finite number
    // builds a command; the window says why.
    const std::pair<const char*, const char*> cases[] = { { "-50", "KP -50.0 is outside reach “Upper”" },
        { "1200.5", "KP 1200.5 is outside reach" }, { "abc", "“abc” is not a number" },
        { "nan", "not a finite number" }, { "1e999", "is not a number" }, { "", "is not a number" } };
    for (const auto& [text, said] : cases) {
        const int before = commands();
        // Clears the message of the previous case, which could otherwise satisfy the check on the
        // status bar below.
        window->statusBar()->clearMessage();
        set(3, QString::fromLatin1(text));
        EXPECT_EQ(lc->begin_kp(), 0.0) << text;
        EXPECT_EQ(shown(3), QStringLiteral("0.0")) << text;
        EXPECT_EQ(commands(), before) << text;
        EXPECT_TRUE(window->statusBar()->currentMessage().contains(QString::fromUtf8(said)))
            << text << ": " << window->statusBar()->currentMessage().toStdString();
    }
    // As the refused texts left no command behind, the last one is the choice of the reach, and
    // that is what this undo takes back. The 800 below is then accepted by a contribution without
    // a reach.
    window->_undo();
    EXPECT_EQ(lc->begin_kp(), 0.0);
    set(4, QStringLiteral("800"));
    EXPECT_EQ(lc->end_kp(), 800.0);
}

TEST_F(ListWindow, AContributionWithoutReachClearsThePlanView)
{
    add_selected();
    set(2, QStringLiteral("Lower"));
    ASSERT_GT(window->plot()->canvas()->plottableCount(), 0);
    select_rows(view, {});
    trigger(window.get(), "action_add"); // a new row 0 without reach
    // The contribution on the lower reach was pushed from row 0 to row 1 by the second add, so
    // selecting row 1 must draw it again.
    select_rows(view, { 1 });
    EXPECT_GT(window->plot()->canvas()->plottableCount(), 0);
    select_rows(view, { 0 });
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);
    select_rows(view, {});
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);
}

// A change of type replaces the object in the list by a new one that takes over the name and the
// data. The checks after undo compare pointers, not contents: the very object that was replaced
// has to come back.
TEST_F(ListWindow, ATypeChangeKeepsTheSeriesAndUndoGivesBackTheSameObject)
{
    const LateralContributionPtr nd = add_selected();
    set(1, QStringLiteral("Lateral contribution"));
    const LateralContributionPtr lc = list()->get(QStringLiteral("liquid"), 0);
    EXPECT_EQ(lc->lctype(), QStringLiteral("LC"));
    EXPECT_EQ(lc->header(), (QStringList { "time", "discharge" }));
    EXPECT_EQ(shown(0), nd->name());
    // Written straight into the object, without a command, so the two undos below go back through
    // the two type changes and nothing else.
    lc->insert(0, { qint64(60), 2.5 });
    set(1, QStringLiteral("Evaporation"));
    const LateralContributionPtr ev = list()->get(QStringLiteral("liquid"), 0);
    EXPECT_EQ(ev->data(), lc->data());
    window->_undo();
    EXPECT_EQ(list()->get(QStringLiteral("liquid"), 0), lc);
    window->_undo();
    EXPECT_EQ(list()->get(QStringLiteral("liquid"), 0), nd);
    // A type the sub-list cannot hold is refused.
    window->set_active_tab(1);
    trigger(window.get(), "action_add");
    auto* solid = window->table_model(QStringLiteral("solid"));
    // "Rain" is a choice of the liquid tab but not of the solid one, whose single choice is "Not
    // defined".
    solid->setData(solid->index(0, 1), QStringLiteral("Rain"));
    EXPECT_EQ(list()->get(QStringLiteral("solid"), 0)->lctype(), QStringLiteral("ND"));
}

TEST_F(ListWindow, SortIsByDisplayedNameAndUndoRestoresTheOrder)
{
    // Each name is given to a new row 0, so the list stands as a, c, b before the sort and the
    // sort has something to move.
    for (const char* name : { "b", "c", "a" }) {
        add_selected();
        set(0, QString::fromLatin1(name));
    }
    const auto before = list()->get_tab(QStringLiteral("liquid"));
    trigger(window.get(), "action_sort");
    QStringList names;
    for (const auto& lc : list()->get_tab(QStringLiteral("liquid")))
        names << lc->name();
    EXPECT_EQ(names, (QStringList { "a", "b", "c" }));
    window->_undo();
    // Compares the pointers in their order: undo must bring back the same objects at the same
    // places.
    EXPECT_EQ(list()->get_tab(QStringLiteral("liquid")), before);
}

}
