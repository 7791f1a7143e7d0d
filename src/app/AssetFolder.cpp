/*
 * Picks the asset folder from three places in turn, checking only the installed one on disk.
 */
#include "app/AssetFolder.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path AssetFolder()
{
    // A variable set to the empty string counts as unset.
    if (const char* env = std::getenv("CRYSTAL_ASSET_DIR"); env && *env)
        return env;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "crystal-link";
        if (std::filesystem::exists(installed / "items.json", error))
            return installed;
    }
    return CRYSTAL_ASSET_DIR;
}
