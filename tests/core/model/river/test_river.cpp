/*
 * Checks the river's default network and the rule for its current reach. A single enabled reach is
 * current without being chosen; with none or several enabled, the explicitly chosen reach counts,
 * and without a choice there is none.
 */
#include "core/model/river/River.h"

#include <gtest/gtest.h>

namespace {

TEST(RiverTest, DefaultNetworkIsOneReachBetweenTwoNodes)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    // The id counter is shared by all nodes in the process, so the expected ids and names are
    // derived from its present value instead of fixed numbers.
    const qint64 before = RiverNode::_id_cnt().value();
    river.init_default();
    ASSERT_EQ(river.nodes_counts(), 2);
    ASSERT_EQ(river.edges_counts(), 1);
    const auto& up = river.nodes()[0];
    const auto& down = river.nodes()[1];
    EXPECT_EQ(up->id(), before + 1);
    EXPECT_EQ(up->name(), QStringLiteral("Node %1").arg(before + 1));
    EXPECT_EQ(down->name(), QStringLiteral("Node %1").arg(before + 2));
    EXPECT_DOUBLE_EQ(up->x(), 880.0);
    EXPECT_DOUBLE_EQ(up->y(), 950.0);
    EXPECT_DOUBLE_EQ(down->x(), 1120.0);
    EXPECT_DOUBLE_EQ(down->y(), 1020.0);
    const auto reach = river.edges()[0];
    EXPECT_EQ(reach->name(), up->name() + QStringLiteral(" -> ") + down->name());
    // The reach name is composed from its node names when asked for; nothing is stored.
    EXPECT_TRUE(reach->stored_name().isEmpty());
    EXPECT_TRUE(reach->is_enable());
    EXPECT_FALSE(status->is_saved());

    EXPECT_TRUE(river.has_current_reach());
    EXPECT_EQ(river.current_reach(), reach) << "the only enabled reach is current";
}

TEST(RiverTest, CurrentReachIsTheChosenOneWhenSeveralOrNoneAreEnabled)
{
    auto status = std::make_shared<SavedStatus>();
    River river(status);
    river.init_default_network();
    const auto reach = river.edges()[0];
    reach->disable();
    EXPECT_FALSE(river.is_enable_node(*river.nodes()[0]));
    EXPECT_FALSE(river.is_internal_node(*river.nodes()[1]));
    EXPECT_FALSE(river.has_current_reach());

    status->save();
    river.set_current_reach(reach);
    EXPECT_TRUE(status->is_saved()) << "choosing a reach is not a change of the study";
    EXPECT_EQ(river.current_reach(), reach);

    // This runs opposite to the first reach, so it is not refused as a twin. Once the first is
    // enabled again, two reaches are enabled and the choice decides.
    const auto other = river.add_edge(river.nodes()[1], river.nodes()[0]);
    reach->enable();
    EXPECT_EQ(river.current_reach(), reach) << "two enabled: the chosen one";
    river.set_current_reach(nullptr);
    EXPECT_FALSE(river.has_current_reach());
    ASSERT_NE(other, nullptr);
}

TEST(RiverTest, RemovingANodeRemovesItsReach)
{
    River river(std::make_shared<SavedStatus>());
    river.init_default_network();
    river.remove_node(river.nodes()[0]->name());
    EXPECT_EQ(river.nodes_counts(), 1);
    EXPECT_EQ(river.edges_counts(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<RiverNode>(NodePtr(river.nodes()[0])), nullptr);
}

}
