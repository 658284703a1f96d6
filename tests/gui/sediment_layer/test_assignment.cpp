/*
 * Tests giving sediment layer sets to cross-sections and to their points, through the reach
 * editor, the cross-section editor, the apply dialog and the main window. Most prepare the model,
 * open an editor on it, write cells as set texts such as "Sand (2) - fine", then read the model,
 * the plot lines and the undo stack. A point without a set of its own takes its cross-section's:
 * sl() tells the set in force, own_sl() the point's own. Undo is also checked by comparing saved
 * table rows.
 */
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "gui/sediment_layer/ProfileSedimentLayersWindow.h"
#include "gui/sediment_layer/ReachSedimentLayersWindow.h"
#include "gui/sediment_layer/SLAssignmentModel.h"
#include "gui/sediment_layer/SLDialog.h"
#include "gui/sediment_layer/SedimentFixture.h"
#include "gui/sediment_layer/SedimentLayerPlots.h"
#include "gui/sediment_layer/SedimentLayersWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QUndoStack>
#include <cmath>

namespace {

// The initialisers run in declaration order once the base is built. Gravel is therefore set 0 and
// Sand set 1, and the cross-sections fill rows 0 to 2 as declared; the tests rely on these
// positions.
struct ReachEditor : SedimentStudy {
    SedimentLayerPtr gravel = make_set(QStringLiteral("Gravel"), { 1.0 });
    SedimentLayerPtr sand = make_set(QStringLiteral("Sand"), { 0.5, 2.0 }, QStringLiteral("fine"));
    ProfileXYZPtr upstream = make_section(QStringLiteral("up"), 100.0, { { 0, 12 }, { 5, 10 }, { 10, 12 } });
    ProfileXYZPtr empty = make_section(QStringLiteral("empty"), 150.0, {});
    ProfileXYZPtr downstream = make_section(QString(), 200.0, { { 0, 11 }, { 5, 9 }, { 10, 11 } });
    std::unique_ptr<ReachSedimentLayersWindow> window;
    ReachSLModel* model = nullptr;
    QTableView* view = nullptr;

    // Call this after preparing the model and before using model or view, which are null until
    // then and come from the window.
    void open()
    {
        window = std::make_unique<ReachSedimentLayersWindow>(study.get(), reach());
        model = window->table_model();
        view = window->findChild<QTableView*>(QStringLiteral("tableView"));
        window->show();
    }

    std::vector<SedimentLayerPtr> profile_sets() const { return { upstream->sl(), empty->sl(), downstream->sl() }; }

    // Chooses the text in the dialog the apply button opens.
    void apply(const QString& text, bool accept = true)
    {
        // The handler is registered before the click, as it has to be waiting when the dialog
        // appears. It holds its own copies of text and accept.
        MainWindowTest::when_modal([text, accept](QWidget* modal) {
            modal->findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentText(text);
            auto* box = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        window->findChild<QPushButton*>(QStringLiteral("pushButton_apply"))->click();
    }
};

TEST_F(ReachEditor, RowsShowEachCrossSectionsSetAndTheComboChoosesOne)
{
    upstream->set_sl(sand);
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reach sediment layers - Loire - ") + river_reach()->name());
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("KP (m)"));
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("up"));
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("100.0"));
    EXPECT_EQ(cell(model, 0, 2), QStringLiteral("Sand (2) - fine"));
    EXPECT_EQ(cell(model, 1, 2), QStringLiteral("Not defined"));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);

    auto* delegate = qobject_cast<SLComboBoxDelegate*>(view->itemDelegateForColumn(2));
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->choices(model->index(1, 2)),
        (QStringList {
            QStringLiteral("Not defined"), QStringLiteral("Gravel (1)"), QStringLiteral("Sand (2) - fine") }));

    // Three writes make two commands, because the third text matches no choice and leaves row 2
    // alone. The first undo then gives row 0 its Sand again and the second takes Gravel off row 1.
    model->setData(model->index(1, 2), QStringLiteral("Gravel (1)"));
    model->setData(model->index(0, 2), QStringLiteral("Not defined"));
    model->setData(model->index(2, 2), QStringLiteral("Clay (3)")); // no set reads so
    EXPECT_EQ(profile_sets(), (std::vector<SedimentLayerPtr> { nullptr, gravel, nullptr }));
    EXPECT_EQ(window->undo_stack()->count(), 2);
    window->_undo();
    window->_undo();
    EXPECT_EQ(profile_sets(), (std::vector<SedimentLayerPtr> { sand, nullptr, nullptr }));
}

