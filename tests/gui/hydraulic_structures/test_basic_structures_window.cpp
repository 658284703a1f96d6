/*
 * Drives a real window on the fixture's "weir" and checks that edits reach the structure and can
 * be undone. Edits enter through the table models, as a cell editor would send them, or through
 * the actions and the check box; results are read from the structure, the parameter table, the
 * undo stack and the section plot. Several tests compare the rows of a file saved before the edits
 * with those of one saved after undoing them, so a leftover change shows even when the window
 * looks right. The last test opens no window and looks up interface texts in the French
 * translation.
 */
#include "StructuresFixture.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/StructurePlots.h"
#include "support/LogOf.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTableView>
#include <QTranslator>
#include <QUndoStack>

namespace {

// Members are built in this order and destroyed in reverse: the box answerer already runs when the
// window is built, and the window goes before the study it points to.
struct BasicWindowTest : StructuresTest {
    // Read at the moment a box is answered, so a test can change it between two edits.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // A modal box holds up the edit that opened it, but its event loop still runs the timer behind
    // this callback, which clicks the button and lets the edit return.
    ModalAnswer boxes { [this](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(answer)->click();
    } };
    std::unique_ptr<BasicHydraulicStructuresWindow> window
        = std::make_unique<BasicHydraulicStructuresWindow>(weir, study.get());
    BasicHydraulicStructuresTableModel* model = window->table_model();
    BasicHSParametersTableModel* parameters = window->parameters_model();
    QTableView* view = window->findChild<QTableView*>(QStringLiteral("tableView"));

    void set(int row, const char* key, const QString& value)
    {
        model->setData(model->index(row, model->column_of(QString::fromLatin1(key))), value);
    }
    void set_value(int row, const QString& value)
    {
        parameters->setData(parameters->index(row, parameters->column_of(QStringLiteral("value"))), value);
    }
    // Clearing first makes the given rows the whole selection; an empty list leaves nothing
    // selected.
    void select(const QVector<int>& rows)
    {
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    // Label and value of each parameter row.
    QStringList parameter_rows() const
    {
        // A parameter without a label gives a text that starts with the equals sign.
        QStringList rows;
        for (int r = 0; r < parameters->rowCount(); ++r)
            rows << parameters->index(r, 0).data().toString() + QLatin1Char('=')
                    + parameters->index(r, 1).data().toString();
        return rows;
    }
};

TEST_F(BasicWindowTest, ShowsTheBasicStructuresOfItsStructure)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Basic Hydraulic Structures - weir - Vallée"));
    ASSERT_EQ(model->rowCount(), 2);
    // The expected name is the type code followed by the id plus one, so an id of 4 would show as
    // S15.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("S1%1").arg(weir->basic_structure(0)->id() + 1));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Discharge weir"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("Rectangular gate"));
    EXPECT_EQ(model->type_choices().size(), 11);
    EXPECT_EQ(model->type_choices().first(), QStringLiteral("Not defined"));
    EXPECT_EQ(model->type_choices().last(), QStringLiteral("User defined"));
    EXPECT_EQ(parameters->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    // The key holds the addresses of the study and the structure, so windows on two structures of
    // one study have different keys.
    EXPECT_EQ(window->hash_data(), (HashData { study.get(), nullptr, weir.get() }));
}

TEST_F(BasicWindowTest, ParameterTableFollowsTheSelection)
{
    // The test has selected nothing yet: the window itself starts with the parameters of the first
    // row.
    EXPECT_EQ(parameter_rows(),
        (QStringList { QStringLiteral("Width (m)=1.0"), QStringLiteral("Elevation (m)=1.0"),
            QStringLiteral("Discharge coefficient=0.4") }));
    select({ 1 });
    // The gates' coefficient is spelled with a blank and has no label.
    EXPECT_EQ(parameter_rows(),
        (QStringList { QStringLiteral("Width (m)=1.0"), QStringLiteral("Elevation (m)=0.0"), QStringLiteral("=0.4"),
            QStringLiteral("Opening=1.0"), QStringLiteral("Maximal opening=1.0") }));
    select({});
    EXPECT_EQ(parameters->rowCount(), 0);
    // Row 1 is picked before row 0, yet the parameters are those of row 0: the row picked first
    // does not decide.
    select({ 1, 0 });
    EXPECT_EQ(parameters->basic(), weir->basic_structure(0));
}

TEST_F(BasicWindowTest, ValuesAreConvertedWithTheParameterType)
{
    const QStringList before = saved_rows();
    // Held across the edits, because a new value is written into this same object.
    const BHSValuePtr width = weir->basic_structure(0)->parameters()[0];
    set_value(0, QStringLiteral("2.25"));
    EXPECT_EQ(width->value(), QVariant(2.25));
    EXPECT_EQ(parameter_rows().first(), QStringLiteral("Width (m)=2.25"));
    // A text that is no number is logged as an error and leaves the 2.25 in place.
    const QString log = log_of([&] { set_value(0, QStringLiteral("wide")); });
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive)) << log.toStdString();
    EXPECT_EQ(width->value(), QVariant(2.25));
    // Neither the refused text nor the repeated value pushes a command, so a single undo leads
    // back to 1.0.
    set_value(0, QStringLiteral("2.25"));
    EXPECT_EQ(window->undo_stack()->count(), 1);
    window->_undo();
    EXPECT_EQ(width->value(), QVariant(1.0));
    EXPECT_EQ(saved_rows(), before);
}

