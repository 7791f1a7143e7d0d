/*
 * Compares and measures boards by plain arithmetic on cell numbers, where a cell is x + y * width.
 * One part reduces a puzzle's holes and tokens to a text that turns, mirrors and recolouring leave
 * unchanged; the rest looks at finished lines, counting straight cells by direction and lines that
 * hug an edge.
 */
#include "generator/LevelVariety.h"

#include <algorithm>

std::string LevelVariety::CanonicalForm(const LinkPuzzle& puzzle)
{
    const int w = puzzle.width;
    const int h = puzzle.height;
    // What each cell holds before the colours are renamed: 0 empty, 1 a hole, 2 + k pair k.
    std::vector<int> held(static_cast<std::size_t>(w * h), 0);
    for (int cell = 0; cell < w * h; ++cell)
        held[static_cast<std::size_t>(cell)] = puzzle.usable(cell) ? 0 : 1;
    // A negative end marks no cell, so a pair may be missing a token here.
    for (std::size_t k = 0; k < puzzle.pairs.size(); ++k) {
        for (const int cell : {puzzle.pairs[k].a, puzzle.pairs[k].b})
            if (cell >= 0)
                held[static_cast<std::size_t>(cell)] = 2 + static_cast<int>(k);
    }
    std::string least;
    for (int turn = 0; turn < 8; ++turn) {
        // Turns 4 to 7 swap the axes; odd turns mirror x, turns 2, 3, 6, 7 mirror y.
        const bool swap = turn >= 4;
        const int tw = swap ? h : w;
        const int th = swap ? w : h;
        std::string form = std::to_string(tw) + "x" + std::to_string(th) + ":";
        std::vector<int> colour(puzzle.pairs.size() + 2, -1);
        int colours = 0;
        for (int ty = 0; ty < th; ++ty) {
            for (int tx = 0; tx < tw; ++tx) {
                // Maps a cell of the turned board back to the original. On a 3 x 2 board, turn 4
                // writes a 2 x 3 form, and its cell tx 1, ty 2 reads x 2, y 1, which is cell 5.
                int x = swap ? ty : tx;
                int y = swap ? tx : ty;
                if (turn & 1)
                    x = w - 1 - x;
                if (turn & 2)
                    y = h - 1 - y;
                const int what = held[static_cast<std::size_t>(x + y * w)];
                if (what < 2) {
                    form += what == 0 ? '.' : '#';
                    continue;
                }
                // A reference, so the letter given at a pair's first token is found again at its
                // second. The letters restart with each turn, because the order of first
                // appearance changes with the reading order.
                int& name = colour[static_cast<std::size_t>(what)];
                if (name < 0)
                    name = colours++;
                form += static_cast<char>('A' + name);
            }
        }
        if (turn == 0 || form < least)
            least = std::move(form);
    }
    return least;
}

double LevelVariety::Straights::commonerShare() const
{
    const int all = across + down;
    // With 8 across and 2 down this gives 0.8, which is not yet over kStripedShare.
    return all > 0 ? static_cast<double>(std::max(across, down)) / all : 0.5;
}

LevelVariety::Straights LevelVariety::StraightCells(const LinkPuzzle& puzzle, const LevelQuality::Lines& lines)
{
    Straights straights;
    for (const std::vector<int>& line : lines) {
        // Both ends are left out, and lines of fewer than three cells add nothing.
        for (std::size_t k = 1; k + 1 < line.size(); ++k) {
            const int before = line[k - 1];
            const int after = line[k + 1];
            if (before / puzzle.width == after / puzzle.width)
                straights.across += 1;
            else if (before % puzzle.width == after % puzzle.width)
                straights.down += 1;
        }
    }
    return straights;
}

int LevelVariety::EdgeLines(const LinkPuzzle& puzzle, const LevelQuality::Lines& lines)
{
    int along = 0;
    for (const std::vector<int>& line : lines) {
        if (line.empty())
            continue;
        const auto row = [&](int cell) { return cell / puzzle.width; };
        const auto column = [&](int cell) { return cell % puzzle.width; };
        // Every cell is tested, not just the two ends, since a line can leave its row and come
        // back to it.
        const bool oneRow = std::all_of(line.begin(), line.end(), [&](int c) { return row(c) == row(line.front()); });
        const bool oneColumn = std::all_of(line.begin(), line.end(), [&](int c) { return column(c) == column(line.front()); });
        const int y = row(line.front());
        const int x = column(line.front());
        along += (oneRow && (y == 0 || y == puzzle.height - 1)) || (oneColumn && (x == 0 || x == puzzle.width - 1)) ? 1 : 0;
    }
    return along;
}
