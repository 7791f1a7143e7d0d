// Sound data, its WAV reader and writer (RIFF/WAVE, little-endian, hand-parsed) and its OGG
// Vorbis reader (stb_vorbis, whose code is compiled at the end of this file).
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The upper bound on the sample rate for both readers, in Hz; it also keeps the rate well inside
// the int that the clip stores.
constexpr std::uint32_t kMaxFrequency = 384000;

// Reads little-endian fields out of a byte span; every read is checked by the caller's sizes.
class Bytes {
public:
    // Only a view: the bytes belong to the caller and must outlive this object. None of the
    // methods checks its offset.
    explicit Bytes(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    std::uint16_t U16(std::size_t at) const
    {
        return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
    }
    std::uint32_t U32(std::size_t at) const
    {
        return static_cast<std::uint32_t>(Byte(at)) | static_cast<std::uint32_t>(Byte(at + 1)) << 8 |
               static_cast<std::uint32_t>(Byte(at + 2)) << 16 | static_cast<std::uint32_t>(Byte(at + 3)) << 24;
    }
    // The array type admits only four-character literals; the closing zero is not compared.
    bool Tag(std::size_t at, const char (&tag)[5]) const
    {
        return std::memcmp(bytes_.data() + at, tag, 4) == 0;
    }
    std::span<const std::byte> Sub(std::size_t at, std::size_t count) const { return bytes_.subspan(at, count); }

private:
    unsigned Byte(std::size_t at) const { return std::to_integer<unsigned>(bytes_[at]); }
    std::span<const std::byte> bytes_;
};

// The fields of a format chunk as stored. Once ReadFormat has returned one, the tag is PCM or
// float, the width is one that Decode handles, and blockAlign is the byte size of one whole frame.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Stores the reason if the caller wants one and returns a null clip, so that a reader can refuse
// in one return statement. ReadFormat uses it only for the message.
std::shared_ptr<AudioClip> Fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return nullptr;
}

