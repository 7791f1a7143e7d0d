// The audio manager: the stored switches, the pool of players, music and the log lines.
#include "engine/EngineTest.h"

#include "audio/AudionManger.h"
#include "engine/PageStorage.h"
#include "audio/AudionObject.h"
#include "audio/AudionPlayEventObject.h"
#include "audio/BGAudio.h"
#include "audio/SceneMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::PlayerPrefs;

namespace {

std::shared_ptr<AudioClip> Tone(std::string name, double seconds)
{
    return std::make_shared<AudioClip>(std::move(name), 1000, 1,
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 64));
}

fs::path TempDir(const std::string& what)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() /
                   ("crystal-" + what + "-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

class Audion : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PlayerPrefs::OpenInMemory();
        base = TempDir("audion");
        root = base / "Resources";
        Tone("Star", 0.5)->WriteWav(root / "Sound/Star.wav");
        Tone("Link", 0.25)->WriteWav(root / "Sound/Link.wav");
        Tone("Theme", 1)->WriteWav(root / "Musice/Theme.wav");
        std::ofstream(root / "Sound/Broken.wav") << "not a sound";
        Tone("Secret", 0.5)->WriteWav(base / "Secret.wav");
        engine::Resources::set_root(root);
        engine::Debug::set_quiet(true);
        engine::Debug::set_listener([this](const std::string& line) { lines.push_back(line); });
        engine::AudioSource::set_play_listener([this](const std::string& name) { started.push_back(name); });
        Frames(1);
    }
    void TearDown() override
    {
        EngineTest::TearDown(); // the manager goes (and saves) while the listeners still point here
        PlayerPrefs::set_commit_listener(nullptr);
        engine::AudioSource::set_play_listener(nullptr);
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
        engine::Resources::set_root({});
        PlayerPrefs::Close();
        fs::remove_all(base);
    }

    void RecordCommits()
    {
        PlayerPrefs::set_commit_listener([this](const std::string& key, const std::string&, const std::string& value) {
            commits.push_back(key + "=" + value);
        });
    }
    static bool Busy(const AudionObject* p) { return p->gameObject()->activeSelf(); }
    static size_t PoolSize() { return AudionManger::inter()->audioSources.size(); }
    static AudionObject* Pooled(size_t i) { return AudionManger::inter()->audioSources.at(i).get(); }

    fs::path base, root;
    std::vector<std::string> lines, started, commits;
};

TEST_F(Audion, AFirstRunWritesFalseUnderBothKeysIntoAFileThatKeepsThem)
{
    const fs::path data = TempDir("audion-prefs");
    ASSERT_TRUE(PlayerPrefs::Open(data.string()));
    RecordCommits();
    AudionManger* manager = AudionManger::inter();
    EXPECT_EQ(manager->gameObject()->name(), "AudionManger");
    EXPECT_FALSE(AudionManger::musiceOff());
    EXPECT_FALSE(AudionManger::soundOff());
    // The load writes each missing key once, and never a switch it has not read.
    EXPECT_EQ(commits, (std::vector<std::string>{"AudionSetting_MusiceOff=False", "AudionSetting_SoundOff=False"}));

    AudionManger::set_soundOff(true);
    engine::Engine::Reset(); // the manager goes: the next run
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data.string()));
    EXPECT_EQ(PlayerPrefs::GetString("AudionSetting_MusiceOff"), "False");
    EXPECT_EQ(PlayerPrefs::GetString("AudionSetting_SoundOff"), "True");
    EXPECT_NE(AudionManger::inter(), manager);
    EXPECT_TRUE(AudionManger::soundOff());
    EXPECT_FALSE(AudionManger::musiceOff());
    engine::Engine::Reset();
    PlayerPrefs::Close();
    fs::remove_all(data);
}

