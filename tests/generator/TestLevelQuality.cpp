// The quality rules of a level and of a catalogue, and the line weaver that meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "generator/CatalogueReview.h"
#include "generator/GeneratorTestKit.h"
#include "generator/LevelQuality.h"
#include "generator/LevelVariety.h"
#include "generator/LineWeaver.h"
#include "generator/PuzzleGate.h"

namespace {

// Tests the rules for a good level and a good catalogue, and the weaver that lays lines over a
// whole board. The rule tests use boards and lines written by hand, with holes filled in from the
// last cell backwards, so each limit can be met or missed by a known amount. The catalogue test
// weaves real levels at fixed ratings, groups them and compares the review's messages word for
// word. The weaver tests take lines from seeded sequences, check them cell by cell, then pass them
// to the same quality and variety rules. Unreached ratings or too few woven boards fail a test.
LinkPuzzle Board(int width, int height, int holes = 0)
{
    LinkPuzzle puzzle;
    puzzle.width = width;
    puzzle.height = height;
    puzzle.hole.assign(static_cast<std::size_t>(width * height), 0);
    for (int k = 0; k < holes; ++k)
        puzzle.hole[static_cast<std::size_t>(width * height - 1 - k)] = 1;
    return puzzle;
}

// Lines given as cells (x, y); the rules look at lengths and ends, not at cover.
LevelQuality::Lines Lines(const LinkPuzzle& puzzle, const std::vector<std::vector<std::pair<int, int>>>& cells)
{
    // Cells keep the order given, so the first and last of each line are its two tokens.
    LevelQuality::Lines lines;
    for (const auto& line : cells) {
        lines.emplace_back();
        for (const auto& [x, y] : line)
            lines.back().push_back(puzzle.Index(x, y));
    }
    return lines;
}

// A straight line of n cells along row y from x = 0.
std::vector<std::pair<int, int>> Row(int y, int n)
{
    std::vector<std::pair<int, int>> line;
    for (int x = 0; x < n; ++x)
        line.emplace_back(x, y);
    return line;
}

} // namespace

