/*
 * Tests the list of sediment layer sets with its preview, and the editor for the layers of one
 * set. Edits go mostly through the windows' actions and table models, and results are read from
 * the sets, the undo stack and the plot. The model and view pointers come from the window, so
 * open() has to run before they are used. The undo tests undo until the stack has nothing left and
 * then expect the values from before the edits.
 */
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/sediment_layer/EditSedimentLayersWindow.h"
#include "gui/sediment_layer/SedimentFixture.h"
#include "gui/sediment_layer/SedimentLayerPlots.h"
#include "gui/sediment_layer/SedimentLayerTableModels.h"
#include "gui/sediment_layer/SedimentLayersWindow.h"

#include <QUndoStack>

namespace {

struct SetList : SedimentStudy {
    std::unique_ptr<SedimentLayersWindow> window;
    QTableView* view = nullptr;
    SedimentLayerListModel* model = nullptr;

    void open()
    {
        window = std::make_unique<SedimentLayersWindow>(study.get());
        view = window->findChild<QTableView*>(QStringLiteral("tableView"));
        model = window->table_model();
        window->show();
    }
};

TEST_F(SetList, AddsAtTheSelectionEditsAndUndoesToTheSameSavedRows)
{
    const SedimentLayerPtr gravel = make_set(QStringLiteral("Gravel"), { 0.5 }, QStringLiteral("coarse"));
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sediment Layers List - Loire"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Comment"));
    // Layers have a table of their own, so both are compared: undoing the deletion of Gravel has
    // to bring its layer back as well.
    const auto before = rows("sedimentary_layer");
    const auto layers_before = rows("sedimentary_layer_layer");

    trigger(window.get(), "action_add"); // nothing selected: at the top
    ASSERT_EQ(sets()->len(), 2);
    const SedimentLayerPtr added = sets()->get(0);
    EXPECT_EQ(sets()->get(1), gravel);
    EXPECT_EQ(cell(model, 0, 0), added->name());
    EXPECT_TRUE(added->name().startsWith(QStringLiteral("SL")));
    // The first add moved Gravel to row 1; adding there gives added, new, Gravel.
    select_rows(view, { 1 });
    trigger(window.get(), "action_add");
    EXPECT_EQ(sets()->get(2), gravel) << "the new set goes before the selected one";

    // Committing the shown "SL<n>" unchanged renames nothing.
    model->setData(model->index(0, 0), added->name());
    EXPECT_EQ(added->stored_name(), QString());
    // Counted after the unchanged name was committed, so the two further commands are the new name
    // and the comment.
    const int commands = window->undo_stack()->count();
    model->setData(model->index(0, 0), QStringLiteral("Sand"));
    model->setData(model->index(0, 1), QStringLiteral("fine"));
    EXPECT_EQ(added->to_string(), QStringLiteral("Sand (0) - fine"));
    EXPECT_EQ(window->undo_stack()->count(), commands + 2);

    select_rows(view, { 2 });
    trigger(window.get(), "action_del");
    EXPECT_EQ(sets()->len(), 2);
    while (window->undo_stack()->canUndo())
        window->_undo();
    ASSERT_EQ(sets()->len(), 1);
    EXPECT_EQ(sets()->get(0), gravel);
    EXPECT_EQ(rows("sedimentary_layer"), before);
    EXPECT_EQ(rows("sedimentary_layer_layer"), layers_before);

    // The first two commands to redo are the two additions. Pointers are compared, so a redo has
    // to insert the removed object again, not build an equal one.
    window->_redo();
    window->_redo();
    EXPECT_EQ(sets()->get(0), added) << "redo brings the same set back";
}

TEST_F(SetList, ThePreviewFollowsTheFirstSelectedSetAndKeepsItWithoutSelection)
{
    make_set(QStringLiteral("A"), { 1.0 });
    make_set(QStringLiteral("B"), { 1.0, 2.0 });
    open();
    EXPECT_EQ(window->preview(), nullptr);
    // The rows are given as 1, 0, yet the preview shows set A: first means the topmost selected
    // row, not the order of selecting.
    select_rows(view, { 1, 0 });
    ASSERT_NE(window->preview(), nullptr);
    EXPECT_EQ(window->preview()->labels(),
        (QStringList {
            QStringLiteral("bottom"), QStringLiteral("Layer") + QString::number(sets()->get(0)->get(0)->id() + 1) }));
    EXPECT_EQ(window->preview()->canvas()->yAxis->label(), QString()) << "the preview has no y label";
    EXPECT_EQ(window->preview()->canvas()->sizeHint(), QSize(200, 400));

    select_rows(view, { 1 });
    // B has two layers and so three lines, the bed and two bottoms. A would give two, which is how
    // the count shows that B is still there after the selection is cleared.
    EXPECT_EQ(window->preview()->lines().size(), 3u);
    view->selectionModel()->clearSelection();
    EXPECT_EQ(window->preview()->lines().size(), 3u);
}

