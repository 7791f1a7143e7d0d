// A level named by a short text that survives being typed, read aloud and put in a web address.
//
// A made level's code holds what makes it, the fields of a level pack's recipe: the board
// size, the pairs, the least and the most rating (the deeper steps a solver by deductions
// needs), and a 40-bit seed. A shipped level's code holds its place in the catalogue. Each character is one of 32 (digits and capitals without
// I, L, O and U), and the last one is a check character (Luhn mod 32) that catches any one
// mistyped character and nearly every swap of two neighbours. Reading forgives case, dashes
// and spaces, and takes O for 0 and I or L for 1.
//
//   made:    version, 'M', width, height, pairs, least, most rating, 8 of seed, check   (16)
//   shipped: version, 'S', 3 of catalogue position, check                             (6)
//
// written in groups of four, such as 1M78-7247-3F57-NC5E (the daily level of 2026-12-30).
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
    static constexpr int kMaxRating = 31;
    static constexpr int kSeedBits = 40;
    static constexpr int kMaxShipped = 32 * 32 * 32 - 1;

    enum class Kind { Made, Shipped };

    Kind kind = Kind::Made;
    int width = 5;
    int height = 5;
    int pairs = 4;
    // The rating the level has, both ends included.
    int leastRating = 0;
    int mostRating = 0;
    // Below 2^40.
    std::uint64_t seed = 0;
    // A shipped level's position in the catalogue, from 0 (its levelID).
    int shipped = 0;

    static LevelCode Made(int width, int height, int pairs, int leastRating, int mostRating, std::uint64_t seed);
    static LevelCode Shipped(int position);

    // The code as the player sees it, in groups of four. The fields must be in range (Read's rules).
    std::string Text() const;
    // None with one line in `error` naming what is wrong: a character, the length, the version,
    // the kind, the check character, or the field that is out of range.
    static std::optional<LevelCode> Read(std::string_view text, std::string& error);
    // Empty when every field is in range, else what is wrong.
    std::string Fault() const;

    bool operator==(const LevelCode&) const = default;
};
