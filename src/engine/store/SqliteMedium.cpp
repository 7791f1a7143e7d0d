#include "engine/store/SqliteMedium.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/store/StoreJournal.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value)";
// The count of the store's writes: one row, raised by every transaction that lands.
constexpr const char* kCreateWrites =
    "CREATE TABLE IF NOT EXISTS writes(id INTEGER PRIMARY KEY CHECK(id = 0), count INTEGER NOT NULL)";
constexpr const char* kCountWrite =
    "INSERT INTO writes(id, count) VALUES(0, 1) ON CONFLICT(id) DO UPDATE SET count = count + 1";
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
// Writes only over a larger integer (or an entry that is no integer).
constexpr const char* kLower =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, 'int', ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = 'int', value = excluded.value "
    "WHERE prefs.kind <> 'int' OR typeof(prefs.value) <> 'integer' OR prefs.value > excluded.value "
    "RETURNING value";
// Writes only where the key has no entry; the row comes back only when it was written.
constexpr const char* kAdd =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO NOTHING RETURNING value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// The write-ahead log is folded into the file every few pages and cut back after, so it
// stays small on a nearly full disk instead of growing for the whole run.
constexpr const char* kWalPages = "PRAGMA wal_autocheckpoint=16";
constexpr const char* kWalLimit = "PRAGMA journal_size_limit=65536";
// Room kept beside the store and given up when the disk is full, so that the saves of a level
// (or the journal of them) still land.
constexpr off_t kReserveBytes = 256 * 1024;

// The longest a reopen waits for another writer to let the file be checked.
constexpr int kOpenWaitMs = 3;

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

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The file system holding `file` has no room left for the store to grow into.
bool DiskFull(const fs::path& file)
{
    struct statvfs fsInfo {};
    return ::statvfs(FolderOf(file).c_str(), &fsInfo) == 0 && fsInfo.f_bavail == 0;
}

// Why a write to `file` failed, in the player's words.
std::string WhyNotWritten(int code, const fs::path& file)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program is writing it";
    case SQLITE_IOERR:
        // Growing the journal index on a full disk fails as an I/O error, not as a full disk.
        if (DiskFull(file))
            return "the disk is full";
        return std::string("the disk reports an error: ") + sqlite3_errstr(code);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        if (PathTaken(file) && ::access(file.c_str(), R_OK) != 0)
            return "the file cannot be read (no permission)";
        if (PathTaken(file) && ::access(file.c_str(), W_OK) != 0)
            return "the file is read-only";
        if (std::error_code ec; !fs::is_directory(FolderOf(file), ec))
            return "its folder " + FolderOf(file).string() + " cannot be made";
        if (::access(FolderOf(file).c_str(), W_OK) != 0)
            return "its folder is read-only";
        if (DiskFull(file))
            return "the disk is full";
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

// The statement of each kind of change, in the order of StoreChange::Op.
constexpr std::array<const char*, 6> kChangeSql{kUpsert, kRaise, kAdd, kDelete, kDeleteAll, kLower};

