// The persistent store on SQLite: sets that never wait long and are never dropped, a file
// that cannot be written still read, damaged files moved aside.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryOnly = "progress is kept in memory for this session only.";
// The longest a set waits for another writer before it is kept for later: a frame's worth
// of slack, not a frame.
constexpr int kPlayWaitMs = 3;
constexpr double kRetrySeconds = 1.0;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// Writes only over a smaller integer (or an entry that is no integer); the row comes back
// only when it was written.
constexpr const char* kRaise =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, 'int', ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = 'int', value = excluded.value "
    "WHERE prefs.kind <> 'int' OR typeof(prefs.value) <> 'integer' OR prefs.value < excluded.value "
    "RETURNING value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

double Now()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// A set that has not landed yet.
struct Kept {
    enum class Op { Set, Raise, Delete, DeleteAll } op;
    std::string key;
    bool isInt = false;
    std::string text;
    sqlite3_int64 number = 0;
};

// An entry as the store (with its kept sets) holds it.
struct Entry {
    enum class Kind { Int, String, Other } kind;
    sqlite3_int64 number = 0;
    std::string text;
};

// The open connection and its statements, prepared once and reused by every call, and the
// sets still waiting to land.
struct Store {
    sqlite3* db = nullptr;
    // The store's file; empty for a store in memory by choice. Kept when the connection
    // falls back to memory, so that sets are still tried on the file.
    std::string path;
    bool onFile = false; // the connection reads the file (maybe without write access)
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* raise = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    std::vector<Kept> kept;
    double lastTry = 0;
    int deferred = 0;      // sets that did not land at once, for the line at the end
    std::string problem;   // why sets do not land, when they do not
    bool told = false;     // the player has heard of a problem with this store

    std::array<sqlite3_stmt**, 5> statements() { return {&upsert, &raise, &select, &remove, &removeAll}; }
};

Store g_store;
PlayerPrefs::CommitListener g_listener;
PlayerPrefs::ProblemListener g_problemListener;

// Resets a statement when a call is done with it: a statement left running would keep its
// transaction open and hold back the commit of every later write.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

void Bind(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Text(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

bool PathTaken(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Why a write to `file` failed, in the player's words.
std::string WhyNotWritten(int code, const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program is writing it";
    case SQLITE_IOERR:
        return std::string("the disk reports an error: ") + sqlite3_errstr(code);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        if (PathTaken(file) && ::access(file.c_str(), W_OK) != 0)
            return "the file is read-only";
        if (::access(folder.c_str(), W_OK) != 0)
            return "its folder is read-only";
        return (code & 0xff) == SQLITE_CANTOPEN ? "it cannot be opened for writing" : "it is read-only";
    default:
        return sqlite3_errstr(code);
    }
}

bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// A check report as part of one log line.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 120)
        text = text.substr(0, 117) + "...";
    return text;
}

// Runs a statement that gives rows of one text column (pragmas); the rows, or the error code.
int Rows(sqlite3* db, const char* sql, std::vector<std::string>* rows)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows)
            rows->push_back(Text(statement, 0));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty when the table is absent or has our shape; else a description of what is there.
