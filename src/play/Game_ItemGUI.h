// The view of one token on the board: its icon and its flash, tinted with the item's colour.
#pragma once

#include "model/Item.h"

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>

class Game_ItemGUI : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> itemIconImage;
    engine::Ref<engine::SpriteRenderer> itemFlashImage;
    // Optional: the disc under the icon, light under a dark item and dark under a light one,
    // so that every item's icon stands out.
    engine::Ref<engine::SpriteRenderer> itemBaseImage;
    // The picture of an item's icon, when the scene gives one; otherwise the template's
    // icon sprite stays and only its tint tells the items apart.
    std::function<std::shared_ptr<engine::Sprite>(const std::string& icon)> iconPicture;

    const ItemPtr& item() const { return _item; }
    // Stores the item and tints both sprites with its colour.
    void SetItem(ItemPtr setItem);

private:
    ItemPtr _item;
};
