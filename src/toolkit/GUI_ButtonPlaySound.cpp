/*
 * Subscribes to the button's click at start and plays the clip on each one.
 */
#include "toolkit/GUI_ButtonPlaySound.h"

#include "audio/AudionManger.h"

#include "engine/core/GameObject.h"

void GUI_ButtonPlaySound::Start()
{
    button = GetComponent<GUI_Button>();
    if (!button)
        return;
    // The reference is tested on each click because the button can outlive this component.
    button->onClick().AddListener([self = engine::Ref<GUI_ButtonPlaySound>(this)] {
        if (self)
            self->OnClickPlay();
    });
}

void GUI_ButtonPlaySound::OnClickPlay() { PlayAudio(); }

void GUI_ButtonPlaySound::PlayAudio() { AudionManger::Play(audioClip, false, false); }
