// The persistent store on SQLite: one committed transaction per write, damaged files moved aside.
#include "engine/PlayerPrefs.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryOnly = "progress is kept in memory for this session only.";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// The open connection and its statements, prepared once and reused by every call.
struct Store {
    sqlite3* db = nullptr;
    std::string path;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    std::array<sqlite3_stmt**, 4> statements() { return {&upsert, &select, &remove, &removeAll}; }
};

Store g_store;
PlayerPrefs::CommitListener g_listener;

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

// What opening a file came to: a usable store, a damaged file to move aside, or a store that
// cannot be used now for a reason that moving the file would not cure (busy, disk full, I/O).
enum class Verdict { Usable, Damaged, Unavailable };

struct Attempt {
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

bool PathTaken(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

Attempt Failure(sqlite3* db, int code, const fs::path& file)
{
    Attempt attempt;
    attempt.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR: // a statement of ours that the file's own schema rejects
        attempt.verdict = Verdict::Damaged;
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        // An existing file we cannot write is of no use as it is; with no file, the folder is at fault.
        attempt.verdict = PathTaken(file) ? Verdict::Damaged : Verdict::Unavailable;
        break;
    default:
        attempt.verdict = Verdict::Unavailable;
        break;
    }
    return attempt;
}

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
        if (rows) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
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
    while ((*rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(statement, column);
            return std::string(value ? reinterpret_cast<const char*>(value) : "");
        };
        found.push_back({text(1), text(2), sqlite3_column_int(statement, 3), sqlite3_column_int(statement, 5)});
    }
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

void Finish()
{
    for (sqlite3_stmt** statement : g_store.statements()) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (g_store.db)
        sqlite3_close(g_store.db);
    g_store.db = nullptr;
    g_store.path.clear();
}

// Opens `target` (a file, or ":memory:") into g_store. The file is only read until it has
// passed its checks, so a damaged file is moved aside exactly as it was found.
Attempt OpenStore(const std::string& target, bool inMemory)
{
    Finish();
    const fs::path file = inMemory ? fs::path() : fs::path(target);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    g_store.db = db;
    if (rc != SQLITE_OK) {
        Attempt attempt = Failure(db, rc, file);
        Finish();
        return attempt;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may be writing at the same moment; wait for it briefly.
    sqlite3_busy_timeout(db, 2000);

    auto fail = [&](int code) {
        Attempt attempt = Failure(db, code, file);
        Finish();
        return attempt;
    };

    if (!inMemory) {
        // Until the file has passed, closing must not fold its journal into it or delete the journal.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (sqlite3_db_readonly(db, "main") == 1) {
            Finish();
            return {Verdict::Damaged, "the file is read-only"};
        }
        std::vector<std::string> check;
        if ((rc = Rows(db, "PRAGMA quick_check(1)", &check)) != SQLITE_OK)
            return fail(rc);
        if (check.empty() || check.front() != "ok") {
            Finish();
            return {Verdict::Damaged, "check failed: " + OneLine(check.empty() ? "" : check.front())};
        }
        std::optional<std::string> shape = WrongShape(db, &rc);
        if (rc != SQLITE_OK)
            return fail(rc);
        if (shape) {
            Finish();
            return {Verdict::Damaged, *shape};
        }
        // A database of something else (or a stale log that turned the file into one) is not
        // ours to add a table to: only an empty one becomes a new store.
        std::vector<std::string> tables;
        if ((rc = Rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs' "
                           "UNION ALL SELECT 'other' WHERE EXISTS (SELECT 1 FROM sqlite_master) LIMIT 1",
                       &tables)) != SQLITE_OK)
            return fail(rc);
        if (!tables.empty() && tables.front() == "other") {
            Finish();
            return {Verdict::Damaged, "it holds no progress table"};
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if ((rc = Rows(db, "PRAGMA journal_mode=WAL", nullptr)) != SQLITE_OK)
            return fail(rc);
    }
    if ((rc = Rows(db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = Rows(db, kCreateTable, nullptr)) != SQLITE_OK)
        return fail(rc);

    const std::array<const char*, 4> sql{kUpsert, kSelect, kDelete, kDeleteAll};
    const auto statements = g_store.statements();
    for (std::size_t i = 0; i < sql.size(); ++i) {
        rc = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, statements[i], nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
    }
    g_store.path = inMemory ? std::string() : target;
    return {};
}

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

sqlite3* Db()
{
    // A closed store acts as an empty one in memory rather than failing the caller.
    if (!g_store.db)
        PlayerPrefs::OpenInMemory();
    return g_store.db;
}

void Committed(const std::string& key, const char* kind, const std::string& value)
{
    if (g_listener)
        g_listener(key, kind, value);
}

// Steps a write to its commit; a write that fails is told, since the progress it held is lost.
bool Run(sqlite3_stmt* statement, const std::string& what)
{
    if (sqlite3_step(statement) == SQLITE_DONE)
        return true;
    Debug::Log("Progress store: could not " + what + " (" + sqlite3_errmsg(g_store.db) + ").");
    return false;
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

    Attempt first = OpenStore(file.string(), false);
    if (first.verdict == Verdict::Usable)
        return true;

    std::string message;
    if (first.verdict == Verdict::Unavailable) {
        message = "Progress store " + file.string() + " could not be opened (" + first.reason + "); " + kMemoryOnly;
    } else {
        std::string error;
        std::optional<fs::path> kept = MoveAside(file, &error);
        if (!kept) {
            message = "Progress store " + file.string() + " was damaged (" + first.reason +
                      ") and could not be moved aside (" + error + "); " + kMemoryOnly;
        } else {
            const Attempt fresh = OpenStore(file.string(), false);
            if (fresh.verdict == Verdict::Usable) {
                Debug::Log("Progress store " + file.string() + " was damaged (" + first.reason + "); kept it as " +
                           kept->filename().string() + " and started a fresh one.");
                return true;
            }
            message = "Progress store " + file.string() + " was damaged (" + first.reason + "); kept it as " +
                      kept->filename().string() + ", but a fresh one could not be made (" + fresh.reason + "); " +
                      kMemoryOnly;
        }
    }
    Debug::Log(message);
    OpenInMemory();
    return false;
}

void PlayerPrefs::OpenInMemory() { OpenStore(":memory:", true); }

void PlayerPrefs::Close() { Finish(); }

std::string PlayerPrefs::path() { return g_store.path; }

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    if (!Db())
        return;
    {
        StatementUse use(g_store.upsert);
        Bind(g_store.upsert, 1, key);
        sqlite3_bind_text(g_store.upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(g_store.upsert, 3, value);
        if (!Run(g_store.upsert, "save \"" + key + "\""))
            return;
    }
    Committed(key, "int", std::to_string(value));
}

// An entry is read only as the kind it was set as: asking for the other kind gives the default.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    if (!Db())
        return defaultValue;
    StatementUse use(g_store.select);
    Bind(g_store.select, 1, key);
    if (sqlite3_step(g_store.select) != SQLITE_ROW)
        return defaultValue;
    const unsigned char* kind = sqlite3_column_text(g_store.select, 0);
    if (!kind || std::string_view(reinterpret_cast<const char*>(kind)) != "int" ||
        sqlite3_column_type(g_store.select, 1) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(g_store.select, 1);
    return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    if (!Db())
        return;
    {
        StatementUse use(g_store.upsert);
        Bind(g_store.upsert, 1, key);
        sqlite3_bind_text(g_store.upsert, 2, "string", -1, SQLITE_STATIC);
        Bind(g_store.upsert, 3, value);
        if (!Run(g_store.upsert, "save \"" + key + "\""))
            return;
    }
    Committed(key, "string", value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    if (!Db())
        return defaultValue;
    StatementUse use(g_store.select);
    Bind(g_store.select, 1, key);
    if (sqlite3_step(g_store.select) != SQLITE_ROW)
        return defaultValue;
    const unsigned char* kind = sqlite3_column_text(g_store.select, 0);
    if (!kind || std::string_view(reinterpret_cast<const char*>(kind)) != "string")
        return defaultValue;
    const unsigned char* text = sqlite3_column_text(g_store.select, 1);
    const int size = sqlite3_column_bytes(g_store.select, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    if (!Db())
        return false;
    StatementUse use(g_store.select);
    Bind(g_store.select, 1, key);
    return sqlite3_step(g_store.select) == SQLITE_ROW;
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    if (!Db())
        return;
    StatementUse use(g_store.remove);
    Bind(g_store.remove, 1, key);
    Run(g_store.remove, "delete \"" + key + "\"");
}

void PlayerPrefs::DeleteAll()
{
    if (!Db())
        return;
    StatementUse use(g_store.removeAll);
    Run(g_store.removeAll, "delete every entry");
}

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

} // namespace

bool PlayerPrefs::ExportTo(const std::string& file, std::string& error)
{
    sqlite3* source = Db();
    if (!source) {
        error = "no store is open";
        return false;
    }
    // Into a fresh file beside the target, then renamed over it: a failed export leaves no half file.
    const std::string partial = file + ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(partial.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
    if (!ok)
        error = target ? sqlite3_errmsg(target) : "cannot create the file";
    ok = ok && Backup(target, source, error);
    sqlite3_close(target);
    if (ok) {
        fs::rename(partial, file, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok) {
        fs::remove(partial, ec);
        error = file + ": " + error;
    }
    return ok;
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
    std::string why = NotAStore(source);
    sqlite3* target = why.empty() ? Db() : nullptr;
    if (why.empty() && !target)
        why = "no store is open";
    const bool ok = why.empty() && Backup(target, source, why);
    sqlite3_close(source);
    if (!ok)
        error = file + ": not imported: " + why;
    return ok;
}

void PlayerPrefs::set_commit_listener(CommitListener listener) { g_listener = std::move(listener); }

} // namespace engine
