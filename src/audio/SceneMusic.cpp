#include "audio/SceneMusic.h"

#include "audio/AudionManger.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

void SceneMusic::Start() { waiting_ = !theme.empty() && !TryPlay(); }

void SceneMusic::Update()
{
    if (!waiting_)
        return;
    // Once nothing more is on its way, one last look: the file may have come with the end.
    const bool more = engine::Resources::arriving();
    waiting_ = !TryPlay() && more;
}

bool SceneMusic::TryPlay()
{
    const auto clip = engine::Resources::Load<engine::AudioClip>(theme);
    if (clip)
        AudionManger::Play(clip, true, false);
    return clip != nullptr;
}
