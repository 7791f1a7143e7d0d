/*
 * Runs the puzzle gate for one made level's code and works out which codes a board can have. A
 * making hands the code's recipe, seed and rules to a weaving, then each Step spends one try until
 * a try passes or the tries end; Run is just that loop. The static functions need no making:
 * BandRatings and PairsFor derive figures from the board size, ForBoard joins them into a code,
 * and Refusal tells without a try why a code cannot be made.
 */
#include "generator/LevelMaking.h"

#include <algorithm>
#include <cmath>

#include "generator/LevelQuality.h"
#include "generator/LevelRecipe.h"
#include "generator/PuzzleGate.h"

namespace {

// A bare board of that size, since a made level's code names no holes; LevelQuality's pair limits
// are then measured on it.
LinkPuzzle OpenBoard(int width, int height)
{
    GameLevel board;
    board.SetXYCount(width, height);
    return LinkPuzzle::FromLevel(board);
}

PuzzleGate::Rules RulesOf(const LevelCode& code)
{
    PuzzleGate::Rules rules;
    rules.pairs = code.pairs;
    rules.leastRating = code.leastRating;
    rules.mostRating = code.mostRating;
    return rules;
}

LevelRecipe RecipeOf(const LevelCode& code)
{
    LevelRecipe recipe;
    recipe.width = code.width;
    recipe.height = code.height;
    recipe.itemCount = code.pairs;
    return recipe;
}

} // namespace

LevelMaking::LevelMaking(const LevelCode& code, std::vector<ItemPtr> items)
    : _code(code), _weaving(std::make_unique<PuzzleGate::Weaving>(RecipeOf(code), code.seed, std::move(items), RulesOf(code)))
{
}

// The tries spent so far move along with the weaving, so the new object goes on where the old one
// stopped. The old one has no weaving left and must not be stepped.
LevelMaking::LevelMaking(LevelMaking&&) noexcept = default;
LevelMaking::~LevelMaking() = default;

std::string LevelMaking::Refusal(const LevelCode& code, int itemCount)
{
    const std::string asks = "the code " + code.Text() + " asks for " + std::to_string(code.pairs) + " pairs";
    if (code.pairs > itemCount)
        return asks + "; there are " + std::to_string(itemCount) + " items";
    const LinkPuzzle puzzle = OpenBoard(code.width, code.height);
    const int least = LevelQuality::LeastPairs(puzzle), most = LevelQuality::MostPairs(puzzle);
    const std::string board = "a " + std::to_string(code.width) + " x " + std::to_string(code.height) + " board";
    if (code.pairs < least || code.pairs > most)
        return asks + "; " + board + " holds " + std::to_string(least) + " to " + std::to_string(most);
    // Only the least rating has to be within reach; a code whose most rating lies higher still
    // passes. On 5 x 5 the hard band ends at 7, so a least rating of 8 is refused.
    const int reach = BandRatings(code.width, code.height, Difficulty::Hard).most;
    if (code.leastRating > reach)
        return "the code " + code.Text() + " asks for a rating of at least " + std::to_string(code.leastRating) + "; " + board +
               " is made up to " + std::to_string(reach);
    return {};
}

bool LevelMaking::Step()
{
    // Further calls after the end spend no try, so the level, the rating and the count of tries
    // stay as they were.
    if (_done)
        return true;
    ++_tries;
    // The try is judged before the limit, so a level found on the very last try still counts. A
    // weaving that can no longer weave ends the making early, without a level.
    if (_weaving->Try()) {
        _level = _weaving->passed().level;
        _rating = _weaving->passed().rating;
        _done = true;
    } else if (_tries >= kMaxTries || !_weaving->weavable()) {
        _done = true;
    }
    return _done;
}

std::shared_ptr<GameLevel> LevelMaking::Run()
{
    while (!Step()) {
    }
    return _level;
}

const char* LevelMaking::DifficultyName(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy:
        return "easy";
    case Difficulty::Medium:
        return "medium";
    case Difficulty::Hard:
        return "hard";
    }
    return "";
}

LevelMaking::Ratings LevelMaking::BandRatings(int width, int height, Difficulty difficulty)
{
    // Whole division: 9 x 10 gives 90 / 16 = 5, so easy is 1 to 5, medium 6 to 10 and hard 11 to
    // 19.
    const int s = std::max(1, width * height / 16);
    switch (difficulty) {
    case Difficulty::Easy:
        return {1, s};
    case Difficulty::Medium:
        return {s + 1, 2 * s};
    case Difficulty::Hard:
        // Both ends are capped, so the least never passes the most. On 12 x 12, s is 9 and 19 to
        // 31 becomes 19 to 24.
        return {std::min(2 * s + 1, kMostRating), std::min(3 * s + 4, kMostRating)};
    }
    return {0, 0};
}

std::optional<LevelMaking::Difficulty> LevelMaking::DifficultyOf(const LevelCode& code)
{
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const Ratings r = BandRatings(code.width, code.height, d);
        if (r.least == code.leastRating && r.most == code.mostRating)
            return d;
    }
    return std::nullopt;
}

int LevelMaking::PairsFor(int width, int height)
{
    const int cells = width * height;
    // Up to 64 cells this is 8 and from 72 cells 9; between them it grows with the board, which
    // holds the result at 8 pairs. 6 x 6 gives 36 / 8 = 4.5, rounded up to 5, and 9 x 9 gives 9.
    const double perPair = std::clamp(cells / 8.0, 8.0, 9.0);
    const LinkPuzzle puzzle = OpenBoard(width, height);
    // std::clamp needs its upper bound no lower than its lower one, and a board under 6 cells has
    // a least of 1 but a most of 0; hence the std::max.
    return std::clamp(static_cast<int>(std::lround(cells / perPair)), LevelQuality::LeastPairs(puzzle),
                      std::max(LevelQuality::LeastPairs(puzzle), LevelQuality::MostPairs(puzzle)));
}

LevelCode LevelMaking::ForBoard(int width, int height, Difficulty difficulty, std::uint64_t seed, int itemCount)
{
    const Ratings ratings = BandRatings(width, height, difficulty);
    // A small item catalogue can push the pairs below what the board needs: 9 x 10 with 5 items
    // gets 5 pairs where the least is 7, and Refusal then says so.
    return LevelCode::Made(width, height, std::min({PairsFor(width, height), itemCount, LevelCode::kMaxPairs}), ratings.least,
                           ratings.most, seed);
}
