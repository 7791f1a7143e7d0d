// The progress store's medium on the desktop: an SQLite file.
//
// A write lands in a committed transaction in a WAL journal with full synchronous commits,
// so an entry that has landed survives whatever happens to the process afterwards. A write
// never waits on the file for longer than it is told. Only a file that is not a sound store
// is moved aside; one that cannot be written is still read, one of a newer layout is read and
// left as it is, and a file opened only for reading leaves no companion files behind.
#pragma once

#include "engine/store/StoreMedium.h"

#include <array>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteMedium : public StoreMedium {
public:
    // The store DIR/FILE; nothing is opened before Open.
    SqliteMedium(const std::string& dataDir, const std::string& fileName);
    ~SqliteMedium() override;
    SqliteMedium(const SqliteMedium&) = delete;
    SqliteMedium& operator=(const SqliteMedium&) = delete;

    std::string where() const override { return path_; }
    std::string path() const override { return path_; }
    StoreOpening Open() override;
    bool readable() const override { return db_ != nullptr; }
    std::optional<StoreEntry> Read(const std::string& key) override;
    StoreWrite Write(const std::vector<StoreChange>& changes, int waitMs, bool reopen,
                     std::vector<std::pair<std::size_t, std::string>>& landed) override;
    bool MayWrite() const override;
    std::optional<long long> writes() override;
    std::string Notice(const std::string& problem) const override;

    std::string journalName() const override;
    bool WriteJournal(const std::string& text, std::string& error) override;
    std::optional<std::string> ReadJournal() override;
    void RemoveJournal() override;

    bool ExportTo(const std::string& file, const std::vector<StoreChange>& pending, std::string& error) override;
    std::optional<std::vector<StoreChange>> ReadImport(const std::string& file, std::string& error) override;

    // The file's layout version this game writes; a file of a later one is only read.
    static constexpr int kLayout = 0;

private:
    struct Opened;
    Opened OpenFile(bool check);
    Opened OpenForReading(const std::string& whyNot);
    bool Connect(sqlite3* db, bool writable);
    void Disconnect();
    int Commit(const std::vector<StoreChange>& changes, int waitMs,
               std::vector<std::pair<std::size_t, std::string>>& landed);
    int Apply(const StoreChange& change, std::optional<std::string>* stored);
    // The journal's file: "FILE.unsaved", or a numbered one beside it when that one belongs to
    // someone else.
    std::string journalPath();
    // The entries a damaged file still gives, read from its table past any damaged index.
    std::vector<StoreChange> Salvage() const;
    // The room kept for saves on a nearly full disk: "FILE.reserve", made when there is room.
    std::string reservePath() const { return path_ + ".reserve"; }
    void KeepReserve();
    // Gives the room up for a write the full disk refused; false when there was none.
    bool SpendReserve();

    std::string dir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    bool newer_ = false;   // a store of a later layout: read, never written
    bool checked_ = false; // the file has passed its full check in this run
    bool reserved_ = false; // the reserve is known to be there
    std::string journalTold_; // the journal kept beside another's, once the log has said so
    std::string whyNot_;   // why the file could not be opened for writing, when it could not
    // The companion files a read-only connection made, removed again when it closes.
    std::array<bool, 2> made_{};
    // One statement for each kind of change, in the order of StoreChange::Op, and the read.
    std::array<sqlite3_stmt*, 6> changes_{};
    sqlite3_stmt* select_ = nullptr;
    std::array<sqlite3_stmt**, 7> statements()
    {
        return {&changes_[0], &changes_[1], &changes_[2], &changes_[3], &changes_[4], &changes_[5], &select_};
    }
};

// The desktop's medium: the SQLite file DIR/FILE.
std::unique_ptr<StoreMedium> OpenSqliteMedium(const std::string& dataDir, const std::string& fileName);

} // namespace engine
