// A refused authoring command: one line that says what is wrong and, where it helps, what to do.
#pragma once

#include <stdexcept>
#include <string>

class AuthorError : public std::runtime_error {
public:
    explicit AuthorError(const std::string& message) : std::runtime_error(message) {}
};
