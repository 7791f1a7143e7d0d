// Where the player's data folder is made.
#include "PlatformTest.h"

#include "engine/store/UserData.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using DataFolder = PlatformTest;

// The XDG rule: an empty XDG_DATA_HOME counts as unset, so the folder goes under the home's
// .local/share, never to the file system's root.
TEST_F(DataFolder, AnEmptyXdgDataHomeCountsAsUnset)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("crystal-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    const std::string folder = engine::UserDataFolder("CrystalTest", "crystal-test");
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_EQ(folder, (home / ".local/share/CrystalTest/crystal-test/").string());
    std::filesystem::remove_all(home);
}
