// The level catalogue file (assets/levels/catalogue.json): groups and levels in play order.
//
// Identifiers and back references are not stored: they follow from the positions. Loading
// checks everything else and refuses the whole file at its first fault, with a message
// "FILE: level N (group Meadow, level j of n): field: what is wrong", where N counts the
// levels from 1 as the map shows them and j counts within the group, also from 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

    // What a file must hold. The game plays only finished catalogues; a level author's draft
    // may have groups without levels and levels without pairs, everything else is as strict.
    enum class Rules { Game, Draft };

    // Reads and checks a file against the item catalogue; the items are shared, not copied.
    static std::shared_ptr<GameLevelManger> Load(const std::string& path, const ItemCatalogue& items,
                                                 Rules rules = Rules::Game);
    // The same for text, named by `name` in messages.
    static std::shared_ptr<GameLevelManger> Parse(const std::string& text, const ItemCatalogue& items,
                                                  const std::string& name, Rules rules = Rules::Game);

    // Reads on past a faulty level or group: each fault is one entry of `faults` (up to
    // `faultLimit`), in the message form above. A level that could not be read keeps its place
    // in the catalogue as an empty board, and its number (from 1) is in `unread`. A fault of
    // the file as a whole (not JSON, wrong format) is still thrown.
    struct Reading {
        std::shared_ptr<GameLevelManger> catalogue;
        std::vector<std::string> faults;
        std::vector<int> unread;
    };
    static Reading ParseAll(const std::string& text, const ItemCatalogue& items, const std::string& name, Rules rules,
                            int faultLimit);

    // "level N (group Meadow, level j of n)", every number from 1; an empty name reads "Unnamed".
    static std::string LevelPlace(int levelNumber, const std::string& groupName, int inGroup, int groupSize);

    // The catalogue in the file's layout: holes in board order, pairs and lines as held.
    // A pair without an item or a token cell cannot be written and is an Error. `compact`
    // leaves out every space and line break, for a catalogue too large in the readable layout.
    static std::string Write(const GameLevelManger& catalogue, bool compact = false);
    static void WriteFile(const std::string& path, const GameLevelManger& catalogue);
};