// Runs one change with its statement (from kChangeSql) inside an open transaction; the value as
// stored when it wrote.
int Run(sqlite3_stmt* statement, const StoreChange& change, std::optional<std::string>* stored)
{
    using Op = StoreChange::Op;
    StatementUse use(statement);
    if (change.op != Op::DeleteAll)
        Bind(statement, 1, change.key);
    if (change.op == Op::Raise || change.op == Op::Lower) {
        sqlite3_bind_int64(statement, 2, change.number);
    } else if (change.op == Op::Set || change.op == Op::Add) {
        sqlite3_bind_text(statement, 2, change.isInt ? "int" : "string", -1, SQLITE_STATIC);
        if (change.isInt)
            sqlite3_bind_int64(statement, 3, change.number);
        else
            Bind(statement, 3, change.text);
    }
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) { // a raise, lower or add that wrote
        *stored = Text(statement, 0);
        rc = sqlite3_step(statement);
    } else if (rc == SQLITE_DONE && change.op == Op::Set) {
        *stored = change.isInt ? std::to_string(change.number) : change.text;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// How the prefs table compares with ours.
struct Shape {
    enum class Fit { Ours, Newer, Wrong } fit = Fit::Ours;
    bool writable = true;  // a newer table still takes our rows (its extra columns can be left empty)
    std::string columns;   // the columns found, for a message
};

Shape ShapeOf(sqlite3* db, int* rc)
{
    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column> wanted{{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};

    std::vector<Column> found;
    bool extrasTakeNothing = true;
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    if (*rc != SQLITE_OK)
        return {};
    while ((*rc = sqlite3_step(statement)) == SQLITE_ROW) {
        found.push_back({Text(statement, 1), Text(statement, 2), sqlite3_column_int(statement, 3),
                         sqlite3_column_int(statement, 5)});
        const bool ours = std::find(wanted.begin(), wanted.end(), found.back()) != wanted.end();
        if (!ours && found.back().notNull && sqlite3_column_type(statement, 4) == SQLITE_NULL)
            extrasTakeNothing = false;
    }
    sqlite3_finalize(statement);
    if (*rc != SQLITE_DONE)
        return {};
    *rc = SQLITE_OK;
    if (found.empty() || found == wanted)
        return {};
    std::string names;
    for (const Column& column : found)
        names += (names.empty() ? "" : ", ") + column.name;
    const bool hasOurs = std::all_of(wanted.begin(), wanted.end(), [&](const Column& c) {
        return std::find(found.begin(), found.end(), c) != found.end();
    });
    if (hasOurs)
        return {Shape::Fit::Newer, extrasTakeNothing, names};
    return {Shape::Fit::Wrong, false, names};
}

void Configure(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenWaitMs);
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

// Renames the file, and its journal companions beside it, to an unused "damaged" name.
std::optional<fs::path> MoveAside(const fs::path& file, std::string* error)
{
    const std::string stem = file.string() + ".damaged-" + FileTimeStamp();
    std::string name = stem;
    for (int n = 2; PathTaken(name) || PathTaken(name + "-wal") || PathTaken(name + "-shm"); ++n)
        name = stem + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, name, ec);
    if (ec) {
        *error = ec.message();
        return std::nullopt;
    }
    for (const char* companion : kCompanions) {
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

// Companions that a run opened only for reading left unwritable beside a store that can be
// written now: they are given the store's own permissions back, so writing can start.
void HealCompanions(const fs::path& file)
{
    struct stat store {};
    if (::stat(file.c_str(), &store) != 0 || ::access(file.c_str(), W_OK) != 0)
        return;
    for (const char* companion : kCompanions) {
        const std::string name = file.string() + companion;
        struct stat own {};
        if (::lstat(name.c_str(), &own) == 0 && S_ISREG(own.st_mode) && ::access(name.c_str(), W_OK) != 0 &&
            own.st_uid == ::geteuid())
            ::chmod(name.c_str(), (store.st_mode | S_IWUSR) & 07777 & ~S_ISUID & ~S_ISGID);
    }
}

// The companions made since `before` was taken are removed (a failed open on a full disk
// leaves a journal index it could not grow, which nothing can read past).
std::array<bool, 2> CompanionsThere(const fs::path& file)
{
    return {PathTaken(file.string() + kCompanions[0]), PathTaken(file.string() + kCompanions[1])};
}

void RemoveMadeCompanions(const fs::path& file, const std::array<bool, 2>& before)
{
    std::error_code ec;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!before[i])
            fs::remove(file.string() + kCompanions[i], ec);
}

} // namespace

// What opening the file came to.
struct SqliteMedium::Opened {
    enum class Verdict {
        Writable, // a sound store that takes writes
        ReadOnly, // a sound store that can only be read; `reason` says why
        Damaged,  // not a database, or one that fails its checks; `reason` says how
        Unusable, // neither written nor read now, for a reason moving it would not cure
    } verdict = Verdict::Unusable;
    sqlite3* db = nullptr; // for Writable and ReadOnly
    std::string reason;
    bool newer = false; // a store of a later layout: read, not written
};

SqliteMedium::SqliteMedium(const std::string& dataDir, const std::string& fileName)
    : dir_(dataDir.empty() ? "." : dataDir), path_((fs::path(dir_) / fileName).string())
{
}

SqliteMedium::~SqliteMedium() { Disconnect(); }

namespace {

// The checks a file passes before it is used: a database, sound, and a store of ours (or
// empty, or of a later layout: `newer`). The error code of a check that could not run;
// SQLITE_OK with `damage` empty when it passed. `full` runs the check of every page.
int Check(sqlite3* db, bool full, std::string* damage, bool* newer, bool* newerWritable)
{
    std::vector<std::string> check;
    int rc = Rows(db, full ? "PRAGMA quick_check(1)" : "SELECT count(*) FROM sqlite_master", &check);
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) {
        *damage = sqlite3_errstr(rc);
        return SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        return rc;
    if (full && (check.empty() || check.front() != "ok")) {
        *damage = "check failed: " + OneLine(check.empty() ? "" : check.front());
        return SQLITE_OK;
    }
    const Shape shape = ShapeOf(db, &rc);
    if (rc != SQLITE_OK)
        return rc;
    if (shape.fit == Shape::Fit::Wrong) {
        *damage = "its prefs table has the columns (" + shape.columns + ")";
        return SQLITE_OK;
    }
    std::vector<std::string> version;
    rc = Rows(db, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK)
        return rc;
    const bool laterVersion = !version.empty() && std::atoi(version.front().c_str()) > SqliteMedium::kLayout;
    *newer = shape.fit == Shape::Fit::Newer || laterVersion;
    *newerWritable = !laterVersion && shape.writable;
    // A database of something else (or a stale log that turned the file into one) is not
    // ours to add a table to: only an empty one becomes a new store.
    std::vector<std::string> tables;
    rc = Rows(db,
              "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs' "
              "UNION ALL SELECT 'other' WHERE EXISTS (SELECT 1 FROM sqlite_master) LIMIT 1",
              &tables);
    if (rc != SQLITE_OK)
        return rc;
    if (!tables.empty() && tables.front() == "other" && !laterVersion)
        *damage = "it holds no progress table";
    return SQLITE_OK;
}

// Opens `target` and runs the checks on it. The connection, or null: on an error, and when
// the file is damaged (`damage` then says how).
sqlite3* OpenChecked(const std::string& target, int flags, bool full, int* rc, std::string* damage, bool* newer,
                     bool* newerWritable)
{
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    if (*rc == SQLITE_OK) {
        Configure(db);
        *rc = Check(db, full, damage, newer, newerWritable);
    }
    if (*rc == SQLITE_OK && damage->empty())
        return db;
    sqlite3_close(db);
    return nullptr;
}

constexpr const char* kNewer = "it was written by a newer version of the game";

} // namespace

// Opens the file only for reading, after `whyNot` kept it from being written. Companions
// this makes are noted, to be removed when the connection closes.
SqliteMedium::Opened SqliteMedium::OpenForReading(const std::string& whyNot)
{
    const fs::path file = path_;
    for (int pass = 0; pass < 2; ++pass) {
        // A store in a folder that cannot be written, or on a full disk, may have no journal
        // index beside it, nor a way to make one; with no journal either (or an empty one),
        // the file alone is the whole store.
        std::error_code ec;
        const std::string wal = path_ + "-wal";
        if (pass == 1 && PathTaken(wal) && fs::file_size(wal, ec) != 0)
            break;
        const std::array<bool, 2> before = CompanionsThere(file);
        const std::string target = pass == 0 ? path_ : FileUri(path_, "immutable=1");
        int rc = SQLITE_OK;
        std::string damage;
        bool newer = false, newerWritable = false;
        sqlite3* db = OpenChecked(target, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, !checked_, &rc, &damage, &newer,
                                  &newerWritable);
        if (!damage.empty())
            return {Opened::Verdict::Damaged, nullptr, damage};
        if (db) {
            made_ = {!before[0], !before[1]};
            return {Opened::Verdict::ReadOnly, db, newer ? kNewer : whyNot, newer};
        }
        RemoveMadeCompanions(file, before);
    }
    return {Opened::Verdict::Unusable, nullptr, whyNot};
}

// Opens the store's file for writing when it can, for reading when it cannot. The file is
// only read until it has passed its checks, so a damaged file is moved aside exactly as it
// was found.
SqliteMedium::Opened SqliteMedium::OpenFile(bool check)
{
    const fs::path file = path_;
    const bool existed = PathTaken(file);
    HealCompanions(file);
    const std::array<bool, 2> before = CompanionsThere(file);
    const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    int rc = SQLITE_OK;
    std::string damage;
    bool newer = false, newerWritable = false;
    sqlite3* db = OpenChecked(path_, flags, check, &rc, &damage, &newer, &newerWritable);
    if (!damage.empty())
        return {Opened::Verdict::Damaged, nullptr, damage};
    checked_ = checked_ || (db && check); // it passed: opened again for reading, it is not checked again
    // A file opened for writing may still take none (the platform opened it read-only).
    if (db && sqlite3_db_readonly(db, "main") == 1)
        rc = SQLITE_READONLY;
    if (db && rc == SQLITE_OK && newer && !newerWritable) {
        // Left exactly as the newer game wrote it.
        return {Opened::Verdict::ReadOnly, db, kNewer, true};
    }
    if (db && rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kWalPages, kWalLimit, kCreateTable,
                                kCreateWrites})
            if (rc == SQLITE_OK)
                rc = Rows(db, sql, nullptr);
        if (rc == SQLITE_OK)
            return {Opened::Verdict::Writable, db, ""};
    }
    const std::string whyNot = WhyNotWritten(rc, file);
    sqlite3_close(db);
    RemoveMadeCompanions(file, before);
    if (!existed) {
        std::error_code ec;
        fs::remove(file, ec); // a first start that could not even make the store leaves nothing
        return {Opened::Verdict::Unusable, nullptr, whyNot};
    }
    return OpenForReading(whyNot);
}

