/*
 * Drives the hydraulic structures window over the fixture's two-reach study. Edits enter through
 * the table model, the cell editors, the check box or the window's actions; the tests then look at
 * the structures themselves, the undo stack, the plots and the status bar. Values set straight on
 * a structure bypass the window, so _update() has to follow before the plots or the check box are
 * read. Several tests compare saved_rows() before an edit and after its undo, which covers the
 * stored tables and not just the field edited.
 */
#include "StructuresFixture.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/StructurePlots.h"
#include "support/LogOf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QUndoStack>

namespace {

// Initialisation order matters: the fixture base builds the study first, then the window takes it,
// then the pointers are looked up inside the window. Destruction runs the other way, so the window
// goes before its study.
struct StructuresWindowTest : StructuresTest {
    std::unique_ptr<HydraulicStructuresWindow> window = std::make_unique<HydraulicStructuresWindow>(study.get());
    HydraulicStructuresTableModel* model = window->table_model();
    QTableView* view = window->findChild<QTableView*>(QStringLiteral("tableView"));
    QCheckBox* check = window->findChild<QCheckBox*>(QStringLiteral("checkBox"));

    // The column is found by key, so the tests do not depend on the order of the columns.
    QString cell(int row, const char* key) const
    {
        return model->index(row, model->column_of(QString::fromLatin1(key))).data().toString();
    }
    // Goes straight to setData(), without a cell editor. The return value is dropped: a refused
    // edit is recognised by the unchanged structure, the undo stack or the status bar.
    void edit(int row, const char* key, const QString& value)
    {
        model->setData(model->index(row, model->column_of(QString::fromLatin1(key))), value);
    }
    void trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    // Replaces the selection by adding the rows one at a time; an empty vector leaves nothing
    // selected. The indexes come from `model` itself, which works because the view shows it
    // without a proxy in between.
    void select(const QVector<int>& rows)
    {
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Gives -1 for a curve that is not there, to tell it from a curve without points.
    static int points(QCPCurve* curve) { return curve ? curve->dataCount() : -1; }
};

TEST_F(StructuresWindowTest, ShowsTheStructuresWithTheFirstSelected)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hydraulic Structures - Vallée"));
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("KP (m)"));
    EXPECT_EQ((QStringList { cell(0, "name"), cell(0, "reach"), cell(0, "kp") }),
        (QStringList { QStringLiteral("weir"), QStringLiteral("upstream"), QStringLiteral("100.0") }));
    EXPECT_EQ((QStringList { cell(1, "reach"), cell(1, "kp") }),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("Not associated") }));
    // Nothing was selected by the test: the window picks the first row when it opens.
    EXPECT_EQ(model->selected_rows(), QVector<int> { 0 });
    // A disabled reach is offered too.
    downstream->disable();
    EXPECT_EQ(model->reach_choices(),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("upstream"), QStringLiteral("downstream") }));
    // The KP choices are the cross-sections of the reach in that row, after the entry for none.
    // Row 1 has no reach, so that entry is all it offers.
    EXPECT_EQ(model->kp_choices(0),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("0.0"), QStringLiteral("100.0"),
            QStringLiteral("200.0") }));
    EXPECT_EQ(model->kp_choices(1), QStringList { QStringLiteral("Not associated") });
}

TEST_F(StructuresWindowTest, ReachChangeClearsTheKpInOneCommandThatUndoesBoth)
{
    const QStringList before = saved_rows();
    // KP 100 would also fit the downstream reach, which runs from 50 to 150, yet it is cleared: a
    // KP does not carry over from one reach to another.
    edit(0, "reach", QStringLiteral("downstream"));
    EXPECT_EQ(weir->input_reach(), downstream);
    EXPECT_FALSE(weir->input_kp().has_value());
    EXPECT_EQ(cell(0, "kp"), QStringLiteral("Not associated"));
    EXPECT_EQ(model->kp_choices(0),
        (QStringList { QStringLiteral("Not associated"), QStringLiteral("50.0"), QStringLiteral("150.0") }));
    EXPECT_EQ(window->undo_stack()->count(), 1);

    window->_undo();
    EXPECT_EQ(weir->input_reach(), upstream);
    EXPECT_EQ(weir->input_kp(), 100.0);
    EXPECT_EQ(saved_rows(), before);

    // The same reach again, or a name no reach has, changes nothing.
    edit(0, "reach", QStringLiteral("upstream"));
    edit(0, "reach", QStringLiteral("nowhere"));
    // The undone command stays on the stack for redo, so the index is checked here: 0 means no
    // command is applied, and a push would have made it 1.
    EXPECT_EQ(window->undo_stack()->index(), 0);
    EXPECT_EQ(weir->input_kp(), 100.0);

    edit(1, "reach", QStringLiteral("downstream"));
    edit(1, "reach", QStringLiteral("Not associated"));
    EXPECT_EQ(loose->input_reach(), nullptr);
    // Choosing the reach and removing it were two commands; this takes back the removal alone.
    window->_undo();
    EXPECT_EQ(loose->input_reach(), downstream);
}

