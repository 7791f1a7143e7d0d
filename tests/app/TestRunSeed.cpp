// Where a run's random numbers start: given, fixed offscreen, from the clock in play.
#include "app/RunSeed.h"

#include <gtest/gtest.h>

#include <set>

TEST(RunSeed, PlayDrawsANewSeedEachRunWhileOffscreenAndGivenSeedsRepeat)
{
    EXPECT_EQ(SeedForRun(42, false), 42u);
    EXPECT_EQ(SeedForRun(42, true), 42u);
    EXPECT_EQ(SeedForRun(std::nullopt, true), SeedForRun(std::nullopt, true));
    std::set<std::uint64_t> inPlay;
    for (int i = 0; i < 8; ++i)
        inPlay.insert(SeedForRun(std::nullopt, false));
    EXPECT_EQ(inPlay.size(), 8u) << "every game starts its own sequence";
}
