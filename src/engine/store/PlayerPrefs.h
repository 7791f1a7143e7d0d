// The persistent key-value store: string and integer entries in an SQLite file.
//
// A set lands in a committed transaction in a WAL journal with full synchronous commits,
// so an entry that has landed survives whatever happens to the process afterwards.
// A set never waits on the store for more than a few milliseconds: one that cannot land
// at once (another program holds the store, the disk is full, the file is read-only) is
// kept, in order and latest value per key, and the kept sets are tried again about once
// a second and with every later set, all in one transaction. Reads see kept sets.
// Only a file that is not a sound store is moved aside; one that cannot be written is
// still read.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // The store of the shipped game's progress.
    static constexpr const char* kDefaultFileName = "prefs.sqlite3";
    // Opens (or creates) DIR/FILE; closes any store open before. Returns false only when the
    // store's file can be neither used nor read (the store then lives in memory, and sets
    // are still tried on the file later).
    static bool Open(const std::string& dataDir, const std::string& fileName = kDefaultFileName);
    // An in-memory store that is lost at exit (tests, and the fallback of Open).
    static void OpenInMemory();
    // Closes the store after one last try of the kept sets; what is still kept is lost.
    static void Close();
    // The path of the store's file, empty for an in-memory store.
    static std::string path();

    static void SetInt(const std::string& key, int value);
    // Stores `value` unless the store holds an integer at least as large under `key`. The
    // comparison is made inside the store's own transaction, so neither a stale reader nor
    // another process can lower the value.
    static void RaiseInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Tries the kept sets again when a second has passed since the last try; cheap
    // otherwise. The frame loop calls it every frame.
    static void RetryKept();
    // Tries the kept sets until they land or `seconds` have passed, waiting for a busy
    // store. The keys still kept afterwards (empty when every set landed).
    static std::vector<std::string> SaveKept(double seconds);
    // Why sets do not land now ("the file is read-only", "the disk is full", ...); empty
    // when they do.
    static std::string saveProblem();

    // Copies the whole store file into `file` (replaced whole if it exists). It reads the
    // real file, even one that cannot be written. False, with `error` saying why, when it
    // cannot; `file` is then unchanged.
    static bool ExportTo(const std::string& file, std::string& error);
    // Replaces every entry of the store with the entries of `file`, a store made by ExportTo
    // or by the game, in one transaction. Only the entries are taken, never the file's
    // schema. A file that is not a sound store is refused, as is an import into a store
    // that cannot be written; nothing changes then.
    static bool ImportFrom(const std::string& file, std::string& error);

    // Told of every write after it has committed: key, and the value as stored
    // (kind "int" or "string"). A raise that changed nothing is not told.
    using CommitListener = std::function<void(const std::string& key, const std::string& kind,
                                              const std::string& value)>;
    static void set_commit_listener(CommitListener listener);
    // Told once per opened store, with one line for the player, when sets first stop
    // landing for a reason other than a brief wait.
    using ProblemListener = std::function<void(const std::string& notice)>;
    static void set_problem_listener(ProblemListener listener);
};

} // namespace engine
