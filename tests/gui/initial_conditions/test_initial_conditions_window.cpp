/*
 * Drives the window that edits a reach's initial conditions, alone and then through the main
 * window. The fixture builds a study, a reach with four falling cross-sections, and a window whose
 * owner records the update flags sent up. Rows enter either straight through the list the window
 * shares with the reach, or through buttons, actions and table edits; the results are read from
 * the rows, the undo stack, the plots and the flags. A direct insert refreshes the table but not
 * the plots, which follow on the next command or geometry update. Modal dialogs block their
 * caller, so an answer must be armed before the click that opens one.
 */
#include "core/model/hydraulic/HydraulicFixtures.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/study/Study.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/initial_conditions/InitialConditionTableModel.h"
#include "gui/initial_conditions/InitialConditionsWindow.h"
#include "gui/initial_conditions/PlotInitialConditions.h"
#include "gui/mainwindow/MainWindowFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

using initial_conditions::Data;
using Rows = std::vector<InitialConditions::Row>;

// Collects the flags the window sends up to its owner.
struct Owner : QWidget, UpdateHub {
    // Keeps the flags in order of arrival and never empties itself, so a test clears it just
    // before the step whose flags it checks.
    QVector<Modules> received;
    void _propagate_update(Modules key) override { received << key; }
};

// A QCPCurve keeps its data sorted by the curve parameter and not by x, so the points come out in
// drawing order, even where the line turns back on itself. The curve is dereferenced at once, so
// it must not be null.
QVector<QPointF> points_of(const QCPCurve* curve)
{
    QVector<QPointF> points;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        points << QPointF(it->key, it->value);
    return points;
}

