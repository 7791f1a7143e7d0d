// The catalogue file: what loading builds, the faults it refuses and how, and writing back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "progress/LevelCatalogueFile.h"
#include "ReadAll.h"

namespace {

// Checks the level catalogue from text to linked groups and boards and back to text, under the
// rules for a finished game and the looser ones for drafts. Small builders put JSON together from
// the inside out: a pair goes into Level, levels go into WithLevels, and Refusal parses the result
// and returns the error's message. The tests that load good.json also depend on the test data's
// items.json, since a level names its items and the reader looks them up there. Parse and Load
// stop with a CatalogueError, whereas ParseAll collects the faults and goes on.
const std::string kData = CRYSTAL_TEST_DATA "/catalogue/";

// Loads the items on the first call and keeps them until the program ends, so the returned
// reference stays valid. Sharing one catalogue also matters for the checks: a board's item is
// compared with the pointer that Find gives here.
const ItemCatalogue& Items()
{
    static const ItemCatalogue items = ItemCatalogue::Load(kData + "items.json");
    return items;
}

// A catalogue of one group holding the given levels.
std::string WithLevels(const std::string& levels)
{
    // The argument is raw JSON, so several levels need their own commas between them. A single
    // level put in here is reported as "level 1 (group G, level 1 of 1)".
    return R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "G", "levels": [)" + levels +
           "]}]}";
}

// A 3 × 3 level with one Ruby pair along the bottom row and whatever `extra` adds.
std::string Level(const std::string& pairs, const std::string& extra = "")
{
    // The pairs come wholly from the first argument, and an empty string gives a level without
    // any. `extra` lands in front of the "pairs" key, so it must end with its own comma, as in
    // "holes": [[1, 1]], or the text is no longer valid JSON.
    return R"({"size": [3, 3], "unlocked": true, "levelType": "GetAllCrystal", )" + extra + R"("pairs": [)" + pairs +
           "]}";
}

// The line fills the whole row y = 0 of the 3 x 3 board. Cases that add a second pair use this: a
// token on [2, 0] meets a Ruby token, one on [1, 0] meets the Ruby line, and rows 1 and 2 stay
// free.
const std::string kRuby = R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], [1, 0], [2, 0]]})";

// Parses under the default rules, which are the strict ones: a level without pairs is refused here
// but read as a draft. The name broken.json only labels the messages, and no such file is opened.
// The marker returned after a successful parse matches no expected message.
std::string Refusal(const std::string& text)
{
    try {
        LevelCatalogueFile::Parse(text, Items(), "broken.json");
    } catch (const CatalogueError& error) {
        return error.what();
    }
    return "<loaded>";
}

} // namespace

TEST(LevelCatalogueFile, LoadingDerivesIdentifiersAndBuildsTheBoards)
{
    const auto catalogue = LevelCatalogueFile::Load(kData + "good.json", Items());
    ASSERT_EQ(catalogue->groupCount(), 2);
    EXPECT_EQ(catalogue->groupNames(), (std::vector<std::string>{"First", "Unnamed"}));
    EXPECT_EQ(catalogue->levelCount(), 3);
    const auto second = catalogue->GetGroup(0)->GetLevel(1);
    const auto third = catalogue->GetGroup(1)->GetLevel(0);
    // The level ID counts on across groups, so the first level of the second group has ID 2 after
    // the two of the first group, while its place within the group starts again at 0.
    EXPECT_EQ(third->levelID(), 2);
    EXPECT_EQ(third->myGroupID(), 1);
    EXPECT_EQ(third->levelInGroupID(), 0);
    EXPECT_EQ(third->levelManager(), catalogue);
    EXPECT_EQ(catalogue->GetGroup(1)->levelManger.lock(), catalogue);
    EXPECT_EQ(catalogue->GetGroup(1)->ID, 1);
    // The step to the next level crosses from the end of one group to the start of the following
    // one.
    EXPECT_EQ(second->NextLevel(), third);

    EXPECT_TRUE(catalogue->GetGroup(0)->GetLevel(0)->m_isUnlock);
    EXPECT_FALSE(second->m_isUnlock);
    ASSERT_EQ(second->xCount(), 4);
    ASSERT_EQ(second->yCount(), 2);
    EXPECT_TRUE(second->GetLattice(0, 0)->isNull);
    EXPECT_TRUE(second->GetLattice(3, 1)->isNull);
    EXPECT_EQ(second->crystalCount(), 4);
    const auto emerald = Items().Find("Emerald");
    EXPECT_EQ(second->GetLattice(1, 0)->item(), emerald);
    EXPECT_TRUE(second->GetLattice(2, 1)->isItemPoint);
    const auto pair = second->GetTargetPoint(emerald);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->lattice01Coord, LatticeCoord(1, 0));
    EXPECT_EQ(pair->lattice02Coord, LatticeCoord(2, 1));
    // A pair may be stored without a line and then has an empty list. A stored line includes both
    // token cells, so the seven cells below count the two ends.
    EXPECT_TRUE(pair->lineLatticeCoords.empty());
    EXPECT_EQ(catalogue->GetGroup(0)->GetLevel(0)->GetTargetPoint(0)->lineLatticeCoords.size(), 7u);
}