std::optional<std::string> WrongShape(sqlite3* db, int* rc)
{
    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column> wanted{{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};

    std::vector<Column> found;
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    if (*rc != SQLITE_OK)
        return std::nullopt;
    while ((*rc = sqlite3_step(statement)) == SQLITE_ROW)
        found.push_back({Text(statement, 1), Text(statement, 2), sqlite3_column_int(statement, 3),
                         sqlite3_column_int(statement, 5)});
    sqlite3_finalize(statement);
    if (*rc != SQLITE_DONE)
        return std::nullopt;
    *rc = SQLITE_OK;
    if (found.empty() || found == wanted)
        return std::nullopt;
    std::string names;
    for (const Column& column : found)
        names += (names.empty() ? "" : ", ") + column.name;
    return "its prefs table has the columns (" + names + ")";
}

void Disconnect()
{
    for (sqlite3_stmt** statement : g_store.statements()) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (g_store.db)
        sqlite3_close(g_store.db);
    g_store.db = nullptr;
    g_store.onFile = false;
}

void Finish()
{
    Disconnect();
    g_store = Store();
}

// What opening the file came to.
struct Opened {
    enum class Verdict {
        Writable, // a sound store that takes writes
        ReadOnly, // a sound store that can only be read; `reason` says why
        Damaged,  // not a database, or one that fails its checks; `reason` says how
        Unusable, // neither written nor read now, for a reason moving it would not cure
    } verdict = Verdict::Unusable;
    sqlite3* db = nullptr; // for Writable and ReadOnly
    std::string reason;
};

// The checks a file passes before it is used: a database, sound, and a store of ours (or
// empty). The error code of a check that could not run; SQLITE_OK with `damage` empty
// when it passed.
int Check(sqlite3* db, std::string* damage)
{
    std::vector<std::string> check;
    int rc = Rows(db, "PRAGMA quick_check(1)", &check);
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) {
        *damage = sqlite3_errstr(rc);
        return SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        return rc;
    if (check.empty() || check.front() != "ok") {
        *damage = "check failed: " + OneLine(check.empty() ? "" : check.front());
        return SQLITE_OK;
    }
    std::optional<std::string> shape = WrongShape(db, &rc);
    if (rc != SQLITE_OK)
        return rc;
    if (shape) {
        *damage = *shape;
        return SQLITE_OK;
    }
    // A database of something else (or a stale log that turned the file into one) is not
    // ours to add a table to: only an empty one becomes a new store.
    std::vector<std::string> tables;
    rc = Rows(db,
              "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs' "
              "UNION ALL SELECT 'other' WHERE EXISTS (SELECT 1 FROM sqlite_master) LIMIT 1",
              &tables);
    if (rc != SQLITE_OK)
        return rc;
    if (!tables.empty() && tables.front() == "other")
        *damage = "it holds no progress table";
    return SQLITE_OK;
}

void Configure(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kPlayWaitMs);
    // Until the file has passed, closing must not fold its journal into it or delete the journal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// A file name as an SQLite address, for the flags only an address can carry.
std::string FileUri(const std::string& file, const char* query)
{
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Opens `target` and runs the checks on it. The connection, or null: on an error, and when
// the file is damaged (`damage` then says how).
sqlite3* OpenChecked(const std::string& target, int flags, int* rc, std::string* damage)
{
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    if (*rc == SQLITE_OK) {
        Configure(db);
        *rc = Check(db, damage);
    }
    if (*rc == SQLITE_OK && damage->empty())
        return db;
    sqlite3_close(db);
    return nullptr;
}

// Opens the file only for reading, after `whyNot` kept it from being written.
Opened OpenForReading(const fs::path& file, const std::string& whyNot)
{
    for (int pass = 0; pass < 2; ++pass) {
        // A store in a folder that cannot be written may have no journal index beside it,
        // nor a way to make one; with no journal either, the file alone is the whole store.
        if (pass == 1 && PathTaken(file.string() + "-wal"))
            break;
        const std::string target = pass == 0 ? file.string() : FileUri(file.string(), "immutable=1");
        int rc = SQLITE_OK;
        std::string damage;
        sqlite3* db = OpenChecked(target, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &rc, &damage);
        if (!damage.empty())
            return {Opened::Verdict::Damaged, nullptr, damage};
        if (db)
            return {Opened::Verdict::ReadOnly, db, whyNot};
    }
    return {Opened::Verdict::Unusable, nullptr, whyNot};
}

// A first start that could not even make the store (a full disk) leaves no file behind.
void RemoveMade(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(file.string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);
}

// Opens the store's file for writing when it can, for reading when it cannot. The file is
// only read until it has passed its checks, so a damaged file is moved aside exactly as it
// was found.
Opened OpenFile(const fs::path& file)
{
    const bool existed = PathTaken(file);
    const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    int rc = SQLITE_OK;
    std::string damage;
    sqlite3* db = OpenChecked(file.string(), flags, &rc, &damage);
    if (!damage.empty())
        return {Opened::Verdict::Damaged, nullptr, damage};
    // A file opened for writing may still take none (the platform opened it read-only).
    if (db && sqlite3_db_readonly(db, "main") == 1)
        rc = SQLITE_READONLY;
    if (db && rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable})
            if (rc == SQLITE_OK)
                rc = Rows(db, sql, nullptr);
        if (rc == SQLITE_OK)
            return {Opened::Verdict::Writable, db, ""};
    }
    const std::string whyNot = WhyNotWritten(rc, file);
    sqlite3_close(db);
    if (!existed) {
        RemoveMade(file);
        return {Opened::Verdict::Unusable, nullptr, whyNot};
    }
    return OpenForReading(file, whyNot);
}

