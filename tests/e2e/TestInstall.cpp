// `make install` stages a game that starts from the installed tree alone: both programs, the
// assets, the icon and the desktop entry, and the game reads the assets it was installed with.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(Install, TheInstalledGameStartsFromTheAssetsInstalledWithIt)
{
    std::string pattern = (fs::temp_directory_path() / "crystal-install-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path prefix = folder / "usr";
    const std::string install = std::string("\"") + CRYSTAL_CMAKE + "\" --install \"" + CRYSTAL_BUILD_DIR +
                                "\" --prefix \"" + prefix.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file : {"bin/crystal-link", "bin/crystal-author", "share/crystal-link/items.json",
                             "share/crystal-link/levels/catalogue.json", "share/applications/crystal-link.desktop",
                             "share/icons/hicolor/128x128/apps/crystal-link.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    // Runs the installed game offscreen, with no asset folder named; its exit code.
    auto play = [&](const std::string& level) {
        const std::string command = "env -u CRYSTAL_ASSET_DIR \"" + (prefix / "bin/crystal-link").string() +
                                    "\" --headless --frames 5 --data-dir \"" + (folder / "data").string() +
                                    "\" --level " + level + " > /dev/null 2> \"" + (folder / "err.txt").string() + "\"";
        return std::system(command.c_str());
    };
    EXPECT_EQ(play("2"), 0);
    // The installed catalogue cut to one level: level 2 is gone for the installed game.
    const fs::path catalogue = prefix / "share/crystal-link/levels/catalogue.json";
    nlohmann::json c = nlohmann::json::parse(std::ifstream(catalogue));
    c["groups"] = nlohmann::json::array({c["groups"][0]});
    c["groups"][0]["levels"] = nlohmann::json::array({c["groups"][0]["levels"][0]});
    std::ofstream(catalogue) << c.dump();
    EXPECT_NE(play("2"), 0);
    std::stringstream err;
    err << std::ifstream(folder / "err.txt").rdbuf();
    EXPECT_NE(err.str().find("there is no level 2"), std::string::npos) << err.str();
    fs::remove_all(folder);
}
