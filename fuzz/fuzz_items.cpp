// The item catalogue loader on arbitrary bytes: refuse or accept, never crash; what it
// accepts writes back stably.
#include "progress/CatalogueError.h"
#include "progress/ItemCatalogue.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ItemCatalogue items = ItemCatalogue::Parse(text, "fuzz.json");
        const std::string written = items.Write();
        if (ItemCatalogue::Parse(written, "written.json").Write() != written)
            std::abort();
    } catch (const CatalogueError&) {
    }
    return 0;
}