// Waits for the next modal widget of kind T and answers it.
template <class T> void answer_modal(std::function<void(T*)> answer)
{
    // exec() of a modal dialog holds the caller in a nested event loop, where timers still fire;
    // that is how the answer gets in. Call this before the step that opens the dialog. The poll
    // goes on until a modal of type T is active, so every call needs a matching dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs: an answer that opens an event loop of its own would
            // otherwise let the timer fire again and answer twice.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

// Accepts the generator dialog with that value.
void accept_generator(double value)
{
    answer_modal<QDialog>([value](QDialog* dialog) {
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox"))->setValue(value);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

// Members are initialised in the order they are declared, and each step needs the earlier ones:
// the river comes from the study, the reach from the river, the window from the reach, and the
// model, view and rows from the window. Keep that order when adding a member.
class InitialConditionsWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("Vallée"), QString());
    River& river = *study->river();
    // Beds falling downstream, 1 m per 1 km; a KP with no short decimal text.
    RiverReachPtr reach
        = reach_with_sections(river, { { 0.0, 101.0 }, { 1000.0 / 3.0, 100.5 }, { 1000.0, 100.0 }, { 2000.0, 99.0 } });
    Owner owner;
    InitialConditionsWindow* window = new InitialConditionsWindow(study.get(), nullptr, reach, &owner);
    InitialConditionTableModel* model = window->table_model();
    QTableView* view = window->findChild<QTableView*>(QStringLiteral("tableView"));
    InitialConditions& rows = *window->initial_conditions();

    // The destructor body runs before the members are destroyed, so the window goes while the
    // study, the reach and the owner it was given still exist.
    ~InitialConditionsWindowTest() override { delete window; }

    // Appends behind the window's back: no command is pushed, so the undo stack stays as it was,
    // and only the table model is told. The height is the given value; the elevation is derived
    // from the bed at that KP.
    InitialConditions::Row add_row(double kp, double discharge, double height)
    {
        auto row = std::make_shared<Data>(reach.get(), study->status(), kp, discharge, height);
        rows.insert(rows.len(), row);
        model->update();
        return row;
    }

    void click(const char* button) { window->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    void trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    QString cell(int row, int column) const { return model->index(row, column).data().toString(); }
    void select_row(int row) { view->selectRow(row); }
};

TEST_F(InitialConditionsWindowTest, OpensOnTheReachWithItsTitleKeyAndEmptyPlots)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Initial condition - Vallée - %1").arg(reach->name()));
    // The key is made of plain pointers; the null in the middle is the configuration passed to the
    // constructor.
    EXPECT_EQ(window->hash_data(), (HashData { study.get(), nullptr, reach.get() }));
    EXPECT_EQ(river.initial_conditions()->get(reach).get(), &rows) << "the window edits the reach's own entry";
    // The row gives the flags check below a valid index. It also shows that the plots do not
    // follow a direct insert, since the water curves are still null afterwards.
    add_row(0.0, 1.0, 1.0);
    EXPECT_EQ(model->columnCount(), 4);
    const QStringList headers { QStringLiteral("KP (m)"), QStringLiteral("Discharge (m³/s)"),
        QStringLiteral("Elevation (m)"), QStringLiteral("Height (m)") };
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
        EXPECT_TRUE(model->flags(model->index(0, c)) & Qt::ItemIsEditable);
    }
    ASSERT_NE(window->plot_water_line()->bed(), nullptr);
    EXPECT_EQ(points_of(window->plot_water_line()->bed()).size(), 4);
    EXPECT_EQ(window->plot_water_line()->water(), nullptr) << "drawn before any row";
    EXPECT_EQ(window->plot_water_line()->water_zone(), nullptr);
    EXPECT_EQ(window->plot_discharge()->discharge(), nullptr);
    EXPECT_EQ(window->plot_water_line()->canvas()->yAxis->label(), QStringLiteral("Elevation (m)"));
    EXPECT_EQ(window->plot_discharge()->canvas()->yAxis->label(), QStringLiteral("Discharge (m³/s)"));
}

TEST_F(InitialConditionsWindowTest, ConstantDepthThenUndoGivesBackTheVeryRowsAndRedoRecomputes)
{
    // Neither 500 nor 10 is the KP of a cross-section, and they are out of order, so undo cannot
    // pass by generating or sorting the rows anew.
    add_row(500.0, 3.0, 0.5);
    add_row(10.0, 2.0, 0.25);
    const Rows before = rows.data();
    owner.received.clear();

    accept_generator(1.0);
    click("pushButton_generate_1");
    ASSERT_EQ(rows.len(), 4);
    EXPECT_EQ(model->rowCount(), 4);
    // Beds fall with KP: processed by descending KP, listed by ascending KP.
    EXPECT_EQ(rows.get_kp(), (std::vector<double> { 0.0, 1000.0 / 3.0, 1000.0, 2000.0 }));
    // A depth of 1.0 over beds of 101, 100.5, 100 and 99 gives elevations of 102, 101.5, 101 and
    // 100.
    for (const auto& row : rows.data()) {
        EXPECT_DOUBLE_EQ(row->height(), 1.0);
        EXPECT_DOUBLE_EQ(row->elevation(), Data::bed_minimum(reach.get(), row->kp()) + 1.0);
        EXPECT_GT(row->discharge(), 0.0);
    }
    EXPECT_EQ(cell(0, 3), QStringLiteral("1.0000"));
    EXPECT_EQ(window->undo_stack()->count(), 1);
    EXPECT_TRUE(owner.received.contains(Modules::INITIAL_CONDITION));
    ASSERT_NE(window->plot_water_line()->water(), nullptr);
    EXPECT_EQ(points_of(window->plot_water_line()->water()).size(), 4);
    ASSERT_NE(window->plot_discharge()->discharge(), nullptr);
    EXPECT_EQ(points_of(window->plot_discharge()->discharge()).size(), 4);

    // Rows are shared pointers, so this comparison asks for the same objects back and not merely
    // for equal values.
    window->_undo();
    EXPECT_EQ(rows.data(), before);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_DOUBLE_EQ(rows.get(0)->height(), 0.5);
    EXPECT_EQ(points_of(window->plot_water_line()->water()).size(), 2);

    // Redo generates again, from the geometry of now.
    reach->reach()->profile(3)->points()[1]->set_z(98.0);
    window->_redo();
    ASSERT_EQ(rows.len(), 4);
    EXPECT_DOUBLE_EQ(rows.get(3)->elevation(), 99.0);
    // Compares pointers: the rows made by redo share no object with those that stood before the
    // command.
    for (const auto& row : rows.data())
        EXPECT_EQ(std::count(before.begin(), before.end(), row), 0);
}

TEST_F(InitialConditionsWindowTest, WaterZoneFillsUnderTheCrossSectionOfEachKp)
{
    // Listed by descending KP on a reach kept by ascending KP.
    for (int i = 3; i >= 0; --i)
        add_row(reach->reach()->profile(i)->kp(), 5.0, 1.0 + i);
    // Stands in for a change announced by another window; it makes the plots catch up with the
    // rows inserted directly.
    window->_propagated_update(Modules::GEOMETRY);
    const PlotInitialConditions* plot = window->plot_water_line();
    ASSERT_NE(plot->water_zone(), nullptr);
    const QVector<QPointF> zone = points_of(plot->water_zone());
    ASSERT_EQ(zone.size(), 8);
    // The zone is a closed outline: four bed points by rising KP, then the water points back by
    // falling KP, hence index 7 - i. For i = 3, KP 2000 has its bed at zone[3] = 99 and its water
    // at zone[4] = 99 + 4 = 103.
    for (int i = 0; i < 4; ++i) {
        const double kp = reach->reach()->profile(i)->kp();
        const double bed = reach->reach()->profile(i)->z_min();
        EXPECT_EQ(zone[i], QPointF(kp, bed)) << i;
        EXPECT_EQ(zone[7 - i], QPointF(kp, bed + 1.0 + i)) << "the water of the row at that KP, " << i;
    }

    // A row between cross-sections is drawn and leaves the zone filled...
    add_row(1500.0, 5.0, 2.0);
    window->_propagated_update(Modules::GEOMETRY);
    // No cross-section stands at KP 1500, so there is no bed to add and the elevation equals the
    // height, 2.0.
    EXPECT_TRUE(points_of(plot->water()).contains(QPointF(1500.0, 2.0)));
    EXPECT_NE(plot->water_zone(), nullptr);
    // ...but a cross-section without a row at its KP empties it.
    select_row(0);
    trigger("action_del");
    EXPECT_EQ(rows.len(), 4);
    EXPECT_EQ(plot->water_zone(), nullptr);
    EXPECT_EQ(points_of(plot->water()).size(), 4);
}

TEST_F(InitialConditionsWindowTest, KpComboTakesTheCrossSectionKpAndItsBed)
{
    const auto row = add_row(0.0, 1.0, 0.0);
    select_row(0);
    // The new row takes the place of the selected one, so it becomes row 0 and the old row moves
    // to 1.
    trigger("action_add");
    ASSERT_EQ(rows.len(), 2);
    const InitialConditions::Row added = rows.get(0);
    EXPECT_EQ(rows.get(1), row);
    added->set(QStringLiteral("height"), 1.5);

    // The window is shown so that the view can open its editor; the delegate's combo box then
    // exists as a child of the view and can be found there.
    window->show();
    view->edit(model->index(0, 0));
    auto* combo = view->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentIndex(), 0) << "the row's KP 0.0 is the first cross-section's";
    combo->setCurrentIndex(1);
    // Compared without tolerance. The cell shows 333.3333, and a KP read back from that text would
    // differ from 1000/3 and match no cross-section.
    EXPECT_EQ(added->kp(), 1000.0 / 3.0) << "the choice reads back as exactly the cross-section's KP";
    EXPECT_DOUBLE_EQ(added->elevation(), 100.5 + 1.5);
    EXPECT_DOUBLE_EQ(added->height(), 1.5);
    EXPECT_EQ(cell(0, 0), QStringLiteral("333.3333"));
    EXPECT_EQ(points_of(window->plot_water_line()->water()).first(), QPointF(1000.0 / 3.0, 102.0));

    // Going back to KP 0 brings back its bed of 101 and keeps the depth, so the elevation is 102.5
    // again.
    window->_undo();
    EXPECT_EQ(added->kp(), 0.0);
    EXPECT_DOUBLE_EQ(added->elevation(), 101.0 + 1.5);
}

