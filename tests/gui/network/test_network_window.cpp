/*
 * Drives the network editor by clicks, drags, keys, menus and table edits, and checks that one
 * change shows alike in the river, the canvas items, the tables and the undo stack. The tests
 * build the river first and then call open(), so the window starts from a finished network.
 * Positions passed to the mouse helpers are scene coordinates, the same as a node's x and y, and a
 * tool stays chosen until set_tool changes it. Edits become commands on one stack, so the expected
 * undo counts depend on the steps before them.
 */
#include "NetworkFixture.h"

#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QWheelEvent>
#include <cmath>

namespace {

using Nodes = std::vector<RiverNodePtr>;
using Edges = std::vector<RiverReachPtr>;

// With the add tool, a click on empty canvas makes a node, while a click on a node chooses the
// start of a reach that a click on another node completes. The order of the clicks matters, since
// the chosen start carries over from one to the next.
TEST_F(NetworkTest, AddToolMakesANodeThenAReachTowardsTheLastClickedNode)
{
    const auto a = node(300, 300);
    const auto b = node(700, 300);
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("River network - Net"));
    set_tool("action_toolBar_add");
    EXPECT_EQ(canvas().state(), QStringLiteral("add"));

    click({ 500, 600 });
    ASSERT_EQ(river->nodes_counts(), 3);
    const RiverNodePtr added = river->nodes().back();
    // Where the pointer was, to the pixel.
    const double pixel_size = 1 / canvas().view_scale();
    // Mouse events land on whole pixels, so the position may be off by one pixel's worth of scene,
    // 1 / view_scale(). At a scale of 0.5 that would be 2 units.
    EXPECT_NEAR(added->x(), 500, pixel_size);
    EXPECT_NEAR(added->y(), 600, pixel_size);
    EXPECT_EQ(canvas().node_items().size(), 3);
    EXPECT_EQ(cell(window->nodes_model(), 2, 0), added->name());

    click({ 300, 300 }); // the start, drawn dark red
    ASSERT_NE(canvas().new_edge_src(), nullptr);
    EXPECT_EQ(canvas().node_colour(canvas().new_edge_src()), QColor(Qt::darkRed));
    hover({ 600, 320 });
    ASSERT_NE(canvas().tmp_line(), nullptr) << "the rubber band follows the pointer";
    // The pointer is 5 off in x and in y, about 7.1 from the centre of b, and still hits it.
    click({ 705, 295 }); // within the disc of b
    ASSERT_EQ(river->edges_counts(), 1);
    const RiverReachPtr reach = river->edges().front();
    EXPECT_EQ(reach->node1(), a);
    EXPECT_EQ(reach->node2(), b);
    // Completing the reach forgets the start and the rubber band, so the next click on a node
    // chooses a new start.
    EXPECT_EQ(canvas().new_edge_src(), nullptr);
    EXPECT_EQ(canvas().tmp_line(), nullptr);
    // The arrowhead's tip is the middle; its corners lie back towards a.
    const QPolygonF head = EdgeItem::arrow_head(QLineF(a->x(), a->y(), b->x(), b->y()));
    EXPECT_EQ(head[0], QPointF(500, 300));
    for (int corner : { 1, 2 }) {
        // The sides of the head are 10 long and open 30 degrees to either side of the line. 10 cos
        // 30° is 8.66, which puts both corners at x = 491.34, and 10 sin 30° is the 5 above or
        // below.
        EXPECT_NEAR(head[corner].x(), 500 - 10 * std::cos(M_PI / 6), 1e-9);
        EXPECT_NEAR(std::abs(head[corner].y() - 300), 5, 1e-9);
    }
    EXPECT_EQ(cell(window->reachs_model(), 0, 1), a->name());
    EXPECT_EQ(cell(window->reachs_model(), 0, 2), b->name());