struct SetEditor : SedimentStudy {
    std::unique_ptr<EditSedimentLayersWindow> window;
    LayerTableModel* model = nullptr;
    QTableView* view = nullptr;

    void open(SedimentLayerPtr sl)
    {
        window = std::make_unique<EditSedimentLayersWindow>(study.get(), std::move(sl));
        model = window->table_model();
        view = window->findChild<QTableView*>(QStringLiteral("tableView"));
        window->show();
    }
};

TEST_F(SetEditor, AnUnnamedSetIsNoNameInTheTitleAndANamedOneFollowsItsName)
{
    const SedimentLayerPtr sl = sets()->new_(0);
    open(sl);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Sediment Layers - Loire - (no name)"));
    sl->set_name(QStringLiteral("Gravel"));
    // The name was set on the set directly, not by a command of this window, so the test passes on
    // the update that refreshes the title.
    window->_propagated_update(Modules::SEDIMENT_LAYER);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Sediment Layers - Loire - Gravel"));
}

TEST_F(SetEditor, TwoLayersPlotTheBedAndTheirBottomsLabelledFromTheDeepestUp)
{
    const SedimentLayerPtr sl = make_set(QStringLiteral("S"), { 1.0, 2.0 });
    sl->get(0)->set_name(QStringLiteral("top"));
    open(sl);
    // Thicknesses add up downwards from the bed at 0: the first bottom is at -1, the second at -1
    // - 2 = -3.
    SedimentLayerPlot* plot = window->plot();
    EXPECT_EQ(plot->lines(),
        (std::vector<Line> { { { 0, 0 }, { 1, 0 } }, { { 0, -1 }, { 1, -1 } }, { { 0, -3 }, { 1, -3 } } }));
    EXPECT_EQ(plot->labels(), (QStringList { QStringLiteral("bottom"), QStringLiteral("top"), sl->get(1)->name() }));
    TaveloCanvas* canvas = plot->canvas();
    EXPECT_EQ(canvas->yAxis->label(), QStringLiteral("Thickness (m)"));
    EXPECT_FALSE(canvas->xAxis->visible());
    EXPECT_EQ(canvas->xAxis->range(), QCPRange(0, 1));
    EXPECT_TRUE(canvas->yAxis->range().contains(-3) && canvas->yAxis->range().contains(0));
    // Drawn from the deepest up: the bed, solid grey, comes last.
    ASSERT_EQ(canvas->plottableCount(), 3);
    // The canvas holds the lines in the reverse order of lines(): plottable 0 is the one at -3,
    // plottable 2 the bed. Colours follow the drawing order, so the deepest line gets the first.
    const QPen deepest = canvas->plottable(0)->pen();
    const QPen bed = canvas->plottable(2)->pen();
    EXPECT_EQ(deepest.style(), Qt::DashLine);
    EXPECT_EQ(deepest.color(), TaveloPlot::colors[0]);
    EXPECT_EQ(canvas->plottable(1)->pen().color(), TaveloPlot::colors[1]);
    EXPECT_EQ(bed.style(), Qt::SolidLine);
    EXPECT_EQ(bed.color(), QColor(QStringLiteral("grey")));
    EXPECT_DOUBLE_EQ(bed.widthF(), 1.5);
    ASSERT_EQ(canvas->itemCount(), 3);
    auto* label = static_cast<QCPItemText*>(canvas->item(2));
    EXPECT_EQ(label->text(), sl->get(1)->name());
    // The label sits 0.01 above the bottom of its layer: -3 + 0.01 = -2.99.
    EXPECT_DOUBLE_EQ(label->position->coords().y(), -2.99);
}

