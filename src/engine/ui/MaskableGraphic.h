// Graphics that can be faded and masked with others: images and texts.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {};

} // namespace engine
