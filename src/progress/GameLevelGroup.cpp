/*
 * Keeps a group's levels in play order; access by position checks the range first, and edits leave
 * the levels' identifiers as they were until the catalogue links them again.
 */
#include "progress/GameLevelGroup.h"

#include <algorithm>

bool GameLevelGroup::isUnlock() const { return !levels.empty() && levels.front() && levels.front()->isUnlock(); }

std::shared_ptr<GameLevel> GameLevelGroup::GetLevel(int inex) const
{
    if (inex < 0 || inex >= levelCount())
        return nullptr;
    return levels[static_cast<std::size_t>(inex)];
}

void GameLevelGroup::AddLevel(const std::shared_ptr<GameLevel>& addLevel)
{
    // Compares pointers, so a second object with the same content still counts as a new level.
    if (std::find(levels.begin(), levels.end(), addLevel) == levels.end())
        levels.push_back(addLevel);
}

void GameLevelGroup::RemoveLevel(const std::shared_ptr<GameLevel>& removeLevel)
{
    const auto at = std::find(levels.begin(), levels.end(), removeLevel);
    if (at != levels.end())
        levels.erase(at);
}

void GameLevelGroup::RemoveLevelAt(int inex)
{
    if (inex >= 0 && inex < levelCount())
        levels.erase(levels.begin() + inex);
}
