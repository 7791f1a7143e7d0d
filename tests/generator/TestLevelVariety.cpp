// What tells puzzles apart, and what marks a board as striped.
#include <gtest/gtest.h>

#include "generator/LevelVariety.h"

namespace {

// A puzzle from rows of text: '.' an empty cell, '#' a hole, a letter a token of that pair.
LinkPuzzle Board(const std::vector<std::string>& rows)
{
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long.
    LinkPuzzle puzzle;
    puzzle.height = static_cast<int>(rows.size());
    puzzle.width = static_cast<int>(rows.front().size());
    puzzle.hole.assign(static_cast<std::size_t>(puzzle.width * puzzle.height), 0);
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int cell = puzzle.Index(x, y);
            if (c == '#')
                puzzle.hole[static_cast<std::size_t>(cell)] = 1;
            if (c < 'a' || c > 'z')
                continue;
            // The letter gives the pair's index, so letters should run from 'a' without gaps; a
            // skipped one would leave a pair with no tokens. In reading order the first token
            // becomes a and the second b, told apart by a still being negative. Each letter must
            // therefore stand exactly twice.
            const auto k = static_cast<std::size_t>(c - 'a');
            if (puzzle.pairs.size() <= k)
                puzzle.pairs.resize(k + 1);
            (puzzle.pairs[k].a < 0 ? puzzle.pairs[k].a : puzzle.pairs[k].b) = cell;
        }
    }
    return puzzle;
}

} // namespace

TEST(LevelVariety, OnePuzzleHasOneFormUnderEveryTurnMirrorAndColouring)
{
    // The quarter turn is clockwise: the left column read from the bottom up, "a#a", becomes the
    // top row. In the last case the same cells hold tokens, but (3, 0) and (3, 1) have changed
    // pairs, so the form must depend on which tokens belong together and not only on where tokens
    // stand.
    const std::string form = LevelVariety::CanonicalForm(Board({"a..b", "#..c", "a.cb"}));
    const struct {
        const char* what;
        std::vector<std::string> rows;
        bool same;
    } cases[] = {
        {"other colours", {"c..a", "#..b", "c.ba"}, true},
        {"mirrored left to right", {"b..a", "c..#", "bc.a"}, true},
        {"mirrored top to bottom", {"a.cb", "#..c", "a..b"}, true},
        {"turned a quarter, the board now 3 x 4", {"a#a", "...", "c..", "bcb"}, true},
        {"turned half way", {"bc.a", "c..#", "b..a"}, true},
        {"a token moved", {"a..b", "#.c.", "a.cb"}, false},
        {"a hole where a cell was", {"a..b", "##.c", "a.cb"}, false},
        {"two pairs' tokens swapped", {"a..c", "#..b", "a.cb"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelVariety::CanonicalForm(Board(c.rows)) == form, c.same);
    }
}

TEST(LevelVariety, StraightCellsCountByDirectionAndEdgeLinesByShape)
{
    // 4 x 3: a turning line round the top, one straight down the right edge, one straight
    // across the middle's left part.
    const LinkPuzzle puzzle = Board({"....", "....", "...."});
    const auto cell = [&](int x, int y) { return puzzle.Index(x, y); };
    const LevelQuality::Lines lines = {
        {cell(0, 1), cell(0, 0), cell(1, 0), cell(2, 0)},
        {cell(3, 0), cell(3, 1), cell(3, 2)},
        {cell(1, 1), cell(2, 1)},
        {cell(0, 2), cell(1, 2), cell(2, 2)},
    };
    // Only cells with a neighbour on both sides in one direction count. Line ends do not, nor does
    // the corner at (0, 0), and the line of two cells adds nothing.
    const LevelVariety::Straights straights = LevelVariety::StraightCells(puzzle, lines);
    EXPECT_EQ(straights.across, 2) << "(1, 0) and (1, 2)";
    EXPECT_EQ(straights.down, 1) << "(3, 1)";
    EXPECT_DOUBLE_EQ(straights.commonerShare(), 2.0 / 3.0);
    EXPECT_FALSE(straights.striped());
    // 9 of 11 is 81.8 %, just over the limit. 8 of 10 is exactly 80 % and still passes, so the
    // share must be greater than 80 % to count as striped.
    EXPECT_TRUE((LevelVariety::Straights{9, 2}.striped())) << "9 of 11 one way";
    EXPECT_FALSE((LevelVariety::Straights{8, 2}.striped())) << "exactly 80 %";
    EXPECT_DOUBLE_EQ(LevelVariety::Straights{}.commonerShare(), 0.5) << "no straight cells";
    // The first line also runs along the top edge, but it turns at the corner and so is not
    // counted.
    EXPECT_EQ(LevelVariety::EdgeLines(puzzle, lines), 2) << "down the right edge and along the bottom, not the inner one";
}
