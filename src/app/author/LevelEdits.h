// The authoring edits of one level, as the command line gives them: resizing by a column or a
// row, adding and removing pairs and holes, and whether the level is open from the start. Each
// edit that the level's own operation would refuse silently, or that would leave a level the
// catalogue cannot hold, is refused with a reason.
#pragma once

#include <string>
#include <vector>

#include "model/GameLevel.h"
#include "progress/ItemCatalogue.h"

class LevelEdits {
public:
    // The edits and their words, for --help.
    static const char* Help();

    // Applies the edits in the words, in order; AuthorError at the first refusal (the level may
    // then be half edited: the caller drops it). Gives a note per edit for the author.
    static std::vector<std::string> Apply(GameLevel& level, const std::vector<std::string>& words,
                                          const ItemCatalogue& items);
};
