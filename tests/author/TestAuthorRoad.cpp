// The author's road from an empty board to a level the game plays, and what a kill in the
// middle of a command leaves behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AuthorRun.h"
#include "progress/ItemCatalogue.h"
#include "progress/LevelCatalogueFile.h"

namespace {

const std::string kAssets = CRYSTAL_ASSET_DIR;

// Starts the tool, kills it after `delay` and waits for it to end.
void KillAfter(const std::vector<std::string>& args, std::chrono::microseconds delay)
{
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        std::vector<std::string> words{CRYSTAL_AUTHOR};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// After a kill at each of these moments the file must be the old one or the new one, whole.
void ExpectOldOrNew(const std::filesystem::path& file, const std::string& old, const std::vector<std::string>& args)
{
    // The new file is what the command makes from the old one, whatever an earlier case left.
    WriteFile(file, old);
    ScratchFolder scratch;
    ASSERT_EQ(scratch.Run(args).exitCode, 0);
    const std::string after = ReadFile(file);
    ASSERT_NE(after, old);
    int oldSeen = 0;
    for (int micros : {0, 300, 1000, 2000, 4000, 8000, 15000, 30000, 60000}) {
        WriteFile(file, old);
        KillAfter(args, std::chrono::microseconds(micros));
        const std::string left = ReadFile(file);
        EXPECT_TRUE(left == old || left == after) << "killed after " << micros << " us: " << left.size() << " bytes";
        oldSeen += left == old ? 1 : 0;
    }
    EXPECT_GT(oldSeen, 0) << "no kill came before the write";
}

} // namespace

TEST(AuthorRoad, FromANewBoardToALevelTheGamePlays)
{
    ScratchFolder dir;
    const std::string file = (dir / "trial.json").string();
    ASSERT_EQ(dir.Run({"new", "4x4", "-o", file, "--group", "Trial"}).exitCode, 0);
    // Four pairs along the rows, typed as an author types them, without their lines yet.
    const AuthorRun pairs = dir.Run({"edit", file, "add-pair", "ruby", "0,0", "3,0", "add-pair", "Sapphire", "0,1", "3,1",
                                     "add-pair", "EMERALD", "0,2", "3,2", "add-pair", "topaz", "0,3", "3,3"});
    ASSERT_EQ(pairs.exitCode, 0) << pairs.err;
    const AuthorRun draft = dir.Run({"check", file});
    EXPECT_NE(draft.exitCode, 0);
    EXPECT_EQ(draft.errLines(), 4) << "each pair without a line is a fault of its own line:\n" << draft.err;
    EXPECT_NE(draft.err.find("level 1 (group Trial, level 1 of 1): pairs[0] (Ruby): no stored line"), std::string::npos) << draft.err;

    // The solver finds the one solution and writes it as the lines.
    const AuthorRun lines = dir.Run({"solve", file});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    EXPECT_NE(dir.Run({"show", file}).out.find("3  D d d D\n2  C c c C\n1  B b b B\n0  A a a A\n"), std::string::npos);
    // Four pairs crowd sixteen cells: a draft that check names, and lets past when told.
    const AuthorRun crowded = dir.Run({"check", file});
    EXPECT_EQ(crowded.exitCode, 1);
    EXPECT_NE(crowded.err.find("level 1 (group Trial, level 1 of 1): 4 pairs on 16 usable cells (at most 2: one per 6 cells)"),
              std::string::npos)
        << crowded.err;
    const AuthorRun check = dir.Run({"check", file, "--allow-rough"});
    ASSERT_EQ(check.exitCode, 0) << check.err;

    // The game plays it through its stored lines, and keeps the stars away from the player's own store.
    const std::string trace = (dir / "trace.jsonl").string();
    const std::string home = (dir / "home").string();
    std::filesystem::create_directory(home);
    const std::string env = "HOME=" + ScratchFolder::Quote(home) + " XDG_DATA_HOME=" + ScratchFolder::Quote(home + "/data");
    const AuthorRun play = dir.Run({"play", file, "--level", "1", "--", "--headless", "--autoplay", "--frames", "900", "--trace", trace}, env);
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const std::string played = ReadFile(trace);
    EXPECT_NE(played.find(R"("status":"LevelCompletions")"), std::string::npos) << played;
    EXPECT_NE(played.find(R"("key":"StarCount:GroupID0LevelID0")"), std::string::npos) << played;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the player's own data folder was touched";
    const std::size_t kept = play.out.find("progress kept in ");
    ASSERT_NE(kept, std::string::npos) << play.out;
    const std::string store = play.out.substr(kept + 17, play.out.find(' ', kept + 17) - kept - 17);
    EXPECT_FALSE(std::filesystem::exists(store)) << store << " outlived the trial";
}

TEST(AuthorRoad, AKillDuringAnEditLeavesTheOldFileWhole)
{
    ScratchFolder dir;
    const std::filesystem::path file = dir / "catalogue.json";
    const std::string shipped = ReadFile(kAssets + "/levels/catalogue.json");
    WriteFile(file, shipped);
    ExpectOldOrNew(file, shipped, {"edit", file.string(), "--level", "200", "add-column"});
    ExpectOldOrNew(file, shipped, {"catalogue", file.string(), "move-level", "1", "225"});
    // Whatever the kill left, the game's loader takes it.
    LevelCatalogueFile::Load(file.string(), ItemCatalogue::Load(kAssets + "/items.json"));
}

TEST(AuthorRoad, AKillDuringAPackBuildLeavesTheOldCatalogueWhole)
{
    ScratchFolder dir;
    WriteFile(dir / "pack.json", R"({ "format": "crystal-link-pack", "version": 2, "seed": 5,
      "groups": [ { "name": "One", "levels": [ { "size": [6, 6], "pairs": 5, "rating": [0, 6], "count": 60 } ] } ] })");
    const std::filesystem::path out = dir / "out.json";
    const std::string old = ReadFile(kAssets + "/levels/catalogue.json");
    WriteFile(out, old);
    ExpectOldOrNew(out, old, {"pack", "build", (dir / "pack.json").string(), "-o", out.string(), "--jobs", "2", "--quiet"});
}
