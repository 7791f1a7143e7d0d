// A row of lights that flash alternately or chase along the row, switching pattern at
// random intervals when asked.
#pragma once

#include "toolkit/GUI_Milight.h"

#include "engine/core/Component.h"

#include <vector>

class GUI_MiLightList : public engine::Behaviour {
public:
    enum class LightType { flash = 0, move = 1 };

    // Switch lightType at random intervals.
    bool randomType = false;
    LightType lightType = LightType::flash;
    // Seconds between two steps of the pattern.
    float speed = 0.3f;
    // Play clock at the last step.
    float time = 0;
    // Every light on this object and its active descendants, in tree order; found at start.
    std::vector<engine::Ref<GUI_Milight>> lights;
    // Seconds until the next random change of pattern.
    float randomTime = 0.8f;
    // Play clock at the last random change.
    float randomTimeNote = 0;
    // Phase of the flash pattern.
    bool flashOff = false;
    // First lit light of the move pattern.
    int curLight = 0;
    // Lit lights in the move pattern.
    int openCount = 7;

    void Start() override;
    void Update() override;

    // One step of the current pattern.
    void Light();
    // Even and odd lights swap at every step.
    void FlashLight();
    // A window of openCount lights, wrapping past the last, moves one light forward.
    void MoveLight();
    // Flash or move, equally likely.
    void RandomLight();
};
