// Making the level a code names: the same level however the tries are spread, and the level
// the code asks for.
#include <gtest/gtest.h>

#include <thread>

#include "generator/GeneratorTestKit.h"
#include "generator/LevelMaking.h"
#include "solver/SolutionCounter.h"

TEST(LevelMaking, TheCodesLevelIsUniqueOfItsSizePairsAndBand)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    for (LevelCode::Difficulty band : {LevelCode::Difficulty::Easy, LevelCode::Difficulty::Medium, LevelCode::Difficulty::Hard}) {
        const LevelCode code = LevelMaking::ForBoard(7, 8, band, 42, 17);
        SCOPED_TRACE(code.Text());
        LevelMaking making(code, items);
        const std::shared_ptr<GameLevel> level = making.Run();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->xCount(), 7);
        EXPECT_EQ(level->yCount(), 8);
        EXPECT_EQ(level->targetPointCount(), code.pairs);
        EXPECT_EQ(SolutionCounter(LinkPuzzle::FromLevel(*level)).Solve().solutions, 1u);
        EXPECT_TRUE(LevelMaking::InBand(making.rating(), code));
        EXPECT_TRUE(LevelMaking::InBand(DeductionSolver(LinkPuzzle::FromLevel(*level)).Rate(), code));
    }
}

TEST(LevelMaking, TheSameCodeGivesTheSameLevelOnAnyThreadAndAfterAnyDraws)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    const LevelCode code = LevelMaking::ForBoard(8, 8, LevelCode::Difficulty::Medium, 7, 17);
    const std::string here = Describe(*LevelMaking(code, items).Run());

    std::string there;
    std::thread([&] {
        engine::Random::InitState(99);
        engine::Random::Range(0, 10);
        there = Describe(*LevelMaking(code, items).Run());
    }).join();
    EXPECT_EQ(there, here);

    // Step by step, with the game drawing its own numbers between the steps.
    LevelMaking stepped(code, items);
    while (!stepped.Step())
        engine::Random::Range(0, 100);
    EXPECT_EQ(Describe(*stepped.level()), here);
}

TEST(LevelMaking, BandsSplitTheRatingsByTheBoardsSize)
{
    using Rating = DeductionSolver::Rating;
    const struct {
        int side;
        Rating rating;
        LevelCode::Difficulty band;
    } cases[] = {
        {5, {true, 0, 3}, LevelCode::Difficulty::Easy},   {5, {true, 1, 4}, LevelCode::Difficulty::Medium},
        {5, {true, 2, 5}, LevelCode::Difficulty::Hard},   {9, {true, 4, 5}, LevelCode::Difficulty::Medium},
        {9, {true, 5, 9}, LevelCode::Difficulty::Hard},   {9, {false, 1, 4}, LevelCode::Difficulty::Hard},
        {12, {true, 8, 9}, LevelCode::Difficulty::Medium}, {12, {true, 9, 9}, LevelCode::Difficulty::Hard},
    };
    for (const auto& c : cases) {
        for (LevelCode::Difficulty band : {LevelCode::Difficulty::Easy, LevelCode::Difficulty::Medium, LevelCode::Difficulty::Hard}) {
            const LevelCode code = LevelCode::Made(c.side, c.side, 5, 3, band, 1);
            EXPECT_EQ(LevelMaking::InBand(c.rating, code), band == c.band)
                << c.side << " x " << c.side << ", " << c.rating.deepSteps << " deep steps, in "
                << LevelCode::DifficultyName(band);
        }
    }
}