TEST_F(SetEditor, CellsConvertNumbersAndRefuseText)
{
    const SedimentLayerPtr sl = make_set(QStringLiteral("S"), { 1.0 });
    open(sl);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Thickness (m)"));
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("1.0"));
    // The cases run in order on the same layer, and the last depends on the first: "thick" is
    // refused, so the height is still the 2.5 read from " 2.5 ", whose blanks do no harm.
    const struct {
        int column;
        const char* text;
        double (Layer::*value)() const;
        double expected;
    } cases[] = {
        { 1, " 2.5 ", &Layer::height, 2.5 },
        { 2, "0.002", &Layer::d50, 0.002 },
        { 3, "1.4", &Layer::sigma, 1.4 },
        { 4, "12", &Layer::critical_constraint, 12.0 },
        { 1, "thick", &Layer::height, 2.5 },
    };
    for (const auto& c : cases) {
        model->setData(model->index(0, c.column), QString::fromLatin1(c.text));
        // Unary * binds tighter than .*, so the layer pointer is dereferenced first; the outer
        // parentheses are needed because a call would bind before .* does.
        EXPECT_DOUBLE_EQ((*sl->get(0).*c.value)(), c.expected) << c.text;
    }
    EXPECT_EQ(window->undo_stack()->count(), 4) << "the refused text pushed nothing";
    EXPECT_EQ(window->plot()->lines()[1], (Line { { 0, -2.5 }, { 1, -2.5 } }));
    while (window->undo_stack()->canUndo())
        window->_undo();
    EXPECT_DOUBLE_EQ(sl->get(0)->height(), 1.0);
    EXPECT_DOUBLE_EQ(sl->get(0)->critical_constraint(), 0.0);
    EXPECT_EQ(window->plot()->lines()[1], (Line { { 0, -1 }, { 1, -1 } }));
}

TEST_F(SetEditor, MovesStopAtTheEndsAndAddDeleteMoveUndoToTheSameLayers)
{
    const SedimentLayerPtr sl = make_set(QStringLiteral("S"), { 1.0, 2.0, 3.0 });
    open(sl);
    // A copy, which later moves do not alter. It holds pointers, so the final check asks for the
    // same layer objects in the same order.
    const auto before = sl->layers();
    const auto saved = rows("sedimentary_layer_layer");

    select_rows(view, { 0 });
    trigger(window.get(), "action_move_up");
    select_rows(view, { 2 });
    trigger(window.get(), "action_move_down");
    EXPECT_EQ(sl->layers(), before);
    EXPECT_EQ(window->undo_stack()->count(), 0);

    // The heights go from 1, 2, 3 to 2, 1, 3 and then 2, 3, 1. Had the selection stayed on row 0,
    // the second move would have swapped the first two back.
    select_rows(view, { 0 });
    trigger(window.get(), "action_move_down");
    trigger(window.get(), "action_move_down"); // the moved layer stays selected
    EXPECT_EQ(sl->layers(), (std::vector<LayerPtr> { before[1], before[2], before[0] }));
    EXPECT_EQ(sl->height(), (std::vector<double> { 2.0, 3.0, 1.0 }));
    // The new layer of height 0 goes in at the selected row, giving 2, 0, 3, 1. Deleting rows 0
    // and 3 together leaves 0 and 3, hence the bed and two bottoms in the plot.
    select_rows(view, { 1 });
    trigger(window.get(), "action_add");
    EXPECT_EQ(sl->len(), 4);
    EXPECT_DOUBLE_EQ(sl->get(1)->height(), 0.0);
    select_rows(view, { 0, 3 });
    trigger(window.get(), "action_del");
    EXPECT_EQ(sl->len(), 2);
    EXPECT_EQ(window->plot()->lines().size(), 3u);

    while (window->undo_stack()->canUndo())
        window->_undo();
    EXPECT_EQ(sl->layers(), before);
    EXPECT_EQ(rows("sedimentary_layer_layer"), saved);
}

TEST_F(SetList, EditOpensOneEditorPerSelectedSet)
{
    // Sets without layers are enough here, as an editor opens for an empty set too.
    make_set(QStringLiteral("A"), {});
    make_set(QStringLiteral("B"), {});
    open();
    select_rows(view, { 0, 1 });
    trigger(window.get(), "action_edit");
    trigger(window.get(), "action_edit");
    const auto editors = window->findChildren<EditSedimentLayersWindow*>();
    ASSERT_EQ(editors.size(), 2);
    EXPECT_EQ(window->sub_win_count(), 2) << "a second edit brings the open editors to the front";
    EXPECT_EQ(editors[1]->hash_data(), (HashData { study.get(), nullptr, sets()->get(1).get() }));
}

}
