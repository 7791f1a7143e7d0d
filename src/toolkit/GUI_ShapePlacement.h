// A UI object's place for each shape of screen: the portrait place it was authored in and a
// landscape one, taken whenever the screen's layout area turns between the two.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <optional>

class GUI_ShapePlacement : public engine::Behaviour {
public:
    struct Place {
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
        float scale = 1;
    };
    Place portrait{};
    Place landscape{};

    // Takes the object's rectangle now as its portrait place.
    void KeepPortraitPlace();

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    bool _placed = false; // the portrait place is known
    std::optional<bool> _appliedLandscape;
};
