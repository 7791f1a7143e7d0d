// Boards for tests drawn as pictures, top row first: '.' a crystal cell, '#' a hole, a letter one
// token of that letter's item (each letter twice, the lower-left one first). Pairs follow the letters.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/GameLevel.h"

// Turns a picture of a board into a GameLevel and keeps the item made for each letter, so a test
// can ask for an item or a pair by its letter. MakeLevel first marks the holes and gathers the
// token cells, then adds one pair per letter and puts its item on the board. Asking for a letter
// the picture lacks throws from the map.
struct TestLevel {
    std::shared_ptr<GameLevel> level;
    std::map<char, ItemPtr> items;

    ItemPtr item(char letter) const { return items.at(letter); }
    TargetPointPtr pair(char letter) const { return level->GetTargetPoint(item(letter)); }
};

inline TestLevel MakeLevel(const std::vector<std::string>& rowsTopFirst)
{
    TestLevel made;
    made.level = std::make_shared<GameLevel>();
    const int h = static_cast<int>(rowsTopFirst.size());
    // The first row sets the width, so the other rows must be just as long.
    const int w = h > 0 ? static_cast<int>(rowsTopFirst[0].size()) : 0;
    made.level->SetXYCount(w, h);
    std::map<char, std::vector<LatticeCoord>> tokens;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The picture starts at the top while y counts from the bottom: with three rows, y = 0
            // reads row 2.
            const char c = rowsTopFirst[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)];
            if (c == '#')
                made.level->GetLattice(x, y)->isNull = true;
            else if (c != '.')
                tokens[c].emplace_back(x, y);
        }
    }
    // The map is sorted by letter, so A's pair gets index 0 wherever it stands in the picture.
    for (const auto& [letter, cells] : tokens) {
        auto item = std::make_shared<Item>(std::string(1, letter), "", engine::Color(0.5f, 0.5f, 0.5f));
        made.items[letter] = item;
        const TargetPointPtr pair = made.level->AddTargetPoint();
        pair->item = item;
        pair->lattice01Coord = cells.at(0);
        // A letter drawn only once throws here.
        pair->lattice02Coord = cells.at(1);
        for (const LatticeCoord& c : cells)
            made.level->GetLattice(c)->SetItemPoint(item);
    }
    return made;
}

// GoogleTest finds this by argument lookup and prints a failed coordinate as (2,1) instead of raw
// bytes.
inline void PrintTo(const LatticeCoord& c, std::ostream* os) { *os << "(" << c.x << "," << c.y << ")"; }
