/*
 * Drives the friction editor and its Stricklers editor on a real study, through actions, table
 * cells and selections, and checks the lists, plots and undo stacks behind them. FrictionsTest
 * builds a reach with cross-sections from KP 100 to 2500 and two coefficient pairs; StricklersTest
 * adds a pair to the application configuration. Edits made in the window refresh it by themselves,
 * while data changed behind its back needs a call to _propagated_update(). Flags going up end in
 * Owner, which records them and sends nothing back. The last test opens the editors from the main
 * window.
 */
#include "core/model/hydraulic/HydraulicFixtures.h"
#include "core/model/stricklers/StricklersList.h"
#include "core/model/study/Study.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/friction/FrictionTableModel.h"
#include "gui/friction/FrictionsWindow.h"
#include "gui/friction/PlotStricklers.h"
#include "gui/friction/StricklersWindow.h"
#include "gui/geometry/PlotKPZ.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "support/LogOf.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTableView>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

using Zones = std::vector<FrictionPtr>;
using Stretches = QVector<QPair<double, double>>;

// Collects the flags the window sends up to its owner.
struct Owner : QWidget, UpdateHub {
    QVector<Modules> received;
    void _propagate_update(Modules key) override { received << key; }
};

// A missing curve gives an empty list, the same as a curve without points. QCPCurve keeps its
// points in drawing order, not by key, so a line that runs back in KP is read back as drawn.
QVector<QPointF> points_of(const QCPCurve* curve)
{
    QVector<QPointF> points;
    if (curve)
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
            points << QPointF(it->key, it->value);
    return points;
}

