#include "audio/AudionManger.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// An only-one request restarts the player holding its clip when that player was put away
// more than this many seconds into the game.
constexpr float kOnlyOneRestartTime = 0.2f;

// The loader gives no clip both for a name with no file and for one it could not read or
// would not open (outside the resource folder). Only the second is an error worth a line.
bool LoadFailed(const std::string& path)
{
    fs::path root = engine::Resources::root().lexically_normal();
    if (root.empty())
        return false;
    if (!root.has_filename())
        root = root.parent_path();
    for (const std::string_view extension : engine::AudioClip::resourceExtensions()) {
        const fs::path file = (engine::Resources::root() / (path + std::string(extension))).lexically_normal();
        if (std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first != root.end())
            return true; // refused: it would leave the folder
        std::error_code ec;
        if (fs::exists(file, ec))
            return true;
    }
    return false;
}

} // namespace

AudionManger* AudionManger::inter()
{
    if (!_inter) {
        engine::GameObject* object = engine::GameObject::Create("AudionManger");
        AudionManger* manager = object->AddComponent<AudionManger>();
        engine::DontDestroyOnLoad(object);
        _inter = manager;
        manager->Load();
    }
    return _inter;
}

bool AudionManger::musiceOff() { return inter()->_musiceOff; }

void AudionManger::set_musiceOff(bool off)
{
    AudionManger* manager = inter();
    manager->_musiceOff = off;
    manager->_musiceChosen = true;
    manager->Save();
}

bool AudionManger::soundOff() { return inter()->_soundOff; }

void AudionManger::set_soundOff(bool off)
{
    AudionManger* manager = inter();
    manager->_soundOff = off;
    manager->_soundChosen = true;
    manager->Save();
}

namespace {

// The switch stored under `key`: off exactly for the text "True". Any other text the store
// holds is written back as "False"; a key it does not hold gets "False" only where the store
// still holds nothing when the write lands, so that a start which could not read the store
// never puts a default over the player's choice.
bool LoadSwitch(const std::string& key)
{
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text == "True" || text == "False")
        return text == "True";
    if (engine::PlayerPrefs::HasKey(key))
        engine::PlayerPrefs::SetString(key, "False");
    else
        engine::PlayerPrefs::AddString(key, "False");
    return false;
}

} // namespace

// A first run leaves "False" under both keys; only the setters write a choice.
void AudionManger::Load()
{
    _musiceOff = LoadSwitch(musiceSaveID);
    _soundOff = LoadSwitch(soundSaveID);
}

// A switch the player has not set in this run is only added where the store holds none: a
// run that could not read the store must not put its defaults over the stored choices.
void AudionManger::Save()
{
    const auto save = [](const std::string& key, bool off, bool chosen) {
        if (chosen)
            engine::PlayerPrefs::SetString(key, off ? "True" : "False");
        else
            engine::PlayerPrefs::AddString(key, off ? "True" : "False");
    };
    save(musiceSaveID, _musiceOff, _musiceChosen);
    save(soundSaveID, _soundOff, _soundChosen);
}

AudionObject* AudionManger::Play(const std::string& audionName, bool isMusice, bool isOnlyOne)
{
    if (soundOff())
        return nullptr;
    const std::string path = (isMusice ? "Musice/" : "Sound/") + audionName;
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) {
        if (LoadFailed(path))
            engine::Debug::Log("Not Found Audion:" + path);
        return nullptr;
    }
    return Play(clip, isMusice, isOnlyOne, 0);
}

AudionObject* AudionManger::Play(const std::shared_ptr<engine::AudioClip>& audionClip, bool isMusice, bool isOnlyOne,
                                 float /*waitTime*/)
{
    return inter()->PlayClip(audionClip, isMusice, isOnlyOne);
}

AudionObject* AudionManger::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isMusice, bool isOnlyOne)
{
    if (!clip)
        return nullptr;
    for (const engine::Ref<AudionObject>& ref : audioSources) {
        AudionObject* player = ref.get();
        if (!player)
            continue;
        if (isMusice) {
            if (!player->isMusice)
                continue;
            if (!player->gameObject()->activeSelf()) {
                player->gameObject()->SetActive(true);
                player->Play(clip, true);
            }
            if (player->audioClip != clip)
                player->Play(clip, true);
            return player;
        }
        // Checked at every player, so with an empty pool a sound request still gets one
        // (silent) player.
        if (_soundOff)
            return nullptr;
        if (!isOnlyOne) {
            if (player->gameObject()->activeSelf())
                continue;
            player->Play(clip, false);
            return player;
        }
        if (player->audioClip != clip)
            continue;
        if (player->time > kOnlyOneRestartTime)
            player->Play(clip, false);
        return player;
    }

    engine::GameObject* object = engine::GameObject::Create(clip->name(), gameObject());
    AudionObject* player = object->AddComponent<AudionObject>();
    player->Play(clip, isMusice);
    audioSources.push_back(player);
    if (isMusice)
        musiceObj = player;
    return player;
}

void AudionManger::Stop(AudionObject* audionObj)
{
    if (!audionObj)
        return;
    audionObj->time = engine::Time::time();
    audionObj->gameObject()->SetActive(false);
}

void AudionManger::StopMusice()
{
    if (AudionObject* music = inter()->musiceObj.get())
        Stop(music);
}

void AudionManger::Update()
{
    if (curMusiceOff == _musiceOff)
        return;
    curMusiceOff = _musiceOff;
    for (const engine::Ref<AudionObject>& ref : audioSources) {
        AudionObject* player = ref.get();
        if (!player || !player->isMusice)
            continue;
        if (_musiceOff) {
            if (player->isPlaying)
                player->Stop();
        } else if (!player->isPlaying) {
            player->gameObject()->SetActive(true);
            player->Play();
        }
    }
}

void AudionManger::OnDisable() { Save(); }

void AudionManger::OnDestroy() { Save(); }

void AudionManger::OnApplicationQuit() { Save(); }
