// The check of every numeric option of the programs: one line that says what the option
// takes and what it was given.
#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>

// A whole number from `least` to `most`, written in decimal.
template <typename Number>
CLI::Validator WholeNumber(Number least, Number most)
{
    const std::string range = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    return CLI::Validator(
        [least, most, range](std::string& text) -> std::string {
            Number value = 0;
            const char* end = text.data() + text.size();
            const auto [at, ec] = std::from_chars(text.data(), end, value);
            if (ec != std::errc() || at != end || value < least || value > most)
                return "takes " + range + ", not '" + text + "'";
            return {};
        },
        range.substr(2));
}
