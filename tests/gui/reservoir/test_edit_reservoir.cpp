/*
 * Tests the reservoir editor, a window that shows the rows of one reservoir as a table and as a
 * plotted curve. The window tests fill the reservoir through open(), act by menu action, cell edit
 * or clipboard, and then compare the reservoir's rows, often with the points read back from the
 * plot as well. Undo has to bring back the same rows in the same order. The last test needs no
 * window and checks the texts against the French translation.
 */
#include "gui/framework/Translator.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirFixture.h"
#include "gui/reservoir/ReservoirPlot.h"
#include "gui/reservoir/ReservoirRowsModel.h"
#include "gui/reservoir/ReservoirTranslate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QTableView>
#include <QTranslator>
#include <QUndoStack>

namespace {

using Rows = std::vector<Reservoir::Row>;

struct EditReservoir : ReservoirStudy {
    ReservoirPtr reservoir = reservoirs()->new_(0);
    std::unique_ptr<EditReservoirWindow> window;
    // Both pointers are taken from the window, which open() creates; they are null before that.
    ReservoirRowsModel* model = nullptr;
    QTableView* view = nullptr;

    void open(const Rows& rows)
    {
        for (const auto& row : rows)
            reservoir->insert(reservoir->len(), row);
        // The rows are put in before the window exists, so they are not commands and the undo
        // stack starts empty.
        window = std::make_unique<EditReservoirWindow>(reservoir, study.get());
        model = window->table_model();
        view = window->findChild<QTableView*>(QStringLiteral("tableView"));
        window->show();
    }

    // The leading :: is needed: inside the struct the member hides the free function of the same
    // name.
    void trigger(const char* action) { ::trigger(window.get(), action); }
    void select_rows(const QVector<int>& rows) { ::select_rows(view, rows); }

    // The plotted points, in drawing order.
    Rows plotted() const
    {
        Rows points;
        // Before the first row is drawn there is no curve, and the result is an empty list.
        if (QCPCurve* line = window->plot()->line())
            for (auto it = line->data()->constBegin(); it != line->data()->constEnd(); ++it)
                points.emplace_back(it->key, it->value);
        return points;
    }
};

TEST_F(EditReservoir, CellsShowFourDecimalsCentredAndRefuseText)
{
    open({ { 100.0, 3.0 } });
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Elevation (m)"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Area (hectare)"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("100.0000"));
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    model->setData(model->index(0, 0), QStringLiteral("abc"));
    EXPECT_EQ(reservoir->get_i(0), (Reservoir::Row { 100.0, 3.0 }));
    // Refused text pushes no command, so there is no empty step to undo.
    EXPECT_EQ(window->undo_stack()->count(), 0);

    // The blanks around the number are ignored.
    model->setData(model->index(0, 1), QStringLiteral(" 4.25 "));
    EXPECT_EQ(reservoir->get_i(0), (Reservoir::Row { 100.0, 4.25 }));
    EXPECT_EQ(plotted(), (Rows { { 100.0, 4.25 } }));
    window->_undo();
    EXPECT_EQ(reservoir->get_i(0), (Reservoir::Row { 100.0, 3.0 }));
    EXPECT_EQ(plotted(), (Rows { { 100.0, 3.0 } }));
}

TEST_F(EditReservoir, AddedRowsAreZeroAndUndoRemovesThatVeryRow)
{
    open({});
    // An empty table draws nothing; the first row draws the line.
    EXPECT_FALSE(window->plot()->initialized());
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);
    trigger("action_add");
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("0.0000"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("0.0000"));
    EXPECT_TRUE(window->plot()->initialized());
    EXPECT_EQ(window->plot()->canvas()->xAxis->label(), QStringLiteral("Elevation (m)"));
    EXPECT_EQ(window->plot()->canvas()->yAxis->label(), QStringLiteral("Area (hectare)"));

    model->setData(model->index(0, 0), QStringLiteral("5"));
    trigger("action_add"); // no selection: row 0, before (5, 0)
    select_rows({ 1 });
    trigger("action_add"); // between two rows: a zero row equal to row 0
    EXPECT_EQ(reservoir->data(), (Rows { { 0.0, 0.0 }, { 0.0, 0.0 }, { 5.0, 0.0 } }));
    window->_undo();
    EXPECT_EQ(reservoir->data(), (Rows { { 0.0, 0.0 }, { 5.0, 0.0 } }));
    EXPECT_EQ(plotted(), (Rows { { 0.0, 0.0 }, { 5.0, 0.0 } }));
    window->_redo();
    EXPECT_EQ(reservoir->data(), (Rows { { 0.0, 0.0 }, { 0.0, 0.0 }, { 5.0, 0.0 } }));
}

