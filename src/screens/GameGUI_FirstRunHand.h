// The first play of level 1 on a fresh store: a hand that shows the drag from the first token
// along its line to its twin, pressing down as it starts and drawing a trail of the line
// behind it, until the player's first press; it never comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/LineRenderer.h"

class GameGUI_FirstRunHand : public engine::Behaviour {
public:
    // Set in the store once the hand has gone.
    static constexpr const char* kDoneKey = "FirstRunHand";
    // One showing of the drag: a rest on the first token, the drag, a rest on the twin.
    static constexpr float kRestSeconds = 0.4f, kDragSeconds = 1.6f;

    // The line the hand draws as it drags, over the board.
    engine::Ref<engine::LineRenderer> trail;

    void Start() override;
    void Update() override;

    // Whether the hand presses now: from the start of the drag to the end of its rest on the twin.
    bool pressing() const { return pressing_; }

    // Where the fingertip points now, in screen pixels.
    engine::Vector2 fingertip() const { return fingertip_; }

private:
    float clock_ = 0;
    engine::Vector2 fingertip_;
    bool pressing_ = false;
    void Hide();
};
