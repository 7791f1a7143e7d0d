// A level drawn as text, top row first: '#' a hole, a capital letter a token of the pair with
// that letter, the small letter a cell on that pair's line, '.' a crystal on no line.
#pragma once

#include <string>

#include "model/GameLevel.h"

class BoardText {
public:
    // The board with column and row numbers, then one line per pair naming its item.
    static std::string Show(const GameLevel& level, bool withLines = true);
    // The letter of the pair at `index`: A, B, ... then a, b, ... past Z.
    static char Letter(int index);
};