TEST_F(StructuresWindowTest, KpIsChosenAmongTheReachCrossSections)
{
    const QStringList before = saved_rows();
    // `commands` is the running total on the undo stack, not the number per case. Clearing the KP
    // and setting it to 0.0 are distinct values, so each pushes a command; "abc" is no number and
    // leaves the 0.0 before it.
    const struct {
        const char* text;
        std::optional<double> kp;
        int commands;
    } cases[] = {
        { "200.0", 200.0, 1 },
        { "Not associated", std::nullopt, 2 },
        { "0.0", 0.0, 3 },
        { "0.0", 0.0, 3 }, // the same value again: nothing pushed
        { "abc", 0.0, 3 },
    };
    for (const auto& c : cases) {
        edit(0, "kp", QString::fromLatin1(c.text));
        EXPECT_EQ(weir->input_kp(), c.kp) << c.text;
        EXPECT_EQ(window->undo_stack()->count(), c.commands) << c.text;
    }
    while (window->undo_stack()->canUndo())
        window->_undo();
    EXPECT_EQ(weir->input_kp(), 100.0);
    EXPECT_EQ(saved_rows(), before);
}

// The cell editors are the combo boxes of the delegates, committing on choice.
TEST_F(StructuresWindowTest, ComboCellsCommitTheirChoice)
{
    window->show();
    const QModelIndex reach = model->index(1, model->column_of(QStringLiteral("reach")));
    view->edit(reach);
    auto* combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, model->reach_choices());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Not associated"));
    combo->setCurrentText(QStringLiteral("upstream"));
    EXPECT_EQ(loose->input_reach(), upstream);
    // Lets the event loop delete the closed editor. Otherwise the next findChild() could return
    // the old combo box instead of the new one.
    QTest::qWait(1);

    view->edit(model->index(1, model->column_of(QStringLiteral("kp"))));
    combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The entry for none plus the three cross-sections of the upstream reach chosen just above.
    EXPECT_EQ(combo->count(), 4);
    EXPECT_TRUE(combo->isEditable()) << "a KP is typed too";
    combo->setCurrentIndex(combo->findText(QStringLiteral("200.0")));
    EXPECT_EQ(loose->input_kp(), 200.0);
    QTest::qWait(1);

    // Typed with a decimal comma, committed by Enter.
    view->edit(model->index(1, model->column_of(QStringLiteral("kp"))));
    combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->setText(QStringLiteral("150,5"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(loose->input_kp(), 150.5);
    // The reach, then KP 200.0, then KP 150.5.
    EXPECT_EQ(window->undo_stack()->count(), 3) << "one command per commit";
}

// Typed KPs stand where the solver will put them: the place is said, in the
// tool tip and under the table; a KP outside the reach is refused where the
// user looks.
TEST_F(StructuresWindowTest, TypedKpIsPlacedBetweenTwoSectionsAndOutsideIsRefused)
{
    window->show();
    auto* place = window->findChild<QLabel*>(QStringLiteral("label_place"));
    ASSERT_NE(place, nullptr);
    // The weir opens at KP 100, which is itself a section, so the interval starting there is
    // named.
    EXPECT_EQ(place->text(), QStringLiteral("Between the cross-sections at KP 100.0 and 200.0"));
    const QModelIndex kp_cell = model->index(0, model->column_of(QStringLiteral("kp")));
    // The cases run in order on the same structure. Rounding to three decimals comes before
    // placing: 99.9999 is stored as 100.0 and lands between 100 and 200, although the typed number
    // lies below 100.
    const struct {
        const char* typed;
        double kp; // stored
        const char* place;
    } placed[] = {
        { "150.25", 150.25, "Between the cross-sections at KP 100.0 and 200.0" },
        { "37,5", 37.5, "Between the cross-sections at KP 0.0 and 100.0" },
        { " 12,3456789 ", 12.346, "Between the cross-sections at KP 0.0 and 100.0" }, // the SIN file's millimetre
        { "99.9999", 100.0, "Between the cross-sections at KP 100.0 and 200.0" }, // on a section: the interval below
        { "200", 200.0, "Between the cross-sections at KP 100.0 and 200.0" }, // the last: the interval above
        { "0", 0.0, "Between the cross-sections at KP 0.0 and 100.0" },
    };
    for (const auto& c : placed) {
        edit(0, "kp", QString::fromLatin1(c.typed));
        EXPECT_EQ(weir->input_kp(), c.kp) << c.typed;
        EXPECT_EQ(kp_cell.data(Qt::ToolTipRole).toString(), QString::fromLatin1(c.place)) << c.typed;
        EXPECT_EQ(place->text(), QString::fromLatin1(c.place)) << c.typed;
        EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty()) << c.typed;
    }
    // Taken after the accepted edits, so the refused ones can be shown to push nothing. The last
    // accepted KP was 0, which each refusal must leave in place.
    const int commands = window->undo_stack()->count();
    // One value past each end of the reach, then a text with both separators, which is refused
    // rather than read as 1234.5.
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        { "250", "Not changed: KP 250.0 lies outside the reach upstream (KP 0.0 to 200.0)" },
        { "-0,5", "Not changed: KP -0.5 lies outside the reach upstream (KP 0.0 to 200.0)" },
        { "1.234,5", "Not changed: “1.234,5” is not a number (type 1.5 or 1,5)" },
    };
    for (const auto& c : refused) {
        edit(0, "kp", QString::fromLatin1(c.typed));
        EXPECT_EQ(weir->input_kp(), 0.0) << c.typed;
        EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromUtf8(c.message)) << c.typed;
    }
    EXPECT_EQ(window->undo_stack()->count(), commands);
    // Without a reach there are no cross-sections to place the KP between, so even a plain number
    // is turned down.
    edit(1, "kp", QStringLiteral("50"));
    EXPECT_EQ(loose->input_kp(), std::nullopt);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Not changed: choose the structure's reach first"));

    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    QCoreApplication::installTranslator(&french);
    // Both texts are fetched while the translator is installed, and it is removed before they are
    // compared. The KP is still 0 here, hence the interval from 0 to 100.
    const QString place_fr = model->place_text(0);
    edit(0, "kp", QStringLiteral("250"));
    const QString refused_fr = window->statusBar()->currentMessage();
    QCoreApplication::removeTranslator(&french);
    EXPECT_EQ(place_fr, QStringLiteral("Entre les sections en travers aux PK 0.0 et 100.0"));
    EXPECT_TRUE(refused_fr.endsWith(QStringLiteral("le PK 250.0 est hors du bief upstream (PK 0.0 à 200.0)")))
        << refused_fr.toStdString();
}

