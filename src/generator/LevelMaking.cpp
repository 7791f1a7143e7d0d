#include "generator/LevelMaking.h"

#include <algorithm>
#include <cmath>

#include "generator/LevelRecipe.h"
#include "generator/PuzzleGate.h"

LevelMaking::LevelMaking(const LevelCode& code, std::vector<ItemPtr> items) : _code(code), _items(std::move(items)) {}

bool LevelMaking::Step()
{
    if (_done)
        return true;
    LevelRecipe recipe;
    recipe.width = _code.width;
    recipe.height = _code.height;
    recipe.itemCount = _code.placed;
    PuzzleGate::Rules rules;
    rules.pairs = _code.pairs;
    rules.maxTries = 1;
    rules.needsDeepStep = _code.difficulty != LevelCode::Difficulty::Easy;
    const PuzzleGate::Passed passed =
        PuzzleGate::Make(recipe, LevelRecipe::LevelSeed(_code.seed, _tries), _items, kMaxAttempts, rules);
    ++_tries;
    if (passed.level && InBand(passed.rating, _code)) {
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

int LevelMaking::HardFrom(int width, int height) { return std::max(2, width * height / 16); }

bool LevelMaking::InBand(const DeductionSolver::Rating& rating, const LevelCode& code)
{
    const int hardFrom = HardFrom(code.width, code.height);
    switch (code.difficulty) {
    case LevelCode::Difficulty::Easy:
        return rating.simpleOnly();
    case LevelCode::Difficulty::Medium:
        return rating.solved && rating.deepSteps >= 1 && rating.deepSteps < hardFrom;
    case LevelCode::Difficulty::Hard:
        return rating.score() >= hardFrom;
    }
    return false;
}

LevelCode LevelMaking::ForBoard(int width, int height, LevelCode::Difficulty difficulty, std::uint64_t seed,
                                int itemCount)
{
    // The pack's boards: 5 x 5 has 5 pairs, 7 x 7 has 9, 9 x 9 has 13, 9 x 11 has 15; the
    // placer lays a little over half of them.
    const int area = width * height;
    const int pairs = std::clamp(static_cast<int>(std::lround(2.0 + area / 7.3)), 1,
                                 std::min({LevelCode::kMaxPairs, area / 2, itemCount}));
    const int placed = std::max(1, pairs / 2 + 1);
    return LevelCode::Made(width, height, pairs, placed, difficulty, seed);
}
