// The resource loader: files under the resource folder by path without extension, cached per type.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    // The assets/Resources folder; changing it forgets everything loaded from the old one.
    static void set_root(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file for `path` (no extension, '/'-separated, relative to the root) with the first of
    // `extensions` (like ".wav") that exists; none when missing. A path that would leave the root
    // (a ".." part, an absolute path, a backslash, a NUL, a percent escape, a symlink leading
    // outside) is refused with one log line and gives none.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions);

    // T provides `static std::span<const std::string_view> resourceExtensions()` and
    // `static std::shared_ptr<T> LoadResource(const std::filesystem::path& file)` (nullptr on a bad
    // file). A result is cached per (type, path); a failed load gives nullptr and is tried again next time.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);

    static void ClearCache();

    // Whether files are still coming into the resource folder (a page fetches its sounds after
    // the game has started): a missing file may then turn up later. The platform installs the
    // query; without one every file is there from the start.
    static bool arriving() { return arriving_ && arriving_(); }
    static void set_arrivingQuery(std::function<bool()> query) { arriving_ = std::move(query); }

private:
    static inline std::function<bool()> arriving_;
    static std::shared_ptr<void> Cached(std::type_index type, const std::string& path);
    static void Remember(std::type_index type, const std::string& path, std::shared_ptr<void> resource);
};

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path)
{
    if (std::shared_ptr<void> hit = Cached(typeid(T), path))
        return std::static_pointer_cast<T>(hit);
    const std::optional<std::filesystem::path> file = Resolve(path, T::resourceExtensions());
    if (!file)
        return nullptr;
    std::shared_ptr<T> loaded = T::LoadResource(*file);
    if (loaded)
        Remember(typeid(T), path, loaded);
    return loaded;
}

} // namespace engine