TEST(LevelCatalogueFile, LoadingThenWritingGivesTheSameText)
{
    const std::string path = kData + "good.json";
    // The comparison is on the exact text, so good.json has to be kept in the writer's own layout;
    // a change of spacing or key order in either one breaks this test.
    EXPECT_EQ(LevelCatalogueFile::Write(*LevelCatalogueFile::Load(path, Items())), ReadAll(path));
}

TEST(LevelCatalogueFile, WritingAFileAndLoadingItAgain)
{
    const auto catalogue = LevelCatalogueFile::Load(kData + "good.json", Items());
    // Changes the board in memory before writing, so that the file is made from the catalogue's
    // present state and not from the text it was loaded from.
    catalogue->GetGroup(1)->GetLevel(0)->GetLattice(0, 0)->isNull = false;
    const auto path = std::filesystem::temp_directory_path() / "crystal-written-catalogue.json";
    LevelCatalogueFile::WriteFile(path.string(), *catalogue);
    const auto again = LevelCatalogueFile::Load(path.string(), Items());
    EXPECT_EQ(LevelCatalogueFile::Write(*again), LevelCatalogueFile::Write(*catalogue));
    std::filesystem::remove(path);

    // Built by hand with neither LinkLevels nor token cells. The writer checks what it is given
    // and refuses a pair whose cells were never set, rather than putting out a file that could not
    // be read back.
    auto unfinished = std::make_shared<GameLevelManger>();
    unfinished->AddGroup();
    unfinished->groups[0]->AddLevel(std::make_shared<GameLevel>());
    unfinished->groups[0]->levels[0]->SetXYCount(2, 2);
    unfinished->groups[0]->levels[0]->AddTargetPoint()->item = Items().Find("Ruby");
    try {
        LevelCatalogueFile::Write(*unfinished);
        // Reached only if Write returns. It records the failure, as a try block that ends without
        // an exception would otherwise pass unnoticed.
        ADD_FAILURE() << "a pair without token cells was written";
    } catch (const CatalogueError& error) {
        // The message starts at the level, with no file name before it, because Write receives
        // only the catalogue.
        EXPECT_STREQ(error.what(), "level 1 (group Unnamed, level 1 of 1): pairs[0].a: not set");
    }
}