    // A node to itself makes nothing; a twin stays on the stack without effect.
    click({ 300, 300 });
    click({ 300, 300 });
    EXPECT_EQ(river->edges_counts(), 1);
    EXPECT_EQ(undo().count(), 2);
    // The start at (300, 300) is still held after the refused click on itself, so this single
    // click asks for a second reach from a to b. Its command is the third, after the added node
    // and the first reach.
    click({ 700, 300 });
    EXPECT_EQ(river->edges_counts(), 1);
    EXPECT_EQ(undo().count(), 3);
    // The command has to know that it added nothing; otherwise undoing it would take away the
    // first reach, which joins the same nodes. The next undo is the one that removes that reach.
    undo().undo();
    EXPECT_EQ(river->edges_counts(), 1) << "undoing the refused twin removes nothing";
    undo().undo();
    EXPECT_EQ(river->edges_counts(), 0);

    // Escape forgets a chosen start and its rubber band.
    click({ 300, 300 });
    hover({ 400, 400 });
    // The key goes to the window, not to the canvas, and still clears what the canvas holds.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(canvas().new_edge_src(), nullptr);
    EXPECT_EQ(canvas().tmp_line(), nullptr);
}

TEST_F(NetworkTest, DeletedNodeComesBackWithItsReachesInTheirPlaces)
{
    const auto a = node(200, 200), b = node(400, 200), c = node(600, 200), d = node(400, 500), e = node(800, 500);
    // de comes first so that the three reaches of b sit at places 1 to 3, not at the start of the
    // list. They both leave and enter b, so a deletion that looked only at node1 or only at node2
    // would miss some.
    const auto de = river->add_edge(d, e);
    const auto ab = river->add_edge(a, b);
    const auto bc = river->add_edge(b, c);
    const auto db = river->add_edge(d, b);
    // Copies of the lists, kept to compare both the objects and their order after an undo.
    const Nodes nodes = river->nodes();
    const Edges edges = river->edges();
    open();
    set_tool("action_toolBar_del");
    click({ 400, 200 });
    EXPECT_EQ(river->nodes(), (Nodes { a, c, d, e }));
    EXPECT_EQ(river->edges(), Edges { de });
    EXPECT_EQ(canvas().edge_items().size(), 1);

    window->_undo();
    EXPECT_EQ(river->nodes(), nodes) << "the same objects, where they were";
    EXPECT_EQ(river->edges(), edges);
    EXPECT_EQ(canvas().edge_items().size(), 4);
    window->_redo();
    EXPECT_EQ(river->edges(), Edges { de });
    window->_undo();

    // The del tool takes a reach too, and the menu does the same.
    click({ 500, 200 });
    // (500, 200) is the middle of bc, at place 2 of the list; db moves up behind ab.
    EXPECT_EQ(river->edges(), (Edges { de, ab, db }));
    set_tool("action_toolBar_del", false);
    EXPECT_EQ(canvas().state(), QStringLiteral("move"));
    choose({ 300, 200 }, QStringLiteral("Delete the reach"));
    EXPECT_EQ(river->edges(), (Edges { de, db }));
    // One undo for the reach deleted by the menu and one for the reach deleted by the tool, last
    // first.
    window->_undo();
    window->_undo();
    EXPECT_EQ(river->edges(), edges);
}

