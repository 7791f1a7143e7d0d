// A small emitter of sprites; the game sets its start colour.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    // The colour of newly emitted particles (a single colour).
    Color startColor() const { return startColor_; }
    void set_startColor(Color c) { startColor_ = c; }

private:
    Color startColor_ = Color::white();
};

} // namespace engine
