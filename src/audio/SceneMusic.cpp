#include "audio/SceneMusic.h"

#include "audio/AudionManger.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

void SceneMusic::Start() { waiting_ = !theme.empty() && !TryPlay(); }

void SceneMusic::Update()
{
    if (waiting_ && engine::Resources::arriving())
        waiting_ = !TryPlay();
}

bool SceneMusic::TryPlay()
{
    const auto clip = engine::Resources::Load<engine::AudioClip>(theme);
    if (clip)
        AudionManger::Play(clip, true, false);
    return clip != nullptr;
}
