// Progress copied out and back in through the game's command line.
#include "GameRun.h"

TEST_F(GameRun, ExportedProgressImportsIntoAnotherFolderAndABadFileChangesNothing)
{
    ASSERT_EQ(Run({"--level", "1", "--autoplay", "--frames", "420"}), 0);
    ASSERT_EQ(Stored("StarCount:GroupID0LevelID0"), "3");
    const std::string backup = (folder / "backup.sqlite3").string();
    ASSERT_EQ(Run({"--export-progress", backup}), 0);

    // Into a fresh folder: the same progress.
    const auto played = folder / "data";
    std::filesystem::rename(played, folder / "played");
    ASSERT_EQ(Run({"--import-progress", backup}), 0);
    EXPECT_EQ(Stored("StarCount:GroupID0LevelID0"), "3");
    EXPECT_EQ(Stored("LevelUnlock:GroupID0LevelID1"), "True");

    // A file that is not a store is refused with one line, and the progress stays.
    const auto bogus = folder / "bogus.sqlite3";
    std::ofstream(bogus) << "not a store at all";
    EXPECT_NE(Run({"--import-progress", bogus.string()}), 0);
    std::ifstream err(folder / "stderr.txt");
    const std::string text{std::istreambuf_iterator<char>(err), {}};
    EXPECT_NE(text.find("not imported"), std::string::npos) << text;
    EXPECT_EQ(Stored("StarCount:GroupID0LevelID0"), "3");
}
