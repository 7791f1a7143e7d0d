// The progress store's medium over a flat list of text items, as the browser's local storage
// keeps them.
//
// Each entry is one item named PREFIX + key whose text is "int:" and the decimal value, or
// "string:" and the text. An item is written whole in one call, so a change that returns has
// landed; a raise or an add is compared with the item as it is at that moment, so a second
// page on the same storage is never lowered.
// When the store opens, an item under the prefix that is not such an entry (damaged, or put
// there by something else) is moved aside under a "damaged" name, the player is told in one log
// line, and the entry starts afresh. Items outside the prefix belong to others and stay as they are.
#pragma once

#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreMedium.h"

#include <map>
#include <memory>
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

class ItemStore : public StoreMedium {
public:
    // The storage's word for a refused write because it is full.
    static constexpr const char* kFull = "the browser's storage is full";

    // Works on `items` under `prefix`, named `where` for the player. `journal` (may be null)
    // is other storage that keeps the saves `items` refuses. `lasting`: the items outlive the game.
    ItemStore(std::unique_ptr<Items> items, std::string prefix, std::unique_ptr<Items> journal, std::string where,
              bool lasting = true);

    // An entry as the store keeps it; none when `text` is not an entry.
    static std::optional<StoreEntry> Decode(const std::string& text);

    std::string where() const override { return where_; }
    bool lasting() const override { return lasting_; }
    StoreOpening Open() override;
    bool readable() const override { return true; }
    std::optional<StoreEntry> Read(const std::string& key) override;
    StoreWrite Write(const std::vector<StoreChange>& changes, int waitMs, bool reopen,
                     std::vector<std::pair<std::size_t, std::string>>& landed) override;
    std::string Notice(const std::string& problem) const override;

    std::string journalName() const override;
    bool WriteJournal(const std::string& text, std::string& error) override;
    std::optional<std::string> ReadJournal() override;
    void RemoveJournal() override;

private:
    void MoveAsideDamaged();
    std::string journalItem() const;

    std::unique_ptr<Items> items_;
    std::string prefix_;
    std::unique_ptr<Items> journal_;
    std::string where_;
    bool lasting_;
};

} // namespace engine
