/*
 * Checks the solver parameters window: the labels and words it shows, the texts it stores, the
 * entries it refuses and the undo stack of a solver's tab. The fixture adds a parameter of its own
 * to the orva8 list and opens the window on the study. Its enter() types into a value cell through
 * the table model and returns what the list holds afterwards, so a converted, a kept and a refused
 * entry can all be told from the result. Where a translation is installed, the texts are collected
 * first and compared after its removal, because a translator acts on the whole application.
 */
#include "StudyTables.h"
#include "core/model/river/River.h"
#include "core/model/solver_parameters/SolverParametersDict.h"
#include "core/solver/SolverRegistry.h"
#include "gui/framework/Translator.h"
#include "gui/framework/UpdateHub.h"
#include "gui/solver_parameters/SolverParametersWindow.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The orva8 list with one parameter of the user's after the defaults.
struct SolverParameters : StudyTest {
    // Members are initialised in the order of declaration: the list gets its extra parameter
    // first, then the window is built on it, and the model is taken from the window last.
    std::shared_ptr<SolverParametersList> list = [this] {
        auto l = study->river()->get_params(QStringLiteral("orva8"));
        l->set_value(QStringLiteral("my_own"), QStringLiteral("y"));
        return l;
    }();
    std::unique_ptr<SolverParametersWindow> window = std::make_unique<SolverParametersWindow>(study.get());
    SolverParametersTableModel* model = window->model(QStringLiteral("orva8"));

    // Rows are looked up by name, so the tests do not depend on the order of the defaults. Gives
    // -1 for a name the list does not have.
    int row_of(const QString& name) const
    {
        for (int row = 0; row < list->len(); ++row)
            if (list->get(row)->name() == name)
                return row;
        return -1;
    }
    QModelIndex cell(const QString& name, int column) const { return model->index(row_of(name), column); }

    // Types a text into the value cell and gives back what the list stores.
    QString enter(const QString& name, const QString& text)
    {
        // The edit role is the one an editor commits with, so the same conversion and refusal
        // apply as for the user. After a refusal the old value comes back.
        model->setData(cell(name, 1), text, Qt::EditRole);
        // The name must be in the list, because the result is dereferenced at once.
        return *list->get_by_key(name);
    }
};

TEST_F(StudyTest, SolverParametersWindowGivesANewStudyTheListOfEveryRegisteredType)
{
    // A new study has no parameter lists; it is the construction of the window that creates them,
    // without any edit.
    ASSERT_TRUE(study->river()->parameters()->lists().isEmpty());
    SolverParametersWindow window(study.get());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Solver parameters - Loire"));
    EXPECT_EQ(study->river()->parameters()->lists().keys(), solver_type_list().keys());
    // And the save writes them.
    const QVector<SqlRow> saved = rows("solver_parameter");
    // 41 is the length of the default orva8 list, the same number the table shows at the end of
    // this test.
    ASSERT_EQ(saved.size(), 41);
    // Columns 2 and 3 of a saved row are the name and the value. The value is the stored n, not
    // the N that the cell shows.
    EXPECT_EQ(saved[28][2].toString(), QStringLiteral("orva_init_internal"));
    EXPECT_EQ(saved[28][3].toString(), QStringLiteral("n"));

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_EQ(tabs->count(), solver_type_list().size());
    int i = 0;
    // The tabs follow the order of the registry's keys, so the index runs along with them.
    for (const QString& type : solver_type_list().keys()) {
        EXPECT_EQ(tabs->widget(i)->objectName(), QStringLiteral("tab_") + type);
        EXPECT_EQ(tabs->tabText(i), solver_long_name().value(type));
        const auto* view = tabs->widget(i)->findChild<QTableView*>(QStringLiteral("tableView_") + type);
        ASSERT_NE(view, nullptr) << type.toStdString();
        EXPECT_EQ(view->model(), window.model(type));
        EXPECT_EQ(view->model()->rowCount(), study->river()->get_params(type)->len());
        // The window's undo follows the tab shown.
        tabs->setCurrentIndex(i);
        EXPECT_EQ(window.current_model(), window.model(type));
        ++i;
    }
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Orva v8"));
    EXPECT_EQ(window.model(QStringLiteral("orva8"))->rowCount(), 41);
}