TEST_F(ReachEditor, ApplyGivesEveryCrossSectionTheSetAndUndoGivesEachItsOwnBack)
{
    upstream->set_sl(gravel);
    const PointXYZPtr point = downstream->point(1);
    point->set_sl(sand);
    open();
    const auto saved = rows("geometry_profileXYZ");
    const auto saved_points = rows("geometry_pointXYZ");

    apply(QStringLiteral("Sand (2) - fine"), false);
    EXPECT_EQ(window->undo_stack()->count(), 0) << "a cancelled dialog applies nothing";
    apply(QStringLiteral("Sand (2) - fine"));
    EXPECT_EQ(profile_sets(), (std::vector<SedimentLayerPtr> { sand, sand, sand }));
    EXPECT_EQ(cell(model, 1, 2), QStringLiteral("Sand (2) - fine"));
    apply(QStringLiteral("Not defined"));
    EXPECT_EQ(profile_sets(), (std::vector<SedimentLayerPtr> { nullptr, nullptr, nullptr }));
    EXPECT_EQ(point->own_sl(), sand) << "the points' own sets are not touched";

    // One apply is one command for all three cross-sections: the first undo brings Sand back on
    // all of them, the second what they had before, Gravel on the first and none on the others.
    window->_undo();
    EXPECT_EQ(profile_sets(), (std::vector<SedimentLayerPtr> { sand, sand, sand }));
    window->_undo();
    EXPECT_EQ(profile_sets(), (std::vector<SedimentLayerPtr> { gravel, nullptr, nullptr }));
    EXPECT_EQ(rows("geometry_profileXYZ"), saved);
    EXPECT_EQ(rows("geometry_pointXYZ"), saved_points);
}

TEST_F(ReachEditor, ThePlotPutsEachLayerUnderTheLowestBedAlongTheReach)
{
    upstream->set_sl(sand);
    downstream->set_sl(gravel);
    const ProfileXYZPtr unknown = make_section(QStringLiteral("unknown"), 300.0, { { 0, 1 } });
    // The point exists, but with NaN as elevation no lowest bed can be taken from it.
    unknown->point(0)->set_z(std::nan(""));
    open();
    // The first line is the bed, at the lowest points 10 and 9. Sand takes 0.5 and then 2.0 off
    // the 10, giving 9.5 and 7.5. Gravel has a single layer, 9 - 1 = 8, and a cross-section that
    // has run out of layers repeats its last value, so 8 stands in the third line too.
    ReachSedimentLayerPlot* plot = window->plot();
    // The cross-sections without points or without a known elevation have
    // no bed and are left out.
    EXPECT_EQ(plot->lines(),
        (std::vector<Line> {
            { { 100, 10 }, { 200, 9 } }, { { 100, 9.5 }, { 200, 8 } }, { { 100, 7.5 }, { 200, 8 } } }));
    TaveloCanvas* canvas = plot->canvas();
    EXPECT_EQ(canvas->xAxis->label(), QStringLiteral("KP (m)"));
    EXPECT_EQ(canvas->yAxis->label(), QStringLiteral("Height (m)"));
    // The cross-section at 300 has no bed to draw, yet its KP still counts for the axis.
    EXPECT_EQ(canvas->xAxis->range(), QCPRange(100, 300)) << "from the smallest to the largest KP";
    EXPECT_DOUBLE_EQ(canvas->plottable(0)->pen().widthF(), 1.5);

    // Without a set the first cross-section stays on its bed at 10. One layer is now the most that
    // a cross-section has, so the third line goes.
    model->setData(model->index(0, 2), QStringLiteral("Not defined"));
    EXPECT_EQ(
        window->plot()->lines(), (std::vector<Line> { { { 100, 10 }, { 200, 9 } }, { { 100, 10 }, { 200, 8 } } }));
}

TEST_F(ReachEditor, AReachWithoutCrossSectionsDrawsNothing)
{
    // A copy of the list, so that deleting from the reach cannot change the list being passed.
    const std::vector<ProfileXYZPtr> all = reach()->profiles();
    reach()->delete_profiles(all);
    open();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(window->plot()->canvas()->plottableCount(), 0);
}

