// The level catalogue loader on arbitrary bytes: it refuses or accepts, never crashes, and
// what it accepts writes back to a file that loads to the same text.
#include "progress/CatalogueError.h"
#include "progress/ItemCatalogue.h"
#include "progress/LevelCatalogueFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ItemCatalogue items = ItemCatalogue::Load(CRYSTAL_ASSET_DIR "/items.json");
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<GameLevelManger> catalogue;
    try {
        catalogue = LevelCatalogueFile::Parse(text, items, "fuzz.json");
    } catch (const CatalogueError&) {
        return 0;
    }
    const std::string written = LevelCatalogueFile::Write(*catalogue);
    const std::string again = LevelCatalogueFile::Write(*LevelCatalogueFile::Parse(written, items, "written.json"));
    if (again != written)
        std::abort();
    return 0;
}
