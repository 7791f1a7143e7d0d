// The authoring edits of a catalogue's order, as the command line gives them: adding, removing
// and moving levels and groups, and naming groups. Levels are named by their number from 1,
// groups by their name (in any case); a place for a level is a level number, which the level
// then has, or a group's name, whose end it joins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/author/CellText.h"
#include "progress/GameLevelManger.h"

class CatalogueEdits {
public:
    // The edits and their words, for --help.
    static const char* Help();

    // Applies the edits in the words, in order; AuthorError at the first refusal (the
    // catalogue may then be half edited: the caller drops it). Gives a note per edit.
    static std::vector<std::string> Apply(GameLevelManger& catalogue, const std::vector<std::string>& words);

    // A new level of that size with no pair, at `place` (empty: the end of the last group).
    static std::shared_ptr<GameLevel> AddLevel(GameLevelManger& catalogue, CellText::Size size, const std::string& place);

    // The group of that name, case aside; AuthorError naming the nearest otherwise.
    static std::shared_ptr<GameLevelGroup> FindGroup(const GameLevelManger& catalogue, const std::string& name);

    // How the map names a level: "level 28 (group Meadow, level 3 of 25)".
    static std::string LevelPlace(const GameLevelManger& catalogue, const GameLevel& level);
};
