#include "play/GamingData.h"

void GamingData::Init(const GameLevel& initLevel)
{
    latticeMatrix = initLevel.latticeMatrix().GetNewLatticeMatrix();
    _crystalCount = 0;
    for (int x = 0; x < latticeMatrix.xCount(); ++x) {
        for (int y = 0; y < latticeMatrix.yCount(); ++y) {
            const LatticePtr cell = latticeMatrix.GetLattice(x, y);
            if (cell && !cell->isNull && !cell->isItemPoint)
                ++_crystalCount;
        }
    }
    targetPoints.clear();
    for (int i = 0; i < initLevel.targetPointCount(); ++i) {
        const TargetPointPtr source = initLevel.GetTargetPoint(i);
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
    _collected.assign(static_cast<std::size_t>(latticeMatrix.latticeCount()), 0);
    const int xCount = latticeMatrix.xCount();
    for (const TargetPointPtr& pair : targetPoints) {
        if (!pair)
            continue;
        const std::optional<LatticeCoord> first = pair->FirstLatticeCoord();
        const std::optional<LatticeCoord> last = pair->LastLatticeCoord();
        if (first && last) {
            const LatticePtr& a = latticeMatrix.GetLattice(first->x, first->y);
            const LatticePtr& b = latticeMatrix.GetLattice(last->x, last->y);
            // Joined: two different token cells of one item at the ends of the line.
            if (a && b && a != b && !a->isNull && !b->isNull && a->item() && a->item() == b->item())
                ++_completeLine;
        }
        for (const LatticeCoord& coord : pair->lineLatticeCoords) {
            const LatticePtr& cell = latticeMatrix.GetLattice(coord.x, coord.y);
            if (!cell || cell->isNull || cell->isItemPoint)
                continue;
            const std::size_t index = static_cast<std::size_t>(LatticeMatrix::GetInexInList(coord.x, coord.y, xCount));
            if (!_collected[index]) {
                _collected[index] = 1;
                ++_getCrystal;
            }
        }
    }
}

int GamingData::StarsForTime(int gameTime, int star3Time, int star2Time)
{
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
