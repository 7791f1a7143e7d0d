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
        EXPECT_TRUE(LevelMaking::InBand(making.rating(), band));
        EXPECT_TRUE(LevelMaking::InBand(DeductionSolver(LinkPuzzle::FromLevel(*level)).Rate(), band));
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

TEST(LevelMaking, BandsSplitTheRatings)
{
    DeductionSolver::Rating simple{true, 0, 3};
    DeductionSolver::Rating few{true, 2, 5};
    DeductionSolver::Rating many{true, 9, 9};
    DeductionSolver::Rating unfinished{false, 1, 4};
    const struct {
        DeductionSolver::Rating rating;
        LevelCode::Difficulty band;
    } cases[] = {{simple, LevelCode::Difficulty::Easy}, {few, LevelCode::Difficulty::Medium},
                 {many, LevelCode::Difficulty::Hard}, {unfinished, LevelCode::Difficulty::Hard}};
    for (const auto& c : cases) {
        for (LevelCode::Difficulty band : {LevelCode::Difficulty::Easy, LevelCode::Difficulty::Medium, LevelCode::Difficulty::Hard})
            EXPECT_EQ(LevelMaking::InBand(c.rating, band), band == c.band)
                << c.rating.deepSteps << " deep steps in " << LevelCode::DifficultyName(band);
    }
}
