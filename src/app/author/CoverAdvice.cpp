/*
 * Words the message for a board that the placer could not cover. NoCover says what was tried and
 * ends with the text of For, which chooses its advice by the board's cells, the items used and the
 * item limit. The advice begins with "; ", so it can only follow other text.
 */
#include "app/author/CoverAdvice.h"

#include <algorithm>
#include <cmath>

#include "app/author/Counted.h"

std::string CoverAdvice::For(int width, int height, int items, int itemLimit, const std::string& itemsName,
                             const std::string& attemptsName)
{
    // A pair takes two cells, so a board of one cell is never covered.
    if (width * height < 2)
        return "; a " + std::to_string(width) + " x " + std::to_string(height) +
               " board has no room for a pair, so nothing covers it: make the board larger";
    // About the square root of the cell count covers a board quickly.
    const int quick = std::min(itemLimit, static_cast<int>(std::lround(std::sqrt(static_cast<double>(width * height)))));
    // At the limit more items are no way out, which leaves attempts and board size.
    if (items >= itemLimit)
        return "; " + std::to_string(items) + " " + itemsName + " is all the item catalogue allows, so a higher " + attemptsName +
               " or a smaller board make a cover likelier";
    if (items < quick)
        return "; more " + itemsName + " (about " + std::to_string(quick) + " cover a board of this size quickly) or a higher " +
               attemptsName + " make a cover likelier";
    return "; more " + itemsName + " (up to " + std::to_string(itemLimit) + ") or a higher " + attemptsName + " make a cover likelier";
}

std::string CoverAdvice::NoCover(int width, int height, int pairs, bool placed, int itemLimit, const std::string& effort,
                                 const std::string& attemptsName)
{
    // `placed` changes the noun here and the name in the advice together.
    const std::string what = placed ? Count(pairs, "pair") + " placed" : Count(pairs, "item");
    return "no cover of a " + std::to_string(width) + " x " + std::to_string(height) + " board with " + what + effort +
           For(width, height, pairs, itemLimit, placed ? "pairs placed" : "items", attemptsName);
}
