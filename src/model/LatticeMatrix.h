// A board: xCount × yCount cells held row after row, with lookups, neighbour lists and resizing.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "model/Lattice.h"
#include "model/LatticeMatrixDirection.h"

class LatticeMatrix {
public:
    // The extent of the usable cells along one row or column.
    struct LatticeMatrixLength {
        int startPos = 0;
        // Steps from the first to the last usable cell (cells − 1); −1 when there is none.
        int length = 0;

        LatticeMatrixLength() = default;
        LatticeMatrixLength(int matrixLength, int lengthStartPos) : startPos(lengthStartPos), length(matrixLength) {}
    };

    // Invariant: exactly xCount × yCount cells, the cell at x + y × xCount having coordinates (x, y).
    LatticeMatrix() = default;
    // A plain copy would share cells; GetNewLatticeMatrix makes the deep copy.
    LatticeMatrix(const LatticeMatrix&) = delete;
    LatticeMatrix& operator=(const LatticeMatrix&) = delete;
    LatticeMatrix(LatticeMatrix&&) = default;
    LatticeMatrix& operator=(LatticeMatrix&&) = default;

    int xCount() const { return _xCount; }
    int yCount() const { return _yCount; }
    int latticeCount() const { return static_cast<int>(lattices.size()); }
    // The list itself, row after row.
    const std::vector<LatticePtr>& getAllLattice() const { return lattices; }

    // None off the board; a hole is returned like any cell. The reference is the board's own
    // and lasts until the board changes.
    const LatticePtr& GetLattice(int xPos, int yPos) const
    {
        const int index = IndexOf(xPos, yPos);
        return index >= 0 && static_cast<std::size_t>(index) < lattices.size() ? lattices[static_cast<std::size_t>(index)]
                                                                              : kNone;
    }
    // The place of (xPos, yPos) in the list, or −1 off the board.
    int IndexOf(int xPos, int yPos) const
    {
        return xPos >= 0 && yPos >= 0 && xPos < _xCount && yPos < _yCount ? GetInexInList(xPos, yPos, _xCount) : -1;
    }
    LatticePtr GetLattice(int xPos, int yPos, LatticeMatrixDirection dirction) const;
    LatticePtr GetLattice(const LatticePtr& thisLattice, LatticeMatrixDirection dirction) const;
    // Puts the cell at an on-board place without renumbering it.
    void SetLattice(int xPos, int yPos, LatticePtr setLattice);

    // The usable neighbours in an order drawn from `random`: the four orthogonal ones, or all
    // eight when isQuartet is false.
    std::vector<LatticePtr> GetSideLattice(int xPos, int yPos, engine::RandomSequence& random, bool isQuartet = true) const;

    // Makes a board of new cells, replacing any cells held before.
    void CreateLattices(int xLatticeCount, int yLatticeCount);
    void SetAllLatticeCoord();
    // A deep copy: new cells with the same flags and items, no view objects.
    LatticeMatrix GetNewLatticeMatrix() const;

    // A new rightmost column / top row of new cells; old cells stay the same objects.
    void AddXLattices();
    void AddYLattices();
    // Drop the rightmost column / top row; refused while only one is left.
    void RemoveXLattices();
    void RemoveYLattices();

    // Every cell loses its token and line mark; holes stay holes.
    void ResetAllLattice();
    // Every cell, holes included, is a token or marked as on a line.
    bool AllLatticeIsFull() const;

    // startPos is the first usable place of the row / column (0 when there is none).
    LatticeMatrixLength GetMatrixWidth(int yPos) const;
    LatticeMatrixLength GetMatrixHeight(int xPos) const;

    // List helpers for resizing; they work on their arguments only.
    static int GetInexInList(int xPos, int yPos, int xLatticeCount) { return xPos + yPos * xLatticeCount; }
    static std::vector<LatticePtr> GetNewLattices(int xLatticeCount, int yLatticeCount);
    static std::vector<LatticePtr>& SetLatticeInList(int xPos, int yPos, int xLatticeCount,
                                                     std::vector<LatticePtr>& list, LatticePtr setLattice);
    static LatticePtr GetLatticeFromList(int xPos, int yPos, int xLatticeCount,
                                         const std::vector<LatticePtr>& list);

private:
    static const LatticePtr kNone;

    std::vector<LatticePtr> lattices;
    int _xCount = 0;
    int _yCount = 0;
};
