// One entry of a store file as a second program sees it, read with SQLite directly.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

// The entry's value as text, or `absent` when the file or the key is not there. `vfs` names
// the SQLite file layer to read through (none: the default one).
inline std::string StoredValue(const std::filesystem::path& file, const std::string& key, const std::string& absent,
                               const char* vfs = nullptr)
{
    sqlite3* db = nullptr;
    std::string value = absent;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, vfs) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

// Another program's write transaction on a store file: no save lands while it lives.
class HeldStore {
public:
    explicit HeldStore(const std::filesystem::path& file)
    {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~HeldStore()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

private:
    sqlite3* db_ = nullptr;
};
