/*
 * Renders a level as monospaced text for a terminal or message. Show first fills a flat array with
 * one character per cell, indexed x + y * w, then prints it from the highest row down with row and
 * column numbers, and ends with a list of the pairs. Later marks overwrite earlier ones, so the
 * order of filling matters.
 */
#include "app/author/BoardText.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "app/author/CellText.h"

char BoardText::Letter(int index) { return static_cast<char>(index < 26 ? 'A' + index : '?'); }

std::string BoardText::Show(const GameLevel& level, bool withLines)
{
    const int w = level.xCount();
    const int h = level.yCount();
    std::vector<char> marks(static_cast<std::size_t>(w * h), '.');
    for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
        if (cell->isNull)
            marks[static_cast<std::size_t>(cell->x() + cell->y() * w)] = '#';
    }
    for (int k = 0; k < level.targetPointCount(); ++k) {
        const TargetPointInfo& pair = *level.targetPoints[static_cast<std::size_t>(k)];
        const char letter = Letter(k);
        if (withLines) {
            for (const LatticeCoord& c : pair.lineLatticeCoords) {
                // Coordinates off the board are dropped, since the index would otherwise hit
                // another cell or leave the array.
                if (c.x >= 0 && c.y >= 0 && c.x < w && c.y < h)
                    marks[static_cast<std::size_t>(c.x + c.y * w)] = static_cast<char>(std::tolower(letter));
            }
        }
        // Written after the pair's own line, so that the line's end cells show the capital. An
        // unset end is skipped.
        for (const auto& end : {pair.lattice01Coord, pair.lattice02Coord}) {
            if (end && end->x >= 0 && end->y >= 0 && end->x < w && end->y < h)
                marks[static_cast<std::size_t>(end->x + end->y * w)] = letter;
        }
    }

    // Every column as wide as its largest number, plus a space.
    const int rowDigits = h > 10 ? 2 : 1;
    // The largest column number is w - 1, so 10 columns need one digit and 11 need two; the space
    // in front is counted in.
    const int cellWidth = w > 10 ? 3 : 2;
    std::string text;
    char field[16];
    for (int y = h - 1; y >= 0; --y) {
        std::snprintf(field, sizeof field, "%*d ", rowDigits, y);
        text += field;
        for (int x = 0; x < w; ++x) {
            std::snprintf(field, sizeof field, "%*c", cellWidth, marks[static_cast<std::size_t>(x + y * w)]);
            text += field;
        }
        text += '\n';
    }
    // As wide as the row number and its space, so the column numbers stand under their columns.
    text += std::string(static_cast<std::size_t>(rowDigits) + 1, ' ');
    for (int x = 0; x < w; ++x) {
        std::snprintf(field, sizeof field, "%*d", cellWidth, x);
        text += field;
    }
    text += '\n';
    for (int k = 0; k < level.targetPointCount(); ++k) {
        const TargetPointInfo& pair = *level.targetPoints[static_cast<std::size_t>(k)];
        text += std::string("  ") + Letter(k) + "  " + (pair.item ? pair.item->itemName : "(no item)");
        if (pair.lattice01Coord && pair.lattice02Coord)
            text += "  " + CellText::Write(*pair.lattice01Coord) + " to " + CellText::Write(*pair.lattice02Coord);
        // The length is listed even when withLines is false and the board shows no line.
        text += pair.lineLatticeCoords.empty() ? ", no line"
                                               : ", line of " + std::to_string(pair.lineLatticeCoords.size()) + " cells";
        text += '\n';
    }
    return text;
}
