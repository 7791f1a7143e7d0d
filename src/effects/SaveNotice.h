// A line across the top of the screen, over every scene, for a few seconds: how the player
// hears that progress cannot be saved.
#pragma once

#include "engine/core/Component.h"

#include <string>

class SaveNotice : public engine::Behaviour {
public:
    static constexpr float kSeconds = 6;

    // Shows `text` from the next frame on, in place of any line still showing.
    static void Show(const std::string& text);

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    std::string text_;
    float shown_ = 0;
};
