/*
 * Tries the list, tabbed list and dictionary templates through small classes that hold plain items
 * without a database. Most tests share one pattern: the status is set to saved, one operation
 * runs, and the status shows whether it counted as a change. Elements are shared pointers and are
 * recognised by identity, so two items with the same name remain different elements.
 */
#include "core/model/tools/TaveloModelDict.h"
#include "core/model/tools/TaveloModelList.h"
#include "core/model/tools/TaveloModelListWithTab.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The name identifies an item in the expected results, while rank gives a sort key in which ties
// can occur.
struct Item {
    QString name;
    int rank = 0;
};
using ItemPtr = std::shared_ptr<Item>;

class ItemList : public TaveloModelList<ItemList, Item> {
public:
    using TaveloModelList::TaveloModelList;
    // Items have no tables of their own, so the list is empty. It is static because a reference to
    // it is returned.
    static const std::vector<SqlSchema>& _sub_classes()
    {
        static const std::vector<SqlSchema> none;
        return none;
    }
    // Adds the item through insert(), which takes care of the position and the status, and returns
    // the same pointer that the list holds.
    Element new_(int i) override
    {
        auto item = std::make_shared<Item>();
        insert(i, item);
        return item;
    }

protected:
    // Used by sort() when it is called without a comparison, which then orders by name.
    Less default_less() const override
    {
        return [](const Item& a, const Item& b) { return a.name < b.name; };
    }
};

class ItemTabs : public TaveloModelListWithTab<ItemTabs, Item> {
public:
    using TaveloModelListWithTab::TaveloModelListWithTab;
    static const std::vector<SqlSchema>& _sub_classes() { return ItemList::_sub_classes(); }
};

class ItemDict : public TaveloModelDict<ItemDict, Item, Item> {
public:
    using TaveloModelDict::TaveloModelDict;
    // Only builds the value; get() stores it under the key. The name of the value is derived from
    // the key, which shows that the right key was passed.
    Element new_(const Key& key) override
    {
        ++created;
        return std::make_shared<Item>(Item { key->name + QStringLiteral(" data") });
    }
    // Counts the calls of new_, so a test can tell a stored value from one built again.
    int created = 0;
};

ItemPtr item(const char* name, int rank = 0)
{
    return std::make_shared<Item>(Item { QString::fromLatin1(name), rank });
}

QStringList names(const std::vector<ItemPtr>& items)
{
    QStringList result;
    for (const auto& i : items)
        result << i->name;
    return result;
}

QStringList abc() { return { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }; }

class ModelListTest : public ::testing::Test {
protected:
    // Filling the list marks the status as modified, so it is reset at the end and each test
    // starts from a saved state with a, b, c.
    void SetUp() override
    {
        for (const char* n : { "a", "b", "c" })
            list.insert(list.len(), item(n));
        status->save();
    }
    // Must stay declared before the list, since members are initialised in this order and the list
    // is given the status.
    SavedStatusPtr status = std::make_shared<SavedStatus>();
    ItemList list { status };
};

TEST_F(ModelListTest, InsertAtOrPastTheEndAppends)
{
    // 99 is past the end, so z is appended: a, b, c, z. Then y goes in front, and x at position 2
    // lands between a and b.
    list.insert(99, item("z"));
    list.insert(0, item("y"));
    list.insert(2, item("x"));
    EXPECT_EQ(names(list.lst()), QStringList({ "y", "a", "x", "b", "c", "z" }));

    ItemList empty(status);
    empty.insert(0, item("only"));
    EXPECT_EQ(empty.len(), 1);
}

TEST_F(ModelListTest, DeleteByPositions)
{
    // Positions past the end are ignored, and the set merges a repeated position, so { 1, 1, 7 }
    // removes b alone and not its successor as well.
    const std::pair<std::set<int>, QStringList> cases[] = {
        { { 0, 2 }, { "b" } },
        { { 5 }, abc() },
        { { 1, 1, 7 }, { "a", "c" } },
        { {}, abc() },
    };
    for (const auto& [positions, expected] : cases) {
        ItemList l(status);
        for (const QString& n : abc())
            l.insert(l.len(), std::make_shared<Item>(Item { n }));
        // Resets the mark left by the inserts, so that what is seen below comes from delete_i.
        status->save();
        l.delete_i(positions);
        EXPECT_EQ(names(l.lst()), expected);
        EXPECT_FALSE(status->is_saved()) << "delete_i marks modified even when nothing went";
    }
}

TEST_F(ModelListTest, DeleteAnAbsentElementIsAnErrorAndChangesNothing)
{
    // The first element is in the list, but the second is a new object that merely has the name
    // "a". The call must refuse both before it removes anything.
    EXPECT_THROW(list.delete_({ list.get(0), item("a") }), std::invalid_argument);
    EXPECT_EQ(names(list.lst()), abc());
    EXPECT_THROW(list.index(item("b")), std::invalid_argument);
    EXPECT_EQ(list.index(list.get(2)), 2);
}

TEST_F(ModelListTest, MovesSwapNeighboursAndIgnoreTheEnds)
{
    list.move_down(0);
    EXPECT_EQ(names(list.lst()), QStringList({ "b", "a", "c" }));
    list.move_up(1);
    EXPECT_EQ(names(list.lst()), abc());
    status->save();
    // The first item cannot go up nor the last one down. Such a move changes nothing and must not
    // mark the study as modified either.
    list.move_up(0);
    list.move_down(2);
    EXPECT_EQ(names(list.lst()), abc());
    EXPECT_TRUE(status->is_saved());
}

