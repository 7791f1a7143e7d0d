// Where the shipped assets are found.
#pragma once

#include <filesystem>

// $CRYSTAL_ASSET_DIR when set; else the installed copy beside the program
// (<prefix>/share/crystal-link for <prefix>/bin/the-program); else the source tree's assets
// the build was made from.
std::filesystem::path AssetFolder();
