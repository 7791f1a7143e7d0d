// Loading the shipped level catalogue and item file, as the game does once at start-up.
#include "progress/ItemCatalogue.h"
#include "progress/LevelCatalogueFile.h"

#include <benchmark/benchmark.h>

static void BM_LoadShippedCatalogue(benchmark::State& state)
{
    const std::string assets = CRYSTAL_ASSET_DIR;
    int levels = 0;
    for (auto _ : state) {
        const ItemCatalogue items = ItemCatalogue::Load(assets + "/items.json");
        auto catalogue = LevelCatalogueFile::Load(assets + "/levels/catalogue.json", items);
        levels = catalogue->levelCount();
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_LoadShippedCatalogue)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