// What each basic structure puts across the flow, on both plots.
TEST_F(StructuresWindowTest, CrestsAndGateOpeningsAreDrawn)
{
    // Writes a parameter by its position, with no command and no signal to rely on, so _update()
    // below has to redraw the plots.
    const auto set = [](const BasicHSPtr& basic, int parameter, double value) {
        basic->parameters().at(size_t(parameter))->set_value(value);
    };
    set(weir->basic_structure(0), 1, 12.0); // the weir's crest
    set(weir->basic_structure(1), 1, 9.5); // the gate's sill
    set(weir->basic_structure(1), 3, 2.0); // its opening
    window->_update();
    // Flattens each curve into key, value, key, value, so that a two-point segment reads as { x1,
    // y1, x2, y2 }.
    const auto spans = [](const QVector<QCPCurve*>& curves) {
        std::vector<std::vector<double>> out;
        for (QCPCurve* c : curves) {
            std::vector<double> points;
            for (auto p = c->data()->constBegin(); p != c->data()->constEnd(); ++p)
                points.insert(points.end(), { p->key, p->value });
            out.push_back(points);
        }
        return out;
    };
    // At KP 100 the bed is 9 and the highest point 15: the weir from the
    // bed to its crest, the gate under its sill and from its lip to the top.
    EXPECT_EQ(spans(window->profile_plot()->crests()),
        (std::vector<std::vector<double>> {
            { 100.0, 9.0, 100.0, 12.0 }, { 100.0, 9.0, 100.0, 9.5 }, { 100.0, 11.5, 100.0, 15.0 } }));
    const QCPCurve* section = window->section_plot()->section();
    ASSERT_NE(section, nullptr);
    // The first and last of the profile's three points: the lines across the section run over its
    // full width.
    const double left = section->data()->at(0)->key, right = section->data()->at(2)->key;
    // Here the levels are horizontal lines: the weir's crest, then the gate's sill and its lip.
    EXPECT_EQ(spans(window->section_plot()->crests()),
        (std::vector<std::vector<double>> {
            { left, 12.0, right, 12.0 }, { left, 9.5, right, 9.5 }, { left, 11.5, right, 11.5 } }));

    // The second structure has no reach, so there is nothing to draw it on.
    select({ 1 });
    EXPECT_TRUE(window->profile_plot()->crests().isEmpty());
    EXPECT_TRUE(window->section_plot()->crests().isEmpty());
}

