// Makes the game's sounds at build time: bell and pluck tones, star chimes, the win jingle,
// the button click and the looping theme. The same program always writes the same files.
//
//   crystal-make-sounds RESOURCES_DIR    writes RESOURCES_DIR/Sound/*.wav and RESOURCES_DIR/Musice/Theme.wav
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A mono buffer of samples in -1..1. A looping buffer wraps what is written past its end back
// to its start, so that notes ringing over the loop point carry on seamlessly.
struct Track {
    int rate;
    std::vector<double> samples;
    bool loop = false;

    Track(int rate_, double seconds, bool loop_ = false)
        : rate(rate_), samples(static_cast<size_t>(std::lround(seconds * rate_))), loop(loop_)
    {
    }

    void Add(long index, double value)
    {
        const long n = static_cast<long>(samples.size());
        if (loop)
            index = ((index % n) + n) % n;
        else if (index < 0 || index >= n)
            return;
        samples[static_cast<size_t>(index)] += value;
    }
};

// One sine partial of a struck or plucked note: a frequency ratio, a level and a decay time.
struct Partial {
    double ratio, level, decay;
};

// A struck note: partials that ring down exponentially after a soft few-millisecond attack.
void Strike(Track& t, double start, double hz, double level, const std::vector<Partial>& partials,
            double attack = 0.004, double maxSeconds = 4.0)
{
    const long first = std::lround(start * t.rate);
    double longest = 0;
    for (const Partial& p : partials)
        longest = std::max(longest, p.decay);
    const long count = std::lround(std::min(maxSeconds, longest * 7.0) * t.rate);
    for (long i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        const double rise = time < attack ? std::sin(0.5 * kPi * time / attack) : 1.0;
        double v = 0;
        for (const Partial& p : partials) {
            const double f = hz * p.ratio;
            if (f >= t.rate * 0.45)
                continue;
            v += p.level * std::exp(-time / p.decay) * std::sin(2 * kPi * f * time);
        }
        // A short fade at the very end so that no note stops on a click.
        const double tail = std::min(1.0, static_cast<double>(count - i) / (0.01 * t.rate));
        t.Add(first + i, level * rise * tail * v);
    }
}

// A glassy bell: a few slightly stretched partials, the upper ones fading first.
std::vector<Partial> Bell(double decay)
{
    return {{1.0, 1.0, decay}, {2.0, 0.35, decay * 0.55}, {3.01, 0.14, decay * 0.35},
            {4.17, 0.07, decay * 0.22}, {5.43, 0.035, decay * 0.15}};
}

// A soft pluck, like a muted harp string.
std::vector<Partial> Pluck(double decay)
{
    std::vector<Partial> partials;
    for (int k = 1; k <= 6; ++k)
        partials.push_back({static_cast<double>(k), 1.0 / std::pow(k, 1.7), decay / (1.0 + 0.6 * (k - 1))});
    return partials;
}

// A held pad note: soft harmonics from two slightly detuned voices, with smooth swells in and out.
void Pad(Track& t, double start, double seconds, double hz, double level, double attack, double release)
{
    const long first = std::lround(start * t.rate);
    const long count = std::lround((seconds + release) * t.rate);
    for (long i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        double env = 1;
        if (time < attack)
            env = 0.5 - 0.5 * std::cos(kPi * time / attack);
        if (time > seconds)
            env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (time - seconds) / release));
        double v = 0;
        for (int k = 1; k <= 5; ++k) {
            const double amp = 1.0 / (k * k);
            for (const double detune : {0.997, 1.003})
                v += amp * std::sin(2 * kPi * hz * k * detune * time + k * 0.7 + detune * 3);
        }
        // A slow breathing of the level.
        const double swell = 1.0 + 0.12 * std::sin(2 * kPi * 0.2 * time);
        t.Add(first + i, level * env * swell * v * 0.5);
    }
}