// A start that cannot read the store reads both switches as on; when the store can be
// reached again, the player's stored choices are still there, not the defaults of that start.
TEST_F(Audion, AStartThatCouldNotReadTheStoreLeavesThePlayersSwitchesAlone)
{
    auto local = std::make_shared<PageStorageItems>();
    local->items["crystal-link/" + AudionManger::musiceSaveID] = "string:True";
    local->items["crystal-link/" + AudionManger::soundSaveID] = "string:True";
    local->unreadable = true;
    PlayerPrefs::Install(PageStore(local, std::make_shared<PageStorageItems>()));
    EXPECT_FALSE(AudionManger::musiceOff());
    EXPECT_FALSE(AudionManger::soundOff());

    local->unreadable = false;
    EXPECT_TRUE(PlayerPrefs::SaveKept(0).empty());
    EXPECT_EQ(local->items["crystal-link/" + AudionManger::musiceSaveID], "string:True");
    EXPECT_EQ(local->items["crystal-link/" + AudionManger::soundSaveID], "string:True");
    engine::Engine::Reset(); // the next start reads them
    EXPECT_TRUE(AudionManger::musiceOff());
    EXPECT_TRUE(AudionManger::soundOff());
    PlayerPrefs::Close();
}

TEST_F(Audion, OnlyTheExactTextTrueSwitchesOff)
{
    struct Case {
        const char* stored;
        bool off;
    };
    const Case cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"False", false},
                          {"", false},    {"1", false},    {"True ", false}};
    for (const Case& c : cases) {
        engine::Engine::Reset(); // a new manager reads the store again
        PlayerPrefs::SetString(AudionManger::musiceSaveID, c.stored);
        PlayerPrefs::SetString(AudionManger::soundSaveID, c.stored);
        EXPECT_EQ(AudionManger::musiceOff(), c.off) << '"' << c.stored << '"';
        EXPECT_EQ(AudionManger::soundOff(), c.off) << '"' << c.stored << '"';
        EXPECT_EQ(PlayerPrefs::GetString(AudionManger::soundSaveID), c.off ? "True" : "False");
    }
    engine::Engine::Reset();
    PlayerPrefs::SetInt(AudionManger::soundSaveID, 1); // not text at all
    EXPECT_FALSE(AudionManger::soundOff());
}

// Disable, destroy and quit save the switches: the one the player set in this run as set, the
// other only where the store holds none, so that it never overwrites a choice stored elsewhere.
TEST_F(Audion, TheSwitchesAreSavedOnDisableDestroyAndQuit)
{
    AudionManger* manager = AudionManger::inter();
    AudionManger::set_soundOff(true);
    PlayerPrefs::DeleteKey(AudionManger::musiceSaveID);
    PlayerPrefs::SetString(AudionManger::soundSaveID, "False");
    RecordCommits();
    manager->set_enabled(false);
    EXPECT_EQ(commits, (std::vector<std::string>{"AudionSetting_MusiceOff=False", "AudionSetting_SoundOff=True"}));

    PlayerPrefs::SetString(AudionManger::musiceSaveID, "True"); // another run's choice
    manager->set_enabled(true);
    engine::Engine::Shutdown(); // quit handlers, then every object goes: disable and destroy
    EXPECT_EQ(PlayerPrefs::GetString(AudionManger::musiceSaveID), "True");
    EXPECT_EQ(PlayerPrefs::GetString(AudionManger::soundSaveID), "True");
}

