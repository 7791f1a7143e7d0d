// The one save policy of the progress store, over whichever medium is installed: sets that
// never wait long and are never dropped, best-of raises, one word to the player, and a
// journal for what cannot land.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/store/ItemStore.h"
#include "engine/store/StoreJournal.h"
#ifdef CRYSTAL_STORE_SQLITE
#include "engine/store/SqliteMedium.h"
#endif

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>
#include <utility>

namespace engine {

namespace {

// The medium the installed platform makes; none: the engine's own.
StoreMediumMaker g_mediumMaker;

std::unique_ptr<StoreMedium> MemoryMedium()
{
    return std::make_unique<ItemStore>(std::make_unique<MemoryItems>(), "", nullptr, "memory for this session only",
                                       false);
}

// The engine's own medium, for a program or test that installs no platform.
std::unique_ptr<StoreMedium> OwnMedium([[maybe_unused]] const std::string& dataDir,
                                       [[maybe_unused]] const std::string& fileName)
{
#ifdef CRYSTAL_STORE_SQLITE
    return OpenSqliteMedium(dataDir, fileName);
#else
    return MemoryMedium();
#endif
}

// The longest a set waits for another writer before it is kept for later: a frame's worth
// of slack, not a frame.
constexpr int kPlayWaitMs = 3;
constexpr double kRetrySeconds = 1.0;
// A command-line import waits this long for a busy store.
constexpr double kCommandPatience = 5.0;

double Now()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

struct Policy {
    std::unique_ptr<StoreMedium> medium;
    std::vector<StoreChange> kept; // the changes that have not landed, in order
    std::optional<long long> keptAfter; // the store's count of writes when the first was made
    int together = 0;                   // SaveTogether calls under way: sets wait for the last
    double lastTry = 0;
    int deferred = 0;          // sets that did not land at once, for the line at the end
    std::string problem;       // why sets do not land, when they do not
    bool told = false;         // the player has heard of the problem of this spell
    bool journaled = false;    // a journal of unlanded changes is beside the store
    bool journalStale = false; // the kept changes differ from the journal's
    std::string journalText;   // what this run last wrote to the journal, or took from it
    std::string journalError;  // why the journal could not be written, when it could not
};

Policy g_store;

// What the player hears when a spell of unsaved progress ends.
constexpr const char* kSavedAgain = "Your progress is saved again.";

// `stem`, or `stem` and a number, whichever names no file yet: a backup never replaces another.
std::string UnusedName(const std::string& stem)
{
    std::error_code ec;
    std::string name = stem;
    for (int n = 2; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found; ++n)
        name = stem + "-" + std::to_string(n);
    return name;
}
PlayerPrefs::CommitListener g_listener;
PlayerPrefs::ProblemListener g_problemListener;

void Ensure()
{
    // A closed store acts as an empty one in memory rather than failing the caller.
    if (!g_store.medium)
        PlayerPrefs::OpenInMemory();
}

// Says once a spell, in the log and to the player, that sets do not land.
void Tell(const std::string& reason, const std::string& how)
{
    g_store.problem = reason;
    if (g_store.told)
        return;
    g_store.told = true;
    Debug::Log("Progress store " + g_store.medium->where() + " cannot be written (" + reason + "); " + how);
    if (g_problemListener)
        g_problemListener(g_store.medium->Notice(reason));
}

// Adds a change to a list of changes: a set or delete in the place of every earlier change
// of its key, a raise (lower) folded into a raise (lower) just before it, an add dropped after
// a set or add.
void Fold(std::vector<StoreChange>& changes, StoreChange change)
{
    using Op = StoreChange::Op;
    if (change.op == Op::DeleteAll) {
        changes.assign(1, std::move(change));
        return;
    }
    if (change.op == Op::Set || change.op == Op::Delete)
        std::erase_if(changes, [&](const StoreChange& k) { return k.op != Op::DeleteAll && k.key == change.key; });
    const auto last = std::find_if(changes.rbegin(), changes.rend(), [&](const StoreChange& k) {
        return k.op == Op::DeleteAll || k.key == change.key;
    });
    // An add behind a set or add of its key can change nothing.
    if (change.op == Op::Add && last != changes.rend() && last->key == change.key &&
        (last->op == Op::Set || last->op == Op::Add))
        return;
    if ((change.op == Op::Raise || change.op == Op::Lower) && last != changes.rend() && last->op == change.op &&
        last->key == change.key) {
        last->number = change.op == Op::Raise ? std::max(last->number, change.number)
                                              : std::min(last->number, change.number);
        return;
    }
    changes.push_back(std::move(change));
}

// Writes the kept changes to the journal, whole, when they differ from what it holds. Another
// copy of the game on the same store may have written it since this one did: its changes are
// taken in, ahead of this run's, and land with them.
void JournalKept()
{
    if (!g_store.journalStale || g_store.kept.empty())
        return;
    if (const std::optional<std::string> there = g_store.medium->ReadJournal(); there && *there != g_store.journalText)
        if (std::optional<Journal> theirs = DecodeJournal(*there)) {
            for (StoreChange& change : g_store.kept)
                Fold(theirs->changes, std::move(change));
            g_store.kept = std::move(theirs->changes);
            if (theirs->after && (!g_store.keptAfter || *theirs->after < *g_store.keptAfter))
                g_store.keptAfter = theirs->after;
        }
    std::string text = EncodeJournal({g_store.kept, g_store.keptAfter});
    std::string error;
    if (g_store.medium->WriteJournal(text, error)) {
        g_store.journalText = std::move(text);
        g_store.journaled = true;
        g_store.journalStale = false;
        g_store.journalError.clear();
        return;
    }
    if (g_store.journalError.empty() && !g_store.medium->journalName().empty())
        Debug::Log("Progress store " + g_store.medium->where() + ": the unsaved progress cannot be kept aside either (" +
                   error + ").");
    g_store.journalError = error;
}

// Tries the kept changes; `reopen` lets the medium try to regain a store it could not write.
StoreWrite TryKept(int waitMs, bool reopen)
{
    if (g_store.kept.empty())
        return {true, false, ""};
    if (reopen)
        g_store.lastTry = Now();
    std::vector<std::pair<std::size_t, std::string>> landed;
    const StoreWrite write = g_store.medium->Write(g_store.kept, waitMs, reopen, landed);
    if (!write.landed) {
        // A set that meets a busy store at once is no news; one still kept a second later is.
        if (!write.busy || reopen) {
            Tell(write.problem, "saves are kept and tried again.");
            JournalKept();
        }
        return write;
    }
    // The landed changes stay alive for the listener, which may make new ones.
    const std::vector<StoreChange> done = std::exchange(g_store.kept, {});
    // A journal another copy of the game has written since holds its saves too: it stays for
    // that copy, or for the next start, which applies it best-of.
    if (g_store.journaled && g_store.medium->ReadJournal() == g_store.journalText)
        g_store.medium->RemoveJournal();
    g_store.journaled = g_store.journalStale = false;
    // The spell is over: said as its start was, and the next one is told again.
    if (!g_store.problem.empty() && g_store.medium->lasting()) {
        Debug::Log("Progress store " + g_store.medium->where() + " takes saves again; every kept save has landed.");
        if (g_store.told && g_problemListener)
            g_problemListener(kSavedAgain);
    }
    g_store.problem.clear();
    g_store.told = false;
    if (g_listener)
        for (const auto& [index, value] : landed) {
            const StoreChange& change = done[index];
            g_listener(change.key, change.isInt ? "int" : "string", value);
        }
    return write;
}

// Adds a change to the kept ones.
void Keep(StoreChange change)
{
    if (g_store.kept.empty()) {
        g_store.lastTry = Now(); // the first retry comes a second after the first set
        g_store.keptAfter = g_store.medium->writes();
    }
    g_store.journalStale = true;
    Fold(g_store.kept, std::move(change));
}

void Save(StoreChange change)
{
    Ensure();
    const bool first = g_store.kept.empty();
    Keep(std::move(change));
    if (g_store.together > 0)
        return;
    // A set behind others that are kept already does not wait: the store was busy a moment
    // ago, and the retry each second does the waiting.
    if (!TryKept(first ? kPlayWaitMs : 0, false).landed)
        ++g_store.deferred;
}

// The entry as the store will hold it once the kept changes have landed.
std::optional<StoreEntry> Lookup(const std::string& key)
{
    Ensure();
    std::optional<StoreEntry> entry = g_store.medium->Read(key);
    for (const StoreChange& change : g_store.kept) {
        if (change.op == StoreChange::Op::DeleteAll)
            entry.reset();
        else if (change.key == key)
            entry = Applied(change, entry);
    }
    return entry;
}

// Takes in the journal an earlier run left, before anything is read.
void TakeJournal()
{
    const std::optional<std::string> text = g_store.medium->ReadJournal();
    if (!text)
        return;
    const std::string name = g_store.medium->journalName();
    std::optional<Journal> journal = DecodeJournal(*text);
    if (!journal) {
        Debug::Log("Progress store " + g_store.medium->where() + ": the unsaved progress in " + name +
                   " cannot be read; it is left as it is.");
        return;
    }
    // Written to since the journal was (or a journal too old to say): a plain set in it may be
    // older than the value there now, so it only fills an entry that is missing. Bests are
    // bests whenever they land.
    const std::optional<long long> writes = g_store.medium->writes();
    if (writes && (!journal->after || *writes > *journal->after)) {
        using Op = StoreChange::Op;
        std::erase_if(journal->changes,
                      [](const StoreChange& change) { return change.op == Op::Delete || change.op == Op::DeleteAll; });
        for (StoreChange& change : journal->changes)
            if (change.op == Op::Set)
                change.op = Op::Add;
    }
    if (journal->changes.empty()) {
        g_store.medium->RemoveJournal();
        return;
    }
    g_store.kept = std::move(journal->changes);
    g_store.keptAfter = journal->after;
    g_store.journaled = true;
    g_store.journalText = *text;
    g_store.lastTry = Now();
    const std::size_t count = g_store.kept.size();
    if (TryKept(kPlayWaitMs, false).landed)
        Debug::Log("Progress store " + g_store.medium->where() + ": " + std::to_string(count) +
                   " saves an earlier run could not land have landed now.");
    else
        Debug::Log("Progress store " + g_store.medium->where() + ": " + std::to_string(count) +
                   " saves an earlier run could not land are read from " + name + " and tried again.");
}

} // namespace

bool PlayerPrefs::Install(std::unique_ptr<StoreMedium> medium)
{
    Close();
    g_store.medium = std::move(medium);
    const StoreOpening opening = g_store.medium->Open();
    if (!opening.problem.empty()) {
        if (opening.told) {
            g_store.told = true;
            g_store.problem = opening.problem;
        } else {
            Tell(opening.problem, opening.how);
        }
    }
    if (!opening.notice.empty() && g_problemListener)
        g_problemListener(opening.notice);
    TakeJournal();
    return opening.read;
}

bool PlayerPrefs::Open(const std::string& dataDir, const std::string& fileName)
{
    return Install(g_mediumMaker ? g_mediumMaker(dataDir, fileName) : OwnMedium(dataDir, fileName));
}

void PlayerPrefs::set_mediumMaker(StoreMediumMaker maker) { g_mediumMaker = std::move(maker); }

void PlayerPrefs::OpenInMemory() { Install(MemoryMedium()); }

void PlayerPrefs::Close()
{
    if (!g_store.medium)
        return;
    if (!g_store.kept.empty() && !TryKept(kPlayWaitMs, true).landed)
        JournalKept();
    g_store = Policy();
}

std::string PlayerPrefs::path() { return g_store.medium ? g_store.medium->path() : std::string(); }

std::string PlayerPrefs::where()
{
    Ensure();
    return g_store.medium->where();
}

bool PlayerPrefs::lasting()
{
    Ensure();
    return g_store.medium->lasting();
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Save({StoreChange::Op::Set, key, true, "", value}); }

void PlayerPrefs::RaiseInt(const std::string& key, int value)
{
    Save({StoreChange::Op::Raise, key, true, "", value});
}

void PlayerPrefs::LowerInt(const std::string& key, int value)
{
    Save({StoreChange::Op::Lower, key, true, "", value});
}

void PlayerPrefs::SaveTogether(const std::function<void()>& sets)
{
    Ensure();
    ++g_store.together;
    sets();
    if (--g_store.together > 0)
        return;
    if (!TryKept(kPlayWaitMs, false).landed)
        ++g_store.deferred;
}

// An entry is read only as the kind it was set as: asking for the other kind gives the default.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    const std::optional<StoreEntry> entry = Lookup(key);
    if (!entry || entry->kind != StoreEntry::Kind::Int)
        return defaultValue;
    return static_cast<int>(std::clamp<long long>(entry->number, INT_MIN, INT_MAX));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Save({StoreChange::Op::Set, key, false, value, 0});
}

