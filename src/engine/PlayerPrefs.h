// The persistent key-value store: string and integer entries in an SQLite file.
//
// Every set is its own committed transaction in a WAL journal with full synchronous
// commits, so an entry that was set survives whatever happens to the process afterwards.
// A file that cannot be opened or is damaged is moved aside, the player is told in one
// log line, and a fresh store is used.
#pragma once

#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // The store of the shipped game's progress.
    static constexpr const char* kDefaultFileName = "prefs.sqlite3";
    // Opens (or creates) DIR/FILE; closes any store open before. Returns false only
    // when not even a fresh store could be made (the store then lives in memory).
    static bool Open(const std::string& dataDir, const std::string& fileName = kDefaultFileName);
    // An in-memory store that is lost at exit (tests, and the fallback of Open).
    static void OpenInMemory();
    static void Close();
    // The path of the open file, empty for an in-memory store.
    static std::string path();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Copies the whole store into `file` (replaced if it exists) through SQLite's backup
    // interface. False, with `error` saying why, when it cannot; `file` is then unchanged.
    static bool ExportTo(const std::string& file, std::string& error);
    // Replaces every entry of the store with those of `file`, a store made by ExportTo or by
    // the game. A file that is not a sound store is refused and nothing changes.
    static bool ImportFrom(const std::string& file, std::string& error);

    // Told of every write after it has committed: key, and the value as stored
    // (kind "int" or "string").
    using CommitListener = std::function<void(const std::string& key, const std::string& kind,
                                              const std::string& value)>;
    static void set_commit_listener(CommitListener listener);
};

} // namespace engine