// Several texts hold more than one fault, and the expected message fixes which is reported first.
// The size cases also have no pairs, yet size is named. The line from [0, 0] to [0, 3] is both a
// jump and off the board, and the board is named. A line through a later pair's token is reported
// on the line, so the tokens of every pair must be known before lines are checked.
TEST(LevelCatalogueFile, RefusalsNameTheFileTheLevelAndTheField)
{
    // Levels and their places are counted from 1 in this part of the message, while field paths
    // such as pairs[0] count from 0.
    const std::string at = "broken.json: level 1 (group G, level 1 of 1): ";
    struct Case {
        std::string text;
        std::string message;
    };
    // Where a fault is found decides how it is placed. 1e400 overflows in the JSON parser, so its
    // message has only the file name, while the 30-digit whole number parses as a floating-point
    // value and is refused with its level and field. 2147483648 and -2147483649 lie just outside a
    // 32-bit int. Neighbours on a line differ by one step along one axis, so [0, 0] to [1, 1] is
    // refused. The last case shows levels counted through the file: two in A and the second in B
    // make level 4.
    const Case cases[] = {
        // The file as a whole.
        {"{", "broken.json: parse error at line 1, column 2: syntax error while parsing object key - unexpected end "
              "of input; expected string literal"},
        {"{} x", "broken.json: parse error at line 1, column 4: syntax error while parsing value - invalid literal; "
                 "last read: '{} x'; expected end of input"},
        {"// note\n" + WithLevels(Level(kRuby)), "broken.json: parse error at line 1, column 1: syntax error while "
                                                 "parsing value - invalid literal; last read: '/'"},
        {"[]", "broken.json: must be a JSON object"},
        {std::string(100, '[') + std::string(100, ']'), "broken.json: nested deeper than 64 levels"},
        {R"({"format": "crystal-link-catalogue", "format": "x"})",
         R"(broken.json: key "format" appears twice in one object)"},
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": [], "author": "me"})",
         "broken.json: author: unknown key"},
        {R"({"version": 1, "groups": []})", "broken.json: format: missing"},
        {R"({"format": "catalogue", "version": 1, "groups": []})",
         R"(broken.json: format: must be "crystal-link-catalogue")"},
        {R"({"format": "crystal-link-catalogue", "version": 2, "groups": []})",
         "broken.json: version: 2 is not supported (only 1)"},
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": []})",
         "broken.json: groups: the catalogue has no group"},
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": 5, "levels": []}]})",
         "broken.json: groups[0].name: must be a string"},
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "G"}]})",
         "broken.json: groups[0].levels: missing"},
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "G", "levels": []}]})",
         "broken.json: groups[0].levels: a group needs at least one level"},
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "G", "level": []}]})",
         "broken.json: groups[0].level: unknown key"},
        // The level and its board.
        {Level(kRuby), "broken.json: format: missing: this is one level's entry, and a catalogue holds its levels in groups"},
        {WithLevels("[]"), at + "must be an object"},
        {WithLevels(Level(kRuby, R"("colour": 1, )")), at + "colour: unknown key"},
        {WithLevels(R"({"unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"), at + "size: missing"},
        {WithLevels(R"({"size": [3], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: must be [width, height]"},
        {WithLevels(R"({"size": [0, 3], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: 0 x 3 is outside 1 x 1 to 32 x 32"},
        {WithLevels(R"({"size": [33, 1], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: 33 x 1 is outside 1 x 1 to 32 x 32"},
        {WithLevels(R"({"size": [3.0, 3], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: must be a whole number, not 3.0"},
        {WithLevels(R"({"size": [3, "3"], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: must be a whole number"},
        {WithLevels(R"({"size": [3, 2147483648], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: 2147483648 is out of range"},
        {WithLevels(R"({"size": [-2147483649, 3], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         at + "size: -2147483649 is out of range"},
        {WithLevels(R"({"size": [3, 123456789012345678901234567890], "unlocked": true, "levelType": "GetAllCrystal",
                        "pairs": []})"),
         at + "size: 1.2345678901234568e+29 is out of range"},
        {WithLevels(R"({"size": [3, 1e400], "unlocked": true, "levelType": "GetAllCrystal", "pairs": []})"),
         "broken.json: number overflow parsing '1e400'"},
        {WithLevels(R"({"size": [3, 3], "unlocked": "yes", "levelType": "GetAllCrystal", "pairs": []})"),
         at + "unlocked: must be true or false"},
        {WithLevels(R"({"size": [3, 3], "unlocked": true, "levelType": "CollectAll", "pairs": []})"),
         at + R"(levelType: unknown level type "CollectAll" (the only one is "GetAllCrystal"))"},
        {WithLevels(Level("", R"("holes": 1, )")), at + "holes: must be an array"},
        {WithLevels(Level(kRuby, R"("holes": [[1]], )")), at + "holes[0]: must be a cell [x, y]"},
        {WithLevels(Level(kRuby, R"("holes": [[3, 0]], )")), at + "holes[0]: [3, 0] is off the 3 x 3 board"},
        {WithLevels(Level(kRuby, R"("holes": [[1, 1], [1, 1]], )")), at + "holes[1]: [1, 1] is listed twice"},
        // Pairs and their tokens.
        {WithLevels(Level("")), at + "pairs: a level needs at least one pair"},
        {WithLevels(Level("[]")), at + "pairs[0]: must be an object"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "lines": []})")),
         at + "pairs[0].lines: unknown key"},
        {WithLevels(Level(R"({"item": "Diamond", "a": [0, 0], "b": [2, 0]})")),
         at + R"(pairs[0].item: unknown item "Diamond")"},
        {WithLevels(Level(kRuby + R"(, {"item": "Ruby", "a": [0, 2], "b": [2, 2]})")),
         at + R"(pairs[1].item: "Ruby" is the item of pairs[0] too)"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0]})")), at + "pairs[0].b: missing"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [-1, 0], "b": [2, 0]})")),
         at + "pairs[0].a: [-1, 0] is off the 3 x 3 board"},
        {WithLevels(Level(kRuby, R"("holes": [[0, 0]], )")), at + "pairs[0].a: [0, 0] is a hole"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [1, 1], "b": [1, 1]})")),
         at + "pairs[0].b: [1, 1] is the cell of a as well"},
        {WithLevels(Level(R"({"item": "sapphir", "a": [0, 0], "b": [2, 0]})")),
         at + R"(pairs[0].item: unknown item "sapphir" (the nearest name is "Sapphire"))"},
        {WithLevels(Level(kRuby + R"(, {"item": "Sapphire", "a": [2, 0], "b": [2, 2]})")),
         at + "pairs[1].a: [2, 0] already holds a token of pairs[0]"},
        // Stored lines.
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": []})")),
         at + "pairs[0].line: must run from a to b (leave it out when there is no line)"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], "x"]})")),
         at + "pairs[0].line[1]: must be a cell [x, y]"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[1, 0], [2, 0]]})")),
         at + "pairs[0].line[0]: [1, 0] is not a [0, 0]"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], [1, 0]]})")),
         at + "pairs[0].line: ends at [1, 0], not at b [2, 0]"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], [2, 0]]})")),
         at + "pairs[0].line[1]: [2, 0] is not next to [0, 0]"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [1, 1], "line": [[0, 0], [1, 1]]})")),
         at + "pairs[0].line[1]: [1, 1] is not next to [0, 0]"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], [0, 3]]})")),
         at + "pairs[0].line[1]: [0, 3] is off the 3 x 3 board"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0],
                             "line": [[0, 0], [1, 0], [0, 0], [1, 0], [2, 0]]})")),
         at + "pairs[0].line[2]: [0, 0] is on the line already"},
        {WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0], "line": [[0, 0], [1, 0], [2, 0]]})",
                          R"("holes": [[1, 0]], )")),
         at + "pairs[0].line[1]: [1, 0] is a hole"},
        {WithLevels(Level(kRuby + R"(, {"item": "Sapphire", "a": [1, 0], "b": [1, 2]})")),
         at + "pairs[0].line[1]: [1, 0] is a token of pairs[1]"},
        {WithLevels(Level(kRuby + R"(, {"item": "Sapphire", "a": [0, 1], "b": [2, 1],
                                        "line": [[0, 1], [1, 1], [1, 0]]})")),
         at + "pairs[1].line[2]: [1, 0] is on the line of pairs[0] too"},
        // The place of the level in the file.
        {R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "A", "levels": [)" + Level(kRuby) +
             ", " + Level(kRuby) + R"(]}, {"name": "B", "levels": [)" + Level(kRuby) + ", " + Level("") + "]}]}",
         "broken.json: level 4 (group B, level 2 of 2): pairs: a level needs at least one pair"},
    };
    // The faulty text is printed with a mismatch, since the loop gives each case the same source
    // line.
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.text), c.message) << c.text;
}

