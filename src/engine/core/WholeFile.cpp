// Replacing a file whole: temporary beside it, flushed, renamed over it, folder flushed.
#include "engine/core/WholeFile.h"

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string Reason() { return std::strerror(errno); }

// Temporaries are "FILE.partial-XXXXXX", each locked by the run writing it: one that can be
// locked belongs to no live run, and goes.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0)
            continue;
        const int fd = ::open(it->path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

bool FlushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot flush a folder
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Where a chain of symbolic links from `file` ends (`file` itself when it is none): the file
// that is replaced, so that a link stays a link.
fs::path FinalTarget(const fs::path& file)
{
    fs::path at = file;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

} // namespace

std::optional<std::string> NotAFile(const std::string& path)
{
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
        return std::nullopt;
    case fs::file_type::directory:
        return "it is a folder, not a file";
    case fs::file_type::fifo:
        return "it is a pipe (FIFO), not a file";
    case fs::file_type::block:
    case fs::file_type::character:
        return "it is a device, not a file";
    case fs::file_type::socket:
        return "it is a socket, not a file";
    default:
        return ec ? ec.message() : "it is not a file";
    }
}

bool ReplaceFile(const std::string& file, const FillFile& fill, std::string& error)
{
    // Only a regular file is replaced; a link is written through to the file it names.
    if (const std::optional<std::string> what = NotAFile(file)) {
        error = file + ": not written: " + *what;
        return false;
    }
    const fs::path target = FinalTarget(file);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".partial-";
    RemoveStaleTemporaries(folder, prefix);

    std::string temporary = (folder / (prefix + "XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = file + ": cannot write: " + Reason();
        return false;
    }
    ::flock(fd, LOCK_EX);
    const auto fail = [&](const std::string& why) {
        ::unlink(temporary.c_str());
        ::close(fd);
        error = file + ": " + why;
        return false;
    };
    std::string why;
    if (!fill(temporary, why))
        return fail(why.empty() ? "cannot write" : why);
    // A file made by mkstemp is private to its owner; take the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask));
    if (::fsync(fd) != 0)
        return fail("cannot write: " + Reason());
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail("cannot replace: " + Reason());
    ::close(fd);
    if (!FlushFolder(folder)) {
        error = file + ": written, but its folder could not be flushed: " + Reason();
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::string& file, std::string_view bytes, std::string& error)
{
    return ReplaceFile(
        file,
        [&](const std::string& temporary, std::string& why) {
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            const bool ok = fd >= 0 && WriteAll(fd, bytes);
            why = ok ? "" : "cannot write: " + Reason();
            if (fd >= 0)
                ::close(fd);
            return ok;
        },
        error);
}

std::string FileTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace engine
