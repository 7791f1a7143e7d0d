// Level packs and recipes: what a pack file may say, and that a recipe and a seed make one level.
#include <gtest/gtest.h>

#include <set>

#include "generator/GeneratorTestKit.h"
#include "generator/LevelPack.h"
#include "generator/LevelRecipe.h"

namespace {

// Checks how pack text becomes a list of level entries, and how a recipe with a seed becomes a
// level. The pack tests parse JSON held in strings: one follows good values into the expanded
// entries, the other expects an error whose text leads to the faulty field. The helper here builds
// a pack with one group around the given levels, and its second argument must begin with a comma
// because it is spliced in right after the seed. The recipe tests compare whole levels through
// their text description, and check that the seeds derived for levels do not collide.
std::string Pack(const std::string& levels, const std::string& extra = "")
{
    return R"({ "format": "crystal-link-pack", "version": 2, "seed": 5)" + extra + R"(, "groups": [ { "name": "G", "levels": [)" +
           levels + "] } ] }";
}

} // namespace

TEST(LevelPack, ReadsGroupsAndExpandsCountsInPlayOrderWithRatingsSpread)
{
    const LevelPack pack = LevelPack::Parse(R"({ "format": "crystal-link-pack", "version": 2, "seed": 18446744073709551615,
      "groups": [ { "name": "A", "levels": [ { "size": [5, 6], "pairs": 4, "rating": [1, 2], "count": 4 }, { "size": [7, 7], "pairs": 6 } ] },
                  { "name": "B", "levels": [ { "size": [9, 9], "pairs": 8, "rating": [5, 9], "count": 2 } ] } ] })",
                                            "p.json", 17);
    // This is the largest unsigned 64-bit value. Reading it through a double would lose it, since
    // a double holds only 53 bits of precision.
    EXPECT_EQ(pack.seed, 18446744073709551615ull);
    EXPECT_TRUE(pack.hasSeed);
    EXPECT_FALSE(LevelPack::Parse(R"({ "format": "crystal-link-pack", "version": 2,
      "groups": [ { "name": "A", "levels": [ { "size": [5, 5], "pairs": 4 } ] } ] })", "p.json", 17).hasSeed)
        << "a seed may come from the command line";
    EXPECT_EQ(pack.maxTries, LevelPack::kDefaultMaxTries);
    ASSERT_EQ(pack.groups.size(), 2u);
    EXPECT_EQ(pack.groups[1].name, "B");
    const std::vector<LevelPack::Entry> levels = pack.Levels();
    // Counts are expanded in file order: 4 + 1 from the first group and 2 from the second make 7.
    // An entry without a count stands for one level.
    ASSERT_EQ(levels.size(), 7u);
    // group, width, height, pairs, rating: ratings evenly from least to most, in order.
    const int expected[7][5] = {{0, 5, 6, 4, 1}, {0, 5, 6, 4, 1}, {0, 5, 6, 4, 2}, {0, 5, 6, 4, 2},
                                {0, 7, 7, 6, 0}, {1, 9, 9, 8, 5}, {1, 9, 9, 8, 7}};
    // Four levels over ratings 1 to 2 come out as 1, 1, 2, 2. Two levels over 5 to 9 come out as 5
    // and 7, so the last level of an entry need not reach the highest rating. An entry without a
    // rating gets 0.
    for (int i = 0; i < 7; ++i) {
        const LevelPack::Entry& entry = levels[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(entry.group, expected[i][0]);
        EXPECT_EQ(entry.recipe.width, expected[i][1]);
        EXPECT_EQ(entry.recipe.height, expected[i][2]);
        EXPECT_EQ(entry.recipe.itemCount, expected[i][3]);
        EXPECT_EQ(entry.rating, expected[i][4]);
    }
}