// Feedback echoes for a sense of room; on a looping track they run round the loop until the
// echo of the end has reached the start.
void Room(Track& t, double wet)
{
    const std::vector<double> dry = t.samples;
    const int delays[] = {static_cast<int>(0.0297 * t.rate), static_cast<int>(0.0371 * t.rate),
                          static_cast<int>(0.0411 * t.rate), static_cast<int>(0.0437 * t.rate)};
    const double feedback = 0.72;
    const size_t n = dry.size();
    std::vector<double> out(n, 0.0);
    const int passes = t.loop ? 4 : 1;
    for (const int d : delays) {
        std::vector<double> line(static_cast<size_t>(d), 0.0);
        size_t at = 0;
        double damp = 0;
        for (int pass = 0; pass < passes; ++pass)
            for (size_t i = 0; i < n; ++i) {
                const double echoed = line[at];
                damp = 0.6 * echoed + 0.4 * damp; // the room swallows the highs
                line[at] = dry[i] + damp * feedback;
                at = (at + 1) % line.size();
                if (pass == passes - 1)
                    out[i] += echoed * 0.25;
            }
    }
    for (size_t i = 0; i < n; ++i)
        t.samples[i] = dry[i] + wet * out[i];
    if (!t.loop) // a clip ends silent
        for (size_t i = 0; i < std::min<size_t>(n, static_cast<size_t>(0.05 * t.rate)); ++i)
            t.samples[n - 1 - i] *= static_cast<double>(i) / (0.05 * t.rate);
}

std::vector<std::int16_t> Render(const Track& t, double peak)
{
    double loudest = 1e-9;
    for (const double s : t.samples)
        loudest = std::max(loudest, std::fabs(s));
    const double gain = peak / loudest;
    // A clip fades out over its last 5 ms so that it never stops on a click; a loop runs on.
    const size_t n = t.samples.size();
    const size_t fade = t.loop ? 0 : std::min(n, static_cast<size_t>(0.005 * t.rate));
    std::vector<std::int16_t> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double tail = i + fade >= n ? static_cast<double>(n - 1 - i) / static_cast<double>(fade) : 1.0;
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(t.samples[i] * gain * tail, -1.0, 1.0) * 32767.0)));
    }
    return out;
}

bool Write(const std::filesystem::path& file, const Track& t, double peak)
{
    const engine::AudioClip clip(file.stem().string(), t.rate, 1, Render(t, peak));
    // Written aside and moved into place, so that parallel builds never see half a file.
    std::filesystem::path part = file;
    part += ".part" + std::to_string(::getpid());
    if (!clip.WriteWav(part))
        return false;
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::fprintf(stderr, "crystal-make-sounds: cannot write %s: %s\n", file.string().c_str(), ec.message().c_str());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The sounds

// The link tones climb a major pentatonic scale from E5, one step per joined cell.
Track Link(int step)
{
    static constexpr int kScale[] = {76, 79, 81, 84, 86, 88};
    Track t(kEffectRate, 0.6);
    const double hz = MidiToHz(kScale[step]);
    Strike(t, 0, hz, 0.8, Pluck(0.16));
    Strike(t, 0, hz, 0.35, Bell(0.22));
    Room(t, 0.25);
    return t;
}

Track Click()
{
    Track t(kEffectRate, 0.06);
    Strike(t, 0, 1320, 1.0, {{1.0, 1.0, 0.012}, {2.0, 0.3, 0.006}}, 0.0015);
    Strike(t, 0, 660, 0.6, {{1.0, 1.0, 0.018}}, 0.0015);
    return t;
}

// The settlement's chime: a quick glittering run up a major chord.
Track StarChime()
{
    Track t(kEffectRate, 1.6);
    const int notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i)
        Strike(t, 0.07 * i, MidiToHz(notes[i]), 0.55 + 0.1 * i, Bell(0.45 + 0.1 * i));
    Strike(t, 0.35, MidiToHz(103), 0.18, Bell(0.5));
    Room(t, 0.35);
    return t;
}

// One star lit on the level-complete screen; each of the three rings a little higher and longer.
Track StarLit(int star)
{
    static constexpr int kRoots[] = {76, 79, 84};
    Track t(kEffectRate, 0.9 + 0.3 * star);
    const double root = kRoots[star];
    Strike(t, 0, MidiToHz(root), 0.9, Bell(0.35 + 0.12 * star));
    Strike(t, 0.05, MidiToHz(root + 7), 0.45, Bell(0.3 + 0.1 * star));
    Strike(t, 0.1, MidiToHz(root + 12), 0.3, Bell(0.3 + 0.12 * star));
    if (star == 2)
        for (int i = 0; i < 4; ++i)
            Strike(t, 0.18 + 0.06 * i, MidiToHz(96 + (i % 2 ? 7 : 4) + 12 * (i / 2)), 0.12, Bell(0.25));
    Room(t, 0.3);
    return t;
}

