// The level catalogue file (assets/levels/catalogue.json): groups and levels in play order.
//
// Identifiers and back references are not stored: they follow from the positions. Loading
// checks everything else and refuses the whole file at its first fault, with a message
// "FILE: level N (group g, index j): field: what is wrong", where N counts the levels from 1
// as the map shows them and g, j count from 0 as the progress keys do.
#pragma once

#include <memory>
#include <string>

#include "progress/CatalogueError.h"
#include "progress/GameLevelManger.h"
#include "progress/ItemCatalogue.h"

class LevelCatalogueFile {
public:
    using Error = CatalogueError;

    static constexpr const char* kFormat = "crystal-link-catalogue";
    static constexpr int kVersion = 1;
    // Boards run from 1 × 1 to kMaxSide × kMaxSide.
    static constexpr int kMaxSide = 32;

    // Reads and checks a file against the item catalogue; the items are shared, not copied.
    static std::shared_ptr<GameLevelManger> Load(const std::string& path, const ItemCatalogue& items);
    // The same for text, named by `name` in messages.
    static std::shared_ptr<GameLevelManger> Parse(const std::string& text, const ItemCatalogue& items,
                                                  const std::string& name);

    // The catalogue in the file's layout: holes in board order, pairs and lines as held.
    // A pair without an item or a token cell cannot be written and is an Error. `compact`
    // leaves out every space and line break, for a catalogue too large in the readable layout.
    static std::string Write(const GameLevelManger& catalogue, bool compact = false);
    static void WriteFile(const std::string& path, const GameLevelManger& catalogue);
};