TEST_F(NetworkTest, DisablingTheOnlyReachGreysItsNodes)
{
    const auto a = node(300, 300), b = node(600, 300);
    const auto ab = river->add_edge(a, b);
    open();
    ASSERT_EQ(canvas().edge_items().size(), 1);
    EdgeItem* item = canvas().edge_items().front();
    EXPECT_EQ(canvas().current_edge(), item) << "the only enabled reach is the current one";
    EXPECT_EQ(canvas().edge_colour(item), QColor(Qt::blue));
    // The node the reach starts from is yellow and listed as upstream; the one it ends at is
    // green.
    EXPECT_EQ(canvas().node_colour(canvas().node_items()[0]), QColor(Qt::yellow));
    EXPECT_EQ(canvas().node_colour(canvas().node_items()[1]), QColor(Qt::green));
    EXPECT_EQ(cell(window->nodes_model(), 0, 1), QStringLiteral("upstream"));

    EXPECT_EQ(menu_texts({ 450, 300 }),
        QStringList({ "Reverse the reach orientation", "Delete the reach", "Disable the reach" }));
    choose({ 450, 300 }, QStringLiteral("Disable the reach"));
    EXPECT_FALSE(ab->is_enable());
    // Neither node has an enabled reach left, so both turn grey and their type in the table
    // becomes "disable".
    for (NodeItem* n : canvas().node_items())
        EXPECT_EQ(canvas().node_colour(n), QColor(Qt::darkGray));
    EXPECT_EQ(cell(window->nodes_model(), 0, 1), QStringLiteral("disable"));
    EXPECT_EQ(cell(window->nodes_model(), 1, 1), QStringLiteral("disable"));
    EXPECT_EQ(menu_texts({ 450, 300 }).last(), QStringLiteral("Enable the reach"));

    // A disabled reach can still be reversed. This is the second command, so the two undos below
    // first restore the orientation and then enable the reach.
    choose({ 450, 300 }, QStringLiteral("Reverse the reach orientation"));
    EXPECT_EQ(ab->node1(), b);
    window->_undo();
    window->_undo();
    EXPECT_TRUE(ab->is_enable());
    EXPECT_EQ(ab->node1(), a);

    // The menus of the other things under the pointer.
    EXPECT_EQ(menu_texts({ 1500, 1500 }), QStringList { "Add node" });
    EXPECT_EQ(menu_texts({ 300, 300 }), QStringList { "Delete the node" }) << "no reservoir on an end node";
    EXPECT_TRUE(menu_texts(canvas().text_of(canvas().node_item(a))->sceneBoundingRect().center()).isEmpty())
        << "a label has no menu";
    choose({ 1500, 1500 }, QStringLiteral("Add node"));
    EXPECT_EQ(river->nodes_counts(), 3);
}

TEST_F(NetworkTest, ClickingAReachMakesItCurrent)
{
    const auto a = node(300, 300), b = node(600, 300), c = node(600, 600);
    const auto ab = river->add_edge(a, b);
    const auto bc = river->add_edge(b, c);
    open();
    // With two enabled reaches none is chosen on opening, unlike in a network with a single one.
    EXPECT_EQ(canvas().current_edge(), nullptr);
    click({ 600, 450 });
    EXPECT_EQ(river->current_reach(), bc);
    EXPECT_EQ(canvas().edge_colour(canvas().current_edge()), QColor(Qt::blue));
    EXPECT_EQ(canvas().edge_colour(canvas().edge_item(ab)), QColor(Qt::black));
    // The pointer is 2 units below the line and still counts as over the reach.
    hover({ 450, 302 });
    EXPECT_EQ(canvas().edge_colour(canvas().edge_item(ab)), QColor(Qt::red)) << "under the pointer";
    // A rebuild finds the current reach again.
    canvas().display_update();
    // The item is looked up again because the rebuild may have replaced it. The river's current
    // reach is what links the old drawing to the new one.
    EXPECT_EQ(canvas().current_edge(), canvas().edge_item(bc));
}

TEST_F(NetworkTest, ADragIsOneCommandAndUndoPutsTheNodeBack)
{
    const auto a = node(300, 300), b = node(600, 300);
    river->add_edge(a, b);
    open();
    // Grabbed off its centre: the node comes back exactly where it was.
    drag({ 304, 303 }, { 504, 603 });
    // Where the pointer took it, to the pixel.
    const double pixel_size = 1 / canvas().view_scale();
    // The pointer moved by (200, 300), and the node moves by the same amount from its own centre:
    // it ends at (500, 600), not under the pointer at (504, 603).
    EXPECT_NEAR(a->x(), 500, pixel_size);
    EXPECT_NEAR(a->y(), 600, pixel_size);
    EXPECT_EQ(undo().count(), 1);
    NodeItem* item = canvas().node_item(a);
    const QPointF offset = canvas().text_of(item)->sceneBoundingRect().center() - QPointF(a->x(), a->y());
    EXPECT_LT(offset.manhattanLength(), 60) << "the name follows the node";
    // A negative product means that the name lies on the far side from b. The reach now runs from
    // a by (100, -300), so a name 30 straight below a, at offset (0, 30), would give -9000.
    EXPECT_LT(QPointF::dotProduct(offset, QPointF(b->x() - a->x(), b->y() - a->y())), 0)
        << "on the side its reach leaves free";
    window->_undo();
    EXPECT_DOUBLE_EQ(a->x(), 300);
    EXPECT_DOUBLE_EQ(a->y(), 300);
    EXPECT_EQ(canvas().node_item(a)->pos(), QPointF(300, 300));
    // A click records nothing, and nodes stay put in the other tools.
    click({ 600, 300 });
    set_tool("action_toolBar_add");
    drag({ 600, 300 }, { 900, 900 });
    EXPECT_DOUBLE_EQ(b->x(), 600);
    EXPECT_EQ(undo().count(), 1);
}

