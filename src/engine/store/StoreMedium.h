// Where the progress store's entries live: an SQLite file on the desktop, the page's local
// storage in the browser, a map in memory. PlayerPrefs holds the one save policy (the queue of
// saves, retries, best-of, telling the player, the journal) over whichever medium is installed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One change to the store. A raise writes only over a smaller integer (or where there is no
// integer), a lower only over a larger one (a best time); an add writes only where the key has
// no entry at all.
struct StoreChange {
    enum class Op { Set, Raise, Add, Delete, DeleteAll, Lower } op;
    std::string key;
    bool isInt = false;
    std::string text;
    long long number = 0;
};

// An entry as the store holds it.
struct StoreEntry {
    enum class Kind { Int, String, Other } kind;
    long long number = 0;
    std::string text;

    // The value as text ("3", "True").
    std::string value() const { return kind == Kind::Int ? std::to_string(number) : text; }
};

// What `change` makes of the entry `before`: the one rule of every medium and of reads that
// see changes not landed yet.
std::optional<StoreEntry> Applied(const StoreChange& change, std::optional<StoreEntry> before);

// What opening a medium found.
struct StoreOpening {
    bool read = true;     // its entries can be read
    std::string problem;  // why saves will not land, in the player's words; empty when they will
    std::string how;      // what happens meanwhile, for the log line
    bool told = false;    // the medium has said all there is to say in its own line
    std::string notice = {}; // news for the player though saves land (a damaged file salvaged)
};

// What one write came to.
struct StoreWrite {
    bool landed = false;
    bool busy = false;   // another writer held the store: only a wait
    std::string problem; // why not, in the player's words
};

class StoreMedium {
public:
    virtual ~StoreMedium() = default;

    // Where progress is kept, for the player: a file's path, or the browser's storage.
    virtual std::string where() const = 0;
    // The file that holds the store; empty when there is none.
    virtual std::string path() const { return {}; }
    // Whether what it holds outlives the game (memory does not).
    virtual bool lasting() const { return true; }
    virtual StoreOpening Open() = 0;
    // Whether the entries can be read now (false: the medium may hold entries unseen).
    virtual bool readable() const = 0;
    virtual std::optional<StoreEntry> Read(const std::string& key) = 0;
    // Lands `changes` in order, all of them or none, waiting up to `waitMs` for another
    // writer; `reopen` lets it try to regain a medium that could not be written. Each change
    // that wrote adds its index and the value as stored to `landed`.
    virtual StoreWrite Write(const std::vector<StoreChange>& changes, int waitMs, bool reopen,
                             std::vector<std::pair<std::size_t, std::string>>& landed) = 0;
    // Whether a reopen could succeed now; checked cheaply before each retry.
    virtual bool MayWrite() const { return true; }
    // How many writes have landed in the store, counted by the store itself, so that a journal
    // can tell whether anything was written after it; none when the medium keeps no count.
    virtual std::optional<long long> writes() { return std::nullopt; }
    // The line the player sees while saves do not land for `problem`.
    virtual std::string Notice(const std::string& problem) const;

    // The journal of saves that could not land, kept beside the store whole; its name for the
    // player (empty when the medium keeps none).
    virtual std::string journalName() const { return {}; }
    virtual bool WriteJournal(const std::string& /*text*/, std::string& error)
    {
        error = "there is no place for it";
        return false;
    }
    virtual std::optional<std::string> ReadJournal() { return std::nullopt; }
    virtual void RemoveJournal() {}

    // Copies the whole store into `file`, with `pending` (changes not landed yet) applied to the
    // copy; false, with `error` saying why, when it cannot.
    virtual bool ExportTo(const std::string& file, const std::vector<StoreChange>& pending, std::string& error);
    // The entries of `file` (a store made by ExportTo or by the game) as sets; none, with
    // `error` saying why, when the file is not one.
    virtual std::optional<std::vector<StoreChange>> ReadImport(const std::string& file, std::string& error);
};

// Opens a platform's medium for the store file `fileName` in `dataDir`.
using StoreMediumMaker =
    std::function<std::unique_ptr<StoreMedium>(const std::string& dataDir, const std::string& fileName)>;

// The browser's medium: the page's local storage, `fileName` naming its keys' prefix.
std::unique_ptr<StoreMedium> OpenPageStorageMedium(const std::string& dataDir, const std::string& fileName);

} // namespace engine