// The cases run in sequence on one row, each starting from what the last one left. The bed is 100
// at KP 1000: elevation 103.5 gives depth 3.5, then depth 0.75 gives elevation 100.75. Moving to
// KP 2000, whose bed is 99, keeps the depth and gives 99.75. Inserting or reordering a case
// changes the values expected after it.
TEST_F(InitialConditionsWindowTest, ElevationAndDepthFollowEachOther)
{
    const auto row = add_row(1000.0, 4.0, 2.0);
    ASSERT_DOUBLE_EQ(row->elevation(), 102.0);
    const struct {
        int column;
        const char* text;
        double elevation;
        double height;
        bool pushed;
    } cases[] = {
        { 2, "103.5", 103.5, 3.5, true },
        { 3, "0.75", 100.75, 0.75, true },
        { 3, "deep", 100.75, 0.75, false },
        { 0, "2000", 99.75, 0.75, true },
        { 1, "12.5", 99.75, 0.75, true },
    };
    for (const auto& c : cases) {
        const int count = window->undo_stack()->count();
        // setData answers true for the unreadable text as well; that it was refused shows in the
        // unchanged values and the unchanged stack.
        EXPECT_TRUE(model->setData(model->index(0, c.column), QString::fromLatin1(c.text), Qt::EditRole));
        EXPECT_DOUBLE_EQ(row->elevation(), c.elevation) << c.text;
        EXPECT_DOUBLE_EQ(row->height(), c.height) << c.text;
        EXPECT_EQ(window->undo_stack()->count(), count + (c.pushed ? 1 : 0)) << c.text;
    }
    EXPECT_EQ(cell(0, 1), QStringLiteral("12.5000"));
    EXPECT_EQ(points_of(window->plot_water_line()->water()), (QVector<QPointF> { { 2000.0, 99.75 } }));
    EXPECT_EQ(points_of(window->plot_discharge()->discharge()), (QVector<QPointF> { { 2000.0, 12.5 } }));
}

