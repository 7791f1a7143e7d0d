// Files replaced whole: a reader, or a run killed at any moment, sees the old file or the
// new one, never a part of either, and nothing is left behind to collide with later.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with what `fill` writes into the temporary it is given. The temporary
// sits in the same folder; it is flushed to disk, renamed over `file`, and the folder is
// flushed. Temporaries of `file` left by a killed run are removed first. False, with
// `error` naming `file` and saying why, when any step fails; `file` is then as it was.
using FillFile = std::function<bool(const std::string& temporary, std::string& error)>;
bool ReplaceFile(const std::string& file, const FillFile& fill, std::string& error);

// The same with the file's whole content given.
bool WriteWholeFile(const std::string& file, std::string_view bytes, std::string& error);

} // namespace engine
