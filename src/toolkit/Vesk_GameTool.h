// Text helpers of the game's screens.
#pragma once

#include <string>

class Vesk_GameTool {
public:
    // A play time in hundredths of a second as minutes:seconds:hundredths, each part at
    // least two digits and never cut ("100:00:00"). strCount 2 drops the minutes (they are
    // not carried into the seconds), 1 keeps only the hundredths; any other value gives all three.
    static std::string TimeString(int second, int strCount = 3);
};