TEST(LevelCatalogueFile, NestingUpToTheLimitIsRead)
{
    // 64 levels deep in all: the parser follows it and the field check answers.
    const std::string deep = R"({"format": )" + std::string(63, '[') + std::string(63, ']') + "}";
    // The object counts as one level and the 63 arrays as the rest. An answer about the field's
    // type, and not about nesting, shows that a depth of exactly 64 is let through.
    EXPECT_EQ(Refusal(deep), "broken.json: format: must be a string");
}

TEST(LevelCatalogueFile, AMissingFileIsNamed)
{
    try {
        LevelCatalogueFile::Load(kData + "absent.json", Items());
        ADD_FAILURE() << "loaded a file that is not there";
    } catch (const CatalogueError& error) {
        // The words after "cannot read" are the system's own text for a missing file, so this
        // expectation depends on the platform's wording.
        EXPECT_EQ(std::string(error.what()), kData + "absent.json: cannot read: No such file or directory");
    }
}

TEST(LevelCatalogueFile, DraftsMayLackPairsAndLevelsButNothingElse)
{
    // Holds three things a draft may have: a level without pairs, a pair without a line, and a
    // group without levels.
    const std::string draft = R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "A", "levels": [)" +
                              Level("") + R"(, )" + Level(R"({"item": "Ruby", "a": [0, 0], "b": [2, 0]})") +
                              R"(]}, {"name": "Empty", "levels": []}]})";
    const auto catalogue = LevelCatalogueFile::Parse(draft, Items(), "draft.json", LevelCatalogueFile::Rules::Draft);
    EXPECT_EQ(catalogue->levelCount(), 2);
    EXPECT_EQ(catalogue->GetGroup(1)->levelCount(), 0);
    // The draft rules are needed for reading back as well, because the written text still lacks
    // the same pairs and levels.
    EXPECT_EQ(LevelCatalogueFile::Parse(LevelCatalogueFile::Write(*catalogue), Items(), "draft.json",
                                        LevelCatalogueFile::Rules::Draft)
                  ->levelCount(),
              2)
        << "a draft is written and read back";
    // The same text under the default rules is refused at its first fault, the level without
    // pairs, before the empty group is reached.
    EXPECT_EQ(Refusal(draft), "broken.json: level 1 (group A, level 1 of 2): pairs: a level needs at least one pair");
    try {
        // Being a draft excuses what is absent, not what is wrong: tokens that are given must
        // still lie on two different cells.
        LevelCatalogueFile::Parse(WithLevels(Level(R"({"item": "Ruby", "a": [0, 0], "b": [0, 0]})")), Items(), "d.json",
                                  LevelCatalogueFile::Rules::Draft);
        ADD_FAILURE() << "a draft with two tokens on one cell was read";
    } catch (const CatalogueError& error) {
        EXPECT_STREQ(error.what(), "d.json: level 1 (group G, level 1 of 1): pairs[0].b: [0, 0] is the cell of a as well");
    }
}

