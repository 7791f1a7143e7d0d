// The line rules of one play on plain data, the tally's cells and pairs: each step of a press
// draws, extends, cuts, takes up or walks back a line; undo and hints change the lines as a
// whole; the release is judged for the win. What a step changed is told back to the views.
#pragma once

#include "model/GameLevel.h"
#include "model/Lattice.h"
#include "model/LatticeCoord.h"
#include "model/TargetPointInfo.h"
#include "play/GamingData.h"

#include <cstddef>
#include <utility>
#include <vector>

class LineRules {
public:
    using Lines = std::vector<std::vector<LatticeCoord>>;

    // A new play of the level: its own board and pairs with empty lines, nothing to undo.
    void Begin(const GameLevel& level);
    const GamingData& tally() const { return _tally; }
    GamingData& tally() { return _tally; }

    // The pair whose line covers the cell (a cell lies on one line at most), or none.
    const TargetPointPtr& LineOver(LatticeCoord cell) const
    {
        const int i = _tally.latticeMatrix.IndexOf(cell.x, cell.y);
        return i < 0 ? kNone : LineOverAt(static_cast<size_t>(i));
    }
    // The same by the cell's place in the board's list (LatticeMatrix::IndexOf).
    const TargetPointPtr& LineOverAt(size_t index) const
    {
        const int k = index < _lineOver.size() ? _lineOver[index] : -1;
        return k < 0 ? kNone : _tally.targetPoints[static_cast<size_t>(k)];
    }
    // The first tally pair of the item, or none: a pair is known by its item.
    const TargetPointPtr& PairOf(const ItemPtr& item) const
    {
        for (const TargetPointPtr& pair : _tally.targetPoints)
            if (pair && pair->item == item)
                return pair;
        return kNone;
    }
    // The line runs from one token of the pair to the other.
    bool IsComplete(const TargetPointInfo& pair) const;
    Lines CurrentLines() const;

    // Where a press whose first cell is `cell` draws from: that cell, or for a free cell on a
    // line the tally's cell of the token that line was drawn from.
    LatticePtr AnchorFor(const LatticePtr& cell) const;

    // What one step did: the pair it drew and a line it cut (either may be none; the same pair
    // when it walked back over its own line), and whether it appended a cell.
    struct Step {
        bool taken = false;
        TargetPointPtr drawn;
        TargetPointPtr cut;
        bool appended = false;
    };
    // The press anchored at `anchor` enters `entered` (cells carry their coordinates, token
    // flags and items; the tally's cells stand for the board). Not taken when the rules
    // refuse the cell outright: no anchor token, another pair's token, a complete line.
    Step Enter(const Lattice& anchor, const Lattice& entered);
    // Appends the cell to the pair's line, first cutting the line back to it when it is on it.
    void Append(const TargetPointPtr& pair, LatticeCoord cell);

    // A press begins and ends; one that changed the lines can be undone.
    void BeginPress();
    void EndPress();
    // Puts the lines back as they were before the last change; false with nothing to undo.
    bool Undo();
    size_t undoSteps() const { return _undo.size(); }
    // Gives pairs (by their place in the tally) these lines, in this order, as one change that
    // can be undone, each cutting the other lines where it crosses them; false when that
    // changes nothing.
    using Laying = std::vector<std::pair<size_t, std::vector<LatticeCoord>>>;
    bool Lay(const Laying& lines);

    // The release's judgement: every pair joined and every crystal collected wins; every pair
    // joined with crystals left asks for the marks on the cells no line covers.
    enum class Verdict { Open, Won, CrystalsLeft };
    Verdict Judge() const;

private:
    static inline const TargetPointPtr kNone;

    // Cuts the pair's line back to what lay before `cell`.
    void Cut(const TargetPointPtr& pair, LatticeCoord cell);
    void Clear(const TargetPointPtr& pair);
    // Forgets the line-over entries of the pair's cells from position `from` on.
    void Forget(const TargetPointInfo& pair, size_t from);
    void SetLines(const Lines& lines);
    // Keeps the lines as they were before a change, for undo.
    void Remember(Lines before);
    // Builds the line-over list from the lines, and recounts the tally.
    void Rebuild();

    GamingData _tally;
    // Each cell's line by list place: the index of its pair in the tally, or −1.
    std::vector<int> _lineOver;
    Lines _linesAtPress;
    // Lines as they were before each change, the last change last.
    std::vector<Lines> _undo;
};
