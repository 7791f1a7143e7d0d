// Quits the game when Escape goes down.
#pragma once

#include "engine/Component.h"

class CloseButton : public engine::Behaviour {
public:
    void Update() override;
};
