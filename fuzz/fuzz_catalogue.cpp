// The level catalogue loader on arbitrary bytes, under the game's rules and a draft's: it
// refuses or accepts, never crashes, and what it accepts writes back to a file that loads to
// the same text. Reading on past faults agrees with the loader: no fault exactly when it loads.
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
    for (const LevelCatalogueFile::Rules rules : {LevelCatalogueFile::Rules::Game, LevelCatalogueFile::Rules::Draft}) {
        std::shared_ptr<GameLevelManger> catalogue;
        try {
            catalogue = LevelCatalogueFile::Parse(text, items, "fuzz.json", rules);
        } catch (const CatalogueError&) {
        }
        try {
            const LevelCatalogueFile::Reading reading = LevelCatalogueFile::ParseAll(text, items, "fuzz.json", rules, 20);
            if (reading.faults.empty() != (catalogue != nullptr))
                std::abort();
        } catch (const CatalogueError&) {
            if (catalogue)
                std::abort();
        }
        if (!catalogue)
            continue;
        const std::string written = LevelCatalogueFile::Write(*catalogue);
        const std::string again = LevelCatalogueFile::Write(*LevelCatalogueFile::Parse(written, items, "written.json", rules));
        if (again != written)
            std::abort();
    }
    return 0;
}
