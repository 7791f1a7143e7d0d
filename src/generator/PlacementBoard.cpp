/*
 * Joins pairs of cells by lines on a flat array of cells, then stretches the lines into the cells
 * still free. Placement comes first: for each item a path is searched between two random free
 * cells and recorded as a pair. Growth follows, moving line ends outward until none can move, and
 * Store then writes the pairs to a level. The per-cell arrays and covered_ must change together
 * with pairs_ and lines_, since the search and the growth trust them alone. Random draws follow a
 * fixed sequence, so adding, dropping or reordering one alters what comes after it for the same
 * seed.
 */
#include "generator/PlacementBoard.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "generator/PairPlacement.h"
#include "generator/PathSearch.h"

// The sequence is kept by reference and must outlive the board. A cell's index is x + y * xCount_,
// so on a board five wide cell 7 is x = 2, y = 1.
PlacementBoard::PlacementBoard(const LatticeMatrix& board, engine::RandomSequence& random)
    : random_(random), xCount_(board.xCount()), yCount_(board.yCount()), cellCount_(board.xCount() * board.yCount())
{
    const std::size_t n = static_cast<std::size_t>(cellCount_);
    isNull_.assign(n, 0);
    for (int i = 0; i < cellCount_; ++i) {
        const LatticePtr cell = board.GetLattice(i % xCount_, i / xCount_);
        isNull_[static_cast<std::size_t>(i)] = Lattice::IsNull(cell) ? 1 : 0;
    }
    // Four slots per cell, of which the first sideCount_ are filled. The neighbours are worked out
    // once, because holes and size never change afterwards.
    sides_.assign(n * 4, -1);
    sideCount_.assign(n, 0);
    for (int i = 0; i < cellCount_; ++i) {
        const int x = i % xCount_;
        const int y = i / xCount_;
        // The order of LatticeMatrixDirection: Up, Down, Left, Right.
        const int around[4][2] = {{x, y + 1}, {x, y - 1}, {x - 1, y}, {x + 1, y}};
        for (const auto& at : around) {
            // The bounds are tested on x and y before they become an index: on a board five wide,
            // x = -1, y = 1 would give 4, a real cell at the far end of another row.
            if (at[0] < 0 || at[1] < 0 || at[0] >= xCount_ || at[1] >= yCount_)
                continue;
            const int side = at[0] + at[1] * xCount_;
            if (!isNull_[static_cast<std::size_t>(side)])
                sides_[static_cast<std::size_t>(i) * 4 + sideCount_[static_cast<std::size_t>(i)]++] = side;
        }
    }
    lineOf_.assign(n, -1);
    tokenOf_.assign(n, -1);
    lineStride_ = 2 * cellCount_ + 1;
    // A path never repeats a cell, so n notes are enough for the longest one; the last entry is
    // spare.
    notes_.resize(n + 1);
    onPath_.assign(n, 0);
    free_.resize(n);
}

// lines_ keeps its old contents, which is harmless because a line is read only between the head
// and tail of a pair in pairs_.
void PlacementBoard::Clear()
{
    std::fill(lineOf_.begin(), lineOf_.end(), -1);
    std::fill(tokenOf_.begin(), tokenOf_.end(), -1);
    covered_ = 0;
    pairs_.clear();
}

// Draws without replacement: each pick is taken from the cells left, and the gap is closed so that
// the rest keep their order. From {3, 7, 9}, pick 1 gives 7 and leaves {3, 9}. `out` needs room
// for four cells.
int PlacementBoard::SideLattices(int cell, int* out) const
{
    const std::int32_t* from = &sides_[static_cast<std::size_t>(cell) * 4];
    const int count = sideCount_[static_cast<std::size_t>(cell)];
    int working[4] = {from[0], from[1], from[2], from[3]};
    for (int k = 0; k < count; ++k) {
        const int left = count - k;
        const int pick = random_.Range(0, left);
        out[k] = working[pick];
        for (int m = pick; m + 1 < left; ++m)
            working[m] = working[m + 1];
    }
    return count;
}

int PlacementBoard::CountSideLattices(int cell) const
{
    const int count = sideCount_[static_cast<std::size_t>(cell)];
    // With three neighbours this calls Range(0, 3), Range(0, 2) and Range(0, 1), as SideLattices
    // would. The results are dropped, but the calls move the sequence on and must stay.
    for (int left = count; left > 0; --left)
        random_.Range(0, left);
    return count;
}