std::int16_t FromFloat(double v)
{
    // NaN is the one value unequal to itself. It has to go before the clamp, which would let it
    // through to lround.
    if (!(v == v))
        return 0; // NaN
    v = std::clamp(v, -1.0, 1.0);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives
    // 16383.5, rounded away from zero to 16384. Infinities have become ±1 in the clamp.
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// The format chunk, with the extensible form reduced to the plain format it wraps.
std::optional<Format> ReadFormat(const Bytes& in, std::size_t at, std::uint32_t size, std::string* error)
{
    // The last field read below takes bytes 14 and 15, so 16 bytes cover them all. The caller has
    // already checked that `size` bytes are there.
    if (size < 16) {
        Fail(error, "the format chunk is too short");
        return std::nullopt;
    }
    Format f;
    f.tag = in.U16(at);
    f.channels = in.U16(at + 2);
    f.frequency = in.U32(at + 4);
    f.blockAlign = in.U16(at + 12);
    f.bits = in.U16(at + 14);
    if (f.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes
        // are the plain format tag.
        if (size < 40) {
            Fail(error, "the extensible format chunk is too short");
            return std::nullopt;
        }
        static constexpr std::array<unsigned char, 14> kGuidTail{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        // These 16 bytes end at offset 40, the size checked above. The first two are the tag and
        // vary; the other 14 must match before those two may be read as a plain tag.
        const auto guid = in.Sub(at + 24, 16);
        if (std::memcmp(guid.data() + 2, kGuidTail.data(), kGuidTail.size()) != 0) {
            Fail(error, "the extensible format names an unknown sub-format");
            return std::nullopt;
        }
        f.tag = in.U16(at + 24);
    }
    // The first rule broken gives the message. The block size comes last, when channels and bits
    // are known to be good, so a format that passes has a block size above zero: 16-bit stereo
    // must say 2 * 2 = 4.
    std::string why;
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        why = "format " + std::to_string(f.tag) + " is neither PCM nor IEEE float";
    else if (f.channels != 1 && f.channels != 2)
        why = std::to_string(f.channels) + " channels (only mono and stereo are played)";
    else if (f.frequency == 0 || f.frequency > kMaxFrequency)
        why = "a sample rate of " + std::to_string(f.frequency) + " Hz";
    else if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16)
        why = std::to_string(f.bits) + "-bit PCM (only 8 and 16 bit are read)";
    else if (f.tag == kFormatFloat && f.bits != 32 && f.bits != 64)
        why = std::to_string(f.bits) + "-bit float (only 32 and 64 bit are read)";
    else if (f.blockAlign != f.channels * (f.bits / 8))
        why = "a block size of " + std::to_string(f.blockAlign) + " bytes that does not fit the format";
    if (!why.empty()) {
        Fail(error, why);
        return std::nullopt;
    }
    return f;
}

// Turns `frames` whole frames starting at `at` into interleaved 16-bit samples. The format must
// have come through ReadFormat, and the frames must lie inside the bytes, since neither is checked
// here.
std::vector<std::int16_t> Decode(const Bytes& in, std::size_t at, std::size_t frames, const Format& f)
{
    const std::size_t count = frames * f.channels;
    std::vector<std::int16_t> samples(count);
    const std::size_t width = f.bits / 8u;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * width;
        if (f.tag == kFormatPcm && f.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128. Shifting the middle to 0 and
            // scaling by 256 maps 0 to -32768, 128 to 0 and 255 to 32512.
            const int v = static_cast<int>(std::to_integer<unsigned>(in.Sub(p, 1)[0])) - 128;
            samples[i] = static_cast<std::int16_t>(v * 256);
        } else if (f.tag == kFormatPcm) {
            // The bit pattern is kept and reread as signed: 0xFFFF becomes -1.
            samples[i] = static_cast<std::int16_t>(in.U16(p));
        } else if (f.bits == 32) {
            // The integer is put together from bytes first, so the file's order holds on any host;
            // memcpy then reads its bits as a float without breaking aliasing rules.
            const std::uint32_t raw = in.U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            samples[i] = FromFloat(v);
        } else {
            // The low half is stored first. Only 64-bit float can reach this branch, as ReadFormat
            // admits no other width.
            const std::uint64_t raw = in.U32(p) | static_cast<std::uint64_t>(in.U32(p + 4)) << 32;
            double v;
            std::memcpy(&v, &raw, sizeof v);
            samples[i] = FromFloat(v);
        }
    }
    return samples;
}