// A file may keep a parameter as an integer: it is shown and edited as one.
TEST_F(BasicWindowTest, IntegerParametersOfAFileStayIntegers)
{
    // The integer type is written with SQL into a file saved beforehand. The lowest id belongs to
    // the first parameter of the first basic structure, which is the one read back below.
    const QString file = dir.filePath(QStringLiteral("typed.tavelo"));
    study->set_filename(file);
    ASSERT_TRUE(study->save());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                  "UPDATE hydraulic_structures_basic_value SET type = 'int', value = '3' "
                  "WHERE id = (SELECT MIN(id) FROM hydraulic_structures_basic_value)",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closed before the study opens the same file, so that this connection no longer holds it.
    sqlite3_close(db);
    const auto loaded = Study::open(file);
    const HydraulicStructurePtr structure = loaded->river()->hydraulic_structures()->get(0);
    BasicHydraulicStructuresWindow typed(structure, loaded.get());
    // Hides the fixture's table model, which belongs to the study in memory and not to the loaded
    // one.
    auto* model = typed.parameters_model();
    const QModelIndex value = model->index(0, 1);
    EXPECT_EQ(value.data().toString(), QStringLiteral("3"));
    model->setData(value, QStringLiteral("7.9"));
    // The conversion drops the fraction: 7.9 becomes 7, not 8.
    EXPECT_EQ(structure->basic_structure(0)->parameters()[0]->value(), QVariant(qint64(7)));
    EXPECT_EQ(value.data().toString(), QStringLiteral("7"));
    model->setData(value, QStringLiteral("seven"));
    EXPECT_EQ(value.data().toString(), QStringLiteral("7"));
    EXPECT_EQ(typed.undo_stack()->count(), 1);
}

