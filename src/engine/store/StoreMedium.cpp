/*
 * Holds the rule for what a change makes of an entry, and the default answers of a medium without
 * files. Applied touches no state and uses none for a missing entry, so a series of changes is
 * worked out by passing each result to the next call. The other methods only build texts.
 */
#include "engine/store/StoreMedium.h"

namespace engine {

std::optional<StoreEntry> Applied(const StoreChange& change, std::optional<StoreEntry> before)
{
    const StoreEntry given = change.isInt ? StoreEntry{StoreEntry::Kind::Int, change.number, ""}
                                          : StoreEntry{StoreEntry::Kind::String, 0, change.text};
    switch (change.op) {
    case StoreChange::Op::Set:
        return given;
    case StoreChange::Op::Raise:
        // Only an integer can hold a raise back: a stored 7 raised to 5 stays 7, while a stored
        // string is replaced by 5.
        if (before && before->kind == StoreEntry::Kind::Int && before->number >= change.number)
            return before;
        return StoreEntry{StoreEntry::Kind::Int, change.number, ""};
    case StoreChange::Op::Lower:
        if (before && before->kind == StoreEntry::Kind::Int && before->number <= change.number)
            return before;
        return StoreEntry{StoreEntry::Kind::Int, change.number, ""};
    case StoreChange::Op::Add:
        return before ? before : given;
    case StoreChange::Op::Delete:
    case StoreChange::Op::DeleteAll:
        return std::nullopt;
    }
    return before;
}

std::string StoreMedium::Notice(const std::string& problem) const
{
    // Chosen by the wording alone, so a problem about a full disk must contain "full" to get the
    // matching ending.
    const bool full = problem.find("full") != std::string::npos;
    return "Your progress can't be saved: " + problem + ". It will be saved when " +
           (full ? "there is room." : "that is fixed.");
}

bool StoreMedium::ExportTo(const std::string& file, const std::vector<StoreChange>& /*pending*/, std::string& error)
{
    error = file + ": progress stays in " + where() + "; there is no file to copy it from";
    return false;
}

std::optional<std::vector<StoreChange>> StoreMedium::ReadImport(const std::string& file, std::string& error)
{
    error = file + ": progress stays in " + where() + "; it takes no file";
    return std::nullopt;
}

} // namespace engine