TEST_F(ReachEditor, EditOpensTheSelectedCrossSectionsAndTheButtonTheSetList)
{
    open();
    select_rows(view, { 0, 2 });
    // The second trigger has to find the windows already open: two selected rows give two windows,
    // not four.
    trigger(window.get(), "action_edit");
    trigger(window.get(), "action_edit");
    EXPECT_EQ(window->findChildren<ProfileSedimentLayersWindow*>().size(), 2);
    EXPECT_NE(window->get_sub_window<ProfileSedimentLayersWindow>({ study.get(), nullptr, downstream.get() }), nullptr);
    window->findChild<QPushButton*>(QStringLiteral("pushButton_edit"))->click();
    window->findChild<QPushButton*>(QStringLiteral("pushButton_edit"))->click();
    EXPECT_EQ(window->findChildren<SedimentLayersWindow*>().size(), 1);
}

struct ProfileEditor : ReachEditor {
    std::unique_ptr<ProfileSedimentLayersWindow> points;
    ProfileSLModel* point_model = nullptr;

    // Opening another cross-section replaces the window held so far, so pointers taken from the
    // earlier one must not be used afterwards. The new window is built before the old one is
    // destroyed.
    void open_points(ProfileXYZPtr profile)
    {
        points = std::make_unique<ProfileSedimentLayersWindow>(study.get(), std::move(profile));
        point_model = points->table_model();
        points->show();
    }
};

TEST_F(ProfileEditor, TitlesNameTheReachAndTheCrossSectionOrTheirAbsence)
{
    open_points(upstream);
    EXPECT_EQ(
        points->windowTitle(), QStringLiteral("Profile sediment layers - Loire - %1 - up").arg(river_reach()->name()));
    open_points(downstream);
    EXPECT_TRUE(points->windowTitle().endsWith(QStringLiteral(" - (no name - 200.0)")))
        << points->windowTitle().toStdString();
    // Built on its own and not inserted in a reach, this cross-section gives the title no reach
    // name to show.
    open_points(std::make_shared<ProfileXYZ>(std::nullopt, QStringLiteral("free"), 3.0));
    EXPECT_EQ(points->windowTitle(), QStringLiteral("Profile sediment layers - Loire - (no name) - free"));
}

TEST_F(ProfileEditor, NotDefinedMakesAPointFollowItsCrossSectionAndUndoRestoresItsOwnSet)
{
    upstream->set_sl(gravel);
    open_points(upstream);
    ASSERT_EQ(point_model->rowCount(), 3);
    EXPECT_EQ(cell(point_model, 1, 0), QStringLiteral("5.0"));
    EXPECT_EQ(cell(point_model, 1, 2), QStringLiteral("10.0"));
    EXPECT_EQ(cell(point_model, 1, 4), QStringLiteral("Gravel (1)")) << "the cross-section's set";
    const auto saved = rows("geometry_pointXYZ");

    point_model->setData(point_model->index(1, 4), QStringLiteral("Gravel (1)"));
    EXPECT_EQ(points->undo_stack()->count(), 0) << "the point follows that set already";
    point_model->setData(point_model->index(1, 4), QStringLiteral("Sand (2) - fine"));
    EXPECT_EQ(upstream->point(1)->own_sl(), sand);
    // lines()[2] holds the bottoms of the second layer: the point at 10 less 0.5 and 2.0 of Sand.
    EXPECT_DOUBLE_EQ(points->plot()->lines()[2][1].second, 7.5);
    point_model->setData(point_model->index(1, 4), QStringLiteral("Not defined"));
    EXPECT_EQ(upstream->point(1)->own_sl(), nullptr);
    EXPECT_EQ(cell(point_model, 1, 4), QStringLiteral("Gravel (1)"));

    // A point may hold its cross-section's set as its own when the
    // cross-section got it later: undo gives that back as it was.
    const PointXYZPtr first = upstream->point(0);
    first->set_sl(sand);
    upstream->set_sl(sand);
    const auto stale = rows("geometry_pointXYZ");
    point_model->setData(point_model->index(0, 4), QStringLiteral("Gravel (1)"));
    EXPECT_EQ(first->sl(), gravel);
    // The point held Sand and would inherit Sand too, so sl() could not tell a restored own set
    // from a cleared one. That is why own_sl() and the saved rows are checked.
    points->_undo();
    EXPECT_EQ(first->own_sl(), sand);
    EXPECT_EQ(rows("geometry_pointXYZ"), stale);

    // Both sets were changed on the model, outside the undo stack, so they are put back by hand
    // before undoing the two commands that remain, Sand and Not defined on point 1.
    first->set_sl(nullptr);
    upstream->set_sl(gravel);
    points->_undo();
    points->_undo();
    EXPECT_EQ(rows("geometry_pointXYZ"), saved);
}