// Makes `db` the store's connection; false when its statements cannot be made (a file
// without the table, read-only).
bool SqliteMedium::Connect(sqlite3* db, bool writable)
{
    const std::array<bool, 2> made = std::exchange(made_, {});
    Disconnect();
    made_ = made;
    db_ = db;
    writable_ = writable;
    const auto statements = this->statements();
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const char* sql = i < kChangeSql.size() ? kChangeSql[i] : kSelect;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statements[i], nullptr) != SQLITE_OK) {
            Disconnect();
            return false;
        }
    }
    return true;
}

// Closes the connection; a read-only one takes the companions it made with it, so that no
// unwritable index or journal is left to stop the next run from writing.
void SqliteMedium::Disconnect()
{
    for (sqlite3_stmt** statement : statements()) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    if (db_ && !writable_)
        RemoveMadeCompanions(path_, {!made_[0], !made_[1]});
    made_ = {};
    db_ = nullptr;
    writable_ = false;
}

StoreOpening SqliteMedium::Open()
{
    const fs::path file = path_;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec)
        return {false, "its folder " + dir_ + " cannot be made (" + ec.message() + ")",
                "progress lasts until the game closes."};

    Opened first = OpenFile(true);
    checked_ = first.verdict == Opened::Verdict::Writable || first.verdict == Opened::Verdict::ReadOnly;
    whyNot_ = first.reason;
    if (first.verdict != Opened::Verdict::Damaged) {
        newer_ = first.newer;
        const bool read = first.db && Connect(first.db, first.verdict == Opened::Verdict::Writable);
        if (!read && first.db)
            sqlite3_close(first.db); // a sound file that holds no table yet reads as empty
        const bool readOnlyFile = first.verdict == Opened::Verdict::ReadOnly;
        if (first.verdict == Opened::Verdict::Writable) {
            KeepReserve();
            return {true, "", "", false};
        }
        if (newer_)
            return {true, kNewer, "progress is read from it and it is left as it is; saves are kept aside.", false};
        if (readOnlyFile)
            return {true, first.reason, "progress is read from it; saves are kept and tried again.", false};
        return {false, first.reason,
                std::string(PathTaken(file) ? "it cannot be read either, so progress starts empty; "
                                            : "progress starts empty; ") +
                    "saves are kept and tried again.",
                false};
    }

    // What can still be read is kept, before the file is moved aside.
    const std::vector<StoreChange> salvaged = Salvage();
    std::string error;
    std::optional<fs::path> kept = MoveAside(file, &error);
    if (!kept) {
        Debug::Log("Progress store " + path_ + " was damaged (" + first.reason + ") and could not be moved aside (" +
                   error + "); progress lasts until the game closes.");
        return {false, "it is damaged and cannot be moved aside", "", true};
    }
    const Opened fresh = OpenFile(true);
    checked_ = true;
    if (fresh.verdict == Opened::Verdict::Writable && Connect(fresh.db, true)) {
        std::vector<std::pair<std::size_t, std::string>> landed;
        const bool saved = salvaged.empty() || Commit(salvaged, kOpenWaitMs, landed) == SQLITE_OK;
        const std::string count = std::to_string(saved ? salvaged.size() : 0);
        Debug::Log("Progress store " + path_ + " was damaged (" + first.reason + "); kept it as " +
                   kept->filename().string() + " and started a fresh one with the " + count +
                   " entries that could be read.");
        KeepReserve();
        StoreOpening opening{true, "", "", false};
        opening.notice = saved && !salvaged.empty()
                             ? "Your progress file was damaged: the " + count +
                                   " entries that could be read are kept in a fresh one; the damaged file is kept as " +
                                   kept->filename().string() + "."
                             : "Your progress file was damaged and nothing in it could be read; the game starts afresh. "
                               "The damaged file is kept as " +
                                   kept->filename().string() + ".";
        return opening;
    }
    sqlite3_close(fresh.db);
    whyNot_ = fresh.reason;
    Debug::Log("Progress store " + path_ + " was damaged (" + first.reason + "); kept it as " +
               kept->filename().string() + ", but a fresh one could not be made (" + fresh.reason +
               "); saves are kept and tried again.");
    return {false, fresh.reason, "", true};
}

