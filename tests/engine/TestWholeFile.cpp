// Files replaced whole: the old file stays until the new one is complete, and temporaries
// of a killed run do not pile up.
#include "engine/core/WholeFile.h"

#include "ReadAll.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/crystal-whole-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / "catalogue.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

} // namespace

TEST_F(WholeFileTest, AWriteReplacesTheFileAndLeavesOnlyIt)
{
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(file.string(), "first", error)) << error;
    ASSERT_TRUE(engine::WriteWholeFile(file.string(), "second", error)) << error;
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"catalogue.json"});
}

TEST_F(WholeFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(file.string(), "old", error));
    const bool ok = engine::ReplaceFile(
        file.string(),
        [](const std::string& temporary, std::string& why) {
            std::ofstream(temporary) << "half of the ne";
            why = "cannot make the rest";
            return false;
        },
        error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, file.string() + ": cannot make the rest");
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"catalogue.json"});

    // Into a folder that is not there: the line names the file.
    EXPECT_FALSE(engine::WriteWholeFile((dir / "none" / "x.json").string(), "x", error));
    EXPECT_EQ(error.rfind((dir / "none" / "x.json").string() + ": cannot write: ", 0), 0u) << error;
}

// A run killed mid-write leaves its temporary; the next write of the same file removes it,
// but never the temporary of a run still writing.
TEST_F(WholeFileTest, TemporariesOfKilledRunsGoAndThoseOfLiveRunsStay)
{
    const fs::path killed = dir / "catalogue.json.partial-Ab12Cd";
    std::ofstream(killed) << std::string(1 << 20, 'x');
    const fs::path live = dir / "catalogue.json.partial-Ef34Gh";
    std::ofstream(live) << "being written";
    const int fd = ::open(live.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const fs::path other = dir / "other.json.partial-Ij56Kl";
    std::ofstream(other) << "another file's";

    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(file.string(), "whole", error)) << error;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(ReadAll(file), "whole");
    ::close(fd);
}

// Only regular files are written: what else stands at the name is refused and left as it
// was, and a link is written through to the file it names.
TEST_F(WholeFileTest, OnlyRegularFilesAreWrittenAndLinksAreWrittenThrough)
{
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    const struct {
        fs::path at;
        const char* why;
        fs::file_type stays;
    } refused[] = {
        {"/dev/null", "it is a device, not a file", fs::file_type::character},
        {dir / "pipe", "it is a pipe (FIFO), not a file", fs::file_type::fifo},
        {dir / "folder", "it is a folder, not a file", fs::file_type::directory},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(engine::WriteWholeFile(c.at.string(), "bytes", error)) << c.at;
        EXPECT_EQ(error, c.at.string() + ": not written: " + c.why);
        EXPECT_EQ(fs::symlink_status(c.at).type(), c.stays) << c.at;
    }

    fs::create_directory(dir / "real");
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile((dir / "real" / "target.json").string(), "old", error)) << error;
    fs::create_symlink("real/target.json", file);
    fs::create_symlink(dir / "real" / "new.json", dir / "dangling.json");
    ASSERT_TRUE(engine::WriteWholeFile(file.string(), "through the link", error)) << error;
    ASSERT_TRUE(engine::WriteWholeFile((dir / "dangling.json").string(), "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadAll(dir / "real" / "target.json"), "through the link");
    EXPECT_EQ(ReadAll(dir / "real" / "new.json"), "made");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.json"));
    // A link to a device is a device.
    fs::create_symlink("/dev/null", dir / "to-device");
    EXPECT_FALSE(engine::WriteWholeFile((dir / "to-device").string(), "bytes", error));
}
