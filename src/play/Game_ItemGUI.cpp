/*
 * Stores a token's item and tints whichever of its sprites are set; a null item is stored but
 * leaves the sprites as they were.
 */
#include "play/Game_ItemGUI.h"

namespace {

float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

} // namespace

void Game_ItemGUI::SetItem(ItemPtr setItem)
{
    _item = std::move(setItem);
    if (!_item)
        return;
    if (itemFlashImage)
        itemFlashImage->set_color(_item->itemColor);
    if (itemBaseImage) {
        // Pure blue has a luminance of 0.07 and gets the light disc; pure green has 0.72 and gets
        // the dark one.
        const bool dark = Luminance(_item->itemColor) < 0.42f;
        itemBaseImage->set_color(dark ? engine::Color{0.86f, 0.88f, 0.97f, 1} : engine::Color{0.10f, 0.09f, 0.26f, 1});
    }
    if (itemIconImage) {
        itemIconImage->set_color(_item->itemColor);
        if (iconPicture && !_item->itemIcon.empty())
            if (std::shared_ptr<engine::Sprite> picture = iconPicture(_item->itemIcon))
                itemIconImage->set_sprite(std::move(picture));
    }
}