TEST(LevelQuality, NamesEachRuleALevelBreaks)
{
    // Both shapes start at (0, 0) and end at (0, 1), so their tokens touch. They differ only in
    // length: u4 fills a 2 x 2 square, u6 goes round a 3 x 2 block.
    const auto u4 = std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto u6 = std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
    // A fault carries the index of its line, or -1 when it concerns the whole board. The most
    // pairs allowed is rounded down: 29 usable cells at one per 6 give 4. The fewest is rounded
    // up: 81 cells at one per 14 give 5.8, so 6. Where a case needs more lines than the board has
    // rows, row 0 is used twice.
    const struct Case {
        const char* what;
        LinkPuzzle board;
        std::vector<std::vector<std::pair<int, int>>> lines;
        std::vector<std::pair<int, std::string>> faults;
    } cases[] = {
        {"three long lines", Board(6, 6), {Row(2, 6), Row(3, 5), Row(4, 4)}, {}},
        {"a line of three cells is allowed on its own", Board(6, 6), {Row(2, 3), Row(3, 5), Row(4, 4)}, {}},
        {"two cells", Board(6, 6), {Row(2, 2), Row(3, 5), Row(4, 4)}, {{0, "a line of 2 cells (at least 3)"}}},
        {"touching tokens on four cells", Board(6, 6), {Row(2, 6), u4, Row(4, 4)},
         {{1, "its tokens touch and its line has 4 cells (at least 6 when they touch)"}}},
        {"touching tokens on six cells", Board(6, 6), {Row(2, 6), u6, Row(4, 4)}, {}},
        {"seven pairs on 36 cells", Board(6, 6), {Row(0, 3), Row(1, 3), Row(2, 3), Row(3, 3), Row(4, 3), Row(5, 3), Row(0, 4)},
         {{-1, "7 pairs on 36 usable cells (at most 6: one per 6 cells)"}}},
        {"holes count out", Board(6, 6, 7), {Row(0, 3), Row(1, 3), Row(2, 3), Row(3, 3), Row(4, 3)},
         {{-1, "5 pairs on 29 usable cells (at most 4: one per 6 cells)"}}},
        {"eight pairs on a board seven wide", Board(7, 7),
         {Row(0, 3), Row(1, 3), Row(2, 3), Row(3, 3), Row(4, 3), Row(5, 3), Row(6, 3), Row(0, 5)},
         {{-1, "8 pairs on 49 usable cells (at most 7: one per 7 cells)"}}},
        {"five pairs on 81 cells", Board(9, 9), {Row(0, 9), Row(1, 9), Row(2, 9), Row(3, 9), Row(4, 9)},
         {{-1, "5 pairs on 81 usable cells (at least 6: one per 14 cells)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelQuality::Lines lines = Lines(c.board, c.lines);
        std::vector<std::pair<int, std::string>> found;
        for (const LevelQuality::Fault& fault : LevelQuality::Faults(c.board, lines))
            found.emplace_back(fault.pair, fault.what);
        // Compares order as well as content, so the faults must come out in the order listed.
        EXPECT_EQ(found, c.faults);
        EXPECT_EQ(LevelQuality::Meets(c.board, lines), c.faults.empty());
    }
}

TEST(LevelQuality, PackFiguresBoundThreeCellLinesAndShortestLines)
{
    const LinkPuzzle board = Board(6, 6);
    LevelQuality::Figures rough;
    // One of the six lines has 3 cells, which is 16.7 %. The shortest lines of the two levels have
    // 3 and 4 cells, so their mean is 3.5.
    rough.Add(board, Lines(board, {Row(0, 3), Row(1, 5), Row(2, 6)}));
    rough.Add(board, Lines(board, {Row(0, 4), Row(1, 4), Row(2, 6)}));
    EXPECT_EQ(LevelQuality::PackFaults(rough), (std::vector<std::string>{
                                                   "lines of 3 cells are 16.7 % of the pairs (at most 8.0 %)",
                                                   "the shortest lines are 3.50 cells long on average (at least 4)"}));
    LevelQuality::Figures fine;
    fine.Add(board, Lines(board, {Row(0, 4), Row(1, 5), Row(2, 6)}));
    fine.Add(board, Lines(board, {Row(0, 5), Row(1, 4), Row(2, 6)}));
    EXPECT_EQ(LevelQuality::PackFaults(fine), std::vector<std::string>{});
    // Counts the board's cells and not the cells on lines: two boards of 36 over six pairs give
    // 12, while the lines here hold only 30 cells. The shortest lines are 4 and 4, which meets the
    // limit of 4 exactly.
    EXPECT_DOUBLE_EQ(fine.meanCellsPerPair(), 12.0);
    EXPECT_DOUBLE_EQ(fine.meanShortest(), 4.0);
}

TEST(CatalogueReview, RankCorrelationGivesTiesTheirMeanRank)
{
    EXPECT_DOUBLE_EQ(CatalogueReview::RankCorrelation({1, 2, 3, 4}), 1.0);
    EXPECT_DOUBLE_EQ(CatalogueReview::RankCorrelation({9, 5, 2, 0}), -1.0);
    // The values are ranked against their positions 1 to 4. The ties share ranks 1.5 and 3.5, so
    // the products of the deviations sum to 4 and the squares to 4 and 5, which gives 4 / sqrt(4 *
    // 5).
    EXPECT_NEAR(CatalogueReview::RankCorrelation({0, 0, 1, 1}), 4.0 / std::sqrt(20.0), 1e-12);
    // Two neighbours swapped: the squared rank differences sum to 2, and 1 - 6 * 2 / (4 * 15) is
    // 0.8.
    EXPECT_NEAR(CatalogueReview::RankCorrelation({1, 3, 2, 4}), 0.8, 1e-12);
}

// Two groups of woven 5 x 5 and 6 x 6 levels at planned ratings, and what the review says of them.
TEST(CatalogueReview, DifficultyMustClimbFromGroupToGroup)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    const auto level = [&](int side, int pairs, int rating, std::uint64_t seed) {
        LevelRecipe recipe;
        recipe.width = side;
        recipe.height = side;
        PuzzleGate::Rules rules;
        rules.pairs = pairs;
        // Equal bounds pin the rating to one value. If no such level is found within the tries,
        // the expectation below records a failure and the caller gets null.
        rules.leastRating = rating;
        rules.mostRating = rating;
        rules.maxTries = 20000;
        const PuzzleGate::Passed passed = PuzzleGate::Weave(recipe, seed, items, rules);
        EXPECT_TRUE(passed.level) << side << " x " << side << " at rating " << rating;
        return passed.level;
    };
    // Small boards hold few puzzles: a level that repeats one before it is woven again on the
    // next seed, unless the case asks for the first level again as the third.
    const auto catalogue = [&](const std::vector<std::vector<std::pair<int, int>>>& groups, bool repeatFirst) {
        auto made = std::make_shared<GameLevelManger>();
        std::vector<std::shared_ptr<GameLevel>> all;
        // Shared by all groups of one catalogue, so a puzzle may not come back in a later group
        // either. The form ignores turns, mirrors and colours, as the review does.
        std::set<std::string> forms;
        for (const auto& group : groups) {
            made->AddGroup();
            made->groups.back()->name = "G" + std::to_string(made->groupCount());
            for (const auto& [side, rating] : group) {
                std::shared_ptr<GameLevel> next;
                // When the first and third entries have the same size and rating, this is the seed
                // tried first for the first level, so the same puzzle comes back. Its form is not
                // checked, and the loop below is skipped because a level is already there.
                if (repeatFirst && all.size() == 2)
                    next = level(side, side - 1, rating, static_cast<std::uint64_t>(side * 100 + rating));
                // Seeds step by 1000, which keeps them apart from those of other sizes and
                // ratings. With two entries {5, 1}, the second starts on 501 like the first, is
                // turned down as a repeat and goes on to 1501.
                for (int seed = 0; !next && seed < 50; ++seed) {
                    next = level(side, side - 1, rating, static_cast<std::uint64_t>(side * 100 + rating + 1000 * seed));
                    if (next && !forms.insert(LevelVariety::CanonicalForm(LinkPuzzle::FromLevel(*next))).second)
                        next = nullptr;
                }
                EXPECT_TRUE(next) << "a new puzzle at rating " << rating;
                all.push_back(next);
                made->groups.back()->AddLevel(next);
            }
        }
        made->LinkLevels();
        return made;
    };
    // Each inner pair is board side and rating. For {1, 2, 3} then {1, 2, 5} the medians are both
    // 2, so the second group does not rise, and its lowest rating 1 lies below 2. With ties
    // sharing ranks, the ratings rank 1.5, 3.5, 5, 1.5, 3.5, 6 against positions 1 to 6, which
    // gives 9.5 / sqrt(16.5 * 17.5) = 0.559. A group may start exactly at the median before it, as
    // {2, 3, 4} does after {1, 2, 3}. Rating 0 brings a fault only after the first group.
    const struct Case {
        const char* what;
        std::vector<std::vector<std::pair<int, int>>> groups;
        std::vector<std::string> faults;
        std::vector<std::string> climbFaults;
        // The third level made as the first one is.
        bool repeatFirst = false;
    } cases[] = {
        {"climbing", {{{5, 1}, {5, 1}, {5, 2}}, {{5, 2}, {6, 3}, {6, 4}}}, {}, {}},
        {"one puzzle twice",
         {{{5, 1}, {5, 1}, {5, 1}}, {{5, 2}, {6, 3}, {6, 4}}},
         {"group G1, level 3: the same puzzle as group G1, level 1 (turned, mirrored or in other colours)"},
         {},
         true},
        {"a second group that starts low and stays there",
         {{{5, 1}, {5, 2}, {5, 3}}, {{5, 1}, {5, 2}, {5, 5}}},
         {},
         {"group G2: its easiest level is rated 1, below group G1's median 2",
          "group G2: its median rating 2 does not rise above group G1's 2",
          "the rank correlation of rating with level number is 0.559 (at least 0.9)"}},
        {"a smaller board after a larger one, and a second change",
         {{{5, 1}, {5, 2}, {5, 3}}, {{6, 2}, {5, 3}, {6, 4}}},
         {},
         {"group G2, level 2: a 5 x 5 board after a larger 6 x 6 one (smaller boards first)",
          "group G2: the board size changes 2 times (at most once)",
          "the rank correlation of rating with level number is 0.853 (at least 0.9)"}},
        {"decided before the first move after the first group",
         {{{5, 0}, {5, 2}, {5, 3}}, {{5, 0}, {6, 3}, {6, 4}}},
         {"group G2, level 1: decided by the simple rules before the first move (after the first group every level needs a deeper step)"},
         {"group G2: its easiest level is rated 0, below group G1's median 2",
          "the rank correlation of rating with level number is 0.706 (at least 0.9)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CatalogueReview review = CatalogueReview::Of(*catalogue(c.groups, c.repeatFirst));
        EXPECT_EQ(review.faults, c.faults);
        EXPECT_EQ(review.climbFaults, c.climbFaults);
        EXPECT_EQ(review.groups.size(), c.groups.size());
    }
}

TEST(LineWeaver, CoversTheBoardWithLongLinesOfNoEasyShape)
{
    // The last case is a single row of four cells, where one line has to take the whole board.
    const struct {
        int width, height, pairs;
    } cases[] = {{5, 5, 4}, {9, 9, 10}, {3, 7, 2}, {12, 12, 17}, {4, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::RandomSequence random(3);
        LineWeaver weaver(c.width, c.height, random);
        // A path may have no cut that fits; most do.
        int woven = 0;
        // One weaver serves all rounds, so each round goes on from the state the last one left. A
        // round without lines is skipped, and the check after the loop fails if 100 rounds do not
        // give 20 sets.
        for (int round = 0; round < 100 && woven < 20; ++round) {
            const std::optional<LevelQuality::Lines> lines = weaver.Weave(c.pairs);
            if (!lines)
                continue;
            ++woven;
            ASSERT_EQ(lines->size(), static_cast<std::size_t>(c.pairs));
            // Holds the line number of each cell, with -1 for none. It catches a cell used twice
            // while it is filled, and afterwards shows uncovered cells and squares.
            std::vector<int> lineOf(static_cast<std::size_t>(c.width * c.height), -1);
            for (std::size_t k = 0; k < lines->size(); ++k) {
                const std::vector<int>& line = (*lines)[k];
                ASSERT_GE(line.size(), static_cast<std::size_t>(LineWeaver::kShortestPiece));
                for (std::size_t i = 0; i < line.size(); ++i) {
                    ASSERT_EQ(lineOf[static_cast<std::size_t>(line[i])], -1) << "cell " << line[i] << " is on two lines";
                    lineOf[static_cast<std::size_t>(line[i])] = static_cast<int>(k);
                    if (i > 0) {
                        const int a = line[i - 1];
                        const int b = line[i];
                        // Compares column and row apart, because neighbouring indexes need not be
                        // neighbouring cells: at width 5, cells 4 and 5 lie at the end of one row
                        // and the start of the next, and the sum is 4 + 1 = 5.
                        EXPECT_EQ(std::abs(a % c.width - b % c.width) + std::abs(a / c.width - b / c.width), 1);
                    }
                }
            }
            for (int cell = 0; cell < c.width * c.height; ++cell)
                ASSERT_GE(lineOf[static_cast<std::size_t>(cell)], 0) << "cell " << cell << " is on no line";
            // No square of four cells on one line: the easiest second solution there is.
            for (int y = 0; y + 1 < c.height; ++y) {
                for (int x = 0; x + 1 < c.width; ++x) {
                    const int at = x + y * c.width;
                    const int k = lineOf[static_cast<std::size_t>(at)];
                    EXPECT_FALSE(k == lineOf[static_cast<std::size_t>(at + 1)] && k == lineOf[static_cast<std::size_t>(at + c.width)] &&
                                 k == lineOf[static_cast<std::size_t>(at + c.width + 1)])
                        << "a square at " << x << ", " << y;
                }
            }
            const LinkPuzzle puzzle = weaver.Puzzle(*lines);
            EXPECT_TRUE(puzzle.wellFormed());
            // Of the boards above only the 4 x 1 one has fewer than 14 cells. Its single pair
            // already breaks the limit of one per 6 cells, so it is excused.
            EXPECT_TRUE(LevelQuality::Faults(puzzle, *lines).empty() || c.width * c.height < 14);
            // On the one-row board the line cannot help running along an edge, so that board is
            // left out.
            if (c.width >= 3 && c.height >= 3) {
                EXPECT_EQ(LevelVariety::EdgeLines(puzzle, *lines), 0) << "no line straight along an edge";
            }
        }
        EXPECT_EQ(woven, 20);
    }
    // One seed, one run of lines; and no room, no lines.
    engine::RandomSequence a(8), b(8);
    // Each weaver needs a sequence of its own: drawing from a shared one would give them different
    // numbers.
    LineWeaver first(7, 7, a), second(7, 7, b);
    EXPECT_EQ(first.Weave(6), second.Weave(6));
    EXPECT_FALSE(first.Weave(13)) << "13 lines of 4 cells need 52";
}

// A young path is a snake of parallel rows; a fresh weaver's first cut must not show it.
TEST(LineWeaver, AFreshWeaverHasForgottenItsStartingSnake)
{
    for (const auto& [width, height, pairs] : {std::tuple{9, 9, 9}, {8, 8, 8}, {9, 10, 10}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        double share = 0;
        int woven = 0;
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            engine::RandomSequence random(seed);
            // A new weaver for each seed, asked only once, so just first cuts are measured. Later
            // cuts from the same weaver could hide a poorly mixed start.
            LineWeaver weaver(width, height, random);
            const std::optional<LevelQuality::Lines> lines = weaver.Weave(pairs);
            if (!lines)
                continue;
            share += LevelVariety::StraightCells(weaver.Puzzle(*lines), *lines).commonerShare();
            ++woven;
        }
        // More than half of the 40 seeds must give lines, so the mean rests on enough boards and
        // the division below cannot be by zero.
        ASSERT_GT(woven, 20);
        // An even mix is 0.5; the snake's rows gave 0.85.
        EXPECT_LT(share / woven, 0.66);
    }
}
