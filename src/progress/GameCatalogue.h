// The levels and items the game plays: loaded once at start-up and shared by every scene.
#pragma once

#include "progress/GameLevelManger.h"
#include "progress/ItemCatalogue.h"

#include <memory>
#include <string>

class GameCatalogue {
public:
    // Loads both files; on a bad file throws CatalogueError with its message and keeps
    // whatever was set before.
    static void Load(const std::string& itemsPath, const std::string& cataloguePath);
    static void Set(std::shared_ptr<GameLevelManger> levels, ItemCatalogue items);

    // None before anything was loaded.
    static std::shared_ptr<GameLevelManger> levels() { return levels_; }
    static const ItemCatalogue& items() { return items_; }

private:
    static inline std::shared_ptr<GameLevelManger> levels_;
    static inline ItemCatalogue items_;
};
