// A level named by a short text that survives being typed, read aloud and put in a web address.
//
// A made level's code holds what makes it: the board size, the pairs of the finished level,
// the pairs the placer lays first, the difficulty and a 40-bit seed. A shipped level's code
// holds its place in the catalogue. Each character is one of 32 (digits and capitals without
// I, L, O and U), and the last one is a check character (Luhn mod 32) that catches any one
// mistyped character and nearly every swap of two neighbours. Reading forgives case, dashes
// and spaces, and takes O for 0 and I or L for 1.
//
//   made:    version, 'M', width, height, pairs, placed, difficulty, 8 of seed, check   (16)
//   shipped: version, 'S', 3 of catalogue position, check                             (6)
//
// written in groups of four, such as 1M78-A617-3F57-NC5A (the daily level of 2026-12-30).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LevelCode {
public:
    static constexpr int kVersion = 1;
    static constexpr int kMinSide = 3;
    static constexpr int kMaxSide = 16;
    static constexpr int kMaxPairs = 31;
    static constexpr int kSeedBits = 40;
    static constexpr int kMaxShipped = 32 * 32 * 32 - 1;

    enum class Kind { Made, Shipped };
    // Bands of the rating: easy levels are decided by simple deductions alone.
    enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };

    Kind kind = Kind::Made;
    int width = 5;
    int height = 5;
    // The finished level's pairs, and the pairs the placer lays before the gate's splits.
    int pairs = 5;
    int placed = 3;
    Difficulty difficulty = Difficulty::Easy;
    // Below 2^40.
    std::uint64_t seed = 0;
    // A shipped level's position in the catalogue, from 0 (its levelID).
    int shipped = 0;

    static LevelCode Made(int width, int height, int pairs, int placed, Difficulty difficulty, std::uint64_t seed);
    static LevelCode Shipped(int position);

    // The code as the player sees it, in groups of four. The fields must be in range (Read's rules).
    std::string Text() const;
    // None with one line in `error` naming what is wrong: a character, the length, the version,
    // the kind, the check character, or the field that is out of range.
    static std::optional<LevelCode> Read(std::string_view text, std::string& error);
    // Empty when every field is in range, else what is wrong.
    std::string Fault() const;

    static const char* DifficultyName(Difficulty difficulty);

    bool operator==(const LevelCode&) const = default;
};