TEST_F(ProfileEditor, ThePlotPutsEachPointsLayersUnderItsElevation)
{
    upstream->set_sl(gravel);
    // This point gets two layers, 12 - 0.5 = 11.5 and 11.5 - 2 = 9.5. The other two inherit Gravel
    // and repeat its bottoms, 11 and 9, in the third line.
    upstream->point(2)->set_sl(sand);
    open_points(upstream);
    TaveloCanvas* canvas = points->plot()->canvas();
    EXPECT_EQ(canvas->xAxis->label(), QStringLiteral("X (m)"));
    EXPECT_EQ(canvas->yAxis->label(), QStringLiteral("Height (m)"));
    // Against the stations of the cross-section's points.
    const std::vector<double> x = upstream->get_station().value();
    ASSERT_EQ(x.size(), 3u);
    EXPECT_EQ(points->plot()->lines(),
        (std::vector<Line> { { { x[0], 12 }, { x[1], 10 }, { x[2], 12 } },
            { { x[0], 11 }, { x[1], 9 }, { x[2], 11.5 } }, { { x[0], 11 }, { x[1], 9 }, { x[2], 9.5 } } }));
    EXPECT_DOUBLE_EQ(canvas->plottable(0)->pen().widthF(), 1.8);

    open_points(empty);
    EXPECT_EQ(points->table_model()->rowCount(), 0);
    EXPECT_EQ(points->plot()->canvas()->plottableCount(), 0);
}

TEST_F(ReachEditor, TheDialogOffersNotDefinedThenEverySetAndReadsTheChosenOne)
{
    SLDialog dialog(study.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Apply sediment layers to reach"));
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Not defined"));
    // Two sets of one text form: the first one is chosen.
    make_set(QStringLiteral("Gravel"), { 3.0 });
    combo->setCurrentText(QStringLiteral("Gravel (1)"));
    dialog.accept();
    EXPECT_EQ(dialog.text(), QStringLiteral("Gravel (1)"));
    EXPECT_EQ(dialog.sl(), gravel);
}

using SedimentFromMainWindow = MainWindowTest;

TEST_F(SedimentFromMainWindow, TheListOpensOnceAndTheReachEditorNeedsACurrentReach)
{
    auto main = make_window();
    auto owned = Study::new_(QStringLiteral("s"), QString());
    owned->river()->init_default();
    // With one reach only, that one is the current reach.
    owned->river()->add_edge(owned->river()->add_node(), owned->river()->add_node(10.0, 10.0));
    // The raw pointer is taken before the move, which leaves owned empty.
    Study* study = owned.get();
    main->set_model(std::move(owned));

    trigger(*main, "action_menu_sediment_layers");
    trigger(*main, "action_menu_sediment_layers");
    const auto lists = main->findChildren<SedimentLayersWindow*>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0]->hash_data(), (HashData { study, nullptr }));

    // With no current reach the action answers with a message and opens no editor.
    EXPECT_EQ(box_text_of(*main, "action_menu_edit_reach_sediment_layers"), QStringLiteral("Please select a reach"));
    EXPECT_TRUE(main->findChildren<ReachSedimentLayersWindow*>().isEmpty());

    const RiverReachPtr reach = study->river()->edges().front();
    study->river()->set_current_reach(reach);
    trigger(*main, "action_menu_edit_reach_sediment_layers");
    trigger(*main, "action_menu_edit_reach_sediment_layers");
    const auto editors = main->findChildren<ReachSedimentLayersWindow*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors[0]->hash_data(), (HashData { study, nullptr, reach->reach().get() }));
}

}
