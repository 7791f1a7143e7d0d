// Files replaced whole: a reader, or a run killed at any moment, sees the old file or the
// new one, never a part of either, and nothing is left behind to collide with later.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why `path` cannot be written or read as a file (a folder, a pipe, a device); none when it
// is a regular file, a link to one, or nothing yet.
std::optional<std::string> NotAFile(const std::string& path);

// Replaces `file` with what `fill` writes into the temporary it is given. The temporary
// sits in the same folder; it is flushed to disk, renamed over `file`, and the folder is
// flushed. A device, pipe or folder at `file` is refused; a symbolic link is written through
// (the file it names is replaced, the link stays). Temporaries of `file` left by a killed run
// are removed first. False, with `error` naming `file` and saying why, when any step fails;
// `file` is then as it was.
using FillFile = std::function<bool(const std::string& temporary, std::string& error)>;
bool ReplaceFile(const std::string& file, const FillFile& fill, std::string& error);

// The same with the file's whole content given.
bool WriteWholeFile(const std::string& file, std::string_view bytes, std::string& error);

// The local time as part of a file's name ("20270103-121500"), for copies kept beside a file.
std::string FileTimeStamp();

} // namespace engine
