// Makes the level a code names, one try of the puzzle gate at a time, so that the work can be
// spread over frames or run on another thread with the same result.
//
// Try t runs the gate once on LevelRecipe::LevelSeed(code seed, t) and keeps its level when
// the rating falls in the code's difficulty band; the first try that passes gives the level,
// so the same code gives the same level, byte for byte, however the tries are spread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generator/LevelCode.h"
#include "model/GameLevel.h"
#include "solver/DeductionSolver.h"

class LevelMaking {
public:
    static constexpr int kMaxTries = 2000;
    static constexpr int kMaxAttempts = 10000;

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

    // A made level's code for a board of that size: the pair counts of the shipped pack's
    // boards, which grow with the board's area, up to one pair per item.
    static LevelCode ForBoard(int width, int height, LevelCode::Difficulty difficulty, std::uint64_t seed,
                              int itemCount);
    // Whether a rating falls in the code's band: easy is decided by simple deductions alone,
    // medium needs a few deeper steps, hard at least HardFrom of them or more than the
    // deductions can finish.
    static bool InBand(const DeductionSolver::Rating& rating, const LevelCode& code);
    // Larger boards hold more deeper steps before they feel hard: one per 16 cells, at least 2.
    static int HardFrom(int width, int height);

private:
    LevelCode _code;
    std::vector<ItemPtr> _items;
    int _tries = 0;
    bool _done = false;
    std::shared_ptr<GameLevel> _level;
    DeductionSolver::Rating _rating;
};