// Makes `db` the store's connection; false when its statements cannot be made (a file
// without the table, read-only).
bool Connect(sqlite3* db, bool onFile)
{
    Disconnect();
    g_store.db = db;
    g_store.onFile = onFile;
    const std::array<const char*, 5> sql{kUpsert, kRaise, kSelect, kDelete, kDeleteAll};
    const auto statements = g_store.statements();
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, statements[i], nullptr) != SQLITE_OK) {
            Disconnect();
            return false;
        }
    }
    return true;
}

// An empty store in memory to read from while the file cannot be.
void ConnectMemory()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db, 1);
    Rows(db, kCreateTable, nullptr);
    Connect(db, false);
}

// Uses what OpenFile found; false when it was neither writable nor readable.
bool Use(const Opened& opened)
{
    if ((opened.verdict == Opened::Verdict::Writable || opened.verdict == Opened::Verdict::ReadOnly) &&
        Connect(opened.db, true))
        return true;
    if (opened.verdict == Opened::Verdict::ReadOnly)
        ConnectMemory(); // a sound file that holds no table yet reads as empty
    return opened.verdict == Opened::Verdict::ReadOnly;
}

// Says once, in the log and to the player, that sets do not land.
void Tell(const std::string& reason, const std::string& how)
{
    g_store.problem = reason;
    if (g_store.told)
        return;
    g_store.told = true;
    Debug::Log("Progress store " + g_store.path + " cannot be written (" + reason + "); " + how);
    if (g_problemListener)
        g_problemListener("Progress cannot be saved: " + reason + ".");
}

constexpr const char* kKeptAndRetried = "saves are kept and tried again.";

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file, and its journal companions beside it, to an unused "damaged" name.
std::optional<fs::path> MoveAside(const fs::path& file, std::string* error)
{
    const std::string stem = file.string() + ".damaged-" + TimeStamp();
    std::string name = stem;
    for (int n = 2; PathTaken(name) || PathTaken(name + "-wal") || PathTaken(name + "-shm"); ++n)
        name = stem + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, name, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        if (PathTaken(from)) {
            fs::rename(from, name + companion, ec);
            // A journal left behind would be replayed into the fresh store.
            if (ec)
                fs::remove(from, ec);
        }
    }
    return fs::path(name);
}

void EnsureOpen()
{
    // A closed store acts as an empty one in memory rather than failing the caller.
    if (!g_store.db)
        PlayerPrefs::OpenInMemory();
}

// An in-memory store by choice always takes writes; the file's only when it was opened for them.
bool Writable()
{
    return g_store.db &&
           (g_store.path.empty() || (g_store.onFile && sqlite3_db_readonly(g_store.db, "main") == 0));
}