// An item that fails every try is left without a pair and the next item is taken up, so
// pairCount() may end below the number of items.
void PlacementBoard::SetNewTargetPointFromItems(const std::vector<ItemPtr>& items)
{
    for (const ItemPtr& item : items) {
        if (!item)
            continue;
        // A failed try changes nothing, so the free cells are the same for every try.
        int freeCount = 0;
        // Columns first, then rows. The draws below are positions in this list, so another scan
        // order would pick other cells from the same seed.
        for (int x = 0; x < xCount_; ++x) {
            for (int y = 0; y < yCount_; ++y) {
                const int i = x + y * xCount_;
                if (!isNull_[static_cast<std::size_t>(i)] && tokenOf_[static_cast<std::size_t>(i)] < 0 &&
                    lineOf_[static_cast<std::size_t>(i)] < 0)
                    free_[static_cast<std::size_t>(freeCount++)] = i;
            }
        }
        // A pair needs two different cells. Leaving here makes no draw.
        if (freeCount < 2)
            continue;
        for (int attempt = 0; attempt < kPairPlacementTries; ++attempt) {
            const int startAt = random_.Range(0, freeCount);
            // The target is drawn among the free cells with the start taken out.
            int targetAt = random_.Range(0, freeCount - 1);
            // With five free cells and startAt 2, the draw gives 0 to 3; 2 and 3 become 3 and 4,
            // so the start is never hit and the other four stay equally likely.
            if (targetAt >= startAt)
                ++targetAt;
            if (GetAStarPath(free_[static_cast<std::size_t>(startAt)], free_[static_cast<std::size_t>(targetAt)])) {
                // AddPair reads the path that the search has just left in notes_, so no other
                // search may come between.
                AddPair(item);
                break;
            }
        }
    }
}

void PlacementBoard::AddPair(const ItemPtr& item)
{
    const int index = pairCount();
    // The buffer grows before `line` is taken below, since resizing may move it. Pairs store
    // offsets rather than pointers and so survive the move.
    if (lines_.size() < static_cast<std::size_t>(index + 1) * static_cast<std::size_t>(lineStride_))
        lines_.resize(static_cast<std::size_t>(index + 1) * static_cast<std::size_t>(lineStride_));
    Pair pair;
    pair.item = item;
    pair.cell01 = notes_[0].cell;
    pair.cell02 = notes_[static_cast<std::size_t>(notesCount_ - 1)].cell;
    // The line starts in the middle of its stretch of the buffer. With 25 cells the stride is 51
    // and head starts at 25, leaving 25 places before it.
    pair.head = cellCount_;
    pair.tail = cellCount_;
    std::int32_t* line = &lines_[static_cast<std::size_t>(LineBase(index))];
    for (int k = 0; k < notesCount_; ++k) {
        const int cell = notes_[static_cast<std::size_t>(k)].cell;
        line[pair.tail++] = cell;
        lineOf_[static_cast<std::size_t>(cell)] = index;
    }
    covered_ += notesCount_;
    tokenOf_[static_cast<std::size_t>(pair.cell01)] = index;
    tokenOf_[static_cast<std::size_t>(pair.cell02)] = index;
    pairs_.push_back(std::move(pair));
}

// notes_ serves as a stack whose top is the walk's current cell. After a failure it holds only a
// leftover part of the walk, which must not be turned into a pair.
bool PlacementBoard::GetAStarPath(int start, int target)
{
    if (isNull_[static_cast<std::size_t>(start)] || isNull_[static_cast<std::size_t>(target)])
        return false;
    const int startToken = tokenOf_[static_cast<std::size_t>(start)];
    const Item* startItem = startToken >= 0 ? pairs_[static_cast<std::size_t>(startToken)].item.get() : nullptr;
    const int targetX = target % xCount_;
    const int targetY = target / xCount_;

    notesCount_ = 1;
    notes_[0].cell = start;
    notes_[0].linkCount = 0;
    onPath_[static_cast<std::size_t>(start)] = 1;
    bool found = false;
    for (int step = 0;;) {
        Note& current = notes_[static_cast<std::size_t>(notesCount_ - 1)];
        // A note may be reached again after backing up, so a cell already linked is not added
        // twice. Links are distinct usable neighbours, hence never more than the four slots.
        const auto link = [&current](int cell) {
            for (int k = 0; k < current.linkCount; ++k) {
                if (current.links[k] == cell)
                    return;
            }
            current.links[current.linkCount++] = cell;
        };
        // The cell the walk came from counts as used. A note with three usable neighbours, entered
        // from one and left by another, thus has two links and may still branch.
        if (notesCount_ >= 2)
            link(notes_[static_cast<std::size_t>(notesCount_ - 2)].cell);
        int sides[4];
        const int sideCount = SideLattices(current.cell, sides);

        // Within one step every score has the same note count, so the distance decides.
        int best = INT_MAX;
        int chosen = -1;
        for (int k = 0; k < sideCount; ++k) {
            const int side = sides[k];
            const std::size_t at = static_cast<std::size_t>(side);
            if (lineOf_[at] >= 0 || onPath_[at])
                continue;
            // A neighbour tried from this note and then backed out of is no longer on the path,
            // but its link remains. Skipping it keeps the walk from entering the same dead end
            // from here again.
            bool linked = false;
            for (int m = 0; m < current.linkCount; ++m)
                linked = linked || current.links[m] == side;
            if (linked)
                continue;
            if (tokenOf_[at] >= 0 && pairs_[static_cast<std::size_t>(tokenOf_[at])].item.get() != startItem)
                continue;
            const int distance = std::abs(side % xCount_ - targetX) + std::abs(side / xCount_ - targetY);
            // From (2, 2) towards (4, 4), the cells (3, 2) and (2, 3) both score 3. The strict
            // comparison keeps whichever the shuffle put first.
            if (distance < best) {
                best = distance;
                chosen = side;
            }
        }

        if (chosen >= 0) {
            link(chosen);
            Note& next = notes_[static_cast<std::size_t>(notesCount_++)];
            next.cell = chosen;
            next.linkCount = 0;
            onPath_[static_cast<std::size_t>(chosen)] = 1;
            if (chosen == target) {
                found = true;
                break;
            }
        } else {
            const int branch = GetLastCrossNote();
            if (branch < 0)
                break;
            // Cells dropped from the path become open again, since another branch may reach them
            // by a different way.
            while (notesCount_ > branch + 1)
                onPath_[static_cast<std::size_t>(notes_[static_cast<std::size_t>(--notesCount_)].cell)] = 0;
        }
        // Backing up counts as a step too, so the limit bounds the whole loop.
        if (++step >= kAStarStepLimit)
            break;
    }
    // Dropped notes were reset when they were dropped, so this leaves onPath_ all zero for the
    // next search, whether or not a path was found.
    for (int k = 0; k < notesCount_; ++k)
        onPath_[static_cast<std::size_t>(notes_[static_cast<std::size_t>(k)].cell)] = 0;
    return found;
}

