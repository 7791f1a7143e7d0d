// Making the level a code names: the same level however the tries are spread, and the level
// the code asks for.
#include <gtest/gtest.h>

#include <thread>

#include "generator/GeneratorTestKit.h"
#include "generator/LevelMaking.h"
#include "generator/LevelQuality.h"
#include "solver/SolutionCounter.h"

// Makes levels from codes and checks them from outside. ForBoard turns a board size, band, seed
// and item count into a LevelCode, and LevelMaking, given that code and as many items, yields the
// GameLevel through Run, or through Step until it reports the end. The finished level is then
// solved and rated again rather than taken at its word, or turned into text with Describe so that
// two makings can be compared. The last two tests make no level: they hold the arithmetic of bands
// and pair counts and the refusal texts to tables.
TEST(LevelMaking, TheCodesLevelIsUniqueOfItsSizePairsAndBand)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    for (LevelMaking::Difficulty band : {LevelMaking::Difficulty::Easy, LevelMaking::Difficulty::Medium, LevelMaking::Difficulty::Hard}) {
        const LevelCode code = LevelMaking::ForBoard(7, 8, band, 42, 17);
        SCOPED_TRACE(code.Text());
        LevelMaking making(code, items);
        const std::shared_ptr<GameLevel> level = making.Run();
        // The assertion leaves the test on a null level, since the lines below read through the
        // pointer.
        ASSERT_TRUE(level);
        EXPECT_EQ(level->xCount(), 7);
        EXPECT_EQ(level->yCount(), 8);
        // 7 x 8 is 56 cells, and 56 / 8 gives the 7 pairs.
        EXPECT_EQ(level->targetPointCount(), 7) << "one pair per eight cells";
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*level);
        EXPECT_EQ(SolutionCounter(puzzle).Solve().solutions, 1u);
        // A fresh solver rates the finished level, so the rating the making reports is held
        // against one worked out from the board alone.
        const int rating = DeductionSolver(puzzle).Rate().score();
        EXPECT_EQ(rating, making.rating().score());
        EXPECT_GE(rating, code.leastRating);
        EXPECT_LE(rating, code.mostRating);
        EXPECT_EQ(LevelQuality::Faults(*level), std::vector<std::string>{}) << "the quality rules hold";
    }
}

// Levels are compared by their Describe text. One is made on this thread, one on a new thread
// after other draws, and one in steps; a making that took numbers from the shared engine::Random
// would come out different.
TEST(LevelMaking, TheSameCodeGivesTheSameLevelOnAnyThreadAndAfterAnyDraws)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    const LevelCode code = LevelMaking::ForBoard(8, 8, LevelMaking::Difficulty::Medium, 7, 17);
    const std::string here = Describe(*LevelMaking(code, items).Run());

    std::string there;
    // The join comes before the comparison, so the text the thread writes is complete when it is
    // read here.
    std::thread([&] {
        engine::Random::InitState(99);
        engine::Random::Range(0, 10);
        there = Describe(*LevelMaking(code, items).Run());
    }).join();
    EXPECT_EQ(there, here);

    // Step by step, with the game drawing its own numbers between the steps.
    LevelMaking stepped(code, items);
    // Step gives true once the making has ended, and level() is read only after that. The draw in
    // the loop body runs between two steps, where a real game would use the same generator.
    while (!stepped.Step())
        engine::Random::Range(0, 100);
    EXPECT_EQ(Describe(*stepped.level()), here);
}

