// The first play of level 1 on a fresh store: a hand that shows the drag from the first token
// along its line to its twin, until the player's first press; it never comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class GameGUI_FirstRunHand : public engine::Behaviour {
public:
    // Set in the store once the hand has gone.
    static constexpr const char* kDoneKey = "FirstRunHand";
    // One showing of the drag: a rest on the first token, the drag, a rest on the twin.
    static constexpr float kRestSeconds = 0.4f, kDragSeconds = 1.6f;

    void Start() override;
    void Update() override;

    // Where the fingertip points now, in screen pixels.
    engine::Vector2 fingertip() const { return fingertip_; }

private:
    float clock_ = 0;
    engine::Vector2 fingertip_;
};
