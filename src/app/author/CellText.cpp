/*
 * Turns command-line words into board sizes and cells, and cells back into text. ParseSize and
 * ParseCell cut a word at its separator and give both halves to Number, which takes digits alone,
 * so a sign, a blank or an empty half ends in an AuthorError that begins with the caller's `what`.
 * ParseCells splits its text at white space and leaves each word to ParseCell.
 */
#include "app/author/CellText.h"

#include <cctype>
#include <sstream>

#include "app/author/AuthorError.h"
#include "progress/LevelCatalogueFile.h"

namespace {

// A whole number of at most six digits, all of `text`.
bool Number(const std::string& text, int& out)
{
    // Six digits at most keep std::stoi within int, so it can't throw out_of_range.
    if (text.empty() || text.size() > 6)
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    out = std::stoi(text);
    return true;
}

} // namespace

CellText::Size CellText::ParseSize(const std::string& text, const std::string& what)
{
    const std::size_t x = text.find_first_of("xX");
    Size size;
    const int most = LevelCatalogueFile::kMaxSide;
    // The cut is at the first x: "7x9x2" gives "7" and "9x2", and the second half fails.
    if (x == std::string::npos || !Number(text.substr(0, x), size.width) || !Number(text.substr(x + 1), size.height))
        throw AuthorError(what + " \"" + text + "\" is not a board size WxH such as 7x9");
    if (size.width < 1 || size.height < 1 || size.width > most || size.height > most)
        throw AuthorError(what + " " + text + " is outside 1x1 to " + std::to_string(most) + "x" + std::to_string(most));
    return size;
}

LatticeCoord CellText::ParseCell(const std::string& text, const std::string& what)
{
    const std::size_t comma = text.find(',');
    LatticeCoord c;
    // There is no upper bound here, since no board is known at this point.
    if (comma == std::string::npos || !Number(text.substr(0, comma), c.x) || !Number(text.substr(comma + 1), c.y))
        throw AuthorError(what + " \"" + text + "\" is not a cell x,y such as 2,3");
    return c;
}

std::vector<LatticeCoord> CellText::ParseCells(const std::string& text, const std::string& what)
{
    std::istringstream words(text);
    std::vector<LatticeCoord> cells;
    for (std::string word; words >> word;)
        cells.push_back(ParseCell(word, what));
    return cells;
}

std::string CellText::Write(const LatticeCoord& c) { return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]"; }

bool CellText::LooksLikeCells(const std::string& text)
{
    // Looks at the first character alone, so "2nd" passes here and ParseCell would refuse it.
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}
