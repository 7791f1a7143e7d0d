#include "engine/store/ItemStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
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

bool MemoryItems::Set(const std::string& name, const std::string& text, std::string& /*error*/)
{
    items_[name] = text;
    return true;
}

void MemoryItems::Remove(const std::string& name) { items_.erase(name); }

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

double SecondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool StartsWith(const std::string& text, std::string_view start) { return text.compare(0, start.size(), start) == 0; }

// A whole decimal integer that fits 64 bits, with an optional minus sign.
bool IsInteger(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

} // namespace

std::optional<ItemStore::Entry> ItemStore::Decode(const std::string& text)
{
    if (StartsWith(text, kString))
        return Entry{"string", text.substr(kString.size())};
    if (StartsWith(text, kInt) && IsInteger(text.substr(kInt.size())))
        return Entry{"int", text.substr(kInt.size())};
    return std::nullopt;
}

ItemStore::ItemStore(Items& items, std::string prefix) : items_(items), prefix_(std::move(prefix))
{
    MoveAsideDamaged();
}

void ItemStore::MoveAsideDamaged()
{
    std::vector<std::string> damaged;
    for (const std::string& name : items_.Names())
        if (StartsWith(name, prefix_) && !Decode(items_.Get(name).value_or("")))
            damaged.push_back(name);
    if (damaged.empty())
        return;

    // Beside the store, outside its prefix, under a name no item has yet.
    std::string folder = prefix_.substr(0, prefix_.size() - (prefix_.ends_with('/') ? 1 : 0));
    // Named by the time in seconds, so that the latest set aside sorts last.
    const std::string stem = folder + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    const std::vector<std::string> names = items_.Names();
    auto taken = [&](const std::string& start) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return StartsWith(n, start); });
    };
    for (int n = 2; taken(aside + "/"); ++n)
        aside = stem + "-" + std::to_string(n);

    for (const std::string& name : damaged) {
        const std::string key = name.substr(prefix_.size());
        const std::string kept = aside + "/" + key;
        std::string error;
        const bool moved = items_.Set(kept, items_.Get(name).value_or(""), error);
        items_.Remove(name);
        Debug::Log("Progress store entry \"" + key + "\" was damaged (it is not an int or string entry); " +
                   (moved ? "kept it as " + kept : "it could not be kept (" + error + ")") +
                   " and started it afresh.");
    }
}

std::optional<ItemStore::Entry> ItemStore::Read(const std::string& key) const
{
    for (const Kept& set : kept_)
        if (set.key == key)
            return Entry{set.kind, set.value};
    const std::optional<std::string> text = items_.Get(prefix_ + key);
    return text ? Decode(*text) : std::nullopt;
}

bool ItemStore::Land(const Kept& set)
{
    std::string error;
    if (!items_.Set(prefix_ + set.key, set.kind + ":" + set.value, error)) {
        problem_ = error;
        return false;
    }
    if (listener_)
        listener_(set.key, set.kind, set.value);
    return true;
}

std::vector<std::string> ItemStore::TryKept()
{
    lastTry_ = SecondsNow();
    std::vector<Kept> still;
    for (const Kept& set : kept_)
        if (!Land(set))
            still.push_back(set);
    kept_ = std::move(still);
    if (kept_.empty())
        problem_.clear();
    std::vector<std::string> keys;
    for (const Kept& set : kept_)
        keys.push_back(set.key);
    return keys;
}

void ItemStore::RetryKept()
{
    if (!kept_.empty() && SecondsNow() - lastTry_ >= 1.0)
        TryKept();
}

bool ItemStore::Write(const std::string& key, const std::string& kind, const std::string& value)
{
    if (!kept_.empty())
        TryKept();
    std::erase_if(kept_, [&](const Kept& set) { return set.key == key; });
    const Kept set{key, kind, value};
    if (kept_.empty() && Land(set))
        return true;
    kept_.push_back(set);
    if (problem_.empty())
        problem_ = "the browser's storage took nothing";
    if (!told_) {
        told_ = true;
        Debug::Log("Progress store: could not save \"" + key + "\" (" + problem_ + "); saves are kept and tried again.");
        if (problemListener_)
            problemListener_("Progress cannot be saved: " + problem_ + ".");
    }
    return false;
}

bool ItemStore::SetInt(const std::string& key, int value) { return Write(key, "int", std::to_string(value)); }

// An entry is read only as the kind it was set as: asking for the other kind gives the default.
int ItemStore::GetInt(const std::string& key, int defaultValue) const
{
    const std::optional<Entry> entry = Read(key);
    if (!entry || entry->kind != "int")
        return defaultValue;
    return static_cast<int>(std::clamp<long long>(std::strtoll(entry->value.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

void ItemStore::RaiseInt(const std::string& key, int value)
{
    const std::optional<Entry> entry = Read(key);
    if (entry && entry->kind == "int" && GetInt(key, value) >= value)
        return;
    SetInt(key, value);
}

bool ItemStore::SetString(const std::string& key, const std::string& value) { return Write(key, "string", value); }

std::string ItemStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    const std::optional<Entry> entry = Read(key);
    return entry && entry->kind == "string" ? entry->value : defaultValue;
}

bool ItemStore::HasKey(const std::string& key) const { return Read(key).has_value(); }

void ItemStore::DeleteKey(const std::string& key)
{
    std::erase_if(kept_, [&](const Kept& set) { return set.key == key; });
    items_.Remove(prefix_ + key);
}

void ItemStore::DeleteAll()
{
    kept_.clear();
    for (const std::string& name : items_.Names())
        if (StartsWith(name, prefix_))
            items_.Remove(name);
}

} // namespace engine