std::optional<StoreEntry> SqliteMedium::Read(const std::string& key)
{
    if (!select_)
        return std::nullopt;
    StatementUse use(select_);
    Bind(select_, 1, key);
    if (sqlite3_step(select_) != SQLITE_ROW)
        return std::nullopt;
    const std::string kind = Text(select_, 0);
    StoreEntry entry{StoreEntry::Kind::Other, 0, ""};
    if (kind == "int" && sqlite3_column_type(select_, 1) == SQLITE_INTEGER) {
        entry.kind = StoreEntry::Kind::Int;
        entry.number = sqlite3_column_int64(select_, 1);
    } else if (kind == "string") {
        entry.kind = StoreEntry::Kind::String;
        entry.text = Text(select_, 1);
    }
    return entry;
}

// Runs one change inside the open transaction; the value as stored when it wrote.
int SqliteMedium::Apply(const StoreChange& change, std::optional<std::string>* stored)
{
    return Run(changes_[static_cast<std::size_t>(change.op)], change, stored);
}

// Writes every change in one transaction, so they land together and in order, or none does.
int SqliteMedium::Commit(const std::vector<StoreChange>& changes, int waitMs,
                         std::vector<std::pair<std::size_t, std::string>>& landed)
{
    sqlite3_busy_timeout(db_, waitMs);
    int rc = Rows(db_, "BEGIN IMMEDIATE", nullptr);
    std::vector<std::pair<std::size_t, std::string>> heard;
    for (std::size_t i = 0; i < changes.size() && rc == SQLITE_OK; ++i) {
        std::optional<std::string> stored;
        rc = Apply(changes[i], &stored);
        if (stored)
            heard.emplace_back(i, std::move(*stored));
    }
    if (rc == SQLITE_OK)
        rc = Rows(db_, kCountWrite, nullptr);
    if (rc == SQLITE_OK)
        rc = Rows(db_, "COMMIT", nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_))
        Rows(db_, "ROLLBACK", nullptr);
    sqlite3_busy_timeout(db_, kOpenWaitMs);
    if (rc == SQLITE_OK)
        landed.insert(landed.end(), heard.begin(), heard.end());
    return rc;
}

