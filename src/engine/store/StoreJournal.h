// The journal of saves that could not land: the kept changes as text, one a line, so that the
// next start (or the next moment the store takes writes) applies them before anything is read.
#pragma once

#include "engine/store/StoreMedium.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Journal {
    std::vector<StoreChange> changes;
    // The store's count of writes when the first of the changes was made (StoreMedium::writes);
    // none when it keeps no count.
    std::optional<long long> after;
};

// The largest journal a store reads: far above what one player's saves make, far below what
// would slow a start.
constexpr std::size_t kJournalLimit = 4u << 20;

std::string EncodeJournal(const Journal& journal);
// The journal `text` holds; none when it is not one (damaged, or of a later version). A last
// line cut short is left out: the journal was being written when the writer stopped.
std::optional<Journal> DecodeJournal(const std::string& text);
// Whether `text` is a journal a later version of the game wrote, which this one leaves alone.
bool IsLaterJournal(const std::string& text);

} // namespace engine
