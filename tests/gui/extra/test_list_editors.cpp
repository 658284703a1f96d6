/*
 * Runs one set of tests over two list editors, the additional files and the REP lines, whose
 * windows behave alike but differ in widget names and fields. FileFamily and LineFamily supply
 * those differences, and the ListEditor fixture uses them to prepare three objects, open the list
 * window and reach its items and edit windows. Actions and accepted forms change the shared
 * objects through the list's undo stack. The tests then compare object pointers, field values and
 * the rows that a save writes to the database.
 */
#include "StudyTables.h"
#include "core/model/river/River.h"
#include "gui/additional_files/AddFileListWindow.h"
#include "gui/additional_files/EditAddFileWindow.h"
#include "gui/rep_lines/EditREPLineWindow.h"
#include "gui/rep_lines/REPLineListWindow.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// What differs between the two list editors.
struct FileFamily {
    using ListWindow = AddFileListWindow;
    using EditWindow = EditAddFileWindow;
    static constexpr const char* table = "additional_files";
    static constexpr const char* text_key = "path";
    static constexpr const char* enabled_box = "checkBox";
    static constexpr const char* text_edit = "lineEdit_path";
    static std::shared_ptr<AddFileList> list(Study& s) { return s.river()->additional_files(); }
    // The edited fields the form shows besides name and text.
    static void fill_more(EditWindow& w) { w.set_plaintext_edit_text(QStringLiteral("plainTextEdit"), "A\nB"); }
    // Fields compared by ListEditor::fields() on top of the enabled flag, the name and the main
    // text.
    static QVariantMap more(const AddFilePtr& f) { return { { "text", f->text() } }; }
    static void accept(EditWindow& w) { w.find<QPushButton>(QStringLiteral("pushButton_ok"))->click(); }
    static void cancel(EditWindow& w) { w.find<QPushButton>(QStringLiteral("pushButton_cancel"))->click(); }
};

struct LineFamily {
    using ListWindow = REPLineListWindow;
    using EditWindow = EditREPLineWindow;
    static constexpr const char* table = "rep_lines";
    static constexpr const char* text_key = "line";
    static constexpr const char* enabled_box = "checkBox_enabled";
    static constexpr const char* text_edit = "lineEdit_line";
    static std::shared_ptr<REPLineList> list(Study& s) { return s.river()->rep_lines(); }
    // The form's solvers are left alone, but more() still reads them, so a test notices if
    // accepting and undoing altered them.
    static void fill_more(EditWindow&) { }
    static QVariantMap more(const REPLinePtr& l) { return { { "solvers", l->get(QStringLiteral("solvers")) } }; }
    static void accept(EditWindow& w)
    {
        w.find<QDialogButtonBox>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    }
    static void cancel(EditWindow& w)
    {
        w.find<QDialogButtonBox>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    }
};

// The fixture depends on its family parameter, so inherited members are reached through this-> in
// the tests, and calls to member templates need the template keyword.
template <class F> struct ListEditor : StudyTest {
    using Window = typename F::ListWindow;
    using Edit = typename F::EditWindow;

    ListEditor()
    {
        // Three objects: the stamp file (or a first line) and two more.
        auto& l = *F::list(*study);
        // Appends until there are three, whatever number the default study already holds.
        while (l.len() < 3)
            l.new_(l.len());
        // The three rows play different parts: row 0 keeps its defaults, row 1 has known texts
        // with a quote and a slash in them, and row 2 is disabled. They are set before the window
        // exists, so its undo stack starts empty.
        l.get(1)->set(QStringLiteral("name"), QStringLiteral("it's"));
        l.get(1)->set(QString::fromLatin1(F::text_key), QStringLiteral("a/b"));
        l.get(2)->set(QStringLiteral("enabled"), false);
        window = std::make_unique<Window>(study.get());
    }

    auto list() const { return F::list(*study); }
    QString item(int row) const { return window->model()->index(row).data().toString(); }

    void select(QVector<int> rows)
    {
        // Rows are added to the selection one at a time, so the old one has to be cleared first.
        // An empty list leaves nothing selected.
        window->view()->clearSelection();
        for (int row : rows)
            window->view()->selectionModel()->select(window->model()->index(row), QItemSelectionModel::Select);
    }

    void trigger(const char* action) { window->template find<QAction>(QString::fromLatin1(action))->trigger(); }

    Edit* edit_window(const typename Window::Element& e) const
    {
        // The key holds the object's address, not its row, so the window is still found after rows
        // have moved. The result is null when no window is open for that object.
        return window->template get_sub_window<Edit>({ study.get(), nullptr, e.get() });
    }

    QVariantMap fields(const typename Window::Element& e) const
    {
        // Takes a copy of the values, which a test can compare after the object itself has
        // changed.
        QVariantMap m = F::more(e);
        for (const char* key : { "enabled", "name", F::text_key })
            m.insert(QString::fromLatin1(key), e->get(QString::fromLatin1(key)));
        return m;
    }

    // Destroyed before the study, which belongs to the base class and which the window points to.
    std::unique_ptr<Window> window;
};

using Families = ::testing::Types<FileFamily, LineFamily>;
TYPED_TEST_SUITE(ListEditor, Families);