std::optional<long long> SqliteMedium::writes()
{
    if (!db_)
        return std::nullopt;
    std::vector<std::string> rows;
    // A store no write of this version has reached holds no count yet: none so far.
    if (Rows(db_, "SELECT count FROM writes WHERE id = 0", &rows) != SQLITE_OK || rows.empty())
        return 0;
    return std::atoll(rows.front().c_str());
}

bool SqliteMedium::MayWrite() const
{
    if (newer_)
        return false;
    if (writable_)
        return true;
    const fs::path file = path_;
    const bool fileOk = !PathTaken(file) || ::access(path_.c_str(), W_OK) == 0;
    return fileOk && ::access(FolderOf(file).c_str(), W_OK) == 0 && !DiskFull(file);
}

StoreWrite SqliteMedium::Write(const std::vector<StoreChange>& changes, int waitMs, bool reopen,
                               std::vector<std::pair<std::size_t, std::string>>& landed)
{
    if (!writable_) {
        if (newer_)
            return {false, false, kNewer};
        if (!reopen || !MayWrite())
            return {false, false, MayWrite() ? whyNot_ : WhyNotWritten(SQLITE_READONLY, path_)};
        // The read-only connection closes first: a file opened for writing beside it would
        // find the companions it made and could not use them.
        Disconnect();
        Opened opened = OpenFile(!checked_);
        if (opened.verdict == Opened::Verdict::Damaged) {
            // Damaged since it was read: left for the next start to move aside.
            return {false, false, "it is damaged (" + opened.reason + ")"};
        }
        checked_ = checked_ || opened.db;
        newer_ = opened.newer;
        const bool writable = opened.verdict == Opened::Verdict::Writable;
        if (opened.db && !Connect(opened.db, writable))
            sqlite3_close(opened.db);
        whyNot_ = opened.reason;
        if (!writable)
            return {false, false, opened.reason};
    }
    int rc = Commit(changes, waitMs, landed);
    if (rc != SQLITE_OK && WhyNotWritten(rc, path_) == "the disk is full" && SpendReserve())
        rc = Commit(changes, waitMs, landed);
    if (rc == SQLITE_OK) {
        KeepReserve();
        return {true, false, ""};
    }
    return {false, IsBusy(rc), WhyNotWritten(rc, path_)};
}