TEST_F(Audion, OverlappingSoundsGrowThePoolAndAnEndedPlayerIsReusedFirst)
{
    const auto star = engine::Resources::Load<AudioClip>("Sound/Star");
    AudionObject* a = AudionManger::Play("Star");
    AudionObject* b = AudionManger::Play(star, false, false);
    AudionObject* c = AudionManger::Play(star, false, false, 5); // the wait time does not delay it
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(PoolSize(), 3u);
    EXPECT_EQ(started, (std::vector<std::string>{"Star", "Star", "Star"}));
    for (AudionObject* p : {a, b, c}) {
        EXPECT_EQ(p->gameObject()->name(), "Star");
        EXPECT_EQ(p->gameObject()->parent(), AudionManger::inter()->gameObject());
        EXPECT_TRUE(p->audionSource->isPlaying());
    }

    Frames(29);
    EXPECT_TRUE(Busy(a));
    Frames(1); // 0.5 s: the clips end and the players are put away in the same frame
    EXPECT_FALSE(Busy(a) || Busy(b) || Busy(c));
    EXPECT_FLOAT_EQ(a->time, engine::Time::time());

    const auto link = engine::Resources::Load<AudioClip>("Sound/Link");
    EXPECT_EQ(AudionManger::Play(link, false, false), a); // whatever it held before
    EXPECT_EQ(a->gameObject()->name(), "Link");
    EXPECT_EQ(AudionManger::Play(link, false, false), b);
    EXPECT_EQ(PoolSize(), 3u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Audion, AnOnlyOneRequestKeepsToThePlayerHoldingItsClip)
{
    const auto star = engine::Resources::Load<AudioClip>("Sound/Star");
    const auto link = engine::Resources::Load<AudioClip>("Sound/Link");
    AudionObject* linkPlayer = AudionManger::Play(link, false, false);
    AudionObject* starPlayer = AudionManger::Play(star, false, true);
    EXPECT_NE(starPlayer, linkPlayer);
    EXPECT_EQ(AudionManger::Play(star, false, true), starPlayer); // busy, still the one
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_EQ(started.size(), 2u); // untouched: never put away, so its time is 0

    // Put away more than 0.2 s into the game, it is started again.
    Frames(30);
    ASSERT_FALSE(Busy(starPlayer));
    ASSERT_GT(starPlayer->time, 0.2f);
    EXPECT_EQ(AudionManger::Play(star, false, true), starPlayer);
    EXPECT_TRUE(Busy(starPlayer));
    EXPECT_EQ(started.size(), 3u);
    // At or below 0.2 s it is returned as it is.
    AudionManger::Stop(starPlayer);
    starPlayer->time = 0.2f;
    EXPECT_EQ(AudionManger::Play(star, false, true), starPlayer);
    EXPECT_FALSE(Busy(starPlayer));
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(Audion, MusicKeepsOnePlayerAndFollowsTheMusicSwitch)
{
    const auto theme = engine::Resources::Load<AudioClip>("Musice/Theme");
    const auto other = Tone("Other", 1);
    AudionObject* music = AudionManger::Play("Theme", true);
    ASSERT_TRUE(music);
    EXPECT_EQ(AudionManger::inter()->musiceObj.get(), music);
    EXPECT_TRUE(music->audionSource->loop());
    EXPECT_EQ(AudionManger::Play(theme, true, false), music); // not restarted
    EXPECT_EQ(started, (std::vector<std::string>{"Theme"}));
    Frames(90);
    EXPECT_TRUE(music->audionSource->isPlaying()); // loops past its length

    AudionManger::set_musiceOff(true);
    Frames(1);
    EXPECT_FALSE(music->audionSource->isPlaying());
    EXPECT_TRUE(Busy(music));
    Frames(1);
    EXPECT_FALSE(music->isPlaying);
    AudionManger::set_musiceOff(false);
    Frames(1);
    EXPECT_TRUE(music->audionSource->isPlaying());
    EXPECT_EQ(started, (std::vector<std::string>{"Theme", "Theme"})); // from the beginning again

    EXPECT_EQ(AudionManger::Play(other, true, false), music); // switched to the new clip
    EXPECT_EQ(music->audioClip, other);
    EXPECT_EQ(started.back(), "Other");

    // Stopped while sounding, it is not brought back by the switch.
    AudionManger::StopMusice();
    EXPECT_FALSE(Busy(music));
    AudionManger::set_musiceOff(true);
    Frames(1);
    AudionManger::set_musiceOff(false);
    Frames(1);
    EXPECT_FALSE(Busy(music));
    // A music request brings it back; a sound request may take a stopped music player.
    EXPECT_EQ(AudionManger::Play(theme, true, false), music);
    EXPECT_TRUE(Busy(music));
    AudionManger::Stop(music);
    EXPECT_EQ(AudionManger::Play(theme, false, false), music);
    EXPECT_FALSE(music->isMusice);
    EXPECT_EQ(PoolSize(), 1u);
}

TEST_F(Audion, MusicRequestedWhileMusicIsOffWaitsSilently)
{
    AudionManger::set_musiceOff(true);
    AudionObject* music = AudionManger::Play("Theme", true);
    ASSERT_TRUE(music);
    EXPECT_TRUE(Busy(music));
    EXPECT_TRUE(started.empty());
    Frames(2);
    EXPECT_TRUE(Busy(music)); // music players are never put away by their own step
    AudionManger::set_musiceOff(false);
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"Theme"}));
}

