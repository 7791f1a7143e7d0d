// The game's pictures: every sprite is drawn in code on first use and cached by name.
#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <span>
#include <string_view>

namespace Art {

// The sprite of that name, drawn on first use and cached; a plain white square for an unknown name.
std::shared_ptr<engine::Sprite> Get(std::string_view name);

// Every name that Get draws a picture for (the item icons included).
std::span<const std::string_view> Names();

} // namespace Art
