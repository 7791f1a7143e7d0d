// The journal of saves that could not land: the kept changes as text, one a line, so that the
// next start (or the next moment the store takes writes) applies them before anything is read.
#pragma once

#include "engine/store/StoreMedium.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

std::string EncodeJournal(const std::vector<StoreChange>& changes);
// The changes of a journal; none when `text` is not one (damaged, or of a newer kind).
std::optional<std::vector<StoreChange>> DecodeJournal(const std::string& text);

} // namespace engine