TEST_F(EditReservoir, DeleteAndSortUndoToThePreviousRows)
{
    open({ { 3.0, 10.0 }, { 1.0, 5.0 }, { 3.0, 10.0 }, { 2.0, 7.0 } });
    const Rows before = reservoir->data();
    // Rows out of elevation order are all in view.
    const QCPRange z = window->plot()->canvas()->xAxis->range();
    EXPECT_TRUE(z.contains(1.0) && z.contains(3.0)) << z.lower << " " << z.upper;
    // With nothing selected, delete must do nothing and push no command.
    view->selectionModel()->clearSelection();
    trigger("action_delete");
    EXPECT_EQ(window->undo_stack()->count(), 0);
    // Selected out of order on purpose: rows 1 and 2 go and rows 0 and 3 stay. Deleting row 1
    // first without allowing for the shift would then take the wrong row.
    select_rows({ 2, 1 });
    trigger("action_delete");
    EXPECT_EQ(reservoir->data(), (Rows { { 3.0, 10.0 }, { 2.0, 7.0 } }));
    EXPECT_EQ(plotted(), reservoir->data());
    window->_undo();
    EXPECT_EQ(reservoir->data(), before);

    trigger("action_sort");
    // Rows are ordered by elevation, and the two equal rows are both kept.
    EXPECT_EQ(reservoir->data(), (Rows { { 1.0, 5.0 }, { 2.0, 7.0 }, { 3.0, 10.0 }, { 3.0, 10.0 } }));
    EXPECT_EQ(plotted(), reservoir->data());
    window->_undo();
    EXPECT_EQ(reservoir->data(), before);
    EXPECT_EQ(plotted(), before);
}

TEST_F(EditReservoir, SortOfTwoRowsAndItsUndo)
{
    open({ { 3.0, 10.0 }, { 1.0, 5.0 } });
    trigger("action_sort");
    EXPECT_EQ(reservoir->data(), (Rows { { 1.0, 5.0 }, { 3.0, 10.0 } }));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1.0000"));
    window->_undo();
    EXPECT_EQ(reservoir->data(), (Rows { { 3.0, 10.0 }, { 1.0, 5.0 } }));
}

TEST_F(EditReservoir, CopiedRowsPasteBackAsOneCommand)
{
    open({ { 1.0, 5.0 }, { 2.0, 7.0 }, { 3.0, 10.0 } });
    select_rows({ 2, 0 });
    window->_copy();
    // The rows are copied in table order, not in the order of selection, under a line with the
    // column keys.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("z\tarea\r\n1.0\t5.0\r\n3.0\t10.0\r\n"));

    select_rows({ 1 });
    window->_paste();
    // The two rows go in at the selected row 1 and push (2, 7) down to row 3. The line of keys is
    // not pasted as a row.
    EXPECT_EQ(reservoir->data(), (Rows { { 1.0, 5.0 }, { 1.0, 5.0 }, { 3.0, 10.0 }, { 2.0, 7.0 }, { 3.0, 10.0 } }));
    EXPECT_EQ(plotted(), reservoir->data());
    EXPECT_EQ(window->undo_stack()->count(), 1);
    window->_undo();
    EXPECT_EQ(reservoir->data(), (Rows { { 1.0, 5.0 }, { 2.0, 7.0 }, { 3.0, 10.0 } }));

    // A row that is not two numbers is skipped, and said; a clipboard
    // without rows inserts nothing.
    const struct {
        const char* text;
        int rows;
        const char* said;
    } cases[] = { { "z\tarea\r\n1,5\t5.0\r\nhigh\t6\r\n", 4, "Rows pasted: 1; lines skipped: 1 (the first, line 3 " },
        { "z\tarea\r\n", 3, "Nothing pasted; lines that could not be read: 1 (the first, line 1 “z area”" } };
    for (const auto& c : cases) {
        // Returns to the three starting rows, so that c.rows counts only what this case pastes.
        while (window->undo_stack()->canUndo())
            window->_undo();
        QApplication::clipboard()->setText(QString::fromLatin1(c.text));
        window->_paste();
        EXPECT_EQ(reservoir->len(), c.rows) << c.text;
        EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QString::fromUtf8(c.said)))
            << window->statusBar()->currentMessage().toStdString();
        const Rows kept = reservoir->data();
        // c.rows - 3 is the number of rows pasted: 1 in the first case, 0 in the second.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), Reservoir::Row(1.5, 5.0)), c.rows - 3);
    }
}

TEST(ReservoirTranslate, EveryTextHasItsFrench)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    const EditReservoirTranslate trad;
    // translate() gives an empty string for a text it does not know, so a missing entry shows up
    // without installing the translator.
    for (const TaveloTranslate::Source& s : trad.sources())
        EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
    EXPECT_EQ(trad.get_dict(QStringLiteral("table_headers"))->keys(), (QStringList { "z", "area" }));
    EXPECT_EQ(ReservoirTranslate().get_dict(QStringLiteral("table_headers"))->keys(), (QStringList { "name", "node" }));
}

}
