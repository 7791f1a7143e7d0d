/*
 * Places pairs on a level by trial: lay a pair per item, lengthen the lines, and test whether they
 * cover the board. AutoSetTargetPoint repeats this on a PlacementBoard and writes back only a
 * success. The functions after it do the same steps directly on a GameLevel, where the pairs'
 * stored line coordinates decide which cells are taken, so those must be kept up to date with
 * every move.
 */
#include "generator/PairPlacement.h"

#include "generator/PathSearch.h"
#include "generator/PlacementBoard.h"

AutoSetResult AutoSetTargetPoint(GameLevel& level, const std::vector<ItemPtr>& items, int maxAttempts, engine::RandomSequence& random)
{
    AutoSetResult result;
    if (items.empty())
        return result;
    // Comes after the test for empty items, so that case keeps the level's existing pairs.
    level.ClearAllTargetPoint();
    // The attempts run on a compact copy of the board; it makes the same decisions and draws
    // as the operations below would on the level, and only the covering attempt is stored.
    PlacementBoard board(level.latticeMatrix(), random);
    // `random` is not reset between attempts, so each one continues the sequence. With maxAttempts
    // at 0 or below the loop is skipped and the level stays cleared.
    while (result.attempts < maxAttempts) {
        ++result.attempts;
        board.Clear();
        board.SetNewTargetPointFromItems(items);
        if (board.LineFullAllLattice()) {
            board.Store(level);
            result.covered = true;
            return result;
        }
    }
    return result;
}

void SetNewTargetPointFromItems(GameLevel& level, const std::vector<ItemPtr>& items, engine::RandomSequence& random)
{
    for (const ItemPtr& item : items) {
        if (!item)
            continue;
        for (int attempt = 0; attempt < kPairPlacementTries; ++attempt) {
            // Listed afresh on each try. The fixed order of the list matters, because the draws
            // below are indexes into it.
            std::vector<LatticePtr> free = GetCanSetItemPointLattcies(level);
            if (free.size() < 2)
                break;
            const int startAt = random.Range(0, static_cast<int>(free.size()));
            const LatticePtr start = free[static_cast<std::size_t>(startAt)];
            // Taking the start out of the list keeps the target from being the same cell.
            free.erase(free.begin() + startAt);
            const LatticePtr target = free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))];
            const std::optional<AStarPath> path = GetAStarPath(level, start, target, random);
            // A failed try has written nothing to the level, but it has used up draws and one of
            // the item's tries.
            if (!path)
                continue;
            const TargetPointPtr pair = level.AddTargetPoint();
            pair->lattice01Coord = LatticeCoord(start->x(), start->y());
            pair->lattice02Coord = LatticeCoord(target->x(), target->y());
            pair->lineLatticeCoords = path->path;
            pair->item = item;
            start->SetItemPoint(item);
            target->SetItemPoint(item);
            break;
        }
    }
}

std::vector<LatticePtr> GetCanSetItemPointLattcies(const GameLevel& level)
{
    std::vector<LatticePtr> free;
    for (int x = 0; x < level.xCount(); ++x) {
        for (int y = 0; y < level.yCount(); ++y) {
            LatticePtr cell = level.GetLattice(x, y);
            if (!Lattice::IsNull(cell) && !cell->isItemPoint && !LatticeInTargetLine(level, cell))
                free.push_back(std::move(cell));
        }
    }
    return free;
}

bool LineFullAllLattice(GameLevel& level, engine::RandomSequence& random)
{
    // This ends because each growth puts a line on a cell that no line held before, and the board
    // has a limited number of cells.
    for (bool grown = true; grown;) {
        grown = false;
        // A pass over a copy of the list: growing never adds or removes pairs.
        for (const TargetPointPtr& pair : std::vector<TargetPointPtr>(level.targetPoints)) {
            if (pair && FullSideLattice(level, *pair, random))
                grown = true;
        }
    }
    return CheckAllNote(level);
}

bool FullSideLattice(GameLevel& level, TargetPointInfo& thisTargetPoint, engine::RandomSequence& random)
{
    const LatticePtr ends[2] = {
        thisTargetPoint.lattice01Coord ? level.GetLattice(*thisTargetPoint.lattice01Coord) : nullptr,
        thisTargetPoint.lattice02Coord ? level.GetLattice(*thisTargetPoint.lattice02Coord) : nullptr,
    };
    // Read before either end moves, because growing the first end can put a new cell at the front
    // of the line.
    const std::optional<LatticeCoord> first = thisTargetPoint.FirstLatticeCoord();
    bool moved = false;
    for (int end = 0; end < 2; ++end) {
        const LatticePtr& from = ends[end];
        if (!from)
            continue;
        LatticePtr to;
        // The first side cell on no line is taken, so the order in which the sides come back picks
        // the direction.
        for (const LatticePtr& side : level.latticeMatrix().GetSideLattice(from->x(), from->y(), random)) {
            if (!LatticeInTargetLine(level, side)) {
                to = side;
                break;
            }
        }
        if (!to)
            continue;
        // The token moves on, but the cell it leaves stays in the line's coordinates and so
        // remains taken.
        to->SetItemPoint(thisTargetPoint.item);
        from->ClearItemPoint();
        const LatticeCoord grown(to->x(), to->y());
        std::vector<LatticeCoord>& line = thisTargetPoint.lineLatticeCoords;
        // Keeps the line in order from one token to the other. If the line (1,0), (2,0) grows from
        // (1,0) to (0,0), the new cell goes in front; growth at (2,0) is appended.
        if (LatticeCoord(from->x(), from->y()).Equal(first))
            line.insert(line.begin(), grown);
        else
            line.push_back(grown);
        (end == 0 ? thisTargetPoint.lattice01Coord : thisTargetPoint.lattice02Coord) = grown;
        moved = true;
    }
    return moved;
}
