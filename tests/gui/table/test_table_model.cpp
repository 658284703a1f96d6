#include "gui/framework/WindowToolKit.h"
#include "gui/framework/table/TaveloCodeEditor.h"
#include "gui/framework/table/TaveloListModelOf.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "support/PointList.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <Qsci/qscilexer.h>
#include <gtest/gtest.h>

namespace {

class PointTableModel : public TaveloTableModelOf<PointList> {
public:
    using TaveloTableModelOf::TaveloTableModelOf;

protected:
    PointPtr new_from_data(const QStringList& header, const QStringList& row) override
    {
        // A header without "name" gives -1, which becomes 0: the first column is then taken as the
        // name.
        const int name = std::max(0, header.indexOf(QStringLiteral("name")));
        // Without a header the second column is the number. With a header that lacks "kp" the
        // index is -1, the cell reads as empty and to_real throws, so the row is refused.
        const int kp = header.isEmpty() ? 1 : header.indexOf(QStringLiteral("kp"));
        return std::make_shared<Point>(row.value(name), to_real(row.value(kp)).toDouble());
    }
};

OrderedTexts headers()
{
    OrderedTexts h;
    h.insert(QStringLiteral("name"), QStringLiteral("Name"));
    h.insert(QStringLiteral("kp"), QStringLiteral("KP (m)"));
    return h;
}

class TableModel : public ::testing::Test {
protected:
    std::shared_ptr<PointList> points
        = make_points({ { "a", 1.0 }, { "b", 2.0 }, { "c", 3.0 }, { "d", 4.0 }, { "e", 5.0 } });
    // Holds the pointers, not copies of the points, so comparing with it checks identity and
    // order.
    QVector<PointPtr> before = points->lst();
    QTableView view;
    QUndoStack undo;
    // Declared last because members are initialised in order, and the model takes the list, the
    // view and the stack above.
    PointTableModel* model = make_table_model<PointTableModel>(points, &view, headers(),
        QStringList { QStringLiteral("name"), QStringLiteral("kp") },
        QMap<QString, Conversion> { { QStringLiteral("kp"), &to_real } }, &undo);