TEST_F(NetworkTest, ZoomStaysWithinItsLimits)
{
    node(300, 300);
    open();
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&canvas(), Qt::Key_Plus);
    EXPECT_LE(canvas().view_scale(), GraphWidget::max_scale);
    // One more step of 1.2 would pass the maximum, so it was the limit that stopped the zoom, not
    // a lack of key presses.
    EXPECT_GT(canvas().view_scale() * 1.2, GraphWidget::max_scale) << "it zooms up to the limit";
    const auto wheel = [&](int angle) {
        const QPointF at(canvas().viewport()->rect().center());
        // An angle of 120 is one notch of a common wheel. The event goes to the viewport, which is
        // where Qt delivers wheel events for a scroll area.
        QWheelEvent event(at, canvas().viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas().viewport(), &event);
    };
    const double before = canvas().view_scale();
    wheel(120);
    // A notch divides the scale by the square root of 2, so two notches halve it.
    EXPECT_NEAR(canvas().view_scale(), before / std::sqrt(2.0), 1e-9) << "a forward notch zooms out";
    for (int i = 0; i < 40; ++i)
        wheel(120);
    EXPECT_GE(canvas().view_scale(), GraphWidget::min_scale);
    // The same test as at the upper end: the scale is within the limit, but one more notch would
    // cross it.
    EXPECT_LT(canvas().view_scale() / std::sqrt(2.0), GraphWidget::min_scale);
}

TEST_F(NetworkTest, TablesEditThroughCommands)
{
    const auto a = node(300, 300, QStringLiteral("A")), b = node(600, 300, QStringLiteral("B")),
               c = node(600, 600, QStringLiteral("C"));
    const auto ab = river->add_edge(a, b);
    open();
    auto* nodes = window->nodes_model();
    auto* reachs = window->reachs_model();
    EXPECT_EQ(cell(reachs, 0, 0), QStringLiteral("A -> B"));

    nodes->setData(nodes->index(0, 0), QStringLiteral("Upper"));
    EXPECT_EQ(a->name(), QStringLiteral("Upper"));
    EXPECT_EQ(cell(reachs, 0, 0), QStringLiteral("Upper -> B")) << "an unnamed reach follows its nodes";
    EXPECT_EQ(canvas().text_of(canvas().node_item(a))->boundingRect().isEmpty(), false);

    // Committing the shown name changes nothing; a real name is one command.
    reachs->setData(reachs->index(0, 0), QStringLiteral("Upper -> B"));
    // The name "Upper -> B" is built from the nodes and is not stored. Storing it on commit would
    // freeze it, and the reach would stop following its nodes.
    EXPECT_TRUE(ab->stored_name().isEmpty());
    reachs->setData(reachs->index(0, 0), QStringLiteral("Main"));
    EXPECT_EQ(ab->name(), QStringLiteral("Main"));

    // Columns 1 and 2 hold the end nodes, which are set by name.
    reachs->setData(reachs->index(0, 2), QStringLiteral("C"));
    EXPECT_EQ(ab->node2(), c);
    EXPECT_EQ(canvas().edge_items().front()->dest()->node(), c) << "the canvas follows the table";
    reachs->setData(reachs->index(0, 2), QStringLiteral("Upper"));
    EXPECT_EQ(ab->node2(), c) << "a reach from a node to itself is refused";
    reachs->setData(reachs->index(0, 1), QStringLiteral("nowhere"));
    EXPECT_EQ(ab->node1(), a);
    // The three commands are the renaming of a, the name "Main" and the move of the second end to
    // C. The commit of the shown name and the two refused edits pushed nothing.
    EXPECT_EQ(undo().count(), 3);

    window->_undo();
    window->_undo();
    window->_undo();
    EXPECT_EQ(a->name(), QStringLiteral("A"));
    EXPECT_TRUE(ab->stored_name().isEmpty()) << "the stored name comes back, not the shown one";
    EXPECT_EQ(ab->node2(), b);

    // The node combo offers every node in network order.
    NodeComboBoxDelegate delegate(river, nullptr);
    // Runs after the undos, so the first node is called "A" again. The index is left invalid,
    // since the choices come from the river.
    EXPECT_EQ(delegate.choices(QModelIndex()), QStringList({ "A", "B", "C" }));
}

