// A button add-on that plays a clip through the audio manager on every click of the
// control, also while the button is gray and its game handler off.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
}

class GUI_ButtonPlaySound : public engine::Behaviour {
public:
    // The button on the same object, taken at start.
    engine::Ref<GUI_Button> button;
    std::shared_ptr<engine::AudioClip> audioClip;

    // Subscribes after the button's own subscription (made when it woke): the game handler runs first.
    void Start() override;
    void OnClickPlay();
    // A sound effect on a pooled player, subject to the sound switch.
    void PlayAudio();
};
