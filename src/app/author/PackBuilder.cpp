/*
 * Makes the levels of a pack and arranges them into a catalogue. Build weaves the levels on
 * several threads, each into its own slot, then weaves repeated puzzles again on the calling
 * thread, and turns the first missing level into an AuthorError. Assemble puts the finished levels
 * into the pack's groups, easiest first, and opens only the very first. Seeds depend on the pack's
 * seed and a level's position, not on the thread, so the number of jobs does not affect which
 * seeds are used.
 */
#include "app/author/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "app/author/AuthorError.h"
#include "app/author/Counted.h"
#include "generator/CatalogueReview.h"
#include "generator/LevelVariety.h"
#include "generator/LineWeaver.h"
#include "generator/PuzzleGate.h"

// levelMade may be empty. Otherwise it runs on whichever thread finished a level, possibly on
// several at once, and also after a failed try; levels woven again later do not call it.
PackBuilder::Built PackBuilder::Build(const LevelPack& pack, const ItemCatalogue& items, int jobs,
                                      const std::function<void()>& levelMade)
{
    const std::vector<LevelPack::Entry> entries = pack.Levels();
    const int total = static_cast<int>(entries.size());
    // Sized up front and never resized while the threads run, so each thread can write the slot it
    // claimed without a lock.
    std::vector<PuzzleGate::Passed> made(entries.size());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};

    const auto weave = [&](int i, std::uint64_t seed) {
        const LevelPack::Entry& entry = entries[static_cast<std::size_t>(i)];
        PuzzleGate::Rules rules;
        rules.pairs = entry.recipe.itemCount;
        rules.maxTries = pack.maxTries;
        // Both bounds are the same, so only a level of exactly the planned rating passes.
        rules.leastRating = entry.rating;
        rules.mostRating = entry.rating;
        return PuzzleGate::Weave(entry.recipe, seed, items.items(), rules);
    };
    const auto work = [&] {
        // fetch_add hands each index to one thread only. failed is read before claiming, so a
        // failure stops new claims while levels already claimed are still finished.
        for (int i; !failed.load() && (i = next.fetch_add(1)) < total;) {
            PuzzleGate::Passed& slot = made[static_cast<std::size_t>(i)];
            slot = weave(i, LevelRecipe::LevelSeed(pack.seed, i));
            if (!slot.level)
                failed.store(true);
            if (levelMade)
                levelMade();
        }
    };
    // With 8 jobs and 3 levels 3 threads run; 0 jobs, or an empty pack, still gives 1.
    const int threads = std::max(1, std::min(jobs, total));
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread is a worker too.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    // The slots may be read only after the join, which also makes the other threads' writes
    // visible here.
    for (std::thread& worker : workers)
        worker.join();

    // A level that is the same puzzle as one before it in the pack's order is woven again on
    // further seeds of its own, one thread for all, so every number of threads agrees.
    std::set<std::string> forms;
    for (int i = 0; i < total && !failed.load(); ++i) {
        PuzzleGate::Passed& slot = made[static_cast<std::size_t>(i)];
        // insert reports false when the form is already known, which sends the level round again
        // with the next seed. A new form is stored by the same call and ends the loop; so does a
        // failed weave, which is reported below.
        for (int again = 0; slot.level && !forms.insert(LevelVariety::CanonicalForm(LinkPuzzle::FromLevel(*slot.level))).second;
             ++again) {
            // Weaving replaces the whole slot, so the earlier counts are kept and added back: 12
            // tries and then 5 make 17.
            const int tries = slot.tries, unique = slot.unique;
            slot = weave(i, LevelRecipe::LevelSeed(LevelRecipe::LevelSeed(pack.seed, i), again));
            slot.tries += tries;
            slot.unique += unique;
        }
    }

    Built built;
    std::vector<std::shared_ptr<GameLevel>> levels;
    std::vector<DeductionSolver::Rating> difficulty;
    for (int i = 0; i < total; ++i) {
        const PuzzleGate::Passed& slot = made[static_cast<std::size_t>(i)];
        const LevelPack::Entry& entry = entries[static_cast<std::size_t>(i)];
        // Levels are claimed in order and every claimed one is made, so the first failure in
        // the pack's order is the same for every number of threads.
        if (!slot.level) {
            const LevelPack::Group& group = pack.groups[static_cast<std::size_t>(entry.group)];
            const std::string recipe = "group " + group.name + ", recipe " + std::to_string(entry.kind + 1) + " (" +
                                       std::to_string(entry.recipe.width) + " x " + std::to_string(entry.recipe.height) + ", " +
                                       Count(entry.recipe.itemCount, "pair") + ")";
            const std::string where = " in " + Count(slot.tries, "try") + " (level " + std::to_string(i + 1) + " of the pack)";
            // With no cut found at all, the pair count is the obstacle; otherwise cuts were found
            // but none met the rating with a single solution, so the advice differs.
            if (slot.covered == 0)
                throw AuthorError(recipe + ": no cut of the board into " + Count(entry.recipe.itemCount, "line") + " of at least " +
                                  std::to_string(LineWeaver::kShortestPiece) + " cells" + where + "; fewer pairs make one likelier");
            throw AuthorError(recipe + ": no level with one solution and rating " + std::to_string(entry.rating) + where +
                              " (" + std::to_string(slot.unique) + " unique); a higher maxTries, or a rating nearer the middle for the board, make one likelier");
        }
        built.unique += slot.unique;
        built.tries += slot.tries;
        // On a tie the earlier level stays. The index counts from 0 in the pack's order, before
        // Assemble sorts the groups.
        if (slot.tries > built.mostTries) {
            built.mostTries = slot.tries;
            built.mostTriesLevel = i;
        }
        levels.push_back(slot.level);
        difficulty.push_back(slot.rating);
    }
    built.catalogue = Assemble(pack, levels, difficulty);
    // Every level meets the rules of a level; the rules over the catalogue depend on the plan.
    const std::vector<std::string> faults = CatalogueReview::Of(*built.catalogue).faults;
    if (!faults.empty())
        throw AuthorError("the catalogue would break the quality rules: " + faults.front() +
                          (faults.size() > 1 ? " (and " + Count(static_cast<long long>(faults.size() - 1), "fault") + " more)" : "") +
                          "; crystal-author rate shows them all once the plan is mended");
    return built;
}

