// Makes the level a code names, one try of the puzzle gate at a time, so that the work can be
// spread over frames or run on another thread with the same result.
//
// Try t weaves once on LevelRecipe::LevelSeed(code seed, t) with the code's pairs and rating,
// under the gate's quality rules; the first try that passes gives the level, so the same code
// gives the same level, byte for byte, however the tries are spread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/LevelCode.h"
#include "model/GameLevel.h"
#include "solver/DeductionSolver.h"

class LevelMaking {
public:
    static constexpr int kMaxTries = 5000;

    // The bands of the chooser and the daily level, easy first.
    enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };
    static const char* DifficultyName(Difficulty difficulty);

    // Why no level can be made from a made level's code with that many items to draw from:
    // more pairs than items, or than the quality rules allow on its board. Empty when one can.
    static std::string Refusal(const LevelCode& code, int itemCount);

    // `code` must be a made level's; `items` is the item catalogue the pairs are drawn from.
    LevelMaking(const LevelCode& code, std::vector<ItemPtr> items);

    // Runs the next try; true once the making has ended, with a level or with none after
    // kMaxTries tries.
    bool Step();
    // Steps to the end and gives the level (none when every try failed).
    std::shared_ptr<GameLevel> Run();

    bool done() const { return _done; }
    const std::shared_ptr<GameLevel>& level() const { return _level; }
    int tries() const { return _tries; }
    const DeductionSolver::Rating& rating() const { return _rating; }

    // A made level's code for a board of that size: the shipped pack's pairs for such a board
    // (one per eight cells, within the quality rules, at most one per item) and the band's ratings.
    static LevelCode ForBoard(int width, int height, Difficulty difficulty, std::uint64_t seed, int itemCount);
    // The ratings of a band on a board: easy is decided by simple deductions or one deeper step;
    // larger boards hold more deeper steps before they feel hard, s = one per 16 cells (at
    // least 1): medium 2 to s + 1, hard s + 2 to 3s + 4.
    struct Ratings {
        int least, most;
    };
    static Ratings BandRatings(int width, int height, Difficulty difficulty);
    // The band whose ratings the code has; none for a code with other ones.
    static std::optional<Difficulty> DifficultyOf(const LevelCode& code);

private:
    LevelCode _code;
    std::vector<ItemPtr> _items;
    int _tries = 0;
    bool _done = false;
    std::shared_ptr<GameLevel> _level;
    DeductionSolver::Rating _rating;
};
