// The level catalogue: groups of levels in play order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/GameLevelGroup.h"

// Held by std::shared_ptr: groups and levels refer back to it weakly.
class GameLevelManger : public std::enable_shared_from_this<GameLevelManger> {
public:
    std::vector<std::shared_ptr<GameLevelGroup>> groups;
    // Kept with the catalogue; nothing reads it.
    std::vector<std::string> aiNames;

    int groupCount() const { return static_cast<int>(groups.size()); }
    // Each group's name, "Unnamed" for an empty one.
    std::vector<std::string> groupNames() const;
    std::shared_ptr<GameLevelGroup> GetGroup(int inex) const;
    // Appends an empty group with no name, ID 0 and no catalogue reference.
    void AddGroup();
    void RemoveGroup(const std::shared_ptr<GameLevelGroup>& removeGroup);

    // Sets every identifier and back reference from the positions: group i gets ID i, level j
    // of group i gets myGroupID i, levelInGroupID j and levelID counted across the groups.
    void LinkLevels();
    // Number of levels over all groups.
    int levelCount() const;
    // The level with that levelID (position over all groups), or none.
    std::shared_ptr<GameLevel> GetLevelByID(int levelID) const;
};
