// Resolving resource paths inside the resource folder, and the cache of loaded resources.
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path g_root;
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> g_cache;

// The path as a log can show it: control bytes (a NUL above all) written as \xNN.
std::string Printable(std::string_view path)
{
    std::string shown;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::nullopt_t Refuse(std::string_view path)
{
    Debug::Log("Resources: refused path outside the resource folder: " + Printable(path));
    return std::nullopt;
}

// Whether the text alone could lead out of the root, or mean another file to another layer:
// an absolute path, a ".." part, a backslash, a control byte (NUL), a percent escape.
bool EscapesByText(std::string_view path)
{
    if (path.front() == '/')
        return true;
    if (std::any_of(path.begin(), path.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return c == '\\' || c == '%' || byte < 0x20 || byte == 0x7f;
        }))
        return true;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Component by component, so that "/a/Res" does not hold "/a/Resources2".
bool Inside(const fs::path& file, const fs::path& folder)
{
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty() && std::next(d) == folder.end())
            break; // a trailing separator
        if (f == file.end() || *f != *d)
            return false;
    }
    return f != file.end();
}

} // namespace

void Resources::set_root(std::filesystem::path root)
{
    g_root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::root() { return g_root; }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions)
{
    if (path.empty())
        return std::nullopt;
    if (EscapesByText(path))
        return Refuse(path);
    if (g_root.empty() || path.back() == '/')
        return std::nullopt;

    std::error_code ec;
    const fs::path root = fs::weakly_canonical(g_root, ec);
    if (ec)
        return std::nullopt;
    for (const std::string_view extension : extensions) {
        fs::path candidate = g_root / fs::path(std::string(path) + std::string(extension));
        // Resolving symlinks in every existing part shows where the file really is.
        const fs::path real = fs::weakly_canonical(candidate, ec);
        if (ec)
            continue;
        if (!Inside(real, root))
            return Refuse(path);
        if (fs::is_regular_file(real, ec))
            return candidate;
    }
    return std::nullopt;
}

void Resources::ClearCache() { g_cache.clear(); }

std::shared_ptr<void> Resources::Cached(std::type_index type, const std::string& path)
{
    const auto found = g_cache.find({type, path});
    return found == g_cache.end() ? nullptr : found->second;
}

void Resources::Remember(std::type_index type, const std::string& path, std::shared_ptr<void> resource)
{
    g_cache[{type, path}] = std::move(resource);
}

} // namespace engine