// Runs one kept set inside the open transaction; the value to tell the listener, if any.
int Apply(const Kept& k, std::optional<std::string>* told)
{
    switch (k.op) {
    case Kept::Op::Set: {
        StatementUse use(g_store.upsert);
        Bind(g_store.upsert, 1, k.key);
        sqlite3_bind_text(g_store.upsert, 2, k.isInt ? "int" : "string", -1, SQLITE_STATIC);
        if (k.isInt)
            sqlite3_bind_int64(g_store.upsert, 3, k.number);
        else
            Bind(g_store.upsert, 3, k.text);
        const int rc = sqlite3_step(g_store.upsert);
        if (rc == SQLITE_DONE)
            *told = k.isInt ? std::to_string(k.number) : k.text;
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    case Kept::Op::Raise: {
        StatementUse use(g_store.raise);
        Bind(g_store.raise, 1, k.key);
        sqlite3_bind_int64(g_store.raise, 2, k.number);
        int rc = sqlite3_step(g_store.raise);
        if (rc == SQLITE_ROW) {
            *told = std::to_string(sqlite3_column_int64(g_store.raise, 0));
            rc = sqlite3_step(g_store.raise);
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    case Kept::Op::Delete: {
        StatementUse use(g_store.remove);
        Bind(g_store.remove, 1, k.key);
        const int rc = sqlite3_step(g_store.remove);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    case Kept::Op::DeleteAll: {
        StatementUse use(g_store.removeAll);
        const int rc = sqlite3_step(g_store.removeAll);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    }
    return SQLITE_MISUSE;
}

// Writes every kept set in one transaction, so they land together and in order, or none
// does. The error code when they did not land.
int Commit(int waitMs)
{
    sqlite3* db = g_store.db;
    sqlite3_busy_timeout(db, waitMs);
    int rc = Rows(db, "BEGIN IMMEDIATE", nullptr);
    std::vector<std::pair<const Kept*, std::string>> heard;
    for (const Kept& k : g_store.kept) {
        if (rc != SQLITE_OK)
            break;
        std::optional<std::string> told;
        rc = Apply(k, &told);
        if (told)
            heard.emplace_back(&k, std::move(*told));
    }
    if (rc == SQLITE_OK)
        rc = Rows(db, "COMMIT", nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        Rows(db, "ROLLBACK", nullptr);
    sqlite3_busy_timeout(db, kPlayWaitMs);
    if (rc != SQLITE_OK)
        return rc;

    // The landed sets stay alive for the listener, which may make new ones.
    const std::vector<Kept> landed = std::move(g_store.kept);
    g_store.kept.clear();
    if (g_listener)
        for (const auto& [k, value] : heard)
            g_listener(k->key, k->isInt || k->op == Kept::Op::Raise ? "int" : "string", value);
    return SQLITE_OK;
}

// Tries the kept sets; `reopen` lets it try the file again when the connection cannot
// write. SQLITE_OK when they have landed, else why not.
int TryKept(int waitMs, bool reopen)
{
    if (g_store.kept.empty())
        return SQLITE_OK;
    if (reopen)
        g_store.lastTry = Now();
    if (!Writable()) {
        if (!reopen || g_store.path.empty())
            return SQLITE_READONLY;
        Opened opened = OpenFile(g_store.path);
        if (opened.verdict != Opened::Verdict::Writable) {
            sqlite3_close(opened.db);
            g_store.problem = opened.reason;
            return SQLITE_READONLY;
        }
        if (!Connect(opened.db, true)) {
            ConnectMemory();
            return SQLITE_CANTOPEN;
        }
    }
    const int rc = Commit(waitMs);
    if (rc == SQLITE_OK) {
        if (!g_store.problem.empty())
            Debug::Log("Progress store " + g_store.path + " takes saves again; every kept save has landed.");
        g_store.problem.clear();
        return SQLITE_OK;
    }
    // A set that meets a busy store at once is no news; one still kept a second later is.
    if (!IsBusy(rc) || reopen)
        Tell(WhyNotWritten(rc, g_store.path), kKeptAndRetried);
    return rc;
}

// Adds a set to the kept ones, the latest for its key in the place of the earlier one.
void Keep(Kept set)
{
    std::vector<Kept>& kept = g_store.kept;
    if (kept.empty())
        g_store.lastTry = Now(); // the first retry comes a second after the first set
    if (set.op == Kept::Op::DeleteAll) {
        kept.clear();
        kept.push_back(std::move(set));
        return;
    }
    const auto earlier = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.op != Kept::Op::DeleteAll && k.key == set.key;
    });
    if (earlier == kept.end()) {
        kept.push_back(std::move(set));
        return;
    }
    if (set.op == Kept::Op::Raise) {
        // A raise after a kept integer keeps the larger; after anything else it writes.
        if (earlier->op == Kept::Op::Raise || (earlier->op == Kept::Op::Set && earlier->isInt))
            earlier->number = std::max(earlier->number, set.number);
        else
            *earlier = Kept{Kept::Op::Set, set.key, true, "", set.number};
        return;
    }
    *earlier = std::move(set);
}

void Save(Kept set)
{
    EnsureOpen();
    const bool first = g_store.kept.empty();
    Keep(std::move(set));
    // A set behind others that are kept already does not wait: the store was busy a moment
    // ago, and the retry each second does the waiting.
    if (Writable() && TryKept(first ? kPlayWaitMs : 0, false) == SQLITE_OK)
        return;
    ++g_store.deferred;
}

std::optional<Entry> Stored(const std::string& key)
{
    EnsureOpen();
    if (!g_store.select)
        return std::nullopt;
    StatementUse use(g_store.select);
    Bind(g_store.select, 1, key);
    if (sqlite3_step(g_store.select) != SQLITE_ROW)
        return std::nullopt;
    const std::string kind = Text(g_store.select, 0);
    Entry entry{Entry::Kind::Other, 0, ""};
    if (kind == "int" && sqlite3_column_type(g_store.select, 1) == SQLITE_INTEGER) {
        entry.kind = Entry::Kind::Int;
        entry.number = sqlite3_column_int64(g_store.select, 1);
    } else if (kind == "string") {
        entry.kind = Entry::Kind::String;
        entry.text = Text(g_store.select, 1);
    }
    return entry;
}

// The entry as the store will hold it once the kept sets have landed.
std::optional<Entry> Lookup(const std::string& key)
{
    EnsureOpen();
    const std::vector<Kept>& kept = g_store.kept;
    const bool clearedAll = !kept.empty() && kept.front().op == Kept::Op::DeleteAll;
    const auto k = std::find_if(kept.begin(), kept.end(),
                                [&](const Kept& s) { return s.op != Kept::Op::DeleteAll && s.key == key; });
    std::optional<Entry> stored = clearedAll ? std::nullopt : Stored(key);
    if (k == kept.end())
        return stored;
    switch (k->op) {
    case Kept::Op::Set:
        return k->isInt ? Entry{Entry::Kind::Int, k->number, ""} : Entry{Entry::Kind::String, 0, k->text};
    case Kept::Op::Raise:
        if (stored && stored->kind == Entry::Kind::Int && stored->number >= k->number)
            return stored;
        return Entry{Entry::Kind::Int, k->number, ""};
    default:
        return std::nullopt;
    }
}

} // namespace

bool PlayerPrefs::Open(const std::string& dataDir, const std::string& fileName)
{
    Close();
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    const fs::path file = dir / fileName;

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::Log("Progress store: cannot create the folder " + dir.string() + " (" + ec.message() + "); " +
                   kMemoryOnly);
        OpenInMemory();
        return false;
    }

    g_store.path = file.string();
    Opened first = OpenFile(file);
    if (first.verdict != Opened::Verdict::Damaged) {
        const bool read = Use(first);
        if (!read)
            ConnectMemory();
        if (first.verdict == Opened::Verdict::ReadOnly)
            Tell(first.reason, "progress is read from it; " + std::string(kKeptAndRetried));
        else if (first.verdict == Opened::Verdict::Unusable)
            Tell(first.reason, (PathTaken(file) ? "it cannot be read either, so progress starts empty; "
                                                : "progress starts empty; ") +
                                   std::string(kKeptAndRetried));
        return read;
    }

    std::string error;
    std::optional<fs::path> kept = MoveAside(file, &error);
    if (!kept) {
        Debug::Log("Progress store " + file.string() + " was damaged (" + first.reason +
                   ") and could not be moved aside (" + error + "); " + kMemoryOnly);
        g_store.path.clear();
        ConnectMemory();
        return false;
    }
    const Opened fresh = OpenFile(file);
    if (fresh.verdict == Opened::Verdict::Writable && Use(fresh)) {
        Debug::Log("Progress store " + file.string() + " was damaged (" + first.reason + "); kept it as " +
                   kept->filename().string() + " and started a fresh one.");
        return true;
    }
    sqlite3_close(fresh.db);
    ConnectMemory();
    g_store.told = true; // this one line is the word on it
    g_store.problem = fresh.reason;
    Debug::Log("Progress store " + file.string() + " was damaged (" + first.reason + "); kept it as " +
               kept->filename().string() + ", but a fresh one could not be made (" + fresh.reason + "); " +
               kKeptAndRetried);
    return false;
}

void PlayerPrefs::OpenInMemory()
{
    Finish();
    ConnectMemory();
}

void PlayerPrefs::Close()
{
    if (g_store.db)
        TryKept(kPlayWaitMs, true);
    Finish();
}

std::string PlayerPrefs::path() { return g_store.path; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Save({Kept::Op::Set, key, true, "", value}); }

void PlayerPrefs::RaiseInt(const std::string& key, int value) { Save({Kept::Op::Raise, key, true, "", value}); }

// An entry is read only as the kind it was set as: asking for the other kind gives the default.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    const std::optional<Entry> entry = Lookup(key);
    if (!entry || entry->kind != Entry::Kind::Int)
        return defaultValue;
    return static_cast<int>(std::clamp<sqlite3_int64>(entry->number, INT_MIN, INT_MAX));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Save({Kept::Op::Set, key, false, value, 0});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const std::optional<Entry> entry = Lookup(key);
    return entry && entry->kind == Entry::Kind::String ? entry->text : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Lookup(key).has_value(); }

void PlayerPrefs::DeleteKey(const std::string& key) { Save({Kept::Op::Delete, key, false, "", 0}); }

void PlayerPrefs::DeleteAll() { Save({Kept::Op::DeleteAll, "", false, "", 0}); }

void PlayerPrefs::RetryKept()
{
    if (!g_store.kept.empty() && Now() - g_store.lastTry >= kRetrySeconds)
        TryKept(kPlayWaitMs, true);
}

std::vector<std::string> PlayerPrefs::SaveKept(double seconds)
{
    const double end = Now() + seconds;
    while (g_store.db && TryKept(static_cast<int>(std::max(0.0, end - Now()) * 1000), true) != SQLITE_OK && Now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::string> keys;
    for (const Kept& k : g_store.kept)
        keys.push_back(k.op == Kept::Op::DeleteAll ? "(every entry removed)" : k.key);
    if (g_store.deferred > 0 && keys.empty())
        Debug::Log("Progress store " + g_store.path + ": " + std::to_string(g_store.deferred) +
                   " saves could not land at once; all of them have landed since.");
    else if (g_store.deferred > 0)
        Debug::Log("Progress store " + g_store.path + ": " + std::to_string(g_store.deferred) +
                   " saves could not land at once; " + std::to_string(keys.size()) + " entries are still unsaved (" +
                   g_store.problem + ").");
    g_store.deferred = 0;
    return keys;
}

std::string PlayerPrefs::saveProblem() { return g_store.problem; }

namespace {

// Copies every page of `from` into `to` in one step, so `to` changes completely or not at all.
bool Backup(sqlite3* to, sqlite3* from, std::string& error)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        error = sqlite3_errmsg(to);
        return false;
    }
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        error = sqlite3_errstr(step != SQLITE_DONE ? step : finish);
        return false;
    }
    return true;
}

