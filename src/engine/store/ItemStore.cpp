/*
 * Keeps a game's progress entries as tagged text items that share a name prefix, either in memory
 * or in whatever storage the given items object reaches. Opening first moves undecodable items out
 * from under the prefix, so later reads and writes meet entries they can parse. A write goes
 * through its changes in order: it reads the current item, works out the new entry, encodes it and
 * stores it, stopping at the first refusal. Saves that were refused can be kept as one journal
 * text in a second storage, under a name outside the prefix.
 */
#include "engine/store/ItemStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace engine {

std::optional<std::string> MemoryItems::Get(const std::string& name) const
{
    const auto it = items_.find(name);
    if (it == items_.end())
        return std::nullopt;
    return it->second;
}

// Overwrites an earlier text of the same name and reports success every time, leaving `error`
// untouched.
bool MemoryItems::Set(const std::string& name, const std::string& text, std::string& /*error*/)
{
    items_[name] = text;
    return true;
}

void MemoryItems::Remove(const std::string& name) { items_.erase(name); }

// Returns a copy of the names, in the map's sorted order, so a caller may remove items while
// walking the list.
std::vector<std::string> MemoryItems::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, text] : items_)
        names.push_back(name);
    return names;
}

namespace {

constexpr std::string_view kInt = "int:";
constexpr std::string_view kString = "string:";

// A text shorter than `start` compares unequal, so it needs no length check.
bool StartsWith(const std::string& text, std::string_view start) { return text.compare(0, start.size(), start) == 0; }

// A whole decimal integer that fits 64 bits, with an optional minus sign.
bool IsInteger(const std::string& text)
{
    // strtoll alone would accept leading blanks and a plus sign, which Encode never writes.
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos)
        return false;
    // errno is cleared first because strtoll sets it only on overflow. The end check turns down
    // "1-2", where parsing stops after the 1, and a lone "-".
    errno = 0;
    char* end = nullptr;
    std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

// The inverse of Decode: the number 42 becomes "int:42" and the text "42" becomes "string:42", so
// the kind survives the round trip.
std::string Encode(const StoreEntry& entry)
{
    return entry.kind == StoreEntry::Kind::Int ? std::string(kInt) + std::to_string(entry.number)
                                               : std::string(kString) + entry.text;
}

} // namespace

std::optional<StoreEntry> ItemStore::Decode(const std::string& text)
{
    // What follows the tag is taken as it is, so "string:" alone is a valid entry holding an empty
    // text.
    if (StartsWith(text, kString))
        return StoreEntry{StoreEntry::Kind::String, 0, text.substr(kString.size())};
    if (StartsWith(text, kInt) && IsInteger(text.substr(kInt.size())))
        return StoreEntry{StoreEntry::Kind::Int, std::strtoll(text.c_str() + kInt.size(), nullptr, 10), ""};
    return std::nullopt;
}

ItemStore::ItemStore(std::unique_ptr<Items> items, std::string prefix, std::unique_ptr<Items> journal,
                     std::string where, bool lasting)
    : items_(std::move(items)), prefix_(std::move(prefix)), journal_(std::move(journal)), where_(std::move(where)),
      lasting_(lasting)
{
}

StoreOpening ItemStore::Open()
{
    MoveAsideDamaged();
    return {};
}