TEST_F(SolverParameters, NamesShowTheirLabelAndAreReadOnly)
{
    // A known parameter shows its label; one the user added has none and shows its own name.
    EXPECT_EQ(
        cell("orva_init_internal", 0).data().toString(), QStringLiteral("Use Orva internal initialization (Y/N)"));
    EXPECT_EQ(cell("my_own", 0).data().toString(), QStringLiteral("my_own"));
    // Column 0 names the parameter and only column 1, its value, can be edited.
    EXPECT_FALSE(model->flags(cell("orva_init_internal", 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(cell("orva_init_internal", 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
}

TEST_F(SolverParameters, YesNoWordsAreShownAndOnlyExactWordsAreMapped)
{
    // Four exact lower-case words are shown capitalised. Any other text, a stored capital Y or a
    // number included, is shown as it is.
    const struct {
        const char* stored;
        const char* shown;
    } shown[] = { { "y", "Y" }, { "n", "N" }, { "yes", "Yes" }, { "no", "No" }, { "Y", "Y" }, { "0.70", "0.70" },
        { "-1.", "-1." }, { "", "" } };
    for (const auto& c : shown)
        EXPECT_EQ(SolverParametersTableModel::shown_value(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown))
            << c.stored;
    EXPECT_EQ(cell("orva_init_internal", 1).data().toString(), QStringLiteral("N"));
    EXPECT_EQ(cell("orva_implicitation", 1).data().toString(), QStringLiteral("0.70"));

    // The way back maps the displayed words to the stored ones. YES and Y with a trailing space
    // are not among them and are stored as typed, and numbers are not reformatted: 0.700 keeps its
    // last zero.
    const struct {
        const char* entered;
        const char* stored;
    } entries[] = { { "Y", "y" }, { "yes", "yes" }, { "N", "n" }, { "Yes", "yes" }, { "No", "no" }, { "y", "y" },
        { "YES", "YES" }, { "Y ", "Y " }, { "0.700", "0.700" }, { "-1.", "-1." } };
    for (const auto& c : entries)
        EXPECT_EQ(enter("orva_init_internal", QString::fromUtf8(c.entered)), QString::fromUtf8(c.stored)) << c.entered;
}

TEST_F(SolverParameters, TheWordsAreTheTranslatedOnes)
{
    // Everything from here to the removal runs in French, the lookup of the words included.
    const QList<QTranslator*> french = install_translator(
        *QCoreApplication::instance(), QStringLiteral("fr"), QStringLiteral(TAVELO_DIST "/tavelo"));
    ASSERT_FALSE(french.isEmpty());
    const QString o = enter("orva_init_internal", QStringLiteral("O"));
    // Y is no word of the French interface, so it is kept as typed and not turned into y.
    const QString y = enter("orva_compute_reach_volume_balance", QStringLiteral("Y"));
    const QString oui = enter("my_own", QStringLiteral("Oui"));
    const QString shown = SolverParametersTableModel::shown_value(QStringLiteral("y"));
    for (QTranslator* t : french)
        QCoreApplication::removeTranslator(t);
    // The translators are taken off the application before they are deleted, and both happen
    // before the expectations, so a failed one cannot leave French on for the next test.
    qDeleteAll(french);
    EXPECT_EQ(o, QStringLiteral("y"));
    EXPECT_EQ(y, QStringLiteral("Y"));
    EXPECT_EQ(oui, QStringLiteral("yes"));
    EXPECT_EQ(shown, QStringLiteral("O"));
}

TEST_F(SolverParameters, UndoOfTheCurrentTabWritesTheSameRows)
{
    const QVector<SqlRow> saved = rows("solver_parameter");
    // Keeps the object itself, so that the test can tell an edit in place from a replacement.
    const auto parameter = list->get(row_of("orva_cfl_max"));
    QUndoStack* undo = window->undo_stack_of(QStringLiteral("orva8"));
    // Each solver's tab has a stack apart from the window's own, so the commands must be counted
    // on the former.
    ASSERT_NE(undo, window->undo_stack());

    EXPECT_EQ(enter("orva_cfl_max", QStringLiteral("2")), QStringLiteral("2"));
    EXPECT_EQ(enter("orva_init_internal", QStringLiteral("Y")), QStringLiteral("y"));
    // The unchanged value pushes nothing.
    enter("orva_init_internal", QStringLiteral("Y"));
    EXPECT_EQ(undo->count(), 2);
    window->_undo();
    window->_undo();
    // The row still holds the same object: an edit changes its value and does not swap it for
    // another.
    EXPECT_EQ(list->get(row_of("orva_cfl_max")), parameter);
    EXPECT_EQ(parameter->value(), QStringLiteral("-1."));
    EXPECT_EQ(*list->get_by_key("orva_init_internal"), QStringLiteral("n"));
    // Compares whole rows, ids included, so undo leaves nothing behind that a save would write.
    EXPECT_EQ(rows("solver_parameter"), saved);
    // One redo brings back only the first of the two edits. The save made just before has not
    // cleared the history.
    window->_redo();
    EXPECT_EQ(parameter->value(), QStringLiteral("2"));
}

// A time that is no duration, or a time step that is no number, never
// reaches the list: the table refuses it with the reason and builds no
// command; a value it can read goes in as typed.
TEST_F(SolverParameters, TimesThatAreNoDurationsAreRefusedWithTheirReason)
{
    // A duration needs all four fields here, days first, or plain seconds: 01:00:00 is refused
    // while 002:12:00:00 and 7200 are taken. A time step takes a number of seconds and no
    // duration, and a decimal comma is stored as a point. A parameter that is no time, such as
    // orva_implicitation, takes any text.
    const struct {
        const char* name;
        const char* entered;
        const char* refusal; // empty when it is taken
        const char* kept = nullptr; // the stored text, when not the entered one
    } cases[] = {
        { "all_final_time", "abc", "“abc” is not a duration" },
        { "all_final_time", "01:00:00", "“01:00:00” is not a duration" },
        { "all_final_time", "", "“” is not a duration" },
        { "all_init_time", "000:00:1.5:00", "is not a duration" },
        { "all_timestep", "fast", "“fast” is not a number of seconds" },
        { "orva_timestep_bin", "000:00:05:00", "is not a number of seconds" },
        { "all_final_time", "002:12:00:00", "" },
        { "all_final_time", "7200", "" },
        { "orva_min_timestep", "0.5", "" },
        // The solver's file reads the point.
        { "orva_min_timestep", "0,25", "", "0.25" },
        { "all_timestep", "1.234,5", "“1.234,5” is not a number of seconds" },
        { "orva_implicitation", "abc", "" },
    };
    QUndoStack* undo = window->undo_stack_of(QStringLiteral("orva8"));
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Taken anew for each case, because accepted entries change the value that a later refusal
        // must leave in place.
        const QString before = *list->get_by_key(name);
        const int commands = undo->count();
        QString stored;
        stored = enter(name, QString::fromUtf8(c.entered));
        // Tests the first character: an empty refusal text means that the entry is taken.
        if (*c.refusal) {
            EXPECT_EQ(stored, before) << c.name << " " << c.entered;
            EXPECT_EQ(undo->count(), commands) << c.name << " " << c.entered;
            // Said in the window, where the user looks.
            const QString said = window->statusBar()->currentMessage();
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.refusal))) << c.entered << ": " << said.toStdString();
        } else {
            EXPECT_EQ(stored, QString::fromUtf8(c.kept ? c.kept : c.entered)) << c.name;
            EXPECT_EQ(undo->count(), commands + 1) << c.name << " " << c.entered;
        }
    }
}

// A parent that is both a widget and an update hub, and records the keys it is sent, so a test can
// count the notifications.
struct Owner : QWidget, UpdateHub {
    QVector<Modules> received;
    void _propagate_update(Modules key) override { received << key; }
};

// The checks of the solver parameters run again on every change.
TEST_F(SolverParameters, EditsUndoAndRedoTellTheOwner)
{
    // The owner is declared before the window, so the window is destroyed first. In the other
    // order the parent would delete a child that lives on the stack.
    Owner owner;
    SolverParametersWindow child(study.get(), &owner);
    SolverParametersTableModel* table = child.model(QStringLiteral("orva8"));
    // Drops whatever opening the window may have reported, so that only the edits below are
    // counted.
    owner.received.clear();
    table->setData(table->index(row_of("all_final_time"), 1), QStringLiteral("abc"), Qt::EditRole);
    EXPECT_TRUE(owner.received.isEmpty()) << "a refused value changed nothing";
    table->setData(table->index(row_of("all_final_time"), 1), QStringLiteral("002:00:00:00"), Qt::EditRole);
    child._undo();
    child._redo();
    // One notification each for the accepted edit, its undo and its redo; undoing a value has to
    // trigger the checks as much as typing one.
    EXPECT_EQ(owner.received, QVector<Modules>(3, Modules::SOLVER_PARAMETERS));
}

TEST_F(SolverParameters, CopyAndPasteChangeNothing)
{
    // The text is well formed and names a real parameter, so it is the window that declines the
    // paste and not a parser that fails on it.
    QApplication::clipboard()->setText(QStringLiteral("name\tvalue\r\nall_timestep\t1\r\n"));
    window->_paste();
    window->_copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("name\tvalue\r\nall_timestep\t1\r\n"));
    // The 41 defaults and the fixture's my_own.
    EXPECT_EQ(list->len(), 42);
    EXPECT_EQ(*list->get_by_key("all_timestep"), QStringLiteral("300.0"));
    EXPECT_EQ(window->undo_stack_of(QStringLiteral("orva8"))->count(), 0);
}

