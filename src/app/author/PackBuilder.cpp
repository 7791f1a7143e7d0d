#include "app/author/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <string>
#include <vector>

#include "app/author/AuthorError.h"
#include "app/author/CoverAdvice.h"
#include "progress/LevelCatalogueFile.h"

namespace {

std::string Count(int n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

} // namespace

PackBuilder::Built PackBuilder::Build(const LevelPack& pack, const ItemCatalogue& items, int jobs,
                                      const std::function<void()>& levelMade)
{
    const std::vector<LevelPack::Entry> entries = pack.Levels();
    const int total = static_cast<int>(entries.size());
    std::vector<LevelRecipe::Made> made(entries.size());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};

    const auto work = [&] {
        for (int i; !failed.load() && (i = next.fetch_add(1)) < total;) {
            LevelRecipe::Made& slot = made[static_cast<std::size_t>(i)];
            slot = entries[static_cast<std::size_t>(i)].recipe.Make(LevelRecipe::LevelSeed(pack.seed, i), items.items(), pack.maxAttempts);
            if (!slot.result.covered)
                failed.store(true);
            if (levelMade)
                levelMade();
        }
    };
    const int threads = std::max(1, std::min(jobs, total));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    Built built;
    std::vector<std::shared_ptr<GameLevel>> levels;
    for (int i = 0; i < total; ++i) {
        const LevelRecipe::Made& slot = made[static_cast<std::size_t>(i)];
        const LevelRecipe& recipe = entries[static_cast<std::size_t>(i)].recipe;
        // Levels are claimed in play order and every claimed one is made, so the first level
        // without a cover in play order is the same for every number of threads.
        if (!slot.level || !slot.result.covered) {
            const int group = entries[static_cast<std::size_t>(i)].group;
            int inGroup = 0;
            int groupSize = 0;
            for (int k = 0; k < total; ++k) {
                if (entries[static_cast<std::size_t>(k)].group == group) {
                    groupSize += 1;
                    inGroup += k <= i ? 1 : 0;
                }
            }
            throw AuthorError(LevelCatalogueFile::LevelPlace(i + 1, pack.groups[static_cast<std::size_t>(group)].name, inGroup, groupSize) +
                              ": no cover of a " + std::to_string(recipe.width) + " x " + std::to_string(recipe.height) +
                              " board with " + Count(recipe.itemCount, "item") + " in " + Count(slot.result.attempts, "attempt") +
                              CoverAdvice::For(recipe.width, recipe.height, recipe.itemCount, items.itemCount(), "maxAttempts"));
        }
        built.attempts += slot.result.attempts;
        if (slot.result.attempts > built.mostAttempts) {
            built.mostAttempts = slot.result.attempts;
            built.mostAttemptsLevel = i;
        }
        levels.push_back(slot.level);
    }
    built.catalogue = Assemble(pack, levels);
    return built;
}

std::shared_ptr<GameLevelManger> PackBuilder::Assemble(const LevelPack& pack, const std::vector<std::shared_ptr<GameLevel>>& levels)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    std::size_t at = 0;
    for (const LevelPack::Group& group : pack.groups) {
        catalogue->AddGroup();
        GameLevelGroup& added = *catalogue->groups.back();
        added.name = group.name;
        for (const LevelPack::LevelKind& kind : group.levels) {
            for (int i = 0; i < kind.count && at < levels.size(); ++i)
                added.AddLevel(levels[at++]);
        }
    }
    for (const auto& group : catalogue->groups) {
        for (const auto& level : group->levels)
            level->m_isUnlock = false;
    }
    if (catalogue->levelCount() > 0)
        catalogue->GetLevelByID(0)->m_isUnlock = true;
    catalogue->LinkLevels();
    return catalogue;
}
