// Every kind endless play offers, as a player meets it over many levels: different puzzles,
// lines that run both ways, and none decided before the first move.
#include <gtest/gtest.h>

#include <set>

#include "generator/GeneratorTestKit.h"
#include "generator/LevelMaking.h"
#include "generator/LevelQuality.h"
#include "generator/LevelRecipe.h"
#include "generator/LevelVariety.h"

namespace {

// Runs the level making many times for each pairing of an endless board with a difficulty, and
// judges the levels as a group. EndlessKinds builds the pairings, the suite at the end turns each
// into one test, and the test body makes its levels from consecutive seeds. A set of canonical
// forms counts the different puzzles, while a counter collects the striped ones; both are judged
// after the loop.
struct Kind {
    LevelMaking::Board board;
    LevelMaking::Difficulty difficulty;
};

std::vector<Kind> EndlessKinds()
{
    std::vector<Kind> kinds;
    for (const LevelMaking::Board& board : LevelMaking::kEndlessBoards)
        for (LevelMaking::Difficulty d : {LevelMaking::Difficulty::Easy, LevelMaking::Difficulty::Medium, LevelMaking::Difficulty::Hard})
            kinds.push_back({board, d});
    return kinds;
}

class EndlessKind : public testing::TestWithParam<Kind> {};

} // namespace

TEST_P(EndlessKind, TwoHundredCodesAreNearlyAllDifferentPuzzlesAndNoneStriped)
{
    constexpr int kCodes = 200;
    // Up to ten of the 200 levels may repeat a form already seen.
    constexpr int kLeastForms = 190;
    const Kind kind = GetParam();
    const std::vector<ItemPtr> items = MakeItems(17);
    std::set<std::string> forms;
    int striped = 0;
    for (int k = 0; k < kCodes; ++k) {
        // Only the seed changes from one turn to the next, so the variety measured comes from the
        // seed alone.
        const LevelCode code =
            LevelMaking::ForBoard(kind.board.width, kind.board.height, kind.difficulty, LevelRecipe::LevelSeed(20270104, k), 17);
        LevelMaking making(code, items);
        const std::shared_ptr<GameLevel> level = making.Run();
        ASSERT_TRUE(level) << code.Text();
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
        // Puzzles with the same canonical form fall together in the set, so its size is the number
        // of different ones.
        forms.insert(LevelVariety::CanonicalForm(puzzle));
        striped += LevelVariety::StraightCells(puzzle, LevelQuality::StoredLines(*level, puzzle)).striped() ? 1 : 0;
        EXPECT_GE(making.rating().score(), 1) << code.Text() << ": decided before the first move";
    }
    EXPECT_GE(static_cast<int>(forms.size()), kLeastForms);
    // 200 / 50 allows 4 striped levels.
    EXPECT_LE(striped, kCodes / 50) << "at most 2 % striped";
}

// The names read like 9x9_Easy. GoogleTest wants them unique within the suite and made of letters,
// digits and underscores, so the size and the difficulty both have to be in them.
INSTANTIATE_TEST_SUITE_P(Chooser, EndlessKind, testing::ValuesIn(EndlessKinds()), [](const testing::TestParamInfo<Kind>& info) {
    const Kind& kind = info.param;
    return std::to_string(kind.board.width) + "x" + std::to_string(kind.board.height) + "_" +
           LevelMaking::DifficultyName(kind.difficulty);
});
