/*
 * Keeps an ordered list of items, with lookups that tolerate a bad index and random draws that
 * leave the list as it was.
 */
#include "generator/ItemManger.h"

#include <algorithm>

#include "engine/core/Random.h"

void ItemManger::AddItem(const ItemPtr& addItem)
{
    if (std::find(items.begin(), items.end(), addItem) == items.end())
        items.push_back(addItem);
}

void ItemManger::RemoveItem(const ItemPtr& removeItem)
{
    const auto at = std::find(items.begin(), items.end(), removeItem);
    if (at != items.end())
        items.erase(at);
}

void ItemManger::RemoveItemAt(int inex)
{
    if (inex < 0 || inex >= itemCount())
        return;
    const auto at = items.begin() + inex;
    // For A, B, A, index 2 removes the first A and leaves B, A.
    if (*at)
        RemoveItem(*at);
    else
        items.erase(at);
}

ItemPtr ItemManger::GetItem(int inex) const
{
    if (inex < 0 || inex >= itemCount())
        return nullptr;
    return items[static_cast<std::size_t>(inex)];
}

std::vector<ItemPtr> ItemManger::GetRandomItems(int count, engine::RandomSequence& random) const
{
    std::vector<ItemPtr> copy = items;
    // Returns before any draw, so the random sequence does not advance.
    if (count >= itemCount())
        return copy;
    std::vector<ItemPtr> drawn;
    for (int k = 0; k < count; ++k) {
        const int pick = random.Range(0, static_cast<int>(copy.size()));
        drawn.push_back(copy[static_cast<std::size_t>(pick)]);
        // Removing the pick keeps a position from being drawn twice; the same item listed twice
        // can still come out twice.
        copy.erase(copy.begin() + pick);
    }
    return drawn;
}