TEST_F(StructuresWindowTest, PlotsLocateTheSelectedStructure)
{
    StructureProfilePlot* profile = window->profile_plot();
    StructureSectionPlot* section = window->section_plot();
    // Point counts of the bed, the bars, the marker and the section, in that order, with -1 for a
    // curve that is absent.
    const auto state = [&] {
        return std::vector<int> { points(profile->bed()), points(profile->bars()), points(profile->marker()),
            points(section->section()) };
    };
    // Three cross-sections: a bed of three points, three bars with gaps.
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, 2, 3 }));
    EXPECT_EQ(profile->marker()->data()->at(0)->key, 100.0);
    // The marker runs from the bed, 10 - 100/100 = 9, up to the highest point of the profile, 15.
    EXPECT_EQ(profile->marker()->data()->at(0)->value, 9.0);
    EXPECT_EQ(profile->marker()->data()->at(1)->value, 15.0);
    EXPECT_EQ(profile->canvas()->xAxis->label(), QStringLiteral("KP (m)"));
    EXPECT_EQ(section->canvas()->xAxis->label(), QStringLiteral("X (m)"));
    EXPECT_EQ(section->canvas()->yAxis->label(), QStringLiteral("Elevation (m)"));
    EXPECT_EQ(section->section()->data()->at(1)->value, 9.0);
    // The end bars stand inside the axes, not on them.
    const QCPRange kps = profile->canvas()->xAxis->range();
    EXPECT_LT(kps.lower, 0.0);
    EXPECT_GT(kps.upper, 200.0);

    select({ 1 });
    EXPECT_EQ(state(), (std::vector<int> { -1, -1, -1, -1 }));
    select({});
    EXPECT_EQ(state(), (std::vector<int> { -1, -1, -1, -1 }));
    // Clearing again and again leaves the empty view as it was.
    EXPECT_EQ(profile->canvas()->xAxis->range(), kps);

    select({ 0 });
    edit(0, "kp", QStringLiteral("Not associated"));
    // A reach without a KP still has its bed and bars; the marker and the section go, as they need
    // a place on the reach.
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, -1, -1 }));
    // A KP between two sections: the upstream one of the two, the marker at the KP.
    weir->set_input_kp(QVariant(100.5));
    window->_update();
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, 2, 3 }));
    EXPECT_EQ(profile->marker()->data()->at(0)->key, 100.5);
    // Outside the reach, set elsewhere: no section.
    weir->set_input_kp(QVariant(250.0));
    // The table would refuse 250, the last section being at 200, so the value is set on the
    // structure itself. The window must cope with it when it redraws.
    window->_update();
    EXPECT_EQ(state(), (std::vector<int> { 3, 9, -1, -1 }));
    // Changing the reach also drops the KP of 250, so the next line starts from none. The
    // downstream reach has two cross-sections: two bed points and 2 x 3 = 6 for the bars.
    edit(0, "reach", QStringLiteral("downstream"));
    edit(0, "kp", QStringLiteral("150.0"));
    EXPECT_EQ(state(), (std::vector<int> { 2, 6, 2, 3 }));
    // Takes back the KP alone; the reach stays downstream, so its bed and bars remain.
    window->_undo();
    EXPECT_EQ(state(), (std::vector<int> { 2, 6, -1, -1 }));
}

