// Audio clips from WAV and OGG Vorbis files, and audio sources on the simulated mixer.
#include "EngineTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SimulatedAudioDevice.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;

namespace {

// Builds RIFF/WAVE bytes chunk by chunk, so that a test can break exactly one thing.
struct Wav {
    std::vector<std::byte> bytes;

    // The other builders end up here. It returns a reference, so a chain begun on a temporary must
    // be copied within the same expression, as the case tables do when they initialise their Wav
    // members.
    Wav& Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const std::byte*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
    // Copies exactly four bytes without checking the length, so a tag needs four characters; a
    // written-out \0 counts as one.
    Wav& Tag(const char* tag) { return Raw(tag, 4); }
    // Low byte first, as RIFF wants whatever the host's byte order: 0x1234 becomes 34 12.
    Wav& U16(std::uint16_t v)
    {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        return Raw(b, 2);
    }
    // Low half first, so that together with U16 all four bytes come out little-endian.
    Wav& U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        return U16(static_cast<std::uint16_t>(v >> 16));
    }
    // The RIFF size stays 0 in good and broken files alike, so it is not what gets a case refused.
    Wav& Header() { return Tag("RIFF").U32(0).Tag("WAVE"); }
    // A negative blockAlign means "work it out": 2 channels of 16 bits give 4 bytes a frame, and
    // at 8000 Hz a byte rate of 32000. Any other value, 0 included, is written as it stands, which
    // lets a case break the block size alone.
    Wav& Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, int blockAlign = -1)
    {
        const auto align = static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
        return Tag("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
    }
    // With declared at 0 the chunk states its true size; another value is written instead, so that
    // the header can promise more bytes than follow. No pad byte is added after an odd payload.
    Wav& Data(const std::vector<std::byte>& payload, std::uint32_t declared = 0)
    {
        Tag("data").U32(declared ? declared : static_cast<std::uint32_t>(payload.size()));
        return Raw(payload.data(), payload.size());
    }
};

