// What to try when the placer found no cover of a board, within what the tool can do: more
// items only while the item catalogue has more, and no advice for a board no pair fits on.
#pragma once

#include <string>

class CoverAdvice {
public:
    // "; more items (about 9 cover a board of this size quickly) or a higher --max-attempts make
    // a cover likelier", for a board tried with `items` items; `itemsName` and `attemptsName`
    // are how the caller spells the item count and the bound on attempts.
    static std::string For(int width, int height, int items, int itemLimit, const std::string& itemsName,
                           const std::string& attemptsName);

    // "no cover of a 9 x 9 board with 3 pairs placed" + `effort` + the advice above: `pairs` are
    // the pairs placed, or with `placed` false the items the placer was given.
    static std::string NoCover(int width, int height, int pairs, bool placed, int itemLimit, const std::string& effort,
                               const std::string& attemptsName);
};