    QStringList names() const
    {
        QStringList n;
        for (const PointPtr& p : points->lst())
            n << p->name;
        return n;
    }
};

TEST_F(TableModel, ShowsKeyedFieldsUnderOrderedHeaders)
{
    EXPECT_EQ(view.model(), model);
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("KP (m)"));
    EXPECT_FALSE(model->headerData(1, Qt::Vertical).isValid());
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("c"));
    EXPECT_EQ(model->index(2, 1).data().toDouble(), 3.0);
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(TableModel, EditThatDoesNotConvertPushesNothing)
{
    // True only says that the edit was handled: text that does not convert is dropped without a
    // command. False is kept for a wrong role or an invalid index, as further down.
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("twelve"), Qt::EditRole));
    EXPECT_EQ(undo.count(), 0);
    EXPECT_EQ(points->get(1)->kp, 2.0);
    // The same value again is no change either.
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("2.0"), Qt::EditRole));
    EXPECT_EQ(undo.count(), 0);
    EXPECT_FALSE(model->setData(model->index(1, 1), QStringLiteral("7"), Qt::DisplayRole));
    EXPECT_FALSE(model->setData(QModelIndex(), QStringLiteral("7"), Qt::EditRole));
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(TableModel, TypedEditIsOneUndoableCommand)
{
    view.show();
    const QModelIndex cell = model->index(3, 1);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("4"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4.25"));
    EXPECT_EQ(editor->text(), QStringLiteral("4.25"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(points->get(3)->kp, 4.25);
    ASSERT_EQ(undo.count(), 1);
    model->undo();
    EXPECT_EQ(points->get(3)->kp, 4.0);
    model->redo();
    EXPECT_EQ(points->get(3)->kp, 4.25);
}

TEST_F(TableModel, DeleteThenUndoRestoresTheSameObjectsInOrder)
{
    // The rows are positions in the list before the call, in any order. Removing row 1 first would
    // move "d" from 3 to 2, and a careless second step would then take "e".
    model->delete_({ 3, 1 });
    EXPECT_EQ(names(), (QStringList { "a", "c", "e" }));
    EXPECT_EQ(model->rowCount(), 3);
    model->undo();
    EXPECT_EQ(points->lst(), before);
    model->redo();
    EXPECT_EQ(names(), (QStringList { "a", "c", "e" }));
    model->delete_({});
    EXPECT_EQ(undo.count(), 1);
}

TEST_F(TableModel, AddGoesBeforeTheRowAndRedoBringsTheSameElement)
{
    model->add(2);
    // Kept to see that redo puts back this very element; a command pushed after the add could
    // still refer to it.
    const PointPtr added = points->get(2);
    EXPECT_EQ(added->name, QStringLiteral("new"));
    EXPECT_EQ(points->get(3), before[2]);
    model->undo();
    EXPECT_EQ(points->lst(), before);
    model->redo();
    EXPECT_EQ(points->get(2), added);
    EXPECT_EQ(model->rowCount(), 6);
}

TEST_F(TableModel, PastedRowsAreOneCommand)
{
    WindowToolKit::copyTableIntoClipboard({
        { QStringLiteral("name"), QStringLiteral("kp") },
        { QStringLiteral("x"), 10.0 },
        { QStringLiteral("y\tz"), 20.0 },
        { QStringLiteral("w"), 30.0 },
    });
    const ParsedTable table = WindowToolKit::parseClipboardTable();
    ASSERT_EQ(table.header, (QStringList { "name", "kp" }));
    model->paste(1, table.header, table.rows);
    EXPECT_EQ(names(), (QStringList { "a", "x", "y\tz", "w", "b", "c", "d", "e" }));
    // Pasted from row 1 on, "x", "y\tz" and "w" take rows 1 to 3.
    EXPECT_EQ(points->get(3)->kp, 30.0);
    EXPECT_EQ(undo.count(), 1);
    model->undo();
    EXPECT_EQ(points->lst(), before);

    // A row that cannot become an element inserts nothing.
    EXPECT_THROW(
        model->paste(0, table.header, { { QStringLiteral("bad"), QStringLiteral("kp?") } }), std::invalid_argument);
    EXPECT_EQ(points->lst(), before);
    model->paste(0, table.header, {});
    // The index is asked for, not the count: the undone paste is still on the stack for redo, so
    // the count would be 1.
    EXPECT_EQ(undo.index(), 0);
}

TEST_F(TableModel, CopiedRowsPasteBackAtTheSelection)
{
    view.selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(model->index(1, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model->copy_selected_rows();
    // Row 3 was selected before row 1, yet the copy follows the order of the table.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("name\tkp\r\nb\t2.0\r\nd\t4.0\r\n"));

    // With row 4 selected the paste goes in before "e"; the selection itself is not replaced.
    view.selectionModel()->select(model->index(4, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model->paste_at_selection();
    EXPECT_EQ(names(), (QStringList { "a", "b", "c", "d", "b", "d", "e" }));
    // New elements, not the copied ones.
    EXPECT_NE(points->get(4), before[1]);
    EXPECT_EQ(points->get(5)->kp, 4.0);
    model->undo();
    EXPECT_EQ(points->lst(), before);

    view.selectionModel()->clearSelection();
    model->paste_at_selection();
    // Without a selection the rows go to the front.
    EXPECT_EQ(names().mid(0, 3), (QStringList { "b", "d", "a" }));
}

TEST_F(TableModel, SortUndoRestoresTheOrderWithEqualKeys)
{
    // Set directly on the point, so it leaves no command and the sort is the only thing to undo.
    points->get(0)->kp = 3.0; // a and c share a key
    model->sort(true);
    // "a" stays ahead of "c" in both directions. A descending order made by reversing the
    // ascending one would swap them.
    EXPECT_EQ(names(), (QStringList { "e", "d", "a", "c", "b" }));
    model->undo();
    EXPECT_EQ(points->lst(), before);
    model->sort(false);
    EXPECT_EQ(names(), (QStringList { "b", "a", "c", "d", "e" }));
}

TEST_F(TableModel, MovesStopAtTheEnds)
{
    model->move_up(0);
    model->move_down(4);
    // A move past either end pushes no command, so undo never meets a step without effect.
    EXPECT_EQ(undo.count(), 0);
    model->move_down(0);
    EXPECT_EQ(names(), (QStringList { "b", "a", "c", "d", "e" }));
    model->move_up(4);
    EXPECT_EQ(names(), (QStringList { "b", "a", "c", "e", "d" }));
    model->undo();
    model->undo();
    EXPECT_EQ(points->lst(), before);
}

TEST(Commands, MultiFieldSetRecordsOldValuesOnce)
{
    auto p = std::make_shared<Point>(QStringLiteral("p"), 1.0);
    QUndoStack undo;
    undo.push(new MultiSetCommand<PointPtr>(
        p, { { QStringLiteral("name"), QStringLiteral("q") }, { QStringLiteral("kp"), 2.5 } }));
    EXPECT_EQ(p->name, QStringLiteral("q"));
    EXPECT_EQ(p->kp, 2.5);
    undo.undo();
    EXPECT_EQ(p->name, QStringLiteral("p"));
    EXPECT_EQ(p->kp, 1.0);
    // The second undo shows that redo did not record its starting point anew: the old value is
    // still the 1.0 from the first run.
    undo.redo();
    undo.undo();
    EXPECT_EQ(p->kp, 1.0);
}

TEST(Commands, SetCommandSwapsThroughGetterAndSetter)
{
    double value = 1.0;
    auto get = [&] { return value; };
    auto set = [&](const double& v) { value = v; };
    // A value equal to the current one yields no command at all, so a caller has to expect null
    // before pushing.
    EXPECT_EQ(SetCommand<double>::make(get, set, 1.0), nullptr);
    QUndoStack undo;
    // The stack takes ownership of a raw pointer, hence the release.
    undo.push(SetCommand<double>::make(get, set, 2.0).release());
    EXPECT_EQ(value, 2.0);
    undo.undo();
    EXPECT_EQ(value, 1.0);
}

class PointListModel : public TaveloListModelOf<PointList> {
public:
    using TaveloListModelOf::TaveloListModelOf;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Roles other than display get an empty value, or the name would also be handed out as a
        // colour or an icon.
        return role == Qt::DisplayRole ? QVariant(element(index.row())->name) : QVariant();
    }
};

TEST(ListModel, AddAndDeleteAreUndoable)
{
    auto points = make_points({ { "a", 1 }, { "b", 2 } });
    QListView view;
    QUndoStack undo;
    auto* model = new PointListModel(points, &view, &undo);
    model->setup();
    EXPECT_EQ(view.model(), model);
    model->add(1);
    EXPECT_EQ(model->index(1).data().toString(), QStringLiteral("new"));
    model->delete_(0);
    // There is no row 7, so nothing is pushed and the count below stays at two.
    model->delete_(7);
    EXPECT_EQ(undo.count(), 2);
    EXPECT_EQ(model->rowCount(), 2);
    model->undo();
    // The two undos bring "a" back and take "new" out, so there are two rows again, but the
    // original ones.
    model->undo();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0).data().toString(), QStringLiteral("a"));
}

TEST(CodeEditor, HighlightsScriptsInMonospace)
{
    TaveloCodeEditor editor;
    ASSERT_NE(editor.lexer(), nullptr);
    EXPECT_STREQ(editor.lexer()->language(), "JavaScript");
    EXPECT_EQ(editor.lexer()->defaultFont().family(), QStringLiteral("Monospace"));
    EXPECT_EQ(editor.lexer()->defaultFont().pointSize(), 10);
    EXPECT_TRUE(editor.lexer()->defaultFont().fixedPitch());
}

}

namespace {

// Cells take the plain form everywhere and the user's decimal comma.
TEST(ValueConversion, RealsInThePlainAndTheUsersForm)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_DOUBLE_EQ(to_real(QStringLiteral(" 2,5 ")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(to_real(QStringLiteral("1.25")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(to_real(QStringLiteral("-3e2")).toDouble(), -300);
    EXPECT_THROW(to_real(QStringLiteral("abc")), std::invalid_argument);
    EXPECT_THROW(to_real(QStringLiteral("")), std::invalid_argument);
    // Under any locale both marks are decimal ones, neither a thousands one.
    for (const QLocale& locale : { QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates) }) {
        QLocale::setDefault(locale);
        EXPECT_DOUBLE_EQ(to_real(QStringLiteral("2,5")).toDouble(), 2.5);
        EXPECT_THROW(to_real(QStringLiteral("1,234.5")), std::invalid_argument);
        EXPECT_THROW(to_real(QStringLiteral("1.234,5")), std::invalid_argument);
    }
    QLocale::setDefault(before);
}

}
