// The author's codes: a shipped level's code is its place, and generate --code writes the very
// level the game plays for that code.
#include <gtest/gtest.h>

#include "author/AuthorRun.h"
#include "generator/GeneratorTestKit.h"
#include "generator/LevelCode.h"
#include "generator/LevelMaking.h"
#include "progress/ItemCatalogue.h"
#include "progress/LevelCatalogueFile.h"

namespace {

const std::string kAssets = CRYSTAL_ASSET_DIR;
const std::string kShipped = kAssets + "/levels/catalogue.json";

} // namespace

TEST(CodeCommands, AShippedLevelsCodeIsItsPlaceInTheCatalogue)
{
    ScratchFolder dir;
    for (int level : {1, 7, 225}) {
        const AuthorRun run = dir.Run({"code", kShipped, "--level", std::to_string(level)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string code = run.out.substr(run.out.rfind(' ') + 1, 7);
        std::string error;
        const std::optional<LevelCode> read = LevelCode::Read(code, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->kind, LevelCode::Kind::Shipped);
        EXPECT_EQ(read->shipped, level - 1);
    }
    WriteFile(dir / "copy.json", ReadFile(kShipped) + " ");
    const AuthorRun other = dir.Run({"code", (dir / "copy.json").string(), "--level", "1"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("is not the shipped catalogue"), std::string::npos) << other.err;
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
    const std::shared_ptr<GameLevel> played = LevelMaking(*LevelCode::Read(code, error), items.items()).Run();
    ASSERT_TRUE(played);
    EXPECT_EQ(Describe(*catalogue->GetLevelByID(0)), Describe(*played)) << "the game's level of that code";

    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"generate", "--code", "1M66-5010-03NQ-K8NE"}, "the code's check character does not match"},
        {{"generate", "--code", "1S00-6S"}, "names level 7 of the shipped catalogue"},
        {{"generate", "--code", code, "--size", "5x5"}, "--code excludes --size"},
        {{"generate"}, "give --size WxH, or --code CODE"},
    };
    for (const auto& c : refused) {
        const AuthorRun bad = dir.Run(c.args);
        EXPECT_NE(bad.exitCode, 0) << bad.err;
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
    }
}