TEST(LevelMaking, BandsFollowTheBoardsSizeAndNameTheirCodes)
{
    using D = LevelMaking::Difficulty;
    // On one board the bands adjoin without gap or overlap: 9 x 9 has 1 to 5, 6 to 10 and 11 to
    // 19. The top stops at 24, so on 16 x 16 Hard shrinks to the single rating 24.
    const struct {
        int width, height;
        D band;
        int least, most;
    } cases[] = {
        {5, 5, D::Easy, 1, 1},   {5, 5, D::Medium, 2, 2},   {5, 5, D::Hard, 3, 7},
        {9, 9, D::Easy, 1, 5},   {9, 9, D::Medium, 6, 10},  {9, 9, D::Hard, 11, 19},
        {12, 12, D::Hard, 19, 24}, {16, 16, D::Hard, 24, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + LevelMaking::DifficultyName(c.band));
        const LevelMaking::Ratings r = LevelMaking::BandRatings(c.width, c.height, c.band);
        EXPECT_EQ(r.least, c.least);
        EXPECT_EQ(r.most, c.most);
        const LevelCode code = LevelMaking::ForBoard(c.width, c.height, c.band, 3, 17);
        // The band is read back from the code, which has to carry enough to tell the three apart.
        EXPECT_EQ(LevelMaking::DifficultyOf(code), c.band);
    }
    // The ratings 13 to 17 lie inside Hard's 11 to 19 on this board and still name no band, so
    // lying within a band is not enough.
    EXPECT_EQ(LevelMaking::DifficultyOf(LevelCode::Made(9, 9, 10, 13, 17, 1)), std::nullopt) << "the pack's own band";
    // One pair per eight cells up to 8 x 8, per nine from 9 x 9, within the quality rules and the items.
    EXPECT_EQ(LevelMaking::ForBoard(6, 6, D::Easy, 1, 17).pairs, 5);
    EXPECT_EQ(LevelMaking::ForBoard(8, 8, D::Easy, 1, 17).pairs, 8);
    // 8 x 9 already counts by nine: 72 / 9 is 8, where one per eight would give 9.
    EXPECT_EQ(LevelMaking::ForBoard(8, 9, D::Easy, 1, 17).pairs, 8);
    EXPECT_EQ(LevelMaking::ForBoard(9, 9, D::Easy, 1, 17).pairs, 9);
    EXPECT_EQ(LevelMaking::ForBoard(9, 11, D::Easy, 1, 17).pairs, 11);
    EXPECT_EQ(LevelMaking::ForBoard(3, 3, D::Easy, 1, 17).pairs, 1);
    // 144 / 9 would be 16 pairs, but each pair needs an item of its own and there are 10.
    EXPECT_EQ(LevelMaking::ForBoard(12, 12, D::Easy, 1, 10).pairs, 10);
}

TEST(LevelMaking, ACodeNoLevelCanHaveIsRefusedBeforeAnyTry)
{
    // An empty refusal marks a code that can be made. The 18 pairs break both the item count and
    // the board's 6 to 11, and the text names the items, so that check comes first. The pair of
    // cases at 19 and 20 puts the limit exactly at the top of Hard for 9 x 9; a highest rating of
    // 31 is no reason to refuse.
    const struct {
        LevelCode code;
        std::string refusal;
    } cases[] = {
        {LevelCode::Made(9, 9, 10, 2, 6, 1), ""},
        {LevelCode::Made(9, 9, 18, 0, 1, 1), "asks for 18 pairs; there are 17 items"},
        {LevelCode::Made(9, 9, 12, 0, 1, 1), "asks for 12 pairs; a 9 x 9 board holds 6 to 11"},
        {LevelCode::Made(9, 9, 5, 0, 1, 1), "asks for 5 pairs; a 9 x 9 board holds 6 to 11"},
        {LevelCode::Made(9, 9, 9, 19, 31, 1), ""},
        {LevelCode::Made(9, 9, 9, 20, 31, 1), "asks for a rating of at least 20; a 9 x 9 board is made up to 19"},
        {LevelCode::Made(14, 14, 17, 31, 31, 1), "asks for a rating of at least 31; a 14 x 14 board is made up to 24"},
    };
    for (const auto& c : cases) {
        const std::string refusal = LevelMaking::Refusal(c.code, 17);
        // An accepted code gives an empty text without the "the code ..." prefix, so the two
        // outcomes are compared separately.
        if (c.refusal.empty())
            EXPECT_EQ(refusal, "");
        else
            EXPECT_EQ(refusal, "the code " + c.code.Text() + " " + c.refusal);
    }
}