// Copies the values' memory as it is, so T must be trivially copyable and the bytes come out in
// the host's order.
template <class T>
std::vector<std::byte> Payload(std::vector<T> values)
{
    std::vector<std::byte> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// A span has no operator==, so the samples are copied into a vector that EXPECT_EQ can compare and
// print.
std::vector<std::int16_t> ToVector(std::span<const std::int16_t> s) { return {s.begin(), s.end()}; }

// A clip of `seconds` at 1000 Hz mono.
std::shared_ptr<AudioClip> Tone(std::string name, double seconds)
{
    // 0.25 s becomes 250 samples. The value is constant because the tests that use it measure
    // playing time, not sound.
    return std::make_shared<AudioClip>(std::move(name), 1000,
                                       1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

} // namespace

TEST(AudioClipWav, ReadsEveryFormatIntoSixteenBitFrames)
{
    struct Case {
        const char* what;
        Wav wav;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // The long form of the format chunk: 16 basic bytes, 2 for cbSize and the 22 that cbSize
    // announces make the declared 40. Those 22 are valid bits (2), mask (4) and sub-format (16),
    // the last written as U16(1) plus the 14-byte tail.
    const auto extensible = [] {
        Wav w;
        w.Header().Tag("fmt ").U32(40).U16(0xFFFE).U16(1).U32(8000).U32(16000).U16(2).U16(16);
        w.U16(22).U16(16).U32(4).U16(1); // cbSize, valid bits, mask, PCM sub-format
        const unsigned char tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        w.Raw(tail, sizeof tail);
        return w.Data(Payload<std::int16_t>({7, -7}));
    };
    // Expected values follow the conversion to 16 bits. Eight-bit samples are unsigned around 128,
    // so 255 gives 127 * 256 and 0 gives -128 * 256. Floats are scaled by 32767, rounded and
    // clamped: 0.5 gives 16383.5, hence 16384, and 2.0 stays at 32767. In the padded case LIST
    // declares 3 bytes but takes up 4, and three stereo samples make only one whole frame.
    const Case cases[] = {
        {"pcm16 mono", Wav().Header().Fmt(1, 1, 8000, 16).Data(Payload<std::int16_t>({0, 32767, -32768, 5})), 1,
         {0, 32767, -32768, 5}},
        {"pcm8 stereo", Wav().Header().Fmt(1, 2, 8000, 8).Data(Payload<std::uint8_t>({128, 255, 0, 129})), 2,
         {0, 127 * 256, -128 * 256, 256}},
        {"float32", Wav().Header().Fmt(3, 1, 8000, 32).Data(Payload<float>({0.0f, 1.0f, -1.0f, 2.0f})), 1,
         {0, 32767, -32767, 32767}},
        {"float64", Wav().Header().Fmt(3, 1, 8000, 64).Data(Payload<double>({0.5, -0.25})), 1, {16384, -8192}},
        {"extensible", extensible(), 1, {7, -7}},
        // An odd-sized chunk before the format is padded; a partial last frame is dropped.
        {"padded chunk",
         Wav().Header().Tag("LIST").U32(3).Tag("abc\0").Fmt(1, 2, 8000, 16).Data(Payload<std::int16_t>({1, 2, 3})), 2,
         {1, 2}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = AudioClip::FromWav(c.wav.bytes, "x", &error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->frequency(), 8000) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(ToVector(clip->samples()), c.samples) << c.what;
        // sampleCount counts frames, not single values: four stereo values are 2.
        EXPECT_EQ(clip->sampleCount(), c.samples.size() / static_cast<std::size_t>(c.channels)) << c.what;
    }
}

TEST(AudioClipWav, RefusesBrokenFilesWithAReason)
{
    const auto pcm = Payload<std::int16_t>({1, 2, 3, 4});
    struct Case {
        const char* what;
        Wav wav;
    };
    // "truncated data" promises 100 bytes where 8 follow. "huge declared data" is close to the
    // 32-bit limit, where adding the chunk's offset in 32 bits would wrap to a small number and
    // pass a bounds check. "no channels" gives a block size of 2 by hand, since the derived one
    // would be 0 and break a second field.
    const Case cases[] = {
        {"empty", Wav()},
        {"not riff", Wav().Tag("RIFX").U32(0).Tag("WAVE").Fmt(1, 1, 8000, 16).Data(pcm)},
        {"header only", Wav().Header()},
        {"no format", Wav().Header().Data(pcm)},
        {"no data", Wav().Header().Fmt(1, 1, 8000, 16)},
        {"truncated data", Wav().Header().Fmt(1, 1, 8000, 16).Data(pcm, 100)},
        {"huge declared data", Wav().Header().Fmt(1, 1, 8000, 16).Data(pcm, 0xFFFFFFF0u)},
        {"short format", Wav().Header().Tag("fmt ").U32(8).U32(0).U32(0).Data(pcm)},
        {"three channels", Wav().Header().Fmt(1, 3, 8000, 16).Data(pcm)},
        {"no channels", Wav().Header().Fmt(1, 0, 8000, 16, 2).Data(pcm)},
        {"24-bit", Wav().Header().Fmt(1, 1, 8000, 24).Data(pcm)},
        {"16-bit float", Wav().Header().Fmt(3, 1, 8000, 16).Data(pcm)},
        {"compressed", Wav().Header().Fmt(2, 1, 8000, 4).Data(pcm)},
        {"rate 0", Wav().Header().Fmt(1, 1, 0, 16).Data(pcm)},
        {"block size", Wav().Header().Fmt(1, 1, 8000, 16, 0).Data(pcm)},
        {"two formats", Wav().Header().Fmt(1, 1, 8000, 16).Fmt(1, 1, 8000, 16).Data(pcm)},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message left by one case cannot satisfy the check of the
        // next.
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(c.wav.bytes, "x", &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// A file that cannot be opened gives an empty vector, so callers have to check the size.
std::vector<std::byte> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this a variable; without them it would
    // declare a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

// Upward zero crossings a second of one channel: its pitch, for a pure tone.
double Pitch(const AudioClip& clip, int channel)
{
    // The samples are interleaved, so the loop starts at the second frame, steps by the channel
    // count and compares one channel with its value a frame earlier. Only the step from negative
    // to non-negative counts, which gives one crossing a period. The clip must not be empty, as
    // the count is divided by its length.
    const auto s = clip.samples();
    int crossings = 0;
    for (std::size_t i = static_cast<std::size_t>(clip.channels()); i < s.size(); i += static_cast<std::size_t>(clip.channels()))
        crossings += s[i - static_cast<std::size_t>(clip.channels()) + static_cast<std::size_t>(channel)] < 0 &&
                     s[i + static_cast<std::size_t>(channel)] >= 0;
    return crossings / clip.lengthAsDouble();
}

// 0.2 s of stereo at 22050 Hz, 440 Hz on the left and 660 Hz on the right, encoded by oggenc.
const fs::path kOggTone = fs::path(CRYSTAL_TEST_DATA) / "audio/tone-440-660.ogg";

TEST(AudioClipOgg, DecodesVorbisIntoTheSameTonesAndRefusesWhatIsNot)
{
    const std::vector<std::byte> ogg = ReadBytes(kOggTone);
    // Also guards the slice below, which takes the first 200 bytes.
    ASSERT_GT(ogg.size(), 1000u);
    std::string error;
    const auto clip = AudioClip::FromOgg(ogg, "tone", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->lengthAsDouble(), 0.2, 0.005);
    // 0.2 s of 440 Hz holds about 88 crossings, and one more or less moves the result by 5 Hz, so
    // 15 allows for about three at the edges.
    EXPECT_NEAR(Pitch(*clip, 0), 440, 15);
    EXPECT_NEAR(Pitch(*clip, 1), 660, 15);

    const struct {
        const char* what;
        std::vector<std::byte> bytes;
        const char* reason;
    } broken[] = {
        {"a WAV file", Wav().Header().Fmt(1, 1, 8000, 16).Data(Payload<std::int16_t>({1})).bytes, "not an OGG file"},
        {"the first page only", {ogg.begin(), ogg.begin() + 200}, "not a readable OGG Vorbis stream"},
        {"nothing", {}, "not an OGG file"},
    };
    // The error string is shared by all the cases, but neighbouring cases expect different
    // reasons, so a message that was not rewritten would show up.
    for (const auto& c : broken) {
        EXPECT_EQ(AudioClip::FromOgg(c.bytes, "x", &error), nullptr) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

// Points the resources at a temporary folder and collects the log lines, so that tests can check
// both what loads and what is reported. Root, quiet flag and listener are global, so TearDown has
// to put each one back.
class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's files.
        dir = fs::temp_directory_path() / ("crystal-audio-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left. The folder is not created
        // here; tests that write files directly make their own subfolders.
        fs::remove_all(dir);
        engine::Resources::set_root(dir);
        engine::Debug::set_quiet(true);
        // The listener holds this fixture's address and must be removed before the fixture goes.
        engine::Debug::set_listener([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
        engine::Resources::set_root({});
        fs::remove_all(dir);
    }
    fs::path dir;
    std::vector<std::string> lines;
};

TEST_F(AudioClipFiles, WrittenClipsLoadBackThroughTheResources)
{
    // Six values in two channels are 3 frames, hence the length of 3/22050 s below. Both 16-bit
    // extremes are included to show that writing and reading change no sample.
    const AudioClip made("Made", 22050, 2, {1, -1, 300, -300, 32767, -32768});
    // Neither the root nor "Sound" exists yet, so WriteWav has to create the folders itself.
    ASSERT_TRUE(made.WriteWav(dir / "Sound/Star.wav"));
    const auto clip = engine::Resources::Load<AudioClip>("Sound/Star");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Star");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(ToVector(clip->samples()), ToVector(made.samples()));
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioClipFiles, AnOggFileLoadsThroughTheResourcesAndABrokenOneIsNamed)
{
    fs::create_directories(dir / "Musice");
    fs::copy_file(kOggTone, dir / "Musice/Theme.ogg");
    // Begins like an OGG file but holds no stream, so it has to fail in a way that logs one line
    // with the file's name.
    std::ofstream(dir / "Musice/Broken.ogg", std::ios::binary) << "OggS and nothing after";
    const auto clip = engine::Resources::Load<AudioClip>("Musice/Theme");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Theme");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Musice/Broken"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.ogg"), std::string::npos) << lines[0];
}

TEST_F(AudioClipFiles, BrokenAndOversizedFilesGiveNoneWithOneLine)
{
    fs::create_directories(dir / "Sound");
    std::ofstream(dir / "Sound/Broken.wav", std::ios::binary) << "RIFF\x04\0\0\0WAVE";
    std::ofstream(dir / "Sound/Huge.wav", std::ios::binary) << "RIFF";
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(dir / "Sound/Huge.wav", AudioClip::kMaxFileBytes + 1); // sparse: nothing is written
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/Broken"), nullptr);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/Huge"), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Broken.wav"), std::string::npos) << lines[0];
    // The file is no valid WAV either, so this text shows that its size was the reason given.
    EXPECT_NE(lines[1].find("larger than"), std::string::npos) << lines[1];
}

TEST(AudioClipMade, BadShapesGiveAnEmptyClipAndLengthFollowsTheRate)
{
    // Three values in two channels make one whole frame; the odd value is not counted.
    const AudioClip odd("odd", 8000, 2, {1, 2, 3});
    EXPECT_EQ(odd.sampleCount(), 1u);
    // Rate 0 and five channels are both unusable: the clip ends up with no samples and one
    // channel.
    const AudioClip bad("bad", 0, 5, {1, 2, 3});
    EXPECT_EQ(bad.sampleCount(), 0u);
    EXPECT_EQ(bad.channels(), 1);
    EXPECT_FLOAT_EQ(AudioClip("s", 4000, 1, std::vector<std::int16_t>(1000)).length(), 0.25f);
}

// Sources on the simulated mixer, stepped by the engine's frame loop.
class AudioSourceTest : public EngineTest {
protected:
    // The base SetUp comes first because it resets the engine and the log. The listener is global
    // and captures this fixture.
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::AudioSource::set_play_listener([this](const std::string& name) { started.push_back(name); });
        Frames(1); // the first frame lasts 0 s; from here each lasts 1/60 s
    }
    void TearDown() override
    {
        // Removed before the fixture and its list go away, and before the engine is reset.
        engine::AudioSource::set_play_listener(nullptr);
        EngineTest::TearDown();
    }
    // A source on an active object, not playing on wake.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false)
    {
        auto* object = engine::GameObject::Create("speaker");
        // Sources play on wake by default, so the object stays inactive until that is switched off
        // and the clip and loop are set.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
        source->set_clip(std::move(clip));
        source->set_loop(loop);
        object->SetActive(true);
        return source;
    }
    // Clip names in the order their playing began.
    std::vector<std::string> started;
};

TEST_F(AudioSourceTest, PlaysExactlyForItsLengthOnTheUnscaledClock)
{
    AudioSource* source = Source(Tone("half", 0.5));
    engine::Time::set_timeScale(0); // a paused game still hears its sounds out
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 29/60 s is about 0.483 s, just short of the clip's end.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1); // 30 frames of 1/60 s: 0.5 s have passed
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(started, (std::vector<std::string>{"half"}));
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPlayRestarts)
{
    AudioSource* loop = Source(Tone("loop", 0.1), true);
    AudioSource* once = Source(Tone("once", 0.25));
    loop->Play();
    once->Play();
    // 10 frames are about 0.167 s: the 0.1 s loop has already wrapped, while the other clip still
    // has about 0.083 s to go.
    Frames(10);
    once->Play(); // from the beginning again: 0.25 s more from here
    // 14/60 s is about 0.233 s and the next frame makes 0.25 s. Without the restart the clip would
    // have ended 15 frames after its first Play.
    Frames(14);
    EXPECT_TRUE(once->isPlaying());
    Frames(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
    // A restart is reported again; the loop's own wrapping is not.
    EXPECT_EQ(started, (std::vector<std::string>{"loop", "once", "once"}));
}

TEST_F(AudioSourceTest, PlayOnWakeFollowsEnablingAndDeactivationSilences)
{
    auto* object = engine::GameObject::Create("speaker");
    // Inactive first, so that the clip is in place when activation wakes the source.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>(); // plays on wake by default
    source->set_clip(Tone("wake", 1));
    source->Play(); // an inactive source stays silent
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->set_playOnAwake(false);
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    // The object is active here, so the disabled component alone is what keeps Play silent.
    source->set_enabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Only the start on activation is reported; the two refused Play calls leave no entry.
    EXPECT_EQ(started, (std::vector<std::string>{"wake"}));
}

TEST_F(AudioSourceTest, AMutedSourceGoesOnPlayingAtVolumeZeroAndItsVoiceGoesWithIt)
{
    // A cast to a reference throws if the current device is another kind, so the test fails here
    // rather than on a bad pointer.
    auto& mixer = dynamic_cast<engine::SimulatedAudioDevice&>(engine::AudioDevice::Current());
    // Voices are counted against this starting value, so the test does not depend on the mixer
    // being empty.
    const int before = mixer.voiceCount();
    AudioSource* source = Source(Tone("quiet", 1));
    source->set_volume(0.5f);
    source->set_mute(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The voice is looked up by its clip, and 0 means there is none: a muted source must still
    // hold a real voice.
    const engine::AudioDevice::Voice voice = mixer.voiceOf(source->clip());
    ASSERT_NE(voice, 0);
    EXPECT_FLOAT_EQ(mixer.volumeOf(voice), 0.0f);
    source->set_mute(false);
    // Unmuting brings back the volume set before muting, on the same voice and without a new Play.
    EXPECT_FLOAT_EQ(mixer.volumeOf(voice), 0.5f);
    EXPECT_EQ(mixer.voiceCount(), before + 1);
    engine::Destroy(source->gameObject());
    // The count is read a frame after Destroy, when the voice must be gone along with its source.
    Frames(1);
    EXPECT_EQ(mixer.voiceCount(), before);
}
