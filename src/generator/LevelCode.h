// A level named by a short text that survives being typed, read aloud and put in a web address.
//
// Three kinds of code, each beginning with its kind's letter:
//
//   made:     'M', width, height, pairs, least, most rating, 8 of seed, check        (15)
//   board:    'B', the board as one number, check                                   (38 for 9 × 11, 12 pairs)
//   position: 'S', 3 of catalogue position, check                                   (5)
//
// A made level's code holds what makes it, the fields of a level pack's recipe: the board
// size, the pairs, the least and the most rating (the deeper steps a solver by deductions
// needs), and a 40-bit seed. A board code holds the puzzle itself: its size, holes, and each
// pair's item and two token cells, so that it opens the same puzzle whatever catalogue the game
// has. A position code holds a shipped level's place in the catalogue; the game still reads it,
// and writes it only when asked.
//
// Each character is one of 32 (digits and capitals without I, L, O and U). The last one is a
// check character over the field of 32 elements: the code's values are the coefficients of a
// polynomial that must vanish at a primitive element, so every single wrong character and every
// exchange of two characters up to 30 apart (neighbours included) is caught. Reading forgives
// case, dashes and spaces, and takes O for 0 and I or L for 1.
//
// The codes written before (version 1, "1M78-7247-3F57-NC5E", "1S00-XA") are still read; their
// check (Luhn mod 32) is weaker. Codes are written in groups of four, such as M787-2473-F57N-7.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameLevel.h"

class GameLevelManger;

class LevelCode {
public:
    static constexpr int kMinSide = 3;
    static constexpr int kMaxSide = 16;
    static constexpr int kMaxPairs = 31;
    static constexpr int kMaxRating = 31;
    static constexpr int kSeedBits = 40;
    static constexpr int kMaxShipped = 32 * 32 * 32 - 1;
    // A board code names its items by their place in the item catalogue, below this.
    static constexpr int kMaxItems = 32;

    enum class Kind { Made, Shipped, Board };

    // A puzzle as a board code holds it, cells numbered x + y × width. Pairs run in item
    // order, each from its token nearer the board's start, so one puzzle has one board.
    struct Board {
        struct Pair {
            // The item's place in the item catalogue.
            int item = 0;
            int a = 0;
            int b = 0;
            bool operator==(const Pair&) const = default;
        };
        int width = 0;
        int height = 0;
        // In board order.
        std::vector<int> holes;
        std::vector<Pair> pairs;

        // The puzzle of a level, or none with what no board code can hold in `fault` (a size,
        // a pair without both tokens, an item outside the catalogue's first kMaxItems).
        static std::optional<Board> Of(const GameLevel& level, const std::vector<ItemPtr>& items, std::string& fault);
        bool operator==(const Board&) const = default;
    };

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
    // A board code's puzzle; its width, height and pair count are the fields above.
    Board board;

    static LevelCode Made(int width, int height, int pairs, int leastRating, int mostRating, std::uint64_t seed);
    static LevelCode Shipped(int position);
    static LevelCode OfBoard(Board board);

    // The code as the player sees it, in groups of four. The fields must be in range (Read's rules).
    std::string Text() const;
    // The text a made level's progress is kept under, the same for a code read in either
    // version (its version-1 text, which the store has always used); Text() for the others.
    std::string StoreText() const;
    // None with one line in `error` naming what is wrong: a character, the length, the kind,
    // the check character, or the field that is out of range.
    static std::optional<LevelCode> Read(std::string_view text, std::string& error);
    // Empty when every field is in range, else what is wrong.
    std::string Fault() const;

    // A board code's level with the items of the catalogue and each pair's line from its first
    // solution, open from the start; none, with why in `error`, for an item the catalogue lacks
    // or a board without a solution.
    std::shared_ptr<GameLevel> BoardLevel(const std::vector<ItemPtr>& items, std::string& error) const;
    // The catalogue level whose puzzle is this board code's, wherever the catalogue has it; none.
    std::shared_ptr<GameLevel> FindIn(const GameLevelManger& catalogue, const std::vector<ItemPtr>& items) const;

    bool operator==(const LevelCode&) const = default;
};
