/*
 * Holds a game's own copy of a level's cells and pairs, and counts joined pairs and collected
 * crystals from the drawn lines. Init comes first, as it builds _cellKinds, which the counting and
 * the token test look up by cell index. UpdateData counts from nothing each time, so it has to run
 * again after the lines change. The star times use none of this state.
 */
#include "play/GamingData.h"

#include <algorithm>

void GamingData::Init(const GameLevel& initLevel)
{
    latticeMatrix = initLevel.latticeMatrix().GetNewLatticeMatrix();
    _crystalCount = 0;
    const std::vector<LatticePtr>& cells = latticeMatrix.getAllLattice();
    // One entry per cell, holes included, so that indexes match the cell list.
    _cellKinds.assign(cells.size(), CellKind{});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const LatticePtr& cell = cells[i];
        if (!cell || cell->isNull)
            continue;
        if (cell->isItemPoint) {
            _cellKinds[i].token = cell->item().get();
        } else {
            _cellKinds[i].crystal = true;
            ++_crystalCount;
        }
    }
    targetPoints.clear();
    for (int i = 0; i < initLevel.targetPointCount(); ++i) {
        const TargetPointPtr source = initLevel.GetTargetPoint(i);
        // A missing pair becomes an empty one, so that the pairs keep the level's indexes.
        TargetPointPtr copy = source ? source->GetNewInfo() : std::make_shared<TargetPointInfo>();
        copy->ClearLineCoords();
        targetPoints.push_back(std::move(copy));
    }
}

void GamingData::UpdateData()
{
    _completeLine = 0;
    _getCrystal = 0;
    // Crystal cells already counted, by list index, so a cell under two lines counts once.
    _collected.assign(_cellKinds.size(), 0);
    for (const TargetPointPtr& pair : targetPoints) {
        if (!pair || pair->lineLatticeCoords.empty())
            continue;
        const std::vector<LatticeCoord>& line = pair->lineLatticeCoords;
        // Joined: two different token cells of one item at the ends of the line.
        const int a = CellIndex(line.front()), b = CellIndex(line.back());
        // A line of one cell has the same front and back, so a != b keeps a lone token from
        // counting as joined. The null test keeps two plain cells from matching each other.
        if (a >= 0 && b >= 0 && a != b && _cellKinds[static_cast<std::size_t>(a)].token &&
            _cellKinds[static_cast<std::size_t>(a)].token == _cellKinds[static_cast<std::size_t>(b)].token)
            ++_completeLine;
        for (const LatticeCoord& coord : line) {
            const int index = CellIndex(coord);
            if (index < 0 || !_cellKinds[static_cast<std::size_t>(index)].crystal)
                continue;
            if (!_collected[static_cast<std::size_t>(index)]) {
                _collected[static_cast<std::size_t>(index)] = 1;
                ++_getCrystal;
            }
        }
    }
}

int GamingData::CellIndex(LatticeCoord coord) const
{
    const int index = latticeMatrix.IndexOf(coord.x, coord.y);
    // Any index outside _cellKinds becomes -1, so callers have one value to test before they
    // index.
    return index >= 0 && static_cast<std::size_t>(index) < _cellKinds.size() ? index : -1;
}

bool GamingData::IsTokenCell(LatticeCoord coord) const
{
    const int index = CellIndex(coord);
    return index >= 0 && _cellKinds[static_cast<std::size_t>(index)].token;
}

int GamingData::StarsForTime(int gameTime, int star3Time, int star2Time)
{
    // The limits are strict: with 1000 and 3000, a time of 999 earns 3 stars, 1000 earns 2 and
    // 3000 earns 1.
    if (gameTime < star3Time)
        return 3;
    if (gameTime < star2Time)
        return 2;
    return 1;
}

GamingData::StarTimes GamingData::StarTimesForLevel(int levelID)
{
    struct Band {
        int fromLevelID;
        StarTimes times;
    };
    // Highest level first, because the first match wins: level 250 passes over 500 and takes the
    // band from 100, while level 12 matches none and gets the times at the end.
    static constexpr Band kBands[] = {
        {500, {1000, 3000}},
        {100, {1200, 4000}},
        {30, {2000, 4500}},
    };
    for (const Band& band : kBands) {
        if (levelID >= band.fromLevelID)
            return band.times;
    }
    return {3000, 6000};
}

GamingData::StarTimes GamingData::StarTimesForBoard(int cells, int pairs)
{
    // Hundredths: the pace of a practised player, who draws a cell in well under a second
    // and reads each pair's way before drawing it.
    constexpr int kPerCell = 90, kPerPair = 300, kSecond = 100;
    const int paced = std::max(cells, 0) * kPerCell + std::max(pairs, 0) * kPerPair;
    // Rounded up to a whole second, and at least one: 25 cells and 5 pairs give 2250 + 1500 =
    // 3750, so 3800 for three stars and 7600 for two.
    const int star3 = std::max((paced + kSecond - 1) / kSecond, 1) * kSecond;
    return {star3, 2 * star3};
}
