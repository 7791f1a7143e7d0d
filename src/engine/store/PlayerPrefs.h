// The persistent key-value store: string and integer entries, kept by one save policy over
// the medium this platform installs (an SQLite file, the browser's local storage, memory).
//
// A set never waits on the medium for more than a few milliseconds: one that cannot land at
// once (another program holds the store, the disk is full, the file is read-only, the browser's
// storage is full) is kept, in order and latest value per key, and the kept sets are tried
// again about once a second and with every later set. Reads see kept sets. Sets that cannot
// land are written at once to a journal beside the store, which the next start (or the next
// moment the store takes writes) applies, best-of, before anything is read. The player is told
// in plain words each time saves stop landing, and again when they land.
#pragma once

#include "engine/store/StoreMedium.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // The store of the shipped game's progress.
    static constexpr const char* kDefaultFileName = "prefs.sqlite3";
    // Makes `medium` the store, closing any store before, and applies the journal an earlier
    // run left. False when the medium's entries cannot be read (sets are still kept and tried).
    static bool Install(std::unique_ptr<StoreMedium> medium);
    // Installs the platform's medium for DIR/FILE.
    static bool Open(const std::string& dataDir, const std::string& fileName = kDefaultFileName);
    // What Open makes its medium with; none puts back the engine's own (SQLite's file where the
    // engine is built with SQLite, memory elsewhere). The platform installs it (Platform.h).
    static void set_mediumMaker(StoreMediumMaker maker);
    // An in-memory store that is lost at exit (tests, and a platform with no storage).
    static void OpenInMemory();
    // Closes the store after one last try of the kept sets; what is still kept goes to the journal.
    static void Close();
    // The path of the store's file, empty when it has none.
    static std::string path();
    // Where progress is kept, in the player's words.
    static std::string where();
    // Whether progress outlives the game (false for a store in memory).
    static bool lasting();

    static void SetInt(const std::string& key, int value);
    // Stores `value` unless the store holds an integer at least as large under `key`. The
    // comparison is made by the medium as it writes, so neither a stale reader nor another
    // process can lower the value.
    static void RaiseInt(const std::string& key, int value);
    // Stores `value` unless the store holds an integer at most as large under `key`: a best
    // where lower is better (a time), compared by the medium as it writes.
    static void LowerInt(const std::string& key, int value);
    // The sets `sets` makes land together, in one transaction, or none of them does.
    static void SaveTogether(const std::function<void()>& sets);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    // Stores `value` only where the store holds no entry under `key`: a default that never
    // overwrites what the player chose, even when the store could not be read at start.
    static void AddString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // The store's part of each frame: kept sets are tried again when a second has passed
    // since the last try; cheap otherwise.
    static void EndFrame();
    // Tries the kept sets until they land or `seconds` have passed, waiting for a busy
    // store. The keys still kept afterwards (empty when every set landed); they are in the
    // journal when journalName() is not empty.
    static std::vector<std::string> SaveKept(double seconds);
    // Why sets do not land now ("the file is read-only", "the disk is full", ...); empty
    // when they do.
    static std::string saveProblem();
    // Where the sets that did not land are kept for the next start; empty when nowhere.
    static std::string journalName();

    // Copies the whole store, the sets still waiting to land included, into `file` (replaced
    // whole if it exists). False, with `error` saying why, when it cannot; `file` is then unchanged.
    static bool ExportTo(const std::string& file, std::string& error);
    // Replaces every entry of the store with the entries of `file`, a store made by ExportTo
    // or by the game. What it replaces is first copied to `backup`, a file of its own each time
    // (the store's path, ".before-import-" and the time). A file that is not a sound store is
    // refused, as is an import into a store that cannot be written or backed up; no file changes then.
    static bool ImportFrom(const std::string& file, std::string& error, std::string* backup = nullptr);

    // Told of every write after it has landed: key, and the value as stored (kind "int" or
    // "string"). A raise or add that changed nothing is not told.
    using CommitListener = std::function<void(const std::string& key, const std::string& kind,
                                              const std::string& value)>;
    static void set_commit_listener(CommitListener listener);
    // Told with one line for the player at the start of each spell in which sets do not land
    // for a reason other than a brief wait, and at its end, when the kept sets have landed;
    // also when the store was opened with news (a damaged file salvaged into a fresh one).
    using ProblemListener = std::function<void(const std::string& notice)>;
    static void set_problem_listener(ProblemListener listener);
};

} // namespace engine
