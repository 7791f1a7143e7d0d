// One puzzle: its board, its pairs, its winning rule and its place in the level catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Item.h"
#include "model/Lattice.h"
#include "model/LatticeCoord.h"
#include "model/LatticeMatrix.h"
#include "model/TargetPointInfo.h"

class GameLevelManger;

class GameLevel {
public:
    using TargetPointInfo = ::TargetPointInfo;

    enum class LevelType : int {
        GetAllCrystal = 0,
    };

    GameLevel() = default;
    GameLevel(const GameLevel&) = delete;
    GameLevel& operator=(const GameLevel&) = delete;

    LevelType levelType = LevelType::GetAllCrystal;
    // In authoring order: the order of the token views and of the tally's pairs.
    std::vector<TargetPointPtr> targetPoints;
    // Open from the start, whatever the player did.
    bool m_isUnlock = false;
    // Opened by the player; read from the persistent store.
    bool m_isPlayerUnlock = false;
    // Best stars, as last read from the store or last written.
    int getStarCount = 0;
    // Set by the identifier setters when a value changes; nothing reads it.
    bool isEditor = false;
    // A level made from a code keeps its progress under keys that begin with this ("Made:"
    // and its code, or "Daily:" and its date), apart from the catalogue's; empty for a
    // catalogue level.
    std::string madeProgress;
    std::string sceneName;

    LatticeMatrix& latticeMatrix() { return _latticeMatrix; }
    const LatticeMatrix& latticeMatrix() const { return _latticeMatrix; }
    int xCount() const { return _latticeMatrix.xCount(); }
    int yCount() const { return _latticeMatrix.yCount(); }
    int latticeCount() const { return _latticeMatrix.latticeCount(); }
    int targetPointCount() const { return static_cast<int>(targetPoints.size()); }
    // Cells that are neither holes nor tokens: each holds a crystal when a play starts.
    int crystalCount() const;

    // The group's index in the catalogue.
    int myGroupID() const { return _myGroupID; }
    void set_myGroupID(int value);
    // The level's number across the whole catalogue, from 0; it selects the star times.
    int levelID() const { return _levelID; }
    void set_levelID(int value);
    int levelInGroupID() const { return _levelInGroupID; }
    void set_levelInGroupID(int value);
    // The catalogue that holds the level; none once that catalogue is gone.
    std::shared_ptr<GameLevelManger> levelManager() const { return _levelManager.lock(); }
    void set_levelManager(std::weak_ptr<GameLevelManger> manager) { _levelManager = std::move(manager); }

    // From the cached flags; no store access.
    bool isUnlock() const { return m_isUnlock || m_isPlayerUnlock; }
    int starCount() const { return getStarCount; }

    LatticePtr GetLattice(int x, int y) const { return _latticeMatrix.GetLattice(x, y); }
    LatticePtr GetLattice(const LatticeCoord& coord) const { return _latticeMatrix.GetLattice(coord.x, coord.y); }
    LatticePtr GetLattice(int x, int y, LatticeMatrixDirection direction) const
    {
        return _latticeMatrix.GetLattice(x, y, direction);
    }
    TargetPointPtr GetTargetPoint(int index) const;
    // The first pair whose item is getItem (identity).
    TargetPointPtr GetTargetPoint(const ItemPtr& getItem) const;

    // Authoring edits; nothing in a play calls them.
    TargetPointPtr AddTargetPoint();
    // Takes the pair's tokens off the board and drops the pair; its path and line marks stay.
    void RemoveTargetPoint(const TargetPointPtr& removePoint);
    void ClearAllTargetPoint();
    // Adds x columns, then y − 1 rows: an x × y board on a new level.
    void SetXYCount(int x, int y);
    void AddXLattices() { _latticeMatrix.AddXLattices(); }
    void AddYLattices() { _latticeMatrix.AddYLattices(); }
    // Refused at 4 columns (rows) or fewer, or while a token lies in the edge to be dropped.
    void RemoveXLattices();
    void RemoveYLattices();

    // Progress in the persistent store, under keys made of myGroupID and levelInGroupID.
    // Defined with the catalogue (src/progress/GameLevelProgress.cpp, library crystal_progress).
    void LoadData();
    int GetStar();
    // Keeps the best: writes only a count above the cached one.
    void SetStar(int starC);
    bool GetPass();
    void SetPass();
    // The following level in the catalogue, across groups; none after the last one.
    std::shared_ptr<GameLevel> NextLevel() const;
    void OpenNextLevel() const;
    // "StarCount:GroupID" g "LevelID" j and "LevelUnlock:GroupID" g "LevelID" j; a made
    // level's are madeProgress and ":Stars" or ":Unlock".
    std::string starKey() const;
    std::string unlockKey() const;
    // A made level also keeps its best time, in hundredths of a second (0 before its first
    // win); a catalogue level keeps none.
    std::string timeKey() const { return madeProgress + ":Time"; }
    int GetBestTime() const;
    // Keeps the best: writes only a time below the stored one.
    void SetBestTime(int hundredths) const;
    // A won play: its stars, its time and the next level's unlock, saved together in one
    // transaction, so no exit can keep one without the others.
    void SaveWin(int stars, int hundredths);

private:
    LatticeMatrix _latticeMatrix;
    int _myGroupID = 0;
    int _levelID = 0;
    int _levelInGroupID = 0;
    std::weak_ptr<GameLevelManger> _levelManager;
};
