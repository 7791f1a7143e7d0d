// A group of levels of the catalogue, in play order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/GameLevel.h"

class GameLevelManger;

class GameLevelGroup {
public:
    std::string name;
    // The catalogue that holds the group.
    std::weak_ptr<GameLevelManger> levelManger;
    // The group's position in the catalogue.
    int ID = 0;
    std::vector<std::shared_ptr<GameLevel>> levels;
    std::string sceneName;
    bool isInGame = true;

    int levelCount() const { return static_cast<int>(levels.size()); }
    // The first level's cached unlock; an empty group is locked.
    bool isUnlock() const;
    std::shared_ptr<GameLevel> GetLevel(int inex) const;
    // Appends the level unless the group holds it already; the level's identifiers stay.
    void AddLevel(const std::shared_ptr<GameLevel>& addLevel);
    void RemoveLevel(const std::shared_ptr<GameLevel>& removeLevel);
    void RemoveLevelAt(int inex);
};