TEST_F(StructuresWindowTest, CheckBoxTogglesTheFirstSelectedStructure)
{
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(check->isChecked());
    const QStringList before = saved_rows();
    select({ 0, 1 });
    // With two rows selected the box acts on the first: the weir changes and the other structure
    // stays enabled.
    check->click();
    EXPECT_FALSE(weir->enabled());
    EXPECT_TRUE(loose->enabled());
    window->_undo();
    EXPECT_TRUE(weir->enabled());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(saved_rows(), before);

    select({ 1 });
    loose->set_enabled(false);
    window->_update();
    EXPECT_FALSE(check->isChecked());
    // Without a selection the box is disabled and goes back to checked, even though the structure
    // last shown was disabled. A click on a disabled box does nothing.
    select({});
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(check->isChecked());
    check->click();
    EXPECT_EQ(window->undo_stack()->count(), 1);
}

TEST_F(StructuresWindowTest, AddAndDeleteUndoToTheSameObjects)
{
    const QStringList before = saved_rows();
    select({ 1 });
    // The new structure takes the selected row, 1, and moves the one there down to 2.
    trigger("action_add");
    ASSERT_EQ(structures->len(), 3);
    const HydraulicStructurePtr added = structures->get(1);
    EXPECT_EQ(structures->get(2), loose);
    EXPECT_EQ(cell(1, "reach"), QStringLiteral("Not associated"));
    select({});
    trigger("action_add");
    // With nothing selected the new structure goes to the top, so the list is now: second added,
    // weir, first added, loose.
    EXPECT_EQ(structures->get(1), weir);

    // Rows 0 and 2 are the two added structures, not neighbours, and are deleted by one command
    // that a single undo reverses.
    select({ 0, 2 });
    trigger("action_delete");
    EXPECT_EQ(structures->lst(), (std::vector<HydraulicStructurePtr> { weir, loose }));
    select({});
    trigger("action_delete");
    EXPECT_EQ(structures->len(), 2);

    window->_undo();
    EXPECT_EQ(structures->len(), 4);
    // The same object comes back, not a copy, so pointers held elsewhere, as by other commands on
    // the stack, stay meaningful.
    EXPECT_EQ(structures->get(2), added);
    window->_undo();
    window->_undo();
    EXPECT_EQ(structures->lst(), (std::vector<HydraulicStructurePtr> { weir, loose }));
    EXPECT_EQ(saved_rows(), before);
    window->_redo();
    EXPECT_EQ(structures->get(1), added);

    // An empty list takes the new structure at the top.
    structures->delete_(std::vector<HydraulicStructurePtr>(structures->lst()));
    window->_update();
    trigger("action_add");
    EXPECT_EQ(structures->len(), 1);
}

TEST_F(StructuresWindowTest, EditOpensOneBasicWindowPerStructure)
{
    select({ 0, 1 });
    trigger("action_edit");
    // Searched afresh at each call, so windows opened later are counted too.
    const auto windows = [&] { return window->findChildren<BasicHydraulicStructuresWindow*>(); };
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[0]->structure(), weir);
    EXPECT_EQ(windows()[1]->structure(), loose);
    EXPECT_EQ(window->sub_win_count(), 2);
    select({ 1 });
    // This structure already has its window, so neither the number of child windows nor the count
    // kept by the parent grows.
    trigger("action_edit");
    EXPECT_EQ(windows().size(), 2);
    EXPECT_EQ(window->sub_win_count(), 2);
}

TEST_F(StructuresWindowTest, CopyAndPasteOnlyLog)
{
    // Both calls run inside the capture; the checks below show that they leave the list and the
    // undo stack as they were.
    const QString log = log_of([&] {
        window->_copy();
        window->_paste();
    });
    EXPECT_TRUE(log.contains(QStringLiteral("copy is not available"))) << log.toStdString();
    EXPECT_EQ(structures->len(), 2);
    EXPECT_EQ(window->undo_stack()->count(), 0);
}

}
