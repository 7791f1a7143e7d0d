// The item catalogue of the authoring tools: adding, removing, lookups and random picks.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "generator/GeneratorTestKit.h"
#include "generator/ItemManger.h"

namespace {

// Exercises the item catalogue both through its methods and through its public item list. Each
// test starts from five distinct items added one at a time, so positions 0 to 4 are filled and 5
// is the first one past the end. The removal test carries one catalogue through a chain of
// changes, so each expected count depends on the steps before it. The draw test leaves its
// catalogue unchanged and varies only the count and the seed.
ItemManger FiveItems()
{
    ItemManger manager;
    for (const ItemPtr& item : MakeItems(5))
        manager.AddItem(item);
    return manager;
}

} // namespace

TEST(ItemManger, AddAndRemove)
{
    ItemManger manager = FiveItems();
    ASSERT_EQ(manager.itemCount(), 5);
    const ItemPtr first = manager.GetItem(0);
    manager.AddItem(first);
    EXPECT_EQ(manager.itemCount(), 5) << "an item already held is not added twice";
    EXPECT_EQ(manager.GetItem(5), nullptr);
    EXPECT_EQ(&manager.GetAllItemList(), &manager.items);

    // The count itself is one past the last position, so this removal must change nothing.
    manager.RemoveItemAt(manager.itemCount());
    EXPECT_EQ(manager.itemCount(), 5);
    manager.RemoveItemAt(0);
    EXPECT_EQ(manager.itemCount(), 4);
    EXPECT_NE(manager.GetItem(0), first);
    // The item already went with position 0, so removing it by value finds nothing and the count
    // stays 4.
    manager.RemoveItem(first);
    EXPECT_EQ(manager.itemCount(), 4);

    // An empty entry (an item that no longer exists) is removed by its place.
    manager.items.insert(manager.items.begin() + 2, nullptr);
    manager.RemoveItemAt(2);
    EXPECT_EQ(manager.itemCount(), 4);
    for (const ItemPtr& item : manager.items)
        EXPECT_NE(item, nullptr);
}

TEST(ItemManger, RandomItems)
{
    const ItemManger manager = FiveItems();
    engine::RandomSequence random;
    for (int count : {5, 9}) {
        EXPECT_EQ(manager.GetRandomItems(count, random), manager.items) << count << " gives all, in catalogue order";
    }
    EXPECT_TRUE(manager.GetRandomItems(0, random).empty());
    EXPECT_TRUE(manager.GetRandomItems(-2, random).empty());

    // Collects which item comes first over 30 seeds; all five must turn up, so a draw that favours
    // the front of the catalogue would fail.
    std::set<const Item*> seenFirst;
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        engine::RandomSequence first(seed);
        const std::vector<ItemPtr> two = manager.GetRandomItems(2, first);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        EXPECT_NE(two[0], nullptr);
        seenFirst.insert(two[0].get());
        engine::RandomSequence again(seed);
        EXPECT_EQ(manager.GetRandomItems(2, again), two) << "one seed, one draw";
    }
    EXPECT_EQ(seenFirst.size(), 5u) << "every item can come first";
}