void SqliteMedium::KeepReserve()
{
    const std::string name = reservePath();
    reserved_ = reserved_ || PathTaken(name);
    if (reserved_)
        return;
    // Made under another name and renamed, so that a reserve is never a part of one.
    const std::string making = name + ".partial";
    const int fd = ::open(making.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool made = fd >= 0 && ::posix_fallocate(fd, 0, kReserveBytes) == 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    std::error_code ec;
    if (made)
        fs::rename(making, name, ec);
    if (!made || ec)
        fs::remove(making, ec);
    reserved_ = made && !ec;
}

bool SqliteMedium::SpendReserve()
{
    std::error_code ec;
    if (!fs::remove(reservePath(), ec))
        return false;
    reserved_ = false;
    return true;
}

std::string SqliteMedium::Notice(const std::string& problem) const
{
    if (newer_)
        return "Your progress can't be saved: " + path_ + " was written by a newer version of the game; it is read "
               "and left as it is.";
    return StoreMedium::Notice(problem);
}

namespace {

// Why the file at `name` is not a journal this game may write over; empty when it is one (or
// there is none). Another program's file, a newer game's journal or a link is left alone.
std::string NotOurJournal(const std::string& name)
{
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISREG(info.st_mode))
        return "it is not a plain file";
    if (static_cast<std::size_t>(info.st_size) > kJournalLimit)
        return "it is larger than a journal grows";
    std::ifstream in(name, std::ios::binary);
    std::string heading;
    if (!in)
        return "it cannot be read";
    if (!std::getline(in, heading) && info.st_size == 0)
        return {};
    if (IsLaterJournal(heading))
        return "a newer version of the game wrote it";
    if (!DecodeJournal(heading + "\n"))
        return "it is not a journal of the game";
    return {};
}

} // namespace

