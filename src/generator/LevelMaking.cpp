#include "generator/LevelMaking.h"

#include <algorithm>
#include <cmath>

#include "generator/LevelQuality.h"
#include "generator/LevelRecipe.h"
#include "generator/PuzzleGate.h"

LevelMaking::LevelMaking(const LevelCode& code, std::vector<ItemPtr> items) : _code(code), _items(std::move(items)) {}

std::string LevelMaking::Refusal(const LevelCode& code, int itemCount)
{
    const std::string asks = "the code " + code.Text() + " asks for " + std::to_string(code.pairs) + " pairs";
    if (code.pairs > itemCount)
        return asks + "; there are " + std::to_string(itemCount) + " items";
    GameLevel board;
    board.SetXYCount(code.width, code.height);
    const LinkPuzzle puzzle = LinkPuzzle::FromLevel(board);
    const int least = LevelQuality::LeastPairs(puzzle), most = LevelQuality::MostPairs(puzzle);
    if (code.pairs < least || code.pairs > most)
        return asks + "; a " + std::to_string(code.width) + " x " + std::to_string(code.height) + " board holds " +
               std::to_string(least) + " to " + std::to_string(most);
    return {};
}

bool LevelMaking::Step()
{
    if (_done)
        return true;
    LevelRecipe recipe;
    recipe.width = _code.width;
    recipe.height = _code.height;
    recipe.itemCount = _code.pairs;
    PuzzleGate::Rules rules;
    rules.pairs = _code.pairs;
    rules.maxTries = 1;
    rules.leastRating = _code.leastRating;
    rules.mostRating = _code.mostRating;
    const PuzzleGate::Passed passed =
        PuzzleGate::Weave(recipe, LevelRecipe::LevelSeed(_code.seed, _tries), _items, rules);
    ++_tries;
    if (passed.level) {
        _level = passed.level;
        _rating = passed.rating;
        _done = true;
    } else if (_tries >= kMaxTries) {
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
    const int s = std::max(1, width * height / 16);
    switch (difficulty) {
    case Difficulty::Easy:
        return {0, 1};
    case Difficulty::Medium:
        return {2, s + 1};
    case Difficulty::Hard:
        return {s + 2, std::min(3 * s + 4, LevelCode::kMaxRating)};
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

LevelCode LevelMaking::ForBoard(int width, int height, Difficulty difficulty, std::uint64_t seed, int itemCount)
{
    GameLevel board;
    board.SetXYCount(width, height);
    const LinkPuzzle puzzle = LinkPuzzle::FromLevel(board);
    const int pairs = std::clamp(static_cast<int>(std::lround(width * height / 8.0)), LevelQuality::LeastPairs(puzzle),
                                 std::max(LevelQuality::LeastPairs(puzzle), LevelQuality::MostPairs(puzzle)));
    const Ratings ratings = BandRatings(width, height, difficulty);
    return LevelCode::Made(width, height, std::min({pairs, itemCount, LevelCode::kMaxPairs}), ratings.least,
                           ratings.most, seed);
}
