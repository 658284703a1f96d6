#include "NetworkFixture.h"

#include "core/model/reservoir/ReservoirList.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// Every row of the network's tables, in the file's order.
QStringList rows_of(const QString& file)
{
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return { QStringLiteral("cannot open ") + file };
    }
    for (const char* table : { "river_node", "river_reach", "reservoir" }) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str(), -1, &statement,
            nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            QStringList cells { QString::fromLatin1(table) };
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
            rows << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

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
    const QStringList before = rows_of(dir.filePath(QStringLiteral("before.tavelo")));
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
    click({ 750, 300 });
    set_tool("action_toolBar_del", false);
    choose({ 450, 300 }, QStringLiteral("Disable the reach"));
    choose({ 450, 300 }, QStringLiteral("Reverse the reach orientation"));
    window->nodes_model()->setData(window->nodes_model()->index(0, 0), QStringLiteral("Renamed"));
    window->reachs_model()->setData(window->reachs_model()->index(0, 0), QStringLiteral("Main"));
    window->reachs_model()->setData(window->reachs_model()->index(1, 2), QStringLiteral("A"));
    ASSERT_GE(undo().count(), 9);
    while (undo().canUndo())
        window->_undo();

    study->set_filename(dir.filePath(QStringLiteral("after.tavelo")));
    ASSERT_TRUE(study->save());
    EXPECT_EQ(rows_of(dir.filePath(QStringLiteral("after.tavelo"))), before);
}

}