// The computation is chosen in a list of the cell, in the user's words, and
// stored as the key the export turns into the solver's option; the option
// typed among the arguments is refused there, pointing to the row.
TEST_F(SolverParameters, TheComputationIsChosenInTheCellsList)
{
    // The index is read again after each edit below. It stays valid because these edits change
    // values and add or remove no row.
    const QModelIndex value = cell("orva_computation", 1);
    EXPECT_EQ(row_of("orva_computation"), 0);
    EXPECT_EQ(cell("orva_computation", 0).data().toString(), QStringLiteral("Computation"));
    EXPECT_EQ(value.data().toString(), QStringLiteral("Unsteady"));
    auto* view = window->findChild<QTableView*>(QStringLiteral("tableView_orva8"));
    ASSERT_NE(view, nullptr);
    window->show();
    view->setCurrentIndex(value);
    view->edit(value);
    auto* box = view->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr) << "the cell opens no list";
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    EXPECT_EQ(entries, (QStringList { "Unsteady", "Steady profiles" }));
    EXPECT_EQ(box->currentText(), QStringLiteral("Unsteady"));
    // Picking an entry is enough to commit it; no further key or change of focus is needed.
    box->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // The list stores the key while the cell shows the words for it, so neither the wording nor
    // the language reaches the saved value.
    EXPECT_EQ(*list->get_by_key("orva_computation"), QStringLiteral("steady"));
    EXPECT_EQ(value.data().toString(), QStringLiteral("Steady profiles"));
    // The other cells keep their text editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The closed combo is deleted by the events delivered just above; otherwise the search below
    // could still find it.
    view->edit(cell("all_timestep", 1));
    EXPECT_EQ(view->findChild<QComboBox*>(), nullptr);

    QUndoStack* undo = window->undo_stack_of(QStringLiteral("orva8"));
    const int commands = undo->count();
    // A text that is neither a choice nor a key is refused, and the cell keeps steady.
    EXPECT_EQ(enter("orva_computation", QStringLiteral("sometimes")), QStringLiteral("steady"));
    // Refused as a whole: the harmless -c=3 is not kept either, and the message names the row
    // where the option belongs.
    EXPECT_EQ(enter("all_command_line_arguments", QStringLiteral("-c=3 --steady")), QString());
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("“Computation”")))
        << window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(undo->count(), commands);
    // The displayed word is accepted as well as a pick from the list, and is stored as its key. It
    // is one command, so the undo returns to steady.
    EXPECT_EQ(enter("orva_computation", QStringLiteral("Unsteady")), QStringLiteral("unsteady"));
    window->_undo();
    EXPECT_EQ(*list->get_by_key("orva_computation"), QStringLiteral("steady"));

    const QList<QTranslator*> french = install_translator(
        *QCoreApplication::instance(), QStringLiteral("fr"), QStringLiteral(TAVELO_DIST "/tavelo"));
    ASSERT_FALSE(french.isEmpty());
    // The choices are made in the current language at the time of the call, so they must be read
    // while the translators are installed.
    const QStringList words = model->choices(row_of("orva_computation"));
    const QString shown = value.data().toString();
    // value(0) gives an empty string if there are no choices, so the test reaches the removal of
    // the translators instead of stopping here.
    const QString stored = enter("orva_computation", words.value(0));
    for (QTranslator* t : french)
        QCoreApplication::removeTranslator(t);
    qDeleteAll(french);
    EXPECT_EQ(words, (QStringList { "Transitoire", "Lignes d'eau permanentes" }));
    EXPECT_EQ(shown, QStringLiteral("Lignes d'eau permanentes"));
    EXPECT_EQ(stored, QStringLiteral("unsteady"));
}

}