TEST(LevelCatalogueFile, ReadingOnListsEachFaultyLevelAndKeepsThePlacesOfTheRest)
{
    // Five levels in three groups: level 1 is good, level 2 has no pairs, level 3 is good but sits
    // in a group whose name is a number, level 4 has an unknown key, and level 5 is good again.
    const std::string text = R"({"format": "crystal-link-catalogue", "version": 1, "groups": [{"name": "A", "levels": [)" +
                             Level(kRuby) + ", " + Level("") + R"(]}, {"name": 3, "levels": [)" + Level(kRuby) +
                             R"(]}, {"name": "C", "levels": [)" + Level(kRuby, R"("colour": 1, )") + ", " + Level(kRuby) + "]}]}";
    // The last argument caps the number of faults listed. Ten leaves room for all three here.
    const LevelCatalogueFile::Reading reading =
        LevelCatalogueFile::ParseAll(text, Items(), "f.json", LevelCatalogueFile::Rules::Game, 10);
    EXPECT_EQ(reading.faults, (std::vector<std::string>{"f.json: level 2 (group A, level 2 of 2): pairs: a level needs at least one pair",
                                                        "f.json: groups[1].name: must be a string",
                                                        "f.json: level 4 (group C, level 1 of 2): colour: unknown key"}));
    // Level 3 has no fault of its own but goes unread with its group. The list therefore names
    // levels, counted from 1, and need not match the faults one for one.
    EXPECT_EQ(reading.unread, (std::vector<int>{2, 3, 4}));
    // Unread levels still take up their places, so the IDs of later levels do not shift. Level 5
    // is found under ID 4, and its width of 3 shows that its board was really read.
    ASSERT_EQ(reading.catalogue->levelCount(), 5);
    EXPECT_EQ(reading.catalogue->GetLevelByID(4)->xCount(), 3) << "level 5 read in its own place";
    // With a cap of 2 the list ends there, although the text has a third fault.
    EXPECT_EQ(LevelCatalogueFile::ParseAll(text, Items(), "f.json", LevelCatalogueFile::Rules::Game, 2).faults.size(), 2u);
}