// Why `db` is not a store this game can take in; empty when it is one.
std::string NotAStore(sqlite3* db)
{
    std::vector<std::string> rows;
    int rc = Rows(db, "PRAGMA quick_check(1)", &rows);
    if (rc != SQLITE_OK)
        return sqlite3_errmsg(db);
    if (rows.empty() || rows.front() != "ok")
        return "it is damaged (" + OneLine(rows.empty() ? "" : rows.front()) + ")";
    rows.clear();
    if (Rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &rows) != SQLITE_OK ||
        rows.empty())
        return "it has no progress table";
    if (std::optional<std::string> shape = WrongShape(db, &rc); shape || rc != SQLITE_OK)
        return shape ? *shape : sqlite3_errmsg(db);
    rows.clear();
    if (Rows(db, "SELECT key FROM prefs WHERE kind NOT IN ('int', 'string') OR key IS NULL LIMIT 1", &rows) !=
            SQLITE_OK ||
        !rows.empty())
        return "it holds entries of an unknown kind";
    return {};
}

// The entries of a store file, read as plain rows: none of the file's triggers, views or
// other schema takes part.
bool ReadEntries(sqlite3* source, std::vector<Kept>& entries, std::string& error)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(source, "SELECT key, kind, value, typeof(value) FROM prefs", -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(statement)) != SQLITE_ROW)
            break;
        const bool isInt = Text(statement, 1) == "int";
        // An integer entry holding anything but an integer reads as absent; it stays so.
        if (isInt && Text(statement, 3) != "integer")
            continue;
        entries.push_back({Kept::Op::Set, Text(statement, 0), isInt, isInt ? "" : Text(statement, 2),
                           isInt ? sqlite3_column_int64(statement, 2) : 0});
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(source);
    return rc == SQLITE_DONE;
}

