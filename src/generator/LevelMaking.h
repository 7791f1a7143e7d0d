// Makes the level a code names, one try of the puzzle gate at a time, so that the work can be
// spread over frames or run on another thread with the same result.
//
// The tries are the puzzle gate's weaving on the code's seed with the code's pairs and rating,
// under the gate's quality rules, one weaver's path reshaped further by each; the first try
// that passes gives the level, so the same code gives the same level, byte for byte, however
// the tries are spread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/LevelCode.h"
#include "generator/PuzzleGate.h"
#include "model/GameLevel.h"
#include "solver/DeductionSolver.h"

class LevelMaking {
public:
    static constexpr int kMaxTries = 5000;

    // The bands of the chooser and the daily level, easy first.
    enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };
    static const char* DifficultyName(Difficulty difficulty);

    struct Board {
        int width, height;
    };
    // The boards endless play offers, each with every band: boards on which 200 levels of a
    // band are 190 different puzzles or more (5 x 5 has too few), up to the pack's largest
    // (a larger one takes longer to make than a player should wait).
    static constexpr std::array<Board, 5> kEndlessBoards = {{{6, 6}, {7, 7}, {8, 8}, {9, 9}, {9, 10}}};

    // Why no level can be made from a made level's code with that many items to draw from:
    // more pairs than items, or than the quality rules allow on its board, or a least rating
    // past its board's hard band (no band of the chooser asks for more, and levels that hard
    // are too rare to find). Empty when one can.
    static std::string Refusal(const LevelCode& code, int itemCount);

    // `code` must be a made level's; `items` is the item catalogue the pairs are drawn from.
    LevelMaking(const LevelCode& code, std::vector<ItemPtr> items);
    LevelMaking(LevelMaking&&) noexcept;
    ~LevelMaking();

    // Runs the next try; true once the making has ended, with a level or with none after
    // kMaxTries tries.
    bool Step();
    // Steps to the end and gives the level (none when every try failed).
    std::shared_ptr<GameLevel> Run();

    bool done() const { return _done; }
    const std::shared_ptr<GameLevel>& level() const { return _level; }
    int tries() const { return _tries; }
    const DeductionSolver::Rating& rating() const { return _rating; }

    // The pairs of a made level on a board: one per eight cells up to 8 x 8, growing to one per
    // nine on 9 x 9 and larger boards for longer lines, within the quality rules.
    static int PairsFor(int width, int height);
    // A made level's code for a board of that size: PairsFor's pairs (at most one per item)
    // and the band's ratings.
    static LevelCode ForBoard(int width, int height, Difficulty difficulty, std::uint64_t seed, int itemCount);
    // The ratings of a band on a board. No band holds levels decided by the simple rules before
    // the first move. Larger boards hold more deeper steps before they feel hard, s = one per
    // 16 cells (at least 1): easy 1 to s, medium s + 1 to 2s, hard 2s + 1 to 3s + 4, and
    // no band past kMostRating, beyond which levels the rating finishes are too rare to find.
    static constexpr int kMostRating = 24;
    struct Ratings {
        int least, most;
    };
    static Ratings BandRatings(int width, int height, Difficulty difficulty);
    // The band whose ratings the code has; none for a code with other ones.
    static std::optional<Difficulty> DifficultyOf(const LevelCode& code);

private:
    LevelCode _code;
    std::unique_ptr<PuzzleGate::Weaving> _weaving;
    int _tries = 0;
    bool _done = false;
    std::shared_ptr<GameLevel> _level;
    DeductionSolver::Rating _rating;
};
