// The kind of a token: a name, an icon and the colour of its tint and line.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"

class Item {
public:
    Item() = default;
    Item(std::string name, std::string icon, engine::Color color)
        : itemName(std::move(name)), itemIcon(std::move(icon)), itemColor(color) {}

    std::string itemName;
    // The icon's name; the view maps it to a picture. Empty when the item has none.
    std::string itemIcon;
    engine::Color itemColor = engine::Color::white();

    // The icon for the authoring tools: its name, empty when none is set.
    const std::string& GetUIShowTexture() const { return itemIcon; }
};

// Items are shared by cells and pairs and compared by identity.
using ItemPtr = std::shared_ptr<const Item>;