void PlayerPrefs::AddString(const std::string& key, const std::string& value)
{
    Save({StoreChange::Op::Add, key, false, value, 0});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const std::optional<StoreEntry> entry = Lookup(key);
    return entry && entry->kind == StoreEntry::Kind::String ? entry->text : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Lookup(key).has_value(); }

void PlayerPrefs::DeleteKey(const std::string& key) { Save({StoreChange::Op::Delete, key, false, "", 0}); }

void PlayerPrefs::DeleteAll() { Save({StoreChange::Op::DeleteAll, "", false, "", 0}); }

void PlayerPrefs::EndFrame()
{
    if (!g_store.kept.empty() && Now() - g_store.lastTry >= kRetrySeconds)
        TryKept(kPlayWaitMs, true);
}

std::vector<std::string> PlayerPrefs::SaveKept(double seconds)
{
    const double end = Now() + seconds;
    while (g_store.medium && !TryKept(static_cast<int>(std::max(0.0, end - Now()) * 1000), true).landed &&
           Now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::string> keys;
    for (const StoreChange& k : g_store.kept)
        keys.push_back(k.op == StoreChange::Op::DeleteAll ? "(every entry removed)" : k.key);
    if (!keys.empty())
        JournalKept();
    const std::string where = g_store.medium ? g_store.medium->where() : std::string();
    if (g_store.deferred > 0 && keys.empty())
        Debug::Log("Progress store " + where + ": " + std::to_string(g_store.deferred) +
                   " saves could not land at once; all of them have landed since.");
    else if (g_store.deferred > 0)
        Debug::Log("Progress store " + where + ": " + std::to_string(g_store.deferred) +
                   " saves could not land at once; " + std::to_string(keys.size()) + " entries are still unsaved (" +
                   g_store.problem + ").");
    g_store.deferred = 0;
    return keys;
}

std::string PlayerPrefs::saveProblem() { return g_store.problem; }

std::string PlayerPrefs::journalName()
{
    return g_store.journaled && !g_store.journalStale ? g_store.medium->journalName() : std::string();
}

bool PlayerPrefs::ExportTo(const std::string& file, std::string& error)
{
    Ensure();
    // What waits to land is part of the progress: it lands first, or goes into the copy.
    TryKept(kPlayWaitMs, true);
    return g_store.medium->ExportTo(file, g_store.kept, error);
}

bool PlayerPrefs::ImportFrom(const std::string& file, std::string& error, std::string* backup)
{
    Ensure();
    std::optional<std::vector<StoreChange>> entries = g_store.medium->ReadImport(file, error);
    if (!entries)
        return false;
    const std::string store = g_store.medium->path();
    std::string copy;
    if (!store.empty()) {
        copy = UnusedName(store + ".before-import-" + FileTimeStamp());
        std::string why;
        if (!g_store.medium->ExportTo(copy, g_store.kept, why)) {
            error = file + ": not imported: what it would replace cannot be kept first (" + why + ")";
            return false;
        }
        if (backup)
            *backup = copy;
    }
    entries->insert(entries->begin(), StoreChange{StoreChange::Op::DeleteAll, "", false, "", 0});

    std::vector<StoreChange> before = std::exchange(g_store.kept, std::move(*entries));
    // The import's own result is the word on it, and what it did not land is no save to keep.
    const bool told = std::exchange(g_store.told, true);
    const bool stale = std::exchange(g_store.journalStale, false);
    const double end = Now() + kCommandPatience;
    StoreWrite write;
    while (!(write = TryKept(static_cast<int>(std::max(0.0, end - Now()) * 1000), true)).landed && write.busy &&
           Now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    g_store.told = told;
    if (!write.landed) {
        g_store.journalStale = stale;
        error = file + ": not imported: the progress store " + store + " cannot be written (" + write.problem + ")";
        g_store.kept = std::move(before);
        // A refused import leaves no file behind.
        std::error_code ec;
        if (!copy.empty())
            std::filesystem::remove(copy, ec);
        if (backup)
            backup->clear();
        return false;
    }
    return true;
}

void PlayerPrefs::set_commit_listener(CommitListener listener) { g_listener = std::move(listener); }

void PlayerPrefs::set_problem_listener(ProblemListener listener) { g_problemListener = std::move(listener); }

} // namespace engine
