/*
 * Checks the network graph on a small chain of three nodes joined by two edges. Nodes and edges
 * are shared pointers, so the fixture can remove an element and put the same object back. Whether
 * a node counts as upstream, downstream or internal depends on the enabled edges around it, not on
 * all its edges. Several tests also watch the shared status to see which calls mark the study as
 * changed.
 */
#include "core/model/network/Graph.h"

#include <gtest/gtest.h>

namespace {

class GraphTest : public ::testing::Test {
protected:
    // Builds a -> b -> c, then saves the status, because adding elements marks it and the tests
    // need to start unmarked.
    void SetUp() override
    {
        a = graph.add_node(0, 0);
        b = graph.add_node(1, 0);
        c = graph.add_node(2, 0);
        ab = graph.add_edge(a, b);
        bc = graph.add_edge(b, c);
        status->save();
    }
    // The status must be declared before the graph: members are initialised in declaration order,
    // and the graph is built from it.
    SavedStatusPtr status = std::make_shared<SavedStatus>();
    Graph graph { status };
    Graph::NodePtr a, b, c;
    Graph::EdgePtr ab, bc;
};

TEST_F(GraphTest, NewNodesTakeTheNextIdAndADefaultName)
{
    const auto d = graph.create_node(3.5, -1);
    EXPECT_EQ(d->id(), c->id() + 1);
    EXPECT_EQ(d->name(), QStringLiteral("Node %1").arg(d->id()));
    EXPECT_EQ(graph.nodes_counts(), 3) << "create_node does not add";
    EXPECT_EQ(d->get(QStringLiteral("pos")).toString(), QStringLiteral("(3.5,-1)"));
    EXPECT_FALSE(d->get(QStringLiteral("other")).isValid());
}

TEST_F(GraphTest, EndsOfTheNetwork)
{
    EXPECT_TRUE(graph.is_upstream_node(*a));
    EXPECT_TRUE(graph.is_internal_node(*b));
    EXPECT_TRUE(graph.is_downstream_node(*c));
    EXPECT_EQ(graph.enable_nodes_counts(), 3);

    // With a -> b disabled, a touches no enabled edge and no longer counts as enabled. b loses its
    // incoming side and stops being internal, which leaves b and c as the two enabled nodes.
    ab->disable();
    EXPECT_FALSE(status->is_saved());
    EXPECT_FALSE(graph.is_enable_node(*a));
    EXPECT_TRUE(graph.is_upstream_node(*a) && graph.is_downstream_node(*a)) << "an untouched node is both";
    EXPECT_FALSE(graph.is_internal_node(*b));
    EXPECT_EQ(graph.enable_nodes_counts(), 2);
    EXPECT_EQ(graph.enable_edges_counts(), 1);
}

TEST_F(GraphTest, EdgeIdCountsOnlyEnabledReaches)
{
    const auto d = graph.add_node();
    const auto cd = graph.add_edge(c, d);
    // Ids are positions among the enabled edges. With the middle edge disabled, the third edge
    // gets 1 rather than 2, and the disabled edge has no id to return.
    bc->disable();
    EXPECT_EQ(graph.get_edge_id(*ab), 0);
    EXPECT_EQ(graph.get_edge_id(*cd), 1);
    EXPECT_THROW(graph.get_edge_id(*bc), std::invalid_argument);
}

TEST_F(GraphTest, ATwinEdgeIsRefusedTheOppositeIsNot)
{
    const qint64 before = Edge::_id_cnt().value();
    // The edge is constructed, and takes its id, before the twin check turns it down. Ids can
    // therefore have gaps, and null is the sign of a refusal.
    EXPECT_EQ(graph.add_edge(a, b), nullptr);
    EXPECT_TRUE(status->is_saved()) << "a refused edge marks nothing";
    EXPECT_EQ(Edge::_id_cnt().value(), before + 1) << "but it used an id";
    EXPECT_EQ(graph.edges_counts(), 2);
    const auto ba = graph.add_edge(b, a);
    ASSERT_NE(ba, nullptr);
    EXPECT_EQ(ba->name(), b->name() + QStringLiteral(" -> ") + a->name());
    EXPECT_EQ(graph.edges_counts(), 3);
}

TEST_F(GraphTest, RemovingANodeRemovesItsEdges)
{
    graph.remove_node(b->name());
    EXPECT_EQ(graph.nodes_names(), QStringList({ a->name(), c->name() }));
    EXPECT_EQ(graph.edges_counts(), 0);
    EXPECT_FALSE(status->is_saved());

    // The fixture still holds the removed objects, so the same node and edge go back in.
    graph.insert_node(b);
    graph.insert_edge(ab);
    graph.remove_edge(ab->name());
    EXPECT_EQ(graph.edges_counts(), 0);
}

// Names need not be unique: removal by identity leaves a namesake alone,
// and an element put back at its place restores the list's order.
TEST_F(GraphTest, IdentityRemovalAndPlacedInsertion)
{
    const auto namesake = graph.add_node(5, 5);
    // b and this node now share a name, so a removal by name could not tell them apart.
    namesake->set(QStringLiteral("name"), b->name());
    graph.erase_node(b);
    EXPECT_EQ(graph.nodes(), (std::vector<Graph::NodePtr> { a, c, namesake }));
    EXPECT_EQ(graph.node_index(b), -1);
    graph.insert_node_at(1, b);
    EXPECT_EQ(graph.node_index(b), 1);
    // The count reaches five: a, b, c, the namesake and this new node.
    graph.insert_node_at(99, graph.create_node());
    EXPECT_EQ(graph.nodes_counts(), 5) << "a place past the end appends";

    graph.erase_edge(ab);
    EXPECT_EQ(graph.edges(), std::vector<Graph::EdgePtr> { bc });
    // Insertion returns the edge on success and null when an edge with the same ends and direction
    // is already present.
    EXPECT_EQ(graph.insert_edge_at(0, ab), ab);
    EXPECT_EQ(graph.edges(), (std::vector<Graph::EdgePtr> { ab, bc }));
    EXPECT_EQ(graph.insert_edge_at(0, graph.create_edge(a, b)), nullptr) << "twins stay refused";
}

TEST_F(GraphTest, LookupByNameAndKeyedAccess)
{
    // A given name replaces the generated one in lookups, while the other edge is still found
    // under its generated name.
    bc->set(QStringLiteral("name"), QStringLiteral("main"));
    EXPECT_EQ(graph.edge(QStringLiteral("main")), bc);
    EXPECT_EQ(graph.edge(ab->name()), ab);
    EXPECT_TRUE(graph.is_node_exists(a->name()));
    EXPECT_FALSE(graph.is_edge_exists(QStringLiteral("nowhere")));
    EXPECT_EQ(graph.node(QStringLiteral("nowhere")), nullptr);

    EXPECT_EQ(bc->get(QStringLiteral("node1")).toString(), b->name());
    // The node travels inside the QVariant as a NodePtr. The edge now runs b -> a, so reversing it
    // makes a the first node.
    bc->set(QStringLiteral("node2"), QVariant::fromValue<NodePtr>(a));
    EXPECT_EQ(bc->node2(), a);
    bc->reverse();
    EXPECT_EQ(bc->node1(), a);
    EXPECT_EQ(bc->get(QStringLiteral("enable")).toBool(), true);

    // Saving first clears the earlier marks, so the mark seen below can come only from the write
    // to the unknown key.
    status->save();
    a->set(QStringLiteral("unknown"), 1);
    EXPECT_FALSE(status->is_saved()) << "every write marks, whatever the key";
}

}