TEST_F(InitialConditionsWindowTest, SortByKpThenUndoRestoresTheOrder)
{
    // The two rows at KP 100 have equal values, so only their pointers, before[1] and before[3],
    // can tell whether the sort kept their order.
    for (double kp : { 300.0, 100.0, 200.0, 100.0 })
        add_row(kp, kp, 1.0);
    const Rows before = rows.data();
    trigger("action_sort");
    EXPECT_EQ(rows.get_kp(), (std::vector<double> { 100.0, 100.0, 200.0, 300.0 }));
    EXPECT_EQ(rows.get(0), before[1]) << "stable: equal KPs keep their order";
    EXPECT_EQ(rows.get(1), before[3]);
    window->_undo();
    EXPECT_EQ(rows.data(), before);
    window->_redo();
    EXPECT_EQ(rows.get_kp(), (std::vector<double> { 100.0, 100.0, 200.0, 300.0 }));
}

TEST_F(InitialConditionsWindowTest, AddGoesAtTheFirstSelectedRowOrAtTheTop)
{
    // With an empty table there is no selection to go by, and the row lands at index 0.
    trigger("action_add");
    ASSERT_EQ(rows.len(), 1);
    const auto first = rows.get(0);
    for (double kp : { 10.0, 20.0, 30.0 })
        add_row(kp, 1.0, 1.0);
    view->clearSelection();
    // Without a selection the row goes on top. The list is now the new row, first, 10, 20, 30, so
    // index 3 below is the row at KP 20.
    trigger("action_add");
    EXPECT_NE(rows.get(0), first);
    EXPECT_EQ(rows.get(1), first);

    const auto third = rows.get(3);
    // Row 4 is selected before row 3 on purpose: the insertion point must be the lowest selected
    // index, not the row that was selected first.
    view->selectionModel()->select(model->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    trigger("action_add");
    ASSERT_EQ(rows.len(), 6);
    const auto added = rows.get(3);
    EXPECT_EQ(rows.get(4), third);
    EXPECT_EQ(added->kp(), 0.0);
    window->_undo();
    EXPECT_EQ(rows.get(3), third);
    window->_redo();
    // Unlike redo of a generator, which makes new rows, redo of an add puts the same object back.
    EXPECT_EQ(rows.get(3), added) << "redo brings back the same row";
    EXPECT_EQ(model->rowCount(), 6);

    view->clearSelection();
    const int count = window->undo_stack()->count();
    trigger("action_del");
    EXPECT_EQ(window->undo_stack()->count(), count) << "nothing to delete without a selection";
}

// Each generator on a reach it cannot work on: the rows stay and the box says why.
TEST_F(InitialConditionsWindowTest, GeneratorThatCannotRunLeavesTheRowsAndSaysWhy)
{
    // The first two cases have no section at all. The third has two, but the bed is 100.0 at both,
    // so it does not fall over the 100 m.
    const struct {
        std::vector<SectionSpec> sections;
        const char* button;
        const char* reason;
    } cases[] = {
        { {}, "pushButton_generate_1", "the reach has no cross-section" },
        { {}, "pushButton_generate_2", "the reach has no cross-section" },
        { { { 0.0, 100.0 }, { 100.0, 100.0 } }, "pushButton_generate_2", "no finite estimate at KP" },
    };
    for (const auto& c : cases) {
        const auto bare = reach_with_sections(river, c.sections);
        auto* other = new InitialConditionsWindow(study.get(), nullptr, bare, &owner);
        InitialConditions& kept = *other->initial_conditions();
        // Changed directly on the list, so the undo stack of this window is still empty when the
        // generator runs.
        kept.new_(0)->set(QStringLiteral("kp"), 12.0);
        const Rows before = kept.data();
        QString text;
        // Two modals follow each other: the generator dialog, then the message box. The wait for
        // the box is armed inside the first answer, before control returns to the code that opens
        // it. If no box came, the text would stay empty and the check on the reason would fail.
        answer_modal<QDialog>([&text](QDialog* dialog) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            answer_modal<QMessageBox>([&text](QMessageBox* box) {
                text = box->text();
                box->accept();
            });
        });
        other->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << c.button << ": " << text.toStdString();
        EXPECT_EQ(kept.data(), before) << c.reason;
        EXPECT_EQ(other->undo_stack()->count(), 0) << c.reason;
        delete other;
    }
}

