// Names as people type them: upper and lower case alike, and the nearest name offered on a miss.
#pragma once

#include <string>
#include <vector>

class NameMatch {
public:
    static bool Same(const std::string& a, const std::string& b);
    // The candidate fewest letter changes away (case aside), the first of equals; empty when
    // none is within a slip of the keys (two changes, or a third of the name's length).
    static std::string Nearest(const std::string& name, const std::vector<std::string>& candidates);
};
