// Sound data in memory: interleaved 16-bit samples, loaded from WAV or OGG Vorbis files or made
// in code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` interleaved, `channels` (1 or 2) per frame. A rate below 1 or a channel
    // count other than 1 or 2 gives an empty clip at 44100 Hz mono, so that a clip is never
    // left in a state its players would have to guard against.
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames (one sample per channel each).
    std::size_t sampleCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(lengthAsDouble()); }
    double lengthAsDouble() const { return static_cast<double>(sampleCount()) / frequency_; }
    std::span<const std::int16_t> samples() const { return samples_; }

    // The largest WAV file the loader reads (a few minutes of CD-quality stereo).
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // Resource loading: WAV of PCM 8 or 16 bit or IEEE float 32 or 64 bit, or OGG Vorbis, mono
    // or stereo. A file that is malformed, truncated or too large gives none with one log line
    // naming the file and the fault. The clip is named after the file without its extension.
    static std::span<const std::string_view> resourceExtensions();
    static std::shared_ptr<AudioClip> LoadResource(const std::filesystem::path& file);
    // The same parse over bytes in memory; on failure `error` (when given) says why.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> bytes, std::string name,
                                              std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromOgg(std::span<const std::byte> bytes, std::string name,
                                              std::string* error = nullptr);

    // Writes the clip as a 16-bit PCM WAV file; false (with a log line) when it cannot.
    bool WriteWav(const std::filesystem::path& path) const;

private:
    std::string name_;
    int frequency_ = 44100;
    int channels_ = 1;
    std::vector<std::int16_t> samples_;
};

} // namespace engine
