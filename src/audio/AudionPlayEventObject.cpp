/*
 * Reads the sound switch at each call, so a change takes effect with the next sound; a missing
 * source is skipped, a clip is passed on unchecked.
 */
#include "audio/AudionPlayEventObject.h"

#include "audio/AudionManger.h"

#include "engine/core/GameObject.h"

void AudionPlayEventObject::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void AudionPlayEventObject::PlayAudio()
{
    if (!AudionManger::soundOff() && audioSource)
        audioSource->Play();
}

void AudionPlayEventObject::PlayAudio(std::shared_ptr<engine::AudioClip> clip)
{
    if (!AudionManger::soundOff())
        AudionManger::Play(clip, false, false);
}
