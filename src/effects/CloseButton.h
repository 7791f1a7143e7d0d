// Quits the game when Escape goes down.
#pragma once

#include "engine/core/Component.h"

class CloseButton : public engine::Behaviour {
public:
    void Update() override;
};
