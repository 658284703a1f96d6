/*
 * Checks how boundary conditions are created from a type code, converted from one type to another,
 * and kept in per-tab lists that can be searched by node and copied. Most expectations rest on the
 * column headers, which decide what a conversion keeps. Conditions are shared pointers, so the
 * list tests compare identity rather than content.
 */
#include "core/model/boundary_condition/BoundaryConditionList.h"

#include <gtest/gtest.h>

namespace {

using namespace boundary_condition;
using Row = ValueTable::Row;

TEST(BoundaryCondition, NewConditionIsNotDefinedWithGeneratedName)
{
    auto status = std::make_shared<SavedStatus>();
    BoundaryConditionList list(status);
    // Each tab has its own sub-list, so inserting at index 0 gives a length of 1 every time.
    for (const QString& tab : BoundaryConditionList::_tabs_list()) {
        const auto bc = list.new_(tab, 0);
        EXPECT_EQ(bc->bctype(), QStringLiteral("ND"));
        EXPECT_EQ(bc->header(), QStringList({ "x", "y" }));
        EXPECT_EQ(list.len(tab), 1);
    }
    EXPECT_FALSE(status->is_saved());
    // The number in a generated name is one more than the id: 0 gives B1.
    EXPECT_EQ(NotDefined(0).name(), QStringLiteral("B1"));
    EXPECT_THROW(list.new_(QStringLiteral("gas"), 0), std::invalid_argument);
}

TEST(BoundaryCondition, EveryCodeMakesItsClassAndUnknownCodesAreNotDefined)
{
    // The last row is no real type: it checks that an unknown code falls back to ND and its x and
    // y columns instead of failing. That is why types() counts 6 while this table has 7 rows.
    const std::pair<const char*, QStringList> headers[] = { { "ND", { "x", "y" } }, { "PC", { "time", "discharge" } },
        { "TZ", { "time", "z" } }, { "TD", { "time", "discharge" } }, { "ZD", { "z", "discharge" } },
        { "SL", { "time", "solid" } }, { "??", { "x", "y" } } };
    for (const auto& [code, header] : headers) {
        const auto bc = BoundaryCondition::make(QString::fromLatin1(code), std::nullopt, QString(), nullptr);
        EXPECT_EQ(bc->header(), header) << code;
        EXPECT_EQ(bc->bctype(), QString::fromLatin1(code) == "??" ? QStringLiteral("ND") : QString::fromLatin1(code));
    }
    EXPECT_EQ(BoundaryCondition::types().size(), 6u);
    // The cast gives null for any other class, so the assertion has to come before the defaults
    // are read.
    auto solid = std::dynamic_pointer_cast<Solid>(BoundaryCondition::make("SL", std::nullopt, QString(), nullptr));
    ASSERT_TRUE(solid);
    EXPECT_DOUBLE_EQ(solid->d50(), 0.002);
    EXPECT_DOUBLE_EQ(solid->sigma(), 1.0);
}

TEST(BoundaryCondition, ConvertKeepsNameNodeAndMatchingColumns)
{
    auto status = std::make_shared<SavedStatus>();
    auto node = std::make_shared<RiverNode>(-1, QString(), 0, 0, status);
    TimeOverDischarge td(std::nullopt, QString(), status);
    td.set_node(node);
    // Times are qint64 and the other values double. The expected rows below keep that distinction,
    // so a zero time is qint64(0) and a zero level is 0.0.
    td.insert(0, { qint64(0), 5.0 });
    td.insert(1, { qint64(3600), 7.5 });

    // A column survives when the target has one of the same name; otherwise it is filled with
    // zeros, and the number of rows stays the same. From time and discharge, PC keeps both, TZ and
    // SL keep only time, ZD keeps only discharge and ND keeps nothing.
    const std::pair<const char*, std::vector<Row>> cases[] = {
        { "PC", { { qint64(0), 5.0 }, { qint64(3600), 7.5 } } },
        { "TZ", { { qint64(0), 0.0 }, { qint64(3600), 0.0 } } },
        { "ZD", { { 0.0, 5.0 }, { 0.0, 7.5 } } },
        { "SL", { { qint64(0), 0.0 }, { qint64(3600), 0.0 } } },
        { "ND", { { 0.0, 0.0 }, { 0.0, 0.0 } } },
    };
    for (const auto& [code, rows] : cases) {
        const auto converted = td.convert(QString::fromLatin1(code));
        EXPECT_EQ(converted->bctype(), QString::fromLatin1(code));
        EXPECT_EQ(converted->data(), rows) << code;
        // The result is a new condition with a later id, not the old one under another type.
        EXPECT_GT(converted->id(), td.id());
        EXPECT_EQ(converted->stored_name(), td.name()) << "the displayed name becomes the stored one";
        EXPECT_EQ(converted->node(), node);
    }
    EXPECT_EQ(td.bctype(), QStringLiteral("TD")) << "the original is untouched";
}

TEST(BoundaryConditionList, NodeAssociationAndCopy)
{
    auto status = std::make_shared<SavedStatus>();
    BoundaryConditionList list(status);
    auto node = std::make_shared<RiverNode>(-1, QString(), 0, 0, status);
    const auto first = list.new_(QStringLiteral("liquid"), 0);
    const auto second = list.new_(QStringLiteral("liquid"), 1);
    // Only the second condition gets a node. The first stays without one, which is what makes the
    // lookup with a null node below meaningful: a plain comparison of pointers would return it.
    second->set_node(node);
    EXPECT_EQ(list.get_assoc_to_node(QStringLiteral("liquid"), node), second);
    EXPECT_EQ(list.get_assoc_to_node(QStringLiteral("solid"), node), nullptr);
    EXPECT_EQ(list.get_assoc_to_node(QStringLiteral("liquid"), nullptr), nullptr)
        << "unattached conditions are not attached to 'no node'";

    const auto copy = list.copy();
    // Removing index 0 from the copy moves the second condition to the front there, while the
    // original list still holds both.
    copy->delete_i(QStringLiteral("liquid"), { 0 });
    EXPECT_EQ(list.len(QStringLiteral("liquid")), 2) << "the copy has its own sub-lists";
    EXPECT_EQ(copy->get(QStringLiteral("liquid"), 0), second) << "and shares the conditions";
}

}