void PutU16(std::vector<char>& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

} // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name))
{
    // The early return leaves the member defaults in place, with the name already set and the
    // samples dropped.
    if (frequency < 1 || (channels != 1 && channels != 2))
        return;
    frequency_ = frequency;
    channels_ = channels;
    samples_ = std::move(samples);
    // Cuts a last incomplete frame, so that samples_ always holds whole frames: 5 samples in
    // stereo become 4. It needs channels_ to be set first.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::span<const std::string_view> AudioClip::resourceExtensions()
{
    // Static, because the returned span only points at the array.
    static constexpr std::string_view kExtensions[] = {".wav", ".ogg"};
    return kExtensions;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, std::string name, std::string* error)
{
    const Bytes in(bytes);
    if (in.size() > kMaxFileBytes)
        return Fail(error, "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    if (in.size() < 12 || !in.Tag(0, "RIFF") || !in.Tag(8, "WAVE"))
        return Fail(error, "not a RIFF/WAVE file");

    // Both stay empty until their chunk is met, which is how a second or an absent one is noticed.
    // Samples are decoded only after the walk, so the two chunks may come in either order, and
    // chunks with other tags are skipped.
    std::optional<Format> format;
    std::optional<std::pair<std::size_t, std::size_t>> data; // offset, size
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::uint32_t size = in.U32(at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so the subtraction cannot wrap.
        // Comparing this way also avoids adding an unchecked size to an offset.
        if (size > in.size() - body)
            return Fail(error, "a chunk runs past the end of the file (truncated)");
        if (in.Tag(at, "fmt ")) {
            if (format)
                return Fail(error, "two format chunks");
            format = ReadFormat(in, body, size, error);
            // ReadFormat has already stored the reason, so it is not overwritten here.
            if (!format)
                return nullptr;
        } else if (in.Tag(at, "data")) {
            if (data)
                return Fail(error, "two data chunks");
            data = {{body, size}};
        }
        // Chunks are padded to an even size; a missing pad at the very end is tolerated.
        at = body + size + (size & 1u);
    }
    if (!format)
        return Fail(error, "no format chunk");
    if (!data)
        return Fail(error, "no data chunk");
    // A trailing partial frame is dropped.
    const std::size_t frames = data->second / format->blockAlign;
    // The block size is above zero here, so the division is defined: 10 data bytes at 4 per frame
    // give 2 frames, and the last 2 bytes are left out. An empty data chunk gives a clip without
    // samples.
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(format->frequency), format->channels,
                                       Decode(in, data->first, frames, *format));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::span<const std::byte> bytes, std::string name, std::string* error)
{
    // This limit also makes the narrowing of the size to int below lossless.
    if (bytes.size() > kMaxFileBytes)
        return Fail(error, "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return Fail(error, "not an OGG file");
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // The decoder allocates its output with malloc, so it must go back through free. Taking
    // ownership before the checks releases it on every return below.
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded)
        return Fail(error, "not a readable OGG Vorbis stream");
    if (channels != 1 && channels != 2)
        return Fail(error, std::to_string(channels) + " channels (only mono and stereo are played)");
    if (rate < 1 || static_cast<std::uint32_t>(rate) > kMaxFrequency)
        return Fail(error, "a rate of " + std::to_string(rate) + " Hz");
    // The decoder counts frames per channel, so the buffer holds frames times channels values: 100
    // stereo frames are 200 shorts.
    std::vector<std::int16_t> samples(decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::filesystem::path& file)
{
    // Gives each failure its one log line and the null result.
    auto refuse = [&file](const std::string& why) -> std::shared_ptr<AudioClip> {
        Debug::Log("Audio clip " + file.string() + " is not loaded: " + why + ".");
        return nullptr;
    };
    // With an error code the size query reports a missing or unreadable file instead of throwing.
    // Knowing the size first lets an oversized file be refused before memory is set aside for it.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return refuse("cannot read it (" + ec.message() + ")");
    if (size > kMaxFileBytes)
        return refuse("the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    // A file that yields fewer bytes than its reported size fails the read and is refused, rather
    // than parsed with zeros at the end.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return refuse("cannot read it");
    std::string error;
    // Any extension other than exactly ".ogg" goes to the WAV reader, which checks the header
    // itself.
    std::shared_ptr<AudioClip> clip = file.extension() == ".ogg" ? FromOgg(bytes, file.stem().string(), &error)
                                                                 : FromWav(bytes, file.stem().string(), &error);
    if (!clip)
        return refuse(error);
    return clip;
}

bool AudioClip::WriteWav(const std::filesystem::path& path) const
{
    // The limit also guarantees that the sizes written below fit their 32-bit fields.
    const std::uintmax_t dataBytes = samples_.size() * sizeof(std::int16_t);
    if (dataBytes > kMaxFileBytes) {
        Debug::Log("Audio clip " + name_ + " is too long to write as " + path.string() + ".");
        return false;
    }
    std::vector<char> out;
    out.reserve(44 + static_cast<std::size_t>(dataBytes));
    const auto blockAlign = static_cast<std::uint16_t>(channels_ * 2);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    PutU32(out, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(channels_));
    PutU32(out, static_cast<std::uint32_t>(frequency_));
    // Bytes per second: 44100 Hz in 16-bit stereo is 44100 * 4 = 176400.
    PutU32(out, static_cast<std::uint32_t>(frequency_) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes per sample make this size even, so no padding byte has to follow the data.
    PutU32(out, static_cast<std::uint32_t>(dataBytes));
    for (const std::int16_t s : samples_)
        PutU16(out, static_cast<std::uint16_t>(s));

    std::error_code ec;
    // An error here is not looked at on its own; if the folder is not there, opening the file
    // fails and is logged.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush pushes buffered bytes out while a failure can still be reported; the destructor
    // would drop it.
    if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
        Debug::Log("Audio clip " + name_ + " could not be written to " + path.string() + ".");
        return false;
    }
    return true;
}

} // namespace engine

// stb_vorbis's code, after everything else, since its macros are not meant to reach other code.
#undef STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