TEST(LevelPack, FaultsNameTheField)
{
    const std::string level = R"({ "size": [5, 5], "pairs": 3 })";
    // Some texts hold more than one fault, and the expected message fixes which is reported first:
    // the wrong format comes before version 1, version and seed before the empty group list, and
    // the empty group name before its empty level list. List positions in the messages count from
    // 0, so the second level is levels[1].
    const std::pair<std::string, std::string> cases[] = {
        {"[]", "p.json: must be a JSON object"},
        {R"({ "format": "crystal-link-catalogue", "version": 1, "seed": 1, "groups": [] })", "p.json: format: must be \"crystal-link-pack\""},
        {R"({ "format": "crystal-link-pack", "version": 1, "seed": 1, "groups": [] })", "p.json: version: 1 is not supported (only 2)"},
        {R"({ "format": "crystal-link-pack", "version": 2, "seed": -1, "groups": [] })", "p.json: seed: must be a whole number from 0"},
        {R"({ "format": "crystal-link-pack", "version": 2, "seed": 1, "groups": [] })", "p.json: groups: must be a list of at least one group"},
        {Pack(level, R"(, "maxTries": 0)"), "p.json: maxTries: 0 is outside 1 to 1000000"},
        {Pack(level, R"(, "maxAttempts": 10)"), "p.json: maxAttempts: unknown key"},
        {Pack(level, R"(, "sead": 1)"), "p.json: sead: unknown key"},
        {Pack(""), "p.json: groups[0].levels: must be a list of at least one level"},
        {Pack(R"({ "size": [5, 5], "pairs": 3, "count": 0 })"), "p.json: groups[0].levels[0].count: 0 is outside 1 to 10000"},
        {Pack(R"({ "size": [5], "pairs": 3 })"), "p.json: groups[0].levels[0].size: must be [width, height]"},
        {Pack(R"({ "size": [5, 33], "pairs": 3 })"), "p.json: groups[0].levels[0].size: 33 is outside 1 to 32"},
        {Pack(R"({ "size": [5, 5], "pairs": 18 })"), "p.json: groups[0].levels[0].pairs: 18 is outside 1 to 17"},
        {Pack(R"({ "size": [5, 5] })"), "p.json: groups[0].levels[0].pairs: missing"},
        {Pack(R"({ "size": [5, 5], "pairs": 3, "rating": [4] })"), "p.json: groups[0].levels[0].rating: must be [least, most]"},
        {Pack(R"({ "size": [5, 5], "pairs": 3, "rating": [4, 2] })"), "p.json: groups[0].levels[0].rating: 2 is outside 4 to 999"},
        {Pack(level + R"(, { "size": [5, 5], "pairs": 3, "items": 3 })"), "p.json: groups[0].levels[1].items: unknown key"},
        {R"({ "format": "crystal-link-pack", "version": 2, "seed": 1, "groups": [ { "name": "", "levels": [] } ] })",
         "p.json: groups[0].name: must not be empty"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LevelPack::Parse(text, "p.json", 17);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const LevelPack::Error& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the message must begin with the expected text and may go on with more
            // detail.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(LevelRecipe, ASeedMakesOneLevelOnAPrivateSequence)
{
    const std::vector<ItemPtr> catalogue = MakeItems(10);
    LevelRecipe recipe;
    recipe.width = 6;
    recipe.height = 7;
    recipe.itemCount = 5;

    // Each call starts a new sequence from its seed, so no random state passes from one level to
    // the next and equal seeds can be compared directly.
    const auto make = [&](std::uint64_t seed) {
        engine::RandomSequence random(seed);
        return recipe.Make(random, catalogue, 10000);
    };
    const LevelRecipe::Made first = make(LevelRecipe::LevelSeed(9, 0));
    // Stops the test here if the board was not covered, before the level is read below.
    ASSERT_TRUE(first.result.covered);
    EXPECT_EQ(first.level->xCount(), 6);
    EXPECT_EQ(first.level->yCount(), 7);
    EXPECT_EQ(Describe(*make(LevelRecipe::LevelSeed(9, 0)).level), Describe(*first.level));
    EXPECT_NE(Describe(*make(LevelRecipe::LevelSeed(9, 1)).level), Describe(*first.level));

    // Named items are used as given, in their order.
    recipe.itemNames = {catalogue[7], catalogue[2]};
    // The item count is still 5 from above, yet the pairs must use exactly the two named items.
    // The set compares items by address, so they must be the catalogue's own objects and not equal
    // copies.
    const LevelRecipe::Made named = make(1);
    ASSERT_TRUE(named.result.covered);
    std::set<const Item*> used;
    for (const TargetPointPtr& pair : named.level->targetPoints)
        used.insert(pair->item.get());
    EXPECT_EQ(used, (std::set<const Item*>{catalogue[7].get(), catalogue[2].get()}));
}

TEST(LevelRecipe, LevelSeedsOfOneSetDiffer)
{
    std::set<std::uint64_t> seeds;
    for (std::uint64_t set : {0ull, 1ull, 20261229ull}) {
        for (int i = 0; i < 300; ++i)
            seeds.insert(LevelRecipe::LevelSeed(set, i));
    }
    // Three sets of 300 seeds give 900 only if no seed repeats, within one set or between two.
    EXPECT_EQ(seeds.size(), 900u);
}
