// A compact working copy of a board on which the pair placer runs its attempts: cells by list
// index, the line that covers each cell, lines as deques in one buffer, and the search's notes
// in fixed arrays, so that an attempt allocates nothing and asks "is it on a line?" in one look.
//
// It makes exactly the decisions and the random draws that the placer's operations make on a
// level (PairPlacement.h, PathSearch.h), so the pairs it stores are the ones they would leave.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "model/GameLevel.h"

class PlacementBoard {
public:
    // The board's size and holes, with no pairs; the placer's draws come from `random`.
    PlacementBoard(const LatticeMatrix& board, engine::RandomSequence& random);

    // Every pair, token and line goes; holes stay.
    void Clear();
    void SetNewTargetPointFromItems(const std::vector<ItemPtr>& items);
    bool LineFullAllLattice();
    // Every cell, holes included, lies on a line.
    bool CheckAllNote() const { return covered_ == cellCount_; }
    int pairCount() const { return static_cast<int>(pairs_.size()); }

    // Appends the pairs to the level and makes their end cells token cells. The level's board
    // must be the one this copy was made from, cleared of pairs.
    void Store(GameLevel& level) const;

private:
    struct Pair {
        ItemPtr item;
        int cell01 = -1;
        int cell02 = -1;
        // The line is lines_[base + head, base + tail), from cell01's end to cell02's.
        int head = 0;
        int tail = 0;
    };

    // The board's neighbour query: the usable orthogonal neighbours in a shuffled order, drawn
    // as LatticeMatrix::GetSideLattice draws it.
    int SideLattices(int cell, int* out) const;
    // The same draws, when only the number of neighbours is wanted.
    int CountSideLattices(int cell) const;
    // Leaves the path in notes_ (notesCount_ of them) on success.
    bool GetAStarPath(int start, int target);
    int GetLastCrossNote() const;
    bool FullSideLattice(int pairIndex);
    void AddPair(const ItemPtr& item);
    int LineBase(int pairIndex) const { return pairIndex * lineStride_; }

    engine::RandomSequence& random_;
    int xCount_ = 0;
    int yCount_ = 0;
    int cellCount_ = 0;
    std::vector<std::uint8_t> isNull_;
    // Usable neighbours in the order Up, Down, Left, Right.
    std::vector<std::int32_t> sides_;
    std::vector<std::uint8_t> sideCount_;

    // By cell: the pair whose line covers it and the pair whose token it holds, −1 for none.
    std::vector<std::int32_t> lineOf_;
    std::vector<std::int32_t> tokenOf_;
    int covered_ = 0;

    std::vector<Pair> pairs_;
    // Room for a line to grow a whole board's length at either end.
    int lineStride_ = 0;
    std::vector<std::int32_t> lines_;

    // The search's notes: a cell and up to four linked cells each.
    struct Note {
        std::int32_t cell;
        std::int32_t linkCount;
        std::int32_t links[4];
    };
    std::vector<Note> notes_;
    int notesCount_ = 0;
    std::vector<std::uint8_t> onPath_;
    std::vector<std::int32_t> free_;
};
