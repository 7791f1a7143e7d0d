// The store over text items (the browser's storage): entries and kinds as on the desktop, and
// damaged or foreign items moved aside when the store opens.
#include "engine/core/Log.h"
#include "engine/store/ItemStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using engine::Debug;
using engine::ItemStore;
using engine::MemoryItems;

namespace {

constexpr const char* kPrefix = "crystal-link/";

// Items that refuse every write while full, as a browser's storage does.
class FullItems : public MemoryItems {
public:
    bool full = true;
    bool Set(const std::string& name, const std::string& text, std::string& error) override
    {
        if (!full)
            return MemoryItems::Set(name, text, error);
        error = "QuotaExceededError";
        return false;
    }
};

struct LogLines {
    LogLines()
    {
        Debug::set_quiet(true);
        Debug::set_listener([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines()
    {
        Debug::set_listener(nullptr);
        Debug::set_quiet(false);
    }
    std::vector<std::string> lines;
};

std::string Text(const MemoryItems& items, const std::string& name) { return items.Get(name).value_or("<none>"); }

} // namespace

TEST(ItemStore, KeepsEachEntryAsItsKindUnderThePrefix)
{
    MemoryItems items;
    std::vector<std::string> heard;
    {
        ItemStore store(items, kPrefix);
        store.set_commit_listener([&](const std::string& key, const std::string& kind, const std::string& value) {
            heard.push_back(key + " " + kind + " " + value);
        });
        store.SetInt("StarCount:GroupID0LevelID0", 3);
        store.SetString("AudionSetting_MusiceOff", "False");
        store.SetString("Empty", "");
        store.SetString("Odd", "int:7\nline two");
        store.SetInt("Low", INT_MIN);
    }
    EXPECT_EQ(Text(items, "crystal-link/StarCount:GroupID0LevelID0"), "int:3");
    EXPECT_EQ(Text(items, "crystal-link/AudionSetting_MusiceOff"), "string:False");
    EXPECT_EQ(heard.front(), "StarCount:GroupID0LevelID0 int 3");
    EXPECT_EQ(heard.size(), 5u);

    // A store opened later on the same items reads what was set, each entry only as its kind.
    ItemStore again(items, kPrefix);
    EXPECT_EQ(again.GetInt("StarCount:GroupID0LevelID0", -1), 3);
    EXPECT_EQ(again.GetString("StarCount:GroupID0LevelID0", "default"), "default");
    EXPECT_EQ(again.GetInt("AudionSetting_MusiceOff", -1), -1);
    EXPECT_EQ(again.GetString("AudionSetting_MusiceOff", ""), "False");
    EXPECT_EQ(again.GetString("Empty", "default"), "");
    EXPECT_EQ(again.GetString("Odd", ""), "int:7\nline two");
    EXPECT_EQ(again.GetInt("Low", 0), INT_MIN);
    EXPECT_TRUE(again.HasKey("Empty"));
    EXPECT_FALSE(again.HasKey("Missing"));

    again.DeleteKey("Empty");
    EXPECT_FALSE(again.HasKey("Empty"));
    std::string ignored;
    items.Set("other-site/keep", "anything", ignored);
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("StarCount:GroupID0LevelID0"));
    EXPECT_EQ(Text(items, "other-site/keep"), "anything");
}

// Whatever sits under the prefix and is not an entry is moved aside, told once, and read as
// absent; items of others and good entries stay exactly as they were.
TEST(ItemStore, MovesDamagedItemsAsideWhenItOpens)
{
    struct Case {
        const char* text;
        bool damaged;
    };
    const std::vector<Case> cases{
        {"int:42", false},         {"int:-7", false},        {"string:", false},
        {"string:{\"a\":1}", false}, {"", true},             {"int:", true},
        {"int:4x", true},          {"int: 4", true},         {"int:1.5", true},
        {"int:99999999999999999999", true}, {"float:1", true}, {"42", true},
        {"INT:42", true},
    };
    MemoryItems items;
    std::string ignored;
    for (size_t i = 0; i < cases.size(); ++i)
        items.Set(kPrefix + std::to_string(i), cases[i].text, ignored);
    items.Set("crystal-linked", "not ours", ignored);

    LogLines log;
    ItemStore store(items, kPrefix);
    size_t damaged = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string key = std::to_string(i);
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(store.HasKey(key), !cases[i].damaged);
        if (!cases[i].damaged) {
            EXPECT_EQ(Text(items, kPrefix + key), cases[i].text);
            continue;
        }
        ++damaged;
        // Kept beside the store, byte for byte, under a name outside its prefix.
        const std::vector<std::string> names = items.Names();
        const auto kept = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return n.starts_with("crystal-link.damaged-") && n.ends_with("/" + key);
        });
        ASSERT_NE(kept, names.end());
        EXPECT_EQ(Text(items, *kept), cases[i].text);
    }
    EXPECT_EQ(Text(items, "crystal-linked"), "not ours");
    ASSERT_EQ(log.lines.size(), damaged);
    EXPECT_NE(log.lines.front().find("was damaged"), std::string::npos);

    // Moved once: opening again finds nothing more to move, and the entries start afresh.
    log.lines.clear();
    ItemStore again(items, kPrefix);
    EXPECT_TRUE(log.lines.empty());
    again.SetInt("4", 1);
    EXPECT_EQ(again.GetInt("4", 0), 1);
}

TEST(ItemStore, AnIntBeyondTheRangeReadsClampedAsOnTheDesktop)
{
    MemoryItems items;
    std::string ignored;
    items.Set("crystal-link/big", "int:4294967296", ignored);
    items.Set("crystal-link/small", "int:-4294967296", ignored);
    ItemStore store(items, kPrefix);
    EXPECT_EQ(store.GetInt("big", 0), INT_MAX);
    EXPECT_EQ(store.GetInt("small", 0), INT_MIN);
}

// A set the storage refuses is kept and read as set, the player is told once, and it lands,
// in order and with its latest value, once the storage takes it; a raise never lowers.
TEST(ItemStore, SetsAFullStorageRefusesAreKeptUntilTheyLand)
{
    FullItems items;
    LogLines log;
    ItemStore store(items, kPrefix);
    std::vector<std::string> heard, told;
    store.set_commit_listener([&](const std::string& key, const std::string&, const std::string& value) {
        heard.push_back(key + "=" + value);
    });
    store.set_problem_listener([&](const std::string& notice) { told.push_back(notice); });
    EXPECT_FALSE(store.SetInt("Stars", 2));
    EXPECT_FALSE(store.SetString("Unlock", "True"));
    store.RaiseInt("Stars", 3);
    store.RaiseInt("Stars", 1);
    EXPECT_EQ(store.GetInt("Stars", 0), 3);
    EXPECT_EQ(store.GetString("Unlock", ""), "True");
    EXPECT_EQ(items.Get("crystal-link/Stars"), std::nullopt);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(told, (std::vector<std::string>{"Progress cannot be saved: QuotaExceededError."}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(store.saveProblem(), "QuotaExceededError");
    EXPECT_EQ(store.TryKept(), (std::vector<std::string>{"Unlock", "Stars"}));

    items.full = false;
    EXPECT_TRUE(store.TryKept().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"Unlock=True", "Stars=3"}));
    EXPECT_EQ(Text(items, "crystal-link/Stars"), "int:3");
    EXPECT_EQ(store.saveProblem(), "");
    store.RaiseInt("Stars", 2);
    EXPECT_EQ(Text(items, "crystal-link/Stars"), "int:3");
    EXPECT_EQ(told.size(), 1u);
}