TEST_F(InitialConditionsWindowTest, CancelledDialogGeneratesNothing)
{
    add_row(10.0, 1.0, 1.0);
    const Rows before = rows.data();
    answer_modal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    click("pushButton_generate_2");
    EXPECT_EQ(rows.data(), before);
    EXPECT_EQ(window->undo_stack()->count(), 0);
}

TEST_F(InitialConditionsWindowTest, GeometryChangeRedrawsAndIsPassedOnOthersAreNot)
{
    // The section is added without telling the window, so its bed curve still has four points
    // until a geometry flag arrives.
    reach->reach()->insert_profile(4, v_section({ 3000.0, 98.0 }, study->status()));
    owner.received.clear();
    window->_propagated_update(Modules::NETWORK);
    EXPECT_EQ(points_of(window->plot_water_line()->bed()).size(), 4);
    EXPECT_TRUE(owner.received.isEmpty());
    // Flags can be combined in one value, so the window has to test for the geometry bit;
    // comparing the whole key with GEOMETRY would miss this update. What goes up is a single
    // INITIAL_CONDITION, not the flags received.
    window->_propagated_update(Modules(Modules::NETWORK | Modules::GEOMETRY));
    EXPECT_EQ(points_of(window->plot_water_line()->bed()).last(), QPointF(3000.0, 98.0));
    EXPECT_EQ(owner.received, (QVector<Modules> { Modules::INITIAL_CONDITION }));
}

