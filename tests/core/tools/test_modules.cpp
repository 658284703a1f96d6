/*
 * Checks the flag set that names parts of the program: membership, union and intersection, the
 * predefined groups, and the ordered list of modelling flags with their display names.
 */
#include "core/tools/Modules.h"

#include <gtest/gtest.h>

namespace {

TEST(Modules, FlagsAndGroups)
{
    EXPECT_EQ(Modules(Modules::WINDOW_LIST).value(), 8192u);
    EXPECT_TRUE(Modules::modelling().contains(Modules::GEOMETRY));
    EXPECT_FALSE(Modules::modelling().contains(Modules::RESULTS));
    EXPECT_FALSE(Modules::modelling().contains(Modules::STUDY));
    EXPECT_TRUE(Modules::all().contains(Modules::WINDOW_LIST));
    EXPECT_FALSE(Modules().contains(Modules::NONE));
    EXPECT_TRUE((Modules(Modules::NETWORK) | Modules::RESULTS).contains(Modules::RESULTS));
    EXPECT_FALSE(Modules(Modules::NETWORK) & Modules::RESULTS);
}

TEST(Modules, ModellingListAndNamesInOrder)
{
    const QVector<Modules> list = Modules::modelling_list();
    ASSERT_EQ(list.size(), 9);
    // Merging the list must give modelling() exactly, so a flag added to the group but not to the
    // list, or the reverse, fails here. The names are looked up by flag value, which ties their
    // order to the list.
    Modules merged;
    for (Modules m : list)
        merged |= m;
    EXPECT_EQ(merged, Modules::modelling());
    const auto names = Modules::modelling_display_name();
    QStringList ordered;
    for (Modules m : list)
        ordered << names.value(m.value());
    EXPECT_EQ(ordered,
        QStringList({ "Network", "Geometry", "Boundary condition", "Lateral contribution", "Friction",
            "Initial condition", "Hydraulic structures", "Reservoir", "Sediment layer" }));
}

}