constexpr double kCommandPatience = 5.0; // a command-line import waits this long for a busy store

} // namespace

bool PlayerPrefs::ExportTo(const std::string& file, std::string& error)
{
    EnsureOpen();
    if (!g_store.onFile) {
        error = file + ": not exported: " +
                (g_store.path.empty() ? std::string("progress is kept in memory only")
                                      : "the progress store " + g_store.path + " cannot be read (" + g_store.problem + ")");
        return false;
    }
    return ReplaceFile(
        file,
        [](const std::string& temporary, std::string& why) {
            sqlite3* target = nullptr;
            bool ok = sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            if (!ok)
                why = target ? sqlite3_errmsg(target) : "cannot create the file";
            // The temporary is thrown away whole on failure; it needs no journal of its own.
            ok = ok && Rows(target, "PRAGMA journal_mode=OFF", nullptr) == SQLITE_OK;
            ok = ok && Backup(target, g_store.db, why);
            sqlite3_close(target);
            return ok;
        },
        error);
}

bool PlayerPrefs::ImportFrom(const std::string& file, std::string& error)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = file + ": no such file";
        return false;
    }
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = file + ": " + (source ? sqlite3_errmsg(source) : "cannot be opened");
        sqlite3_close(source);
        return false;
    }
    // Nothing the file declares runs here.
    sqlite3_db_config(source, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(source, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(source, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    std::string why = NotAStore(source);
    std::vector<Kept> entries{{Kept::Op::DeleteAll, "", false, "", 0}};
    if (why.empty())
        ReadEntries(source, entries, why);
    sqlite3_close(source);
    if (!why.empty()) {
        error = file + ": not imported: " + why;
        return false;
    }

    EnsureOpen();
    std::vector<Kept> before = std::move(g_store.kept);
    g_store.kept = std::move(entries);
    // The import's own result is the word on it.
    const bool told = std::exchange(g_store.told, true);
    const double end = Now() + kCommandPatience;
    int rc = SQLITE_OK;
    while ((rc = TryKept(static_cast<int>(std::max(0.0, end - Now()) * 1000), true)) != SQLITE_OK && IsBusy(rc) &&
           Now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (rc != SQLITE_OK) {
        error = file + ": not imported: the progress store " + g_store.path + " cannot be written (" +
                (g_store.problem.empty() ? WhyNotWritten(rc, g_store.path) : g_store.problem) + ")";
        g_store.kept = std::move(before);
        g_store.told = told;
        return false;
    }
    g_store.told = told;
    return true;
}

void PlayerPrefs::set_commit_listener(CommitListener listener) { g_listener = std::move(listener); }

void PlayerPrefs::set_problem_listener(ProblemListener listener) { g_problemListener = std::move(listener); }

} // namespace engine