TEST_F(Audion, SoundOffLeavesOneSilentPlayerForAnEmptyPoolAndNothingElse)
{
    const auto star = engine::Resources::Load<AudioClip>("Sound/Star");
    AudionManger::set_soundOff(true);
    EXPECT_EQ(AudionManger::Play("Star"), nullptr); // by name: nothing at all
    EXPECT_EQ(AudionManger::Play("Theme", true), nullptr);
    EXPECT_EQ(PoolSize(), 0u);

    AudionObject* silent = AudionManger::Play(star, false, false);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(Busy(silent));
    EXPECT_FALSE(silent->audionSource->isPlaying());
    Frames(1);
    EXPECT_FALSE(Busy(silent)); // put away on the next frame
    EXPECT_EQ(AudionManger::Play(star, false, false), nullptr);
    EXPECT_EQ(AudionManger::Play(star, false, true), nullptr);

    // The clip form of a music request does not look at the sound switch.
    const auto theme = engine::Resources::Load<AudioClip>("Musice/Theme");
    AudionObject* music = AudionManger::Play(theme, true, false);
    ASSERT_TRUE(music);
    EXPECT_NE(music, silent);
    EXPECT_TRUE(music->audionSource->isPlaying());
    EXPECT_EQ(started, (std::vector<std::string>{"Theme"}));
}

TEST_F(Audion, NamesGoThroughTheResourceLoader)
{
    EXPECT_EQ(AudionManger::Play("Missing"), nullptr);
    EXPECT_EQ(AudionManger::Play(std::shared_ptr<AudioClip>(), false, false), nullptr);
    EXPECT_TRUE(lines.empty()); // no clip under the name: nothing to say

    EXPECT_EQ(AudionManger::Play("Broken"), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Not Found Audion:Sound/Broken");

    // A real clip just outside the resource folder is never reached.
    lines.clear();
    EXPECT_EQ(AudionManger::Play("../../Secret"), nullptr);
    EXPECT_EQ(lines.back(), "Not Found Audion:Sound/../../Secret");
    EXPECT_EQ(PoolSize(), 0u);
    EXPECT_TRUE(started.empty());
}

TEST_F(Audion, APlayerWithoutASourceSaysSo)
{
    auto* object = engine::GameObject::Create("bare");
    AudionObject* player = object->AddComponent<AudionObject>();
    player->Play();
    EXPECT_EQ(lines, (std::vector<std::string>{"No Have AudionSource!"}));
    EXPECT_FALSE(player->isPlaying);
}

TEST_F(Audion, EditorSoundObjectsFollowTheSoundSwitchAndBackgroundsSurviveLoads)
{
    engine::SceneManager::SetBuildList({{"A", [] {}}, {"B", [] {}}});
    auto* object = engine::GameObject::Create("button");
    object->SetActive(false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->set_playOnAwake(false);
    source->set_clip(Tone("Click", 0.25));
    auto* events = object->AddComponent<AudionPlayEventObject>();
    object->AddComponent<BGAudio>();
    object->SetActive(true);

    AudionManger::set_soundOff(true);
    events->PlayAudio();
    events->PlayAudio(Tone("Pop", 0.25));
    EXPECT_TRUE(started.empty());
    AudionManger::set_soundOff(false);
    events->PlayAudio();
    events->PlayAudio(Tone("Pop", 0.25));
    EXPECT_EQ(started, (std::vector<std::string>{"Click", "Pop"}));

    engine::SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_FALSE(object->destroyed());
    EXPECT_EQ(PoolSize(), 1u); // the manager survived too
}

// A page fetches its sounds after the game starts: a scene's theme whose file is not there yet
// begins once it has come, also when it came with the last of the arrivals.
TEST_F(Audion, ASceneThemeStillOnItsWayBeginsWhenItsFileHasCome)
{
    fs::remove(root / "Musice/Theme.wav");
    bool arriving = true;
    engine::Resources::set_arrivingQuery([&arriving] { return arriving; });
    const struct Restore {
        ~Restore() { engine::Resources::set_arrivingQuery({}); }
    } restore;
    engine::GameObject::Create("Music")->AddComponent<SceneMusic>()->theme = "Musice/Theme";
    Frames(5);
    EXPECT_TRUE(started.empty());
    Tone("Theme", 1)->WriteWav(root / "Musice/Theme.wav");
    arriving = false;
    Frames(1);
    EXPECT_EQ(started, std::vector<std::string>{"Theme"});
    Frames(5);
    EXPECT_EQ(started, std::vector<std::string>{"Theme"}) << "started once";
}
