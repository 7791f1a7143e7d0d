// The one audio manager: plays clips, by name from the resources or given directly, on a
// pool of reusable players, and keeps the music and sound switches in the store. Made on
// first use on an object "AudionManger" that survives scene loads.
//
// Every sound that actually starts is told to engine::AudioSource::set_play_listener.
#pragma once

#include "audio/AudionObject.h"

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

class AudionManger : public engine::Behaviour {
public:
    // The manager, made (with the switches loaded from the store) when there is none or
    // the last one was destroyed.
    static AudionManger* inter();

    static inline const std::string musiceSaveID = "AudionSetting_MusiceOff";
    static inline const std::string soundSaveID = "AudionSetting_SoundOff";

    // The switches; setting either writes both to the store.
    static bool musiceOff();
    static void set_musiceOff(bool off);
    static bool soundOff();
    static void set_soundOff(bool off);

    // Plays "Musice/" + name or "Sound/" + name from the resources. None while sound is off
    // (music requests too), or when there is no such clip.
    static AudionObject* Play(const std::string& audionName, bool isMusice = false, bool isOnlyOne = false);
    // Plays the clip on the first fitting player of the pool, growing the pool when none
    // fits; none for no clip, or for a sound while sound is off. A music request takes the
    // first music player and switches it to this clip unless it already plays it. `waitTime`
    // is not used: the sound starts at once.
    static AudionObject* Play(const std::shared_ptr<engine::AudioClip>& audionClip, bool isMusice = false,
                              bool isOnlyOne = false, float waitTime = 0);
    // Puts the player away: silent and idle.
    static void Stop(AudionObject* audionObj);
    static void StopMusice();

    // The pool in order of making; it never shrinks.
    std::vector<engine::Ref<AudionObject>> audioSources;
    // The last music player made.
    engine::Ref<AudionObject> musiceObj;
    // The music switch as the pool last saw it.
    bool curMusiceOff = false;

    // Applies a change of the music switch to the music players.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    AudionObject* PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isMusice, bool isOnlyOne);
    void Load();
    void Save();

    bool _musiceOff = false;
    bool _soundOff = false;
    // The player set the switch in this run: only then is it written over what is stored.
    bool _musiceChosen = false;
    bool _soundChosen = false;

    static inline engine::Ref<AudionManger> _inter;
};
