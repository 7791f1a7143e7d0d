// The words of a command line's edits, read one at a time: an edit's name, then its own words.
#pragma once

#include <string>
#include <vector>

#include "app/author/AuthorError.h"

class EditWords {
public:
    // `command` names the command in a refusal of no edit at all ("edit", "catalogue").
    EditWords(const std::vector<std::string>& words, const std::string& command) : words_(words)
    {
        if (words_.empty())
            throw AuthorError(command + ": no edit given (see crystal-author " + command + " --help)");
    }

    bool done() const { return at_ >= words_.size(); }
    // The next word that `op` needs; AuthorError "op: WHAT is missing" past the end.
    const std::string& Next(const std::string& op, const char* what)
    {
        if (done())
            throw AuthorError(op + ": " + what + " is missing");
        return words_[at_++];
    }
    // The next word when there is one and `wanted` takes it, else empty.
    template <typename Wanted>
    std::string Optional(Wanted wanted)
    {
        return !done() && wanted(words_[at_]) ? words_[at_++] : std::string();
    }

private:
    const std::vector<std::string>& words_;
    std::size_t at_ = 0;
};
