// The item catalogue (assets/items.json): every kind of token with its name, colour and icon.
#pragma once

#include <string>
#include <vector>

#include "model/Item.h"
#include "progress/CatalogueError.h"

class ItemCatalogue {
public:
    using Error = CatalogueError;

    // Reads and checks a file; a fault is an Error "FILE: items[k].field: what is wrong".
    static ItemCatalogue Load(const std::string& path);
    // The same for text, named by `name` in messages.
    static ItemCatalogue Parse(const std::string& text, const std::string& name);
    // The catalogue in the file's layout; Parse of it gives the same catalogue.
    std::string Write() const;
    void WriteFile(const std::string& path) const;

    const std::vector<ItemPtr>& items() const { return _items; }
    int itemCount() const { return static_cast<int>(_items.size()); }
    // The item of that name, or none.
    ItemPtr Find(const std::string& name) const;
    // The same with upper and lower case alike, as a person types a name.
    ItemPtr FindIgnoringCase(const std::string& name) const;
    // "unknown item "NAME" (the nearest name is "Sapphire")": the fault of a name that is not there.
    std::string UnknownItem(const std::string& name) const;
    // Appends a copy of the item; refused (false) when its name is empty or already taken,
    // with case aside, so that a name typed in any case finds one item.
    bool Add(const Item& item);

private:
    std::vector<ItemPtr> _items;
};
