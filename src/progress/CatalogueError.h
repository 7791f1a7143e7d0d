// A fault in a catalogue file; the message names the file, the place and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const std::string& message) : std::runtime_error(message) {}
};
