/*
 * Moves one pooled player between busy and idle. Play with a clip readies the source and activates
 * the object; Update follows the source and, once a sound has ended, stamps the time and
 * deactivates the object. The manager reads that active flag to find a free player, and the time
 * to decide on an only-one restart.
 */
#include "audio/AudionObject.h"

#include "audio/AudionManger.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void AudionObject::AddSource()
{
    if (audionSource)
        return;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source)
        source = gameObject()->AddComponent<engine::AudioSource>();
    audionSource = source;
}

void AudionObject::Play(std::shared_ptr<engine::AudioClip> clip, bool _isMusice)
{
    if (!audionSource)
        AddSource();
    audionSource->set_playOnAwake(false);
    isMusice = _isMusice;
    audionSource->set_loop(_isMusice);
    audioClip = clip;
    audionSource->set_clip(clip);
    gameObject()->set_name(clip ? clip->name() : std::string());
    gameObject()->SetActive(true);
    isPlaying = true;
    // Already marked as playing, though silent: Update frees a sound player once its source
    // reports no sound, while a music player stays active for the manager to start later.
    if (isMusice ? AudionManger::musiceOff() : AudionManger::soundOff())
        return;
    audionSource->Play();
}

void AudionObject::Play()
{
    if (!audionSource) {
        engine::Debug::Log("No Have AudionSource!");
        return;
    }
    gameObject()->SetActive(true);
    isPlaying = true;
    audionSource->Play();
}

void AudionObject::Stop()
{
    if (audionSource)
        audionSource->Stop();
}

void AudionObject::Update()
{
    if (audionSource)
        isPlaying = audionSource->isPlaying();
    if (isPlaying || isMusice)
        return;
    time = engine::Time::time();
    gameObject()->SetActive(false);
}