TEST_F(NetworkTest, EveryChangeTellsTheOtherWindows)
{
    node(300, 300);
    open();
    // Counts only notices that equal NETWORK exactly. Adding, renaming, undoing and redoing raise
    // one each, so the count goes from 1 to 4.
    const auto network_flags = [&] { return std::count(owner.flags.begin(), owner.flags.end(), Modules(Modules::NETWORK)); };
    set_tool("action_toolBar_add");
    click({ 800, 800 });
    EXPECT_EQ(network_flags(), 1);
    window->nodes_model()->setData(window->nodes_model()->index(0, 0), QStringLiteral("Renamed"));
    EXPECT_EQ(network_flags(), 2);
    window->_undo();
    EXPECT_EQ(network_flags(), 3);
    window->_redo();
    EXPECT_EQ(network_flags(), 4);
}

TEST_F(NetworkTest, DeleteKeyRemovesTheSelectedRowsAsOneStep)
{
    const auto a = node(300, 300), b = node(600, 300), c = node(600, 600);
    const auto ab = river->add_edge(a, b);
    const auto bc = river->add_edge(b, c);
    open();
    auto* view = window->findChild<QTableView*>(QStringLiteral("tableView_nodes"));
    view->selectRow(0);
    // Select without a clear adds row 2 to row 0, leaving a gap in the selection. Rows removed one
    // by one from the top would shift the later ones.
    view->selectionModel()->select(
        view->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    // Both reaches touch a or c, so they go too, although b stays. All of it belongs to one
    // command, and a single undo restores nodes and reaches in order.
    EXPECT_EQ(river->nodes(), Nodes { b });
    EXPECT_EQ(river->edges_counts(), 0);
    EXPECT_EQ(undo().count(), 1);
    window->_undo();
    EXPECT_EQ(river->nodes(), (Nodes { a, b, c }));
    EXPECT_EQ(river->edges(), (Edges { ab, bc }));
}

// What the storage layer lets through opens without a crash: a reach
// whose node is not in the network, namesakes and far-away nodes.
TEST_F(NetworkTest, OddNetworksOpen)
{
    const auto a = node(300, 300, QStringLiteral("Twin"));
    const auto b = node(600, 300, QStringLiteral("Twin"));
    const auto far = node(1e9, -1e9);
    // create_node() makes a node without putting it in the river, so the third reach below starts
    // from a node the network does not have.
    const auto lost = river->create_node(10, 10);
    const auto nan = node(std::nan(""), 20);
    river->add_edge(a, b);
    river->add_edge(b, far);
    river->add_edge(lost, a);
    open();
    // The four items are a, b, far and nan.
    EXPECT_EQ(canvas().node_items().size(), 4);
    EXPECT_EQ(canvas().edge_items().size(), 2) << "the reach to a missing node is not drawn";
    EXPECT_EQ(canvas().edge_items().front()->dest()->node(), b) << "namesakes keep their own reaches";
    // The table lists the third reach even though the canvas leaves it out.
    EXPECT_EQ(window->reachs_model()->rowCount(), 3);
    // A coordinate that is not a number is drawn at 0, while the valid y of 20 is kept.
    EXPECT_EQ(canvas().node_item(nan)->pos(), QPointF(0, 20));

    // Deleting one namesake leaves the other.
    set_tool("action_toolBar_del");
    click({ 600, 300 });
    // The node is found by object and not by name, so a stays although it is also called "Twin".
    EXPECT_EQ(river->nodes(), (Nodes { a, far, nan }));
    window->_undo();
    EXPECT_EQ(river->nodes(), (Nodes { a, b, far, nan }));
}

// Each reach's name is drawn beside its middle, and stands for the reach
// under the pointer. Each node's name keeps off the node's reaches and
// shows whole in the view, even for a node in the scene's corner.
TEST_F(NetworkTest, NamesOfReachesShowAndNamesOfNodesKeepOffReachesAndInTheView)
{
    const auto centre = node(500, 500, QStringLiteral("Confluence of the two long rivers"));
    const auto north = node(500, 200), east = node(800, 500), west = node(200, 500);
    const auto corner = node(2, 2, QStringLiteral("A node with a very long name in the corner"));
    const auto up = river->add_edge(north, centre);
    up->set(QStringLiteral("name"), QStringLiteral("Upper reach"));
    const auto right = river->add_edge(east, centre);
    const auto left = river->add_edge(centre, west);
    river->add_edge(corner, node(2, 400)); // its free side is off the scene
    open();

    QStringList drawn;
    for (QGraphicsItem* item : canvas().scene()->items())
        if (auto* name = dynamic_cast<EdgeText*>(item))
            drawn << name->text();
    // Both lists are sorted because the scene gives its items in an order of its own, not in that
    // of the river.
    drawn.sort();
    QStringList expected;
    for (const RiverReachPtr& reach : river->edges())
        expected << reach->name();
    expected.sort();
    EXPECT_EQ(drawn, expected);
    EdgeText* upper = canvas().text_of(canvas().edge_item(up));
    ASSERT_NE(upper, nullptr);
    click(upper->sceneBoundingRect().center());
    EXPECT_EQ(river->current_reach(), up) << "a click on a reach's name chooses the reach";

    for (NodeItem* item : canvas().node_items()) {
        const QRectF plate = canvas().text_of(item)->sceneBoundingRect();
        for (EdgeItem* edge : canvas().edge_items()) {
            // The reach is taken as the straight line between its two node centres. Each name is
            // tested against all the reaches, not just those of its own node.
            QPainterPath line(edge->src()->pos());
            line.lineTo(edge->dest()->pos());
            EXPECT_FALSE(line.intersects(plate))
                << item->node()->name().toStdString() << " covers " << edge->edge()->name().toStdString();
        }
        // Measured in viewport pixels, so a name cut off by the edge of the view fails even if it
        // lies within the scene.
        const QRect shown = canvas().mapFromScene(plate).boundingRect();
        EXPECT_TRUE(canvas().viewport()->rect().contains(shown))
            << item->node()->name().toStdString() << " at " << shown.x() << "," << shown.y() << " " << shown.width()
            << "x" << shown.height() << " in " << canvas().viewport()->width() << "x" << canvas().viewport()->height();
    }
    Q_UNUSED(right);
    Q_UNUSED(left);
}

// The click that brings the editor back from another window chooses the
// reach under it at once.
TEST_F(NetworkTest, TheFirstClickAfterAnotherWindowChoosesTheReach)
{
    const auto a = node(300, 300), b = node(600, 300), c = node(600, 600);
    const auto ab = river->add_edge(a, b);
    const auto bc = river->add_edge(b, c);
    open();
    click({ 450, 300 });
    // Starting from ab makes the change to bc visible at the end.
    ASSERT_EQ(river->current_reach(), ab);
    // The pointer leaves with the button still down, as a press that opened
    // another window: that window has the release.
    send(QEvent::MouseButtonPress, { 450, 300 }, Qt::LeftButton, Qt::LeftButton);
    QWidget other;
    other.setGeometry(0, 0, 200, 200);
    other.show();
    QApplication::setActiveWindow(&other);
    QEvent leave(QEvent::Leave);
    // Sent by hand, since showing another window does not by itself guarantee a leave event in a
    // test.
    QApplication::sendEvent(canvas().viewport(), &leave);
    QApplication::setActiveWindow(window.get());
    // A full press and release straight on the viewport. The earlier press had no release here,
    // and it must not swallow this click.
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, pixel({ 600, 450 }));
    EXPECT_EQ(river->current_reach(), bc);
    EXPECT_EQ(canvas().edge_colour(canvas().edge_item(bc)), QColor(Qt::blue)) << "drawn as the current reach";
}

}
