// Keeps only the children of its object that are near the main camera along z switched on:
// the map's decorations run the whole length of the path, and each frame costs what is near
// the view.
#pragma once

#include "screens/NearWindow.h"

#include "engine/core/Component.h"

class NearCamera : public engine::Behaviour {
public:
    // Farther than any decoration the map's camera can show.
    static constexpr float kDistance = 40;

    void Start() override;
    void LateUpdate() override;

private:
    NearWindow window_;
    float shownAt_ = 0;
    bool shown_ = false;
};