// Collects the damaged names first and moves them afterwards, so the storage doesn't change while
// it is being searched.
void ItemStore::MoveAsideDamaged()
{
    std::vector<std::string> damaged;
    // An item that cannot be read at all is not known to be damaged: it stays.
    for (const std::string& name : items_->Names())
        if (const std::optional<std::string> text = items_->Get(name); StartsWith(name, prefix_) && text && !Decode(*text))
            damaged.push_back(name);
    if (damaged.empty())
        return;

    // Beside the store, outside its prefix, under a name no item has yet.
    std::string folder = prefix_.substr(0, prefix_.size() - (prefix_.ends_with('/') ? 1 : 0));
    // Named by the time in seconds, so that the latest set aside sorts last.
    const std::string stem = folder + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    const std::vector<std::string> names = items_->Names();
    // Callers pass the name with its closing slash, so a stem ending in 100 isn't mistaken for one
    // ending in 1000.
    auto taken = [&](const std::string& start) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return StartsWith(n, start); });
    };
    // A second move within the same second gets "-2" after the stem, the next "-3", and so on.
    for (int n = 2; taken(aside + "/"); ++n)
        aside = stem + "-" + std::to_string(n);

    for (const std::string& name : damaged) {
        // With the prefix "crystal-link/", the item "crystal-link/level" has the key "level" and
        // goes to "crystal-link.damaged-TIME/level".
        const std::string key = name.substr(prefix_.size());
        const std::string kept = aside + "/" + key;
        std::string error;
        const bool moved = items_->Set(kept, items_->Get(name).value_or(""), error);
        items_->Remove(name);
        Debug::Log("Progress store entry \"" + key + "\" was damaged (it is not an int or string entry); " +
                   (moved ? "kept it as " + kept : "it could not be kept (" + error + ")") +
                   " and started it afresh.");
    }
}

std::optional<StoreEntry> ItemStore::Read(const std::string& key)
{
    // A missing item and one that doesn't decode both come back as none, so Write treats either as
    // having no earlier entry.
    const std::optional<std::string> text = items_->Get(prefix_ + key);
    return text ? Decode(*text) : std::nullopt;
}

// Storage has no transactions; each change is compared with the item as it is now and written
// whole. A change sequence tried again after a refusal comes to the same entries, so what
// landed of a refused sequence does no harm.
StoreWrite ItemStore::Write(const std::vector<StoreChange>& changes, int /*waitMs*/, bool /*reopen*/,
                            std::vector<std::pair<std::size_t, std::string>>& landed)
{
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const StoreChange& change = changes[i];
        if (change.op == StoreChange::Op::DeleteAll) {
            // Names() hands over a finished list, so removals can't shift the positions still to
            // be visited.
            for (const std::string& name : items_->Names())
                if (StartsWith(name, prefix_))
                    items_->Remove(name);
            continue;
        }
        const std::optional<StoreEntry> before = Read(change.key);
        const std::optional<StoreEntry> after = Applied(change, before);
        if (!after) {
            items_->Remove(prefix_ + change.key);
            continue;
        }
        const std::string text = Encode(*after);
        // Comparing the encoded texts covers kind and value together: "int:5" and "string:5"
        // differ. A plain Set is written even when nothing changes.
        if (change.op != StoreChange::Op::Set && before && Encode(*before) == text)
            continue; // a raise or an add that changes nothing writes nothing
        std::string error;
        if (!items_->Set(prefix_ + change.key, text, error)) {
            // Browsers name this exception QuotaExceededError. It is turned into kFull because
            // Notice recognises a full storage by that exact text.
            const bool full = error.find("QuotaExceeded") != std::string::npos || error == kFull;
            return {false, false, full ? std::string(kFull) : "the browser refused it (" + error + ")"};
        }
        // Holds the change's index and its resulting value. Removals and skipped changes add
        // nothing here.
        landed.emplace_back(i, after->value());
    }
    return {true, false, ""};
}

std::string ItemStore::Notice(const std::string& problem) const
{
    if (problem == kFull)
        return "Your progress can't be saved: the browser's storage is full. It will be saved when there is room.";
    return StoreMedium::Notice(problem);
}

// "crystal-link/" gives "crystal-link.unsaved". Without the slash the name falls outside the
// prefix, so it can't pass for an entry.
std::string ItemStore::journalItem() const
{
    return prefix_.substr(0, prefix_.size() - (prefix_.ends_with('/') ? 1 : 0)) + ".unsaved";
}

std::string ItemStore::journalName() const { return journal_ ? journalItem() : std::string(); }

bool ItemStore::WriteJournal(const std::string& text, std::string& error)
{
    if (!journal_)
        return StoreMedium::WriteJournal(text, error);
    return journal_->Set(journalItem(), text, error);
}

std::optional<std::string> ItemStore::ReadJournal()
{
    return journal_ ? journal_->Get(journalItem()) : std::nullopt;
}

void ItemStore::RemoveJournal()
{
    if (journal_)
        journal_->Remove(journalItem());
}

} // namespace engine
