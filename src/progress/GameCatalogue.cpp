/*
 * Reads the items first, since the level reader takes them, and replaces the shared catalogue only
 * once both reads have returned, so a throw leaves it untouched.
 */
#include "progress/GameCatalogue.h"

#include "progress/LevelCatalogueFile.h"

void GameCatalogue::Load(const std::string& itemsPath, const std::string& cataloguePath)
{
    ItemCatalogue items = ItemCatalogue::Load(itemsPath);
    std::shared_ptr<GameLevelManger> levels = LevelCatalogueFile::Load(cataloguePath, items);
    Set(std::move(levels), std::move(items));
}

void GameCatalogue::Set(std::shared_ptr<GameLevelManger> levels, ItemCatalogue items)
{
    // Items first: the levels refer to them.
    items_ = std::move(items);
    levels_ = std::move(levels);
}
