// The game's pictures: every sprite is drawn in code on first use and cached by name.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <string_view>

namespace Art {

// The sprite of that name, drawn on first use and cached; a plain white square for an unknown name.
std::shared_ptr<engine::Sprite> Get(std::string_view name);

// Every name that Get draws a picture for (the item icons included).
std::span<const std::string_view> Names();

// The game's icon drawn `size` pixels square. `fullBleed`: the tile's face fills the square and
// the crystal stays inside its middle 80 %, for launchers that cut the icon to their own shape.
std::shared_ptr<engine::Texture> DrawIcon(int size, bool fullBleed);

} // namespace Art