// A meshing adds a section, the rows are generated on it, the meshing is
// undone: the window says which rows stand nowhere and puts them back on
// the sections in one command.
TEST_F(InitialConditionsWindowTest, RowsOfAnUndoneMeshingAreSaidAndFollowTheSectionsAgain)
{
    auto* banner = window->findChild<QFrame*>(QStringLiteral("frame_unmatched"));
    auto* text = window->findChild<QLabel*>(QStringLiteral("label_unmatched"));
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(text, nullptr);
    // The window is never shown here, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the banner would appear along with the window.
    EXPECT_FALSE(banner->isVisibleTo(window));
    const std::vector<ProfileXYZPtr> surveyed = reach->reach()->profiles();
    // The higher index goes first, so that it still counts in the original list. The KPs become 0,
    // 100, 333.3, 1000, 1500 and 2000.
    reach->reach()->insert_profile(3, v_section({ 1500.0, 99.5 }, study->status()));
    reach->reach()->insert_profile(1, v_section({ 100.0, 100.9 }, study->status()));
    window->_propagated_update(Modules::GEOMETRY);
    accept_generator(1.0);
    click("pushButton_generate_1");
    ASSERT_EQ(rows.len(), 6);
    EXPECT_FALSE(banner->isVisibleTo(window));

    // Puts the four surveyed sections back, as undoing a meshing does. The six rows stay, and
    // those at 100 and 1500 lose their section.
    reach->reach()->purge();
    reach->reach()->set_profiles(surveyed);
    window->_propagated_update(Modules::GEOMETRY);
    EXPECT_TRUE(banner->isVisibleTo(window));
    EXPECT_EQ(text->text(),
        QStringLiteral("2 rows stand at no cross-section of the reach (KP 100.0, 1500.0): their depth is counted from "
                       "no bed."));

    const int commands = window->undo_stack()->count();
    click("pushButton_follow");
    EXPECT_EQ(window->undo_stack()->count(), commands + 1);
    // The rows at 100 and 1500 are gone, and the other four keep their depth of 1.0. It all counts
    // as one command, so a single undo below brings back six rows and the banner.
    EXPECT_EQ(rows.get_kp(), (std::vector<double> { 0.0, 1000.0 / 3.0, 1000.0, 2000.0 }));
    for (const auto& row : rows.data())
        EXPECT_NEAR(row->height(), 1.0, 1e-9) << row->kp();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_FALSE(banner->isVisibleTo(window));
    window->_undo();
    EXPECT_EQ(rows.len(), 6);
    EXPECT_TRUE(banner->isVisibleTo(window));
}