TEST_F(BasicWindowTest, TypeChangeAsksUnlessTheTypeIsNotDefined)
{
    const QStringList before = saved_rows();
    select({});
    // Without a selected row the new structure goes to the top, hence row 0 from here on.
    trigger("action_add");
    ASSERT_EQ(weir->len(), 3);
    const BasicHSPtr added = weir->basic_structure(0);
    EXPECT_EQ(added->type(), QStringLiteral("ND"));
    select({ 0 });
    EXPECT_EQ(parameters->rowCount(), 0);

    set(0, "type", QStringLiteral("Discharge weir"));
    // An undefined structure has no parameters that a type change could discard, so no box
    // appears.
    EXPECT_EQ(boxes.count(), 0);
    // Fetched again after the change, since the row may hold another object; the id has to stay
    // that of the added structure.
    const BasicHSPtr weir1 = weir->basic_structure(0);
    EXPECT_EQ(weir1->type(), QStringLiteral("S1"));
    EXPECT_EQ(weir1->id(), added->id());
    EXPECT_EQ(weir1->len(), 3);

    answer = QMessageBox::Cancel;
    set(0, "type", QStringLiteral("Rectangular orifice"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles().last(), QStringLiteral("Change hydraulic structure type"));
    EXPECT_EQ(weir->basic_structure(0), weir1);
    // The cancelled change pushes nothing: the two commands are the add and the change to a
    // discharge weir.
    EXPECT_EQ(window->undo_stack()->count(), 2);

    answer = QMessageBox::Ok;
    set(0, "type", QStringLiteral("Rectangular orifice"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(weir->basic_structure(0)->type(), QStringLiteral("OR"));
    EXPECT_EQ(weir->basic_structure(0)->id(), added->id());
    EXPECT_EQ(parameter_rows().size(), 5);
    EXPECT_EQ(parameter_rows()[2], QStringLiteral("Upper elevation (m)=9999.999"));

    // The same type, or a name no type has, asks nothing and changes nothing.
    set(0, "type", QStringLiteral("Rectangular orifice"));
    set(0, "type", QStringLiteral("Sluice"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(window->undo_stack()->count(), 3);

    // The three commands are undone from the last to the first, and the pointers show that the
    // earlier objects come back, not copies of them.
    window->_undo();
    EXPECT_EQ(weir->basic_structure(0), weir1);
    window->_undo();
    EXPECT_EQ(weir->basic_structure(0), added);
    window->_undo();
    EXPECT_EQ(weir->len(), 2);
    EXPECT_EQ(saved_rows(), before);
}

TEST_F(BasicWindowTest, NameEnabledAddAndDeleteUndoToTheSameRows)
{
    const QStringList before = saved_rows();
    const BasicHSPtr first = weir->basic_structure(0);
    const BasicHSPtr gate = weir->basic_structure(1);
    set(0, "name", QStringLiteral("crest"));
    EXPECT_EQ(first->name(), QStringLiteral("crest"));
    select({ 1 });
    auto* check = window->findChild<QCheckBox*>(QStringLiteral("checkBox"));
    check->click();
    EXPECT_FALSE(gate->enabled());
    trigger("action_add");
    // The new structure takes the selected row 1 and moves the gate down to row 2.
    EXPECT_EQ(weir->basic_structure(2), gate);
    // Rows 0 and 2 now hold the fixture's two structures, so only the added one is left.
    select({ 0, 2 });
    trigger("action_delete");
    ASSERT_EQ(weir->len(), 1);
    EXPECT_EQ(weir->basic_structure(0)->type(), QStringLiteral("ND"));
    select({});
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(parameters->rowCount(), 0);

    while (window->undo_stack()->canUndo())
        window->_undo();
    EXPECT_EQ(weir->basic_structures(), (std::vector<BasicHSPtr> { first, gate }));
    EXPECT_TRUE(gate->enabled());
    EXPECT_EQ(saved_rows(), before);
}

TEST_F(BasicWindowTest, SectionPlotIsDrawnOnceAtOpening)
{
    QCPCurve* section = window->section_plot()->section();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->dataCount(), 3);
    // The weir stands at KP 100, where the bed is 10 - 100 / 100 = 9, the middle of the three
    // points.
    EXPECT_EQ(section->data()->at(1)->value, 9.0);
    set(0, "name", QStringLiteral("crest"));
    // The same curve object after an edit shows that the plot was not rebuilt.
    EXPECT_EQ(window->section_plot()->section(), section);

    // Without reach and KP there is no cross-section to draw, and without basic structures both
    // tables stay empty.
    BasicHydraulicStructuresWindow other(loose, study.get());
    EXPECT_EQ(other.section_plot()->section(), nullptr);
    EXPECT_EQ(other.table_model()->rowCount(), 0);
    EXPECT_EQ(other.parameters_model()->rowCount(), 0);
}

TEST(BasicStructuresTexts, EveryTextOfBothWindowsHasItsFrenchText)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    const HydraulicStructuresTranslate list;
    const BasicHydraulicStructuresTranslate basic;
    int count = 0;
    // The two tables have different types, so both are cast to their common base to share one
    // list.
    for (const TaveloTranslate* table :
        { static_cast<const TaveloTranslate*>(&list), static_cast<const TaveloTranslate*>(&basic) })
        for (const TaveloTranslate::Source& s : table->sources()) {
            ++count;
            // The translator returns an empty text for a source it does not know.
            EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
        }
    // Keeps the test from passing on empty tables, where the loop would check nothing.
    EXPECT_GT(count, 60);
}

}