std::string SqliteMedium::journalPath()
{
    const std::string first = path_ + ".unsaved";
    std::string name = first;
    std::string why = NotOurJournal(name);
    for (int n = 2; !why.empty() && n < 100; ++n)
        why = NotOurJournal(name = first + "-" + std::to_string(n));
    if (name != first && name != journalTold_) {
        journalTold_ = name;
        Debug::Log("Progress store " + path_ + ": " + first + " is left as it is (" + NotOurJournal(first) +
                   "); unsaved progress goes to " + name + " instead.");
    }
    return name;
}

std::string SqliteMedium::journalName() const { return journalTold_.empty() ? path_ + ".unsaved" : journalTold_; }

bool SqliteMedium::WriteJournal(const std::string& text, std::string& error)
{
    const std::string name = journalPath();
    return WriteWholeFile(name, text, error) || (DiskFull(name) && SpendReserve() && WriteWholeFile(name, text, error));
}

std::optional<std::string> SqliteMedium::ReadJournal()
{
    std::ifstream in(journalPath(), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void SqliteMedium::RemoveJournal()
{
    const std::string name = journalPath();
    std::error_code ec;
    if (fs::remove(name, ec) || ec.value() == ENOENT)
        return;
    // A folder that became read-only keeps the file: emptied in place, it is not replayed over
    // what is written after it.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << EncodeJournal({});
    out.flush();
    Debug::Log("Progress store " + path_ + ": " + name + " has landed but cannot be removed (" + ec.message() + "); " +
               (out ? "it is emptied instead." : "nor emptied; the count of writes keeps it from going back."));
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
    const Shape shape = ShapeOf(db, &rc);
    if (rc != SQLITE_OK)
        return sqlite3_errmsg(db);
    if (shape.fit == Shape::Fit::Wrong)
        return "its prefs table has the columns (" + shape.columns + ")";
    rows.clear();
    if (Rows(db, "SELECT key FROM prefs WHERE kind NOT IN ('int', 'string') OR key IS NULL LIMIT 1", &rows) !=
            SQLITE_OK ||
        !rows.empty())
        return "it holds entries of an unknown kind";
    return {};
}

// The entries of a store file, read as plain rows: none of the file's triggers, views or
// other schema takes part.
// `past`: the rows are read from the table itself, never through an index that may be damaged,
// and those read before any damage are kept.
bool ReadEntries(sqlite3* source, std::vector<StoreChange>& entries, std::string& error, bool past = false)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(source,
                                past ? "SELECT key, kind, value, typeof(value) FROM prefs NOT INDEXED"
                                     : "SELECT key, kind, value, typeof(value) FROM prefs",
                                -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(statement)) != SQLITE_ROW)
            break;
        const bool isInt = Text(statement, 1) == "int";
        // An integer entry holding anything but an integer reads as absent; it stays so.
        if (isInt && Text(statement, 3) != "integer")
            continue;
        entries.push_back({StoreChange::Op::Set, Text(statement, 0), isInt, isInt ? "" : Text(statement, 2),
                           isInt ? sqlite3_column_int64(statement, 2) : 0});
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(source);
    return rc == SQLITE_DONE;
}

