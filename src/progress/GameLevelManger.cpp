/*
 * Numbers the levels straight through the groups and finds them again by that number. The numbers
 * come from positions, so after groups or levels are added, removed or moved, LinkLevels has to
 * run again before stored identifiers match what GetLevelByID finds.
 */
#include "progress/GameLevelManger.h"

#include <algorithm>

std::vector<std::string> GameLevelManger::groupNames() const
{
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const auto& group : groups)
        names.push_back(group && !group->name.empty() ? group->name : "Unnamed");
    return names;
}

std::shared_ptr<GameLevelGroup> GameLevelManger::GetGroup(int inex) const
{
    if (inex < 0 || inex >= groupCount())
        return nullptr;
    return groups[static_cast<std::size_t>(inex)];
}

void GameLevelManger::AddGroup() { groups.push_back(std::make_shared<GameLevelGroup>()); }

void GameLevelManger::RemoveGroup(const std::shared_ptr<GameLevelGroup>& removeGroup)
{
    const auto at = std::find(groups.begin(), groups.end(), removeGroup);
    if (at != groups.end())
        groups.erase(at);
}

void GameLevelManger::LinkLevels()
{
    // Empty unless a shared_ptr already owns the catalogue, and the back references would then be
    // empty too.
    const std::weak_ptr<GameLevelManger> self = weak_from_this();
    int levelID = 0;
    for (int g = 0; g < groupCount(); ++g) {
        // No group or level may be null here, while levelCount and GetLevelByID pass over null
        // groups.
        GameLevelGroup& group = *groups[static_cast<std::size_t>(g)];
        group.ID = g;
        group.levelManger = self;
        for (int j = 0; j < group.levelCount(); ++j) {
            GameLevel& level = *group.levels[static_cast<std::size_t>(j)];
            level.set_myGroupID(g);
            level.set_levelInGroupID(j);
            level.set_levelID(levelID++);
            level.set_levelManager(self);
        }
    }
}

int GameLevelManger::levelCount() const
{
    int count = 0;
    for (const auto& group : groups)
        count += group ? group->levelCount() : 0;
    return count;
}

std::shared_ptr<GameLevel> GameLevelManger::GetLevelByID(int levelID) const
{
    if (levelID < 0)
        return nullptr;
    for (const auto& group : groups) {
        if (!group)
            continue;
        if (levelID < group->levelCount())
            return group->GetLevel(levelID);
        // Takes off the levels passed: with groups of 3 and 4, ID 5 becomes 2, the second group's
        // third level.
        levelID -= group->levelCount();
    }
    return nullptr;
}
