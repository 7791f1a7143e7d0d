// The store's medium over text items (the browser's storage): the items' own form, and damaged
// or foreign items moved aside when the store opens.
#include "PageStorage.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using engine::Debug;
using engine::PlayerPrefs;

namespace {

// Runs PlayerPrefs over in-memory maps of text items and looks at both sides. Values set through
// PlayerPrefs are read back raw from the map, and raw items planted in the map before Install are
// read through PlayerPrefs. The test keeps its own shared pointer to the map, so it can inspect
// the items while the store is open and open a second store over them. PlayerPrefs and Debug are
// global state, so each test holds a LogLines that puts them back at its end.
constexpr const char* kPrefix = "crystal-link/";

// Captures log lines for the length of a test. It must be created before Install for the lines of
// the opening to be caught.
struct LogLines {
    LogLines()
    {
        Debug::set_quiet(true);
        Debug::set_listener([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines()
    {
        // The store closes while the listener is still set, so anything logged by closing lands in
        // lines. The listener must then go, because it captures this object.
        PlayerPrefs::Close();
        Debug::set_listener(nullptr);
        Debug::set_quiet(false);
    }
    std::vector<std::string> lines;
};

std::string Text(const PageStorageItems& storage, const std::string& name)
{
    const auto it = storage.items.find(name);
    return it == storage.items.end() ? "<none>" : it->second;
}

} // namespace

TEST(ItemStore, KeepsEachEntryAsItsKindUnderThePrefixAndLeavesOthersAlone)
{
    LogLines log;
    auto local = std::make_shared<PageStorageItems>();
    local->items["other-site/keep"] = "anything";
    PlayerPrefs::Install(PageStore(local, std::make_shared<PageStorageItems>()));
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 3);
    PlayerPrefs::SetString("AudionSetting_MusiceOff", "False");
    // The value itself looks like an int entry and spans two lines. Only the text before the first
    // colon is the kind; the rest is kept verbatim.
    PlayerPrefs::SetString("Odd", "int:7\nline two");
    PlayerPrefs::SetInt("Low", INT_MIN);
    EXPECT_EQ(Text(*local, "crystal-link/StarCount:GroupID0LevelID0"), "int:3");
    EXPECT_EQ(Text(*local, "crystal-link/AudionSetting_MusiceOff"), "string:False");
    EXPECT_EQ(Text(*local, "crystal-link/Odd"), "string:int:7\nline two");
    EXPECT_EQ(Text(*local, "crystal-link/Low"), "int:" + std::to_string(INT_MIN));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("StarCount:GroupID0LevelID0"));
    EXPECT_EQ(Text(*local, "other-site/keep"), "anything");
}

// Whatever sits under the prefix and is not an entry is moved aside, told once, and read as
// absent; items of others and good entries stay exactly as they were.
TEST(ItemStore, MovesDamagedItemsAsideWhenItOpens)
{
    struct Case {
        const char* text;
        bool damaged;
    };
    // An int needs at least one digit after an optional minus, with no spaces or trailing text,
    // while an empty string is a good entry. The run of twenty nines does not fit even in 64 bits
    // and counts as damaged. Kinds are case-sensitive.
    const std::vector<Case> cases{
        {"int:42", false},         {"int:-7", false},        {"string:", false},
        {"string:{\"a\":1}", false}, {"", true},             {"int:", true},
        {"int:4x", true},          {"int: 4", true},         {"int:1.5", true},
        {"int:99999999999999999999", true}, {"float:1", true}, {"42", true},
        {"INT:42", true},
    };
    auto local = std::make_shared<PageStorageItems>();
    // The index serves as the key, so case 4, the empty text, sits at "crystal-link/4".
    for (size_t i = 0; i < cases.size(); ++i)
        local->items[kPrefix + std::to_string(i)] = cases[i].text;
    // Shares the prefix's letters but not its slash, so it must not be taken for an entry.
    local->items["crystal-linked"] = "not ours";

    LogLines log;
    PlayerPrefs::Install(PageStore(local, std::make_shared<PageStorageItems>()));
    size_t damaged = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string key = std::to_string(i);
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(PlayerPrefs::HasKey(key), !cases[i].damaged);
        if (!cases[i].damaged) {
            EXPECT_EQ(Text(*local, kPrefix + key), cases[i].text);
            continue;
        }
        ++damaged;
        // Kept beside the store, byte for byte, under a name outside its prefix.
        const auto kept = std::find_if(local->items.begin(), local->items.end(), [&](const auto& item) {
            return item.first.starts_with("crystal-link.damaged-") && item.first.ends_with("/" + key);
        });
        ASSERT_NE(kept, local->items.end());
        EXPECT_EQ(kept->second, cases[i].text);
    }
    EXPECT_EQ(Text(*local, "crystal-linked"), "not ours");
    // One line for each damaged item, nine here. The assertion also guards front() below against
    // an empty list.
    ASSERT_EQ(log.lines.size(), damaged);
    EXPECT_NE(log.lines.front().find("was damaged"), std::string::npos);

    // Moved once: opening again finds nothing more to move, and the entries start afresh.
    log.lines.clear();
    // Opens over the same map, where the items set aside now lie outside the prefix.
    PlayerPrefs::Install(PageStore(local, std::make_shared<PageStorageItems>()));
    EXPECT_TRUE(log.lines.empty());
    // Key 4 was damaged and moved away, so its name is free to be written again.
    PlayerPrefs::SetInt("4", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("4", 0), 1);
}

TEST(ItemStore, AnIntBeyondTheRangeReadsClampedAsOnTheDesktop)
{
    LogLines log;
    auto local = std::make_shared<PageStorageItems>();
    // This is 2 to the power 32: cutting it to 32 bits would give 0, so INT_MAX proves clamping.
    // Unlike the twenty nines above, it is still a good entry.
    local->items["crystal-link/big"] = "int:4294967296";
    local->items["crystal-link/small"] = "int:-4294967296";
    PlayerPrefs::Install(PageStore(local, std::make_shared<PageStorageItems>()));
    EXPECT_EQ(PlayerPrefs::GetInt("big", 0), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("small", 0), INT_MIN);
}
