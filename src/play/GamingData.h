// The live tally of one play: its own copy of the board and pairs, joined pairs, collected
// crystals, the play time and the stars.
#pragma once

#include <cstdint>
#include <vector>

#include "model/GameLevel.h"
#include "model/LatticeMatrix.h"
#include "model/TargetPointInfo.h"

class GamingData {
public:
    // The play's own board and pairs: the lines drawn never reach the level.
    LatticeMatrix latticeMatrix;
    std::vector<TargetPointPtr> targetPoints;

    // Copies the level's board and pairs (with empty lines) and counts the crystal cells.
    void Init(const GameLevel& initLevel);
    // Recounts joined pairs and collected crystals from the current lines.
    void UpdateData();
    // Whether a token stands on the cell (none off the board or on a hole).
    bool IsTokenCell(LatticeCoord coord) const;

    int completeLine() const { return _completeLine; }
    int getCrystal() const { return _getCrystal; }
    // Play time in hundredths of a second.
    int gameTime() const { return _gameTime; }
    void set_gameTime(int value) { _gameTime = value; }
    // 1 to 3 once settled, 0 before.
    int starCount() const { return _starCount; }
    void set_starCount(int value) { _starCount = value; }
    int crystalCount() const { return _crystalCount; }
    // Every place of the board, holes included.
    int allLatticeCount() const { return latticeMatrix.xCount() * latticeMatrix.yCount(); }
    bool isGetAllCrystal() const { return _getCrystal >= _crystalCount; }
    bool isAllLineComplete() const { return _completeLine >= static_cast<int>(targetPoints.size()); }

    // The star rule: 3 below star3Time, else 2 below star2Time, else 1; never 0.
    static int StarsForTime(int gameTime, int star3Time, int star2Time);

    // The two thresholds of a level, in hundredths of a second.
    struct StarTimes {
        int star3Time;
        int star2Time;
    };
    // The thresholds that the play sets from the level's number: later levels are judged harder.
    static StarTimes StarTimesForLevel(int levelID);
    // A made level's thresholds, from its board: three stars under 0.9 s for each cell (holes
    // left out) and 3 s for each pair, rounded up to the second; two stars under twice that.
    static StarTimes StarTimesForBoard(int cells, int pairs);

private:
    int _completeLine = 0;
    int _getCrystal = 0;
    int _gameTime = 0;
    int _starCount = 0;
    int _crystalCount = 0;
    // What each cell of the board is, by list index, taken at Init: the cells do not change
    // in a play, and a step reads these instead of chasing every cell of every line.
    struct CellKind {
        // The item of the token on it; none on a crystal cell or a hole.
        const Item* token = nullptr;
        bool crystal = false;
    };
    std::vector<CellKind> _cellKinds;
    // The list index of an on-board coordinate, else −1.
    int CellIndex(LatticeCoord coord) const;
    // UpdateData's record of the crystal cells counted, a byte each (cheaper to test and set
    // than bits), kept to keep its storage.
    std::vector<std::uint8_t> _collected;
};
