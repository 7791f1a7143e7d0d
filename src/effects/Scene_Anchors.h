// Puts its object at a corner just outside the play board, once, when it starts.
#pragma once

#include "model/GameLevel.h"

#include "engine/core/Component.h"

#include <memory>

class Scene_Anchors : public engine::Behaviour {
public:
    enum class Anchors {
        Midder = 0,
        LeftUp = 1,
        Up = 2,
        RightUp = 3,
        Left = 4,
        Right = 5,
        LeftBottom = 6,
        Bottom = 7,
        RightBottom = 8,
    };

    // Only LeftUp and RightUp place the object; the others leave it where the scene put it.
    Anchors anchors = Anchors::Midder;
    // The play controller's level, taken when this starts.
    std::shared_ptr<GameLevel> gameLevel;

    void Start() override;
};