// The generators see the study's structures: the pool of a weir.
TEST_F(InitialConditionsWindowTest, GeneratedRowsStandAboveTheCrestOfAWeir)
{
    const auto structure = river.hydraulic_structures()->new_(0);
    structure->set_input_reach(reach);
    // The weir stands between the sections at 1000 and 2000, so the first three sections are
    // upstream of it and the last one is downstream.
    structure->set_input_kp(QVariant(1500.0));
    auto weir = BasicHS::make(QStringLiteral("S1"), std::nullopt, QString(), nullptr);
    weir->parameters().at(1)->set_value(103.0); // the crest, 4 m above the bed at KP 1000
    structure->insert(0, weir);
    accept_generator(1.0);
    click("pushButton_generate_1");
    ASSERT_EQ(rows.len(), 4);
    EXPECT_EQ(rows.get_kp(), (std::vector<double> { 0.0, 1000.0 / 3.0, 1000.0, 2000.0 }));
    // The depth of 1.0 alone would give 102, 101.5 and 101 upstream, all under the crest at 103.
    // Rows above 103 there can only come from the weir, while the last row keeps 99 + 1 = 100.
    EXPECT_DOUBLE_EQ(rows.get(3)->elevation(), 100.0) << "below the weir";
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(rows.get(i)->elevation(), 103.0) << rows.get(i)->kp();
}

TEST_F(InitialConditionsWindowTest, FrenchTexts)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    const ICTranslate english;
    // Asks the translation file itself for every source text; an entry it lacks comes back empty.
    for (const TaveloTranslate::Source& s : english.sources())
        EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
    // Goes into the reach's own list, which the second window shares, so that window has a row to
    // report as soon as it opens.
    add_row(1500.0, 2.0, 1.0); // at no cross-section
    QCoreApplication::installTranslator(&french);
    auto* french_window = new InitialConditionsWindow(study.get(), nullptr, reach, &owner);
    EXPECT_EQ(french_window->findChild<QLabel*>(QStringLiteral("label_unmatched"))->text(),
        QStringLiteral("1 ligne ne correspond à aucune section en travers du bief (PK 1500.0) : sa hauteur d'eau n'a "
                       "pas de fond de référence."));
    EXPECT_EQ(french_window->findChild<QPushButton*>(QStringLiteral("pushButton_follow"))->text(),
        QStringLiteral("Suivre les sections en travers"));
    // The title, headers and axis label are checked after the translator is gone: they were fixed
    // when the window was built and do not change back to English.
    QCoreApplication::removeTranslator(&french);
    EXPECT_TRUE(french_window->windowTitle().startsWith(QStringLiteral("Condition initiale - Vallée - ")));
    EXPECT_EQ(french_window->table_model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("PK (m)"));
    EXPECT_EQ(french_window->table_model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cote (m)"));
    EXPECT_EQ(french_window->plot_discharge()->canvas()->yAxis->label(), QStringLiteral("Débit (m³/s)"));
    delete french_window;
}

using InitialConditionsFromMainWindow = MainWindowTest;

TEST_F(InitialConditionsFromMainWindow, NeedsACurrentReachAndOpensOneWindowPerReach)
{
    auto main = make_window();
    auto study = Study::new_(QStringLiteral("s"), QString());
    const auto first = reach_with_sections(*study->river(), { { 0.0, 10.0 } });
    const auto second = reach_with_sections(*study->river(), {});
    // Taken before the study is moved into the main window, since the local pointer is null
    // afterwards.
    River* river = study->river().get();
    main->set_model(std::move(study));

    EXPECT_EQ(box_text_of(*main, "action_menu_initial_conditions"), QStringLiteral("Please select a reach"));
    EXPECT_TRUE(main->findChildren<InitialConditionsWindow*>().isEmpty());

    river->set_current_reach(first);
    // The toolbar and the menu lead to the same window: the second trigger finds the key of the
    // first reach already open and creates nothing.
    trigger(*main, "action_toolBar_initial_cond");
    trigger(*main, "action_menu_initial_conditions");
    const auto windows = main->findChildren<InitialConditionsWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->reach(), first);
    EXPECT_EQ(windows[0]->hash_data(), (HashData { main->get_model(), conf.get(), first.get() }));

    // This reach has no cross-section, and a window still opens for it.
    river->set_current_reach(second);
    trigger(*main, "action_menu_initial_conditions");
    EXPECT_EQ(main->findChildren<InitialConditionsWindow*>().size(), 2);
}

}