TEST_F(ModelListTest, SortIsStableBothWays)
{
    ItemList l(status);
    for (auto [n, r] : { std::pair { "p", 2 }, { "q", 1 }, { "r", 2 }, { "s", 1 } })
        l.insert(l.len(), item(n, r));
    const auto by_rank = [](const Item& a, const Item& b) { return a.rank < b.rank; };
    l.sort(false, by_rank);
    EXPECT_EQ(names(l.lst()), QStringList({ "q", "s", "p", "r" }));
    // A descending sort keeps equal ranks in their current order: q, s, p, r becomes p, r, q, s.
    // Simply reversing the ascending result would give r, p, s, q.
    l.sort(true, by_rank);
    EXPECT_EQ(names(l.lst()), QStringList({ "p", "r", "q", "s" }));
    l.sort();
    EXPECT_EQ(names(l.lst()), QStringList({ "p", "q", "r", "s" }));
}

TEST_F(ModelListTest, EveryChangeMarksTheStatus)
{
    // The changes run one after another on the same list. It holds four items when the moves are
    // reached, so position 1 has a neighbour on both sides and each move really swaps.
    const std::pair<const char*, std::function<void(ItemList&)>> changes[] = {
        { "set", [](ItemList& l) { l.set(1, item("x")); } },
        { "new", [](ItemList& l) { l.new_(1); } },
        { "insert", [](ItemList& l) { l.insert(0, item("x")); } },
        { "delete", [](ItemList& l) { l.delete_({ l.get(0) }); } },
        { "sort", [](ItemList& l) { l.sort(); } },
        { "move_up", [](ItemList& l) { l.move_up(1); } },
        { "move_down", [](ItemList& l) { l.move_down(1); } },
    };
    for (const auto& [name, change] : changes) {
        status->save();
        change(list);
        EXPECT_FALSE(status->is_saved()) << name;
    }
    status->save();
    list.get(0);
    list.lst();
    list.index(list.get(1));
    EXPECT_TRUE(status->is_saved()) << "reading marks nothing";
}

TEST(ModelListNoStatusTest, AcceptsEveryOperation)
{
    // Built without a status, so each operation must cope with having nothing to mark. The items
    // end as a, b after the sort, and deleting position 0 leaves b.
    ItemList l;
    l.new_(0);
    l.insert(1, item("b"));
    l.set(0, item("a"));
    l.move_down(0);
    l.move_up(1);
    l.sort();
    l.delete_i({ 0 });
    EXPECT_EQ(names(l.lst()), QStringList({ "b" }));
}

TEST(ModelListWithTabTest, SubListsAreIndependentAndNamed)
{
    auto status = std::make_shared<SavedStatus>();
    ItemTabs tabs(status);
    const QString liquid = QStringLiteral("liquid"), solid = QStringLiteral("solid");
    tabs.insert(liquid, 0, item("l1"));
    // Position 5 is past the end of a list of one, so l2 is appended just as in the plain list.
    tabs.insert(liquid, 5, item("l2"));
    tabs.insert(solid, 0, item("s1"));
    EXPECT_EQ(tabs.len(liquid), 2);
    EXPECT_EQ(tabs.len(solid), 1);
    // A known tab without items has length 0, while an unknown name throws. The accepted key has
    // exactly this spelling; the one with a single s is refused below.
    EXPECT_EQ(tabs.len(QStringLiteral("suspenssion")), 0);
    EXPECT_EQ(tabs.get(liquid, 1)->name, QStringLiteral("l2"));

    // Clearing the fetched list must leave the tab alone; changes go through the methods that take
    // the tab's name.
    auto copy = tabs.get_tab(liquid);
    copy.clear();
    EXPECT_EQ(tabs.len(liquid), 2);

    tabs.move_down(liquid, 0);
    EXPECT_EQ(names(tabs.get_tab(liquid)), QStringList({ "l2", "l1" }));
    status->save();
    tabs.delete_i(liquid, { 0 });
    EXPECT_FALSE(status->is_saved());
    EXPECT_EQ(names(tabs.get_tab(liquid)), QStringList({ "l1" }));

    EXPECT_THROW(tabs.len(QStringLiteral("suspension")), std::invalid_argument);
    EXPECT_THROW(tabs.insert(QStringLiteral("gas"), 0, item("x")), std::invalid_argument);
}

TEST(ModelDictTest, GetCreatesOnceAndMarksModified)
{
    auto status = std::make_shared<SavedStatus>();
    ItemDict dict(status);
    const auto reach = item("reach");
    EXPECT_FALSE(dict.contains(reach));
    const auto first = dict.get(reach);
    // Asking for a missing key adds an entry, which is a change to the study. The second get()
    // finds the entry, returns the same object and marks nothing.
    EXPECT_FALSE(status->is_saved());
    EXPECT_EQ(first->name, QStringLiteral("reach data"));
    status->save();
    EXPECT_EQ(dict.get(reach), first);
    EXPECT_TRUE(status->is_saved());
    EXPECT_EQ(dict.created, 1);

    // Keys are objects, not names.
    const auto twin = item("reach");
    EXPECT_NE(dict.get(twin), first);
    EXPECT_EQ(dict.len(), 2);
    const auto replacement = item("other");
    // Replaces the value of an existing key, so the length stays 2.
    dict.set(reach, replacement);
    EXPECT_EQ(dict.get(reach), replacement);
    EXPECT_EQ(dict.len(), 2);
}

}