// levels and difficulty run side by side in the pack's order, group by group and kind by kind, so
// one running index, at, deals them out to the groups.
std::shared_ptr<GameLevelManger> PackBuilder::Assemble(const LevelPack& pack, const std::vector<std::shared_ptr<GameLevel>>& levels,
                                                       const std::vector<DeductionSolver::Rating>& difficulty)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    std::size_t at = 0;
    for (const LevelPack::Group& group : pack.groups) {
        catalogue->AddGroup();
        GameLevelGroup& added = *catalogue->groups.back();
        added.name = group.name;
        std::vector<std::size_t> order;
        for (const LevelPack::LevelKind& kind : group.levels) {
            for (int i = 0; i < kind.count && at < levels.size(); ++i)
                order.push_back(at++);
        }
        // Sorted by score, then by rounds, with full ties left in the pack's order. Scores 5, 3, 5
        // with rounds 9, 4, 7 give the order 1, 2, 0.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const DeductionSolver::Rating& ra = difficulty[a];
            const DeductionSolver::Rating& rb = difficulty[b];
            return ra.score() != rb.score() ? ra.score() < rb.score() : ra.rounds < rb.rounds;
        });
        for (const std::size_t k : order)
            added.AddLevel(levels[k]);
    }
    // Every level is closed first, so that the one opened below is the only open one whatever
    // flags the levels came with.
    for (const auto& group : catalogue->groups) {
        for (const auto& level : group->levels)
            level->m_isUnlock = false;
    }
    if (catalogue->levelCount() > 0)
        catalogue->GetLevelByID(0)->m_isUnlock = true;
    // Linked last, when each level has its final place in its group.
    catalogue->LinkLevels();
    return catalogue;
}
