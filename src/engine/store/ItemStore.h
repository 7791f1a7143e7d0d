// The progress store over a flat list of text items, as the browser's local storage keeps them.
//
// Each entry is one item named PREFIX + key whose text is "int:" and the decimal value, or
// "string:" and the text. An item is written whole in one call, so a set that returns has
// landed. A set the storage refuses (it is full) is kept, latest value per key, read as if
// it had landed, and tried again with every later set and about once a second; the player
// is told once.
// When the store opens, an item under the prefix that is not such an entry (damaged, or put
// there by something else) is moved aside under a "damaged" name, the player is told in one log
// line, and the entry starts afresh. Items outside the prefix belong to others and stay as they are.
#pragma once

#include "engine/store/PlayerPrefs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the items live: the page's local storage, or a map in memory.
class Items {
public:
    virtual ~Items() = default;
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
    // False, with `error` saying why (storage full, say), when the item was not written.
    virtual bool Set(const std::string& name, const std::string& text, std::string& error) = 0;
    virtual void Remove(const std::string& name) = 0;
    virtual std::vector<std::string> Names() const = 0;
};

class MemoryItems : public Items {
public:
    std::optional<std::string> Get(const std::string& name) const override;
    bool Set(const std::string& name, const std::string& text, std::string& error) override;
    void Remove(const std::string& name) override;
    std::vector<std::string> Names() const override;

private:
    std::map<std::string, std::string> items_;
};

class ItemStore {
public:
    // Works on `items` (not owned) under `prefix`, checking every entry there first.
    ItemStore(Items& items, std::string prefix);

    // An entry's kind and value as the store keeps them; none when `text` is not an entry.
    struct Entry {
        std::string kind; // "int" or "string"
        std::string value;
    };
    static std::optional<Entry> Decode(const std::string& text);

    // As PlayerPrefs: false when the item did not land (it is kept); the listener hears each
    // write that lands.
    bool SetInt(const std::string& key, int value);
    // Sets `value` unless the entry is an int at least as large already.
    void RaiseInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue) const;
    bool SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Tries the kept sets again, in order; the keys still kept.
    std::vector<std::string> TryKept();
    // TryKept when a second has passed since the last try.
    void RetryKept();
    // Why sets do not land now; empty when they do.
    const std::string& saveProblem() const { return problem_; }

    void set_commit_listener(PlayerPrefs::CommitListener listener) { listener_ = std::move(listener); }
    void set_problem_listener(PlayerPrefs::ProblemListener listener) { problemListener_ = std::move(listener); }

private:
    struct Kept {
        std::string key, kind, value;
    };

    std::optional<Entry> Read(const std::string& key) const;
    bool Write(const std::string& key, const std::string& kind, const std::string& value);
    bool Land(const Kept& set);
    void MoveAsideDamaged();

    Items& items_;
    std::string prefix_;
    PlayerPrefs::CommitListener listener_;
    PlayerPrefs::ProblemListener problemListener_;
    std::vector<Kept> kept_;
    std::string problem_;
    bool told_ = false;
    double lastTry_ = 0;
};

} // namespace engine
