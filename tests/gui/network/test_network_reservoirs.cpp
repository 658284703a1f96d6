/*
 * Tests how network drawings deal with reservoirs, on a chain of three nodes. One test walks the
 * node menu of the editor through adding, editing and deleting a reservoir, then steps along the
 * undo stack. The other sends mouse gestures to the small drawing of the reservoir window under
 * each tool, and expects the river and the saved state of the study to stay as they were.
 */
#include "NetworkFixture.h"

#include "core/model/reservoir/ReservoirList.h"
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirWindow.h"

namespace {

// A chain a -> b -> c: b is the one internal node.
struct NetworkReservoirTest : NetworkTest {
    // Initialised after the base class, whose river they are added to, so SetUp only has to join
    // them.
    RiverNodePtr a = node(300, 300), b = node(600, 300), c = node(900, 300);
    void SetUp() override
    {
        river->add_edge(a, b);
        river->add_edge(b, c);
    }
    ReservoirList& reservoirs() const { return *river->reservoir(); }
};

TEST_F(NetworkReservoirTest, NodeMenuCyclesThroughTheReservoirEntries)
{
    open();
    const QPointF at(600, 300);
    EXPECT_EQ(menu_texts(at), QStringList({ "Delete the node", "Add node reservoir" }));
    choose(at, QStringLiteral("Add node reservoir"));
    ASSERT_EQ(reservoirs().len(), 1);
    // Keeps hold of the reservoir while it is out of the list, so that its identity can be
    // compared after an undo.
    const ReservoirPtr made = reservoirs().get(0);
    EXPECT_EQ(made->node(), b);
    EXPECT_EQ(owner.flags.last(), Modules(Modules::RESERVOIR));
    EXPECT_EQ(menu_texts(at), QStringList({ "Delete the node", "Edit node reservoir", "Delete node reservoir" }));

    choose(at, QStringLiteral("Edit node reservoir"));
    choose(at, QStringLiteral("Edit node reservoir"));
    EXPECT_EQ(window->findChildren<EditReservoirWindow*>().size(), 1) << "the open editor comes to the front";
    ASSERT_NE(window->get_sub_window<EditReservoirWindow>({ study.get(), nullptr, made.get() }), nullptr);

    choose(at, QStringLiteral("Delete node reservoir"));
    EXPECT_EQ(reservoirs().len(), 0);
    EXPECT_EQ(menu_texts(at).last(), QStringLiteral("Add node reservoir"));
    // Opening the editor put nothing on the stack, which holds the addition and the deletion: the
    // first undo brings the reservoir back, the second takes it away and the redo adds the same
    // one again.
    window->_undo();
    ASSERT_EQ(reservoirs().len(), 1);
    EXPECT_EQ(reservoirs().get(0), made) << "the same reservoir comes back";
    window->_undo();
    EXPECT_EQ(reservoirs().len(), 0);
    window->_redo();
    EXPECT_EQ(reservoirs().get(0), made);
}

// The drawing of the reservoir list shows the network and changes nothing.
TEST_F(NetworkReservoirTest, ReadOnlyDrawingChangesNothing)
{
    ReservoirWindow list(study.get());
    // The window lives on the stack and must not delete itself when closed.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    GraphWidget& drawing = *list.graph_widget();
    EXPECT_TRUE(drawing.only_display());
    EXPECT_EQ(drawing.size(), QSize(200, 200));
    EXPECT_EQ(drawing.node_items().size(), 3);
    EXPECT_EQ(drawing.context_menu({ 600, 300 }), nullptr);
    // The small drawing shrinks the network, not the names of its nodes.
    ASSERT_LT(drawing.transform().m11(), 0.5);
    for (NodeItem* node : drawing.node_items()) {
        const NodeText* label = drawing.text_of(node);
        // deviceTransform gives the label's size in viewport pixels and takes into account an item
        // that ignores the scale of the view. A label that shrank with the drawing, at a scale
        // under 0.5, would come out less than half as high.
        const QRectF shown = label->deviceTransform(drawing.viewportTransform()).mapRect(label->boundingRect());
        EXPECT_GE(shown.height(), QFontMetricsF(QFont()).height());
    }

    const QPoint at = drawing.mapFromScene(QPointF(600, 300));
    // Works in the pixels of this drawing. The send() of the fixture goes to the canvas of the
    // editor, which is not open in this test.
    const auto send = [&](QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, p, drawing.viewport()->mapToGlobal(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(drawing.viewport(), &event);
    };
    // Marks the study as saved, so that the last check depends only on what the gestures below do.
    study->status()->save();
    for (const char* tool : { "move", "add", "del" }) {
        // Each tool gets a drag of 30 pixels both ways starting on b, then a click near the
        // corner. In an editable canvas these could move b, delete it or add a node.
        drawing.set_state(QString::fromLatin1(tool));
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(river->nodes_counts(), 3);
    EXPECT_EQ(river->edges_counts(), 2);
    EXPECT_DOUBLE_EQ(b->x(), 600);
    EXPECT_TRUE(study->is_saved()) << "nothing was marked modified";
}

}