// The action has to exist below the window: the result of findChild() is used unchecked.
void trigger(QWidget* window, const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

void select_rows(QTableView* view, std::initializer_list<int> rows)
{
    view->clearSelection();
    // Each row is added to the selection with its own change signal, so the window sees the
    // selection grow in the order given.
    for (int row : rows)
        view->selectionModel()->select(
            view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

class FrictionsTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared and later ones use earlier ones: the pairs go
    // into the river and the owner exists before the window is built, and the model, view and plot
    // are taken from that window. Keep the order when adding a member.
    QTemporaryDir dir;
    std::unique_ptr<Config> config = Config::load(dir.filePath(QStringLiteral("config.sqlite3")));
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("Vallée"), QString());
    River& river = *study->river();
    RiverReachPtr reach = reach_with_sections(river, { { 100.0, 10.0 }, { 700.0, 9.0 }, { 1300.0, 8.0 }, { 2500.0, 7.0 } });
    StricklersPtr named = pair(QStringLiteral("A"), 30.0, 10.0);
    StricklersPtr unnamed = pair(QString(), 40.0, 20.0);
    Owner owner;
    FrictionsWindow* window = new FrictionsWindow(study.get(), config.get(), reach, &owner);
    FrictionTableModel* model = window->table_model();
    QTableView* view = window->findChild<QTableView*>(QStringLiteral("tableView"));
    FrictionList& zones = *reach->frictions();
    PlotStricklers* plot = window->plot_stricklers();

    // The body runs before any member is destroyed, so the window goes while the study, reach and
    // owner it was given still exist.
    ~FrictionsTest() override { delete window; }

    StricklersPtr pair(const QString& name, double minor, double medium)
    {
        auto p = std::make_shared<Stricklers>(std::nullopt, name, QString(), minor, medium);
        // Appends, so named is row 0 of the study's list and unnamed row 1.
        river.stricklers()->insert(river.stricklers()->len(), p);
        return p;
    }

    // Puts a zone at the end of the list directly, without a command: the undo stack stays as it
    // was and pushed() counts just the edits a test makes.
    FrictionPtr zone(double begin, double end, StricklersPtr at_begin = nullptr, StricklersPtr at_end = nullptr)
    {
        auto z = std::make_shared<Friction>(study->status());
        // The reach is set before the KPs because a zone checks them against its reach.
        z->set_edge(reach.get());
        z->set_begin_kp(begin);
        z->set_end_kp(end);
        z->set_begin_strickler(std::move(at_begin));
        z->set_end_strickler(std::move(at_end));
        zones.insert(zones.len(), z);
        // The list changed without the model's knowledge, so the model has to be told before a
        // test reads cells or selects rows.
        model->update();
        return z;
    }

    QString cell(int row, int column) const { return model->index(row, column).data().toString(); }
    bool edit(int row, int column, const QString& text) { return model->setData(model->index(row, column), text); }
    // QUndoStack::count() includes undone commands, so this does not fall after _undo().
    int pushed() const { return window->undo_stack()->count(); }
};

TEST_F(FrictionsTest, OpensOnTheCurrentReachWithItsTitleKeyColumnsAndCanvases)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit frictions - Vallée - %1").arg(reach->name()));
    // The middle entry is null although the window was given a configuration, so the configuration
    // does not tell two friction windows apart.
    EXPECT_EQ(window->hash_data(), (HashData { study.get(), nullptr, reach.get() }));
    const QStringList headers { QStringLiteral("Begin kp (m)"), QStringLiteral("End kp (m)"),
        QStringLiteral("Begin strickler"), QStringLiteral("End strickler") };
    ASSERT_EQ(model->columnCount(), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(window->findChild<TaveloCanvas*>(QStringLiteral("canvas")), window->plot_kpz()->canvas());
    EXPECT_EQ(window->findChild<TaveloCanvas*>(QStringLiteral("canvas_2")), plot->canvas());
    EXPECT_EQ(plot->canvas()->yAxis->label(), QStringLiteral("Stricklers"));

    // The only enabled reach is the current one.
    auto* current = new FrictionsWindow(study.get(), nullptr, nullptr, &owner);
    EXPECT_EQ(current->reach(), reach);
    delete current;
}

TEST_F(FrictionsTest, AddCoversTheReachAndUndoRedoBringTheSameZone)
{
    // With no row selected and no zone yet, the new zone becomes row 0 and runs from the first
    // cross-section to the last, 100 to 2500.
    trigger(window, "action_add");
    ASSERT_EQ(zones.len(), 1);
    const FrictionPtr added = zones.get(0);
    EXPECT_EQ(added->edge(), reach.get());
    EXPECT_EQ(added->begin_kp(), 100.0);
    EXPECT_EQ(added->end_kp(), 2500.0);
    EXPECT_EQ(cell(0, 0), QStringLiteral("100.0"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("2500.0"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Not defined"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Not defined"));
    EXPECT_TRUE(owner.received.contains(Modules::FRICTION));

    const FrictionPtr second = zone(700.0, 1300.0);
    // Row 1 is second, so the new zone takes index 1 and second moves to 2.
    select_rows(view, { 1 });
    trigger(window, "action_add");
    ASSERT_EQ(zones.len(), 3);
    const FrictionPtr third = zones.get(1);
    EXPECT_EQ(zones.lst(), (Zones { added, third, second })) << "at the first selected row";
    window->_undo();
    EXPECT_EQ(zones.lst(), (Zones { added, second }));
    window->_redo();
    EXPECT_EQ(zones.lst(), (Zones { added, third, second })) << "redo brings back the same zone";

    // Rows 0 and 2 are not neighbours, so undo has to return each zone to its own index: added to
    // 0 and second to 2, around third.
    select_rows(view, { 0, 2 });
    trigger(window, "action_del");
    EXPECT_EQ(zones.lst(), (Zones { third }));
    window->_undo();
    EXPECT_EQ(zones.lst(), (Zones { added, third, second }));
    view->clearSelection();
    const int count = pushed();
    trigger(window, "action_del");
    EXPECT_EQ(pushed(), count) << "nothing to delete without a selection";
}

// The zone refuses a KP beyond its reach, yet the edit is one undo step.
TEST_F(FrictionsTest, KpCellsKeepTheReachRange)
{
    const FrictionPtr z = zone(100.0, 2500.0);
    // The cases run in order on one zone, so each starts from the result of the one before. 3000
    // lies past the reach and leaves the begin at 100, 2500 moves it onto the end, and 700.5
    // brings it back; 99.9 lies below the reach and leaves the end at 2500.
    const struct {
        int column;
        const char* text;
        double begin;
        double end;
        bool pushed;
    } cases[] = {
        { 0, "3000", 100.0, 2500.0, true },
        { 0, "2500", 2500.0, 2500.0, true },
        { 0, "700.5", 700.5, 2500.0, true },
        { 1, "99.9", 700.5, 2500.0, true },
        { 1, "1300", 700.5, 1300.0, true },
        { 1, "upstream", 700.5, 1300.0, false },
    };
    for (const auto& c : cases) {
        const int count = pushed();
        // The model answers true even when the zone refuses the value or the text is no number;
        // the KPs and the count below show what happened.
        EXPECT_TRUE(edit(0, c.column, QString::fromLatin1(c.text)));
        EXPECT_EQ(z->begin_kp(), c.begin) << c.text;
        EXPECT_EQ(z->end_kp(), c.end) << c.text;
        EXPECT_EQ(pushed(), count + (c.pushed ? 1 : 0)) << c.text;
    }
    EXPECT_EQ(cell(0, 0), QStringLiteral("700.5"));
    // Five of the six cases pushed a command, the two refused KPs included, so five steps lead
    // back to 100 and 2500.
    for (int i = 0; i < 5; ++i)
        window->_undo();
    EXPECT_EQ(z->begin_kp(), 100.0);
    EXPECT_EQ(z->end_kp(), 2500.0);
    EXPECT_EQ(zones.get(0), z);
}

TEST_F(FrictionsTest, StricklerComboSetsAPairAndNotDefinedClearsIt)
{
    const FrictionPtr z = zone(100.0, 2500.0);
    window->show();
    // Opens the cell's editor, which the view creates as its child; that is how findChild() gets
    // the combo box.
    view->edit(model->index(0, 2));
    auto* combo = view->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList choices;
    for (int i = 0; i < combo->count(); ++i)
        choices << combo->itemText(i);
    // The pairs follow in list order after "Not defined". A pair without a name shows its two
    // numbers alone.
    EXPECT_EQ(choices, (QStringList { QStringLiteral("Not defined"), QStringLiteral("A (30.0, 10.0)"),
                           QStringLiteral("(40.0, 20.0)") }));
    // Index 0 is "Not defined", so 1 is the named pair. Changing the index is enough to write it
    // to the zone; the editor need not be closed.
    combo->setCurrentIndex(1);
    EXPECT_EQ(z->begin_strickler(), named);
    EXPECT_EQ(cell(0, 2), QStringLiteral("A (30.0, 10.0)"));
    EXPECT_EQ(plot->line(PlotStricklers::Minor), nullptr) << "the end pair is still missing";

    // The model finds the pair from its displayed text, the same text the combo box offers.
    EXPECT_TRUE(edit(0, 3, QStringLiteral("(40.0, 20.0)")));
    EXPECT_EQ(z->end_strickler(), unnamed);
    // Each line joins the begin pair's value at the begin KP to the end pair's value at the end
    // KP: 30 to 40 for the minor coefficient, 10 to 20 for the medium one.
    EXPECT_EQ(points_of(plot->line(PlotStricklers::Minor)), (QVector<QPointF> { { 100.0, 30.0 }, { 2500.0, 40.0 } }));
    EXPECT_EQ(points_of(plot->line(PlotStricklers::Medium)), (QVector<QPointF> { { 100.0, 10.0 }, { 2500.0, 20.0 } }));
    EXPECT_TRUE(plot->gaps().isEmpty());

    EXPECT_TRUE(edit(0, 2, QStringLiteral("Not defined")));
    EXPECT_EQ(z->begin_strickler(), nullptr);
    EXPECT_EQ(cell(0, 2), QStringLiteral("Not defined"));
    EXPECT_EQ(plot->line(PlotStricklers::Minor), nullptr) << "the zone leaves the plot";
    EXPECT_EQ(plot->gaps(), (Stretches { { 100.0, 2500.0 } })) << "and the reach is shown uncovered";

    // Undoes the clearing, the last edit; the next undo takes back the end pair set before it.
    window->_undo();
    EXPECT_EQ(z->begin_strickler(), named) << "the very pair comes back";
    EXPECT_EQ(points_of(plot->line(PlotStricklers::Minor)).size(), 2);
    window->_undo();
    EXPECT_EQ(z->end_strickler(), nullptr);
}

// By begin KP, one line per coefficient; the stretches left without zone or
// with two are shaded; the selected zone is drawn again in both plots.
TEST_F(FrictionsTest, PlotsShowZonesGapsOverlapsAndTheSelectedZone)
{
    // The zones are added out of KP order to show that the plot sorts them: rows 0 to 3 begin at
    // 1300, 100, 700 and 100.
    zone(1300.0, 2500.0, named, named);
    zone(100.0, 800.0, named, unnamed);
    zone(700.0, 1000.0, unnamed, unnamed);
    zone(100.0, 2500.0, named, nullptr); // half defined: neither drawn nor covering
    // zone() updated the table model but not the plots, so they are redrawn here.
    window->_propagated_update(Modules::GEOMETRY);
    // One curve runs through all complete zones in order of begin KP. It steps back from 800 to
    // 700 where the second zone starts before the first has ended.
    EXPECT_EQ(points_of(plot->line(PlotStricklers::Minor)),
        (QVector<QPointF> { { 100.0, 30.0 }, { 800.0, 40.0 }, { 700.0, 40.0 }, { 1000.0, 40.0 }, { 1300.0, 30.0 },
            { 2500.0, 30.0 } }));
    // The complete zones cover 100 to 800, 700 to 1000 and 1300 to 2500, so 1000 to 1300 has none
    // and 700 to 800 has two.
    EXPECT_EQ(plot->gaps(), (Stretches { { 1000.0, 1300.0 } }));
    EXPECT_EQ(plot->overlaps(), (Stretches { { 700.0, 800.0 } }));
    EXPECT_EQ(plot->canvas()->xAxis->range(), QCPRange(100.0, 2500.0));
    EXPECT_EQ(plot->highlighted(PlotStricklers::Minor), nullptr);

    // Row 3 is the half-defined zone; the highlight expected is that of row 2, from 700 to 1000.
    select_rows(view, { 3, 2 });
    EXPECT_EQ(points_of(plot->highlighted(PlotStricklers::Medium)),
        (QVector<QPointF> { { 700.0, 20.0 }, { 1000.0, 20.0 } }));
    // The long profile's bar at KP 700 only.
    ASSERT_NE(window->plot_kpz()->highlighted(), nullptr);
    // Of the sections at 100, 700, 1300 and 2500, the zone holds just the one at 700. Its bar
    // starts at 9, the level given in the fixture, and ends at 11.
    EXPECT_EQ(window->plot_kpz()->highlighted()->points(), (QVector<QPointF> { { 700.0, 9.0 }, { 700.0, 11.0 } }));

    view->clearSelection();
    EXPECT_EQ(points_of(plot->highlighted(PlotStricklers::Medium)).size(), 2) << "the highlight stays";
}

TEST_F(FrictionsTest, SortByBeginKpThenUndoRestoresTheOrder)
{
    // A braced list is evaluated from left to right, so the zones enter the table in the order
    // written.
    const Zones before { zone(1300.0, 2500.0), zone(100.0, 700.0), zone(700.0, 1300.0), zone(100.0, 200.0) };
    trigger(window, "action_sort");
    // before[1] and before[3] both begin at 100 and keep their order. before[3] ends at 200,
    // before the other's 700, so the end KP plays no part.
    EXPECT_EQ(zones.lst(), (Zones { before[1], before[3], before[2], before[0] })) << "stable on equal KPs";
    window->_undo();
    EXPECT_EQ(zones.lst(), before);
    window->_redo();
    EXPECT_EQ(zones.get(0), before[1]);
}

TEST_F(FrictionsTest, GeometryChangeRedrawsBothPlots)
{
    zone(100.0, 2500.0, named, named);
    window->_propagated_update(Modules::GEOMETRY);
    ASSERT_EQ(plot->gaps(), Stretches());
    // The new section at 3000 lengthens the reach past the zone's end at 2500.
    reach->reach()->insert_profile(4, v_section({ 3000.0, 6.0 }, study->status()));
    // NETWORK alone does not redraw, so the plot still shows no gap. With GEOMETRY among the flags
    // the stretch 2500 to 3000 appears.
    window->_propagated_update(Modules::NETWORK);
    EXPECT_EQ(plot->gaps(), Stretches());
    window->_propagated_update(Modules(Modules::NETWORK | Modules::GEOMETRY));
    EXPECT_EQ(plot->gaps(), (Stretches { { 2500.0, 3000.0 } }));
    // Five bars of two points each, with one separating point between neighbours: 5 * 3 - 1 = 14.
    EXPECT_EQ(window->plot_kpz()->bars()->points().size(), 5 * 3 - 1);
}

TEST_F(FrictionsTest, ReachWithoutCrossSectionsDrawsNothingAndLogsWhy)
{
    const RiverReachPtr bare = reach_with_sections(river, {});
    FrictionsWindow* other = nullptr;
    // The message is logged while the window is being built, so the constructor call has to sit
    // inside log_of().
    const QString log = log_of([&] { other = new FrictionsWindow(study.get(), nullptr, bare, &owner); });
    EXPECT_TRUE(log.contains(QStringLiteral("no KP range"))) << log.toStdString();
    EXPECT_EQ(other->plot_stricklers()->canvas()->plottableCount(), 0);
    // Adding a zone still works on a reach without sections; with no last section to take, its end
    // KP is 0.
    trigger(other, "action_add");
    EXPECT_EQ(bare->frictions()->get(0)->end_kp(), 0.0);
    delete other;
}

TEST_F(FrictionsTest, CopyAndPasteOnlySayTheyAreMissing)
{
    zone(100.0, 2500.0);
    select_rows(view, { 0 });
    const QString log = log_of([&] {
        window->_copy();
        window->_paste();
    });
    EXPECT_TRUE(log.contains(QStringLiteral("TODO: copy")));
    EXPECT_TRUE(log.contains(QStringLiteral("TODO: paste")));
    EXPECT_EQ(zones.len(), 1);
    EXPECT_EQ(pushed(), 0);
}

class StricklersTest : public FrictionsTest {
protected:
    StricklersPtr concrete = std::make_shared<Stricklers>(std::nullopt, QStringLiteral("Béton"), QString(), 70.0, 70.0);

    // The base fixture has already built the friction window here. The pair is still in time, as
    // the Stricklers window is created later, by stricklers().
    StricklersTest() { config->stricklers->insert(0, concrete); }

    // Opens the editor through the friction window's action and finds it as a child of that
    // window.
    StricklersWindow* stricklers()
    {
        trigger(window, "action_edit_stricklers");
        return window->findChild<StricklersWindow*>();
    }
};

TEST_F(StricklersTest, OneWindowPerStudyAndConfigurationShowingBothTables)
{
    StricklersWindow* editor = stricklers();
    ASSERT_NE(editor, nullptr);
    trigger(window, "action_edit_stricklers");
    EXPECT_EQ(window->findChildren<StricklersWindow*>().size(), 1);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Stricklers - Vallée"));
    EXPECT_EQ(editor->hash_data(), (HashData { study.get(), config.get() }));
    EXPECT_EQ(editor->study_model()->rowCount(), 2);
    // Compared with the list and not with a number, since the configuration may hold pairs of its
    // own besides the one inserted at row 0.
    EXPECT_EQ(editor->app_model()->rowCount(), config->stricklers->len());
    EXPECT_EQ(editor->app_model()->index(0, 0).data().toString(), QStringLiteral("Béton"));
    // A pair without a name is shown as K and its id plus one: id 4 would read K5.
    EXPECT_EQ(editor->study_model()->index(1, 0).data().toString(), QStringLiteral("K%1").arg(unnamed->id() + 1));
    EXPECT_EQ(editor->study_model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Main channel"));
    EXPECT_EQ(editor->study_model()->index(0, 1).data().toString(), QStringLiteral("30.0"));
}

TEST_F(StricklersTest, ActionsWorkOnTheStudyTableOnly)
{
    StricklersWindow* editor = stricklers();
    auto* app_view = editor->findChild<QTableView*>(QStringLiteral("tableView_app"));
    // A copy of the list, to compare with after the actions have run.
    const auto defaults = config->stricklers->lst();
    select_rows(app_view, { 0 });
    // The selection sits in the other table, so the study table has none and the new pair goes to
    // row 0, with 35 and 15 as its values.
    trigger(editor, "action_add");
    ASSERT_EQ(river.stricklers()->len(), 3);
    const StricklersPtr added = river.stricklers()->get(0);
    EXPECT_EQ(river.stricklers()->lst(), (std::vector<StricklersPtr> { added, named, unnamed }));
    EXPECT_EQ(added->to_string(), QStringLiteral("(35.0, 15.0)"));
    trigger(editor, "action_del");
    EXPECT_EQ(river.stricklers()->len(), 3) << "the selection of the application table deletes nothing";
    EXPECT_EQ(config->stricklers->lst(), defaults);
    // One undo removes the added pair, which shows that the delete above pushed no command.
    editor->_undo();
    EXPECT_EQ(river.stricklers()->lst(), (std::vector<StricklersPtr> { named, unnamed }));
    editor->_redo();
    EXPECT_EQ(river.stricklers()->get(0), added);
}

TEST_F(StricklersTest, SortThenUndoRestoresTheOrder)
{
    // Renamed so that the order has to change: B comes first and Z last. The unnamed pair lands
    // between them, where a name such as K2 would sort.
    named->set_name(QStringLiteral("Z"));
    const std::vector<StricklersPtr> before { named, unnamed, pair(QStringLiteral("B"), 25.0, 12.0) };
    StricklersWindow* editor = stricklers();
    trigger(editor, "action_sort");
    EXPECT_EQ(river.stricklers()->get(0), before[2]);
    EXPECT_EQ(river.stricklers()->get(2), before[0]);
    editor->_undo();
    EXPECT_EQ(river.stricklers()->lst(), before);
}

// Both tables edit in place and one stack undoes their edits in turn; the
// friction editor shows the edited pair once told.
TEST_F(StricklersTest, BothTablesShareOneUndoStack)
{
    zone(100.0, 2500.0, named, named);
    StricklersWindow* editor = stricklers();
    const StricklersPtr first_default = concrete;
    const double default_minor = 70.0;
    auto* app = editor->app_model();
    auto* own = editor->study_model();
    // The edits alternate between the tables to mix them on the stack: study, application, a
    // refused one, study.
    EXPECT_TRUE(own->setData(own->index(0, 1), QStringLiteral("32")));
    EXPECT_TRUE(app->setData(app->index(0, 1), QStringLiteral("12.5")));
    EXPECT_TRUE(app->setData(app->index(0, 2), QStringLiteral("smooth")));
    EXPECT_TRUE(own->setData(own->index(0, 3), QStringLiteral("gravel")));
    EXPECT_EQ(named->minor(), 32.0);
    EXPECT_EQ(first_default->minor(), 12.5);
    EXPECT_EQ(named->comment(), QStringLiteral("gravel"));
    EXPECT_EQ(editor->undo_stack()->count(), 3) << "a text that is no number is refused";

    // The pair was changed in the other window, and Owner passes nothing down, so the friction
    // window is told by hand.
    window->_propagated_update(Modules::FRICTION);
    EXPECT_EQ(cell(0, 2), QStringLiteral("A (32.0, 10.0)"));
    EXPECT_EQ(points_of(plot->line(PlotStricklers::Minor)).first(), QPointF(100.0, 32.0));

    // The steps come back in reverse across both tables: the comment, then 12.5 to 70 in the
    // configuration, then 32 to 30 in the study.
    editor->_undo();
    EXPECT_EQ(named->comment(), QString());
    editor->_undo();
    EXPECT_EQ(first_default->minor(), default_minor);
    EXPECT_EQ(config->stricklers->get(0), first_default);
    editor->_undo();
    EXPECT_EQ(named->minor(), 30.0);
    EXPECT_EQ(river.stricklers()->get(0), named);
}

TEST_F(StricklersTest, FrenchTexts)
{
    zone(100.0, 2500.0);
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    // The translator is needed just while the two windows are built. It is removed before the
    // checks, so they also show that the windows keep the texts taken at construction, and later
    // tests get the untranslated ones.
    QCoreApplication::installTranslator(&french);
    auto* frictions = new FrictionsWindow(study.get(), config.get(), reach, &owner);
    auto* editor = new StricklersWindow(study.get(), config.get(), &owner);
    QCoreApplication::removeTranslator(&french);
    EXPECT_EQ(frictions->windowTitle(), QStringLiteral("Éditer les frottements - Vallée - %1").arg(reach->name()));
    EXPECT_EQ(frictions->table_model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("PK début (m)"));
    EXPECT_EQ(frictions->table_model()->index(0, 2).data().toString(), QStringLiteral("Non défini"));
    // The zone has no pairs and so covers nothing; the one graph is the shading of the uncovered
    // reach.
    ASSERT_EQ(frictions->plot_stricklers()->canvas()->graphCount(), 1);
    EXPECT_EQ(frictions->plot_stricklers()->canvas()->graph(0)->name(), QStringLiteral("Aucune zone"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Stricklers - Vallée"));
    EXPECT_EQ(editor->study_model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Lit moyen"));
    delete editor;
    delete frictions;
}

using FrictionsFromMainWindow = MainWindowTest;

TEST_F(FrictionsFromMainWindow, NeedsACurrentReachAndOpensOneWindowPerReach)
{
    auto main = make_window();
    auto study = Study::new_(QStringLiteral("s"), QString());
    const auto first = reach_with_sections(*study->river(), { { 0.0, 10.0 }, { 500.0, 9.0 } });
    const auto second = reach_with_sections(*study->river(), {});
    // Taken before the study is moved into the main window. The move hands over ownership and
    // leaves the river where it is, while the local study is null afterwards.
    River* river = study->river().get();
    main->set_model(std::move(study));

    EXPECT_EQ(box_text_of(*main, "action_menu_edit_friction"), QStringLiteral("Please select a reach"));
    EXPECT_TRUE(main->findChildren<FrictionsWindow*>().isEmpty());

    river->set_current_reach(first);
    // The toolbar and the menu action lead to the same window: the second finds the key of the
    // first reach in use and opens nothing.
    trigger(*main, "action_toolBar_frictions");
    trigger(*main, "action_menu_edit_friction");
    const auto windows = main->findChildren<FrictionsWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->reach(), first);
    EXPECT_EQ(windows[0]->hash_data(), (HashData { main->get_model(), nullptr, first.get() }));
    ::trigger(windows[0], "action_edit_stricklers");
    const auto* editor = windows[0]->findChild<StricklersWindow*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->hash_data(), (HashData { main->get_model(), conf.get() }));

    // Another current reach gives another key, so a second window opens beside the first, even
    // though this reach has no sections.
    river->set_current_reach(second);
    trigger(*main, "action_menu_edit_friction");
    EXPECT_EQ(main->findChildren<FrictionsWindow*>().size(), 2);
}

}
