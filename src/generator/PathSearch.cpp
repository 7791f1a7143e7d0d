/*
 * Finds a path between two cells by a greedy walk that backs up at dead ends, and answers whether
 * cells lie on a line. The walk keeps its current path in noteLine, and each note's linkLattice
 * records the neighbours already used from it, so a cell returned to after a dead end takes a
 * different way. The result joins the cells but need not be the shortest path.
 */
#include "generator/PathSearch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

std::optional<AStarPath> GetAStarPath(const GameLevel& level, const LatticePtr& startLattice,
                                      const LatticePtr& targetLattice, engine::RandomSequence& random)
{
    if (Lattice::IsNull(startLattice) || Lattice::IsNull(targetLattice))
        return std::nullopt;
    const LatticeMatrix& board = level.latticeMatrix();
    std::vector<AStarNote> noteLine;
    noteLine.emplace_back(startLattice);
    for (int step = 0;;) {
        AStarNote& current = noteLine.back();
        // Linking the cell it came from rules out stepping straight back, and counts that side as
        // used when GetLastCrossNote looks for a branch.
        if (noteLine.size() >= 2)
            current.AddLinkLattice(noteLine[noteLine.size() - 2].lattices);
        const std::vector<LatticePtr> sides = board.GetSideLattice(current.lattices->x(), current.lattices->y(), random);

        float bestScore = std::numeric_limits<float>::max();
        LatticePtr chosen;
        for (const LatticePtr& side : sides) {
            if (LatticeInTargetLine(level, side) || AStarNoteLineContains(noteLine, side))
                continue;
            if (std::find(current.linkLattice.begin(), current.linkLattice.end(), side) != current.linkLattice.end())
                continue;
            // Another item's token blocks the way, while a token holding the start's own item does
            // not.
            if (side->isItemPoint && side->item() != startLattice->item())
                continue;
            // The path length is the same for every side in a step, so only the distance to the
            // target decides. From (1,2) towards (4,2) with two notes, (2,2) scores 2 + 2 = 4 and
            // (1,1) scores 2 + 4 = 6.
            const float score = static_cast<float>(noteLine.size()) + static_cast<float>(std::abs(side->x() - targetLattice->x())) +
                                static_cast<float>(std::abs(side->y() - targetLattice->y()));
            // The comparison is strict, so among equal scores the first side in the returned order
            // wins.
            if (score < bestScore) {
                bestScore = score;
                chosen = side;
            }
        }

        if (chosen) {
            current.AddLinkLattice(chosen);
            noteLine.emplace_back(chosen); // `current` may dangle from here on
            if (chosen == targetLattice)
                break;
        } else {
            AStarNote* branch = GetLastCrossNote(level, noteLine, random);
            if (branch == nullptr)
                return std::nullopt;
            // The branch note stays as the new end with its links intact, and the next round tries
            // its remaining sides.
            noteLine.erase(noteLine.begin() + (branch - noteLine.data()) + 1, noteLine.end());
        }
        // Steps back count towards the limit as well as steps forward.
        if (++step >= kAStarStepLimit)
            return std::nullopt;
    }

    AStarPath found;
    found.path.reserve(noteLine.size());
    for (const AStarNote& note : noteLine)
        found.path.emplace_back(note.lattices->x(), note.lattices->y());
    return found;
}

bool LatticeInTargetLine(const GameLevel& level, const LatticePtr& thisLattice)
{
    // A null cell counts as on no line, which makes CheckAllNote fail for it.
    if (!thisLattice)
        return false;
    for (const TargetPointPtr& pair : level.targetPoints) {
        if (!pair)
            continue;
        for (const LatticeCoord& coord : pair->lineLatticeCoords) {
            if (coord.x == thisLattice->x() && coord.y == thisLattice->y())
                return true;
        }
    }
    return false;
}

bool AStarNoteLineContains(const std::vector<AStarNote>& noteLine, const LatticePtr& thisLattice)
{
    return std::any_of(noteLine.begin(), noteLine.end(),
                       [&](const AStarNote& note) { return note.lattices == thisLattice; });
}

AStarNote* GetLastCrossNote(const GameLevel& level, std::vector<AStarNote>& noteLine, engine::RandomSequence& random)
{
    // Starts one before the end, since the last note is the dead end itself. A branch that turns
    // out to be blocked is therefore passed over on the next call, and the search keeps moving
    // back.
    for (int i = static_cast<int>(noteLine.size()) - 2; i >= 0; --i) {
        AStarNote& note = noteLine[static_cast<std::size_t>(i)];
        if (!note.lattices)
            continue;
        const std::size_t sides = level.latticeMatrix().GetSideLattice(note.lattices->x(), note.lattices->y(), random).size();
        // Fewer links than sides means a neighbour is still unused, though it may be blocked. The
        // pointer is into noteLine and holds only until that vector changes.
        if (note.linkLattice.size() < sides)
            return &note;
    }
    return nullptr;
}

bool CheckAllNote(const GameLevel& level)
{
    for (int x = 0; x < level.xCount(); ++x) {
        for (int y = 0; y < level.yCount(); ++y) {
            if (!LatticeInTargetLine(level, level.GetLattice(x, y)))
                return false;
        }
    }
    return true;
}

float LatticeSistance(const Lattice& lattice01, const Lattice& lattice02)
{
    // Steps along the axes, without diagonals: (1,2) to (4,0) gives 3 + 2 = 5.
    return static_cast<float>(std::abs(lattice01.x() - lattice02.x()) + std::abs(lattice01.y() - lattice02.y()));
}
