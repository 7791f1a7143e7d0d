// Keeps its object (a background sound set up in the editor) across scene loads.
#pragma once

#include "engine/core/Component.h"

class BGAudio : public engine::Behaviour {
public:
    void Awake() override;
};