// The last note is left out because it is the stuck one. Neighbours taken by lines still count as
// usable, so the returned note may prove stuck as well; the next call then starts below it. With
// only the start left there is nothing to test and the search ends.
int PlacementBoard::GetLastCrossNote() const
{
    for (int k = notesCount_ - 2; k >= 0; --k) {
        const Note& note = notes_[static_cast<std::size_t>(k)];
        if (note.linkCount < CountSideLattices(note.cell))
            return k;
    }
    return -1;
}

// Rounds repeat until a whole round moves no end. Each move covers a free cell, so this must stop.
// False means that free cells or holes remain.
bool PlacementBoard::LineFullAllLattice()
{
    for (bool grown = true; grown;) {
        grown = false;
        // The call stands left of the ||, so every pair gets its turn in a round even when an
        // earlier one has grown.
        for (int k = 0; k < pairCount(); ++k)
            grown = FullSideLattice(k) || grown;
    }
    return CheckAllNote();
}

// Moves each end of the line outward by at most one cell, the token going along and the old end
// becoming an inner cell of the line.
bool PlacementBoard::FullSideLattice(int pairIndex)
{
    Pair& pair = pairs_[static_cast<std::size_t>(pairIndex)];
    std::int32_t* line = &lines_[static_cast<std::size_t>(LineBase(pairIndex))];
    // Read before either end moves. A line has at least two different cells, so only cell01
    // matches it: that end grows at the head and the other at the tail, which keeps the line in
    // order from cell01 to cell02.
    const int first = pair.head < pair.tail ? line[pair.head] : -1;
    const int ends[2] = {pair.cell01, pair.cell02};
    bool moved = false;
    for (int end = 0; end < 2; ++end) {
        const int from = ends[end];
        int sides[4];
        const int sideCount = SideLattices(from, sides);
        int to = -1;
        for (int k = 0; k < sideCount && to < 0; ++k) {
            if (lineOf_[static_cast<std::size_t>(sides[k])] < 0)
                to = sides[k];
        }
        // The end is shut in. Its neighbours were still drawn, so even a round without moves
        // advances the sequence.
        if (to < 0)
            continue;
        tokenOf_[static_cast<std::size_t>(to)] = pairIndex;
        tokenOf_[static_cast<std::size_t>(from)] = -1;
        if (from == first)
            line[--pair.head] = to;
        else
            line[pair.tail++] = to;
        lineOf_[static_cast<std::size_t>(to)] = pairIndex;
        ++covered_;
        (end == 0 ? pair.cell01 : pair.cell02) = to;
        moved = true;
    }
    return moved;
}

// Pairs are appended in the order they were placed, and each line is written from head to tail, so
// its first and last coordinates are the two token cells.
void PlacementBoard::Store(GameLevel& level) const
{
    for (int k = 0; k < pairCount(); ++k) {
        const Pair& pair = pairs_[static_cast<std::size_t>(k)];
        const TargetPointPtr point = level.AddTargetPoint();
        point->item = pair.item;
        point->lattice01Coord = LatticeCoord(pair.cell01 % xCount_, pair.cell01 / xCount_);
        point->lattice02Coord = LatticeCoord(pair.cell02 % xCount_, pair.cell02 / xCount_);
        const std::int32_t* line = &lines_[static_cast<std::size_t>(LineBase(k))];
        point->lineLatticeCoords.reserve(static_cast<std::size_t>(pair.tail - pair.head));
        for (int i = pair.head; i < pair.tail; ++i)
            point->lineLatticeCoords.emplace_back(line[i] % xCount_, line[i] / xCount_);
        level.GetLattice(*point->lattice01Coord)->SetItemPoint(pair.item);
        level.GetLattice(*point->lattice02Coord)->SetItemPoint(pair.item);
    }
}
