#include "core/model/sediment_layer/SedimentLayerList.h"

#include <gtest/gtest.h>

namespace {

TEST(SedimentLayerTest, BottomOfEachLayerUnderEachPoint)
{
    SedimentLayer set(nullptr);
    set.new_(0)->set_height(0.5);
    set.new_(1)->set_height(1.0);
    const std::vector<std::vector<double>> expected { { 100.0, 101.0 }, { 99.5, 100.5 }, { 98.5, 99.5 } };
    EXPECT_EQ(set.compute_height_from_bottom({ 100.0, 101.0 }), expected);
    EXPECT_EQ(
        SedimentLayer(nullptr).compute_height_from_bottom({ 3.0 }), std::vector<std::vector<double>>({ { 3.0 } }));
    EXPECT_EQ(set.height(), std::vector<double>({ 0.5, 1.0 }));
}

TEST(SedimentLayerTest, TextForm)
{
    SedimentLayer set(nullptr, 0);
    set.new_(0);
    set.new_(1);
    EXPECT_EQ(set.to_string(), QStringLiteral("SL1 (2)"));
    set.set_comment(QStringLiteral("gravel"));
    EXPECT_EQ(set.to_string(), QStringLiteral("SL1 (2) - gravel"));
    set.set_name(QStringLiteral("bed"));
    EXPECT_EQ(set.to_string(), QStringLiteral("bed (2) - gravel"));
    const Layer layer(41);
    EXPECT_EQ(layer.name(), QStringLiteral("Layer42"));
}

TEST(SedimentLayerTest, IdsOnlyGrowPastEveryConstruction)
{
    const qint64 high = SedimentLayer::_id_cnt().value() + 100;
    SedimentLayer loaded(nullptr, high);
    EXPECT_EQ(SedimentLayer::_id_cnt().value(), high + 1);
    SedimentLayer older(nullptr, 0);
    EXPECT_EQ(SedimentLayer::_id_cnt().value(), high + 2);
    EXPECT_EQ(SedimentLayer(nullptr).id(), high + 2);
}

TEST(SedimentLayerTest, ListChangesMarkTheStudyNamesDoNot)
{
    auto status = std::make_shared<SavedStatus>();
    SedimentLayerList list(status);
    const auto set = list.new_(0);
    EXPECT_FALSE(status->is_saved());
    status->save();
    set->set_name(QStringLiteral("n"));
    set->set_comment(QStringLiteral("c"));
    set->new_(0)->set_height(2.0);
    EXPECT_FALSE(status->is_saved());
    status->save();
    set->get(0)->set_d50(1.0);
    EXPECT_TRUE(status->is_saved());
    const auto second = set->new_(1);
    set->move_up(1);
    EXPECT_EQ(set->get(0), second);
    set->move_down(1);
    EXPECT_EQ(set->get(0), second) << "the last layer does not move down";
    set->move_down(0);
    EXPECT_EQ(set->get(1), second);
    set->delete_i({ 0 });
    EXPECT_EQ(set->layers(), std::vector<LayerPtr>({ second }));
}

}
