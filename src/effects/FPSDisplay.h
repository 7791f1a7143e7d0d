// Keeps the frame-rate label on screen for the whole run, across scene loads.
#pragma once

#include "engine/core/Component.h"

class FPSDisplay : public engine::Behaviour {
public:
    // Seconds of fixed-step time between measurements.
    static constexpr float kInterval = 3;

    void Awake() override;
    void FixedUpdate() override;
    void OnGUI() override;
};
