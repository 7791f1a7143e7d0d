// Where the platform keeps a player's files.
#pragma once

#include <string>

namespace engine {

// The per-user folder for this game's data (created if missing), ending in a separator;
// empty when the platform has none.
std::string UserDataFolder(const std::string& organisation, const std::string& application);

} // namespace engine
