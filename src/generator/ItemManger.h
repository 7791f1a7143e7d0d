// The item catalogue from which an author picks the items of a level.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "model/Item.h"

class ItemManger {
public:
    // An entry may be empty (an item that no longer exists).
    std::vector<ItemPtr> items;

    int itemCount() const { return static_cast<int>(items.size()); }
    // Appends the item unless the list holds it already.
    void AddItem(const ItemPtr& addItem);
    void RemoveItem(const ItemPtr& removeItem);
    // Removes the first occurrence of the item at inex, or the entry itself when it is empty.
    void RemoveItemAt(int inex);
    // None at or beyond the end.
    ItemPtr GetItem(int inex) const;
    // The list itself, not a copy.
    std::vector<ItemPtr>& GetAllItemList() { return items; }
    // All items in catalogue order when count ≥ itemCount; otherwise count distinct entries drawn
    // from `random`, in the order drawn (none for a count of 0 or less).
    std::vector<ItemPtr> GetRandomItems(int count, engine::RandomSequence& random) const;
};
