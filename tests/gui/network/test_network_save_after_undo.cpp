/*
 * Saves a network, changes it through the canvas, the menus and the tables, undoes everything and
 * saves it again under another name. The node, reach and reservoir rows of both files must be
 * equal, so undo has to restore the order and the stored values, not just the look of the drawing.
 */
#include "NetworkFixture.h"

#include "core/model/reservoir/ReservoirList.h"

#include "support/FileRows.h"

#include <QTemporaryDir>

namespace {

// Sorted by rowid, so that the order of the rows is compared as well as their contents.
const QStringList network_tables { QStringLiteral("SELECT 'node', * FROM river_node ORDER BY rowid"),
    QStringLiteral("SELECT 'reach', * FROM river_reach ORDER BY rowid"),
    QStringLiteral("SELECT 'reservoir', * FROM reservoir ORDER BY rowid") };

// Each kind of change of the editor, undone, leaves a file that a save
// writes as before.
TEST_F(NetworkTest, ASaveAfterUndoingEverythingWritesTheSameRows)
{
    const auto a = node(300, 300, QStringLiteral("A")), b = node(600, 300, QStringLiteral("B")),
               c = node(900, 300, QStringLiteral("C")), d = node(600, 600, QStringLiteral("D"));
    river->add_edge(a, b);
    river->add_edge(b, c);
    river->add_edge(d, b);
    QTemporaryDir dir;
    study->set_filename(dir.filePath(QStringLiteral("before.tavelo")));
    ASSERT_TRUE(study->save());
    const QStringList before = file_rows(dir.filePath(QStringLiteral("before.tavelo")), network_tables);
    // Four nodes and three reaches make at least seven rows, which rules out comparing two empty
    // results.
    ASSERT_GT(before.size(), 6);

    open();
    choose({ 600, 300 }, QStringLiteral("Add node reservoir"));
    drag({ 600, 600 }, { 700, 700 });
    set_tool("action_toolBar_add");
    click({ 1200, 1200 });
    click({ 900, 300 });
    click({ 1200, 1200 });
    set_tool("action_toolBar_del");
    click({ 600, 300 });
    window->_undo(); // the node B comes back to delete a reach instead
    // A new command makes the QUndoStack drop what could be redone, so the undone deletion of B no
    // longer counts below.
    click({ 750, 300 });
    set_tool("action_toolBar_del", false);
    choose({ 450, 300 }, QStringLiteral("Disable the reach"));
    choose({ 450, 300 }, QStringLiteral("Reverse the reach orientation"));
    window->nodes_model()->setData(window->nodes_model()->index(0, 0), QStringLiteral("Renamed"));
    window->reachs_model()->setData(window->reachs_model()->index(0, 0), QStringLiteral("Main"));
    // With B -> C deleted, row 1 is D -> B; column 2 is the end node, so the reach becomes D -> A.
    window->reachs_model()->setData(window->reachs_model()->index(1, 2), QStringLiteral("A"));
    ASSERT_GE(undo().count(), 9);
    while (undo().canUndo())
        window->_undo();

    study->set_filename(dir.filePath(QStringLiteral("after.tavelo")));
    ASSERT_TRUE(study->save());
    EXPECT_EQ(file_rows(dir.filePath(QStringLiteral("after.tavelo")), network_tables), before);
}

}
