// The author's codes: a level's code holds its board (or, asked for, its place), and open and
// generate --code write the very level the game plays for a code.
#include <gtest/gtest.h>

#include "author/AuthorRun.h"
#include "generator/GeneratorTestKit.h"
#include "generator/LevelCode.h"
#include "generator/LevelMaking.h"
#include "progress/ItemCatalogue.h"
#include "progress/LevelCatalogueFile.h"

namespace {

const std::string kAssets = CRYSTAL_ASSET_DIR;
// Built from kAssets, so it must stay below it: globals in one file are initialised in the order
// they are defined.
const std::string kShipped = kAssets + "/levels/catalogue.json";

// The code that ends the command's line.
std::string LastWord(const std::string& out)
{
    // `end` is one past the last character that is not a newline. For "a B-C\n" it is 5, the last
    // space is at 1, and the next line takes 3 characters from 2: "B-C". With no space, npos + 1
    // wraps to 0 and the whole line comes back.
    const std::size_t end = out.find_last_not_of('\n') + 1;
    return out.substr(out.rfind(' ', end) + 1, end - out.rfind(' ', end) - 1);
}

} // namespace

TEST(CodeCommands, ALevelsCodeIsItsBoardOrWithPositionItsPlace)
{
    ScratchFolder dir;
    const ItemCatalogue items = ItemCatalogue::Load(kAssets + "/items.json");
    const auto shipped = LevelCatalogueFile::Load(kShipped, items);
    // The extra space leaves the JSON's levels as they were but makes the file's bytes differ from
    // the shipped ones.
    WriteFile(dir / "copy.json", ReadFile(kShipped) + " ");
    // The command line counts levels from 1 and GetLevelByID from 0, hence `level - 1` below; 225
    // is the shipped catalogue's last level.
    for (int level : {1, 7, 225}) {
        SCOPED_TRACE(level);
        std::string error;
        for (const std::string& file : {kShipped, (dir / "copy.json").string()}) {
            const AuthorRun run = dir.Run({"code", file, "--level", std::to_string(level)});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const std::optional<LevelCode> board = LevelCode::Read(LastWord(run.out), error);
            ASSERT_TRUE(board) << error;
            // The lookup goes to the shipped catalogue even when the code came from the copy, so
            // both files must give a code that leads to the same level.
            EXPECT_EQ(board->FindIn(*shipped, items.items()), shipped->GetLevelByID(level - 1)) << "any catalogue's level has a board code";
        }
        const AuthorRun run = dir.Run({"code", kShipped, "--level", std::to_string(level), "--position"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::optional<LevelCode> place = LevelCode::Read(LastWord(run.out), error);
        ASSERT_TRUE(place) << error;
        EXPECT_EQ(place->kind, LevelCode::Kind::Shipped);
        // The place is stored counting from 0: level 225 reads back as 224.
        EXPECT_EQ(place->shipped, level - 1);
    }
    // Level 1 of the copy got a board code above; only the request for its place is refused.
    const AuthorRun other = dir.Run({"code", (dir / "copy.json").string(), "--level", "1", "--position"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("is not the shipped catalogue"), std::string::npos) << other.err;
}

TEST(CodeCommands, OpenWritesTheLevelOfAnyCode)
{
    ScratchFolder dir;
    const ItemCatalogue items = ItemCatalogue::Load(kAssets + "/items.json");
    const auto shipped = LevelCatalogueFile::Load(kShipped, items);
    // A reference into the catalogue, so `shipped` must stay alive as long as `seventh` is used.
    const GameLevel& seventh = *shipped->GetLevelByID(6);
    // Two different codes for one level: each must open as level 7.
    for (const char* code : {"BNNM-FB9W-2GRP-TE", "1S00-6S"}) {
        SCOPED_TRACE(code);
        const std::string out = (dir / "opened.json").string();
        const AuthorRun run = dir.Run({"open", code, "-o", out});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto opened = LevelCatalogueFile::Load(out, items);
        ASSERT_EQ(opened->levelCount(), 1);
        std::string error;
        // Compares the boards alone, not the whole levels as the generate test does with Describe.
        EXPECT_EQ(LevelCode::Board::Of(*opened->GetLevelByID(0), items.items(), error),
                  LevelCode::Board::Of(seventh, items.items(), error))
            << "level 7's puzzle";
    }
}

TEST(CodeCommands, GenerateWritesTheLevelTheCodeNames)
{
    ScratchFolder dir;
    const std::string code = "1M66-5010-03NQ-K8ND";
    const AuthorRun run = dir.Run({"generate", "--code", code, "-o", (dir / "made.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const ItemCatalogue items = ItemCatalogue::Load(kAssets + "/items.json");
    const auto catalogue = LevelCatalogueFile::Load((dir / "made.json").string(), items);
    ASSERT_EQ(catalogue->levelCount(), 1);
    std::string error;
    // Makes the level again in this process from the same code, as the yardstick for the file the
    // tool wrote.
    const std::shared_ptr<GameLevel> played = LevelMaking(*LevelCode::Read(code, error), items.items()).Run();
    ASSERT_TRUE(played);
    EXPECT_EQ(Describe(*catalogue->GetLevelByID(0)), Describe(*played)) << "the game's level of that code";

    // Each row pairs a command with a part of its expected message. The first differs from the
    // good code only in its last character, D to E; the row with --size uses the good code, so
    // only the combination can be refused.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"generate", "--code", "1M66-5010-03NQ-K8NE"}, "the code's check character does not match"},
        {{"generate", "--code", "1S0Z-8P"}, "names level 1001, and the shipped catalogue has 225"},
        {{"generate", "--code", ""}, "--code : the code is empty"},
        {{"open", "M"}, "open: M: the code is too short"},
        {{"generate", "--code", code, "--size", "5x5"}, "--code excludes --size"},
        {{"generate"}, "give --size WxH, or --code CODE"},
    };
    for (const auto& c : refused) {
        const AuthorRun bad = dir.Run(c.args);
        EXPECT_NE(bad.exitCode, 0) << bad.err;
        // Looks for the fragment anywhere in stderr, so text around it may change without failing
        // the test.
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
    }
}
