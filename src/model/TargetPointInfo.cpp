/*
 * Grows a pair's path without repeating a cell: a coordinate already present cuts the path back
 * before it is added again. The other methods read the path out as text, end coordinates or board
 * positions, or copy the pair without it.
 */
#include "model/TargetPointInfo.h"

#include <algorithm>

std::vector<std::string> TargetPointInfo::lineCoordsString() const
{
    std::vector<std::string> texts;
    texts.reserve(lineLatticeCoords.size());
    for (const LatticeCoord& c : lineLatticeCoords)
        texts.push_back("(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
    return texts;
}

bool TargetPointInfo::ContainsCoord(const LatticeCoord& coord) const
{
    return std::any_of(lineLatticeCoords.begin(), lineLatticeCoords.end(),
                       [&](const LatticeCoord& c) { return c.Equal(coord); });
}

void TargetPointInfo::RemoveCoordAtCoords(const LatticeCoord& removeCoord)
{
    const auto at = std::find_if(lineLatticeCoords.begin(), lineLatticeCoords.end(),
                                 [&](const LatticeCoord& c) { return c.Equal(removeCoord); });
    // The entry itself goes too. When the coordinate is absent, the search gives the end and
    // nothing is erased.
    lineLatticeCoords.erase(at, lineLatticeCoords.end());
}

bool TargetPointInfo::AddLineCoords(const LatticeCoord& addCoord)
{
    // With the path (0,0), (1,0), (2,0), adding (1,0) cuts it to (0,0) and then appends, leaving
    // (0,0), (1,0). Whether addCoord borders the last entry is not checked here; the result is
    // true in each case.
    if (ContainsCoord(addCoord))
        RemoveCoordAtCoords(addCoord);
    lineLatticeCoords.push_back(addCoord);
    return true;
}

void TargetPointInfo::ClearLineCoords() { lineLatticeCoords.clear(); }

std::optional<LatticeCoord> TargetPointInfo::FirstLatticeCoord() const
{
    if (lineLatticeCoords.empty())
        return std::nullopt;
    return lineLatticeCoords.front();
}

std::optional<LatticeCoord> TargetPointInfo::LastLatticeCoord() const
{
    if (lineLatticeCoords.empty())
        return std::nullopt;
    return lineLatticeCoords.back();
}

std::vector<engine::Vector3> TargetPointInfo::GetLineVectors() const
{
    std::vector<engine::Vector3> points;
    GetLineVectors(points);
    return points;
}

void TargetPointInfo::GetLineVectors(std::vector<engine::Vector3>& points) const
{
    // Clearing keeps the vector's capacity, so a caller that reuses it for each redraw seldom
    // allocates.
    points.clear();
    points.reserve(lineLatticeCoords.size());
    for (const LatticeCoord& c : lineLatticeCoords)
        points.emplace_back(static_cast<float>(c.x), 0.0f, static_cast<float>(c.y));
}

TargetPointPtr TargetPointInfo::GetNewInfo() const
{
    auto copy = std::make_shared<TargetPointInfo>();
    copy->item = item;
    copy->lattice01Coord = lattice01Coord;
    copy->lattice02Coord = lattice02Coord;
    return copy;
}
