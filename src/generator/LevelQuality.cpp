/*
 * Judges puzzles by the length of their lines and by how many pairs share the usable cells. One
 * function finds the faults from a puzzle and its lines; Meets asks only whether there are none,
 * and the overload for a GameLevel takes the stored lines and puts names and places to the faults.
 * Line k belongs to pair k throughout. For a whole pack, Add sums up each level in turn and
 * PackFaults judges the totals afterwards.
 */
#include "generator/LevelQuality.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// True for cells that share an edge, where the column and row distances add up to 1. Diagonal
// neighbours give 2 and do not touch.
bool Touch(const LinkPuzzle& puzzle, int a, int b)
{
    const LatticeCoord ca = puzzle.Coord(a);
    const LatticeCoord cb = puzzle.Coord(b);
    return std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y) == 1;
}

std::string Cell(const LatticeCoord& c) { return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]"; }

std::string Percent(double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * share);
    return text;
}

std::string PairsOn(int pairs, int usable)
{
    return std::to_string(pairs) + (pairs == 1 ? " pair on " : " pairs on ") + std::to_string(usable) + " usable cells";
}

} // namespace

int LevelQuality::UsableCells(const LinkPuzzle& puzzle)
{
    int usable = 0;
    for (int cell = 0; cell < puzzle.cellCount(); ++cell)
        usable += puzzle.usable(cell) ? 1 : 0;
    return usable;
}

int LevelQuality::MostPairs(const LinkPuzzle& puzzle)
{
    // The shorter side decides, holes or not, while the division counts usable cells only. 6 x 9
    // allows 54 / 6 = 9 pairs, and 7 x 7 allows 49 / 7 = 7.
    const int perPair = std::min(puzzle.width, puzzle.height) >= 7 ? 7 : 6;
    return UsableCells(puzzle) / perPair;
}

// Adding 13 rounds the division up: 28 cells need 2 pairs, 29 need 3, and a board without usable
// cells needs none.
int LevelQuality::LeastPairs(const LinkPuzzle& puzzle) { return (UsableCells(puzzle) + 13) / 14; }

// A fault carries the index of its pair, or -1 when it concerns the whole board.
std::vector<LevelQuality::Fault> LevelQuality::Faults(const LinkPuzzle& puzzle, const Lines& lines)
{
    std::vector<Fault> faults;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<int>& line = lines[k];
        const int cells = static_cast<int>(line.size());
        // A draft's pair without a stored line has nothing to judge yet.
        if (cells == 0)
            continue;
        // A line gets one fault at most: one that is too short is not also blamed for touching
        // tokens. The skip above ensures that front and back exist.
        if (cells < kShortestLine)
            faults.push_back({static_cast<int>(k), "a line of " + std::to_string(cells) + " cells (at least " +
                                                       std::to_string(kShortestLine) + ")"});
        else if (cells < kTouchingEndsLine && Touch(puzzle, line.front(), line.back()))
            faults.push_back({static_cast<int>(k), "its tokens touch and its line has " + std::to_string(cells) + " cells (at least " +
                                                       std::to_string(kTouchingEndsLine) + " when they touch)"});
    }
    // Pairs without a stored line count here, so a draft is still held to the pair limits.
    const int pairs = static_cast<int>(lines.size());
    const int usable = UsableCells(puzzle);
    const int most = MostPairs(puzzle);
    const int least = LeastPairs(puzzle);
    if (pairs > most)
        faults.push_back({-1, PairsOn(pairs, usable) + " (at most " +
                                  std::to_string(most) + ": one per " + (std::min(puzzle.width, puzzle.height) >= 7 ? "7" : "6") +
                                  " cells)"});
    // On a board of 1 to 5 usable cells the least is 1 and the most 0, so whatever its number of
    // pairs it has a fault.
    if (pairs < least)
        faults.push_back({-1, PairsOn(pairs, usable) + " (at least " +
                                  std::to_string(least) + ": one per 14 cells)"});
    return faults;
}

bool LevelQuality::Meets(const LinkPuzzle& puzzle, const Lines& lines) { return Faults(puzzle, lines).empty(); }

LevelQuality::Lines LevelQuality::StoredLines(const GameLevel& level, const LinkPuzzle& puzzle)
{
    Lines lines;
    for (const TargetPointPtr& pair : level.targetPoints) {
        // Added before the pair's cells are read, so a pair without a stored line keeps an empty
        // entry and the later indices still match targetPoints.
        std::vector<int>& line = lines.emplace_back();
        for (const LatticeCoord& c : pair->lineLatticeCoords)
            line.push_back(puzzle.Index(c.x, c.y));
    }
    return lines;
}

std::vector<std::string> LevelQuality::Faults(const GameLevel& level)
{
    const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
    std::vector<std::string> faults;
    for (const Fault& fault : Faults(puzzle, StoredLines(level, puzzle))) {
        // A board-wide fault has no pair to look up, and -1 must not reach the index below.
        if (fault.pair < 0) {
            faults.push_back(fault.what);
            continue;
        }
        const TargetPointInfo& pair = *level.targetPoints[static_cast<std::size_t>(fault.pair)];
        // A draft may lack a token, so the ends are named only when both are there.
        const std::string ends = pair.lattice01Coord && pair.lattice02Coord
                                     ? ", " + Cell(*pair.lattice01Coord) + " to " + Cell(*pair.lattice02Coord)
                                     : "";
        faults.push_back("pairs[" + std::to_string(fault.pair) + "] (" + (pair.item ? pair.item->itemName : "no item") + ")" + ends +
                         ": " + fault.what);
    }
    return faults;
}

// Meant for finished levels, with a line for each pair.
void LevelQuality::Figures::Add(const LinkPuzzle& puzzle, const Lines& lines)
{
    ++levels;
    pairs += static_cast<int>(lines.size());
    std::size_t shortest = 0;
    for (const std::vector<int>& line : lines) {
        threeCellLines += line.size() == 3 ? 1 : 0;
        // 0 stands for no line seen yet, so the first line sets the minimum: lines of 4, 3 and 6
        // cells go 4, 3, 3. A level without pairs adds 0 to the sum but still counts as a level.
        shortest = shortest == 0 ? line.size() : std::min(shortest, line.size());
    }
    shortestSum += static_cast<long long>(shortest);
    // Without lines there is nothing to divide by, so such a level adds nothing to the cells per
    // pair.
    if (!lines.empty())
        cellsPerPairSum += static_cast<double>(UsableCells(puzzle)) / static_cast<double>(lines.size());
}

std::vector<std::string> LevelQuality::PackFaults(const Figures& figures)
{
    std::vector<std::string> faults;
    // Both limits are themselves allowed: only a share above the one or a mean below the other is
    // a fault.
    if (figures.threeCellShare() > kMostThreeCellShare)
        faults.push_back("lines of 3 cells are " + Percent(figures.threeCellShare()) + " of the pairs (at most " +
                         Percent(kMostThreeCellShare) + ")");
    // With no levels added there is no average to judge, so an empty set of figures is not faulted
    // for short lines.
    if (figures.levels > 0 && figures.meanShortest() < kLeastMeanShortest) {
        char text[96];
        std::snprintf(text, sizeof text, "the shortest lines are %.2f cells long on average (at least %.0f)", figures.meanShortest(),
                      kLeastMeanShortest);
        faults.push_back(text);
    }
    return faults;
}
