/*
 * Reduces a level to holes and token indices, and checks that its pairs can be used as such.
 */
#include "solver/LinkPuzzle.h"

LinkPuzzle LinkPuzzle::FromLevel(const GameLevel& level)
{
    LinkPuzzle puzzle;
    puzzle.width = level.xCount();
    puzzle.height = level.yCount();
    puzzle.hole.assign(static_cast<std::size_t>(puzzle.cellCount()), 0);
    for (const LatticePtr& cell : level.latticeMatrix().getAllLattice())
        puzzle.hole[static_cast<std::size_t>(puzzle.Index(cell->x(), cell->y()))] = cell->isNull ? 1 : 0;
    // An unset or off-board coordinate becomes -1, which wellFormed rejects; the pair is still
    // added, so pair numbers match the level's.
    const auto index = [&](const std::optional<LatticeCoord>& c) {
        return c && c->x >= 0 && c->y >= 0 && c->x < puzzle.width && c->y < puzzle.height ? puzzle.Index(c->x, c->y) : -1;
    };
    for (const TargetPointPtr& pair : level.targetPoints)
        puzzle.pairs.push_back({index(pair->lattice01Coord), index(pair->lattice02Coord)});
    return puzzle;
}

bool LinkPuzzle::wellFormed() const
{
    std::vector<std::uint8_t> token(static_cast<std::size_t>(cellCount()), 0);
    for (const Pair& pair : pairs) {
        for (const int cell : {pair.a, pair.b}) {
            // The negative test must come first, since the cell then serves as an index. The token
            // marks catch a pair with equal ends as well as two pairs sharing a cell.
            if (cell < 0 || !usable(cell) || token[static_cast<std::size_t>(cell)])
                return false;
            token[static_cast<std::size_t>(cell)] = 1;
        }
    }
    return true;
}
