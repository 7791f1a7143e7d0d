// The command line's way of writing board sizes ("7x9") and cells ("2,3", "0,0 1,0 1,1").
#pragma once

#include <string>
#include <vector>

#include "model/LatticeCoord.h"

class CellText {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // "WxH" with both from 1 to the catalogue's largest side; AuthorError naming `what` otherwise.
    static Size ParseSize(const std::string& text, const std::string& what);
    // "x,y" with whole numbers of 0 or more.
    static LatticeCoord ParseCell(const std::string& text, const std::string& what);
    // Cells "x,y" separated by spaces.
    static std::vector<LatticeCoord> ParseCells(const std::string& text, const std::string& what);
    // [x, y], as the catalogue writes a cell.
    static std::string Write(const LatticeCoord& c);
    static bool LooksLikeCells(const std::string& text);
};
