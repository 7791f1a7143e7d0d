// "1 level", "3 levels", "2 tries": a count with its noun, for the author's messages.
#pragma once

#include <string>

inline std::string Count(long long n, const std::string& thing)
{
    if (n == 1)
        return "1 " + thing;
    const bool y = thing.size() >= 2 && thing.back() == 'y' && std::string("aeiou").find(thing[thing.size() - 2]) == std::string::npos;
    return std::to_string(n) + " " + (y ? thing.substr(0, thing.size() - 1) + "ies" : thing + "s");
}