TYPED_TEST(ListEditor, ItemsNameTheirTextAndGreyTheDisabled)
{
    EXPECT_EQ(this->window->windowTitle(), QString::fromLatin1(TypeParam::ListWindow::_tavelo_name) + " - Loire");
    ASSERT_EQ(this->window->model()->rowCount(), 3);
    const auto e = this->list()->get(2);
    EXPECT_EQ(this->item(1), QStringLiteral("it's: 'a/b'"));
    EXPECT_EQ(this->item(2), e->name() + ": '" + e->get(TypeParam::text_key).toString() + "' (disabled)");
    EXPECT_EQ(this->window->model()->index(1).data(Qt::ForegroundRole).template value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(this->window->model()->index(2).data(Qt::ForegroundRole).template value<QColor>(), QColor(Qt::gray));
}

TYPED_TEST(ListEditor, AddAndDeleteUndoGiveBackTheSameObjects)
{
    // Copies the list of shared pointers, so later comparisons check identity and not merely equal
    // contents.
    const auto before = this->list()->lst();
    const QVector<SqlRow> saved = this->rows(TypeParam::table);
    QUndoStack* undo = this->window->undo_stack();

    // With rows 1 and 2 selected, the new object goes in at the first of them: it becomes row 1
    // and the old row 1 moves to row 2.
    this->select({ 1, 2 });
    this->trigger("action_add");
    ASSERT_EQ(this->list()->len(), 4);
    const auto added = this->list()->get(1);
    EXPECT_EQ(this->list()->get(2), before[1]);
    EXPECT_EQ(this->window->model()->rowCount(), 4);
    this->window->_undo();
    EXPECT_EQ(this->list()->lst(), before);
    EXPECT_EQ(this->window->model()->rowCount(), 3);
    this->window->_redo();
    EXPECT_EQ(this->list()->get(1), added);
    // Takes the added object out again, so the delete below starts from the original three.
    this->window->_undo();

    // Delete takes the first selected row only.
    this->select({ 1, 2 });
    this->trigger("action_delete");
    EXPECT_EQ(this->list()->lst(), decltype(before)({ before[0], before[2] }));
    this->window->_undo();
    EXPECT_EQ(this->list()->lst(), before);

    this->select({});
    const int commands = undo->count();
    this->trigger("action_delete");
    EXPECT_EQ(undo->count(), commands);
    EXPECT_EQ(this->list()->lst(), before);

    // Add without a selection goes to the top; undone, the file is as before.
    this->trigger("action_add");
    EXPECT_NE(this->list()->get(0), before[0]);
    this->window->_undo();
    // Compares whole database rows, ids included, so undo must leave no trace in what is saved.
    EXPECT_EQ(this->rows(TypeParam::table), saved);
}

TYPED_TEST(ListEditor, EditIsOneCommandForAllFields)
{
    const auto e = this->list()->get(1);
    const QVariantMap old = this->fields(e);
    const QVector<SqlRow> saved = this->rows(TypeParam::table);

    this->select({ 1 });
    this->trigger("action_edit");
    // The QPointer turns null once the window is deleted, which lets the test see that accepting
    // destroys it.
    QPointer<typename TypeParam::EditWindow> edit = this->edit_window(e);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->windowTitle(), QString::fromLatin1(TypeParam::EditWindow::_tavelo_name) + " - Loire");
    EXPECT_EQ(edit->get_line_edit_text(QString::fromLatin1(TypeParam::text_edit)), QStringLiteral("a/b"));
    // A second request brings the open one forward.
    this->trigger("action_edit");
    EXPECT_EQ(this->window->sub_win_count(), 1);

    edit->set_check_box(QString::fromLatin1(TypeParam::enabled_box), false);
    edit->set_line_edit_text(QStringLiteral("lineEdit_name"), QStringLiteral("new"));
    edit->set_line_edit_text(QString::fromLatin1(TypeParam::text_edit), QStringLiteral("c/d"));
    TypeParam::fill_more(*edit);
    TypeParam::accept(*edit);
    // A window closed this way is deleted later through a posted event, which a test without a
    // running event loop has to deliver itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(edit);
    EXPECT_EQ(this->window->sub_win_count(), 0);
    // The flag, the name and the text changed together, and a single undo below has to restore
    // them all.
    EXPECT_EQ(this->window->undo_stack()->count(), 1);
    EXPECT_EQ(e->name(), QStringLiteral("new"));
    EXPECT_FALSE(e->is_enabled());
    EXPECT_EQ(this->item(1), QStringLiteral("new: 'c/d' (disabled)"));

    this->window->_undo();
    EXPECT_EQ(this->list()->get(1), e);
    EXPECT_EQ(this->fields(e), old);
    EXPECT_EQ(this->item(1), QStringLiteral("it's: 'a/b'"));
    EXPECT_EQ(this->rows(TypeParam::table), saved);

    // Cancel changes nothing and pushes nothing.
    this->select({ 1 });
    this->trigger("action_edit");
    edit = this->edit_window(e);
    ASSERT_TRUE(edit);
    edit->set_line_edit_text(QStringLiteral("lineEdit_name"), QStringLiteral("other"));
    TypeParam::cancel(*edit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(edit);
    EXPECT_EQ(this->fields(e), old);
    // The index is checked because the undone edit still counts in the stack. A new push would
    // replace it, leaving the count at 1 but moving the index from 0 to 1.
    EXPECT_EQ(this->window->undo_stack()->index(), 0);
}

TYPED_TEST(ListEditor, EditOpensOneWindowPerSelectedObject)
{
    // Unlike delete, edit takes the whole selection, and the disabled row 2 can be edited as well.
    this->select({ 0, 2 });
    this->trigger("action_edit");
    EXPECT_TRUE(this->edit_window(this->list()->get(0)));
    EXPECT_FALSE(this->edit_window(this->list()->get(1)));
    EXPECT_TRUE(this->edit_window(this->list()->get(2)));
    // Closing the list closes its edit windows.
    QPointer<typename TypeParam::EditWindow> edit = this->edit_window(this->list()->get(0));
    // Closing the window makes it delete itself, so the fixture gives up ownership first;
    // otherwise the unique_ptr would delete it a second time.
    QPointer<typename TypeParam::ListWindow> list_window = this->window.release();
    list_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list_window);
    EXPECT_FALSE(edit);
}

}