// Lands `changes` in `db`, a copy of the store, in one transaction.
bool ApplyToCopy(sqlite3* db, const std::vector<StoreChange>& changes, std::string& error)
{
    int rc = Rows(db, "BEGIN", nullptr);
    for (std::size_t i = 0; i < changes.size() && rc == SQLITE_OK; ++i) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, kChangeSql[static_cast<std::size_t>(changes[i].op)], -1, &statement, nullptr);
        std::optional<std::string> stored;
        if (rc == SQLITE_OK)
            rc = Run(statement, changes[i], &stored);
        sqlite3_finalize(statement);
    }
    if (rc == SQLITE_OK)
        rc = Rows(db, "COMMIT", nullptr);
    if (rc != SQLITE_OK)
        error = sqlite3_errmsg(db);
    return rc == SQLITE_OK;
}

} // namespace

bool SqliteMedium::ExportTo(const std::string& file, const std::vector<StoreChange>& pending, std::string& error)
{
    if (!db_) {
        error = file + ": not exported: the progress store " + path_ + " cannot be read";
        return false;
    }
    return ReplaceFile(
        file,
        [this, &pending](const std::string& temporary, std::string& why) {
            sqlite3* target = nullptr;
            bool ok = sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            if (!ok)
                why = target ? sqlite3_errmsg(target) : "cannot create the file";
            // The temporary is thrown away whole on failure; it needs no journal of its own.
            ok = ok && Rows(target, "PRAGMA journal_mode=OFF", nullptr) == SQLITE_OK;
            ok = ok && Backup(target, db_, why);
            ok = ok && (pending.empty() || ApplyToCopy(target, pending, why));
            // A copy is one file on its own: no journal mode that would need companions beside it.
            ok = ok && Rows(target, "PRAGMA journal_mode=DELETE", nullptr) == SQLITE_OK;
            sqlite3_close(target);
            return ok;
        },
        error);
}

std::optional<std::vector<StoreChange>> SqliteMedium::ReadImport(const std::string& file, std::string& error)
{
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        error = file + ": no such file";
        return std::nullopt;
    }
    if (const std::optional<std::string> what = NotAFile(file)) {
        error = file + ": " + *what;
        return std::nullopt;
    }
    // Reading the file leaves nothing beside it that was not there.
    const std::array<bool, 2> before = CompanionsThere(file);
    struct Tidy {
        const std::string& file;
        const std::array<bool, 2>& before;
        ~Tidy() { RemoveMadeCompanions(file, before); }
    } tidy{file, before};
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = file + ": " + (source ? sqlite3_errmsg(source) : "cannot be opened");
        sqlite3_close(source);
        return std::nullopt;
    }
    // Nothing the file declares runs here.
    sqlite3_db_config(source, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(source, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(source, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    std::string why = NotAStore(source);
    std::vector<StoreChange> entries;
    if (why.empty())
        ReadEntries(source, entries, why);
    sqlite3_close(source);
    if (!why.empty()) {
        error = file + ": not imported: " + why;
        return std::nullopt;
    }
    return entries;
}

std::vector<StoreChange> SqliteMedium::Salvage() const
{
    std::vector<StoreChange> entries;
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_db_config(source, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(source, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        std::string error;
        ReadEntries(source, entries, error, true);
        // Only what can be written back: a key and one of our two kinds.
        std::erase_if(entries, [](const StoreChange& e) { return e.key.empty(); });
    }
    sqlite3_close(source);
    return entries;
}

std::unique_ptr<StoreMedium> OpenSqliteMedium(const std::string& dataDir, const std::string& fileName)
{
    return std::make_unique<SqliteMedium>(dataDir, fileName);
}

} // namespace engine