// The win jingle: a rising arpeggio landing on a held major chord.
Track Win()
{
    Track t(kEffectRate, 2.4);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Strike(t, 0.11 * i, MidiToHz(run[i]), 0.7, Pluck(0.3));
        Strike(t, 0.11 * i, MidiToHz(run[i] + 12), 0.25, Bell(0.3));
    }
    for (const int n : {72, 76, 79, 84, 88})
        Strike(t, 0.48, MidiToHz(n), 0.4, Bell(0.9));
    Pad(t, 0.44, 0.9, MidiToHz(60), 0.25, 0.05, 0.8);
    Pad(t, 0.44, 0.9, MidiToHz(67), 0.18, 0.05, 0.8);
    Room(t, 0.35);
    return t;
}

// The theme: eight bars at 96 beats a minute over C, A minor, F and G, twice; a soft pad, a
// plucked bass and a music-box melody. Notes ring on over the loop point into the start.
Track Theme()
{
    constexpr double beat = 60.0 / 96.0, bar = 4 * beat;
    Track t(kMusicRate, 8 * bar, /*loop=*/true);
    struct Chord {
        int root;
        int tones[3];
    };
    const Chord chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    for (int b = 0; b < 8; ++b) {
        const Chord& c = chords[b % 4];
        const double at = b * bar;
        for (const int n : c.tones)
            Pad(t, at - 0.15, bar, MidiToHz(n), 0.06, 0.6, 0.7);
        Strike(t, at, MidiToHz(c.root), 0.32, Pluck(0.7), 0.008);
        Strike(t, at + 2 * beat, MidiToHz(c.root + 7), 0.2, Pluck(0.5), 0.008);
        // A quiet arpeggio in the second half, for some movement.
        if (b >= 4)
            for (int k = 0; k < 4; ++k)
                Strike(t, at + (2 * k + 1) * beat * 0.5, MidiToHz(c.tones[k % 3] + 12), 0.05, Bell(0.4));
    }
    struct Note {
        int bar;
        double beat;
        int midi;
    };
    const Note melody[] = {
        {0, 0, 76}, {0, 1, 79}, {0, 2, 84},
        {1, 0, 81}, {1, 1, 84}, {1, 2, 88}, {1, 3.5, 86},
        {2, 0, 84}, {2, 1, 81}, {2, 2, 77},
        {3, 0, 79}, {3, 1.5, 81}, {3, 2, 83}, {3, 3, 86},
        {4, 0, 88}, {4, 2, 84}, {4, 3, 79},
        {5, 0, 81}, {5, 1, 76}, {5, 2, 81},
        {6, 0, 77}, {6, 1, 81}, {6, 2, 84}, {6, 3, 89},
        {7, 0, 86}, {7, 2, 83}, {7, 3, 79},
    };
    for (const Note& n : melody) {
        const double at = n.bar * bar + n.beat * beat;
        Strike(t, at, MidiToHz(n.midi), 0.22, Bell(0.55), 0.006);
        Strike(t, at, MidiToHz(n.midi), 0.12, Pluck(0.35), 0.006);
    }
    Room(t, 0.4);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: crystal-make-sounds RESOURCES_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path sound = root / "Sound", music = root / "Musice";
    std::error_code ec;
    std::filesystem::create_directories(sound, ec);
    std::filesystem::create_directories(music, ec);

    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Link_%02d.wav", i + 1);
        ok &= Write(sound / name, Link(i), 0.6);
    }
    ok &= Write(sound / "Click.wav", Click(), 0.5);
    ok &= Write(sound / "Star.wav", StarChime(), 0.7);
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Star_%02d.wav", i + 1);
        ok &= Write(sound / name, StarLit(i), 0.7);
    }
    ok &= Write(sound / "Win.wav", Win(), 0.75);
    ok &= Write(music / "Theme.wav", Theme(), 0.5);
    return ok ? 0 : 1;
}
